// Whole decks through floodrun's executive phase: the COMPUT walk in one pass and in two, edits of
// the list with a listing between passes over READHD hydrographs, and the punched READHD round trip.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/columns.h"
#include "tests/support/floodrun_harness.h"
#include "tests/support/floodrun_machine.h"

namespace {

using Machine = floodrun::harness::FloodrunMachine;
// A card as a line of the deck (trailing blanks dropped, no line end).
constexpr auto card = &floodrun::harness::deckLine;
constexpr auto lines = &floodrun::harness::splitLines;
std::string deck(std::initializer_list<std::string> records) { return floodrun::harness::deckOf(records); }
int count(const std::string& text, std::string_view what) {
    return static_cast<int>(floodrun::harness::occurrences(text, what));
}

std::string executiveDeck(const std::string& name) {
    std::ifstream in(std::string(TESTS_DIR) + "/decks/executive/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The index of the first line at or after `from` that starts with `text`, or the number of lines.
size_t find(const std::vector<std::string>& l, const std::string& text, size_t from = 0) {
    for (size_t i = from; i < l.size(); ++i)
        if (l[i].rfind(text, 0) == 0) return i;
    return l.size();
}

const std::string OPERATION = "\nOPERATION ";  // an operation's report, not a listing

// RUNOFF 1, REACH 2, RUNOFF 2, ADDHYD 2, REACH 3, RUNOFF 3, ADDHYD 3, REACH 4 with PEAK: FROM 1 THRU 3
// reports the first seven. A second COMPUT of the same pass does not find section 1 again.
TEST(FloodrunExecutive, ASecondComputOfThePassDoesNotFindARunSection) {
    Machine m;
    auto o = m.batch(executiveDeck("walk_same_pass.dat"));
    EXPECT_EQ(o.status, 1);
    const std::string p = m.print();
    EXPECT_EQ(count(p, OPERATION), 7);
    EXPECT_EQ(count(p, "OPERATION ADDHYD   CROSS SECTION   3"), 1);
    EXPECT_EQ(count(p, "OPERATION REACH    CROSS SECTION   4"), 0);
    EXPECT_NE(p.find("***ERROR-FROM XSECTION/STRUCTURE NOT FOUND"), std::string::npos);
    EXPECT_EQ(count(o.console, "COMPUTATIONS COMPLETED, ALT  1, STORM  1, XSEC"), 7);
    EXPECT_EQ(count(o.console, "STORM  2"), 0);
}

TEST(FloodrunExecutive, AfterEndcmpTheComputFindsItsFromSectionAgain) {
    Machine m;
    auto o = m.batch(executiveDeck("walk_two_passes.dat"));
    EXPECT_EQ(o.status, 0) << o.error;
    const std::string p = m.print();
    EXPECT_EQ(count(p, OPERATION), 7 + 8);
    EXPECT_EQ(count(p, "OPERATION REACH    CROSS SECTION   4"), 1);
    EXPECT_NE(p.find("COMPUTATIONS COMPLETED FOR PASS   1"), std::string::npos);
    EXPECT_EQ(count(o.console, "STORM  2, XSEC   4"), 1);
    // The same storm computed twice gives the same peaks.
    const auto l = lines(p);
    const size_t first = find(l, "OPERATION ADDHYD   CROSS SECTION   3");
    const size_t second = find(l, "OPERATION ADDHYD   CROSS SECTION   3", first + 1);
    ASSERT_LT(second, l.size());
    EXPECT_EQ(l[first + 3], l[second + 3]);
    EXPECT_NE(l[first + 3].find("1736.75"), std::string::npos);
}

// Three passes over the same READHD hydrographs: as read, after INSERT and ALTER (the move of
// location 5 to 7 and the sum of 4 and 7 give the same sum), and after DELETE and ALTER back.
TEST(FloodrunExecutive, EditsBetweenPassesChangeTheListAndNotTheResult) {
    Machine m;
    auto o = m.batch(executiveDeck("edits_two_passes.dat"));
    EXPECT_EQ(o.status, 0) << o.error;
    const auto l = lines(m.print());
    const std::string p = m.print();
    EXPECT_EQ(count(p, "COMPUTATIONS COMPLETED FOR PASS"), 2);
    EXPECT_EQ(count(p, "CHANGES TO STANDARD CONTROL LIST FOLLOW"), 2);
    EXPECT_EQ(count(p, "LISTING OF CURRENT DATA"), 1);

    // The listing shows the inserted move after the records of section 10, and the altered sum.
    const size_t listed = find(l, std::string(20, ' ') + "STANDARD CONTROL INSTRUCTIONS");
    ASSERT_LT(listed + 8, l.size());
    const std::vector<std::string> list(l.begin() + static_cast<long>(listed) + 4,
                                        l.begin() + static_cast<long>(listed) + 9);
    EXPECT_EQ(list, (std::vector<std::string>{"6 ADDHYD 4  10   1 2 3                                     1 1 0 1 0 0",
                                              "6 SAVMOV 5  10   3   4", "6 SAVMOV 5  12   5   7",
                                              "6 ADDHYD 4  11   4 7 6                                     1 0 1 1 0 0",
                                              "  ENDATA"}));

    // ADDHYD 11 has the same peak in all three passes; section 10 is listed in full each time.
    size_t at = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        SCOPED_TRACE(pass);
        at = find(l, "OPERATION ADDHYD   CROSS SECTION  11", at + 1);
        ASSERT_LT(at, l.size());
        const size_t peakLine = find(l, "           PEAK TIME(HRS)", at) + 1;
        ASSERT_LT(peakLine, l.size());
        EXPECT_EQ(l[peakLine], "               1.13                           43.22                       (NULL)");
    }
    EXPECT_EQ(
        count(p, "   0.00    DISCHG        0.00     10.00     30.00     25.00     25.00     15.00      7.00      0.00"),
        3);
    // A deleted move is listed without its locations.
    const size_t deleted = find(l, "EXECUTIVE CONTROL OPERATION DELETE");
    ASSERT_LT(deleted + 2, l.size());
    EXPECT_NE(l[deleted + 2].find("STANDARD CONTROL OPERATION SAVMOV   CROSS SECTION  12"), std::string::npos);
    EXPECT_EQ(l[deleted + 3], "");
}

// Hydrographs punched by one run and read back by READHD in a second give the same ordinates: the
// second run punches them again (a RESVOR without a structure table passes its inflow on) alike.
TEST(FloodrunExecutive, PunchedHydrographsReadBackUnchanged) {
    const std::string computRecord = card({{2, "7"},
                                           {4, "COMPUT"},
                                           {11, "7"},
                                           {13, "  1"},
                                           {19, "  1"},
                                           {25, "         2.0"},
                                           {37, "         5.0"},
                                           {49, "         1.0"},
                                           {61, "2"},
                                           {63, "2"},
                                           {67, "1"},
                                           {71, "4"}});
    const std::string increm = card({{2, "7"}, {4, "INCREM"}, {11, "6"}, {25, "         0.5"}});
    Machine first;
    auto o1 = first.batch(deck({card({{1, "JOB KELPO"}}), card({{1, "TITLE"}, {11, "PUNCHED"}}),
                                card({{2, "6"},
                                      {4, "RUNOFF"},
                                      {11, "1"},
                                      {15, "1"},
                                      {23, "1"},
                                      {25, "         1.0"},
                                      {37, "         75."},
                                      {49, "         1.0"},
                                      {69, "1"}}),
                                card({{4, "ENDATA"}}), increm, computRecord, card({{4, "ENDJOB"}, {11, "2"}})}));
    ASSERT_EQ(o1.status, 0) << o1.error;
    const std::string punched = first.punch();
    const auto p1 = lines(punched);
    ASSERT_GT(p1.size(), 10u);
    ASSERT_EQ(p1[0].substr(0, 17), " 7 READHD 8     1");
    EXPECT_EQ(p1[1].substr(0, 24), " 7 READHD 9       2.0000");

    // Structure 5 has no table: its RESVOR copies location 1 into 2 and punches it.
    const std::string readBack =
        card({{1, "JOB KELPO"}}) + "\n" + card({{1, "TITLE"}, {11, "READ BACK"}}) + "\n" +
        card({{2, "6"}, {4, "RESVOR"}, {11, "2"}, {16, " 5"}, {18, " 1"}, {22, " 2"}, {69, "1"}}) + "\n" +
        card({{4, "ENDATA"}}) + "\n" + increm + "\n" + punched +
        card({{2, "7"},
              {4, "COMPUT"},
              {11, "7"},
              {16, " 5"},
              {22, " 5"},
              {25, "         2.0"},
              {37, "         5.0"},
              {49, "         1.0"},
              {61, "2"},
              {63, "2"},
              {67, "1"},
              {71, "4"}}) +
        "\n" + card({{4, "ENDJOB"}, {11, "2"}}) + "\n";
    Machine second;
    auto o2 = second.batch(readBack);
    ASSERT_EQ(o2.status, 0) << o2.error;
    const auto p2 = lines(second.punch());
    ASSERT_EQ(p2.size(), p1.size());
    EXPECT_EQ(p2[0].substr(72), "STR    5");
    for (size_t i = 1; i < p1.size(); ++i) EXPECT_EQ(p2[i], p1[i]) << i;
}

// One punched READHD group: its text, location, numbers, alternate and storm as punched.
struct PunchedGroup {
    std::string text;
    int location = 0, section = 0, structure = 0, alternate = 0, storm = 0;
};

std::vector<PunchedGroup> punchedGroups(const std::string& punch) {
    std::vector<PunchedGroup> groups;
    PunchedGroup g;
    for (const std::string& l : lines(punch)) {
        g.text += l + "\n";
        if (l.rfind(" 7 READHD 8", 0) == 0) {
            g.location = std::stoi(l.substr(16, 1));
            const int number = std::stoi(l.substr(76, 4));
            (l.substr(72, 4) == "XSEC" ? g.section : g.structure) = number;
        } else if (l.rfind(" 7 READHD 9", 0) == 0) {
            g.alternate = std::stoi(l.substr(73, 2));
            g.storm = std::stoi(l.substr(78, 2));
        } else if (l.rfind(" 9 ENDTBL", 0) == 0) {
            groups.push_back(g);
            g = PunchedGroup{};
        }
    }
    return groups;
}

std::string number(int value, size_t width) {
    std::string text = value > 0 ? std::to_string(value) : "";
    return std::string(width - text.size(), ' ') + text;
}

// Every operation kind that reports a hydrograph (RUNOFF, RESVOR, REACH, ADDHYD and both outputs of
// DIVERT), hydrographs with a baseflow of 3.3333 cfs (punched with four decimals, its ordinates with
// two) and one with both a cross-section and a structure number (two identification records): each
// group reads back without an error and is punched again exactly as it was.
TEST(FloodrunExecutive, EveryPunchedKindReadsBackAndPunchesAlike) {
    Machine first;
    auto o1 = first.batch(executiveDeck("punch_every_kind.dat"));
    ASSERT_EQ(o1.status, 0) << o1.error;
    const std::vector<PunchedGroup> groups = punchedGroups(first.punch());
    ASSERT_EQ(groups.size(), 7u);
    EXPECT_EQ(count(first.punch(), "      3.3333"), 3);
    EXPECT_EQ(groups[1].section, 15);
    EXPECT_EQ(groups[1].structure, 5);

    for (const PunchedGroup& g : groups) {
        SCOPED_TRACE(g.text.substr(0, 80));
        // No structure table in this deck: the RESVOR at the group's numbers punches its inflow.
        const std::string from = number(g.section, 3) + number(g.structure, 2);
        const std::string readBack =
            deck({card({{1, "JOB KELPO"}}), card({{1, "TITLE"}, {11, "READ BACK"}}),
                  card({{2, "6"},
                        {4, "RESVOR"},
                        {11, "2"},
                        {13, from},
                        {18, number(g.location, 2)},
                        {22, number(g.location, 2)},
                        {69, "1"}}),
                  card({{4, "ENDATA"}}), card({{2, "7"}, {4, "INCREM"}, {11, "6"}, {25, "        0.25"}})}) +
            g.text +
            deck({card({{2, "7"},
                        {4, "COMPUT"},
                        {11, "7"},
                        {13, from},
                        {19, from},
                        {49, "         2.0"},
                        {61, "2"},
                        {63, "2"},
                        {66, number(g.alternate, 2)},
                        {70, number(g.storm, 2)}}),
                  card({{4, "ENDJOB"}, {11, "2"}})});
        Machine second;
        auto o2 = second.batch(readBack);
        EXPECT_EQ(o2.status, 0) << o2.error;
        const std::string place = g.structure > 0
                                      ? "structure " + std::to_string(g.structure) + " has no structure table"
                                      : "XSECTION " + std::to_string(g.section) + " names no structure";
        EXPECT_EQ(o2.error, "floodrun: deck: job 1: RESVOR at " + place + "; the hydrograph passes unrouted\n");
        EXPECT_EQ(second.print().find("ERROR"), std::string::npos);
        EXPECT_EQ(second.punch(), g.text);
    }
}

// A RUNOFF whose baseflow base time runs past 300 ordinates: the baseflow is not added, the runoff
// hydrograph is reported as computed (peaks, volume, summary entry), then the job is cancelled and
// the next RUNOFF is not run.
TEST(FloodrunExecutive, ARunoffWhoseBaseflowRunsPastTheStoreIsReportedThenTheJobEnds) {
    Machine m;
    auto o = m.batch(executiveDeck("baseflow_past_store.dat"));
    EXPECT_EQ(o.status, 1);
    const std::string p = m.print();
    const size_t message =
        p.find("**********BASEFLOW HYD BASETIME EXCEEDS 300 PTS -- BASEFLOW NOT ADDED, CALLING EXIT.");
    const size_t report = p.find("OPERATION RUNOFF   CROSS SECTION   1");
    ASSERT_NE(message, std::string::npos);
    ASSERT_NE(report, std::string::npos);
    EXPECT_LT(message, report);
    EXPECT_NE(p.find("RUNOFF VOLUME ABOVE BASEFLOW =", report), std::string::npos);
    EXPECT_NE(p.find("BASEFLOW =   0.00 CFS", report), std::string::npos);
    EXPECT_NE(p.find("XSECTION   1  RUNOFF     1.00", report), std::string::npos);  // summary table 1
    EXPECT_EQ(p.find("CROSS SECTION   2", report), std::string::npos);
    EXPECT_NE(o.console.find("FATAL ERRORS OCCURRED"), std::string::npos);
}

// Conditions that change results without stopping the job are named on standard error at the end of
// the job, one line each however often they were met (here in two passes): RESVOR at structures
// without a table, hydrographs cut at the store's capacity, truncated REACH inflows. The second job
// meets none of them and says nothing.
TEST(FloodrunExecutive, ConditionsThatChangeResultsAreNamedOnceAJob) {
    Machine m;
    auto o = m.batch(executiveDeck("notices.dat"));
    EXPECT_EQ(o.status, 0);
    EXPECT_EQ(o.error,
              "floodrun: deck: job 1: RESVOR at structure 3 and structure 4 have no structure table; the "
              "hydrographs pass unrouted\n"
              "floodrun: deck: job 1: 6 hydrographs cut at 300 ordinates, the store's capacity (the first at "
              "STRUCTURE 3, ALTERNATE 1, STORM 1): the flow after the last ordinate is lost; a larger main time "
              "increment (INCREM) makes room for it\n"
              "floodrun: deck: job 1: 2 REACH inflow hydrograph volumes truncated above baseflow (the first at "
              "REACH 20, 100.00 % of peak): the inflow ends before it recedes and the routing misses the rest of "
              "its volume (starred in summary table 2); give the inflow its whole recession, with a larger main "
              "time increment where it was cut at 300 ordinates\n");
    // The print file keeps its own warning.
    EXPECT_EQ(count(m.print(), "INFLOW HYDROGRAPH VOLUME TRUNCATED ABOVE BASEFLOW"), 2);
}

// Each cancelled job is named on standard error with the record it was cancelled at and the message
// that cancelled it; the jobs that ran are not named.
TEST(FloodrunExecutive, ACancelledJobIsNamedWithItsRecordAndMessage) {
    const std::string job = card({{1, "JOB KELPO"}});
    const std::string increm = card({{2, "7"}, {4, "INCREM"}, {11, "6"}, {25, "         0.5"}});
    const std::string runoff = card({{2, "6"},
                                     {4, "RUNOFF"},
                                     {11, "1"},
                                     {15, "1"},
                                     {23, "1"},
                                     {25, "         1.0"},
                                     {37, "         75."},
                                     {49, "         1.0"},
                                     {61, "1"}});
    const auto comput = [](std::string_view table) {
        return card({{2, "7"},
                     {4, "COMPUT"},
                     {11, "7"},
                     {13, "  1"},
                     {19, "  1"},
                     {49, "         1.0"},
                     {61, table},
                     {63, "2"},
                     {67, "1"},
                     {71, "1"}});
    };
    Machine m;
    auto o = m.batch(deck(
        {job,
         card({{1, "TITLE"}, {11, "RUNS"}}),
         runoff,
         card({{4, "ENDATA"}}),
         increm,
         comput("2"),
         card({{4, "ENDJOB"}, {11, "2"}}),
         job,
         card({{1, "TITLE"}, {11, "TABLE 7 NOT LOADED"}}),
         runoff,
         card({{4, "ENDATA"}}),
         increm,
         comput("7"),
         card({{4, "ENDJOB"}, {11, "2"}}),
         job,
         card({{1, "TITLE"}, {11, "A BASEFLOW PAST THE STORE"}}),
         runoff,
         card({{4, "ENDATA"}}),
         increm,
         card({{2, "7"}, {4, "BASFLO"}, {11, "5"}, {25, "         0.5"}, {37, "        10.0"}, {49, "       200.0"}}),
         comput("2"),
         card({{4, "ENDJOB"}, {11, "2"}})}));
    EXPECT_EQ(o.status, 1);
    EXPECT_EQ(o.error,
              "floodrun: deck: job 2 cancelled at record 13: RAINTABLE NUMBER 7 HAS NOT BEEN LOADED. JOB CANCELLED "
              "AND SUMMARY PRINTED TO THIS POINT.\n"
              "floodrun: deck: job 3 cancelled at record 21: BASEFLOW HYD BASETIME EXCEEDS 300 PTS -- BASEFLOW NOT "
              "ADDED, CALLING EXIT. HYD BASETIME = 149.500\n");
}

// A structure whose discharge column falls where it should rise (the first point given 820 cfs)
// drives the storage-indication routing past the largest real number: the RESVOR is refused with its
// place, nothing infinite is reported or passed on, and standard error names the cancelled job.
TEST(FloodrunExecutive, DischargesTooLargeToComputeEndTheJob) {
    std::string text = executiveDeck("punch_every_kind.dat");
    const std::string firstPoint = card({{2, "8"}, {25, "       820.0"}, {37, "         0.0"}, {49, "         0.0"}});
    const size_t at = text.find(firstPoint);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, firstPoint.size(),
                 card({{2, "8"}, {25, "         0.0"}, {37, "       820.0"}, {49, "         0.0"}}));
    Machine m;
    auto o = m.batch(text);
    EXPECT_EQ(o.status, 1);
    const std::string p = m.print();
    EXPECT_NE(p.find("\n***ERROR - RESVOR AT XSECTION  15 GAVE DISCHARGES TOO LARGE TO COMPUTE.  CALLING EXIT.\n"),
              std::string::npos);
    EXPECT_EQ(p.find("Inf"), std::string::npos);
    EXPECT_EQ(p.find("NaN"), std::string::npos);
    EXPECT_EQ(p.find("OPERATION REACH"), std::string::npos);
    // The falling discharge column starts far above zero: said as well.
    EXPECT_EQ(o.error,
              "floodrun: deck: job 1: a rating table whose first point is not at zero flow (at STRUCTURE 5: "
              "discharge 820.00 at its first point); a rating starts at 0 cfs (and a cross section at 0 end area): "
              "nothing below the first point can be looked up\n"
              "floodrun: deck: job 1: a structure table that does not rise (at STRUCTURE 5, point 2); elevation, "
              "discharge and storage rise from point to point (0 cfs may repeat at the bottom); it was routed by its "
              "points as given\n"
              "floodrun: deck: job 1 cancelled at record 43: ERROR - RESVOR AT XSECTION 15 GAVE DISCHARGES TOO "
              "LARGE TO COMPUTE. CALLING EXIT.\n");
}

// A standard control record of cross section 201 is read, but running it ends the whole run.
TEST(FloodrunExecutive, RunningACrossSectionAboveTheLimitEndsTheRun) {
    Machine m;
    auto o = m.batch(
        deck({card({{1, "JOB KELPO"}}), card({{1, "TITLE"}, {11, "LIMIT"}}),
              card({{2, "6"}, {4, "SAVMOV"}, {11, "5"}, {13, "201"}, {18, " 1"}, {22, " 2"}}), card({{4, "ENDATA"}}),
              card({{2, "7"},
                    {4, "COMPUT"},
                    {11, "7"},
                    {13, "201"},
                    {19, "201"},
                    {49, "         1.0"},
                    {61, "2"},
                    {63, "2"}}),
              card({{4, "ENDJOB"}, {11, "2"}}), card({{1, "JOB KELPO"}}), card({{1, "TITLE"}, {11, "NEVER READ"}}),
              card({{4, "ENDATA"}}), card({{4, "ENDJOB"}, {11, "2"}})}));
    EXPECT_EQ(o.status, 1);
    const std::string p = m.print();
    EXPECT_NE(p.find("\n         CROSS-SECTION NUMBER  201 EXCEEDS LIMIT OF 200  CALLING EXIT."), std::string::npos);
    EXPECT_EQ(p.find("NEVER READ"), std::string::npos);
    EXPECT_EQ(p.find("END OF"), std::string::npos);
    EXPECT_EQ(o.error,
              "floodrun: deck: job 1 cancelled at record 5: CROSS-SECTION NUMBER 201 EXCEEDS LIMIT OF 200 "
              "CALLING EXIT. (the run ends here: no later job is read)\n");
}

}  // namespace
