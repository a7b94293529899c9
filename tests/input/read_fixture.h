// A run over an in-memory host for the reader and plot tests: a deck given as text, a print file that
// records every print line with its carriage-control character, and builders for deck records.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "floodrun/deck/job.h"
#include "floodrun/deck/run.h"
#include "platform/deck_reader.h"
#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"

namespace floodrun::readtest {

using harness::Card;

// Print lines in the order they were written.
using Lines = std::vector<std::string>;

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

// A print line as handed to the print file, built from texts at their positions (position 1 is the
// carriage-control character).
inline constexpr auto printLine = &harness::textAtColumns;

// A card image as the error messages show it between " >>>" and "<<<".
inline std::string shown(const std::string& card) {
    std::string image = card.substr(0, card.find('\n'));
    image.resize(80, ' ');
    return " >>>" + image + "<<<";
}

// A fixture deck of tests/decks/read.
inline std::string fixtureDeck(const std::string& name) { return harness::fixtureDeck("read", name); }

// A job's run: the deck is set by deck(), the print lines are in print->lines.
class ReaderTest : public harness::RunTest {
protected:
    ReaderTest() {
        print = recordPrint(harness::RecordingPrint::TrailingBlanks::Dropped);
        run.runDate.assign("12-23-26");
        run.runTime.assign("05:00:00");
        run.jobNumber = 1;
        job->status.titleLine1.assign("READER TESTS");
        // A page is already started, so that small listings print without a page header.
        job->status.pageNumber = 1;
    }

    void deck(const std::string& text) { run.deck = platform::DeckReader::fromText(text); }
    // A new job in place of the fixture's, its first page already under way.
    void freshJob() {
        job = std::make_unique<Job>();
        job->status.pageNumber = 1;
    }

    // The print lines outside the page headers. A header is the page eject, four blank
    // lines, the two header lines (with HOLDOUT over the second) and the blank lines under it.
    std::vector<std::string> body() const {
        std::vector<std::string> out;
        const auto& l = print->lines;
        for (size_t i = 0; i < l.size(); ++i) {
            if (l[i] == "1" && i + 4 < l.size() && l[i + 4].find("KELPO XEQ") != std::string::npos) {
                i += 5;                                                                // at the REV line
                if (i + 1 < l.size() && !l[i + 1].empty() && l[i + 1][0] == '+') ++i;  // HOLDOUT
                i += 2;                                                                // the "(/)" under it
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

    harness::RecordingPrint* print = nullptr;
};

}  // namespace floodrun::readtest
