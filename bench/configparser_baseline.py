#!/usr/bin/env python3
"""Baseline for bench_profile: lists a profile file key by key with Python's
configparser, as the benchmark does with the profile layer, and prints the
seconds one listing took (file read and parse included).

    configparser_baseline.py FILE SECTION
"""
import configparser
import sys
import time


def main():
    path, section = sys.argv[1], sys.argv[2]
    start = time.perf_counter()
    parser = configparser.ConfigParser(interpolation=None)
    with open(path, encoding="latin-1") as file:
        parser.read_file(file)
    total = 0
    for key in parser[section]:
        total += len(parser.get(section, key))
    elapsed = time.perf_counter() - start
    print(f"{elapsed:.9f} {total}")


if __name__ == "__main__":
    main()
