#!/usr/bin/env python3
# Writes N variants of the example watershed deck for the batch and distributed-run tests: variant i
# scales the rain depth of every COMPUT record by 0.6 + 0.8 i / N, so each deck gives other peaks.
"""make_decks.py EXAMPLE_DECK FOLDER COUNT: writes FOLDER/v0000.dat ... and FOLDER/list.txt."""
import os
import sys


def variant(lines, i, count):
    factor = 0.6 + 0.8 * i / count
    out = []
    for line in lines:
        if line[3:9] == 'COMPUT' and len(line) >= 48 and line[36:48].strip():
            depth = float(line[36:48]) * factor
            line = line[:36] + ('%12.2f' % depth) + line[48:]
        out.append(line)
    return '\n'.join(out) + '\n'


def main():
    example, folder, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    lines = open(example).read().splitlines()
    os.makedirs(folder, exist_ok=True)
    names = []
    for i in range(count):
        name = os.path.join(folder, 'v%04d.dat' % i)
        with open(name, 'w') as f:
            f.write(variant(lines, i, count))
        names.append(name)
    with open(os.path.join(folder, 'list.txt'), 'w') as f:
        f.write('\n'.join(names) + '\n')


if __name__ == '__main__':
    main()
