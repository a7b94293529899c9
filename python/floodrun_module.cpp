// The Python module _floodrun: the library's run and check with their results as Python objects. The
// computation runs without the interpreter lock, so that threads of one process run decks side by side.
#include <pybind11/functional.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "floodrun/base/capacities.h"
#include "floodrun/library/api.h"
#include "python/record_binding.h"
#include "python/run_control.h"

namespace py = pybind11;
namespace api = floodrun::api;
using floodrun::python::hours;
using floodrun::python::latin1;
using floodrun::python::RecordBinding;

namespace floodrun::python {

// A static inside the function is set up on first use, so the flag does not depend on the order in
// which source files initialise. It starts as false, and the module's start-up code sets it
// through the returned reference before any class is bound.
bool& numpyPresent() {
    static bool present = false;
    return present;
}

}  // namespace floodrun::python

namespace {

// The enumerations of floodrun.kinds, looked up when the module is imported and kept for its life.
struct Kinds {
    // These are plain handles, which do not count references. The start-up code releases one owned
    // reference into each, and that reference is never given back, so no destructor touches a
    // Python object after the interpreter has shut down.
    py::handle operation;
    py::handle peakKind;
};

// Both handles are empty until the module's start-up code fills them; operationOf and peakKindOf
// must not be called before that.
Kinds& kinds() {
    static Kinds k;
    return k;
}

// Calling the Python class with a number looks up its member. A code outside 1..6 has no member
// and is passed on as a plain int: 3 gives an Operation, 7 gives 7.
py::object operationOf(int32_t operation) {
    if (operation < 1 || operation > 6) return py::int_(operation);
    return kinds().operation(operation);
}

// The same scheme as operationOf, but with codes that start at 0: 0, 1 and 2 become members, and 3
// or -1 stays a plain int.
py::object peakKindOf(int32_t kind) {
    if (kind < 0 || kind > 2) return py::int_(kind);
    return kinds().peakKind(kind);
}

// None where the print file shows dashes for a value of 0: an elevation without a rating.
py::object unlessZero(float value) { return value == 0.0f ? py::none() : py::object(py::float_(value)); }

// The times of a hydrograph's discharges, as the print file computes a row's time (start plus the
// ordinate's number times the increment, in float) and rounded to 0.0001 hour as the CSV writes it;
// a float64 array (a list without numpy), filled while the interpreter lock is held.
py::object timesOf(const api::Hydrograph& h) {
    // The number of discharges fixes the length, so times and discharges can be paired index by
    // index; a hydrograph without discharges gives an empty result.
    const size_t count = h.discharges.size();
    // Both branches compute the same values by the same calls; the container alone differs, so a
    // change to the time rule has to be made in both loops.
    if (!floodrun::python::numpyPresent()) {
        py::list out(count);
        for (size_t i = 0; i < count; ++i) out[i] = py::float_(hours(h.timeOf(i)));
        return out;
    }
    // The new array's memory is not initialised, which is harmless here because the loop below
    // writes all `count` elements before the array is returned.
    py::array_t<double> out(static_cast<py::ssize_t>(count));
    double* filled = out.mutable_data();
    // Each time is computed afresh from its index rather than by adding the increment to the
    // previous one, so rounding errors do not build up along the hydrograph.
    for (size_t i = 0; i < count; ++i) filled[i] = hours(h.timeOf(i));
    return out;
}

// The chain shows the pattern of all the binders here: field names a member as it stands, shown
// pairs a member with a function that makes the value for Python, and finish closes the chain
// after the last property.
void bindPeak(py::module_& m) {
    RecordBinding<api::Peak>(m, "Peak", "One entry of a hydrograph's peak table.")
        .shown(
            "time", &api::Peak::time, [](const api::Peak& p) { return py::float_(hours(p.time)); },
            "Time of the peak, hours (to 0.0001 hour).")
        .field("rate", &api::Peak::rate, "Peak discharge, cfs.")
        .shown(
            "elevation", &api::Peak::elevation, [](const api::Peak& p) { return unlessZero(p.elevation); },
            "Water-surface elevation at the peak, feet; None when the hydrograph has no rating (---).")
        .shown(
            "kind", &api::Peak::kind, [](const api::Peak& p) { return peakKindOf(p.kind); },
            "How the peak was found: a PeakKind (ORDINARY, FLAT_TOP, NO_PEAK_FOUND), an int.")
        .def("__repr__",
             [](const api::Peak& p) {
                 return py::str("Peak(time={:.4f} h, rate={:.2f} cfs, kind={})")
                     .format(hours(p.time), p.rate, peakKindOf(p.kind).attr("name"));
             })
        .finish();
}

void bindHydrograph(py::module_& m) {
    using H = api::Hydrograph;
    // Two rules for a missing value meet in this chain. An elevation of exactly 0 becomes None,
    // since 0 stands for "no rating". A volume is judged by volumeComputed instead, so a computed
    // volume of 0 stays 0.0 and one that was not computed is None, whatever number the member
    // holds.
    RecordBinding<H>(m, "Hydrograph",
                     "A hydrograph as the print file reports it after an operation of a COMPUT: its place, "
                     "its discharges at the main time increment, its peaks and its runoff volume.")
        .field("job", &H::job, "Number of the job (1 for the first JOB record of the deck).")
        .field("pass_number", &H::pass, "Number of the COMPUT pass within the job, from 1.")
        .field("alternate", &H::alternate, "Alternate number of the COMPUT record.")
        .field("storm", &H::storm, "Storm number of the COMPUT record.")
        .shown(
            "operation", &H::operation, [](const H& h) { return operationOf(h.operation); },
            "The standard control operation: an Operation (RUNOFF=1 ... DIVERT=6), an int.")
        .text("operation_name", &H::operationName,
              "The operation's name: RUNOFF, RESVOR, REACH, ADDHYD, SAVMOV, DIVERT.")
        .field("cross_section", &H::crossSection, "Cross section number (XSECTION); 0 at a structure.")
        .field("structure", &H::structure, "Structure number (STRUCTURE); 0 at a cross section.")
        .field("diverted", &H::diverted, "True for the diverted output of a DIVERT.")
        .shown(
            "start_time", &H::startTime, [](const H& h) { return py::float_(hours(h.startTime)); },
            "Time of the first discharge, hours (to 0.0001 hour).")
        .field("time_increment", &H::timeIncrement, "Main time increment between discharges, hours.")
        .field("drainage_area", &H::drainageArea, "Drainage area above the location, square miles.")
        .field("baseflow", &H::baseflow, "Baseflow, cfs.")
        .values("discharges", &H::discharges,
                "Discharges at the main time increment, cfs (float32, read-only numpy array), up to one after "
                "the last above baseflow.")
        .values("elevations", &H::elevations,
                "Water-surface elevations, feet, one per discharge, when the ELEV option printed them; else empty.")
        .rows("peaks", &H::peaks, "The peak table (a tuple of Peak), when the peaks were determined (PEAK or SUM).")
        .field("peak_rate", &H::peakRate,
               "Main peak discharge, cfs, as summary table 1 shows it; without a peak table the largest discharge.")
        .shown(
            "peak_time", &H::peakTime, [](const H& h) { return py::float_(hours(h.peakTime)); },
            "Time of the main peak, hours (to 0.0001 hour).")
        .shown(
            "peak_elevation", &H::peakElevation, [](const H& h) { return unlessZero(h.peakElevation); },
            "Water-surface elevation of the main peak, feet; None without a rating (--- in the print file).")
        .shown(
            "peak_kind", &H::peakKind, [](const H& h) { return peakKindOf(h.peakKind); },
            "How the main peak was found: a PeakKind, an int.")
        .field("volume_computed", &H::volumeComputed, "Whether the runoff volume was computed (VOL or SUM).")
        .shown(
            "volume_inches", &H::volumeInches,
            [](const H& h) { return h.volumeComputed ? py::object(py::float_(h.volumeInches)) : py::none(); },
            "Runoff volume above baseflow, watershed inches; None when not computed (0 without drainage area).")
        .shown(
            "volume_cfs_hours", &H::volumeCfsHours,
            [](const H& h) { return h.volumeComputed ? py::object(py::float_(h.volumeCfsHours)) : py::none(); },
            "Runoff volume above baseflow, cfs-hours; None when not computed.")
        .shown(
            "volume_acre_feet", &H::volumeAcreFeet,
            [](const H& h) { return h.volumeComputed ? py::object(py::float_(h.volumeAcreFeet)) : py::none(); },
            "Runoff volume above baseflow, acre-feet; None when not computed.")
        .computed(
            "times", [](const H& h) { return timesOf(h); },
            "Times of the discharges, hours: start_time + i * time_increment as the print file computes "
            "them, rounded to 0.0001 hour as the CSV writes them (float64 numpy array).")
        .def("__repr__",
             [](const H& h) {
                 // The structure number decides the wording: structure 3 gives "structure 3", and
                 // structure 0 with cross section 12 gives "cross section 12".
                 const std::string place = h.structure != 0 ? "structure " + std::to_string(h.structure)
                                                            : "cross section " + std::to_string(h.crossSection);
                 // The operation name goes through latin1 because pybind11 would otherwise decode
                 // a std::string as UTF-8, which can fail on bytes above 0x7F. The peak time is
                 // rounded to 0.0001 hour by hours first and then cut to two decimals by the
                 // format, so the text is coarser than the property peak_time.
                 return py::str(
                            "<Hydrograph job {} pass {}: {} at {}{}, alternate {}, storm {}: peak {:.2f} cfs at "
                            "{:.2f} h, {} ordinates>")
                     .format(h.job, h.pass, latin1(h.operationName), place, h.diverted ? " (diverted)" : "",
                             h.alternate, h.storm, h.peakRate, hours(h.peakTime), h.discharges.size());
             })
        .finish();
}

void bindOperationSummary(py::module_& m) {
    using S = api::OperationSummary;
    // The row has the same place and operation fields as a Hydrograph and uses the same
    // conversions, so an Operation, a PeakKind or a missing elevation looks alike in both classes.
    // The values of the last RUNOFF upstream, such as the rainfall, are passed on unchanged.
    RecordBinding<S>(m, "OperationSummary",
                     "A row of summary table 1: the main peak of a hydrograph reported with its volume.")
        .field("job", &S::job, "Number of the job.")
        .field("alternate", &S::alternate, "Alternate number.")
        .field("storm", &S::storm, "Storm number.")
        .field("cross_section", &S::crossSection, "Cross section number; 0 for a structure.")
        .field("structure", &S::structure, "Structure number; 0 for a cross section.")
        .shown(
            "operation", &S::operation, [](const S& s) { return operationOf(s.operation); },
            "The operation: an Operation, an int.")
        .text("operation_name", &S::operationName, "The operation's name (RUNOFF ... DIVERT).")
        .field("drainage_area", &S::drainageArea, "Drainage area, square miles.")
        .field("rain_table", &S::rainTable, "Rain table number of the storm.")
        .field("antecedent_moisture", &S::antecedentMoisture, "Antecedent moisture condition (1, 2 or 3).")
        .field("main_time_increment", &S::mainTimeIncrement, "Main time increment, hours.")
        .shown(
            "start_time", &S::startTime, [](const S& s) { return py::float_(hours(s.startTime)); },
            "Time of the first discharge, hours.")
        .field("rainfall", &S::rainfall, "Rain depth of the last RUNOFF upstream, inches.")
        .field("storm_duration", &S::stormDuration, "Rain duration of the last RUNOFF upstream, hours.")
        .field("runoff_volume", &S::runoffVolume, "Runoff volume above baseflow, watershed inches.")
        .shown(
            "peak_elevation", &S::peakElevation, [](const S& s) { return unlessZero(s.peakElevation); },
            "Elevation of the main peak, feet; None without a rating (--- in the table).")
        .shown(
            "peak_time", &S::peakTime, [](const S& s) { return py::float_(hours(s.peakTime)); },
            "Time of the main peak, hours (to 0.0001 hour).")
        .field("peak_rate", &S::peakRate, "Main peak discharge, cfs.")
        .shown(
            "peak_rate_per_square_mile", &S::peakRatePerSquareMile,
            [](const S& s) {
                // The test is on the drainage area, not on the quotient: a peak of 0 cfs over 2.5
                // square miles is a real 0.0, while an area of 0 has no meaningful quotient and
                // gives None.
                return s.drainageArea == 0.0f ? py::none() : py::object(py::float_(s.peakRatePerSquareMile));
            },
            "Main peak discharge per square mile (csm), cfs; None without drainage area (asterisks in the table).")
        .shown(
            "peak_kind", &S::peakKind, [](const S& s) { return peakKindOf(s.peakKind); },
            "How the main peak was found: a PeakKind (FLAT_TOP is '*', NO_PEAK_FOUND '?' in the table), an int.")
        .def("__repr__",
             [](const S& s) {
                 // As in the Hydrograph text, a structure number other than 0 wins over the cross
                 // section number.
                 const std::string place = s.structure != 0 ? "structure " + std::to_string(s.structure)
                                                            : "cross section " + std::to_string(s.crossSection);
                 // This text leaves out the pass number and the number of ordinates that the
                 // Hydrograph text has, because a summary row carries neither.
                 return py::str(
                            "<OperationSummary job {}: {} at {}, alternate {}, storm {}: peak {:.2f} cfs at {:.2f} h>")
                     .format(s.job, latin1(s.operationName), place, s.alternate, s.storm, s.peakRate,
                             hours(s.peakTime));
             })
        .finish();
}

void bindReachSummary(py::module_& m) {
    using R = api::ReachSummary;
    // Makes a getter for a time member: the outer lambda takes a member pointer and returns a
    // function that reads that member and rounds it with hours. The pointer is captured by value,
    // so the getter stays valid after this function has returned.
    auto time = [](float R::*member) { return [member](const R& r) { return py::float_(hours(r.*member)); }; };
    // The combined peak and its time do not use the `time` helper alone, because both have to
    // become None together when the reach has no combined peak. The baseflow's marker value of -1
    // is passed through unchanged, so callers must test for it before computing with the number.
    RecordBinding<R>(m, "ReachSummary", "A row of summary table 2: one REACH routing.")
        .field("job", &R::job, "Number of the job.")
        .field("alternate", &R::alternate, "Alternate number.")
        .field("storm", &R::storm, "Storm number.")
        .field("cross_section", &R::crossSection, "Cross section at the end of the reach.")
        .field("reach_length", &R::reachLength, "Reach length, feet.")
        .field("inflow_peak", &R::inflowPeak, "Peak of the inflow hydrograph, cfs.")
        .shown("inflow_peak_time", &R::inflowPeakTime, time(&R::inflowPeakTime), "Time of the inflow peak, hours.")
        .field("outflow_peak", &R::outflowPeak, "Peak of the routed hydrograph, cfs.")
        .shown("outflow_peak_time", &R::outflowPeakTime, time(&R::outflowPeakTime), "Time of the outflow peak, hours.")
        .shown(
            "combined_peak", &R::combinedPeak,
            [](const R& r) { return r.combinedPeak == 0.0f ? py::none() : py::object(py::float_(r.combinedPeak)); },
            "Peak with the interval area added (a following ADDHYD), cfs; None when there is none (---).")
        .shown(
            "combined_peak_time", &R::combinedPeakTime,
            [](const R& r) {
                // The peak is tested here, not the time, so that this property is None exactly
                // when combined_peak is; a time of 0 beside a real peak is still reported as 0.0.
                return r.combinedPeak == 0.0f ? py::none() : py::object(py::float_(hours(r.combinedPeakTime)));
            },
            "Time of the combined peak, hours; None when there is none.")
        .field("baseflow", &R::baseflow, "Baseflow, cfs; -1 marks a triangular baseflow with zero baseflow.")
        .field("inflow_volume", &R::inflowVolume, "Inflow volume above baseflow, watershed inches.")
        .field("end_flow_percent", &R::endFlowPercent, "Flow at the end of the inflow hydrograph, percent of its peak.")
        .field("main_time_increment", &R::mainTimeIncrement, "Main time increment, hours.")
        .field("routing_passes", &R::routingPasses, "Number of routing passes (sub-increments).")
        .field("coefficient_x", &R::coefficientX, "Rating coefficient x of the reach (Q = x A^m).")
        .field("exponent_m", &R::exponentM, "Rating exponent m of the reach.")
        .field("length_factor", &R::lengthFactor, "K*, the dimensionless reach length factor.")
        .field("peak_ratio", &R::peakRatio, "Q*, the ratio of the outflow peak to the inflow peak.")
        .field("travel_parameter", &R::travelParameter, "Travel time parameter, seconds.")
        .field("att_kin_coefficient", &R::attKinCoefficient, "C, the Att-Kin routing coefficient.")
        .field("storage_peak_travel", &R::storagePeakTravel, "Peak travel time through storage routing, hours.")
        .field("kinematic_peak_travel", &R::kinematicPeakTravel, "Peak travel time of the kinematic part, hours.")
        .def("__repr__",
             [](const R& r) {
                 // The arrow runs from inflow to outflow peak: peaks of 850 and 790.5 are shown as
                 // "850.00 -> 790.50 cfs".
                 return py::str(
                            "<ReachSummary job {}: REACH to cross section {}, alternate {}, storm {}: {:.2f} -> "
                            "{:.2f} cfs>")
                     .format(r.job, r.crossSection, r.alternate, r.storm, r.inflowPeak, r.outflowPeak);
             })
        .finish();
}

// The peaks of a row of table 3 or 4, one per storm: None where no pass computed the alternate and
// storm at the place (the print shows 0.00 there, the CSV leaves it empty), for a library that says so.
template <typename P>
py::tuple computedOf(const P& p);

// Joins the peaks with their flags: peaks of 120.5 and 0 with flags true and false give (120.5,
// None). A computed peak of 0 stays 0.0, which keeps "no flow" apart from "not computed". The
// result is a tuple because a float array has no place for None.
template <typename P>
py::tuple peaksOf(const P& p) {
    // computedOf returns one flag per peak whatever the row holds, so the loop can index both with
    // the same i without a check.
    const py::tuple computed = computedOf(p);
    py::tuple out(p.peaks.size());
    for (size_t i = 0; i < p.peaks.size(); ++i)
        out[i] = computed[i].cast<bool>() ? py::object(py::float_(p.peaks[i])) : py::none();
    // The tuple is built anew at each call, so nothing Python does with it reaches the row.
    return out;
}

// Whether each peak was computed by a pass: the library's flags where it gives them (they travel with
// the row's pickled state), else every peak.
template <typename P>
py::tuple computedOf(const P& p) {
    // The length is taken from the peaks and not from the flags, which is what peaksOf relies on.
    py::tuple out(p.peaks.size());
    for (size_t i = 0; i < p.peaks.size(); ++i) {
        bool computed = true;
        // The requires test is settled at compile time, so a row type without a `computed` member
        // still compiles and counts each peak as computed. Where the member exists but is shorter
        // than the peaks, the surplus peaks count as computed too: with two flags and three peaks,
        // the third is true. The size test must stay on the left, since it guards the index.
        if constexpr (requires { p.computed; }) computed = i >= p.computed.size() || p.computed[i];
        out[i] = py::bool_(computed);
    }
    return out;
}

// This has to be a template: in an ordinary function the branch naming &P::computed would be
// compiled even for a row type that lacks the member, and the build would fail.
template <typename P>
RecordBinding<P>& keepComputed(RecordBinding<P>& binding) {
    // The property is made by computedOf rather than read from the member, so it exists and has
    // one flag per peak even where the row type gives no flags.
    binding.computed(
        "computed", [](const P& p) { return computedOf(p); },
        "Whether a pass computed each storm's peak at this place, one flag per storm (a tuple of bool).");
    // The raw member is registered as well, but as hidden, because the name "computed" already
    // belongs to the property above.
    if constexpr (requires(P p) { p.computed; }) binding.hidden(&P::computed);
    // Returning the same binding lets the caller go straight on to finish.
    return binding;
}

void bindPeakSummary(py::module_& m) {
    using P = api::PeakSummary;
    // Unlike the other binders, this one keeps the binding in a variable, since keepComputed takes
    // it by non-const reference and has to add to it before finish is called.
    RecordBinding<P> binding(
        m, "PeakSummary",
        "A row of summary table 3 (a cross section or structure) or of table 4 (an intermediate point "
        "of a PEAKS record): the peak discharge of one alternate for each storm.");
    // The storms are given as an array but the peaks as a tuple from peaksOf; the two run in
    // parallel, so peaks[i] belongs to storms[i].
    binding.field("job", &P::job, "Number of the job.")
        .field("cross_section", &P::crossSection, "Cross section number (table 3); 0 for a structure and in table 4.")
        .field("structure", &P::structure, "Structure number (table 3); 0 for a cross section and in table 4.")
        .text("name", &P::name, "Table 4: the point's name as the PEAKS record gives it (Latin-1); else empty.")
        .field("drainage_area", &P::drainageArea, "Drainage area, square miles.")
        .field("alternate", &P::alternate, "Alternate number.")
        .values("storms", &P::storms, "Storm numbers, one per column of the table (int32 array).")
        .shown(
            "peaks", &P::peaks, [](const P& p) { return peaksOf(p); },
            "Peak discharges, cfs, one per storm (a tuple of float); None where no pass computed the "
            "alternate and storm at this place (0.00 in the print file, empty in the CSV).")
        .def("__repr__", [](const P& p) {
            // A name marks a row of table 4 and is tested first, because such a row has 0 for both
            // numbers and would otherwise read "cross section 0". The string holds Latin-1 bytes
            // at this point and is converted when the text is put together.
            std::string place = !p.name.empty()    ? "'" + p.name + "'"
                                : p.structure != 0 ? "structure " + std::to_string(p.structure)
                                                   : "cross section " + std::to_string(p.crossSection);
            // Starting from peaksOf, not from the member, lets the text make the same distinction
            // between 0 and "not computed" as the property does.
            const py::tuple values = peaksOf(p);
            std::string peaks;
            // The loop stops at the shorter of the two lists, so neither is read past its end if
            // their lengths differ.
            for (size_t i = 0; i < values.size() && i < p.storms.size(); ++i) {
                if (i > 0) peaks += ", ";
                // With storms 1 and 2 and peaks of 120.5 and None, the text becomes "storm 1:
                // 120.50, storm 2: not computed".
                peaks += "storm " + std::to_string(p.storms[i]) + ": " +
                         (values[i].is_none() ? std::string("not computed")
                                              : py::str("{:.2f}").format(values[i]).cast<std::string>());
            }
            return py::str("<PeakSummary job {}: {}, alternate {}, peaks in cfs: {}>")
                .format(p.job, latin1(place), p.alternate, peaks);
        });
    // The flags must be added before finish, which closes the class as it does in the other
    // binders.
    keepComputed(binding).finish();
}

void bindSummary(py::module_& m) {
    using S = api::Summary;
    // Tables 3 and 4 share the row class PeakSummary; what tells their rows apart is the content,
    // a name in table 4 and a place number in table 3.
    RecordBinding<S>(m, "Summary", "The summary tables of every job of a run, their rows in print order.")
        .rows("table1", &S::table1, "Summary table 1: a tuple of OperationSummary.")
        .rows("table2", &S::table2, "Summary table 2: a tuple of ReachSummary.")
        .rows("table3", &S::table3, "Summary table 3: a tuple of PeakSummary.")
        .rows("table4", &S::table4, "Summary table 4 (intermediate peaks): a tuple of PeakSummary.")
        .def("__repr__",
             [](const S& s) {
                 // The text gives row counts alone, so that printing a summary of a large deck
                 // stays short.
                 return py::str("<Summary: {} rows in table 1, {} in table 2, {} in table 3, {} in table 4>")
                     .format(s.table1.size(), s.table2.size(), s.table3.size(), s.table4.size());
             })
        .finish();
}

void bindJob(py::module_& m) {
    using J = api::JobResult;
    // `cancelled` is the field to test: the message and the record number describe the
    // cancellation and are empty and 0 for a job that ended normally.
    RecordBinding<J>(m, "Job", "How one job of the deck ended.")
        .field("job", &J::job, "Number of the job.")
        .field("cancelled", &J::cancelled, "Whether a fatal data error (or the end of the run inside it) cancelled it.")
        .text("message", &J::message,
              "The message that cancelled it, as standard error names it (Latin-1); empty when it ended normally.")
        .field("record_number", &J::recordNumber, "The deck's record read last when the job was cancelled; else 0.")
        .def(
            "__repr__",
            [](const J& j) {
                // The two forms keep a normal job from being shown with record 0 and an empty
                // message: job 2 reads either "<Job 2: ended normally>" or "<Job 2: cancelled at
                // record 41: ...>".
                if (!j.cancelled) return py::str("<Job {}: ended normally>").format(j.job);
                return py::str("<Job {}: cancelled at record {}: {}>").format(j.job, j.recordNumber, latin1(j.message));
            })
        .finish();
}

void bindRunResult(py::module_& m) {
    using R = api::RunResult;
    // The methods whose names begin with an underscore are meant for the package's own Python
    // code: they hand over the report page, the deck's outcome and the peak rows in a form suited
    // to writing files. The public view of the same data is in the fields, rows and summary.
    RecordBinding<R>(m, "RunResult",
                     "What a run gives: the program's exit status, its print, punch and standard error texts "
                     "(Latin-1, as the files hold them), how each job ended, every reported hydrograph and "
                     "the summary tables.")
        .field("status", &R::status, "Exit status: 0 normal end, 1 a job cancelled by fatal data errors, 2 a failure.")
        .text("print_text", &R::printText, "The print file, as floodrun writes it.")
        .text("punch_text", &R::punchText, "The punch file (empty when punch is off).")
        .text("error_text", &R::errorText, "What floodrun writes on standard error, one line per condition.")
        .text("failure", &R::failure, "Status 2: the one line naming the failure; else empty.")
        .text("failure_message", &R::failureMessage,
              "The failure line without the program's name (\"deck.dat: record 12, columns 7-9: ...\").")
        .rows("jobs", &R::jobs, "How each job ended: a tuple of Job.")
        .rows("hydrographs", &R::hydrographs, "Every reported hydrograph, in print order: a tuple of Hydrograph.")
        .part("summary", &R::summary, "The summary tables: a Summary.")
        // Two results are equal when everything they hold as data is: the report a run kept is made
        // from the same records, and a pickled result carries its page, not the report's records.
        .equality([](const R& a, const R& b) {
            // The members are listed by hand, so a data member added to RunResult must be added
            // here too, or two results that differ in it alone would compare equal. The status and
            // the texts come first: && stops at the first difference, which often spares the
            // comparison of whole hydrographs.
            return a.status == b.status && a.printText == b.printText && a.punchText == b.punchText &&
                   a.errorText == b.errorText && a.failure == b.failure && a.failureMessage == b.failureMessage &&
                   a.jobs == b.jobs && a.hydrographs == b.hydrographs && a.summary == b.summary;
        })
        .def("_report_page",
             [](const R& r) -> py::object {
                 // The HTML report page (UTF-8 bytes), or None when the run kept no report.
                 if (!r.report.run) return py::none();
                 // The page is returned as bytes, so it can be written to a file without being
                 // encoded again. The lambda names py::object as its return type because its two
                 // returns, None and bytes, have different C++ types.
                 return py::bytes(api::reportPage(r));
             })
        .def("_report_deck_name",
             [](const R& r) -> py::object {
                 // This test has to come first, because the next line reads through `run`.
                 if (!r.report.run) return py::none();
                 return latin1(r.report.run->deckName);
             })
        .def("_deck_outcome",
             [](const R& r, const py::bytes& deckName) {
                 // How the deck ended as a table of decks holds it: (jobs, cancelled jobs, failure field).
                 const api::DeckOutcome o = api::deckOutcome(r, std::string(deckName));
                 // The deck name comes in as bytes and is passed on unchanged, so a file name that
                 // is not valid text still works; the failure field goes back to Python as Latin-1
                 // text.
                 return py::make_tuple(o.jobs, o.cancelledJobs, latin1(o.failure));
             })
        .def("_peak_rows",
             [](const R& r) {
                 // The rows of summary table 1 as floodrun-batch's peaks.csv holds them, values as the
                 // library holds them (float32, unrounded): (job, alternate, storm, kind, number,
                 // drainage area, peak rate, peak time, peak elevation, runoff inches).
                 py::tuple rows(r.summary.table1.size());
                 // The tuple is created at its full length, so the loop must set every slot; there
                 // is one for each row of table 1, in the same order.
                 for (size_t i = 0; i < rows.size(); ++i) {
                     const api::OperationSummary& s = r.summary.table1[i];
                     // One flag chooses both the kind and the number, so the two cannot disagree:
                     // structure 3 gives "STRUCTURE" and 3, and structure 0 with cross section 12
                     // gives "XSECTION" and 12.
                     const bool structure = s.structure != 0;
                     // The values bypass hours and unlessZero on purpose: the peak time is not
                     // rounded, and an elevation without a rating is 0.0 here, not None as in
                     // OperationSummary. The order of the items is the contract with the Python
                     // code that unpacks them by position.
                     rows[i] = py::make_tuple(s.job, s.alternate, s.storm, structure ? "STRUCTURE" : "XSECTION",
                                              structure ? s.structure : s.crossSection, s.drainageArea, s.peakRate,
                                              s.peakTime, s.peakElevation, s.runoffVolume);
                 }
                 return rows;
             })
        .def("__repr__",
             [](const R& r) {
                 size_t cancelled = 0;
                 // The count is made from the jobs each time rather than stored, so it always
                 // agrees with the list of jobs.
                 for (const auto& j : r.jobs) cancelled += j.cancelled ? 1 : 0;
                 // The failure is passed as an argument and not joined to the format string, so
                 // braces in a file name or message are printed as they are. Without a failure the
                 // last placeholder is filled with an empty string, and the text ends after the
                 // row count.
                 py::str text =
                     py::str(
                         "<RunResult status {}: {} jobs ({} cancelled), {} hydrographs, {} rows in "
                         "summary table 1{}>")
                         .format(r.status, r.jobs.size(), cancelled, r.hydrographs.size(), r.summary.table1.size(),
                                 r.failure.empty() ? py::str("") : py::str(": ") + latin1(r.failure));
                 return text;
             })
        .finish();
}

void bindCheck(py::module_& m) {
    using D = api::Diagnostic;
    // The marker and the text are separate properties, so that callers can select errors by
    // comparing the marker without searching the line.
    RecordBinding<D>(m, "Diagnostic", "One diagnostic line of the check listing.")
        .field("record_number", &D::recordNumber, "The deck's record read last when it was written.")
        .text("marker", &D::marker, "\"***\" error, \"???\" warning, \">>>\" information.")
        .text("text", &D::text, "The text after the marker, trailing blanks dropped (Latin-1).")
        .def(
            "__repr__",
            [](const D& d) {
                // Marker and text are joined without a blank between them, so any space seen there
                // comes from the text itself.
                return py::str("<Diagnostic record {}: {}{}>").format(d.recordNumber, latin1(d.marker), latin1(d.text));
            })
        .finish();

    using C = api::CheckResult;
    // The status and the counts answer different questions: a status of 2 is a failure described
    // in `failure`, whereas warnings and information lines do not by themselves appear in the
    // meaning of the status.
    RecordBinding<C>(m, "CheckResult", "What deckcheck gives for a deck: its status, listing and diagnostics.")
        .field("status", &C::status, "Exit status: 0 no error line, 1 error lines, 2 a failure.")
        .text("listing", &C::listing, "The check listing, as deckcheck writes it (Latin-1).")
        .text("error_text", &C::errorText, "What deckcheck writes on standard error.")
        .text("failure", &C::failure, "Status 2: the one line naming the failure; else empty.")
        .rows("diagnostics", &C::diagnostics, "Every diagnostic line: a tuple of Diagnostic.")
        .field("errors", &C::errors, "Number of error lines (\"***\").")
        .field("warnings", &C::warnings, "Number of warning lines (\"???\").")
        .field("information", &C::information, "Number of information lines (\">>>\").")
        .def("__repr__",
             [](const C& c) {
                 // The text calls the information lines "notes"; the number is that of the
                 // property `information`.
                 return py::str("<CheckResult status {}: {} errors, {} warnings, {} notes>")
                     .format(c.status, c.errors, c.warnings, c.information);
             })
        .finish();
}

}  // namespace

// Start-up runs in a fixed order: first the numpy flag, then the constants, then the enumerations,
// then the classes. An exception that leaves this block makes the import of the module fail.
PYBIND11_MODULE(_floodrun, m) {
    m.doc() = "floodrun and deckcheck as a library: decks run and checked in memory, results as data";
    try {
        // The import is a test: its result is dropped and success alone counts. Any Python error
        // raised by it, not just a missing package, leads to the branch without numpy, and the
        // module still loads.
        py::module_::import("numpy");
        floodrun::python::numpyPresent() = true;
    } catch (py::error_already_set&) {
        floodrun::python::numpyPresent() = false;
    }
    // This copies the flag into a Python bool; a later change to the C++ flag would not show in
    // the attribute.
    m.attr("NUMPY") = floodrun::python::numpyPresent();
    m.attr("VERSION") = FLOODRUN_PACKAGE_VERSION;
    m.attr("PROGRAM_VERSION") = std::string(floodrun::VERSION_TEXT);
    // Unlike numpy, this module is required: the import stands outside the try block, so a failure
    // here ends the loading of _floodrun.
    py::module_ kindsModule = py::module_::import("floodrun.kinds");
    // release gives up ownership without lowering the reference count. A plain assignment to the
    // handle would leave it dangling as soon as the temporary py::object is destroyed.
    kinds().operation = py::object(kindsModule.attr("Operation")).release();
    kinds().peakKind = py::object(kindsModule.attr("PeakKind")).release();

    // Classes of parts come before the classes that hold them: Peak before Hydrograph, the three
    // row classes before Summary, and Job, Hydrograph and Summary before RunResult. A new class
    // should be placed by the same rule.
    bindPeak(m);
    bindHydrograph(m);
    bindOperationSummary(m);
    bindReachSummary(m);
    bindPeakSummary(m);
    bindSummary(m);
    bindJob(m);
    bindRunResult(m);
    bindCheck(m);
    // The run control is bound last, when the result classes are already in the module.
    floodrun::python::bindRunControl(m);
}
