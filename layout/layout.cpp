// The layout-string engine: walks a parsed layout to read card images into values by the
// field-reading rules, or to write values as print lines, punch records and console lines.
#include "layout/layout.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

#include "layout/edit.h"
#include "layout/field.h"
#include "layout/parse.h"
#include "layout/program.h"
#include "layout/short_copy.h"

namespace layout {

namespace {

// How far ahead the writer blanks its buffer when a record reaches beyond what is blank: a print line.
constexpr int32_t BLANKING_STEP = 136;

// An input position can be moved far beyond the record by X; it is kept below this bound.
constexpr int32_t MAX_INPUT_POSITION = 1 << 20;

const char* descriptorName(OpKind kind) {
    switch (kind) {
        case OpKind::Integer: return "I";
        case OpKind::Fixed: return "F";
        case OpKind::Exponent: return "E";
        case OpKind::General: return "G";
        case OpKind::Text: return "A";
        default: return "?";
    }
}

[[noreturn]] void mismatch(const Layout::Program& program, OpKind kind, const char* what) {
    throw LayoutError("layout " + std::string(program.text) + ": " + what + " for the " + descriptorName(kind) +
                      " descriptor");
}

// Applies the layout from the start to `handler`: positioning, literals and record ends as they come,
// one value for each data descriptor. Returns when the handler has no more values at a descriptor
// that needs one (a reader as soon as it has no more), or at the end of the layout with none left.
// When values remain at the end, a new record starts and the layout is used again from its last
// top-level group (or its start).
template <typename Handler>
void walk(const Layout::Program& program, Handler& handler) {
    struct Frame {
        int32_t open;
        int32_t remaining;
    };
    std::array<Frame, MAX_DEPTH + 1> stack;  // a frame is set when its group opens, before any use
    int32_t depth = 0;
    const int32_t count = program.opCount;
    int32_t ip = 0;
    bool tookValue = false;  // since the start of this pass through the layout
    for (;;) {
        if (Handler::stopsWhenFilled && !handler.more()) return;
        if (ip == count) {
            if (!handler.more()) return;
            if (!tookValue)
                throw LayoutError("layout " + std::string(program.text) +
                                  ": values left over for a layout that takes none");
            handler.newRecord();
            ip = program.reversion;
            tookValue = false;
            continue;
        }
        const Op& op = program.ops[ip];
        switch (op.kind) {
            case OpKind::Open:
                stack[static_cast<size_t>(depth++)] = Frame{ip, op.repeat};
                ++ip;
                break;
            case OpKind::Close: {
                Frame& top = stack[static_cast<size_t>(depth - 1)];
                if (--top.remaining > 0) {
                    ip = top.open + 1;
                } else {
                    --depth;
                    ++ip;
                }
                break;
            }
            case OpKind::NewRecord:
                for (int32_t r = 0; r < op.repeat; ++r) handler.newRecord();
                ++ip;
                break;
            case OpKind::Skip:
                handler.skip(op.width);
                ++ip;
                break;
            case OpKind::Tab:
                handler.tab(op.width);
                ++ip;
                break;
            case OpKind::Literal:
                handler.literal(program.literal(op));
                ++ip;
                break;
            default: {
                // A data descriptor takes up to its repeat count of values; fewer means they ran out.
                const int32_t taken = handler.data(op, op.repeat);
                if (taken > 0) tookValue = true;
                if (taken < op.repeat) return;
                ++ip;
                break;
            }
        }
    }
}

// Reads fields of the records of a source into targets.
class Reader {
public:
    static constexpr bool stopsWhenFilled = true;

    Reader(const Layout::Program& program, RecordSource& source, std::span<const Target> targets)
        : program_(program), source_(source), targets_(targets), record_(&source.nextRecord()) {}

    bool more() const { return next_ < targets_.size(); }

    void newRecord() {
        record_ = &source_.nextRecord();
        pos_ = 0;
    }
    void skip(int32_t n) { pos_ = std::min(pos_ + n, MAX_INPUT_POSITION); }
    void tab(int32_t column) { pos_ = column - 1; }
    // A literal has no meaning on input; its positions are passed over.
    void literal(std::string_view text) { skip(static_cast<int32_t>(text.size())); }

    // Reads up to `count` fields of the descriptor, as many as there are targets left.
    int32_t data(const Op& op, int32_t count) {
        if (op.kind == OpKind::Text && op.width == 1) return cells(count);
        int32_t taken = 0;
        for (; taken < count && more(); ++taken) field(op);
        return taken;
    }

private:
    void field(const Op& op) {
        const Target& target = targets_[next_++];
        if (op.kind == OpKind::Text) {
            readText(op, target);
            return;
        }
        if (target.kind == ItemKind::Text) mismatch(program_, op.kind, "a text item");
        if (op.kind == OpKind::Integer && target.kind != ItemKind::Integer) mismatch(program_, op.kind, "a real item");
        if (op.kind != OpKind::Integer && target.kind != ItemKind::Real) mismatch(program_, op.kind, "an integer item");

        // The field's characters stop at the end of a short line, and early at a comma; the next
        // descriptor then continues after the comma.
        const int32_t start = pos_;
        const int32_t stop = std::min(pos_ + op.width, MAX_INPUT_POSITION);
        const int32_t end = std::min(stop, recordLength());
        std::string_view chars;
        if (start < end) chars = std::string_view(record_->columns.data() + start, static_cast<size_t>(end - start));
        int32_t lastColumn = stop;
        pos_ = stop;
        const size_t comma = chars.find(',');
        if (comma != std::string_view::npos) {
            chars = chars.substr(0, comma);
            pos_ = start + static_cast<int32_t>(comma) + 1;
            lastColumn = start + static_cast<int32_t>(comma);
        }
        if (op.kind == OpKind::Integer) {
            const auto value = readIntegerField(chars);
            if (!value) fail(start, lastColumn, chars);
            *target.integer = *value;
        } else {
            const auto value = readRealField(chars, op.decimals);
            if (!value) fail(start, lastColumn, chars);
            *target.real = *value;
        }
    }

    int32_t recordLength() const { return std::clamp(record_->length, 0, RECORD_COLUMNS); }

    // A1 fields in a row (a card read column by column): each column into the first character of its
    // text item, the rest of the item blank, as readText does for a field of width 1.
    int32_t cells(int32_t count) {
        const int32_t n = std::min(count, static_cast<int32_t>(targets_.size() - next_));
        for (int32_t k = 0; k < n; ++k) {
            const Target& target = targets_[next_++];
            if (target.kind != ItemKind::Text) mismatch(program_, OpKind::Text, "a numeric item");
            if (target.length > 0) {
                target.text[0] = column(pos_);
                for (int32_t j = 1; j < target.length; ++j) target.text[j] = ' ';
            }
            skip(1);
        }
        return n;
    }

    char column(int32_t index) const {  // 0-based; blank beyond the record's true length
        return index >= 0 && index < recordLength() ? record_->columns[static_cast<size_t>(index)] : ' ';
    }

    [[noreturn]] void fail(int32_t start, int32_t lastColumn, std::string_view chars) const {
        throw FieldError(record_->number, start + 1, std::max(lastColumn, start + 1), std::string(chars));
    }

    // Aw into a text item of `length` characters: the rightmost `length` of the w characters when
    // w >= length, otherwise the w characters left-justified and blank-padded. A takes the item's length.
    void readText(const Op& op, const Target& target) {
        if (target.kind != ItemKind::Text) mismatch(program_, op.kind, "a numeric item");
        const int32_t length = target.length;
        const int32_t w = op.width > 0 ? op.width : length;
        if (w >= length) {
            const int32_t from = pos_ + (w - length);
            if (length >= 4 && from >= 0 && from + length <= recordLength()) {
                copyShort(target.text, record_->columns.data() + from, length);  // inside the record
            } else {
                for (int32_t k = 0; k < length; ++k) target.text[k] = column(from + k);
            }
        } else {
            for (int32_t k = 0; k < length; ++k) target.text[k] = k < w ? column(pos_ + k) : ' ';
        }
        skip(w);
    }

    const Layout::Program& program_;
    RecordSource& source_;
    std::span<const Target> targets_;
    size_t next_ = 0;
    const Record* record_;
    int32_t pos_ = 0;
};

// Builds records in a fixed buffer and sends each finished one to the sink.
class Writer {
public:
    static constexpr bool stopsWhenFilled = false;

    Writer(const Layout::Program& program, RecordSink& sink, std::span<const Value> values)
        : program_(program), sink_(sink), values_(values) {}

    bool more() const { return next_ < values_.size(); }

    void newRecord() {
        send(true);
        pos_ = 0;
        end_ = 0;
        blankTo_ = 0;
    }
    // The last record; a prompt layout leaves its line open for the answer.
    void finish() { send(!program_.prompt); }

    // nX moves on and extends the record by n blanks (so an overprinted console line is covered).
    void skip(int32_t n) {
        reserve(n);
        pos_ += n;
        end_ = std::max(end_, pos_);
    }
    // Tn only moves the position (left or right); the record extends when something is written there.
    void tab(int32_t column) { pos_ = column - 1; }
    void literal(std::string_view text) {
        char* out = reserve(static_cast<int32_t>(text.size()));
        copyShort(out, text.data(), static_cast<int32_t>(text.size()));
        advance(static_cast<int32_t>(text.size()));
    }

    // Writes up to `count` values by the descriptor, as many as are left; returns how many.
    int32_t data(const Op& op, int32_t count) {
        const auto left = static_cast<int32_t>(values_.size() - next_);
        const int32_t n = std::min(count, left);
        if (n <= 0) return 0;
        if (op.kind == OpKind::Text) {
            if (op.width == 1) {
                cells(n);
            } else {
                for (int32_t k = 0; k < n; ++k) writeText(op, values_[next_++]);
            }
            return n;
        }
        // A run of numeric fields: its room is checked once, then each value is edited in its place.
        char* out = reserve(n * op.width);
        const std::span<const Value> run = values_.subspan(next_, static_cast<size_t>(n));
        next_ += static_cast<size_t>(n);
        const int32_t w = op.width;
        const int32_t d = op.decimals;
        auto each = [&](ItemKind kind, auto edit) {
            for (const Value& v : run) {
                if (v.kind != kind) mismatchValue(op, v);
                edit(out, v);
                out += w;
            }
        };
        switch (op.kind) {
            case OpKind::Integer:
                each(ItemKind::Integer, [w](char* o, const Value& v) { editInteger(o, w, v.integer); });
                break;
            case OpKind::Fixed:
                each(ItemKind::Real, [w, d](char* o, const Value& v) { editFixed(o, w, d, v.real); });
                break;
            case OpKind::Exponent:
                each(ItemKind::Real, [w, d](char* o, const Value& v) { editExponent(o, w, d, v.real); });
                break;
            default: each(ItemKind::Real, [w, d](char* o, const Value& v) { editGeneral(o, w, d, v.real); }); break;
        }
        advance(n * w);
        return n;
    }

private:
    // The next `width` positions of the buffer, blank where nothing was written yet. The buffer is
    // blanked only as far as a record reaches (most records are far shorter than the buffer), up to the
    // end of what is reserved, so everything before the record's length is blank or written.
    char* reserve(int32_t width) {
        const int32_t to = pos_ + width;
        if (to > MAX_LINE)
            throw LayoutError("layout " + std::string(program_.text) + ": record longer than " +
                              std::to_string(MAX_LINE) + " positions");
        if (to > blankTo_) {
            // A print line's width at a time, rather than a call for every field.
            const int32_t blankEnd = std::min(MAX_LINE, std::max(to, blankTo_ + BLANKING_STEP));
            std::memset(buffer_.data() + blankTo_, ' ', static_cast<size_t>(blankEnd - blankTo_));
            blankTo_ = blankEnd;
        }
        return buffer_.data() + pos_;
    }
    void advance(int32_t width) {
        pos_ += width;
        end_ = std::max(end_, pos_);
    }

    [[noreturn]] void mismatchValue(const Op& op, const Value& value) const {
        if (value.kind == ItemKind::Text) mismatch(program_, op.kind, "a text value");
        mismatch(program_, op.kind, op.kind == OpKind::Integer ? "a real value" : "an integer value");
    }

    // A1 fields in a row (the cells of a plot line): the first character of each text, or a blank.
    void cells(int32_t n) {
        char* out = reserve(n);
        for (int32_t k = 0; k < n; ++k) {
            const Value& v = values_[next_++];
            if (v.kind != ItemKind::Text) mismatch(program_, OpKind::Text, "a numeric value");
            out[k] = v.length > 0 ? v.text[0] : ' ';
        }
        advance(n);
    }

    // Aw: a longer text is cut to its first w characters, a shorter one right-justified. A: as it stands.
    void writeText(const Op& op, const Value& value) {
        if (value.kind != ItemKind::Text) mismatch(program_, op.kind, "a numeric value");
        const int32_t length = std::max(value.length, 0);
        const int32_t w = op.width > 0 ? op.width : length;
        char* out = reserve(w);
        const int32_t shown = std::min(length, w);
        // Character by character: the fields are short (the plot lines are 88 A1 fields each).
        const int32_t pad = w - shown;
        for (int32_t k = 0; k < pad; ++k) out[k] = ' ';
        for (int32_t k = 0; k < shown; ++k) out[pad + k] = value.text[k];
        advance(w);
    }

    void send(bool lineEnded) {
        sink_.putRecord(std::string_view(buffer_.data(), static_cast<size_t>(end_)), lineEnded);
    }

    const Layout::Program& program_;
    RecordSink& sink_;
    std::span<const Value> values_;
    size_t next_ = 0;
    std::array<char, MAX_LINE> buffer_;  // blank or written before blankTo_, not yet set beyond it
    int32_t pos_ = 0;                    // next position (0-based) of the record being built
    int32_t end_ = 0;                    // the furthest position reached so far: the record's length
    int32_t blankTo_ = 0;                // positions before it are blank or written
};

}  // namespace

// The parts of a layout parsed while the program runs, and the view of them the engine walks.
struct ParsedLayout::Storage {
    std::string text;
    ParsedParts parts;
    Program program;
};

namespace {

std::unique_ptr<ParsedLayout::Storage> parseAtRunTime(std::string_view text) {
    auto storage = std::make_unique<ParsedLayout::Storage>();
    storage->text = std::string(text);
    ParsedParts& parts = storage->parts;
    parseLayout(storage->text, parts);
    // One character more than the literals hold, as the compiled form has, so that even a layout
    // without literals has a place for them (an empty literal is a copy of nothing from there).
    parts.literals.push_back(' ');
    parts.ops.shrink_to_fit();
    parts.literals.shrink_to_fit();
    storage->program = Layout::Program{parts.ops.data(),      static_cast<int32_t>(parts.ops.size()),
                                       parts.literals.data(), storage->text,
                                       parts.reversion,       parts.prompt};
    return storage;
}

}  // namespace

ParsedLayout::ParsedLayout(std::string_view text) : ParsedLayout(parseAtRunTime(text)) {}
ParsedLayout::ParsedLayout(std::unique_ptr<Storage> storage) : Layout(storage->program), storage_(std::move(storage)) {}
ParsedLayout::~ParsedLayout() = default;
ParsedLayout::ParsedLayout(ParsedLayout&&) noexcept = default;

std::string_view Layout::text() const { return program_.text; }

void Layout::read(RecordSource& source, const Targets& targets) const {
    Reader reader(program_, source, targets.items());
    walk(program_, reader);
}

void Layout::read(const Record& record, const Targets& targets) const {
    SingleRecordSource source(record);
    read(source, targets);
}

namespace {

void writeValues(const Layout::Program& program, RecordSink& sink, std::span<const Value> values) {
    Writer writer(program, sink, values);
    walk(program, writer);
    writer.finish();
}

}  // namespace

void Layout::write(RecordSink& sink, const Values& values) const { writeValues(program_, sink, values.items()); }

void Layout::write(RecordSink& sink) const { writeValues(program_, sink, {}); }

}  // namespace layout
