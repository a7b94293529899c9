"""Fields of card images written from code: a value in the text the deck reads back, and a record with
one field replaced."""

import decimal
import math
import numbers
import operator


def _is_float32(value):
    # numpy's float32 (and float16), without importing numpy when it is not in use.
    kind = type(value)
    return kind.__module__ == "numpy" and kind.__name__ in ("float32", "float16")


def _shortest(value):
    """The fewest digits that read back as the same value: of a float64 (repr), or of a numpy float32
    as a float32 (0.3, not 0.30000001192092896)."""
    if _is_float32(value):
        import numpy
        return numpy.format_float_positional(value, unique=True, trim="-")
    return format(decimal.Decimal(repr(float(value))), "f")


def format_field(value, width, decimals=None):
    """The text of `value` in a field of `width` columns, right-justified, as the deck reads it back.

    An integer (int or a numpy integer) is written as an integer. A real (float, a numpy float) always
    carries its decimal point, since a real field without one would be read with implied decimals:
    with `decimals` given, rounded to that many places; without, in the fewest digits that read back as
    the same value (for a numpy float32 the same float32, as the results hold them). A value that does
    not fit the field (or is not finite) raises ValueError rather than being cut.
    """
    if isinstance(value, bool) or type(value).__name__ == "bool_":
        raise TypeError("format_field: a field holds a number, not a bool")
    width = operator.index(width)
    if decimals is not None:
        decimals = operator.index(decimals)
    if isinstance(value, numbers.Integral) and decimals is None:
        text = str(operator.index(value))
    elif isinstance(value, numbers.Real):
        number = float(value)
        if not math.isfinite(number):
            raise ValueError(f"format_field: {value!r} cannot be written in a field")
        if decimals is not None:
            if decimals < 0:
                raise ValueError("format_field: decimals must be 0 or more")
            text = f"{number:.{decimals}f}"
        else:
            text = _shortest(value)
        if "." not in text:
            text += "."
        if text.startswith("0.") and len(text) > width:
            text = text[1:]
        elif text.startswith("-0.") and len(text) > width:
            text = "-" + text[2:]
    else:
        raise TypeError(f"format_field: a field holds a number, not {type(value).__name__}")
    if len(text) > width:
        raise ValueError(f"format_field: {value!r} does not fit a field of {width} columns (needs {len(text)})")
    return text.rjust(width)


def replace_field(record, first, last, value, decimals=None):
    """The card image `record` with columns first..last (1-based, inclusive) replaced by `value`.

    A str value is right-justified in the field and must fit; a number (int, float, numpy number) is
    written by format_field. A record shorter than `last` is filled with blanks up to it; its line end
    is kept.
    """
    first, last = operator.index(first), operator.index(last)
    if not 1 <= first <= last <= 80:
        raise ValueError(f"replace_field: columns {first}-{last} are not within 1-80")
    width = last - first + 1
    if isinstance(value, str):
        if len(value) > width:
            raise ValueError(f"replace_field: '{value}' does not fit columns {first}-{last}")
        text = value.rjust(width)
    else:
        text = format_field(value, width, decimals)
    line = record.rstrip("\r\n")
    ending = record[len(line):]
    line = line.ljust(last)
    return line[:first - 1] + text + line[last:] + ending
