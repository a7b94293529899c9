// Layouts parsed when the program is compiled hold the same descriptors as the same strings parsed
// while it runs: literals with doubled apostrophes and nH, groups and the reversion point, record ends,
// the prompt backslash and a layout of literals only all write alike.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

using layout::Value;
using layout::Values;
using layout_test::RecordingSink;

std::vector<std::string> writeAll(const layout::Layout& layout, const std::vector<Value>& values) {
    Values v;
    for (const auto& x : values) v.add(x);
    RecordingSink sink;
    layout.write(sink, v);
    std::vector<std::string> lines;
    for (size_t i = 0; i < sink.records.size(); ++i)
        lines.push_back(sink.records[i] + (sink.ended[i] ? "" : " (line not ended)"));
    return lines;
}

struct Case {
    layout::Layout compiled;
    const char* text;
    std::vector<Value> values;
};

TEST(CompiledLayout, WritesAsTheSameLayoutParsedWhileRunning) {
    static constexpr const auto& quoted = layout::compiled<"(1H0,'DOESN''T',2X,5HA,B C,I3)">;
    static constexpr const auto& grouped = layout::compiled<"(' HEAD',F6.2/(2X,2(I3,'|')))">;
    static constexpr const auto& prompt = layout::compiled<"(' ANSWER (Y OR N) ',A\\)">;
    static constexpr const auto& literalsOnly = layout::compiled<"(//T10,'END',3X,'.')">;
    static constexpr const auto& edits = layout::compiled<"(1h ,E12.4,G10.3,A4,A,I2,T3,F4.1)">;
    const Case cases[] = {
        {quoted, "(1H0,'DOESN''T',2X,5HA,B C,I3)", {7}},
        {grouped, "(' HEAD',F6.2/(2X,2(I3,'|')))", {1.5f, 1, 2, 3, 4, 5}},
        {prompt, "(' ANSWER (Y OR N) ',A\\)", {"Y"}},
        {literalsOnly, "(//T10,'END',3X,'.')", {}},
        {edits, "(1h ,E12.4,G10.3,A4,A,I2,T3,F4.1)", {1234.5f, 0.5f, "AB", "TEXT", 12, 9.9f}},
    };
    for (const Case& c : cases) {
        const layout::ParsedLayout parsed(c.text);
        EXPECT_EQ(c.compiled.text(), c.text);
        EXPECT_EQ(writeAll(c.compiled, c.values), writeAll(parsed, c.values)) << c.text;
    }
}

}  // namespace
