// A run over an in-memory host for the reader and plot tests: a deck given as text, a print file that
// records every print line with its carriage-control character, and builders for card images.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "platform/host.h"

namespace floodrun::readtest {

// The print lines as the layouts wrote them, trailing blanks dropped.
class RecordingOutput final : public platform::OutputFile {
public:
    void putRecord(std::string_view text, bool) override {
        std::string line(text);
        line.erase(line.find_last_not_of(' ') + 1);
        lines.push_back(line);
    }
    void close() override {}
    const std::string& name() const override { return name_; }

    std::vector<std::string> lines;

private:
    std::string name_ = "print";
};

// One card image built by columns: at(col, text) puts text from column col, right(last, text) puts it
// so that it ends in column last.
class Card {
public:
    Card& at(int32_t column, std::string_view text) {
        line_.replace(static_cast<size_t>(column - 1), text.size(), text);
        return *this;
    }
    Card& right(int32_t last, std::string_view text) {
        return at(last - static_cast<int32_t>(text.size()) + 1, text);
    }
    std::string text() const {
        std::string t = line_;
        t.erase(t.find_last_not_of(' ') + 1);
        return t + "\n";
    }
    operator std::string() const { return text(); }

private:
    std::string line_ = std::string(80, ' ');
};

// A table header or standard control record in the general layout: data code, keyword, the number of
// columns 10-11, section 13-15, structure 16-17, locations 18-23 and the three data fields.
struct General {
    std::string code{}, keyword{}, number{}, section{}, structure{};
    std::string loc1{}, loc2{}, loc3{}, f1{}, f2{}, f3{};
    std::string options{};  // columns 61-71 as written
    std::string id{};       // columns 73-80
    operator std::string() const {
        Card c;
        c.right(2, code).at(4, keyword).right(11, number).right(15, section).right(17, structure);
        c.right(19, loc1).right(21, loc2).right(23, loc3);
        c.right(36, f1).right(48, f2).right(60, f3).at(61, options).at(73, id);
        return c;
    }
};

// A rating table body record: elevation, discharge and end area (or storage).
inline std::string ratingBody(std::string_view e, std::string_view q, std::string_view a) {
    return Card().right(2, "8").right(36, e).right(48, q).right(60, a);
}

// A body record of five values in columns 13-72.
inline std::string fiveBody(std::initializer_list<std::string_view> values) {
    Card c;
    c.right(2, "8");
    int32_t last = 24;
    for (std::string_view v : values) {
        c.right(last, v);
        last += 12;
    }
    return c;
}

inline std::string endtbl() { return Card().right(2, "9").at(4, "ENDTBL"); }
inline std::string endata() { return Card().at(4, "ENDATA"); }

// A print line built from texts at their positions (position 1 is the carriage-control character).
inline std::string printLine(std::initializer_list<std::pair<int32_t, std::string_view>> parts) {
    std::string s;
    for (auto [position, text] : parts) {
        const size_t end = static_cast<size_t>(position - 1) + text.size();
        if (s.size() < end) s.resize(end, ' ');
        s.replace(static_cast<size_t>(position - 1), text.size(), text);
    }
    return s;
}

// A card image as the error messages show it between " >>>" and "<<<".
inline std::string shown(const std::string& card) {
    std::string image = card.substr(0, card.find('\n'));
    image.resize(80, ' ');
    return " >>>" + image + "<<<";
}

inline std::string fixtureDeck(const std::string& name) {
    std::ifstream in(std::string(TESTS_DIR) + "/decks/read/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A job's run: the deck is set by deck(), the print lines are in print->lines.
class ReaderTest : public ::testing::Test {
protected:
    ReaderTest() {
        auto out = std::make_unique<RecordingOutput>();
        print = out.get();
        run.print = std::move(out);
        run.runDate.assign("12-23-26");
        run.runTime.assign("05:00:00");
        run.jobNumber = 1;
        job->status.titleLine1.assign("READER TESTS");
        // A page is already started, so that small listings print without a page header.
        job->status.pageNumber = 1;
    }

    void deck(const std::string& text) { run.deck = platform::DeckReader::fromText(text); }

    // The print lines outside the page headers. A header is the page eject, four blank
    // lines, the two header lines (with HOLDOUT over the second) and the blank lines under it.
    std::vector<std::string> body() const {
        std::vector<std::string> out;
        const auto& l = print->lines;
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == "1" && i + 4 < l.size() && l[i + 4].find("KELPO XEQ") != std::string::npos) {
                i += 5;                                                 // at the REV line
                if (i + 1 < l.size() && !l[i + 1].empty() && l[i + 1][0] == '+') ++i;  // HOLDOUT
                i += 2;                                                 // the "(/)" under it
                continue;
            }
            out.push_back(l[i]);
        }
        return out;
    }
    int32_t pagesStarted() const {
        int32_t n = 0;
        for (const auto& line : print->lines)
            if (line.find("KELPO XEQ") != std::string::npos) ++n;
        return n;
    }

    std::istringstream input;
    std::ostringstream consoleText;
    std::ostringstream errorText;
    platform::Console console{input, consoleText};
    platform::FixedClock clock{platform::Stamp{"12-23-26", "05:00:00"}};
    platform::MemoryFileSystem files;
    platform::Host host{console, errorText, clock, files};
    floodrun::Run run{host};
    std::unique_ptr<Job> job = std::make_unique<Job>();
    RecordingOutput* print = nullptr;
};

}  // namespace floodrun::readtest
