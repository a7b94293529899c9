// Layouts written in the program, parsed while the program is compiled: the descriptors and literal
// characters of each are read-only data of exactly their size, so that a run neither parses them nor
// holds them on its heap, and a malformed layout string does not compile.
//     static constexpr layout::Layout heading = layout::compiled<"(//T2,'OPERATION ',A4,A2)">;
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

// The parts of one layout in arrays of their size (at least one element each, so that a layout
// without literals still has an array).
template <int32_t OPS, int32_t LITERALS>
struct StoredParts {
    Op ops[OPS > 0 ? OPS : 1];
    char literals[LITERALS > 0 ? LITERALS : 1];
    int32_t reversion;
    bool prompt;
};

template <LayoutText S>
consteval auto storeParts() {
    constexpr PartSizes sizes = partSizes(S.view());
    ParsedParts parts;
    parseLayout(S.view(), parts);
    StoredParts<sizes.ops, sizes.literals> stored{};
    for (int32_t i = 0; i < sizes.ops; ++i) stored.ops[i] = parts.ops[static_cast<size_t>(i)];
    for (int32_t i = 0; i < sizes.literals; ++i) stored.literals[i] = parts.literals[static_cast<size_t>(i)];
    stored.reversion = parts.reversion;
    stored.prompt = parts.prompt;
    return stored;
}

template <LayoutText S>
inline constexpr auto storedParts = storeParts<S>();

template <LayoutText S>
inline constexpr Layout::Program storedProgram{
    storedParts<S>.ops,
    partSizes(S.view()).ops,
    storedParts<S>.literals,
    S.view(),
    storedParts<S>.reversion,
    storedParts<S>.prompt,
};

}  // namespace compiling

// The layout of the string S, parsed once, when the program is compiled.
template <LayoutText S>
inline constexpr Layout compiled{compiling::storedProgram<S>};

}  // namespace layout
