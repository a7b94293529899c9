// Tests of the export's text: numbers that read back exactly, the columns of a hydrograph CSV with and
// without a rating, the summary and peaks records, the file names, and plots that are well-formed XML.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "export_xml_check.h"
#include "floodrun/base/summary_records.h"
#include "floodrun/deck/job.h"
#include "floodrun/output/export_csv.h"
#include "floodrun/output/export_names.h"
#include "floodrun/output/export_svg.h"

namespace floodrun {
namespace {

using testing_xml::xmlProblem;

// Splits the text at CR LF and returns the records without their line ends. A tail with no line
// end fails the check below and is left out of the result. A lone LF does not end a record, so it
// stays inside one and makes the comparison with the expected text fail.
std::vector<std::string> records(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        out.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "the last record must end with CR LF";
    return out;
}

// Comparing bit patterns tells 0.0f from -0.0f, which compare equal as floats. The memcpy reads
// the bits without breaking the aliasing rules, as a pointer cast would.
uint32_t bitsOf(float v) {
    uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

TEST(ExportNumbers, ReadBackToTheSameFloat) {
    // The values include both signs of zero, the largest float, the smallest subnormal and the
    // next float after 1, which needs nine significant digits to be told from 1. The literal
    // 16777217 is 2^24 + 1, which a float cannot hold, so the value tested is 16777216.
    const float cases[] = {0.0f,
                           -0.0f,
                           0.1f,
                           0.3f,
                           7.3125f,
                           3000.01f,
                           1.0e-7f,
                           123456.79f,
                           -2.5e-3f,
                           16777217.0f,
                           1.0e25f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::denorm_min(),
                           std::nextafter(1.0f, 2.0f)};
    for (float v : cases) {
        std::string text;
        appendNumber(text, v);
        EXPECT_EQ(bitsOf(std::strtof(text.c_str(), nullptr)), bitsOf(v)) << text;
        // A comma or a quote inside a number would break an unquoted CSV field.
        EXPECT_EQ(text.find_first_of(", \""), std::string::npos) << text;
    }
    std::string text;
    appendNumber(text, 0.1f);
    EXPECT_EQ(text, "0.1");  // the shortest text, not 0.100000001
}

// A rated hydrograph of four ordinates from 1.5 h in steps of 0.25 h, so the times are 1.5, 1.75,
// 2 and 2.25. The export h points into q and work of the same object: a copied fixture would still
// point into the original, so each test builds its own.
struct HydrographFixture {
    std::vector<float> q{0.0f, 50.0f, 200.0f, 400.0f};
    platform::Table<float, RATING_WORK> work;
    HydrographExport h;
    HydrographFixture() {
        const float e[] = {100.0f, 102.0f, 104.0f};
        const float d[] = {0.0f, 100.0f, 300.0f};
        // The rating is stored from index 1 after each base offset, while the local arrays start
        // at 0, hence the k - 1.
        for (int32_t k = 1; k <= 3; ++k) {
            work[WORK_ELEVATION + k] = e[k - 1];
            work[WORK_DISCHARGE + k] = d[k - 1];
        }
        h.outflow = {q.data(), 4, 1.5f, 0.25f};
        h.rating = &work;
        h.ratingPoints = 3;
        h.jobNumber = 1;
        h.passNumber = 2;
        h.alternate = 3;
        h.storm = 4;
        h.operation = 2;
        h.structure = 7;
        // The peak is given to the export as a value of its own. It has to agree with the series
        // by hand: 400 is the fourth ordinate, at 1.5 + 3 * 0.25 = 2.25 h.
        h.peakRate = 400.0f;
        h.peakTime = 2.25f;
    }
};

// The expected elevations follow by straight lines between rating points: 50 cfs is halfway from 0
// to 100, giving 101; 200 is halfway from 100 to 300, giving 103; 400 lies beyond the last point,
// and the last segment's slope of 2 ft per 200 cfs gives 102 + 3 = 105.
TEST(ExportHydrographCsv, TimesDischargesAndElevationsFromTheRating) {
    HydrographFixture f;
    std::string text;
    hydrographCsv(f.h, text);
    // Elevations on the rating, extrapolated beyond its last point as the elevation rows are.
    EXPECT_EQ(records(text), (std::vector<std::string>{"time_h,discharge_cfs,elevation_ft", "1.5,0,100", "1.75,50,101",
                                                       "2,200,103", "2.25,400,105"}));
}

TEST(ExportHydrographCsv, NoElevationColumnWithoutARating) {
    HydrographFixture f;
    // The rating pointer stays set and just the count drops to 1, so the column must depend on the
    // number of points and not on the pointer alone. One point gives no segment to interpolate on.
    f.h.ratingPoints = 1;
    std::string text;
    hydrographCsv(f.h, text);
    const auto r = records(text);
    // The size is asserted, not just expected, because the lines after it index the vector: a
    // heading and four ordinates make five records.
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[0], "time_h,discharge_cfs");
    EXPECT_EQ(r[2], "1.75,50");
}

TEST(ExportSummaryCsv, WordsForFlagsAndEmptyFieldsWhereTheTablePrintsNoNumber) {
    OperationSummaryRecord r;
    r.alternate = 1;
    r.storm = 2;
    // The sign of the identifier carries the kind: -5 comes out as STRUCTURE,5 and the later 12 as
    // XSECTION,12.
    r.identifier = -5;
    r.drainageArea = 0.0f;  // no area: the table prints asterisks for the CSM
    r.rainTable = 2;
    r.antecedentMoisture = 3;
    r.mainTimeIncrement = 0.25f;
    r.mainPeakRate = 93.5f;
    r.mainPeakTime = 16.75f;
    r.mainPeakElevation = 0.0f;  // the table prints dashes
    r.mainPeakKind = PeakKind::FlatTop;
    r.operation = 2;
    std::string text;
    table1CsvHeading(text);
    // The ratio of peak rate to area is passed in as an argument. Here it is a huge number that
    // must not reach the file, since the expected field is empty for an area of 0.
    table1CsvRow(r, 1.0e25f, text);
    // The same record is changed and written again, so fields not set here keep their earlier
    // values. The ratio of 37.4 passed below is 93.5 / 2.5.
    r.identifier = 12;
    r.drainageArea = 2.5f;
    r.mainPeakElevation = 806.25f;
    r.mainPeakKind = PeakKind::LargestOrdinate;
    r.operation = 6;
    table1CsvRow(r, 37.4f, text);
    // An ordinary peak has no flag word, so the last expected row ends with a comma and keeps the
    // same number of fields as the heading.
    r.mainPeakKind = PeakKind::Ordinary;
    table1CsvRow(r, 37.4f, text);
    const auto rows = records(text);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0],
              "alternate,storm,kind,number,operation,drainage_area_sq_mi,rain_table,antecedent_moisture,"
              "main_time_increment_h,start_time_h,rainfall_in,rain_duration_h,runoff_in,peak_elevation_ft,"
              "peak_time_h,peak_rate_cfs,peak_rate_csm,peak_flag");
    EXPECT_EQ(rows[1], "1,2,STRUCTURE,5,RESVOR,0,2,3,0.25,0,0,0,0,,16.75,93.5,,flat_top");
    EXPECT_EQ(rows[2], "1,2,XSECTION,12,DIVERT,2.5,2,3,0.25,0,0,0,0,806.25,16.75,93.5,37.4,peak_at_last_point");
    EXPECT_EQ(rows[3], "1,2,XSECTION,12,DIVERT,2.5,2,3,0.25,0,0,0,0,806.25,16.75,93.5,37.4,");
}

TEST(ExportPeaksCsv, OneColumnPerStormOfTheJob) {
    // The columns are named by storm number and not by position: storms 2 and 5 give storm_2_cfs
    // and storm_5_cfs.
    const int32_t storms[] = {2, 5};
    std::string text;
    table3CsvHeading(storms, text);
    const float peaks[] = {120.5f, 0.0f};
    // With no pass list given, a peak of 0 is written as 0.
    table3CsvRow(-3, 1.25f, 4, peaks, 2, text);
    EXPECT_EQ(records(text),
              (std::vector<std::string>{"kind,number,drainage_area_sq_mi,alternate,storm_2_cfs,storm_5_cfs",
                                        "STRUCTURE,3,1.25,4,120.5,0"}));
}

// A storm no pass computed at the place is an empty field; a computed peak of 0 stays 0.
TEST(ExportPeaksCsv, ACombinationNoPassComputedIsEmpty) {
    std::string text;
    const float peaks[] = {120.5f, 0.0f, 0.0f};
    // The pass list runs parallel to the peaks, and 0 means that no pass computed the storm. The
    // second and third peaks are both 0, but the second becomes an empty field and the third, from
    // pass 2, is written as 0.
    const int32_t passes[] = {1, 0, 2};
    table3CsvRow(20, 1.25f, 1, peaks, 3, text, passes);
    EXPECT_EQ(records(text), (std::vector<std::string>{"XSECTION,20,1.25,1,120.5,,0"}));
}

// Names are made of numbers and fixed words only, whatever values the deck gave.
TEST(ExportNames, NumbersAndFixedWordsOnly) {
    struct Case {
        int32_t pass, alternate, storm, operation, section, structure;
        bool diverted;
        int32_t sequence;
        const char* name;
    };
    const Case cases[] = {
        {1, 1, 1, 1, 10, 0, false, 5, "005-pass1-alt1-storm1-runoff-xsec10"},
        {2, 1, 3, 2, 0, 5, false, 12, "012-pass2-alt1-storm3-resvor-str5"},
        {1, 2, 1, 6, 35, 0, true, 1000, "1000-pass1-alt2-storm1-divert-xsec35-diverted"},
        {-4, -1, 0, 9, 0, 0, false, 1, "001-pass-4-alt-1-storm0-operation-nosection"},
    };
    for (const Case& c : cases) {
        HydrographExport h;
        h.passNumber = c.pass;
        h.alternate = c.alternate;
        h.storm = c.storm;
        h.operation = c.operation;
        h.crossSection = c.section;
        h.structure = c.structure;
        h.diverted = c.diverted;
        EXPECT_EQ(hydrographFileName(h, c.sequence), c.name);
    }
    EXPECT_EQ(crossSectionFileName(4, 2), "002-xsec4-rating");
    EXPECT_EQ(jobFolderName(3), "job3");
}

TEST(ExportPlots, HydrographIsWellFormedWithPeakInflowAndAnyTitle) {
    HydrographFixture f;
    // The inflow is higher and longer than the outflow: it reaches 500 cfs and runs from 1 to 3 h,
    // while the outflow stops at 400 cfs and 2.25 h.
    const std::vector<float> inflow{0.0f, 300.0f, 500.0f, 100.0f, 0.0f};
    f.h.inflow = {inflow.data(), 5, 1.0f, 0.5f};
    // The title holds the characters XML must escape, a control character that XML 1.0 forbids and
    // a byte that is not valid UTF-8 by itself; the last two must each become a question mark. The
    // space after \xe9 also ends the hex escape, which would otherwise take in the C of CHANNEL.
    f.h.title = "DAM <5> & \"RELIEF\" \x01\xe9 CHANNEL";
    std::string svg;
    hydrographSvg(f.h, svg);
    EXPECT_EQ(xmlProblem(svg), "");
    EXPECT_NE(svg.find("Peak 400.00 cfs at 2.25 h"), std::string::npos);
    EXPECT_NE(svg.find("DAM &lt;5&gt; &amp; &quot;RELIEF&quot; ?? CHANNEL"), std::string::npos);
    // With the angle brackets in the search, the word has to be the whole text of an element.
    EXPECT_NE(svg.find(">Inflow<"), std::string::npos);
    EXPECT_NE(svg.find(">Time (hours)<"), std::string::npos);
    EXPECT_NE(svg.find(">Discharge (cfs)<"), std::string::npos);
}

TEST(ExportPlots, HydrographEdgesStayWellFormed) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Series that strain the scaling of the axes: no points, one point, no range, negative values,
    // a NaN in the middle, and a range from -max to max whose width overflows a float to infinity.
    // The time step is 0 as well, so the time axis has no length of its own.
    const std::vector<std::vector<float>> series = {
        {},
        {5.0f},
        {0.0f, 0.0f, 0.0f},
        {-3.0f, -1.0f, 2.0f},
        {1.0f, nan, 4.0f},
        {1.0e30f, 0.0f},
        {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max()}};
    for (const auto& q : series) {
        HydrographExport h;
        h.outflow = {q.data(), static_cast<int32_t>(q.size()), 0.0f, 0.0f};
        std::string svg;
        hydrographSvg(h, svg);
        EXPECT_EQ(xmlProblem(svg), "") << q.size();
        // A coordinate that is not finite could still pass as well-formed XML, so the text is
        // searched for it separately.
        EXPECT_EQ(svg.find("nan"), std::string::npos);
        EXPECT_EQ(svg.find("inf"), std::string::npos);
    }
}

TEST(ExportPlots, AHydrographWithoutFlowSaysSoAndMarksNoPeak) {
    const std::vector<float> zero{0.0f, 0.0f, 0.0f};
    const std::vector<float> base{2.5f, 2.5f};
    struct Case {
        // The case refers to the vector without copying it, so zero and base must outlive the
        // array.
        const std::vector<float>& q;
        float baseflow;
        const char* note;
    };
    // Both series are flat at their baseflow. With a baseflow of 0 the note speaks of no flow,
    // otherwise it gives the baseflow to two decimals.
    const Case cases[] = {{zero, 0.0f, "The hydrograph contains no flow"},
                          {base, 2.5f, "The hydrograph is all baseflow (2.50 cfs)"}};
    for (const Case& c : cases) {
        HydrographExport h;
        h.outflow = {c.q.data(), static_cast<int32_t>(c.q.size()), 0.0f, 0.5f};
        h.baseflow = c.baseflow;
        std::string svg;
        hydrographSvg(h, svg);
        EXPECT_EQ(xmlProblem(svg), "");
        EXPECT_NE(svg.find(c.note), std::string::npos);
        EXPECT_EQ(svg.find("Peak"), std::string::npos);
    }
}

TEST(ExportPlots, CrossSectionMarksPointsBankfullAndStarredExponents) {
    platform::Table<float, MAX_RATING_POINTS> q, a, m;
    const float qs[] = {0.0f, 5.0f, 50.0f, 500.0f};
    const float as[] = {0.0f, 10.0f, 100.0f, 1000.0f};
    // The exponent 2.01 of point 3 gets a star, while 2.004 of point 4, which rounds to 2.00 at
    // two decimals, does not.
    const float ms[] = {1.5f, 1.5f, 2.01f, 2.004f};
    for (int32_t k = 1; k <= 4; ++k) {
        q[k] = qs[k - 1];
        a[k] = as[k - 1];
        m[k] = ms[k - 1];
    }
    // The export keeps pointers to the tables, so clearing q further down changes the second plot
    // without building x again. The last two values are the bankfull discharge and area.
    CrossSectionExport x{1, 7, 4, &q, &a, &m, 50.0f, 100.0f};
    std::string svg;
    crossSectionSvg(x, svg);
    EXPECT_EQ(xmlProblem(svg), "");
    EXPECT_EQ(std::count(svg.begin(), svg.end(), '*'), 2);  // the star of point 3 and its note
    EXPECT_NE(svg.find("B = bankfull: area 100.0 sq ft, discharge 50.0 cfs"), std::string::npos);
    EXPECT_NE(svg.find(">1000<"), std::string::npos);  // a decade label
    // Points 2 to 4 are plotted (point 1 has no flow): three dots.
    EXPECT_EQ(svg.find("<circle", svg.find("<circle", svg.find("<circle", svg.find("<circle") + 1) + 1) + 1),
              std::string::npos);

    // Nothing to plot, and a negative bankfull relation: still a picture, no bankfull mark.
    for (int32_t k = 1; k <= 4; ++k) q[k] = 0.0f;
    x.bankfullDischarge = -5.0f;
    x.bankfullArea = -1.0f;
    // The old picture has to go first, because the checks below look for the absence of the
    // bankfull text that it contains.
    svg.clear();
    crossSectionSvg(x, svg);
    EXPECT_EQ(xmlProblem(svg), "");
    EXPECT_EQ(svg.find("bankfull"), std::string::npos);
    EXPECT_NE(svg.find("No point has both a discharge and an end area above zero"), std::string::npos);
}

// The plot tests rely on an empty answer from the check, which would prove nothing if it accepted
// everything. The faults are a repeated attribute, a bare ampersand and an unclosed element; the
// last text is valid and must pass, with its declaration, single quotes, entity and final newline.
TEST(ExportPlots, TheCheckCatchesMalformedXml) {
    EXPECT_NE(xmlProblem("<svg><line x=\"1\" x=\"2\"/></svg>"), "");
    EXPECT_NE(xmlProblem("<svg><text>a & b</text></svg>"), "");
    EXPECT_NE(xmlProblem("<svg><g></svg>"), "");
    EXPECT_EQ(xmlProblem("<?xml version=\"1.0\"?>\n<svg><g a='1'/>x &amp; y</svg>\n"), "");
}

}  // namespace
}  // namespace floodrun
