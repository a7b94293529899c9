// The HTML report in a real browser: headless Chromium loads the page floodrun --report writes for the
// example deck and for a deck with a cancelled job; the DOM it renders holds every peak of summary
// tables 1 and 3 with its place, alternate and storm as the library gives them, one plot per place
// with one curve per reported hydrograph, contents links that all lead somewhere, and the outcome of
// each job; the file refers to nothing outside itself, and a screenshot of it is not blank. The page
// of the library is the program's, byte for byte, for the same deck, date and time.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "floodrun/library/api.h"
#include "tests/support/process_run.h"

namespace {

namespace api = floodrun::api;

std::string chromium() {
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
        if (::access(candidate, X_OK) == 0) return candidate;
    return "";
}

// The text of a piece of markup without its tags, blanks at both ends dropped.
std::string textOf(const std::string& html) {
    std::string text;
    bool inTag = false;
    for (char c : html) {
        if (c == '<') inTag = true;
        else if (c == '>') inTag = false;
        else if (!inTag) text += c;
    }
    const size_t first = text.find_first_not_of(" \n");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \n") - first + 1);
}

// The element that starts at the tag holding id="id", up to the first `end` after it.
std::string elementOf(const std::string& dom, const std::string& id, const std::string& end = "</section>") {
    const size_t at = dom.find("id=\"" + id + "\"");
    if (at == std::string::npos) return "";
    const size_t start = dom.rfind('<', at);
    return dom.substr(start, dom.find(end, at) - start);
}

// The rows of the body of a table, each as the texts of its cells.
std::vector<std::vector<std::string>> rowsOf(const std::string& table) {
    std::vector<std::vector<std::string>> rows;
    const size_t body = table.find("<tbody>");
    for (size_t at = table.find("<tr", body); at != std::string::npos; at = table.find("<tr", at + 1)) {
        const size_t end = table.find("</tr>", at);
        const std::string row = table.substr(at, end - at);
        std::vector<std::string> cells;
        for (size_t c = row.find("<t", 3); c != std::string::npos; c = row.find("<t", c + 1)) {
            if (row.compare(c, 3, "<td") != 0 && row.compare(c, 3, "<th") != 0) continue;
            const size_t close = row.find("</t", c);
            cells.push_back(textOf(row.substr(c, close - c)));
        }
        rows.push_back(cells);
    }
    return rows;
}

size_t count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string fixed2(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

std::string placeText(int32_t crossSection, int32_t structure) {
    return crossSection > 0 ? "XSECTION " + std::to_string(crossSection) : "STRUCTURE " + std::to_string(structure);
}

class ReportInBrowser : public process_run::BuiltPrograms {
protected:
    // The page of floodrun --report for the deck, run in the working folder under the deck's own name.
    std::string reportOf(const std::string& deckPath, const std::string& name) {
        std::filesystem::copy_file(deckPath, folder / name, std::filesystem::copy_options::overwrite_existing);
        const process_run::Ran r = run(floodrunProgram, {"--report", name + ".html", name, "print", "punch"});
        EXPECT_LE(r.status, 1) << r.error;
        return process_run::readFile(folder / (name + ".html"));
    }

    // The library's results for the deck with the date and time the page shows, as floodrun ran it.
    api::RunResult libraryRun(const std::string& deckPath, const std::string& name, const std::string& page) {
        api::RunOptions o;
        o.deckName = name;
        o.report = true;
        const size_t at = page.find("Run of ");
        o.date = page.substr(at + 7, 8);
        o.time = page.substr(at + 19, 8);
        return api::run(process_run::readFile(deckPath), o);
    }

    std::vector<std::string> browserArgs(const std::string& profile) {
        std::vector<std::string> args = {"--headless",
                                         "--disable-gpu",
                                         "--disable-quic",
                                         "--no-first-run",
                                         "--disable-background-networking",
                                         "--disable-component-update",
                                         "--disable-sync",
                                         "--user-data-dir=" + (folder / profile).string()};
        if (::geteuid() == 0) args.insert(args.begin(), "--no-sandbox");
        return args;
    }

    std::string dumpDom(const std::string& page) {
        std::vector<std::string> args = browserArgs("profile-dom-" + std::to_string(++profiles));
        args.push_back("--dump-dom");
        args.push_back("file://" + (folder / page).string());
        const process_run::Ran r = run(chromium(), args);
        EXPECT_EQ(r.status, 0) << r.error;
        return r.out;
    }

    // The size of a screenshot of the page, drawn at 1400 x 1600.
    size_t screenshot(const std::string& page, const std::string& png) {
        std::vector<std::string> args = browserArgs("profile-shot-" + std::to_string(++profiles));
        args.insert(args.end(), {"--window-size=1400,1600", "--screenshot=" + (folder / png).string(),
                                 "file://" + (folder / page).string()});
        const process_run::Ran r = run(chromium(), args);
        EXPECT_EQ(r.status, 0) << r.error;
        return process_run::readFile(folder / png).size();
    }

    // Every check of the DOM against the library's results.
    void checkAgainstLibrary(const std::string& dom, const api::RunResult& lib) {
        for (const api::JobResult& job : lib.jobs) {
            const std::string id = "job" + std::to_string(job.job);
            const std::string section = elementOf(dom, id, "<section class=\"place\"");
            ASSERT_FALSE(section.empty()) << id;
            if (job.cancelled) {
                EXPECT_NE(textOf(section).find("Cancelled at record " + std::to_string(job.recordNumber) + ": " +
                                               job.message),
                          std::string::npos)
                    << id;
            } else {
                EXPECT_NE(section.find("Normal end"), std::string::npos) << id;
            }
        }
        // Summary table 3: every peak with its place, alternate and storm.
        std::map<int32_t, std::vector<std::vector<std::string>>> table3;
        for (const api::PeakSummary& row : lib.summary.table3) {
            const std::string id = "job" + std::to_string(row.job) + "-table3";
            if (!table3.count(row.job)) table3[row.job] = rowsOf(elementOf(dom, id));
            const std::string place = placeText(row.crossSection, row.structure);
            bool found = false;
            for (const auto& cells : table3[row.job]) {
                if (cells.size() != 3 + row.storms.size() || cells[0] != place ||
                    cells[2] != std::to_string(row.alternate))
                    continue;
                found = true;
                for (size_t k = 0; k < row.storms.size(); ++k) EXPECT_EQ(cells[3 + k], fixed2(row.peaks[k])) << place;
            }
            EXPECT_TRUE(found) << "table 3: " << place << ", alternate " << row.alternate;
        }
        const std::string table3Heads = elementOf(dom, "job1-table3", "</thead>");
        if (!lib.summary.table3.empty()) {
            for (int32_t storm : lib.summary.table3.front().storms)
                EXPECT_NE(table3Heads.find("Storm " + std::to_string(storm)), std::string::npos);
        }
        // Summary table 1: every row, in the order performed, with its peak rate and the flag.
        std::map<int32_t, std::vector<std::vector<std::string>>> table1;
        std::map<int32_t, size_t> next;
        for (const api::OperationSummary& row : lib.summary.table1) {
            if (row.operationName == "SAVMOV") continue;
            if (!table1.count(row.job))
                table1[row.job] = rowsOf(elementOf(dom, "job" + std::to_string(row.job) + "-table1"));
            const auto& rows = table1[row.job];
            const size_t k = next[row.job]++;
            ASSERT_LT(k, rows.size());
            const auto& cells = rows[k];
            ASSERT_EQ(cells.size(), 16u);
            EXPECT_EQ(cells[0], std::to_string(row.alternate));
            EXPECT_EQ(cells[1], std::to_string(row.storm));
            EXPECT_EQ(cells[2], placeText(row.crossSection, row.structure));
            EXPECT_EQ(cells[3], row.operationName);
            const std::string flag = row.peakKind == 1 ? "*" : row.peakKind == 2 ? "?" : "";
            EXPECT_EQ(cells[14], fixed2(row.peakRate) + flag) << "table 1 row " << k + 1;
            EXPECT_EQ(cells[13], fixed2(row.peakTime) + flag) << "table 1 row " << k + 1;
        }
        for (const auto& [job, rows] : table1) EXPECT_EQ(next[job], rows.size()) << "rows of table 1, job " << job;
        // One plot per place, one curve per hydrograph reported there; an elevation plot where the
        // print file reports elevations.
        std::map<std::string, std::pair<size_t, bool>> places;
        for (const api::Hydrograph& h : lib.hydrographs) {
            const std::string id =
                "job" + std::to_string(h.job) + "-" +
                (h.crossSection > 0 ? "xs" + std::to_string(h.crossSection) : "st" + std::to_string(h.structure));
            auto& p = places[id];
            ++p.first;
            p.second = p.second || !h.elevations.empty();
        }
        EXPECT_EQ(count(dom, "<section class=\"place\""), places.size());
        for (const auto& [id, p] : places) {
            const std::string place = elementOf(dom, id);
            ASSERT_FALSE(place.empty()) << id;
            EXPECT_EQ(count(place, "<figure class=\"discharge\""), 1u) << id;
            EXPECT_EQ(count(place, "<figure class=\"elevation\""), p.second ? 1u : 0u) << id;
            const std::string discharge = place.substr(place.find("<figure class=\"discharge\""));
            EXPECT_EQ(count(discharge.substr(0, discharge.find("</figure>")), "class=\"curve "), p.first) << id;
        }
        // Every link of the contents leads to an element of the page.
        const std::string nav = dom.substr(dom.find("<nav"), dom.find("</nav>") - dom.find("<nav"));
        size_t links = 0;
        for (size_t at = nav.find("href=\"#"); at != std::string::npos; at = nav.find("href=\"#", at + 1)) {
            const std::string target = nav.substr(at + 7, nav.find('"', at + 7) - at - 7);
            EXPECT_NE(dom.find("id=\"" + target + "\""), std::string::npos) << target;
            ++links;
        }
        EXPECT_EQ(links, lib.jobs.size() + places.size() + (lib.summary.table1.empty() ? 0 : 1) +
                             (lib.summary.table3.empty() ? 0 : 1) + count(dom, "id=\"job1-table2\"") +
                             count(dom, "id=\"job1-table4\"") + count(dom, "<section class=\"ratings\""));
    }

    int32_t profiles = 0;
};

TEST_F(ReportInBrowser, TheExampleAndACancelledJobAsTheLibraryGivesThem) {
    if (chromium().empty()) GTEST_SKIP() << "chromium is not installed";
    struct Deck {
        std::string path;
        std::string name;
    };
    const Deck decks[] = {{std::string(EXAMPLES_DIR) + "/watershed.dat", "watershed.dat"},
                          {std::string(TESTS_DIR) + "/decks/frame/two_jobs.dat", "two_jobs.dat"}};
    std::ofstream(folder / "blank.html") << "<!DOCTYPE html><html><body></body></html>";
    const size_t blank = screenshot("blank.html", "blank.png");
    ASSERT_GT(blank, 0u);
    for (const Deck& d : decks) {
        SCOPED_TRACE(d.name);
        const std::string page = reportOf(d.path, d.name);
        ASSERT_FALSE(page.empty());
        // Nothing outside the file: no address of any other document, script, style, font or image.
        EXPECT_EQ(page.find("http:"), std::string::npos);
        EXPECT_EQ(page.find("https:"), std::string::npos);
        EXPECT_EQ(page.find(" src="), std::string::npos);
        const api::RunResult lib = libraryRun(d.path, d.name, page);
        EXPECT_EQ(api::reportPage(lib), page);
        const std::string dom = dumpDom(d.name + ".html");
        ASSERT_NE(dom.find("</html>"), std::string::npos);
        checkAgainstLibrary(dom, lib);
        EXPECT_GT(screenshot(d.name + ".html", d.name + ".png"), 4 * blank) << "the page looks blank";
    }
}

}  // namespace

namespace {

// The listing of a deck in the report: every record once, in order, and each diagnostic of the check
// beside the record the check gives it.
TEST(ReportListing, EachRecordWithTheCheckProgramsDiagnostics) {
    const std::string deck = process_run::readFile(std::string(EXAMPLES_DIR) + "/mistakes.dat");
    api::RunOptions o;
    o.deckName = "mistakes.dat";
    o.report = true;
    o.reportListing = true;
    const api::RunResult r = api::run(deck, o);
    const std::string page = api::reportPage(r);
    const api::CheckResult checked = api::check(deck);
    ASSERT_GT(checked.errors, 0);
    const std::string listing = elementOf(page, "listing");
    const std::vector<std::vector<std::string>> rows = rowsOf(listing);
    ASSERT_EQ(rows.size(), static_cast<size_t>(std::count(deck.begin(), deck.end(), '\n')));
    for (const api::Diagnostic& d : checked.diagnostics) {
        const auto& cells = rows.at(static_cast<size_t>(d.recordNumber - 1));
        EXPECT_EQ(cells[0], std::to_string(d.recordNumber));
        std::string shown;  // as HTML writes it
        for (char c : d.marker + d.text) {
            if (c == '&') shown += "&amp;";
            else if (c == '<') shown += "&lt;";
            else if (c == '>') shown += "&gt;";
            else if (c == '"') shown += "&quot;";
            else if (c == '\'') shown += "&#39;";
            else shown += c;
        }
        EXPECT_NE(cells[2].find(shown), std::string::npos) << d.recordNumber << ": " << shown;
    }
    EXPECT_NE(page.find("href=\"#listing\""), std::string::npos);
}

}  // namespace
