// The deck reference (docs/deck-reference.md) against the program: every column table under a
// "Layout `...` in `file`" line names a layout that the file reads records with, lists its fields in
// the layout's order with their descriptors, and gives the columns in which the layout engine reads
// each of them. A field moved, added or dropped in the program, or mistyped in the reference, fails.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "layout/errors.h"
#include "layout/layout.h"

namespace {

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

const std::string TREE = std::string(TESTS_DIR) + "/..";

// One value descriptor of a layout: I, F (with its decimals) or A, and its width.
struct Descriptor {
    char kind = 'I';
    int width = 0;
    int decimals = 0;
    bool operator==(const Descriptor&) const = default;
};

// The value descriptors of a layout in the order they read, repeats expanded; positioning, literals
// and record ends take no value. Enough of the notation for the layouts that read records.
void expand(const std::string& text, size_t& at, std::vector<Descriptor>& out) {
    auto number = [&]() {
        int n = 0;
        bool any = false;
        while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
            n = n * 10 + (text[at++] - '0');
            any = true;
        }
        return any ? n : -1;
    };
    while (at < text.size()) {
        const char c = text[at];
        if (c == ' ' || c == ',' || c == '/') {
            ++at;
            continue;
        }
        if (c == ')') {
            ++at;
            return;
        }
        if (c == '\'') {
            at = text.find('\'', at + 1) + 1;
            continue;
        }
        const int repeat = number();
        if (at >= text.size()) return;
        const char d = static_cast<char>(std::toupper(static_cast<unsigned char>(text[at++])));
        if (d == '(') {
            std::vector<Descriptor> group;
            size_t end = at;
            expand(text, end, group);
            for (int r = 0; r < std::max(repeat, 1); ++r) out.insert(out.end(), group.begin(), group.end());
            at = end;
        } else if (d == 'X') {
            continue;
        } else if (d == 'T') {
            number();
        } else if (d == 'H') {
            at += static_cast<size_t>(repeat);
        } else {
            Descriptor one{d == 'I' ? 'I' : d == 'A' ? 'A' : 'F', std::max(number(), 0), 0};
            if (at < text.size() && text[at] == '.') {
                ++at;
                one.decimals = number();
            }
            for (int r = 0; r < std::max(repeat, 1); ++r) out.push_back(one);
        }
    }
}

std::vector<Descriptor> descriptorsOf(const std::string& layout) {
    std::vector<Descriptor> out;
    size_t at = layout.find('(') + 1;
    expand(layout, at, out);
    return out;
}

// One row of a column table: `repeat` fields of one descriptor side by side in columns first-last of
// record 1 or 2 of the layout ("(second record)").
struct Row {
    int first = 0, last = 0, record = 1, repeat = 1;
    Descriptor d;
    std::string text;
    int line = 0;
    bool holds(int record2, int column) const { return record == record2 && column >= first && column <= last; }
};

struct DocumentedLayout {
    std::string layout;
    std::string source;
    int line = 0;
    std::vector<Row> rows;
};

std::vector<std::string> cells(const std::string& line) {
    std::vector<std::string> out;
    std::stringstream in(line.substr(1));
    for (std::string cell; std::getline(in, cell, '|');) {
        const size_t a = cell.find_first_not_of(' ');
        const size_t b = cell.find_last_not_of(' ');
        out.push_back(a == std::string::npos ? "" : cell.substr(a, b - a + 1));
    }
    return out;
}

// Reads "13-15", "61" or "11-78 (second record)" and "I3", "3F12.0", "17A4"; false when the row is not
// read by the layout ("—").
bool parseRow(const std::string& line, int number, Row& row, std::string& problem) {
    const std::vector<std::string> c = cells(line);
    row.line = number;
    row.text = line;
    if (c.size() < 3) {
        problem = "a row of fewer than three cells";
        return false;
    }
    if (c[1] == "—") return false;
    const char* p = c[0].c_str();
    char* end = nullptr;
    row.first = static_cast<int>(std::strtol(p, &end, 10));
    row.last = *end == '-' ? static_cast<int>(std::strtol(end + 1, &end, 10)) : row.first;
    const std::string rest(end);
    if (rest == " (second record)") row.record = 2;
    else if (!rest.empty()) problem = "columns '" + c[0] + "' not understood";
    size_t at = 0;
    const std::string& r = c[1];
    if (std::isdigit(static_cast<unsigned char>(r[0]))) {
        row.repeat = static_cast<int>(std::strtol(r.c_str(), &end, 10));
        at = static_cast<size_t>(end - r.c_str());
    }
    std::vector<Descriptor> one = descriptorsOf("(" + r.substr(at) + ")");
    if (one.size() != 1) {
        problem = "read-as '" + r + "' not understood";
        return false;
    }
    row.d = one[0];
    if (row.last - row.first + 1 != row.repeat * row.d.width)
        problem = "columns " + c[0] + " are not " + std::to_string(row.repeat) + " fields of width " +
                  std::to_string(row.d.width);
    return true;
}

std::vector<DocumentedLayout> documentedLayouts(std::vector<std::string>& problems) {
    std::istringstream doc(fileText(TREE + "/docs/deck-reference.md"));
    std::vector<DocumentedLayout> out;
    std::string line;
    int number = 0;
    DocumentedLayout* open = nullptr;
    bool inTable = false;
    while (std::getline(doc, line)) {
        ++number;
        if (line.rfind("Layout `", 0) == 0) {
            DocumentedLayout d;
            const size_t close = line.find('`', 8);
            d.layout = line.substr(8, close - 8);
            const size_t in = line.find(" in `", close);
            if (in == std::string::npos)
                problems.push_back("line " + std::to_string(number) + ": no source file named");
            else d.source = line.substr(in + 5, line.find('`', in + 5) - in - 5);
            d.line = number;
            out.push_back(d);
            open = &out.back();
            inTable = false;
            continue;
        }
        if (line.rfind("| Columns | Read as |", 0) == 0) {
            if (open == nullptr || !open->rows.empty())
                problems.push_back("line " + std::to_string(number) + ": a column table without its layout line");
            inTable = open != nullptr;
            continue;
        }
        if (!inTable) continue;
        if (line.rfind("|---", 0) == 0) continue;
        if (line.empty() || line[0] != '|') {
            inTable = false;
            open = nullptr;
            continue;
        }
        Row row;
        std::string problem;
        if (parseRow(line, number, row, problem)) open->rows.push_back(row);
        if (!problem.empty()) problems.push_back("line " + std::to_string(number) + ": " + problem);
    }
    return out;
}

// The records a read takes, one after the other.
class Probe final : public layout::RecordSource {
public:
    explicit Probe(std::vector<layout::Record> records) : records_(std::move(records)) {}
    const layout::Record& nextRecord() override { return records_.at(next_++); }

private:
    std::vector<layout::Record> records_;
    size_t next_ = 0;
};

// What a read of the layout put into the fields of the rows.
struct Fields {
    std::vector<int32_t> integers;
    std::vector<float> reals;
    std::vector<std::string> texts;
};

TEST(DeckReference, EveryColumnTableIsTheLayoutTheProgramReads) {
    std::vector<std::string> problems;
    const std::vector<DocumentedLayout> layouts = documentedLayouts(problems);
    for (const std::string& p : problems) ADD_FAILURE() << "docs/deck-reference.md " << p;
    ASSERT_GE(layouts.size(), 9u) << "the reference's layout tables were not found";

    for (const DocumentedLayout& d : layouts) {
        SCOPED_TRACE("docs/deck-reference.md line " + std::to_string(d.line) + ": " + d.layout);
        // The program reads with this very text.
        const std::string source = fileText(TREE + "/" + d.source);
        ASSERT_FALSE(source.empty()) << d.source;
        EXPECT_TRUE(source.find("\"" + d.layout + "\"") != std::string::npos ||
                    source.find("\" " + d.layout + "\"") != std::string::npos)
            << "no such layout in " << d.source;

        // The rows are the layout's value descriptors in order, apart from the image of the whole
        // record that a layout may take first or last.
        std::vector<Descriptor> items = descriptorsOf(d.layout);
        const bool imageFirst = d.layout.rfind("(20A4,T1,", 0) == 0;
        const bool imageLast = d.layout.size() > 9 && d.layout.compare(d.layout.size() - 9, 9, ",T1,20A4)") == 0;
        const size_t imageItems = (imageFirst || imageLast) ? 20 : 0;
        std::vector<Descriptor> documented;
        for (const Row& r : d.rows)
            for (int k = 0; k < r.repeat; ++k) documented.push_back(r.d);
        ASSERT_EQ(documented.size() + imageItems, items.size()) << "fields of the layout not in the table";
        EXPECT_TRUE(std::equal(documented.begin(), documented.end(), items.begin() + (imageFirst ? 20 : 0)))
            << "the descriptors of the table differ from the layout's";

        // Each column of each row, marked alone on a blank record, reaches that row's field, at its
        // place, and no field of another row that does not claim the column.
        const layout::ParsedLayout parsed(d.layout);
        const int records = d.layout.find('/') != std::string::npos ? 2 : 1;
        for (const Row& probed : d.rows) {
            for (int column = probed.first; column <= probed.last; ++column) {
                const char mark = probed.d.kind == 'A' ? 'Q' : '1';
                std::vector<layout::Record> blank(static_cast<size_t>(records));
                for (int k = 0; k < records; ++k) {
                    std::string line(80, ' ');
                    if (k + 1 == probed.record) line[static_cast<size_t>(column - 1)] = mark;
                    blank[static_cast<size_t>(k)].assign(line, k + 1);
                }
                Probe probe(blank);
                Fields f;
                f.integers.assign(documented.size(), 0);
                f.reals.assign(documented.size(), 0.0f);
                f.texts.assign(documented.size(), std::string());
                std::string image(80, ' ');
                layout::Targets t;
                if (imageFirst) t.addWords(image.data(), 20, 4);
                for (size_t i = 0; i < documented.size(); ++i) {
                    if (documented[i].kind == 'I') t.add(f.integers[i]);
                    else if (documented[i].kind == 'F') t.add(f.reals[i]);
                    else {
                        f.texts[i].assign(static_cast<size_t>(documented[i].width), ' ');
                        t.addText(f.texts[i].data(), documented[i].width);
                    }
                }
                if (imageLast) t.addWords(image.data(), 20, 4);
                try {
                    parsed.read(probe, t);
                } catch (const layout::FieldError& e) {
                    ADD_FAILURE() << "column " << column << " of line " << probed.line << ": " << e.what();
                    continue;
                }
                size_t item = 0;
                for (const Row& r : d.rows) {
                    for (int k = 0; k < r.repeat; ++k, ++item) {
                        const int fieldFirst = r.first + k * r.d.width;
                        const bool hit =
                            r.holds(probed.record, column) && column >= fieldFirst && column < fieldFirst + r.d.width;
                        const int place = column - fieldFirst;  // 0 is the field's first column
                        const std::string where = "column " + std::to_string(column) + " marked, field " +
                                                  std::to_string(k + 1) + " of line " + std::to_string(r.line);
                        if (r.d.kind == 'A') {
                            std::string expected(static_cast<size_t>(r.d.width), ' ');
                            if (hit) expected[static_cast<size_t>(place)] = mark;
                            EXPECT_EQ(f.texts[item], expected) << where;
                        } else {
                            const double power = hit ? std::pow(10.0, r.d.width - 1 - place - r.d.decimals) : 0.0;
                            const double got = r.d.kind == 'I' ? static_cast<double>(f.integers[item])
                                                               : static_cast<double>(f.reals[item]);
                            EXPECT_NEAR(got, power, power * 1.0e-6) << where;
                        }
                    }
                }
            }
        }
    }
}

// The check itself: a table that puts a field one column off, or leaves one out, is caught.
TEST(DeckReference, TheCheckCatchesAFieldOutOfItsColumns) {
    const std::vector<Descriptor> items = descriptorsOf("(I2,1X,A4,A2,I2,1X,2(I3,I2,1X),3F12.0,I1,5I2,1X,2A4,T1,20A4)");
    ASSERT_EQ(items.size(), 39u);
    EXPECT_EQ(items[5], (Descriptor{'I', 2, 0}));
    EXPECT_EQ(items[8], (Descriptor{'F', 12, 0}));
    EXPECT_EQ(descriptorsOf(" (6X,I3,1X,17A4,A2/T11,17A4,A2,T1,20A4)").size(), 57u);
    EXPECT_EQ(descriptorsOf("(T4,A4,T13,2(I3,I2,1X),4(A3,A3,F6.2),T1,20A4)").size(), 37u);

    Row row;
    std::string problem;
    ASSERT_TRUE(parseRow("| 13-16 | I3 | cross section |", 1, row, problem));
    EXPECT_NE(problem, "");  // four columns for a field of three
    problem.clear();
    ASSERT_TRUE(parseRow("| 11-78 (second record) | 17A4 | title line 2 |", 1, row, problem));
    EXPECT_EQ(problem, "");
    EXPECT_EQ(row.record, 2);
    EXPECT_EQ(row.repeat, 17);
    EXPECT_FALSE(parseRow("| 5-9 | — | KELPO |", 1, row, problem));
}

}  // namespace
