#!/usr/bin/python3
"""Prints the storages and streams of a compound file as olefile reads them,
one a line, sorted: kind, path (escaped as the reference listings escape
names) and, for streams, size and SHA-256. Defects olefile counts as
incorrect fail the run."""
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


def main(path):
    ole = olefile.OleFileIO(path, raise_defects=olefile.DEFECT_INCORRECT)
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
    main(sys.argv[1])
