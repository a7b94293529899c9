// Micro-benchmarks of the layout engine: a standard control card read by the general layout, and a
// hydrograph discharge row of ten values written as a print line, to a bare sink and to a print file.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string_view>

#include "layout/layout.h"
#include "platform/output_file.h"

namespace {

// A RUNOFF record of the example watershed deck.
constexpr std::string_view RUNOFF_CARD =
    " 6 RUNOFF 1   1       1          1.5        75.0         1.21     1   1 MILL 1";

// The general layout as the tabular data reader applies it: 25 targets and the 80-column image.
void BM_ReadGeneralCard(benchmark::State& state) {
    static constexpr const auto& general =
        layout::compiled<"(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.0,I1,5I2,1X,2A4,T1,20A4)">;
    layout::Record card;
    card.assign(RUNOFF_CARD, 1);
    int32_t code = 0, number = 0, section = 0, structure = 0, l1 = 0, l2 = 0, l3 = 0;
    float f1 = 0.0f, f2 = 0.0f, f3 = 0.0f;
    std::array<int32_t, 6> options{};
    std::array<char, 4> keyword1{};
    std::array<char, 2> keyword2{};
    std::array<char, 8> id{};
    std::array<char, 80> image{};
    for (auto _ : state) {
        layout::Targets t;  // built per record, as the readers do
        t.add(code).addText(keyword1).addText(keyword2).add(number);
        t.add(section).add(structure).add(l1).add(l2).add(l3);
        t.add(f1).add(f2).add(f3);
        for (int32_t& o : options) t.add(o);
        t.addWords(id.data(), 2, 4);
        t.addWords(image.data(), 20, 4);
        general.read(card, t);
        benchmark::DoNotOptimize(f3);
        benchmark::DoNotOptimize(image);
    }
    if (code != 6 || number != 1 || section != 1 || l3 != 1 || f2 != 75.0f || options[0] != 1)
        state.SkipWithError("the card was not read as the general layout gives it");
}
BENCHMARK(BM_ReadGeneralCard);

// A sink that keeps only the length of what it is given.
class CountingSink final : public layout::RecordSink {
public:
    void putRecord(std::string_view text, bool) override { characters += text.size(); }
    size_t characters = 0;
};

// Ten discharges and their time, as the hydrograph output builds each row.
layout::Values dischargeValues() {
    layout::Values values;
    values.add(12.4f);
    for (int32_t i = 0; i < 10; ++i) values.add(1234.56f + 17.25f * static_cast<float>(i));
    return values;
}

void BM_WriteDischargeRow(benchmark::State& state) {
    static constexpr const auto& row = layout::compiled<"(1H , F7.2, 4X, 'DISCHG', 2X, 10F10.2)">;
    CountingSink sink;
    const float time = 12.4f;
    for (auto _ : state) {
        layout::Values values;  // built per row, as the hydrograph output does
        values.add(time);
        for (int32_t i = 0; i < 10; ++i) values.add(1234.56f + 17.25f * static_cast<float>(i));
        row.write(sink, values);
    }
    benchmark::DoNotOptimize(sink.characters);
}
BENCHMARK(BM_WriteDischargeRow);

// The same row with its values built once: the cost of the layout engine alone.
void BM_WriteDischargeRowPrebuilt(benchmark::State& state) {
    static constexpr const auto& row = layout::compiled<"(1H , F7.2, 4X, 'DISCHG', 2X, 10F10.2)">;
    CountingSink sink;
    const layout::Values values = dischargeValues();
    for (auto _ : state) row.write(sink, values);
    benchmark::DoNotOptimize(sink.characters);
}
BENCHMARK(BM_WriteDischargeRowPrebuilt);

// A stream buffer that discards what it is given, so that the print file's rendering is measured
// without the disk.
class DiscardBuffer final : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// The row through the print file (carriage control rendered as plain text).
void BM_WriteDischargeRowToPrintFile(benchmark::State& state) {
    static constexpr const auto& row = layout::compiled<"(1H , F7.2, 4X, 'DISCHG', 2X, 10F10.2)">;
    DiscardBuffer discard;
    auto print = platform::makeStreamOutput(std::make_unique<std::ostream>(&discard), "PRINT",
                                            platform::Rendering::CarriageControl);
    const float time = 12.4f;
    for (auto _ : state) {
        layout::Values values;
        values.add(time);
        for (int32_t i = 0; i < 10; ++i) values.add(1234.56f + 17.25f * static_cast<float>(i));
        row.write(*print, values);
    }
    print->close();
}
BENCHMARK(BM_WriteDischargeRowToPrintFile);

// What building an empty list of targets or values costs before a single field is read or written.
void BM_EmptyTargets(benchmark::State& state) {
    for (auto _ : state) {
        layout::Targets t;
        benchmark::DoNotOptimize(t);
    }
}
BENCHMARK(BM_EmptyTargets);

void BM_EmptyValues(benchmark::State& state) {
    for (auto _ : state) {
        layout::Values v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_EmptyValues);

}  // namespace
