// Fixed-capacity tables indexed from 1, with every index checked, so that a bad index in a deck can
// never turn into silent memory damage: it throws IndexFault, which ends the run as a failure.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/failure.h"

namespace platform {

class IndexFault : public SystemFailure {
public:
    using SystemFailure::SystemFailure;
};

[[noreturn]] void throwIndexFault(int32_t index, int32_t low, int32_t high);

// Elements 1..N.
template <typename T, int32_t N>
class Table {
public:
    static constexpr int32_t capacity = N;

    T& operator[](int32_t i) {
        check(i);
        return items_[static_cast<size_t>(i - 1)];
    }
    const T& operator[](int32_t i) const {
        check(i);
        return items_[static_cast<size_t>(i - 1)];
    }
    void fill(const T& v) { items_.fill(v); }
    T* begin() { return items_.data(); }
    T* end() { return items_.data() + N; }
    const T* begin() const { return items_.data(); }
    const T* end() const { return items_.data() + N; }
    // Elements first..first+count-1 as a contiguous range (checked).
    T* from(int32_t first) {
        check(first);
        return items_.data() + (first - 1);
    }
    const T* from(int32_t first) const {
        check(first);
        return items_.data() + (first - 1);
    }
    // Elements first..first+count-1, the whole range checked once, for a loop that then needs no check
    // of its own (count 0: an empty range).
    std::span<T> elements(int32_t first, int32_t count) {
        checkRange(first, count);
        return {items_.data() + (first - 1), static_cast<size_t>(count)};
    }
    std::span<const T> elements(int32_t first, int32_t count) const {
        checkRange(first, count);
        return {items_.data() + (first - 1), static_cast<size_t>(count)};
    }

private:
    static void check(int32_t i) {
        if (i < 1 || i > N) throwIndexFault(i, 1, N);
    }
    static void checkRange(int32_t first, int32_t count) {
        if (count < 0) throwIndexFault(count, 0, N);
        if (count == 0) return;
        check(first);
        check(first + (count - 1));
    }
    std::array<T, static_cast<size_t>(N)> items_{};
};

// Elements 1..R by 1..C.
template <typename T, int32_t R, int32_t C>
class Table2 {
public:
    T& operator()(int32_t r, int32_t c) {
        check(r, c);
        return items_[index(r, c)];
    }
    const T& operator()(int32_t r, int32_t c) const {
        check(r, c);
        return items_[index(r, c)];
    }
    void fill(const T& v) { items_.fill(v); }

private:
    static size_t index(int32_t r, int32_t c) { return static_cast<size_t>((r - 1) * C + (c - 1)); }
    static void check(int32_t r, int32_t c) {
        if (r < 1 || r > R) throwIndexFault(r, 1, R);
        if (c < 1 || c > C) throwIndexFault(c, 1, C);
    }
    std::array<T, static_cast<size_t>(R* C)> items_{};
};

}  // namespace platform
