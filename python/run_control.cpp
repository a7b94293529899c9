// The run and the check of the module: the deck's bytes in, the computation without the interpreter
// lock, the progress lines passed to a Python callable, and what stops a run early.
#include "python/run_control.h"

#include <pybind11/functional.h>

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "floodrun/api.h"

namespace floodrun::python {

namespace py = pybind11;

namespace {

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

api::RunResult runText(const std::string& deck, bool listInput, bool notesRead, bool punch, const std::string& date,
                       const std::string& time, const std::string& deckName, py::object progress) {
    api::RunOptions options;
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

api::CheckResult checkText(const std::string& deck, const std::string& date, const std::string& time,
                           const std::string& deckName) {
    api::CheckOptions options;
    options.date = date;
    options.time = time;
    if (!deckName.empty()) options.deckName = deckName;
    py::gil_scoped_release unlocked;
    return api::check(deck, options);
}

}  // namespace

void bindRunControl(py::module_& m) {
    m.def("run_text", &runText, py::arg("deck"), py::arg("list_input"), py::arg("notes_read"), py::arg("punch"),
          py::arg("date"), py::arg("time"), py::arg("deck_name"), py::arg("progress"),
          "Runs the deck's bytes; the computation releases the interpreter lock.");
    m.def("check_text", &checkText, py::arg("deck"), py::arg("date"), py::arg("time"), py::arg("deck_name"),
          "Checks the deck's bytes; the check releases the interpreter lock.");
}

}  // namespace floodrun::python
