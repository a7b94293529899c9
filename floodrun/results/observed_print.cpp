// The observed print unit: passes each record to the print file it wraps and to the run's observers.
#include "floodrun/results/observed_print.h"

#include <string>
#include <string_view>
#include <utility>

namespace floodrun {

namespace {

class ObservedPrint final : public platform::OutputFile {
public:
    ObservedPrint(std::unique_ptr<platform::OutputFile> print, ResultObserver& observer)
        : print_(std::move(print)), observer_(observer) {}

    void putRecord(std::string_view text, bool lineEnded) override {
        print_->putRecord(text, lineEnded);
        observer_.printLine(text);
    }
    void close() override { print_->close(); }
    const std::string& name() const override { return print_->name(); }

private:
    std::unique_ptr<platform::OutputFile> print_;
    ResultObserver& observer_;
};

}  // namespace

std::unique_ptr<platform::OutputFile> observedPrint(std::unique_ptr<platform::OutputFile> print,
                                                    ResultObserver& observer) {
    if (!print) return print;
    return std::make_unique<ObservedPrint>(std::move(print), observer);
}

}  // namespace floodrun
