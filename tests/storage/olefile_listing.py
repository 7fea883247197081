#!/usr/bin/python3
"""Prints the storages and streams of a compound file as olefile reads them,
one a line, sorted: kind, path (escaped as the reference listings escape
names) and, for streams, size and SHA-256. Defects olefile counts as
incorrect fail the run. With --check-trees, so does a sibling tree that is
not a red-black tree (black root, no red node under a red one, one black
height): the files of other writers do not all keep that, ours do."""
import hashlib
import sys

import olefile


def escape(name):
    out = []
    for ch in name:
        code = ord(ch)
        if code >= 0x7F:
            out.append('\\u%04x' % code)
        elif code < 0x20 or ch == '/':
            out.append('\\x%02x' % code)
        elif ch == '\\':
            out.append('\\\\')
        else:
            out.append(ch)
    return ''.join(out)


RED = 0
NOSTREAM = 0xFFFFFFFF


def black_height(ole, sid, parent_red):
    """The black height of the sibling tree at sid; fails on a broken rule."""
    if sid == NOSTREAM:
        return 1
    entry = ole.direntries[sid]
    red = entry.color == RED
    if red and parent_red:
        raise SystemExit('red entry %d under a red one' % sid)
    left = black_height(ole, entry.sid_left, red)
    right = black_height(ole, entry.sid_right, red)
    if left != right:
        raise SystemExit('entry %d: black heights %d and %d' % (sid, left, right))
    return left + (0 if red else 1)


def check_trees(ole):
    for entry in ole.direntries:
        if entry is None or entry.entry_type not in (olefile.STGTY_STORAGE, olefile.STGTY_ROOT):
            continue
        if entry.sid_child != NOSTREAM and ole.direntries[entry.sid_child].color == RED:
            raise SystemExit('red root of the tree of ' + entry.name)
        black_height(ole, entry.sid_child, False)


def main(path, trees):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
    if trees:
        check_trees(ole)
    lines = []
    for names in ole.listdir(streams=True, storages=True):
        shown = '/' + '/'.join(escape(n) for n in names)
        if ole.get_type(names) == olefile.STGTY_STORAGE:
            lines.append('storage\t' + shown)
        else:
            data = ole.openstream(names).read()
            if len(data) != ole.get_size(names):
                raise SystemExit('short read of ' + shown)
            lines.append('stream\t%s\tsize=%d\tsha256=%s' % (shown, len(data), hashlib.sha256(data).hexdigest()))
    for line in sorted(lines):
        print(line)


if __name__ == '__main__':
    main(sys.argv[-1], '--check-trees' in sys.argv[1:-1])
