// Fields changed by name: the new value is written into the field's own columns (integers and reals
// right-justified, a real always with its decimal point), every other byte of the card stays; a value
// that cannot be written is refused with the field named, and the card is left as it was.
#include <gtest/gtest.h>

#include <string>

#include "deckmodel/deck.h"

namespace {

using deckmodel::FieldValue;

const std::string RUNOFF = " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     UPPER";
const std::string COMPUT = " 7 COMPUT 7  10    40            0.0         6.8         1.07 2   1   3 100-YR";

// The record of one card as a deck reads it (a TITLE card as the title after a JOB record).
deckmodel::Record firstRecord(const std::string& card) {
    if (card.starts_with("TITLE")) return deckmodel::Deck::fromCards("JOB\n" + card + "\n").records.at(1);
    return deckmodel::Deck::fromCards(card + "\n").records.at(0);
}

TEST(RecordEdit, AChangedFieldChangesOnlyItsColumns) {
    const struct {
        std::string card;
        const char* field;
        FieldValue value;
        std::string expected;
    } cases[] = {
        {RUNOFF, "curve_number", 80.0f,
         " 6 RUNOFF 1  10       1         2.40        80.0        1.601     1     UPPER"},
        {RUNOFF, "curve_number", 80, " 6 RUNOFF 1  10       1         2.40        80.0        1.601     1     UPPER"},
        {RUNOFF, "drainage_area", 0.05f,
         " 6 RUNOFF 1  10       1         0.05         78.        1.601     1     UPPER"},
        {RUNOFF, "cross_section", 120, " 6 RUNOFF 1 120       1         2.40         78.        1.601     1     UPPER"},
        {RUNOFF, "record_id", std::string("LOWER"),
         " 6 RUNOFF 1  10       1         2.40         78.        1.601     1     LOWER"},
        {RUNOFF, "peak", FieldValue{}, " 6 RUNOFF 1  10       1         2.40         78.        1.60      1     UPPER"},
        {RUNOFF, "time_of_concentration", 12.25f,
         " 6 RUNOFF 1  10       1         2.40         78.       12.251     1     UPPER"},
        // A value too long for a fixed decimal point is written with an exponent when that fits.
        {RUNOFF, "drainage_area", 1.0e20f,
         " 6 RUNOFF 1  10       1       1.E+20         78.        1.601     1     UPPER"},
        {COMPUT, "rain_depth", 7.5f, " 7 COMPUT 7  10    40            0.0         7.5         1.07 2   1   3 100-YR"},
        {COMPUT, "storm", 12, " 7 COMPUT 7  10    40            0.0         6.8         1.07 2   1  12 100-YR"},
        // A line that ends before the field grows to hold it; blanks past its old end are not kept.
        {" 6 RUNOFF 1  10       1", "curve_number", 75.0f, " 6 RUNOFF 1  10       1                     75.0"},
        {" 6 RUNOFF 1  10       1", "curve_number", FieldValue{}, " 6 RUNOFF 1  10       1"},
        {"TITLE   1 OLD", "title", std::string("NEW TITLE"), "TITLE   1 NEW TITLE"},
    };
    for (const auto& c : cases) {
        deckmodel::Record record = firstRecord(c.card);
        ASSERT_TRUE(record.named()) << c.card << ": " << record.problem;
        record.set(c.field, c.value);
        EXPECT_EQ(record.card, c.expected) << c.field;
        const deckmodel::FieldDef& def = *record.field(c.field)->def;
        for (size_t i = 0; i < std::min(c.card.size(), record.card.size()); ++i)
            if (static_cast<int32_t>(i) + 1 < def.first || static_cast<int32_t>(i) + 1 > def.last) {
                EXPECT_EQ(record.card[i], c.card[i]) << c.field << ": column " << i + 1 << " changed";
            }
        EXPECT_EQ(
            deckmodel::valueText(record.get(c.field)),
            deckmodel::valueText(std::holds_alternative<int32_t>(c.value) && def.type == deckmodel::FieldType::Real
                                     ? FieldValue(static_cast<float>(std::get<int32_t>(c.value)))
                                     : c.value));
    }
}

TEST(RecordEdit, AValueThatCannotBeWrittenIsRefusedWithTheFieldNamed) {
    const struct {
        std::string card;
        const char* field;
        FieldValue value;
        const char* says;
    } cases[] = {
        {RUNOFF, "curve_number", 123456789012345.0f, "curve_number: 1.2345679e+14 does not fit in columns 37-48"},
        {RUNOFF, "cross_section", 1000, "cross_section: 1000 does not fit in columns 13-15"},
        {RUNOFF, "peak", 10, "peak: 10 does not fit in column 61"},
        {RUNOFF, "cross_section", 10.0f, "cross_section: a whole number is needed in columns 13-15"},
        {RUNOFF, "curve_number", std::string("80"), "curve_number: a number is needed in columns 37-48"},
        {RUNOFF, "record_id", std::string("NINE CHRS"), "record_id: 'NINE CHRS' does not fit in columns 73-80"},
        {RUNOFF, "record_id", std::string("A\tB"), "record_id: a control character cannot stand in a card"},
        {RUNOFF, "curve_number", std::numeric_limits<float>::infinity(),
         "curve_number: inf cannot be written in a field"},
        {RUNOFF, "curv_number", 80.0f, "RUNOFF has no field 'curv_number'"},
        {RUNOFF, "rain_depth", 80.0f, "RUNOFF has no field 'rain_depth'"},
        // The cross section 12 ends the short line in column 14: written as the line grows, it would read 120.
        {" 6 RUNOFF 1 12", "curve_number", 75.0f, "curve_number: writing it would change cross_section"},
        {" 6 RUNOFF 1  10       1         2.4X", "curve_number", 75.0f,
         "curve_number: the card cannot be changed field by field (columns 25-36: unreadable number"},
    };
    for (const auto& c : cases) {
        deckmodel::Record record = firstRecord(c.card);
        try {
            record.set(c.field, c.value);
            ADD_FAILURE() << c.field << " accepted: " << record.card;
        } catch (const deckmodel::EditError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(record.card, c.card) << "a refused change altered the card";
    }
}

TEST(RecordEdit, ACardThatDoesNotReadAsItsKindIsKeptAsTextWithWhy) {
    const struct {
        std::string card;
        const char* kind;
        const char* problem;
    } cases[] = {
        {" 6 RUNOFF 1  10       1         2.40,        78.", "RUNOFF",
         "a comma in column 37 moves the fields after it"},
        {" 6 RUNOFF 1  1O       1", "RUNOFF", "columns 13-15: unreadable number ' 1O'"},
        {" 6 RUNOFF 9  10", "TEXT", ""},
        {"hello", "TEXT", ""},
        {"JOB KELPO                                    X1", "JOB", "columns 46-48: unreadable number"},
    };
    for (const auto& c : cases) {
        const deckmodel::Record record = firstRecord(c.card);
        EXPECT_EQ(record.kind(), c.kind) << c.card;
        EXPECT_FALSE(record.named()) << c.card;
        EXPECT_NE(record.problem.find(c.problem), std::string::npos) << record.problem;
        EXPECT_EQ(record.card, c.card);
    }
}

}  // namespace
