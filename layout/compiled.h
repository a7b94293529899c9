// Layouts written in the program, parsed while the program is compiled: the descriptors, literal
// characters and text of each are read-only data of exactly their size, so that a run neither parses
// them nor holds them on its heap, and a malformed layout string does not compile.
//     static constexpr const auto& heading = layout::compiled<"(//T2,'OPERATION ',A4,A2)">;
// The stored form holds no address (which the loader would have to fill in at every start): the
// view the engine walks is made where the layout is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "layout/layout.h"
#include "layout/parse.h"
#include "layout/program.h"

namespace layout {

// A layout string as a template argument.
template <size_t N>
struct LayoutText {
    char chars[N];
    consteval LayoutText(const char (&text)[N]) {
        for (size_t i = 0; i < N; ++i) chars[i] = text[i];
    }
    constexpr std::string_view view() const { return {chars, N - 1}; }
};

// One layout parsed when the program is compiled, in arrays of their size (at least one element
// each, so that a layout without literals still has an array). Used wherever a Layout is.
template <int32_t OPS, int32_t LITERALS, size_t N>
struct CompiledLayout {
    Op ops[OPS > 0 ? static_cast<size_t>(OPS) : 1u];
    char literals[LITERALS > 0 ? static_cast<size_t>(LITERALS) : 1u];
    char chars[N];  // the layout string, with its terminating NUL
    int32_t reversion;
    bool prompt;

    Layout view() const {
        return Layout(Program{ops, OPS, literals, std::string_view(chars, N - 1), reversion, prompt});
    }
    operator Layout() const { return view(); }  // a compiled layout serves wherever a Layout does

    std::string_view text() const { return {chars, N - 1}; }
    void read(RecordSource& source, const Targets& targets) const { view().read(source, targets); }
    void read(const Record& record, const Targets& targets) const { view().read(record, targets); }
    void write(RecordSink& sink, const Values& values) const { view().write(sink, values); }
    void write(RecordSink& sink) const { view().write(sink); }
};

namespace compiling {

struct PartSizes {
    int32_t ops;
    int32_t literals;
};

consteval PartSizes partSizes(std::string_view text) {
    ParsedParts parts;
    parseLayout(text, parts);
    return {static_cast<int32_t>(parts.ops.size()), static_cast<int32_t>(parts.literals.size())};
}

template <LayoutText S>
consteval auto compile() {
    constexpr PartSizes sizes = partSizes(S.view());
    constexpr size_t N = sizeof S.chars;
    ParsedParts parts;
    parseLayout(S.view(), parts);
    CompiledLayout<sizes.ops, sizes.literals, N> compiled{};
    for (int32_t i = 0; i < sizes.ops; ++i) compiled.ops[i] = parts.ops[static_cast<size_t>(i)];
    for (int32_t i = 0; i < sizes.literals; ++i) compiled.literals[i] = parts.literals[static_cast<size_t>(i)];
    for (size_t i = 0; i < N; ++i) compiled.chars[i] = S.chars[i];
    compiled.reversion = parts.reversion;
    compiled.prompt = parts.prompt;
    return compiled;
}

}  // namespace compiling

// The layout of the string S, parsed once, when the program is compiled.
template <LayoutText S>
inline constexpr auto compiled = compiling::compile<S>();

}  // namespace layout
