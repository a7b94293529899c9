#!/usr/bin/env python3
"""The peak at the outlet of examples/watershed.dat over a grid of curve numbers and storm depths.

Varies the curve number of the upper subarea (the RUNOFF record at cross section 10) and the rain
depth of the 100-year storm (every COMPUT record of storm 3) by their field names in a floodrun.Deck
(examples/watershed.toml, the same deck in TOML, serves as well), runs every variant in a thread pool of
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


def variant(deck, curve_number, depth):
    """A copy of the deck with the subarea's curve number and the storm's depth replaced."""
    changed = deck.copy()
    for runoff in changed.find("RUNOFF", cross_section=SUBAREA_SECTION):
        runoff["curve_number"] = float(curve_number)
    for comput in changed.find("COMPUT", storm=STORM):
        comput["rain_depth"] = float(depth)
    return changed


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

    deck = floodrun.Deck.read(args.deck)
    grid = [(cn, d) for cn in parse_numbers(args.curve_numbers) for d in parse_numbers(args.depths)]
    decks = [variant(deck, cn, d) for cn, d in grid]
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
