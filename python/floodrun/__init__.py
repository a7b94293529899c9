"""floodrun and deckcheck as a Python package: decks run and checked in memory, results as data.

    import floodrun
    result = floodrun.run("examples/watershed.dat")
    result.status, result.jobs, result.hydrographs, result.summary.table1

The computation releases the interpreter lock, so a concurrent.futures.ThreadPoolExecutor runs decks
on all cores of one process. A deck with data errors returns normally, with its status and messages,
as the programs do; only misuse (a path that does not exist) raises.
"""

import decimal
import math
import os

from . import _floodrun
from ._floodrun import (CheckResult, Diagnostic, Hydrograph, Job, OperationSummary, Peak, PeakSummary,
                        ReachSummary, RunResult, Summary)

__all__ = ["run", "check", "report", "format_field", "replace_field", "RunResult", "CheckResult", "Hydrograph", "Job",
           "Peak", "OperationSummary", "ReachSummary", "PeakSummary", "Summary", "Diagnostic", "NUMPY"]

# Whether discharges, times and peaks come as numpy arrays (else as lists).
NUMPY = _floodrun.NUMPY


def _deck_text(deck):
    """The deck's bytes and its name: `deck` is the deck's text (str or bytes) or a path to it.

    A str that holds a line end is the deck itself; any other str, and every os.PathLike, is a path.
    """
    if isinstance(deck, (bytes, bytearray)):
        return bytes(deck), ""
    if isinstance(deck, str) and ("\n" in deck or "\r" in deck):
        return deck, ""
    if isinstance(deck, (str, os.PathLike)):
        path = os.fspath(deck)
        if not os.path.isfile(path):
            raise FileNotFoundError(f"no deck file '{path}'")
        with open(path, "rb") as f:
            return f.read(), os.path.basename(path)
    raise TypeError("deck must be the deck's text (str or bytes) or a path to it")


def run(deck, *, list_input=True, notes_read=False, punch=True, date=None, time=None, progress=None, report=True,
        report_listing=False, deck_name=None):
    """Runs every job of `deck` (text or a path) and returns a RunResult.

    list_input: the 80-80 listing before the jobs; notes_read: no user notes at each job's start;
    punch: keep the punch records (punch_text); date "MM-DD-YY" and time "HH:MM:SS" for the page
    headers (default: the machine's clock); progress: called with each progress line; report: keep
    what result.to_html() shows (False saves the memory of a second copy of the hydrographs);
    report_listing: the page also lists every record with the check program's diagnostics;
    deck_name: the name the messages and the report give the deck (default: the file's name).
    """
    text, name = _deck_text(deck)
    return _floodrun.run_text(text, list_input, notes_read, punch, date or "", time or "", deck_name or name, progress,
                              report, report_listing)


def _to_html(result):
    """The HTML report page of the run, as floodrun --report writes it (a run made with report=True)."""
    return result._to_html_bytes().decode("utf-8")


RunResult._to_html_bytes = RunResult.to_html
RunResult.to_html = _to_html


def _write_whole(path, data):
    """Writes `data` to `path` under a temporary name and renames it when whole."""
    temporary = path + ".part"
    try:
        with open(temporary, "wb") as f:
            f.write(data)
        os.replace(temporary, path)
    except BaseException:
        if os.path.exists(temporary):
            os.remove(temporary)
        raise


def report(results, path):
    """Writes the batch page of a list of results (each run with report=True) to `path`, and each run's
    own page beside it as <deck name>.html (a name taken twice gets -2, -3, ...), linked from its row.
    """
    path = os.fspath(path)
    folder = os.path.dirname(path)
    if folder:
        os.makedirs(folder, exist_ok=True)
    taken = {os.path.basename(path)}
    decks, links = [], []
    for k, result in enumerate(results):
        deck = result.deck_name or f"deck{k + 1}"
        stem = os.path.splitext(os.path.basename(deck))[0] or f"deck{k + 1}"
        link, n = stem + ".html", 1
        while link in taken:
            n += 1
            link = f"{stem}-{n}.html"
        taken.add(link)
        _write_whole(os.path.join(folder, link), result._to_html_bytes())
        decks.append(deck)
        links.append(link)
    _write_whole(path, _floodrun.batch_page(list(results), decks, links))


def check(deck, *, date=None, time=None):
    """Checks `deck` (text or a path) as deckcheck does and returns a CheckResult."""
    text, name = _deck_text(deck)
    return _floodrun.check_text(text, date or "", time or "", name)


def format_field(value, width, decimals=None):
    """The text of `value` in a field of `width` columns, right-justified, as the deck reads it back.

    An int is written as an integer. A float always carries its decimal point (a real field without
    one would be read with implied decimals): with `decimals` given, rounded to that many places;
    without, in the fewest digits that read back as the same value. A value that does not fit the
    field (or is not finite) raises ValueError rather than being cut.
    """
    if isinstance(value, bool):
        raise TypeError("a field holds a number, not a bool")
    if isinstance(value, int) and decimals is None:
        text = str(value)
    else:
        number = float(value)
        if not math.isfinite(number):
            raise ValueError(f"{value!r} cannot be written in a field")
        if decimals is not None:
            if decimals < 0:
                raise ValueError("decimals must be 0 or more")
            text = f"{number:.{decimals}f}"
        else:
            text = format(decimal.Decimal(repr(number)), "f")
        if "." not in text:
            text += "."
        if text.startswith("0.") and len(text) > width:
            text = text[1:]
        elif text.startswith("-0.") and len(text) > width:
            text = "-" + text[2:]
    if len(text) > width:
        raise ValueError(f"{value!r} does not fit a field of {width} columns (needs {len(text)})")
    return text.rjust(width)


def replace_field(record, first, last, value, decimals=None):
    """The card image `record` with columns first..last (1-based, inclusive) replaced by `value`.

    A str value is right-justified in the field and must fit; a number is written by format_field.
    A record shorter than `last` is filled with blanks up to it.
    """
    if not 1 <= first <= last <= 80:
        raise ValueError(f"columns {first}-{last} are not within 1-80")
    width = last - first + 1
    if isinstance(value, str):
        if len(value) > width:
            raise ValueError(f"'{value}' does not fit columns {first}-{last}")
        text = value.rjust(width)
    else:
        text = format_field(value, width, decimals)
    line = record.rstrip("\r\n")
    ending = record[len(line):]
    line = line.ljust(last)
    return line[:first - 1] + text + line[last:] + ending
