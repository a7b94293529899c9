// The readability check: the record just read, read again by the layout the computation program
// reads that kind of record with; every numeric field it could not read gets an error line.
#include <algorithm>
#include <array>
#include <span>
#include <string_view>

#include "deckcheck/checkers.h"
#include "deckmodel/record_layouts.h"
#include "layout/errors.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The targets of one reading, described as item kinds: 'I' an integer, 'F' a real, a digit n a text
// item of n characters. Only the items up to the last numeric field are given: reading stops there.
struct Reader {
    layout::Layout format;
    std::string_view items;
};

// The layouts of the computation program, as it reads each kind of record. The title layout is cut
// before its second record (only the file number of the first TITLE record is a number).
const Reader& readerFor(Reading reading) {
    static constexpr const auto& general = deckmodel::layouts::general;
    static constexpr const auto& executive = deckmodel::layouts::executive;
    static constexpr const auto& ratingBody = deckmodel::layouts::ratingBody;
    static constexpr const auto& fiveValueBody = deckmodel::layouts::fiveValueBody;
    static constexpr const auto& title = deckmodel::layouts::titleNumber;
    static constexpr const auto& pass = deckmodel::layouts::passNumber;
    static constexpr const auto& readhdParameters = deckmodel::layouts::readhdParameters;
    static constexpr const auto& readhdValues = deckmodel::layouts::readhdValues;
    static constexpr const auto& peaks = deckmodel::layouts::peaks;

    static const std::array<Reader, 9> readers{{
        {general, "I42IIIIIIFFFIIIIII"},
        {executive, "I42IIIIIFFFIIIIII"},
        {ratingBody, "IFFF"},
        {fiveValueBody, "IFFFFF"},
        {title, "I"},
        {pass, "I"},
        {readhdParameters, "I42IFFFF"},
        {readhdValues, "44444444444444444444I42FFFFF"},
        {peaks, "4IIII33F33F33F33F"},
    }};
    return readers.at(static_cast<size_t>(reading));
}

// The numbers of one reading.
struct Numbers {
    std::array<int32_t, 32> integers{};
    std::array<float, 32> reals{};
    bool operator==(const Numbers&) const = default;
};

// Reads `record` by the reader; true when every field could be read, else the columns of the first
// field that could not.
bool readable(const Reader& reader, const layout::Record& record, int32_t& first, int32_t& last, Numbers& numbers) {
    std::array<int32_t, 32>& integers = numbers.integers;
    std::array<float, 32>& reals = numbers.reals;
    std::array<char, 128> text{};
    layout::Targets targets;
    size_t nextInteger = 0;
    size_t nextReal = 0;
    size_t nextText = 0;
    for (char kind : reader.items) {
        if (kind == 'I') {
            targets.add(integers.at(nextInteger++));
        } else if (kind == 'F') {
            targets.add(reals.at(nextReal++));
        } else {
            int32_t length = kind - '0';
            targets.addText(text.data() + nextText, length);
            nextText += static_cast<size_t>(length);
        }
    }
    try {
        reader.format.read(record, targets);
    } catch (const layout::FieldError& e) {
        first = e.firstColumn();
        last = e.lastColumn();
        return false;
    }
    return true;
}

// A comma ends a number field early, and the fields after it are then read from other columns than
// the card shows. Returns the first comma that changes what is read, or 0.
int32_t movingComma(const Reader& reader, const layout::Record& record, const Numbers& asRead) {
    int32_t firstComma = 0;
    layout::Record plain = record;
    for (int32_t c = CARD_COLUMNS; c >= 1; --c) {
        char& ch = plain.columns.at(static_cast<size_t>(c - 1));
        if (ch != ',') continue;
        ch = ' ';
        firstComma = c;
    }
    if (firstComma == 0) return 0;
    int32_t first = 0;
    int32_t last = 0;
    Numbers withoutCommas;
    if (readable(reader, plain, first, last, withoutCommas) && withoutCommas == asRead) return 0;
    return firstComma;
}

}  // namespace

bool readReals(const CheckRun& run, Reading reading, std::span<float> reals) {
    int32_t first = 0;
    int32_t last = 0;
    Numbers numbers;
    if (!readable(readerFor(reading), run.input, first, last, numbers)) return false;
    const size_t count = std::min(reals.size(), numbers.reals.size());
    for (size_t i = 0; i < count; ++i) reals[i] = numbers.reals.at(i);
    return true;
}

bool readck(CheckRun& run, Reading reading) {
    static constexpr const auto& unreadable =
        layout::compiled<" (T82,'***KELPO CANNOT READ NUMBER IN COLS',I3,' -',I3)">;
    static constexpr const auto& comma = layout::compiled<" (T82,'***COMMA IN COLUMN',I3,' MOVES THE FIELDS')">;
    const Reader& reader = readerFor(reading);
    // Written right after the echo: the line that overprints the echo (the ENDATA total) comes first.
    layout::RecordSink& out = run.listing.afterOverprints();
    // Each field found unreadable is blanked in a copy and the record read again, so that every such
    // field of the record is named, not only the first.
    layout::Record record = run.input;
    for (int32_t found = 0; found < CARD_COLUMNS; ++found) {
        int32_t first = 0;
        int32_t last = 0;
        Numbers numbers;
        if (readable(reader, record, first, last, numbers)) {
            if (found > 0) return false;
            int32_t at = movingComma(reader, record, numbers);
            if (at == 0) return true;
            layout::write(comma, out, at);
            return false;
        }
        layout::write(unreadable, out, first, last);
        if (first < 1 || last > CARD_COLUMNS || last < first) return false;
        for (int32_t c = first; c <= last; ++c) record.columns.at(static_cast<size_t>(c - 1)) = ' ';
    }
    return false;
}

}  // namespace deckcheck
