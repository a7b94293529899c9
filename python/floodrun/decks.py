"""run and check: the deck argument read one way (text or path), the options checked, the deck's bytes
handed to the library."""

import os
import re

from . import _floodrun

_LINE_END = re.compile(r"\r\n|\r|\n")
_DATE = re.compile(r"(0[1-9]|1[0-2])-(0[1-9]|[12][0-9]|3[01])-[0-9]{2}\Z")
_TIME = re.compile(r"([01][0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9]\Z")
_RECORD = 80


def encode_deck(text):
    """The bytes of a deck given as str: Latin-1, one byte per character, as the deck files hold them.

    A character outside Latin-1 cannot stand in a card image: ValueError names its record and column.
    """
    try:
        return text.encode("latin-1")
    except UnicodeEncodeError as e:
        before = text[:e.start]
        ends = list(_LINE_END.finditer(before))
        line_start = ends[-1].end() if ends else 0
        # A CR just before the character may be the first half of a CR LF: it still ends a line.
        record = len(ends) + 1
        column = e.start - line_start + 1
        raise ValueError(f"deck record {record}, column {column}: the character U+{ord(text[e.start]):04X} "
                         f"is not Latin-1 and cannot stand in a card image") from None


def _is_job_record(record):
    # A JOB record: JOB in columns 1-3, then a blank or the end of the record.
    return record[:3] == b"JOB" and (len(record) == 3 or record[3:4] == b" ")


def _holds_job_record(data):
    """Whether a deck without any line end is one: one record holding a JOB record, or fixed 80-byte
    records (as the reader takes a file of that length) of which one is."""
    if _is_job_record(data):
        return True
    return len(data) % _RECORD == 0 and any(_is_job_record(data[i:i + _RECORD])
                                           for i in range(0, len(data), _RECORD))


def _deck_input(deck, function):
    """The deck's bytes and its name for messages (None: the library's own, for a text).

    An os.PathLike is a path. A str or bytes is a path when it names an existing file (a line end at
    its end dropped, as a name read from a list keeps it); else it is the deck's text when it holds a
    line end, or, without one, when it holds a JOB record (a one-record deck, or fixed 80-byte records);
    anything else is taken as the path of a file that does not exist.
    """
    if isinstance(deck, os.PathLike):
        return _read(os.fspath(deck), function)
    if isinstance(deck, (bytearray, memoryview)):
        deck = bytes(deck)
    if isinstance(deck, str):
        data = None
        candidate = deck.rstrip("\r\n")
        if not _LINE_END.search(candidate) and candidate and "\0" not in candidate and os.path.isfile(candidate):
            return _read(candidate, function)
        if _LINE_END.search(deck):
            return encode_deck(deck), None
        try:
            data = deck.encode("latin-1")
        except UnicodeEncodeError:
            data = None
        if data is not None and _holds_job_record(data):
            return data, None
        return _read(deck, function)
    if isinstance(deck, bytes):
        candidate = deck.rstrip(b"\r\n")
        if (not re.search(rb"[\r\n]", candidate) and candidate and b"\0" not in candidate
                and os.path.isfile(os.fsdecode(candidate))):
            return _read(os.fsdecode(candidate), function)
        if re.search(rb"[\r\n]", deck) or _holds_job_record(deck):
            return deck, None
        return _read(os.fsdecode(deck), function)
    raise TypeError(f"floodrun.{function}: deck must be the deck's text (str or bytes) or a path to it, "
                    f"not {type(deck).__name__}")


def _read(path, function):
    if not os.path.isfile(path):
        raise FileNotFoundError(f"floodrun.{function}: no deck file '{path}'")
    with open(path, "rb") as f:
        return f.read(), os.fsencode(os.path.basename(path))


def _flag(value, function, option):
    if type(value).__name__ not in ("bool", "bool_"):
        raise TypeError(f"floodrun.{function}: {option} must be True or False, not {type(value).__name__}")
    return bool(value)


def _clock(date, time, function):
    for option, value, form, pattern in (("date", date, "MM-DD-YY", _DATE), ("time", time, "HH:MM:SS", _TIME)):
        if value is None:
            continue
        if not isinstance(value, str):
            raise TypeError(f"floodrun.{function}: {option} must be a str \"{form}\", not {type(value).__name__}")
        if not pattern.match(value):
            raise ValueError(f"floodrun.{function}: {option} {value!r} is not \"{form}\"")
    # The page headers carry both: one without the other would leave a blank in every header.
    if (date is None) != (time is None):
        raise ValueError(f"floodrun.{function}: date and time are given together (or neither: the machine's clock)")
    return date or "", time or ""


def _name(deck_name, default, function):
    if deck_name is None:
        return default or ""
    if isinstance(deck_name, str):
        try:
            deck_name = deck_name.encode("latin-1")
        except UnicodeEncodeError:
            raise ValueError(f"floodrun.{function}: deck_name {deck_name!r} is not Latin-1") from None
    elif not isinstance(deck_name, bytes):
        raise TypeError(f"floodrun.{function}: deck_name must be a str, not {type(deck_name).__name__}")
    if not deck_name or b"\0" in deck_name:
        raise ValueError(f"floodrun.{function}: deck_name must be a name without NUL bytes")
    return deck_name


def _limit(time_limit, function):
    """The time limit in seconds and the end of the failure line of a run it stops ("after 0.5 seconds",
    the limit as given)."""
    if time_limit is None:
        return 0.0, ""
    if isinstance(time_limit, bool) or not isinstance(time_limit, (int, float)) and \
            type(time_limit).__module__ != "numpy":
        raise TypeError(f"floodrun.{function}: time_limit must be a number of seconds, not {type(time_limit).__name__}")
    seconds = float(time_limit)
    if not seconds > 0.0 or seconds == float("inf"):
        raise ValueError(f"floodrun.{function}: time_limit must be a number of seconds above 0, not {time_limit!r}")
    return seconds, f"after {time_limit} second{'' if seconds == 1.0 else 's'}"


def run(deck, *, list_input=True, notes_read=False, punch=True, date=None, time=None, deck_name=None,
        progress=None, time_limit=None, report=True, report_listing=False):
    """Runs every job of `deck` (its text, or a path) as floodrun does and returns a RunResult.

    list_input: the 80-80 listing before the jobs; notes_read: no user notes at each job's start;
    punch: keep the punch records (punch_text); date "MM-DD-YY" and time "HH:MM:SS" for the page
    headers, both or neither (neither: the machine's clock); deck_name: the deck's name in messages
    (default: a path's file name, "deck.dat" for a text); progress: called with each progress line
    ("COMPUTATIONS COMPLETED, ALT  1, STORM  3, XSEC  40"), as each operation is computed; time_limit:
    seconds after which the run is stopped at its next step (status 2, the failure line ends "after N
    seconds"); report: keep what result.to_html() shows (False saves the memory of a second copy of
    the hydrographs); report_listing: the page also lists every record with the check program's
    diagnostics.

    Ctrl-C stops a run on the main thread within a fraction of a second (KeyboardInterrupt), and an
    exception raised by `progress` stops the run and is raised from run().
    """
    text, name = _deck_input(deck, "run")
    options = (_flag(list_input, "run", "list_input"), _flag(notes_read, "run", "notes_read"),
               _flag(punch, "run", "punch"))
    pages = (_flag(report, "run", "report"), _flag(report_listing, "run", "report_listing"))
    date, time = _clock(date, time, "run")
    name = _name(deck_name, name, "run")
    if progress is not None and not callable(progress):
        raise TypeError(f"floodrun.run: progress must be callable, not {type(progress).__name__}")
    seconds, reason = _limit(time_limit, "run")
    return _floodrun.run_text(text, *options, date, time, name, progress, seconds, reason, *pages)


def check(deck, *, date=None, time=None, deck_name=None):
    """Checks `deck` (its text, or a path) as deckcheck does and returns a CheckResult (options as run)."""
    text, name = _deck_input(deck, "check")
    date, time = _clock(date, time, "check")
    name = _name(deck_name, name, "check")
    return _floodrun.check_text(text, date, time, name)
