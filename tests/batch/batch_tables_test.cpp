// The rows of batch.csv and peaks.csv: quoting of text that holds the separators, the identifier as a
// kind and a number, the empty field of an elevation no rating gives, numbers exactly as held.
#include <gtest/gtest.h>

#include "batch/batch_tables.h"

namespace {

TEST(BatchTables, DeckRowsQuoteOnlyWhatNeedsIt) {
    struct Case {
        batch::DeckRow row;
        std::string text;
    };
    const Case cases[] = {
        {{"d/a.dat", 0, 3, 0, ""}, "d/a.dat,0,3,0,\r\n"},
        {{"b.dat", 1, 2, 1, ""}, "b.dat,1,2,1,\r\n"},
        {{"c,d.dat", 2, 0, 0, "deck.dat: record 33, columns 7-9: unreadable number 'CTN'"},
         "\"c,d.dat\",2,0,0,\"deck.dat: record 33, columns 7-9: unreadable number 'CTN'\"\r\n"},
        {{"q\"uote.dat", 2, 1, 0, "line\nbreak"}, "\"q\"\"uote.dat\",2,1,0,\"line\nbreak\"\r\n"},
    };
    for (const Case& c : cases) {
        std::string out;
        batch::batchCsvRow(c.row, out);
        EXPECT_EQ(out, c.text);
    }
}

TEST(BatchTables, PeakRowsNameTheKindAndLeaveAMissingElevationEmpty) {
    std::string out;
    batch::peaksCsvRow("w.dat", {1, 2, 3, 20, 1.5f, 812.25f, 12.4f, 807.1f, 2.1355f}, out);
    batch::peaksCsvRow("w.dat", {2, 1, 1, -5, 0.1f, 0.0f, 0.0f, 0.0f, 0.0f}, out);
    EXPECT_EQ(out,
              "w.dat,1,2,3,XSECTION,20,1.5,812.25,12.4,807.1,2.1355\r\n"
              "w.dat,2,1,1,STRUCTURE,5,0.1,0,0,,0\r\n");
    std::string heading;
    batch::peaksCsvHeading(heading);
    EXPECT_EQ(heading,
              "deck,job,alternate,storm,kind,number,drainage_area_sq_mi,peak_rate_cfs,peak_time_h,"
              "peak_elevation_ft,runoff_in\r\n");
}

}  // namespace
