#!/usr/bin/env python3
"""The peak at the outlet of examples/watershed.dat over a grid of curve numbers and storm depths.

Varies the curve number of the upper subarea (the RUNOFF record at cross section 10) and the rain
depth of the 100-year storm (every COMPUT record of storm 3), runs every variant in a thread pool of
one process, and writes a CSV file of the outlet's peak (cross section 40, summary table 3) for each
alternate; with matplotlib installed it also draws the peaks against the depth, one line per curve
number.

    PYTHONPATH=build/python python3 examples/sweep.py --csv sweep.csv --plot sweep.png
"""

import argparse
import concurrent.futures
import csv
import os
import sys

import floodrun

HERE = os.path.dirname(os.path.abspath(__file__))

SUBAREA_SECTION = 10  # the RUNOFF record whose curve number is varied
OUTLET_SECTION = 40
STORM = 3             # the 100-year storm
# Columns of the deck format.
KEYWORD = (4, 9)
SECTION = (13, 15)
FIELD_2 = (37, 48)    # RUNOFF: curve number; COMPUT: rain depth (inches)
STORM_COLUMNS = (70, 71)


def columns(record, span):
    first, last = span
    return record.rstrip("\r\n").ljust(80)[first - 1:last]


def variant(deck_lines, curve_number, depth):
    """The deck with the subarea's curve number and the storm's depth replaced."""
    out = []
    for line in deck_lines:
        keyword = columns(line, KEYWORD)
        if keyword == "RUNOFF" and columns(line, SECTION).strip() == str(SUBAREA_SECTION):
            line = floodrun.replace_field(line, *FIELD_2, float(curve_number))
        elif keyword == "COMPUT" and columns(line, STORM_COLUMNS).strip() == str(STORM):
            line = floodrun.replace_field(line, *FIELD_2, float(depth))
        out.append(line)
    return "".join(out)


def outlet_peaks(result):
    """{alternate: peak} of the outlet in the storm, from summary table 3."""
    peaks = {}
    for row in result.summary.table3:
        if row.cross_section == OUTLET_SECTION and STORM in row.storms:
            peaks[row.alternate] = float(row.peaks[list(row.storms).index(STORM)])
    return peaks


def parse_numbers(text):
    return [float(v) for v in text.split(",") if v.strip()]


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--deck", default=os.path.join(HERE, "watershed.dat"))
    parser.add_argument("--curve-numbers", default="70,74,78,82,86")
    parser.add_argument("--depths", default="4.0,5.0,6.0,6.8,8.0,10.0")
    parser.add_argument("--csv", default="sweep.csv", help="the CSV file written")
    parser.add_argument("--plot", default="", help="a PNG file drawn when matplotlib is installed")
    parser.add_argument("--workers", type=int, default=os.cpu_count())
    args = parser.parse_args(argv)

    with open(args.deck, newline="") as f:
        deck_lines = f.readlines()
    grid = [(cn, d) for cn in parse_numbers(args.curve_numbers) for d in parse_numbers(args.depths)]
    decks = [variant(deck_lines, cn, d) for cn, d in grid]
    options = dict(list_input=False, notes_read=True, punch=False)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.workers) as pool:
        results = list(pool.map(lambda deck: floodrun.run(deck, **options), decks))

    alternates = sorted({a for r in results for a in outlet_peaks(r)})
    with open(args.csv, "w", newline="") as f:
        writer = csv.writer(f)
        writer.writerow(["curve_number", "depth_in", "status"] + [f"outlet_peak_cfs_alt{a}" for a in alternates])
        for (cn, depth), result in zip(grid, results):
            peaks = outlet_peaks(result)
            writer.writerow([cn, depth, result.status] + [f"{peaks[a]:.2f}" if a in peaks else "" for a in alternates])
    print(f"{len(grid)} variants, {sum(r.status != 0 for r in results)} not normal; wrote {args.csv}")

    if args.plot:
        try:
            import matplotlib
            matplotlib.use("Agg")
            import matplotlib.pyplot as plt
        except ImportError:
            print("matplotlib is not installed: no plot", file=sys.stderr)
            return 0
        figure, axes = plt.subplots()
        for cn in parse_numbers(args.curve_numbers):
            points = [(d, outlet_peaks(r).get(1)) for (c, d), r in zip(grid, results) if c == cn]
            points = [(d, q) for d, q in points if q is not None]
            axes.plot([d for d, _ in points], [q for _, q in points], marker="o", label=f"CN {cn:g}")
        axes.set_xlabel("100-year rain depth (in)")
        axes.set_ylabel(f"peak at cross section {OUTLET_SECTION}, alternate 1 (cfs)")
        axes.legend()
        figure.savefig(args.plot)
        print(f"wrote {args.plot}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
