// The run and the check of the module: the deck's bytes in, the computation without the interpreter
// lock, the progress lines passed to a Python callable, and what stops a run early.
#include "python/run_control.h"

#include <pybind11/functional.h>
#include <pybind11/stl.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "floodrun/library/api.h"
#include "python/record_binding.h"

namespace floodrun::python {

namespace py = pybind11;

namespace {

using Clock = std::chrono::steady_clock;

// How often a run on the interpreter's main thread takes the interpreter lock to look for a pending
// signal (Ctrl-C): often enough to stop within a fraction of a second, seldom enough to cost nothing.
constexpr auto SIGNAL_LOOK = std::chrono::milliseconds(20);

unsigned long& mainThread() {
    static unsigned long ident = 0;
    return ident;
}

// What stops a run of the module early, looked at by the engine between its steps on the thread that
// runs the deck: an exception of the progress callable, a pending signal (on the main thread, where
// Python delivers them) and the time limit. The exception that stopped it is raised when the run is over.
class RunWatch {
public:
    RunWatch(py::object progress, double timeLimit, std::string limitReason)
        : progress_(std::move(progress)),
          lookForSignals_(PyThread_get_thread_ident() == mainThread()),
          limited_(timeLimit > 0.0),
          limitReason_(std::move(limitReason)),
          token_([this] { return stopNow(); }, "by the caller") {
        const auto now = Clock::now();
        lastLook_ = now;
        if (limited_)
            deadline_ = now + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeLimit));
    }

    CancelToken& token() { return token_; }

    // Called with each progress line, without the interpreter lock.
    void progress(std::string_view line) {
        if (raised_) return;
        py::gil_scoped_acquire lock;
        try {
            progress_(latin1(std::string(line)));
        } catch (py::error_already_set& e) {
            raised_.emplace(std::move(e));
        }
    }

    // With the interpreter lock again: the exception that stopped the run, if one did.
    void raiseIfStopped() {
        if (raised_) throw std::move(*raised_);
    }

private:
    bool stopNow() {
        if (raised_) return true;
        const auto now = Clock::now();
        if (limited_ && now >= deadline_) {
            token_.cancel(limitReason_);
            return true;
        }
        if (lookForSignals_ && now - lastLook_ >= SIGNAL_LOOK) {
            lastLook_ = now;
            py::gil_scoped_acquire lock;
            if (PyErr_CheckSignals() != 0) {
                raised_.emplace();  // the exception the signal's handler raised (KeyboardInterrupt)
                return true;
            }
        }
        return false;
    }

    py::object progress_;
    std::optional<py::error_already_set> raised_;
    const bool lookForSignals_;
    const bool limited_;
    const std::string limitReason_;
    Clock::time_point deadline_{};
    Clock::time_point lastLook_{};
    CancelToken token_;
};

api::RunResult runText(const std::string& deck, bool listInput, bool notesRead, bool punch, const std::string& date,
                       const std::string& time, const std::string& deckName, py::object progress, double timeLimit,
                       const std::string& limitReason, bool report, bool reportListing) {
    api::RunOptions options;
    options.report = report || reportListing;
    options.reportListing = reportListing;
    options.listInput = listInput;
    options.notesRead = notesRead;
    options.punch = punch;
    options.date = date;
    options.time = time;
    if (!deckName.empty()) options.deckName = deckName;
    const bool relayed = !progress.is_none();
    RunWatch watch(std::move(progress), timeLimit, limitReason);
    // The callback holds only a pointer: copying it needs no interpreter lock.
    if (relayed) options.progress = [w = &watch](std::string_view line) { w->progress(line); };
    options.cancel = &watch.token();
    api::RunResult result;
    {
        py::gil_scoped_release unlocked;
        result = api::run(deck, options);
    }
    watch.raiseIfStopped();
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
    mainThread() = py::module_::import("threading").attr("main_thread")().attr("ident").cast<unsigned long>();
    m.def("run_text", &runText, py::arg("deck"), py::arg("list_input"), py::arg("notes_read"), py::arg("punch"),
          py::arg("date"), py::arg("time"), py::arg("deck_name"), py::arg("progress"), py::arg("time_limit"),
          py::arg("limit_reason"), py::arg("report"), py::arg("report_listing"),
          "Runs the deck's bytes; the computation releases the interpreter lock.");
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
    m.def("check_text", &checkText, py::arg("deck"), py::arg("date"), py::arg("time"), py::arg("deck_name"),
          "Checks the deck's bytes; the check releases the interpreter lock.");
}

}  // namespace floodrun::python
