#!/usr/bin/env python3
"""Writes vocab.dat from vocab.src.tsv: the count, then one entry a line,
sorted by word with A..Z mapped to a..z and compared byte by byte, the order
the client's halving search relies on."""
import pathlib

here = pathlib.Path(__file__).resolve().parent
entries = []
for line in (here / "vocab.src.tsv").read_text(encoding="cp1252").splitlines():
    if not line.strip() or line.startswith("#"):
        continue
    word, code, args, options = line.split("\t")[:4]
    entries.append((word, int(code), int(args), int(options)))


def key(entry):
    return bytes(b + 32 if 65 <= b <= 90 else b for b in entry[0].encode("cp1252"))


entries.sort(key=key)
lines = [str(len(entries))] + [f"{w} {c} {a} {o}" for w, c, a, o in entries]
(here / "vocab.dat").write_bytes(("\n".join(lines) + "\n").encode("cp1252"))
