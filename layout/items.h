// The lists of values a layout reads into or writes out: integers, reals and text items.
// Fixed capacity and no allocation, so they can be built inside a job's loops.
#pragma once

#include <array>
#include <cstdint>
#include <new>
#include <span>
#include <string_view>

#include "layout/errors.h"

namespace layout {

enum class ItemKind : uint8_t { Integer, Real, Text };

// Where one value read by a layout goes. A text item is `length` characters at `text`: read by Aw it
// takes the rightmost `length` of the w characters when w >= length, otherwise the w characters
// left-justified and blank-padded (so a 4-character item read by A2 holds the 2 characters and 2 blanks).
struct Target {
    ItemKind kind = ItemKind::Integer;
    int32_t* integer = nullptr;
    float* real = nullptr;
    char* text = nullptr;
    int32_t length = 0;
};

// One value written by a layout. A text value of `length` characters written by Aw is right-justified
// when w > length and cut to its first w characters otherwise; written by A it shows all its characters.
struct Value {
    ItemKind kind = ItemKind::Integer;
    int32_t integer = 0;
    float real = 0.0f;
    const char* text = nullptr;
    int32_t length = 0;

    Value() = default;
    Value(int32_t v) : kind(ItemKind::Integer), integer(v) {}
    Value(float v) : kind(ItemKind::Real), real(v) {}
    Value(std::string_view v) : kind(ItemKind::Text), text(v.data()), length(static_cast<int32_t>(v.size())) {}
    Value(const char* v) : Value(std::string_view(v)) {}
    // A text item held as a fixed array (as Targets::addText reads it): all N characters.
    template <size_t N>
    Value(const std::array<char, N>& v) : kind(ItemKind::Text), text(v.data()), length(static_cast<int32_t>(N)) {}
};

inline constexpr int32_t MAX_ITEMS = 400;  // enough for a 300-ordinate hydrograph in one statement

// Targets of one read, in order.
class Targets {
public:
    Targets& add(int32_t& v) { return push(Target{ItemKind::Integer, &v, nullptr, nullptr, 0}); }
    Targets& add(float& v) { return push(Target{ItemKind::Real, nullptr, &v, nullptr, 0}); }
    // A text item of `length` characters.
    Targets& addText(char* text, int32_t length) {
        return push(Target{ItemKind::Text, nullptr, nullptr, text, length});
    }
    template <size_t N>
    Targets& addText(std::array<char, N>& text) {
        return addText(text.data(), static_cast<int32_t>(N));
    }
    // `count` consecutive text items of `length` characters each (20A4 into an 80-character image).
    Targets& addWords(char* text, int32_t count, int32_t length) {
        for (int32_t i = 0; i < count; ++i) addText(text + i * length, length);
        return *this;
    }
    Targets& addAll(std::span<int32_t> values) {
        for (auto& v : values) add(v);
        return *this;
    }
    Targets& addAll(std::span<float> values) {
        for (auto& v : values) add(v);
        return *this;
    }

    std::span<const Target> items() const {
        return {std::launder(reinterpret_cast<const Target*>(storage_)), static_cast<size_t>(count_)};
    }

private:
    Targets& push(const Target& t) {
        if (count_ >= MAX_ITEMS) throw LayoutError("too many items for one read");
        new (storage_ + sizeof(Target) * static_cast<size_t>(count_++)) Target(t);
        return *this;
    }
    // Raw room for the items, filled as they are added: a list is built for every line read or
    // printed, and clearing all 400 entries each time was most of the cost of a run. Kept for that:
    // held as a value-initialized std::array instead, a deck of 100 jobs takes 990 M instructions in
    // place of 241 M, and 24.6 ms in place of 18.1 ms (best of 20 runs, side by side).
    alignas(Target) unsigned char storage_[sizeof(Target) * MAX_ITEMS];
    int32_t count_ = 0;
};

// Values of one write, in order.
class Values {
public:
    Values() = default;
    Values(std::initializer_list<Value> values) {
        for (const auto& v : values) add(v);
    }
    Values& add(const Value& v) {
        if (count_ >= MAX_ITEMS) throw LayoutError("too many values for one write");
        new (storage_ + sizeof(Value) * static_cast<size_t>(count_++)) Value(v);
        return *this;
    }
    Values& addAll(std::span<const float> values) {
        for (float v : values) add(Value(v));
        return *this;
    }
    Values& addAll(std::span<const int32_t> values) {
        for (int32_t v : values) add(Value(v));
        return *this;
    }
    // `count` consecutive text items of `length` characters each.
    Values& addWords(const char* text, int32_t count, int32_t length) {
        for (int32_t i = 0; i < count; ++i)
            add(Value(std::string_view(text + i * length, static_cast<size_t>(length))));
        return *this;
    }

    std::span<const Value> items() const {
        return {std::launder(reinterpret_cast<const Value*>(storage_)), static_cast<size_t>(count_)};
    }

private:
    // Raw room for the values, filled as they are added (see Targets).
    alignas(Value) unsigned char storage_[sizeof(Value) * MAX_ITEMS];
    int32_t count_ = 0;
};

}  // namespace layout
