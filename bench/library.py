#!/usr/bin/env python3
"""The library's cost: one example deck run in the process (floodrun.run) against the whole floodrun
process on the same deck, many decks in a thread pool of one process against a loop, and the 240
variants of a sweep run and read (every hydrograph's discharges and times, summary table 1) by pools of
1, 2, 4, 8 and 15 threads against a loop.

    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo && cmake --build build -j 8
    PYTHONPATH=build/python /usr/bin/python3 bench/library.py [--runs 40] [--decks 240] [--bin build]

Times are wall-clock, best of N (in-process and whole process) or one timed pass over all decks after
a warm-up pass (thread pool). The whole-process figure starts build/floodrun without a shell and
writes its print and punch files into a temporary folder, as a batch of decks would.
"""

import argparse
import concurrent.futures
import os
import subprocess
import sys
import tempfile
import time

import floodrun

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "examples"))
import sweep  # noqa: E402  (the variants of examples/sweep.py)


def best_of(runs, action):
    best = float("inf")
    for _ in range(runs):
        start = time.perf_counter()
        action()
        best = min(best, time.perf_counter() - start)
    return best


def timed(action):
    start = time.perf_counter()
    action()
    return time.perf_counter() - start


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--runs", type=int, default=40)
    parser.add_argument("--decks", type=int, default=240, help="decks run by the loop and by the pool")
    parser.add_argument("--bin", default=os.path.join(ROOT, "build"), help="the folder of the floodrun program")
    parser.add_argument("--deck", default=os.path.join(ROOT, "examples", "watershed.dat"))
    args = parser.parse_args(argv)

    with open(args.deck, "rb") as f:
        deck = f.read()
    options = dict(list_input=False, notes_read=True)
    program = os.path.join(args.bin, "floodrun")
    cores = os.cpu_count() or 1

    floodrun.run(deck, **options)
    in_process = best_of(args.runs, lambda: floodrun.run(deck, **options))
    with tempfile.TemporaryDirectory() as folder:
        out, pun = os.path.join(folder, "run.prt"), os.path.join(folder, "run.pun")

        def whole():
            for path in (out, pun):
                if os.path.exists(path):
                    os.remove(path)
            subprocess.run([program, "--no-list", "--notes-read", args.deck, out, pun],
                           stdout=subprocess.DEVNULL, check=True)
        whole()
        whole_process = best_of(args.runs, whole)
        version = best_of(args.runs, lambda: subprocess.run([program, "--version"], stdout=subprocess.DEVNULL))

    decks = [deck] * args.decks
    loop = lambda: [floodrun.run(d, **options) for d in decks]  # noqa: E731
    loop()
    in_loop = timed(loop)
    rows = []
    for workers in sorted({2, 4, 8, cores}):
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            list(pool.map(lambda d: floodrun.run(d, **options), decks))
            pooled = timed(lambda: list(pool.map(lambda d: floodrun.run(d, **options), decks)))
        rows.append((workers, pooled))

    # The sweep's variants: 30 curve numbers of the upper subarea by 8 depths of the 100-year storm.
    # Each variant is handed to the library as the bytes of its cards, as a deck read from a file is.
    deck = floodrun.Deck.read(os.path.join(ROOT, "examples", "watershed.dat"))
    variants = [sweep.variant(deck, cn, depth).cards() for cn in range(60, 90) for depth in (3, 4, 5, 6, 6.8, 8, 10, 12)]

    def run_and_read(deck):
        r = floodrun.run(deck, **options)
        total = 0.0
        for h in r.hydrographs:
            discharges, times = h.discharges, h.times
            total += discharges[-1] + times[-1]
        for row in r.summary.table1:
            total += row.peak_rate
        return total

    read_loop = min(timed(lambda: [run_and_read(d) for d in variants]) for _ in range(3))
    read_rows = []
    for workers in (1, 2, 4, 8, 15):
        with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
            list(pool.map(run_and_read, variants))
            pooled = min(timed(lambda: list(pool.map(run_and_read, variants))) for _ in range(3))
        read_rows.append((workers, pooled))

    print(f"deck: {os.path.relpath(args.deck, ROOT)}, {cores} cores, best of {args.runs}")
    print(f"  in the process, floodrun.run          {in_process * 1000:8.3f} ms")
    print(f"  whole process, build/floodrun         {whole_process * 1000:8.3f} ms"
          f"  ({whole_process / in_process:.1f}x; --version alone {version * 1000:.3f} ms)")
    print(f"{args.decks} decks in one process:")
    print(f"  loop, 1 thread                        {in_loop * 1000:8.1f} ms  ({in_loop / args.decks * 1000:.3f} ms/deck)")
    for workers, pooled in rows:
        print(f"  thread pool, {workers:2d} threads               {pooled * 1000:8.1f} ms  "
              f"(speed-up {in_loop / pooled:.1f}x)")
    print(f"{len(variants)} variants run and read (discharges, times, table 1), best of 3:")
    print(f"  loop, 1 thread                        {read_loop * 1000:8.1f} ms")
    for workers, pooled in read_rows:
        print(f"  thread pool, {workers:2d} threads               {pooled * 1000:8.1f} ms  "
              f"(speed-up {read_loop / pooled:.1f}x)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
