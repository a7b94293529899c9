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

#include "floodrun/library/api.h"

namespace py = pybind11;
namespace api = floodrun::api;

namespace {

// Whether numpy can be imported; asked once, with the interpreter lock held (the first call comes from
// the module's import), and fixed from then on.
bool numpyPresent() {
    static const bool present = [] {
        try {
            py::module_::import("numpy");
            return true;
        } catch (py::error_already_set&) {
            return false;
        }
    }();
    return present;
}

// A sequence of numbers as a numpy array when numpy is present, else as a list.
template <typename T>
py::object numbers(const std::vector<T>& values) {
    if (numpyPresent()) return py::array_t<T>(static_cast<py::ssize_t>(values.size()), values.data());
    return py::cast(values);
}

std::vector<float> timesOf(const api::Hydrograph& h) {
    std::vector<float> times(h.discharges.size());
    for (size_t i = 0; i < times.size(); ++i) times[i] = h.timeOf(i);
    return times;
}

// A Python callable for the progress lines: called with the interpreter lock taken again. An exception
// it raises is kept, later lines are not passed on, and it is raised when the run is over.
struct ProgressRelay {
    py::object callable;
    std::optional<py::error_already_set> raised;

    void operator()(std::string_view line) {
        py::gil_scoped_acquire lock;
        if (raised) return;
        try {
            callable(py::str(line.data(), line.size()));
        } catch (py::error_already_set& e) {
            raised.emplace(std::move(e));
        }
    }
};

api::RunResult runDeck(const std::string& deck, bool listInput, bool notesRead, bool punch, const std::string& date,
                       const std::string& time, const std::string& deckName, py::object progress, bool report,
                       bool reportListing) {
    api::RunOptions options;
    options.report = report || reportListing;
    options.reportListing = reportListing;
    options.listInput = listInput;
    options.notesRead = notesRead;
    options.punch = punch;
    options.date = date;
    options.time = time;
    if (!deckName.empty()) options.deckName = deckName;
    ProgressRelay relay{progress, std::nullopt};
    // The callback holds only a pointer: copying it needs no interpreter lock.
    if (!progress.is_none()) options.progress = [r = &relay](std::string_view line) { (*r)(line); };
    api::RunResult result;
    {
        py::gil_scoped_release unlocked;
        result = api::run(deck, options);
    }
    if (relay.raised) throw std::move(*relay.raised);
    return result;
}

api::CheckResult checkDeck(const std::string& deck, const std::string& date, const std::string& time,
                           const std::string& deckName) {
    api::CheckOptions options;
    options.date = date;
    options.time = time;
    if (!deckName.empty()) options.deckName = deckName;
    py::gil_scoped_release unlocked;
    return api::check(deck, options);
}

}  // namespace

PYBIND11_MODULE(_floodrun, m) {
    m.doc() = "floodrun and deckcheck as a library: decks run and checked in memory, results as data";
    m.attr("NUMPY") = numpyPresent();

    py::class_<api::Peak>(m, "Peak")
        .def("__eq__", [](const api::Peak& a, const api::Peak& b) { return a == b; })
        .def_readonly("time", &api::Peak::time)
        .def_readonly("rate", &api::Peak::rate)
        .def_readonly("elevation", &api::Peak::elevation)
        .def_readonly("kind", &api::Peak::kind)
        .def("__repr__", [](const api::Peak& p) {
            return "Peak(time=" + std::to_string(p.time) + ", rate=" + std::to_string(p.rate) + ")";
        });

    py::class_<api::Hydrograph>(m, "Hydrograph")
        .def_readonly("job", &api::Hydrograph::job)
        .def_readonly("pass_number", &api::Hydrograph::pass)
        .def_readonly("alternate", &api::Hydrograph::alternate)
        .def_readonly("storm", &api::Hydrograph::storm)
        .def_readonly("operation", &api::Hydrograph::operation)
        .def_readonly("operation_name", &api::Hydrograph::operationName)
        .def_readonly("cross_section", &api::Hydrograph::crossSection)
        .def_readonly("structure", &api::Hydrograph::structure)
        .def_readonly("diverted", &api::Hydrograph::diverted)
        .def_readonly("start_time", &api::Hydrograph::startTime)
        .def_readonly("time_increment", &api::Hydrograph::timeIncrement)
        .def_readonly("drainage_area", &api::Hydrograph::drainageArea)
        .def_readonly("baseflow", &api::Hydrograph::baseflow)
        .def_property_readonly("discharges", [](const api::Hydrograph& h) { return numbers(h.discharges); })
        .def_property_readonly("times", [](const api::Hydrograph& h) { return numbers(timesOf(h)); })
        .def_property_readonly("elevations", [](const api::Hydrograph& h) { return numbers(h.elevations); })
        .def_readonly("peaks", &api::Hydrograph::peaks)
        .def_readonly("peak_rate", &api::Hydrograph::peakRate)
        .def_readonly("peak_time", &api::Hydrograph::peakTime)
        .def_readonly("peak_elevation", &api::Hydrograph::peakElevation)
        .def_readonly("peak_kind", &api::Hydrograph::peakKind)
        .def_readonly("volume_computed", &api::Hydrograph::volumeComputed)
        .def_readonly("volume_inches", &api::Hydrograph::volumeInches)
        .def_readonly("volume_cfs_hours", &api::Hydrograph::volumeCfsHours)
        .def_readonly("volume_acre_feet", &api::Hydrograph::volumeAcreFeet)
        .def("__eq__", [](const api::Hydrograph& a, const api::Hydrograph& b) { return a == b; })
        .def("__repr__", [](const api::Hydrograph& h) {
            return "Hydrograph(job=" + std::to_string(h.job) + ", " + h.operationName +
                   ", xsec=" + std::to_string(h.crossSection) + ", struct=" + std::to_string(h.structure) +
                   ", alt=" + std::to_string(h.alternate) + ", storm=" + std::to_string(h.storm) +
                   ", peak=" + std::to_string(h.peakRate) + ")";
        });

    py::class_<api::OperationSummary>(m, "OperationSummary")
        .def("__eq__", [](const api::OperationSummary& a, const api::OperationSummary& b) { return a == b; })
        .def_readonly("job", &api::OperationSummary::job)
        .def_readonly("alternate", &api::OperationSummary::alternate)
        .def_readonly("storm", &api::OperationSummary::storm)
        .def_readonly("cross_section", &api::OperationSummary::crossSection)
        .def_readonly("structure", &api::OperationSummary::structure)
        .def_readonly("operation", &api::OperationSummary::operation)
        .def_readonly("operation_name", &api::OperationSummary::operationName)
        .def_readonly("drainage_area", &api::OperationSummary::drainageArea)
        .def_readonly("rain_table", &api::OperationSummary::rainTable)
        .def_readonly("antecedent_moisture", &api::OperationSummary::antecedentMoisture)
        .def_readonly("main_time_increment", &api::OperationSummary::mainTimeIncrement)
        .def_readonly("start_time", &api::OperationSummary::startTime)
        .def_readonly("rainfall", &api::OperationSummary::rainfall)
        .def_readonly("storm_duration", &api::OperationSummary::stormDuration)
        .def_readonly("runoff_volume", &api::OperationSummary::runoffVolume)
        .def_readonly("peak_elevation", &api::OperationSummary::peakElevation)
        .def_readonly("peak_time", &api::OperationSummary::peakTime)
        .def_readonly("peak_rate", &api::OperationSummary::peakRate)
        .def_readonly("peak_rate_per_square_mile", &api::OperationSummary::peakRatePerSquareMile)
        .def_readonly("peak_kind", &api::OperationSummary::peakKind);

    py::class_<api::ReachSummary>(m, "ReachSummary")
        .def("__eq__", [](const api::ReachSummary& a, const api::ReachSummary& b) { return a == b; })
        .def_readonly("job", &api::ReachSummary::job)
        .def_readonly("alternate", &api::ReachSummary::alternate)
        .def_readonly("storm", &api::ReachSummary::storm)
        .def_readonly("cross_section", &api::ReachSummary::crossSection)
        .def_readonly("reach_length", &api::ReachSummary::reachLength)
        .def_readonly("inflow_peak", &api::ReachSummary::inflowPeak)
        .def_readonly("inflow_peak_time", &api::ReachSummary::inflowPeakTime)
        .def_readonly("outflow_peak", &api::ReachSummary::outflowPeak)
        .def_readonly("outflow_peak_time", &api::ReachSummary::outflowPeakTime)
        .def_readonly("combined_peak", &api::ReachSummary::combinedPeak)
        .def_readonly("combined_peak_time", &api::ReachSummary::combinedPeakTime)
        .def_readonly("baseflow", &api::ReachSummary::baseflow)
        .def_readonly("inflow_volume", &api::ReachSummary::inflowVolume)
        .def_readonly("end_flow_percent", &api::ReachSummary::endFlowPercent)
        .def_readonly("main_time_increment", &api::ReachSummary::mainTimeIncrement)
        .def_readonly("routing_passes", &api::ReachSummary::routingPasses)
        .def_readonly("coefficient_x", &api::ReachSummary::coefficientX)
        .def_readonly("exponent_m", &api::ReachSummary::exponentM)
        .def_readonly("length_factor", &api::ReachSummary::lengthFactor)
        .def_readonly("peak_ratio", &api::ReachSummary::peakRatio)
        .def_readonly("travel_parameter", &api::ReachSummary::travelParameter)
        .def_readonly("att_kin_coefficient", &api::ReachSummary::attKinCoefficient)
        .def_readonly("storage_peak_travel", &api::ReachSummary::storagePeakTravel)
        .def_readonly("kinematic_peak_travel", &api::ReachSummary::kinematicPeakTravel);

    py::class_<api::PeakSummary>(m, "PeakSummary")
        .def("__eq__", [](const api::PeakSummary& a, const api::PeakSummary& b) { return a == b; })
        .def_readonly("job", &api::PeakSummary::job)
        .def_readonly("cross_section", &api::PeakSummary::crossSection)
        .def_readonly("structure", &api::PeakSummary::structure)
        .def_readonly("name", &api::PeakSummary::name)
        .def_readonly("drainage_area", &api::PeakSummary::drainageArea)
        .def_readonly("alternate", &api::PeakSummary::alternate)
        .def_readonly("storms", &api::PeakSummary::storms)
        .def_property_readonly("peaks", [](const api::PeakSummary& p) { return numbers(p.peaks); })
        .def_readonly("computed", &api::PeakSummary::computed);

    py::class_<api::Summary>(m, "Summary")
        .def("__eq__", [](const api::Summary& a, const api::Summary& b) { return a == b; })
        .def_readonly("table1", &api::Summary::table1)
        .def_readonly("table2", &api::Summary::table2)
        .def_readonly("table3", &api::Summary::table3)
        .def_readonly("table4", &api::Summary::table4);

    py::class_<api::JobResult>(m, "Job")
        .def("__eq__", [](const api::JobResult& a, const api::JobResult& b) { return a == b; })
        .def_readonly("job", &api::JobResult::job)
        .def_readonly("cancelled", &api::JobResult::cancelled)
        .def_readonly("message", &api::JobResult::message)
        .def_readonly("record_number", &api::JobResult::recordNumber)
        .def("__repr__", [](const api::JobResult& j) {
            return "Job(job=" + std::to_string(j.job) + ", cancelled=" + (j.cancelled ? "True" : "False") + ")";
        });

    py::class_<api::RunResult>(m, "RunResult")
        .def_readonly("status", &api::RunResult::status)
        .def_readonly("print_text", &api::RunResult::printText)
        .def_readonly("punch_text", &api::RunResult::punchText)
        .def_readonly("error_text", &api::RunResult::errorText)
        .def_readonly("failure", &api::RunResult::failure)
        .def_readonly("jobs", &api::RunResult::jobs)
        .def_readonly("hydrographs", &api::RunResult::hydrographs)
        .def_readonly("summary", &api::RunResult::summary)
        .def_property_readonly(
            "deck_name", [](const api::RunResult& r) { return r.report.run ? r.report.run->deckName : std::string(); })
        .def(
            "to_html",
            [](const api::RunResult& r) {
                if (!r.report.run) throw py::value_error("the run kept no report: run it with report=True");
                return py::bytes(api::reportPage(r));
            },
            "The HTML report page of the run (UTF-8 bytes decoded to str by floodrun.RunResult.to_html).")
        .def("__eq__", [](const api::RunResult& a, const api::RunResult& b) { return a == b; });

    py::class_<api::Diagnostic>(m, "Diagnostic")
        .def("__eq__", [](const api::Diagnostic& a, const api::Diagnostic& b) { return a == b; })
        .def_readonly("record_number", &api::Diagnostic::recordNumber)
        .def_readonly("marker", &api::Diagnostic::marker)
        .def_readonly("text", &api::Diagnostic::text)
        .def("__repr__", [](const api::Diagnostic& d) {
            return "Diagnostic(record=" + std::to_string(d.recordNumber) + ", '" + d.marker + d.text + "')";
        });

    py::class_<api::CheckResult>(m, "CheckResult")
        .def_readonly("status", &api::CheckResult::status)
        .def_readonly("listing", &api::CheckResult::listing)
        .def_readonly("error_text", &api::CheckResult::errorText)
        .def_readonly("failure", &api::CheckResult::failure)
        .def_readonly("diagnostics", &api::CheckResult::diagnostics)
        .def_readonly("errors", &api::CheckResult::errors)
        .def_readonly("warnings", &api::CheckResult::warnings)
        .def_readonly("information", &api::CheckResult::information)
        .def("__eq__", [](const api::CheckResult& a, const api::CheckResult& b) { return a == b; });

    m.def("run_text", &runDeck, py::arg("deck"), py::arg("list_input"), py::arg("notes_read"), py::arg("punch"),
          py::arg("date"), py::arg("time"), py::arg("deck_name"), py::arg("progress"), py::arg("report") = true,
          py::arg("report_listing") = false, "Runs the deck text; the computation releases the interpreter lock.");
    m.def(
        "batch_page",
        [](const std::vector<const api::RunResult*>& results, const std::vector<std::string>& decks,
           const std::vector<std::string>& links) {
            std::vector<floodrun::ReportBatchRow> rows;
            for (size_t k = 0; k < results.size() && k < decks.size() && k < links.size(); ++k)
                rows.push_back(api::reportBatchRow(*results[k], decks[k], links[k]));
            return py::bytes(api::reportBatchPage(rows));
        },
        py::arg("results"), py::arg("decks"), py::arg("links"),
        "The batch page of the runs, each row linking its page.");
    m.def("check_text", &checkDeck, py::arg("deck"), py::arg("date"), py::arg("time"), py::arg("deck_name"),
          "Checks the deck text; the check releases the interpreter lock.");
}
