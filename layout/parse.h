// Parses a layout string such as "(I2,1X,A4,A2,I2,T25,3F12.2)" into the engine's list of descriptors.
// The same parser serves a layout written in the program, parsed while the program is compiled (a
// malformed one does not compile), and a layout given while it runs, which throws LayoutError.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "layout/errors.h"
#include "layout/program.h"

namespace layout {

// What the parser builds: the descriptors and the literal characters they refer to.
struct ParsedParts {
    std::vector<Op> ops;
    std::vector<char> literals;  // (a vector: it is built while the program is compiled too)
    int32_t reversion = 0;
    bool prompt = false;
};

namespace parsing {

class Parser {
public:
    constexpr Parser(std::string_view text, ParsedParts& parts) : s_(text), p_(parts) {}

    constexpr void run() {
        if (peek() != '(') fail("a layout must begin with '('");
        ++i_;
        list(0);
        if (peek() != '\0') fail("characters after the closing ')'");
    }

private:
    [[noreturn]] void fail(const char* why) const {
        throw LayoutError("layout " + std::string(s_) + ": " + why + " (at character " + std::to_string(i_ + 1) + ")");
    }

    // Blanks between descriptors mean nothing; only literals keep them.
    constexpr char peek() {
        while (i_ < s_.size() && s_[i_] == ' ') ++i_;
        return i_ < s_.size() ? s_[i_] : '\0';
    }

    static constexpr bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static constexpr char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

    // Digits directly at the cursor (no blanks inside a number). False when there are none.
    constexpr bool number(int32_t& value) {
        if (i_ >= s_.size() || !isDigit(s_[i_])) return false;
        int64_t v = 0;
        while (i_ < s_.size() && isDigit(s_[i_])) {
            v = v * 10 + (s_[i_] - '0');
            if (v > 1000000) fail("number too large");
            ++i_;
        }
        value = static_cast<int32_t>(v);
        return true;
    }

    constexpr void add(const Op& op) { p_.ops.push_back(op); }
    constexpr void appendLiteral(std::string_view chars) {
        p_.literals.insert(p_.literals.end(), chars.begin(), chars.end());
    }

    constexpr void addLiteral(std::string_view chars) {
        if (static_cast<int32_t>(chars.size()) > MAX_LINE) fail("literal too long");
        Op op;
        op.kind = OpKind::Literal;
        op.offset = static_cast<int16_t>(p_.literals.size());
        op.length = static_cast<int16_t>(chars.size());
        appendLiteral(chars);
        add(op);
    }

    // The descriptors up to the ')' that closes the group opened just before; `depth` counts the
    // groups open inside the outer parentheses.
    constexpr void list(int32_t depth) {
        for (;;) {
            char c = peek();
            if (c == '\0') fail("unbalanced parentheses");
            if (c == ')') {
                ++i_;
                return;
            }
            if (c == ',') {
                ++i_;
                continue;
            }
            item(depth);
        }
    }

    constexpr void group(int32_t depth, int32_t repeat) {
        if (depth + 1 > MAX_DEPTH) fail("groups nested too deeply");
        ++i_;  // '('
        const auto open = static_cast<int32_t>(p_.ops.size());
        if (depth == 0) p_.reversion = open;  // the last top-level group is where the layout starts again
        Op op;
        op.kind = OpKind::Open;
        op.repeat = static_cast<int16_t>(repeat);
        add(op);
        list(depth + 1);
        Op close;
        close.kind = OpKind::Close;
        add(close);
    }

    // The characters go straight into the program's literals, a run up to the next apostrophe at a
    // time (a doubled apostrophe stands for one).
    constexpr void quoted() {
        ++i_;  // opening apostrophe
        const size_t offset = p_.literals.size();
        for (;;) {
            // A plain loop rather than find: the sanitizers' checks of the library's search are not
            // constant, and this runs while the program is compiled.
            size_t close = i_;
            while (close < s_.size() && s_[close] != '\'') ++close;
            if (close == s_.size()) fail("unterminated literal");
            appendLiteral(s_.substr(i_, close - i_));
            i_ = close + 1;
            if (i_ < s_.size() && s_[i_] == '\'') {
                p_.literals.push_back('\'');
                ++i_;
                continue;
            }
            break;
        }
        const size_t length = p_.literals.size() - offset;
        if (length > static_cast<size_t>(MAX_LINE)) fail("literal too long");
        Op op;
        op.kind = OpKind::Literal;
        op.offset = static_cast<int16_t>(offset);
        op.length = static_cast<int16_t>(length);
        add(op);
    }

    constexpr void checkWidth(int32_t w) {
        if (w < 1 || w > MAX_LINE) fail("bad field width");
    }

    // A data descriptor whose letter is at the cursor: Iw, Fw.d, Ew.d, Gw.d, Aw or A.
    constexpr void descriptor(int32_t repeat) {
        const char letter = upper(s_[i_++]);
        Op op;
        op.repeat = static_cast<int16_t>(repeat);
        int32_t w = 0;
        const bool hasWidth = number(w);  // the width follows the letter directly
        switch (letter) {
            case 'I': op.kind = OpKind::Integer; break;
            case 'F': op.kind = OpKind::Fixed; break;
            case 'E': op.kind = OpKind::Exponent; break;
            case 'G': op.kind = OpKind::General; break;
            case 'A':
                op.kind = OpKind::Text;
                if (hasWidth) checkWidth(w);
                op.width = static_cast<int16_t>(hasWidth ? w : 0);
                add(op);
                return;
            default: --i_; fail("unknown descriptor");
        }
        if (!hasWidth) fail("missing field width");
        checkWidth(w);
        op.width = static_cast<int16_t>(w);
        if (op.kind != OpKind::Integer) {
            if (i_ >= s_.size() || s_[i_] != '.') fail("missing decimals (.d)");
            ++i_;
            int32_t d = 0;
            if (!number(d)) fail("missing decimals (.d)");
            if (d > MAX_LINE) fail("too many decimals");
            // Ew.0 and Gw.0 show no significant digit at all.
            if (d == 0 && op.kind != OpKind::Fixed) fail("an E or G field needs at least one decimal");
            op.decimals = static_cast<int16_t>(d);
        }
        add(op);
    }

    constexpr void item(int32_t depth) {
        const char c = peek();
        if (c == '\'') {
            quoted();
            return;
        }
        if (c == '/') {
            ++i_;
            Op op;
            op.kind = OpKind::NewRecord;
            add(op);
            return;
        }
        if (c == '\\') {
            // A prompt: the last record is sent without its line end.
            ++i_;
            p_.prompt = true;
            return;
        }
        if (c == '(') {
            group(depth, 1);
            return;
        }
        int32_t n = 0;
        if (number(n)) {
            const char next = upper(peek());
            if (next == '(') {
                if (n < 1 || n > MAX_REPEAT) fail("bad repeat count");
                group(depth, n);
            } else if (next == 'H') {
                // nH: exactly the n characters after the H, blanks and commas included.
                ++i_;
                if (n < 1 || i_ + static_cast<size_t>(n) > s_.size()) fail("nH literal runs past the layout");
                addLiteral(s_.substr(i_, static_cast<size_t>(n)));
                i_ += static_cast<size_t>(n);
            } else if (next == 'X') {
                ++i_;
                if (n < 1 || n > MAX_LINE) fail("bad skip count");
                Op op;
                op.kind = OpKind::Skip;
                op.width = static_cast<int16_t>(n);
                add(op);
            } else if (next == '/') {
                // r/ : r record ends in a row
                ++i_;
                if (n < 1 || n > MAX_REPEAT) fail("bad repeat count");
                Op op;
                op.kind = OpKind::NewRecord;
                op.repeat = static_cast<int16_t>(n);
                add(op);
            } else if (next == 'I' || next == 'F' || next == 'E' || next == 'G' || next == 'A') {
                if (n < 1 || n > MAX_REPEAT) fail("bad repeat count");
                descriptor(n);
            } else {
                fail("a number must be followed by (, H, X, / or a field descriptor");
            }
            return;
        }
        const char letter = upper(c);
        if (letter == 'T') {
            ++i_;
            int32_t col = 0;
            if (!number(col) || col < 1 || col > MAX_LINE) fail("bad tab position");
            Op op;
            op.kind = OpKind::Tab;
            op.width = static_cast<int16_t>(col);
            add(op);
            return;
        }
        if (letter == 'X') {
            // X without a count skips one column.
            ++i_;
            Op op;
            op.kind = OpKind::Skip;
            op.width = 1;
            add(op);
            return;
        }
        if (letter == 'I' || letter == 'F' || letter == 'E' || letter == 'G' || letter == 'A') {
            descriptor(1);
            return;
        }
        fail("unknown descriptor");
    }

    std::string_view s_;
    ParsedParts& p_;
    size_t i_ = 0;
};

}  // namespace parsing

// Parses `text` into `parts`; throws LayoutError when it is malformed (and, while the program is
// compiled, is not a constant: the layout does not compile).
constexpr void parseLayout(std::string_view text, ParsedParts& parts) {
    if (text.size() > static_cast<size_t>(MAX_LAYOUT))
        throw LayoutError("layout of " + std::to_string(text.size()) + " characters: longer than " +
                          std::to_string(MAX_LAYOUT));
    parsing::Parser(text, parts).run();
}

}  // namespace layout
