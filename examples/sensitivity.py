#!/usr/bin/env python3
"""How the outlet's peak answers the curve number of a subarea that drains to it: a notebook-style
study of examples/watershed.dat (run it as a script, or cell by cell in an editor that knows `# %%`).

    python3 examples/sensitivity.py          (writes sensitivity.csv, and sensitivity.png with matplotlib)

The subarea is LOCAL 30, the RUNOFF at cross section 30 below the dam: its runoff reaches the outlet
(cross section 40) through the relief channel's DIVERT and the reach 30-40. The upper subarea above the
dam would show little, since the dam holds its flood back and the alternates' lines overlap.
"""

# %% The deck and the field varied
import concurrent.futures
import os

import floodrun

HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "watershed.dat"), encoding="latin-1", newline="") as f:
    deck = f.readlines()

SUBAREA = 30                 # the RUNOFF record of LOCAL 30
OUTLET = 40                  # the outlet's cross section, in summary table 3
CURVE_NUMBER = (37, 48)      # RUNOFF: the curve number's columns
CURVE_NUMBERS = range(60, 91, 2)
runoff_at = next(i for i, record in enumerate(deck)
                 if record[3:9] == "RUNOFF" and record[12:15].strip() == str(SUBAREA))
print("varied record:", deck[runoff_at].rstrip())


def variant(curve_number):
    """The deck with the subarea's curve number replaced (the other records as they are)."""
    changed = list(deck)
    changed[runoff_at] = floodrun.replace_field(deck[runoff_at], *CURVE_NUMBER, float(curve_number))
    return "".join(changed)


# %% Every variant in a thread pool: the runs release the interpreter lock
options = dict(list_input=False, notes_read=True, punch=False)
with concurrent.futures.ThreadPoolExecutor() as pool:
    results = list(pool.map(lambda cn: floodrun.run(variant(cn), **options), CURVE_NUMBERS))
for result in results:
    result.raise_for_status()  # a DeckError or RunFailure says which variant went wrong

# %% The outlet's peaks in a DataFrame: one row per curve number, alternate and storm
rows = []
for curve_number, result in zip(CURVE_NUMBERS, results):
    peaks = result.to_pandas()["table3"]
    outlet = peaks[(peaks.cross_section == OUTLET) & (peaks.structure == 0)]
    for row in outlet.itertuples():
        rows.append(dict(curve_number=curve_number, alternate=row.alternate, storm=row.storm, peak_cfs=row.peak_cfs))
try:
    import pandas
except ImportError:
    pandas = None
if pandas is not None:
    study = pandas.DataFrame(rows)
    table = study.pivot_table(index="curve_number", columns=["alternate", "storm"], values="peak_cfs")
    print(table.round(1).to_string())
    study.to_csv("sensitivity.csv", index=False)
    print("wrote sensitivity.csv")

# %% A plot of the peaks against the curve number, one line per storm (alternate 1: the raised dam of
# alternate 2 changes the outlet's peak by a few per cent at most, its lines would lie on these)
try:
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
except ImportError:
    plt = None
if plt is not None and pandas is not None:
    spread = (table[1] - table[2]).abs().max().max()
    print(f"largest difference between the alternates: {spread:.1f} cfs")
    figure, axes = plt.subplots(figsize=(7, 4.5))
    for storm, line in study[study.alternate == 1].groupby("storm"):
        axes.plot(line.curve_number, line.peak_cfs, marker="o", markersize=3, label=f"storm {storm}")
    axes.set_xlabel(f"curve number of the subarea at cross section {SUBAREA}")
    axes.set_ylabel(f"peak at the outlet, cross section {OUTLET} (cfs)")
    axes.set_title("examples/watershed.dat, alternate 1")
    axes.legend()
    figure.tight_layout()
    figure.savefig("sensitivity.png", dpi=100)
    print("wrote sensitivity.png")
