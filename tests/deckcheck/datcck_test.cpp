// The numeric field check: one table of fields, each with the real and integer values it must
// give and the format lines, in their order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "deckcheck/checkers.h"

namespace {

using deckcheck::FieldKind;

// Keeps the text at position 81 of every line written.
class Lines final : public layout::RecordSink {
public:
    // The bool argument is ignored, so these cases check only the text of a line.
    void putRecord(std::string_view text, bool) override {
        // The view is copied because the trimming below changes the text. A line of blanks alone
        // becomes empty and so ends up as a short line.
        std::string line(text);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Index 81 is the 82nd character. A line that ends before it is kept under a marker that
        // matches no expected text, so it shows up in the failure instead of making substr throw.
        lines.push_back(line.size() > 81 ? line.substr(81) : "<short line: " + line + ">");
    }
    std::vector<std::string> lines;
};

struct Case {
    const char* name;
    const char* field;  // the characters of the field, placed at `first`
    // Columns count from 1 and both ends belong to the field: 25 to 36 takes 12 characters.
    int32_t first;
    int32_t last;
    FieldKind kind;
    float real;
    // The real value cut toward zero, so -2.5 gives -2. Beyond the int32_t range it is held at
    // INT32_MAX or -INT32_MAX, not INT32_MIN.
    int32_t integer;
    // Empty when the field must give no line at all. The spacing around the column numbers differs
    // between messages and must match exactly.
    std::vector<std::string> lines;
};

const FieldKind R = FieldKind::RealField;
const FieldKind I = FieldKind::IntegerField;

const Case CASES[] = {
    {"blank real", "            ", 25, 36, R, 0.0f, 0, {}},
    {"blank integer", "   ", 13, 15, I, 0.0f, 0, {}},
    {"real with point", "         1.5", 25, 36, R, 1.5f, 1, {}},
    {"real without point takes no implied decimals",
     "          12",
     25,
     36,
     R,
     12.0f,
     12,
     {"***DECIMAL MISSING IN FIELD FROM   25 - 36"}},
    {"integer with point", "  3.", 13, 16, I, 3.0f, 3, {"***DECIMAL INCLUDED IN FIELD FROM  13 - 16"}},
    {"integer left-justified", "3  ", 13, 15, I, 3.0f, 3, {"***TRAILING BLANKS IN INTEGER FIELD FROM 13 - 15"}},
    {"real left-justified is only missing its point",
     "3  ",
     13,
     15,
     R,
     3.0f,
     3,
     {"***DECIMAL MISSING IN FIELD FROM   13 - 15"}},
    {"embedded blank", "       1 2.5", 25, 36, R, 12.5f, 12, {"***EMBEDDED BLANKS IN FIELD FROM   25 - 36"}},
    {"further points continue the fraction",
     "       1.2.3",
     25,
     36,
     R,
     1.23f,
     1,
     {"***TOO MANY DECIMALS IN FIELD FROM 25 - 36"}},
    {"negative real", "        -2.5", 25, 36, R, -2.5f, -2, {"???NEGATIVE VALUE IN FIELD FROM 25- 36"}},
    {"two minus signs stay positive", "--5", 13, 15, I, 5.0f, 5, {"***TOO MANY MINUS SIGNS IN FIELD FROM 13- 15"}},
    {"minus after a digit is illegal", " 5-", 13, 15, I, 5.0f, 5, {"***ILLEGAL CHARACTER IN FIELD FROM 13 - 15"}},
    {"plus sign is illegal", " +5", 13, 15, I, 5.0f, 5, {"***ILLEGAL CHARACTER IN FIELD FROM 13 - 15"}},
    {"exponent letter is illegal",
     "         5E2",
     25,
     36,
     R,
     52.0f,
     52,
     {"***DECIMAL MISSING IN FIELD FROM   25 - 36", "***ILLEGAL CHARACTER IN FIELD FROM 25 - 36"}},
    {"lower-case letter is illegal", "  x", 13, 15, I, 0.0f, 0, {"***ILLEGAL CHARACTER IN FIELD FROM 13 - 15"}},
    {"minus sign alone", "  -", 13, 15, I, 0.0f, 0, {"???NEGATIVE VALUE IN FIELD FROM 13- 15"}},
    {"one-column location", "4", 23, 23, I, 4.0f, 4, {}},
    {"every fault in order",
     "-1.2 x-.  ",
     25,
     34,
     I,
     -1.2f,
     -1,
     {"***DECIMAL INCLUDED IN FIELD FROM  25 - 34", "***TOO MANY DECIMALS IN FIELD FROM 25 - 34",
      "***EMBEDDED BLANKS IN FIELD FROM   25 - 34", "***ILLEGAL CHARACTER IN FIELD FROM 25 - 34",
      "***TRAILING BLANKS IN INTEGER FIELD FROM 25 - 34", "???NEGATIVE VALUE IN FIELD FROM 25- 34"}},
    {"twelve digits are held at the integer limit",
     "999999999999",
     25,
     36,
     R,
     999999995904.0f,
     INT32_MAX,
     {"***DECIMAL MISSING IN FIELD FROM   25 - 36"}},
    {"twelve negative digits",
     "-99999999999",
     25,
     36,
     R,
     -99999997952.0f,
     -INT32_MAX,
     {"***DECIMAL MISSING IN FIELD FROM   25 - 36", "???NEGATIVE VALUE IN FIELD FROM 25- 36"}},
};

TEST(Datcck, FieldsGiveTheirValuesAndLines) {
    for (const Case& c : CASES) {
        SCOPED_TRACE(c.name);
        deckcheck::CheckRecord record;
        std::string field(c.field);
        // A row whose text does not fill its columns ends the whole test here, before the copy, so
        // the rows after it are not run.
        ASSERT_EQ(static_cast<int32_t>(field.size()), c.last - c.first + 1);
        // Other columns hold characters that must not be looked at.
        record.card.fill('X');
        // Column 25 is index 24. The copy adds no terminating null, so the column after the field
        // keeps its X.
        field.copy(record.card.data() + (c.first - 1), field.size());
        Lines lines;
        // No row expects -99, so a result that datcck leaves unset fails the comparison.
        float real = -99.0f;
        int32_t integer = -99;
        deckcheck::datcck(record, lines, c.first, c.last, c.kind, real, integer);
        // Allows a few units in the last place, since a value such as 1.23 has no exact float.
        EXPECT_FLOAT_EQ(real, c.real);
        EXPECT_EQ(integer, c.integer);
        // Compares the whole list, so a missing, extra or reordered line fails.
        EXPECT_EQ(lines.lines, c.lines);
    }
}

}  // namespace
