// Every layout string of the system's record layouts, print lines, messages and prompts, as the
// program sources pass them to the engine: each must parse, and each must write with no values
// (literals and positions up to its first field). The list is read from the sources, so it holds
// every layout the programs use and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

namespace fs = std::filesystem;

// A layout as it stands in a source, with the place it stands at.
struct SourceLayout {
    std::string text;
    std::string place;  // file:line
};

struct SourceScan {
    std::vector<SourceLayout> layouts;
    std::vector<std::string> problems;  // uses of a compiled layout that are not string literals
};

bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Reads the source text the way the compiler does as far as layouts go: comments, character literals
// and string literals are stepped over, and each `compiled<` takes the string literals that follow it
// up to `>`, adjacent literals joined and escapes undone.
class LayoutScanner {
public:
    LayoutScanner(const std::string& source, std::string file) : s_(source), file_(std::move(file)) {}

    void scan(SourceScan& out) {
        while (at_ < s_.size()) {
            const char c = s_[at_];
            if (skipComment()) continue;
            if (c == '"') {
                std::string ignored;
                stringLiteral(ignored);
            } else if (c == '\'' && (at_ == 0 || !identifierChar(s_[at_ - 1]))) {
                characterLiteral();
            } else if (identifierChar(c) && (at_ == 0 || !identifierChar(s_[at_ - 1]))) {
                identifier(out);
            } else {
                advance();
            }
        }
    }

private:
    void advance() {
        if (s_[at_] == '\n') ++line_;
        ++at_;
    }
    bool startsWith(const char* text) const { return s_.compare(at_, std::char_traits<char>::length(text), text) == 0; }
    std::string place(int32_t line) const { return file_ + ":" + std::to_string(line); }

    bool skipComment() {
        if (startsWith("//")) {
            while (at_ < s_.size() && s_[at_] != '\n') advance();
            return true;
        }
        if (startsWith("/*")) {
            at_ += 2;
            while (at_ < s_.size() && !startsWith("*/")) advance();
            at_ = std::min(s_.size(), at_ + 2);
            return true;
        }
        return false;
    }
    void skipSpaceAndComments() {
        while (at_ < s_.size()) {
            if (skipComment()) continue;
            if (std::isspace(static_cast<unsigned char>(s_[at_])) == 0) return;
            advance();
        }
    }

    // At the opening quote: appends the literal's characters, escapes undone. False for an escape a
    // layout has no use for (and so is not expected in one).
    bool stringLiteral(std::string& text) {
        const bool raw = at_ > 0 && s_[at_ - 1] == 'R';
        advance();
        if (raw) {
            const size_t open = s_.find('(', at_);
            const std::string close = ")" + s_.substr(at_, open - at_) + "\"";
            const size_t end = s_.find(close, open);
            while (at_ < s_.size() && at_ < end + close.size()) advance();
            return false;
        }
        bool plain = true;
        while (at_ < s_.size() && s_[at_] != '"') {
            char c = s_[at_];
            if (c == '\\' && at_ + 1 < s_.size()) {
                advance();
                switch (s_[at_]) {
                    case '"': c = '"'; break;
                    case '\\': c = '\\'; break;
                    case '\'': c = '\''; break;
                    default:
                        plain = false;
                        c = s_[at_];
                        break;
                }
            }
            text += c;
            advance();
        }
        if (at_ < s_.size()) advance();
        return plain;
    }
    void characterLiteral() {
        advance();
        while (at_ < s_.size() && s_[at_] != '\'') {
            if (s_[at_] == '\\') advance();
            advance();
        }
        if (at_ < s_.size()) advance();
    }

    void identifier(SourceScan& out) {
        const size_t start = at_;
        while (at_ < s_.size() && identifierChar(s_[at_])) advance();
        if (s_.compare(start, at_ - start, "compiled") != 0) return;
        const int32_t line = line_;
        skipSpaceAndComments();
        if (at_ >= s_.size() || s_[at_] != '<') return;  // the name itself, not a use
        advance();
        std::string text;
        bool literals = true;
        int32_t pieces = 0;
        for (skipSpaceAndComments(); at_ < s_.size() && s_[at_] == '"'; skipSpaceAndComments()) {
            literals = stringLiteral(text) && literals;
            ++pieces;
        }
        if (pieces == 0 || !literals || at_ >= s_.size() || s_[at_] != '>') {
            out.problems.push_back(place(line) + ": a compiled layout that is not plain string literals");
            return;
        }
        advance();
        out.layouts.push_back({text, place(line)});
    }

    const std::string& s_;
    const std::string file_;
    size_t at_ = 0;
    int32_t line_ = 1;
};

SourceScan scanText(const std::string& source, const std::string& file) {
    SourceScan out;
    LayoutScanner(source, file).scan(out);
    return out;
}

// The folders of the tree that are not the programs: their tests, benchmarks and fuzz targets, and any
// build tree inside the source tree.
bool outsideThePrograms(const fs::path& dir) {
    const std::string name = dir.filename().string();
    return name.empty() || name[0] == '.' || name == "tests" || name == "bench" || name == "fuzz" ||
           fs::exists(dir / "CMakeCache.txt");
}

// Every layout of the program sources under `root`, in the order of their files and lines.
SourceScan scanTree(const fs::path& root) {
    std::vector<fs::path> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        if (it->is_directory()) {
            if (outsideThePrograms(it->path())) it.disable_recursion_pending();
            continue;
        }
        const std::string extension = it->path().extension().string();
        if (extension == ".cpp" || extension == ".h") files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    SourceScan all;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SourceScan one = scanText(source, fs::relative(file, root).string());
        all.layouts.insert(all.layouts.end(), one.layouts.begin(), one.layouts.end());
        all.problems.insert(all.problems.end(), one.problems.begin(), one.problems.end());
    }
    return all;
}

const SourceScan& systemLayouts() {
    static const SourceScan scan = scanTree(fs::path(TESTS_DIR).parent_path());
    return scan;
}

bool found(const SourceScan& scan, const std::string& text) {
    return std::any_of(scan.layouts.begin(), scan.layouts.end(), [&](const SourceLayout& l) { return l.text == text; });
}

// The scanner reads layouts as the compiler sees them: joined, unescaped, and none taken from a comment
// or from a string that merely contains the word.
TEST(SystemLayouts, TheSourceScanReadsLayoutsAsTheCompilerSeesThem) {
    const std::string source = R"src(
        // layout::compiled<"(COMMENTED)">
        /* layout::compiled<"(ALSO COMMENTED)"> */
        static constexpr const auto& a = layout::compiled<"(' A',I3)">;
        static constexpr const auto& b = layout::compiled<
            "(' JOINED ','TEXT',"   // a comment between the pieces
            "F6.2)">;
        static constexpr const auto& c = layout::compiled<"(' SAY \"HI\"',A\\)">;
        const char* text = "layout::compiled<\"(IN A STRING)\">";
        const char quote = '"';
        template <LayoutText S> inline constexpr auto compiled = compile<S>();
        static constexpr const auto& d = layout::compiled<NAME>;
        static constexpr const auto& e = layout::compiled<"(1H0,T2,'DOESN''T')">;
    )src";
    const SourceScan scan = scanText(source, "example.cpp");
    std::vector<std::string> texts;
    for (const auto& l : scan.layouts) texts.push_back(l.text);
    EXPECT_EQ(texts, (std::vector<std::string>{"(' A',I3)", "(' JOINED ','TEXT',F6.2)", "(' SAY \"HI\"',A\\)",
                                               "(1H0,T2,'DOESN''T')"}));
    ASSERT_EQ(scan.layouts.size(), 4u);
    EXPECT_EQ(scan.layouts[1].place, "example.cpp:5");
    EXPECT_EQ(scan.layouts[3].place, "example.cpp:13");
    EXPECT_EQ(scan.problems,
              std::vector<std::string>{"example.cpp:12: a compiled layout that is not plain string literals"});
}

// The scan covers both programs and the shared source, and every use of a compiled layout in them is
// one it can read: a layout it could not read would go unchecked.
TEST(SystemLayouts, TheScanFindsTheLayoutsOfBothPrograms) {
    const SourceScan& scan = systemLayouts();
    for (const auto& p : scan.problems) ADD_FAILURE() << p;
    // One layout of each program, each a joined literal: the page header and the check program's ruler.
    EXPECT_TRUE(found(scan,
                      "(1H1////' KELPO XEQ ',A10,A5,T33,17A4,A2,T116,'JOB',I3,T125,'PASS',I4/T6,' REV ',"
                      "3A4,T33,17A4,A2,T125,'PAGE',I4)"));
    EXPECT_TRUE(found(scan,
                      "(/T13,5('^',11X)/T2,8('1234567890')/T11,'1',T21,'2',T31,'3',T41,'4',T51,'5',T61,"
                      "'6',T71,'7',T81,'8')"));
    // A message with an escaped quote, and the JOB record layout.
    EXPECT_TRUE(found(scan, "(/' ***ERROR - \"ENDATA\" MISSING OR MISPELLED.')"));
    EXPECT_TRUE(found(scan, " (45X, I3)"));
}

TEST(SystemLayouts, EveryLayoutParses) {
    for (const auto& [text, place] : systemLayouts().layouts) {
        try {
            const layout::ParsedLayout layout(text);
            EXPECT_EQ(layout.text(), text) << place;
        } catch (const layout::LayoutError& e) {
            ADD_FAILURE() << place << ": " << e.what();
        }
    }
}

TEST(SystemLayouts, EveryLayoutWritesItsLeadingText) {
    // With no values each layout writes up to its first field; none may fail or write a record
    // longer than a print line and its diagnostics (132 positions plus the carriage control).
    for (const auto& [text, place] : systemLayouts().layouts) {
        const layout::ParsedLayout layout(text);
        layout_test::RecordingSink sink;
        EXPECT_NO_THROW(layout.write(sink)) << place << ": " << text;
        EXPECT_FALSE(sink.records.empty()) << place << ": " << text;
        for (const auto& r : sink.records) EXPECT_LE(r.size(), 133u) << place << ": " << text;
    }
}

}  // namespace
