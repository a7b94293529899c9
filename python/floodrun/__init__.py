"""floodrun and deckcheck as a Python package: decks run and checked in memory, results as data.

    import floodrun
    result = floodrun.run("examples/watershed.dat")
    result.status, result.jobs, result.hydrographs, result.summary.table1
    result.raise_for_status()          # DeckError for status 1, RunFailure for status 2
    frames = result.to_pandas()        # with pandas installed: a dict of DataFrames
    page = result.to_html()            # the HTML report; floodrun.report(results, "out/report.html")

A deck is the deck's text (str or bytes, Latin-1: every byte is a character, none is decoded as UTF-8)
or a path to its file. Units are those of the print file: hours, cfs, inches, square miles, feet and
acre-feet; attribute docstrings (help(floodrun.Hydrograph)) name each one. A value that the print file
shows as dashes or leaves blank is None (an elevation without a rating, a volume not computed).

The computation releases the interpreter lock, so a concurrent.futures.ThreadPoolExecutor runs decks
on all cores of one process, and results pickle, so a ProcessPoolExecutor does too. A deck with data
errors returns normally, with its status and messages, as the programs do; raise_for_status() turns
them into exceptions: DeckError (a job cancelled by a fatal data error: job, record, message) and
RunFailure (a failure of the system: the failure line). Misuse raises at once: FileNotFoundError for a
path that does not exist, TypeError for an argument of the wrong type (naming the function and the
option), ValueError for a bad value (a date that is not MM-DD-YY, a character a deck cannot hold).
"""

from . import kinds
from . import _floodrun
from ._floodrun import (CheckResult, Diagnostic, Hydrograph, Job, OperationSummary, Peak, PeakSummary,
                        ReachSummary, RunResult, Summary)
from .decks import check, encode_deck, run
from .errors import DeckError, RunFailure
from .fields import format_field, replace_field
from .frames import attach as _attach_frames
from .reports import attach as _attach_reports, report
from .kinds import Operation, PeakKind

__version__ = _floodrun.VERSION
# The version the programs print (floodrun --version) and the page headers carry.
PROGRAM_VERSION = _floodrun.PROGRAM_VERSION
# Whether discharges, times and peaks come as numpy arrays (else as lists).
NUMPY = _floodrun.NUMPY

__all__ = ["run", "check", "report", "encode_deck", "format_field", "replace_field", "RunResult", "CheckResult",
           "Hydrograph", "Job", "Peak", "OperationSummary", "ReachSummary", "PeakSummary", "Summary",
           "Diagnostic", "Operation", "PeakKind", "DeckError", "RunFailure", "NUMPY", "PROGRAM_VERSION",
           "__version__"]

_attach_frames()
_attach_reports()
del _attach_frames, _attach_reports
