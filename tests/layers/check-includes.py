#!/usr/bin/env python3
"""Fails when a file under src/ (or server/) includes a header from a floor it
may not reach. The floors, bottom up, and what each may include besides itself
are in FLOORS; a folder's ui/ may also include its own floor and the Qt layers."""
import os
import re
import sys

# Folder -> folders it may include (besides itself). Subsystems sit side by
# side above the forms interpreter; app sits above them; client above all.
BELOW_WIRE = ['platform', 'settings', 'storage', 'widgets', 'dialup']
FORMS = ['forms/script', 'forms/model', 'forms/run', 'forms/documents']
SUBSYSTEMS = ['mail', 'forum', 'download', 'viewers', 'dialogs']
FLOORS = {
    'platform': [],
    'settings': ['platform'],
    'storage': ['platform'],
    'widgets': ['platform'],
    'dialup': ['platform', 'settings'],
    'wire': ['platform'],
    'net': ['platform', 'widgets', 'dialup', 'wire'],
    'forms/script': BELOW_WIRE + ['wire'],
    'forms/model': BELOW_WIRE + ['wire', 'forms/script'],
    'forms/run': BELOW_WIRE + ['wire', 'net', 'forms/script', 'forms/model'],
    'forms/documents': BELOW_WIRE + ['wire', 'net', 'forms/script', 'forms/model', 'forms/run'],
    # The subsystems use the interpreter's seams and each other's plain stores
    # (the forum's messages use the mail's address book), never the shell.
    **{s: BELOW_WIRE + ['wire', 'net'] + FORMS + [o for o in SUBSYSTEMS if o != s] for s in SUBSYSTEMS},
    'app': BELOW_WIRE + ['wire', 'net'] + FORMS + SUBSYSTEMS,
    'client': None,  # the composition root reaches everything
}
QT = ['platform/qt', 'widgets/ui']


def floor_of(folder):
    """The floor a folder belongs to and whether it is a ui/ folder."""
    parts = folder.split('/')
    ui = 'ui' in parts
    if ui:
        parts = parts[:parts.index('ui')]
    while parts:
        name = '/'.join(parts)
        if name in FLOORS or name == 'platform/qt':
            return name, ui
        parts = parts[:-1]
    return None, ui


def allowed(source_folder, target_folder):
    floor, ui = floor_of(source_folder)
    target, target_ui = floor_of(target_folder)
    if floor is None or target is None:
        return True
    if floor == 'client' or target_folder == source_folder:
        return True
    if floor == 'platform/qt':
        return target in ('platform', 'platform/qt') and not target_ui
    reach = set(FLOORS[floor]) | {floor}
    if target == 'platform/qt':
        return ui
    if target_ui:
        # Windows of a floor below (or of this floor) are reachable from ui/ only.
        return ui and target in reach
    return target in reach


def main(root):
    src = os.path.join(root, 'src')
    failures = []
    include = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)
    qt_include = re.compile(r'^\s*#\s*include\s+<Q', re.M)
    for folder, _, files in os.walk(src):
        rel = os.path.relpath(folder, src)
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='latin-1') as handle:
                text = handle.read()
            floor, ui = floor_of(rel)
            if floor not in (None, 'client', 'platform/qt') and not ui and qt_include.search(text):
                failures.append(f'src/{rel}/{name}: a plain library includes Qt')
            for match in include.finditer(text):
                header = match.group(1)
                if '/' not in header:
                    continue
                target = os.path.dirname(header)
                if not os.path.exists(os.path.join(src, header)):
                    continue
                if not allowed(rel, target):
                    failures.append(f'src/{rel}/{name}: includes "{header}" from above its floor')
    # vntd speaks the wire and uses the platform layer, nothing else of the client.
    for folder, _, files in os.walk(os.path.join(root, 'server')):
        for name in files:
            if not name.endswith(('.h', '.cpp')):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding='latin-1') as handle:
                for match in include.finditer(handle.read()):
                    header = match.group(1)
                    top = header.split('/')[0]
                    if os.path.exists(os.path.join(src, header)) and top not in ('wire', 'platform'):
                        failures.append(f'{os.path.relpath(path, root)}: includes "{header}"; vntd reaches only wire and platform')
                    if header.startswith('platform/qt/'):
                        failures.append(f'{os.path.relpath(path, root)}: includes "{header}"; vntd uses no Qt')
    for failure in failures:
        print(failure)
    if failures:
        print(f'{len(failures)} include(s) reach above their floor')
        return 1
    print('every include stays on its floor or below')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')))
