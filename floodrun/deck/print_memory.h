// The print lines written since the last mark, kept so that the first line of the message that
// cancels a job can be named on standard error. Every line goes on to the print file unchanged.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "layout/record.h"

namespace floodrun {

class PrintMemory final : public layout::RecordSink {
public:
    static constexpr int32_t KEPT_LINES = 40;   // a message stands within the first lines after a mark
    static constexpr int32_t LINE_WIDTH = 133;  // carriage control and 132 columns

    void attach(layout::RecordSink& target) { target_ = &target; }
    // Forget what was kept: the lines after this belong to the next step of the job.
    void mark() { count_ = 0; }
    // Page headers are not messages: lines written while paused are not kept.
    void pause(bool paused) { paused_ = paused; }

    void putRecord(std::string_view text, bool lineEnded) override {
        if (!paused_ && count_ < KEPT_LINES) {
            Line& line = lines_[static_cast<size_t>(count_)];
            line.length = static_cast<int32_t>(std::min(text.size(), line.chars.size()));
            std::copy_n(text.begin(), line.length, line.chars.begin());
            count_ += 1;
        }
        target_->putRecord(text, lineEnded);
    }

    int32_t count() const { return count_; }
    // Line k (1-based) as written, carriage control first.
    std::string_view line(int32_t k) const {
        const Line& l = lines_[static_cast<size_t>(k - 1)];
        return {l.chars.data(), static_cast<size_t>(l.length)};
    }

private:
    struct Line {
        std::array<char, LINE_WIDTH> chars{};
        int32_t length = 0;
    };
    layout::RecordSink* target_ = nullptr;
    std::array<Line, KEPT_LINES> lines_{};
    int32_t count_ = 0;
    bool paused_ = false;
};

}  // namespace floodrun
