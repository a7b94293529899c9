"""floodrun decks mapped over a Dask cluster: each deck runs on a worker through the floodrun package,
and only its outcome comes back (status, jobs, the failure line and the rows of summary table 1).

    from dask.distributed import Client
    import floodrun_dask
    client = Client("tcp://scheduler:8786")
    outcomes = floodrun_dask.run_decks(client, ["decks/d1.dat", "decks/d2.dat"])
    floodrun_dask.write_tables(outcomes, "results")   # results/batch.csv and results/peaks.csv

The tables are those floodrun-batch writes, byte for byte, so a sweep run on a cluster and one run on
one machine can be compared or merged. Every worker needs the floodrun package on its PYTHONPATH.
"""

import collections
import decimal
import os
import struct

__all__ = ["DeckOutcome", "run_deck", "run_chunk", "run_decks", "write_tables", "PEAK_COLUMNS", "DECK_COLUMNS"]

DECK_COLUMNS = ("deck", "status", "jobs", "cancelled_jobs", "failure")
PEAK_COLUMNS = ("deck", "job", "alternate", "storm", "kind", "number", "drainage_area_sq_mi", "peak_rate_cfs",
                "peak_time_h", "peak_elevation_ft", "runoff_in")

# One deck's outcome: plain values only, so that it travels between processes as it is.
# peaks: one tuple per row of summary table 1: (job, alternate, storm, kind, number, drainage area,
# peak rate, peak time, peak elevation, runoff inches).
DeckOutcome = collections.namedtuple("DeckOutcome", "deck status jobs cancelled_jobs failure peaks")

_PROGRAM_PREFIX = "floodrun: "


def run_deck(name, text):
    """Runs one deck's text (bytes or str) as floodrun-batch does: no 80-80 listing, no user notes."""
    import floodrun  # on the worker

    if isinstance(text, str):
        text = text.encode("latin-1")
    result = floodrun.run(text, list_input=False, notes_read=True, punch=False)
    failure = result.failure
    if failure.startswith(_PROGRAM_PREFIX):
        failure = failure[len(_PROGRAM_PREFIX):]
    # The library names the deck "deck.dat" when it is given only its text.
    if failure.startswith("deck.dat: "):
        failure = name + failure[len("deck.dat"):]
    peaks = []
    for row in result.summary.table1:
        kind, number = ("STRUCTURE", row.structure) if row.structure != 0 else ("XSECTION", row.cross_section)
        peaks.append((row.job, row.alternate, row.storm, kind, number, row.drainage_area, row.peak_rate,
                      row.peak_time, row.peak_elevation, row.runoff_volume))
    return DeckOutcome(name, result.status, len(result.jobs), sum(1 for j in result.jobs if j.cancelled),
                       failure, tuple(peaks))


def run_chunk(chunk):
    """Runs a list of (name, text) decks on one worker thread: one task for several decks, so that
    the cost of a task on the cluster (a few milliseconds) is shared by them."""
    return [run_deck(name, text) for name, text in chunk]


def _read(deck):
    if isinstance(deck, tuple):
        return deck
    with open(deck, "rb") as f:
        return os.fspath(deck), f.read()


def run_decks(client, decks, *, chunk=16, in_flight=None):
    """Runs every deck on the cluster of `client` and returns their outcomes in the order of `decks`.

    decks: paths (read here and sent to the workers, so the workers need no shared disk) or
    (name, text) pairs; an iterable is read as it goes. chunk: decks sent as one task. in_flight:
    the most tasks sent and not yet back (default two per worker thread), which bounds the memory of
    a long sweep on both sides.
    """
    from dask.distributed import as_completed

    if in_flight is None:
        in_flight = 2 * (sum(client.nthreads().values()) or 1)
    outcomes = {}
    pending = as_completed(with_results=True)

    def send(first, part):
        future = client.submit(run_chunk, part, pure=False)
        starts[future.key] = first
        pending.add(future)

    def take_one():
        future, results = next(pending)
        first = starts.pop(future.key)
        for k, outcome in enumerate(results):
            outcomes[first + k] = outcome
        future.release()

    starts = {}
    part = []
    count = 0
    for deck in decks:
        part.append(_read(deck))
        count += 1
        if len(part) == chunk:
            send(count - len(part), part)
            part = []
            while pending.count() >= in_flight:
                take_one()
    if part:
        send(count - len(part), part)
    while pending.count() > 0:
        take_one()
    return [outcomes[i] for i in range(count)]


try:
    import numpy as _numpy
except ImportError:
    _numpy = None


def _shortest_digits(single):
    """The fewest significant digits that read back to the 32-bit float `single`, as "d.ddde+XX"."""
    if _numpy is not None:
        return _numpy.format_float_scientific(_numpy.float32(single), unique=True, trim="-", exp_digits=2)
    for digits in range(1, 10):
        text = "%.*e" % (digits - 1, single)
        if struct.unpack("f", struct.pack("f", float(text)))[0] == single:
            return text
    return "%.8e" % single


def _number(value):
    """The shortest text that reads back to the same 32-bit float, as floodrun-batch writes it."""
    if isinstance(value, int):
        return str(value)
    single = struct.unpack("f", struct.pack("f", value))[0]
    text = _shortest_digits(single)
    mantissa, exponent = text.split("e")
    exponent = int(exponent)
    scientific = mantissa.rstrip("0").rstrip(".") if "." in mantissa else mantissa
    scientific += "e%s%02d" % ("-" if exponent < 0 else "+", abs(exponent))
    if single == int(single) and abs(single) >= 1.0:
        # A whole number in fixed form is written with all its digits, as it is held.
        fixed = str(int(single))
    else:
        fixed = format(decimal.Decimal(text), "f")
        if "." in fixed:
            fixed = fixed.rstrip("0").rstrip(".")
    if fixed in ("-0", ""):
        fixed = "-0" if text.startswith("-") else "0"
    return fixed if len(fixed) <= len(scientific) else scientific


def _field(text):
    if any(c in text for c in ',"\r\n'):
        return '"' + text.replace('"', '""') + '"'
    return text


def write_tables(outcomes, folder):
    """Writes folder/batch.csv and folder/peaks.csv as floodrun-batch writes them."""
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "batch.csv"), "w", newline="") as decks, \
            open(os.path.join(folder, "peaks.csv"), "w", newline="") as peaks:
        decks.write(",".join(DECK_COLUMNS) + "\r\n")
        peaks.write(",".join(PEAK_COLUMNS) + "\r\n")
        for o in outcomes:
            decks.write(",".join([_field(o.deck), str(o.status), str(o.jobs), str(o.cancelled_jobs),
                                  _field(o.failure)]) + "\r\n")
            for (job, alternate, storm, kind, number, area, rate, time, elevation, runoff) in o.peaks:
                fields = [_field(o.deck), str(job), str(alternate), str(storm), kind, str(number), _number(area),
                          _number(rate), _number(time), _number(elevation) if elevation != 0.0 else "",
                          _number(runoff)]
                peaks.write(",".join(fields) + "\r\n")
