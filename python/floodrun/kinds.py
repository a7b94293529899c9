"""The kinds of operation and of peak that the results give: named constants that are still the ints
the library and the CSV files use (Operation.REACH == 3)."""

import enum


class Operation(enum.IntEnum):
    """The standard control operation that made a hydrograph or a row of summary table 1."""

    RUNOFF = 1  #: runoff from a subarea (runoff curve number and dimensionless unit hydrograph)
    RESVOR = 2  #: routing through a structure (storage indication)
    REACH = 3   #: routing through a channel reach (modified Att-Kin)
    ADDHYD = 4  #: two hydrographs added
    SAVMOV = 5  #: a hydrograph saved or moved to another location
    DIVERT = 6  #: a hydrograph divided by a rating


class PeakKind(enum.IntEnum):
    """How a peak was found: as the print file marks it in summary table 1."""

    ORDINARY = 0       #: a peak between a rise and a fall, refined through its neighbours
    FLAT_TOP = 1       #: the first point of a flat top ("*" in summary table 1)
    NO_PEAK_FOUND = 2  #: no fall after the last rise: its largest ordinate stands for the peak ("?")
