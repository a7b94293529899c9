"""Results as pandas objects: RunResult.to_pandas() and Hydrograph.to_series(). pandas is imported
when one of them is called, so that the package works without it."""

from . import _floodrun
from .errors import raise_for_status


def _pandas(function):
    try:
        import pandas
    except ImportError:
        raise ImportError(f"{function} needs pandas, which is not installed (Debian: apt-get install "
                          "python3-pandas)") from None
    return pandas


def _place(row):
    return row.cross_section, row.structure


def _hydrographs(result, pandas, numpy):
    columns = ("job", "pass", "alternate", "storm", "operation", "cross_section", "structure", "diverted",
               "time_h", "discharge_cfs", "elevation_ft")
    parts = {name: [] for name in columns}
    for h in result.hydrographs:
        count = len(h.discharges)
        for name, value in (("job", h.job), ("pass", h.pass_number), ("alternate", h.alternate),
                            ("storm", h.storm), ("operation", h.operation_name),
                            ("cross_section", h.cross_section), ("structure", h.structure),
                            ("diverted", h.diverted)):
            parts[name].append(numpy.full(count, value))
        parts["time_h"].append(numpy.asarray(h.times, dtype="float64"))
        parts["discharge_cfs"].append(numpy.asarray(h.discharges, dtype="float64"))
        if len(h.elevations) == count:
            parts["elevation_ft"].append(numpy.asarray(h.elevations, dtype="float64"))
        else:  # no elevation rows were printed for it
            parts["elevation_ft"].append(numpy.full(count, numpy.nan))
    data = {}
    for name in columns:
        data[name] = numpy.concatenate(parts[name]) if parts[name] else numpy.array([])
    frame = pandas.DataFrame(data, columns=list(columns))
    return frame.astype({"job": "int64", "pass": "int64", "alternate": "int64", "storm": "int64",
                         "operation": "object", "cross_section": "int64", "structure": "int64",
                         "diverted": "bool"})


_TABLE1 = (("job", "job"), ("alternate", "alternate"), ("storm", "storm"), ("cross_section", "cross_section"),
           ("structure", "structure"), ("operation", "operation_name"), ("drainage_area_sq_mi", "drainage_area"),
           ("rain_table", "rain_table"), ("antecedent_moisture", "antecedent_moisture"),
           ("main_time_increment_h", "main_time_increment"), ("start_time_h", "start_time"),
           ("rainfall_in", "rainfall"), ("storm_duration_h", "storm_duration"), ("runoff_in", "runoff_volume"),
           ("peak_elevation_ft", "peak_elevation"), ("peak_time_h", "peak_time"), ("peak_rate_cfs", "peak_rate"),
           ("peak_rate_csm", "peak_rate_per_square_mile"), ("peak_kind", "peak_kind"))

_TABLE2 = (("job", "job"), ("alternate", "alternate"), ("storm", "storm"), ("cross_section", "cross_section"),
           ("reach_length_ft", "reach_length"), ("inflow_peak_cfs", "inflow_peak"),
           ("inflow_peak_time_h", "inflow_peak_time"), ("outflow_peak_cfs", "outflow_peak"),
           ("outflow_peak_time_h", "outflow_peak_time"), ("combined_peak_cfs", "combined_peak"),
           ("combined_peak_time_h", "combined_peak_time"), ("baseflow_cfs", "baseflow"),
           ("inflow_volume_in", "inflow_volume"), ("end_flow_percent", "end_flow_percent"),
           ("main_time_increment_h", "main_time_increment"), ("routing_passes", "routing_passes"),
           ("coefficient_x", "coefficient_x"), ("exponent_m", "exponent_m"), ("length_factor", "length_factor"),
           ("peak_ratio", "peak_ratio"), ("travel_parameter_s", "travel_parameter"),
           ("att_kin_coefficient", "att_kin_coefficient"), ("storage_peak_travel_h", "storage_peak_travel"),
           ("kinematic_peak_travel_h", "kinematic_peak_travel"))

_JOBS = (("job", "job"), ("cancelled", "cancelled"), ("message", "message"), ("record_number", "record_number"))


def _rows(pandas, rows, columns):
    data = {column: [getattr(row, attribute) for row in rows] for column, attribute in columns}
    frame = pandas.DataFrame(data, columns=[column for column, _ in columns])
    # Enumerations as their ints, None as NaN in the columns of numbers.
    if "peak_kind" in frame:
        frame["peak_kind"] = frame["peak_kind"].astype("int64")
    return frame.fillna(value=float("nan")) if len(frame) else frame


def _peaks(pandas, rows):
    """Summary table 3 or 4 in long form: one row per place, alternate and storm."""
    columns = ("job", "cross_section", "structure", "name", "drainage_area_sq_mi", "alternate", "storm", "peak_cfs")
    data = {column: [] for column in columns}
    for row in rows:
        for storm, peak in zip(row.storms, row.peaks):
            for column, value in zip(columns, (row.job, row.cross_section, row.structure, row.name,
                                               row.drainage_area, row.alternate, int(storm),
                                               float("nan") if peak is None else float(peak))):
                data[column].append(value)
    return pandas.DataFrame(data, columns=list(columns))


def to_pandas(self):
    """The results as a dict of pandas DataFrames, columns in snake case with units in their names:

    "hydrographs": every reported hydrograph in long form, one row per discharge (job, pass, alternate,
    storm, operation, cross_section, structure, diverted, time_h, discharge_cfs, elevation_ft: NaN
    where no elevations were printed); "table1" to "table4": the summary tables (tables 3 and 4 in long
    form, one row per storm: peak_cfs); "jobs": how each job ended. A value that the print file shows
    as dashes or blank is NaN.
    """
    pandas = _pandas("RunResult.to_pandas()")
    import numpy
    summary = self.summary
    return {
        "hydrographs": _hydrographs(self, pandas, numpy),
        "table1": _rows(pandas, summary.table1, _TABLE1),
        "table2": _rows(pandas, summary.table2, _TABLE2),
        "table3": _peaks(pandas, summary.table3),
        "table4": _peaks(pandas, summary.table4),
        "jobs": _rows(pandas, self.jobs, _JOBS),
    }


def to_series(self):
    """The discharges as a pandas Series (cfs, float32) indexed by time in hours (time_h), named after
    the operation and the location ("REACH XSECTION 20")."""
    pandas = _pandas("Hydrograph.to_series()")
    place = f"STRUCTURE {self.structure}" if self.structure else f"XSECTION {self.cross_section}"
    index = pandas.Index(self.times, name="time_h")
    return pandas.Series(self.discharges, index=index, name=f"{self.operation_name} {place}")


def attach():
    """Gives the result classes of the module these methods."""
    _floodrun.RunResult.to_pandas = to_pandas
    _floodrun.RunResult.raise_for_status = raise_for_status
    _floodrun.Hydrograph.to_series = to_series
