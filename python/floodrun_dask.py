"""floodrun decks mapped over a Dask cluster: each deck runs on a worker through the floodrun package,
and only its outcome comes back (status, jobs, the failure line and the rows of summary table 1).

    from dask.distributed import Client
    import floodrun_dask
    client = Client("tcp://scheduler:8786")
    outcomes = floodrun_dask.run_decks(client, ["decks/d1.dat", "decks/d2.dat"])
    floodrun_dask.write_tables(outcomes, "results")   # results/batch.csv and results/peaks.csv

The tables are those floodrun-batch writes, byte for byte, so a sweep run on a cluster and one run on
one machine can be compared or merged. Every worker needs the floodrun package installed (or on its
PYTHONPATH).

No deck aborts a sweep: a deck that cannot be read or encoded, that fails, that is given up at the
time limit, or whose task is lost with its worker beyond the retries, comes back as its own outcome
with status 2 and the reason in its failure field; every other outcome is returned.
"""

import collections
import csv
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

def _label(name):
    """A deck's name as the tables and messages hold it: the bytes of the file name (as floodrun-batch
    writes them), each byte one character (Latin-1), as every text from the library is."""
    return os.fsencode(name).decode("latin-1")


def _failed(name, reason):
    """The outcome of a deck that did not run, or whose run was lost: status 2 and the reason."""
    return DeckOutcome(name, 2, 0, 0, f"{_label(name)}: {reason}", ())


def run_deck(name, text, time_limit=None):
    """Runs one deck's text (bytes or str) as floodrun-batch does: no 80-80 listing, no user notes.

    time_limit: seconds after which the deck is stopped and given up (status 2). Never raises for the
    deck: a text that cannot be encoded, or any error of the run, is the deck's outcome.
    """
    try:
        import floodrun  # on the worker: a worker without the package fails its decks, each with the reason

        if isinstance(text, str):
            text = floodrun.encode_deck(text)
        result = floodrun.run(text, list_input=False, notes_read=True, punch=False, deck_name=os.fsencode(name),
                              time_limit=time_limit)
    except ValueError as e:
        return _failed(name, f"cannot be encoded: {e}")
    except Exception as e:  # a fault of the worker's side must not take the other decks with it
        return _failed(name, f"failed on the worker: {type(e).__name__}: {e}")
    # As floodrun-batch's batch.csv: a job the run failed inside is the deck's failure, not a cancelled
    # job, and a deck with cancelled jobs gives the line of the first as its failure.
    jobs, cancelled_jobs, failure = result._deck_outcome(os.fsencode(name))
    return DeckOutcome(name, result.status, jobs, cancelled_jobs, failure, result._peak_rows())


def run_chunk(chunk, time_limit=None):
    """Runs a list of (name, text) decks on one worker thread: one task for several decks, so that
    the cost of a task on the cluster (a few milliseconds) is shared by them."""
    return [run_deck(name, text, time_limit) for name, text in chunk]


def _read(deck):
    """(name, text) of a deck given as a path or as a pair; (name, None, reason) when it cannot be read."""
    if isinstance(deck, tuple):
        return deck
    name = os.fspath(deck)
    try:
        with open(deck, "rb") as f:
            return name, f.read()
    except OSError as e:
        return name, None, f"cannot be read: {e.strerror or e}"


def run_decks(client, decks, *, chunk=16, in_flight=None, time_limit=None, retries=None):
    """Runs every deck on the cluster of `client` and returns their outcomes in the order of `decks`.

    decks: paths (read here and sent to the workers, so the workers need no shared disk) or
    (name, text) pairs; an iterable is read as it goes. chunk: decks sent as one task. in_flight:
    the most tasks sent and not yet back (default two per worker thread), which bounds the memory of
    a long sweep on both sides. time_limit: seconds a deck may run before it is stopped and given up.
    retries: how often Dask sends a task again whose worker was lost (Dask's own retries).

    Works on any client: the tasks are followed on `client`'s own event loop.
    """
    from dask.distributed import as_completed

    if in_flight is None:
        in_flight = 2 * (sum(client.nthreads().values()) or 1)
    outcomes = {}
    pending = as_completed(loop=client.loop, with_results=True, raise_errors=False)
    starts = {}

    def send(places, part):
        future = client.submit(run_chunk, part, time_limit, pure=False, retries=retries)
        starts[future.key] = (places, [name for name, _ in part])
        pending.add(future)

    def take_one():
        future, results = next(pending)
        places, names = starts.pop(future.key)
        if future.status != "finished":
            # The task itself was lost (its worker died beyond the retries, or it was cancelled): each
            # of its decks comes back failed, with Dask's reason.
            reason = results[1] if isinstance(results, tuple) and len(results) == 3 else results
            results = [_failed(name, f"was lost on the cluster: {type(reason).__name__}: {reason}") for name in names]
        for place, outcome in zip(places, results):
            outcomes[place] = outcome
        future.release()

    part, places = [], []
    count = 0
    for deck in decks:
        read = _read(deck)
        if len(read) == 3:
            outcomes[count] = _failed(read[0], read[2])
        else:
            part.append((read[0], read[1]))
            places.append(count)
        count += 1
        if len(part) == chunk:
            send(places, part)
            part, places = [], []
            while pending.count() >= in_flight:
                take_one()
    if part:
        send(places, part)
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


def write_tables(outcomes, folder):
    """Writes folder/batch.csv and folder/peaks.csv as floodrun-batch writes them (each under a
    temporary name first, renamed into place when whole)."""
    os.makedirs(folder, exist_ok=True)
    numbers = {}

    def number(value):
        # Many values repeat across decks (areas, increments): each text is made once.
        text = numbers.get(value)
        if text is None:
            text = numbers[value] = _number(value)
        return text

    tables = {"batch.csv": DECK_COLUMNS, "peaks.csv": PEAK_COLUMNS}
    # New hidden names, created exclusively ("x"): a file or link standing beside the tables is never
    # written through, and only what this call created is removed.
    stamp = f"{os.getpid()}-{os.urandom(4).hex()}"
    temporary = {name: os.path.join(folder, f".{name}.{stamp}.tmp") for name in tables}
    created = []
    try:
        with open(temporary["batch.csv"], "x", newline="", encoding="latin-1", errors="replace") as decks:
            created.append(temporary["batch.csv"])
            with open(temporary["peaks.csv"], "x", newline="", encoding="latin-1", errors="replace") as peaks:
                created.append(temporary["peaks.csv"])
                deck_rows = csv.writer(decks, lineterminator="\r\n")
                peak_rows = csv.writer(peaks, lineterminator="\r\n")
                deck_rows.writerow(DECK_COLUMNS)
                peak_rows.writerow(PEAK_COLUMNS)
                for o in outcomes:
                    label = _label(o.deck)
                    deck_rows.writerow((label, o.status, o.jobs, o.cancelled_jobs, o.failure))
                    peak_rows.writerows(
                        (label, job, alternate, storm, kind, number_, number(area), number(rate), number(time),
                         number(elevation) if elevation != 0.0 else "", number(runoff))
                        for (job, alternate, storm, kind, number_, area, rate, time, elevation, runoff) in o.peaks)
        for name in tables:
            os.replace(temporary[name], os.path.join(folder, name))
    finally:
        for path in created:
            if os.path.lexists(path):
                os.remove(path)
