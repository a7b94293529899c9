// Tests of the intermediate peaks: the interpolation rules, the PEAKS records up to ENDJOB or the end
// of the deck, summary table 4 with its messages, and the FLOW-FREQ records numbered from 901.
#include "floodrun/summary/ipea.h"

#include <cmath>
#include <string>
#include <vector>

#include "floodrun/summary/sear.h"
#include "layout/errors.h"
#include "tests/summary/summary_harness.h"

namespace floodrun {
namespace {

using namespace summary_test;

// Each case breaks or meets one rule, so the table fixes the order in which the rules are tried.
// The first case is the telling one: its area of 8.0 equals the THRU area, which alone would give
// 1000, yet the zero FROM peak wins and gives the marker. Bad ends therefore have to be tested
// before the nearness to an end.
TEST(IntermediatePeak, AppliesTheFirstRuleThatHolds) {
    struct Case {
        const char* what;
        float qf, af, qt, at, area;
        float expected;
        int32_t notBetween;
    };
    // The areas sit just inside the tolerance: 2.004 is 0.004 from 2.00 and takes 400, 7.996 is
    // 0.004 from 8.00 and takes 1000. With equal end areas the slope of the interpolation would
    // divide by log10(1) = 0, so a point at 5.5 must be turned away as not between them before any
    // slope is formed.
    const std::vector<Case> cases = {
        {"an end at a zero peak gives the marker, even on the other end", 0.0f, 2.0f, 1000.0f, 8.0f, 8.0f,
         NO_INTERPOLATION, 0},
        {"a negative peak", 400.0f, 2.0f, -1.0f, 8.0f, 4.0f, NO_INTERPOLATION, 0},
        {"an end without area", 400.0f, 0.0f, 1000.0f, 8.0f, 4.0f, NO_INTERPOLATION, 0},
        {"within 0.005 of the FROM area", 400.0f, 2.0f, 1000.0f, 8.0f, 2.004f, 400.0f, 0},
        {"within 0.005 of the THRU area", 400.0f, 2.0f, 1000.0f, 8.0f, 7.996f, 1000.0f, 0},
        {"equal areas take the FROM peak", 400.0f, 5.0f, 1000.0f, 5.0f, 5.004f, 400.0f, 0},
        {"above both areas", 400.0f, 2.0f, 1000.0f, 8.0f, 9.0f, NO_INTERPOLATION, 1},
        {"below both areas", 400.0f, 2.0f, 1000.0f, 8.0f, 1.0f, NO_INTERPOLATION, 1},
        {"equal areas with the point beside them", 400.0f, 5.0f, 1000.0f, 5.0f, 5.5f, NO_INTERPOLATION, 1},
    };
    for (const Case& c : cases) {
        // The start value 7 is neither of the two results, so a rule that returned without setting
        // the flag would show up here. The flag has to be written to 0 as well as to 1.
        int32_t notBetween = 7;
        EXPECT_EQ(intermediatePeak(c.qf, c.af, c.qt, c.at, c.area, notBetween), c.expected) << c.what;
        EXPECT_EQ(notBetween, c.notBetween) << c.what;
    }
}

TEST(IntermediatePeak, InterpolatesOnALogLogScaleInEitherOrder) {
    int32_t notBetween = 0;
    // b = log10(2.5) / log10(4) = 0.66096; 400 x 2^0.66096 = 632.46.
    const float forward = intermediatePeak(400.0f, 2.0f, 1000.0f, 8.0f, 4.0f, notBetween);
    // The peak follows QF x (area / AF)^b with b = log10(QT / QF) / log10(AT / AF), which is a
    // straight line on log-log paper. A linear interpolation would give 600 at 4.0 and fail.
    EXPECT_NEAR(forward, 632.456f, 0.005f);
    // The comparison is exact, not within a tolerance: exchanging the two ends must not change
    // even the last bit of the result.
    EXPECT_EQ(intermediatePeak(1000.0f, 8.0f, 400.0f, 2.0f, 4.0f, notBetween), forward);
    // An area of 2.006 lies 0.006 from the FROM area, just past the 0.005 tolerance, so it is
    // interpolated: 400 x 1.003^0.660964 is about 400.79, not the 400 that the nearness rule would
    // give.
    EXPECT_NEAR(intermediatePeak(400.0f, 2.0f, 1000.0f, 8.0f, 2.006f, notBetween), 400.0f * powf(1.003f, 0.660964f),
                0.001f);
}

// The fixture writes the summary lists, areas and peaks straight into the job, so these tests do
// not depend on suma. The order of the calls matters: the lists first, then the peaks, then the
// deck, then ipea. The static helpers build input records and the printed lines expected from
// them.
class Ipea : public SummaryTest {
protected:
    // The summary data suma leaves behind: sorted lists, areas by identifier and peaks.
    void summarised(const std::vector<int32_t>& alternates, const std::vector<int32_t>& storms,
                    const std::vector<std::pair<int32_t, float>>& identifiers) {
        // The lists count from 1, so each count is raised before its slot is filled. A second call
        // adds to the lists and does not replace them. Nothing is sorted here, so the caller gives
        // the values in the order they should stand.
        SummaryArea& s = job->summary;
        s.summaryWritten = 1;
        for (int32_t v : alternates) s.alternates[++s.alternateCount] = v;
        for (int32_t v : storms) s.storms[++s.stormCount] = v;
        for (const auto& [id, area] : identifiers) {
            s.identifiers[++s.identifierCount] = id;
            // The area stands at the same position as its identifier in the other list; the two
            // are tied only by that index.
            job->summaryTables.summaryAreas[s.identifierCount] = area;
        }
    }
    // The peak of alternate and storm positions a and st at an identifier.
    void peak(int32_t a, int32_t st, int32_t identifier, float q) {
        const SummaryArea& s = job->summary;
        // The same key and list are passed twice because sear matches pairs; this turns it into a
        // search on one key. It gives 0 when the identifier is absent, which the assertion below
        // catches before 0 is used as a position.
        const int32_t i = sear(s.identifierCount, identifier, identifier, s.identifiers, s.identifiers);
        ASSERT_GT(i, 0);
        // The position depends on the storm and identifier counts, so the lists must be complete
        // before a peak is stored. With 3 storms and 4 identifiers, alternate 2, storm 1,
        // identifier 1 is slot 13; with a fifth identifier it would be slot 16, and peaks stored
        // earlier would be read from the wrong places.
        job->summaryTables.summaryMatrix[matrixIndex(a, st, i, s.stormCount, s.identifierCount)] = q;
    }
    // Sections 4 (2.00 sq mi) and 7 (8.00) with 400 and 1000 cfs in every alternate and storm, and
    // structure 2 (3.00) with 300.
    void twoSections(int32_t alternates, int32_t storms) {
        std::vector<int32_t> a, s;
        for (int32_t k = 1; k <= alternates; ++k) a.push_back(k);
        for (int32_t k = 1; k <= storms; ++k) s.push_back(k);
        // Structures are held as negative identifiers, so structure 2 is -2 and comes first in
        // ascending order.
        summarised(a, s, {{-2, 3.0f}, {4, 2.0f}, {7, 8.0f}});
        for (int32_t k = 1; k <= alternates; ++k)
            for (int32_t st = 1; st <= storms; ++st) {
                // Every alternate and storm gets the same peaks, so a point has one expected value
                // throughout: 632.46 for an area of 4.00 between sections 4 and 7.
                peak(k, st, 4, 400.0f);
                peak(k, st, 7, 1000.0f);
                peak(k, st, -2, 300.0f);
            }
    }
    // A PEAKS record: FROM and THRU (cross section, structure) and up to four points.
    static std::string peaksCard(int32_t fromSection, int32_t fromStructure, int32_t thruSection, int32_t thruStructure,
                                 const std::vector<std::pair<std::string, std::string>>& points) {
        std::string c = card({{4, "PEAKS"}});
        // The record is widened to 80 columns first, so that each field can be replaced by
        // position without running past the end of the string.
        c.resize(80, ' ');
        // Right-justifies a text in a field given by its last column, counted from 1. For put(15,
        // 3, "4") the field is columns 13 to 15 and receives two blanks and the 4. The text must
        // not be longer than the field, since the padding is an unsigned difference.
        auto put = [&](int32_t last, int32_t width, const std::string& text) {
            if (text.empty()) return;
            const std::string field = std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
            c.replace(static_cast<size_t>(last - width), static_cast<size_t>(width), field);
        };
        // A number of 0 leaves its field blank. With all four at 0 the record names no end points
        // at all, which is how the tests ask for those of the previous record.
        if (fromSection) put(15, 3, std::to_string(fromSection));
        if (fromStructure) put(17, 2, std::to_string(fromStructure));
        if (thruSection) put(21, 3, std::to_string(thruSection));
        if (thruStructure) put(23, 2, std::to_string(thruStructure));
        for (size_t k = 0; k < points.size(); ++k) {
            // A point takes 12 columns, six for its name and six for its area. The first starts in
            // column 25 and the fourth in column 61, ending in column 72, so four points fit the
            // record.
            const int32_t first = 25 + 12 * static_cast<int32_t>(k);
            // The name must be exactly six characters, blanks included. A shorter or longer one
            // would change the length of the string and shift the columns behind it.
            c.replace(static_cast<size_t>(first - 1), 6, points[k].first);
            put(first + 11, 6, points[k].second);
        }
        while (!c.empty() && c.back() == ' ') c.pop_back();
        return c;
    }
    static std::string endjob() { return card({{4, "ENDJOB"}, {11, "2"}}); }
    static std::string records(const std::vector<std::string>& cards) { return harness::deckOf(cards); }
    static std::string row(int32_t alternate, const std::vector<std::string>& values) {
        std::string l = line({{4, "ALTERNATE"}, right(17, std::to_string(alternate))});
        for (size_t k = 0; k < values.size(); ++k) {
            // Values end in columns 41, 51, 61 and so on. The ten asterisks of the marker fill a
            // whole column, so two of them side by side stand without a blank between them.
            const auto [column, text] = right(41 + 10 * static_cast<int>(k), values[k]);
            if (l.size() < static_cast<size_t>(column - 1)) l.resize(static_cast<size_t>(column - 1), ' ');
            l += text;
        }
        return l;
    }
    static std::string pointLine(const std::string& id, const std::string& area, const std::string& from,
                                 const std::string& fromNumber, const std::string& thru,
                                 const std::string& thruNumber) {
        // The underlining joins the words of the line, so blanks between columns 1 and 32 read as
        // underscores in the printed text. That is why the tests look for PT___1 and not for the
        // name as it was punched.
        return underlined(line({{1, id},
                                right(15, area),
                                {18, from},
                                right(23, fromNumber),
                                {24, " + "},
                                {27, thru},
                                right(32, thruNumber)}),
                          1, 32);
    }
    static std::string echo(const std::string& record) {
        // The echoed record is filled to its full 80 columns, so the closing mark stands in the
        // same place however short the record was.
        std::string image = record;
        image.resize(80, ' ');
        return "        >>>" + image + "<<<";
    }
};

TEST_F(Ipea, Table4FromAFixtureDeck) {
    job->status.valkOption = true;
    twoSections(2, 2);
    deck(fixture("peaks_between.dat"));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int heading = find(lines, "SUMMARY TABLE 4");
    ASSERT_GE(heading, 0);
    // PT 2 has the area of the FROM section, so it takes 400.00 without interpolation. The list
    // stops after the line of PT 4 because its area of 2.50 lies below both 3.00 and 8.00: a
    // message comes next and not a row.
    const std::vector<std::string> expected = {
        "SUMMARY TABLE 4 - DISCHARGES (CFS) AT INTERMEDIATE SECTIONS FOR ALL STORMS AND ALTERNATES",
        "",
        line({{1, "INTER."}, {10, "DRAINAGE"}}),
        line({{1, "SECT."}, {12, "AREA"}, {21, "LOCATED"}, {33, "STORM NUMBERS.........."}}),
        line({{2, "ID"}, {10, "(SQ MI)"}, {21, "BETWEEN"}, right(39, "1"), right(49, "2")}),
        "",
        pointLine("PT   1", "4.00", "SEC", "4", "SEC", "7"),
        row(1, {"632.46", "632.46"}),
        row(2, {"632.46", "632.46"}),
        "",
        pointLine("PT   2", "2.00", "SEC", "4", "SEC", "7"),
        row(1, {"400.00", "400.00"}),
        row(2, {"400.00", "400.00"}),
        "",
        pointLine("PT   3", "4.00", "SEC", "7", "SEC", "4"),  // FROM and THRU reversed
        row(1, {"632.46", "632.46"}),
        row(2, {"632.46", "632.46"}),
        "",
        pointLine("PT   4", "2.50", "STR", "2", "SEC", "7"),
    };
    ASSERT_GE(lines.size(), static_cast<size_t>(heading) + expected.size());
    for (size_t k = 0; k < expected.size(); ++k)
        EXPECT_EQ(lines[static_cast<size_t>(heading) + k], expected[k]) << "line " << k;

    const std::vector<std::string> cards = punched();
    // Four points with two alternates give eight records, as the two storms fit one record. The
    // point outside its end points is counted too.
    ASSERT_EQ(cards.size(), 8u);
    EXPECT_EQ(cards[0], line({{1, "FLOW-FREQ PT   1"},
                              right(30, "632.46"),
                              right(40, "632.46"),
                              {71, "ALT"},
                              right(76, "1"),
                              right(80, "901")}));
    // The records run by point and then by alternate, with one number sequence over all of them:
    // PT 2 with alternate 2 is the fourth record and carries 904, and PT 4 with alternate 2 ends
    // at 908.
    EXPECT_EQ(cards[3].substr(0, 16), "FLOW-FREQ PT   2");
    EXPECT_EQ(cards[3].substr(70, 10), "ALT  2 904");
    EXPECT_EQ(cards[7].substr(70, 10), "ALT  2 908");
}

TEST_F(Ipea, APointOutsideTheEndPointsGivesAsterisksAndAMessagePerAlternate) {
    job->status.valkOption = true;
    twoSections(2, 2);
    const std::string record = peaksCard(4, 0, 7, 0, {{"PT   9", "9.00"}});
    deck(records({record, endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const std::string message =
        "IPEAKS - INT.PEAK LOCATION(PT   9) WITH AREA OF    9.00 IS NOT BETWEEN    2.00(SEC  4) OR    "
        "8.00(SEC  7)";
    // Two alternates with two storms each give two messages, not four: the message belongs to the
    // row and not to the single value.
    EXPECT_EQ(count(lines, message), 2);
    const int first = find(lines, message);
    ASSERT_GE(first, 2);
    EXPECT_EQ(lines[static_cast<size_t>(first) - 1], "");
    EXPECT_EQ(lines[static_cast<size_t>(first) - 2], "");
    EXPECT_EQ(lines[static_cast<size_t>(first) + 1], row(1, {"**********", "**********"}));
    // One alternate takes four lines here: the message, its row and two blank lines. The second
    // message therefore stands four lines after the first.
    EXPECT_EQ(lines[static_cast<size_t>(first) + 4], message);
    EXPECT_EQ(lines[static_cast<size_t>(first) + 5], row(2, {"**********", "**********"}));
    // V(1) is not 0, so the records are written, with the marker as asterisks.
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], line({{1, "FLOW-FREQ PT   9"},
                              right(30, "**********"),
                              right(40, "**********"),
                              {71, "ALT"},
                              right(76, "1"),
                              right(80, "901")}));
}

TEST_F(Ipea, StructureEndPointsAreLabelledStr) {
    twoSections(1, 1);
    // This call puts -5 behind the identifiers already there and changes their count after the
    // peaks were stored. That works only because there is one alternate and one storm: the
    // position is then just that of the identifier, whatever the count. With a second storm the
    // stored peaks would no longer be found.
    summarised({}, {}, {{-5, 1.0f}});  // structure 5 joins the identifiers, without peaks
    // The area of 2.00 lies between 1.00 and 3.00, so the asterisks can come only from the peak of
    // 0 at structure 5 and not from the areas.
    deck(records({peaksCard(0, 2, 0, 5, {{"ABCDEF", "2.00"}}), endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, pointLine("ABCDEF", "2.00", "STR", "2", "STR", "5")), 1);
    // Structure 5 has no peak: the marker, without a message.
    EXPECT_EQ(count(lines, row(1, {"**********"})), 1);
    EXPECT_EQ(count(lines, "NOT BETWEEN"), 0);
}

TEST_F(Ipea, APointNamedAgainIsADuplicateAndBlankOrAreaLessPointsAreSkipped) {
    twoSections(1, 1);
    // Only the first of the three points is usable: the second has a blank name and the third an
    // area of zero. Neither may print a line or stop the rest of the record.
    const std::string first = peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}, {"      ", "3.00"}, {"PT   5", "0.00"}});
    // The repeated name comes with another area, 6.00, and behind a new point, so the test shows
    // that the duplicate is dropped while the other point of the same record is kept.
    const std::string second = peaksCard(4, 0, 7, 0, {{"PT   2", "5.00"}, {"PT   1", "6.00"}});
    deck(records({first, second, endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "PT___1"), 1);
    EXPECT_EQ(count(lines, "PT___2"), 1);
    EXPECT_EQ(count(lines, "PT___5"), 0);
    EXPECT_EQ(count(lines, "3.00"), 0);
    const int duplicate = find(lines, "IPEAKS - DUPLICATE ID(PT   1) FOUND (IGNORED)");
    // Points are handled from left to right, so the message for PT 1 follows the output of PT 2.
    // The echo below it shows the whole record, not just the refused point.
    ASSERT_GT(duplicate, find(lines, "PT___2"));
    EXPECT_EQ(lines[static_cast<size_t>(duplicate) + 1], echo(second));
}

TEST_F(Ipea, SixStormsGiveTwoRecordsPerAlternateFrom901) {
    job->status.valkOption = true;
    twoSections(2, 6);
    // The point has the area of section 4, so it takes the FROM peaks as they are: 500 for storm 3
    // and 400 for the other five. Only alternate 1 is out of order.
    peak(1, 3, 4, 500.0f);  // storm 3 higher at the FROM end: the row is reordered
    peak(1, 3, 7, 1250.0f);
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   1", "2.00"}}), endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 4u);
    // A record holds five peaks. The six are sorted before they are divided, so 500.00 moves to
    // the front of record 901 and the sixth value goes alone onto 902.
    EXPECT_EQ(cards[0], line({{1, "FLOW-FREQ PT   1"},
                              right(30, "500.00"),
                              right(40, "400.00"),
                              right(50, "400.00"),
                              right(60, "400.00"),
                              right(70, "400.00"),
                              {71, "ALT"},
                              right(76, "1"),
                              right(80, "901")}));
    EXPECT_EQ(cards[1],
              line({{1, "FLOW-FREQ PT   1"}, right(30, "400.00"), {71, "ALT"}, right(76, "1"), right(80, "902")}));
    // The number runs on from one alternate to the next; it does not start again at 901 within a
    // call.
    EXPECT_EQ(cards[2].substr(70, 10), "ALT  2 903");
    EXPECT_EQ(cards[3].substr(70, 10), "ALT  2 904");
    const std::vector<std::string> lines = printed();
    // The row itself keeps storm order; the note comes once, at the end.
    EXPECT_EQ(count(lines, row(1, {"400.00", "400.00", "500.00", "400.00", "400.00", "400.00"})), 1);
    EXPECT_EQ(lines.back(), "VALKO/DUNO \"FLOW-FREQ\" PEAKS FOR PEAKS DATA REORDERED IN DESCENDING ORDER");
    EXPECT_EQ(count(lines, "REORDERED"), 1);
}

TEST_F(Ipea, TheEndOfTheDeckEndsTheGroupAndEndjobIsConsumed) {
    twoSections(1, 1);
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}})}));
    ipea(printer(), run, *job);
    EXPECT_EQ(run.deck->tryNextRecord(), nullptr);

    // The record after the ENDJOB shows where reading stops. If ipea read one record too many, the
    // JOB record of the next job would be lost; if it left the ENDJOB, that would come back here
    // instead.
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   2", "4.00"}}), endjob(), "JOB KELPO"}));
    ipea(printer(), run, *job);
    const layout::Record* next = run.deck->tryNextRecord();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->image().substr(0, 9), "JOB KELPO");
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "PT___1"), 1);
    EXPECT_EQ(count(lines, "PT___2"), 1);
}

TEST_F(Ipea, OtherRecordsAreReportedAndSkippedUpToTheEndjob) {
    twoSections(1, 1);
    // A PEAKS group not closed by ENDJOB runs on into the next job; its JOB and TITLE records carry
    // letters where a PEAKS record has numbers.
    const std::string jobRecord = "JOB KELPO  HOLDOUT  VALK      FULLPRINT";
    const std::string title = card({{1, "TITLE"}, {11, "ANOTHER WATERSHED"}});
    deck(records({jobRecord, title, peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}}), endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    // Both foreign records are reported, and the PEAKS record after them is still worked. The name
    // has to be examined before the numeric fields are read, since letters in such a field end the
    // run with an error.
    EXPECT_EQ(count(lines, "IPEAKS - UNEXPECTED RECORD FOUND (IGNORED)"), 2);
    const int first = find(lines, "IPEAKS - UNEXPECTED RECORD FOUND (IGNORED)");
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[static_cast<size_t>(first) + 1], echo(jobRecord));
    EXPECT_EQ(lines[static_cast<size_t>(first) + 5], echo(title));
    EXPECT_EQ(count(lines, "PT___1"), 1);
}

TEST_F(Ipea, EndPointsNotSummarisedOrNotGivenIgnoreTheRecord) {
    twoSections(1, 1);
    // This record comes first, so there are no earlier end points for its blank fields to fall
    // back on, and it is refused like one that names an unknown section.
    const std::string blankFirst = peaksCard(0, 0, 0, 0, {{"PT   1", "4.00"}});
    const std::string unknown = peaksCard(4, 0, 9, 0, {{"PT   2", "4.00"}});
    const std::string known = peaksCard(4, 0, 7, 0, {{"PT   3", "4.00"}});
    const std::string blankAfter = peaksCard(0, 0, 0, 0, {{"PT   4", "5.00"}});
    deck(records(
        {blankFirst, unknown, known, blankAfter, endjob(), peaksCard(0, 0, 0, 0, {{"PT   5", "6.00"}}), endjob()}));
    ipea(printer(), run, *job);
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const std::string message = " IPEAKS - FROM OR TO SECTION/STRUCTURE NOT FOUND. RECORD IGNORED";
    EXPECT_EQ(count(lines, message), 2);
    const int first = find(lines, message);
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[static_cast<size_t>(first) + 1], echo(blankFirst));
    EXPECT_EQ(lines[static_cast<size_t>(first) + 5], echo(unknown));
    EXPECT_EQ(count(lines, "PT___1"), 0);
    EXPECT_EQ(count(lines, "PT___2"), 0);
    // A record with blank FROM and THRU uses the end points of the previous record of the job,
    // also in a later call.
    EXPECT_EQ(count(lines, pointLine("PT   4", "5.00", "SEC", "4", "SEC", "7")), 1);
    // This point belongs to the second call, whose only record names no ends. Sections 4 and 7
    // must therefore outlive the first call.
    EXPECT_EQ(count(lines, pointLine("PT   5", "6.00", "SEC", "4", "SEC", "7")), 1);
}

TEST_F(Ipea, ANewCallPrintsItsHeadingOnANewPageAndNumbersFrom901Again) {
    job->status.valkOption = true;
    twoSections(1, 1);
    // Both groups use the same name on purpose. The second is no duplicate, because the names
    // already seen count for one call only.
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}}), endjob(), peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}}),
                  endjob()}));
    ipea(printer(), run, *job);
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, "SUMMARY TABLE 4"), 2);
    EXPECT_EQ(count(lines, "PAGE   2"), 1);
    EXPECT_EQ(count(lines, "DUPLICATE"), 0);
    const std::vector<std::string> cards = punched();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].substr(76, 4), " 901");
    EXPECT_EQ(cards[1].substr(76, 4), " 901");
}

TEST_F(Ipea, RowsContinueOnANewPageUnderTheHeadingAndThePointLine) {
    // Before alternate 36 the page holds 7 heading lines, 35 rows and 7 blank lines, 49 in all, so
    // one more reaches the limit of 50 and the row moves to the next page.
    twoSections(60, 1);
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   1", "4.00"}}), endjob()}));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    const int page2 = find(lines, "PAGE   2");
    ASSERT_GT(page2, 0);
    const int heading = find(lines, "SUMMARY TABLE 4", page2);
    const int point = find(lines, "PT___1", page2);
    ASSERT_GT(heading, page2);
    ASSERT_GT(point, heading);
    // 5 + 2 lines, then rows of one line and a blank after every five: the reservation for
    // alternate 36 reaches 50 lines.
    EXPECT_EQ(lines[static_cast<size_t>(point) + 1], row(36, {"632.46"}));
    EXPECT_EQ(lines[static_cast<size_t>(point) + 5], row(40, {"632.46"}));
    EXPECT_EQ(lines[static_cast<size_t>(point) + 6], "");
    // The last row of the first page is not printed again; only the heading and the point line are
    // repeated.
    EXPECT_EQ(find(lines, row(35, {"632.46"}), page2), -1);
}

TEST_F(Ipea, PointsBeyondTheCapacityOfACallAreRefused) {
    twoSections(1, 1);
    std::vector<std::string> cards;
    // 76 records of four points give 304 names, PT1000 to PT1303, which is four more than a call
    // can hold. PT1299 is the 300th and last to be accepted, and PT1300 the first to be refused.
    for (int32_t r = 0; r < 76; ++r) {
        std::vector<std::pair<std::string, std::string>> points;
        for (int32_t k = 0; k < 4; ++k) {
            std::string id = std::to_string(1000 + 4 * r + k);
            points.push_back({"PT" + id, "4.00"});
        }
        cards.push_back(peaksCard(4, 0, 7, 0, points));
    }
    // There is no ENDJOB here, so the group closes at the end of the deck.
    deck(records(cards));
    ipea(printer(), run, *job);
    const std::vector<std::string> lines = printed();
    EXPECT_EQ(count(lines, pointLine("PT1299", "4.00", "SEC", "4", "SEC", "7")), 1);
    EXPECT_EQ(count(lines, pointLine("PT1300", "4.00", "SEC", "4", "SEC", "7")), 0);
    EXPECT_EQ(count(lines, "IPEAKS - MORE THAN 300 INTERMEDIATE POINTS. ID(PT1300) IGNORED"), 1);
    EXPECT_EQ(count(lines, "IPEAKS - MORE THAN 300 INTERMEDIATE POINTS. ID(PT1303) IGNORED"), 1);
    EXPECT_EQ(count(lines, row(1, {"632.46"})), 300);
}

TEST_F(Ipea, AnUnreadableAreaOnAPeaksRecordEndsTheRun) {
    twoSections(1, 1);
    // The area holds two letters O where zeros belong. A zero area would merely be skipped; one
    // that cannot be read throws out of ipea.
    deck(records({peaksCard(4, 0, 7, 0, {{"PT   1", "4.OO"}}), endjob()}));
    EXPECT_THROW(ipea(printer(), run, *job), layout::FieldError);
}

}  // namespace
}  // namespace floodrun
