// The job-level checks: the page header, the JOB record and its option words, the TITLE records,
// the dispatch of job and table records, ENDCMP, ENDJOB with its counts, and PEAKS records after it.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "deckcheck/checkers.h"
#include "layout/field.h"
#include "layout/layout.h"

namespace deckcheck {

namespace {

// The words the JOB and job-level records are compared with, held as one string.
constexpr std::string_view WORDS = "JOBTITL     KELPVALKFULLPASSSUMMENDPNOPLHOLDENDCMPJOBTBLPEAKS";
constexpr std::string_view word(size_t position, size_t length) { return WORDS.substr(position, length); }
constexpr std::string_view WORD_JOB = word(0, 3);
constexpr std::string_view WORD_TITL = word(3, 4);
constexpr std::string_view WORD_BLANK = word(8, 4);
constexpr std::string_view WORD_KELP = word(12, 4);
constexpr std::string_view WORD_VALK = word(16, 4);
constexpr std::string_view WORD_FULL = word(20, 4);
constexpr std::string_view WORD_PASS = word(24, 4);
constexpr std::string_view WORD_SUMM = word(28, 4);
constexpr std::string_view WORD_ENDP = word(32, 4);
constexpr std::string_view WORD_NOPL = word(36, 4);
constexpr std::string_view WORD_HOLD = word(40, 4);
constexpr std::string_view WORD_END = word(44, 3);
constexpr std::string_view WORD_CMP = word(47, 3);
constexpr std::string_view WORD_ENDJOB_JOB = word(50, 3);
constexpr std::string_view WORD_PEAKS = word(56, 5);

// The table kinds by data code 1 to 5, as two lists of 3-character words.
constexpr std::string_view TABLE_FIRST = "CTAXSESTRDIMRAI";
constexpr std::string_view TABLE_SECOND = "BLECTNUCTHYDNFL";

// The eight words of a record read with the JOB layout.
struct JobWords {
    std::array<char, 3> job{};   // columns 1-3
    std::array<char, 4> kelp{};  // 5-8
    std::array<char, 4> hold{};  // 11-14
    std::array<char, 4> valk{};  // 21-24
    std::array<char, 4> full{};  // 31-34
    std::array<char, 4> pass{};  // 41-44
    std::array<char, 4> summ{};  // 51-54
    std::array<char, 4> plot{};  // 61-64
};

template <size_t N>
std::string_view view(const std::array<char, N>& text) {
    return {text.data(), N};
}

// Reads the next record with the JOB layout into the card and the words, and echoes it. The end of
// the input here ends the run.
void readJobRecord(CheckRun& run, JobWords& words) {
    static constexpr const auto& jobLayout =
        layout::compiled<"(80A1,T1,A3,T5,A4,T11,A4,T21,A4,T31,A4,T41,A4,T51,A4,T61,A4)">;
    const layout::Record* input = run.deck->tryNextRecord();
    if (input == nullptr) endAtJobLevel(run);
    run.noteInput(*input);
    layout::Targets targets;
    targets.addWords(run.record.card.data(), CARD_COLUMNS, 1);
    targets.addText(words.job).addText(words.kelp).addText(words.hold).addText(words.valk);
    targets.addText(words.full).addText(words.pass).addText(words.summ).addText(words.plot);
    jobLayout.read(*input, targets);
    echoRecord(run);
}

void writePageHeader(CheckRun& run) {
    static constexpr const auto& header = layout::compiled<
        "(1H1,T82,'DATA CHECK PROGRAM FOR KELPO',T113,'XEQ ',A10,A5/,T82,'(VERSION DATED SEPT. 1,1983)',"
        "T113,'REV ',3A4/,T11,'1',T21,'2',T31,'3',T41,'4',T51,'5',T61,'6',T71,'7',T81,'8'/"
        "T2,8('1234567890')/T13,5('^',11X)/)">;
    // Our decision: the date as the clock gives it (month-day-year), left-justified in its 10
    // columns; the time as hours and minutes.
    std::array<char, 10> date{};
    date.fill(' ');
    run.stamp.date.copy(date.data(), std::min(date.size(), run.stamp.date.size()));
    layout::Values values;
    values.add(layout::Value(view(date)));
    values.add(layout::Value(std::string_view(run.stamp.time)));
    values.addWords(VERSION.data(), 3, 4);
    header.write(run.listing, values);
}

// The option words of a JOB record, in column order.
void checkJobWords(CheckRun& run, const JobWords& words) {
    static constexpr const auto& kelpo = layout::compiled<" (T82,'***CHECK SPELLING FOR \"KELPO\"')">;
    static constexpr const auto& holdout = layout::compiled<" (T82,'***CHECK SPELLING FOR \"HOLDOUT\"')">;
    static constexpr const auto& valk = layout::compiled<" (T82,'***CHECK SPELLING FOR \"VALK\"')">;
    static constexpr const auto& fullprint = layout::compiled<" (T82,'***CHECK SPELLING FOR \"FULLPRINT\"')">;
    static constexpr const auto& pass = layout::compiled<" (T82,'***CHECK SPELLING FOR \"PASS=   \"')">;
    static constexpr const auto& summary = layout::compiled<" (T82,'***CHECK SPELLING FOR \"SUMMARY\"')">;
    static constexpr const auto& plots = layout::compiled<" (T82,'***CHECK SPELLING FOR \"NOPLOTS\" OR \"ENDPLOT\"')">;
    static constexpr const auto& column4 = layout::compiled<" (T82,'***COLUMN 4 OF JOB RECORD MUST BE BLANK')">;

    // The computation program takes a record as JOB only by its columns 1-4 "JOB ".
    if (!run.record.blank(4)) column4.write(run.listing);
    if (view(words.kelp) != WORD_KELP) kelpo.write(run.listing);
    if (view(words.hold) != WORD_BLANK && view(words.hold) != WORD_HOLD) holdout.write(run.listing);
    if (view(words.valk) != WORD_BLANK && view(words.valk) != WORD_VALK) valk.write(run.listing);
    if (view(words.full) != WORD_BLANK && view(words.full) != WORD_FULL) fullprint.write(run.listing);
    if (view(words.pass) == WORD_PASS) {
        // Only the format of the pass number is checked.
        float real = 0.0f;
        int32_t integer = 0;
        datcck(run.record, run.listing, 46, 48, FieldKind::IntegerField, real, integer);
    } else if (view(words.pass) != WORD_BLANK) {
        pass.write(run.listing);
    }
    // The pass number is read whenever its columns hold anything, with or without the PASS word.
    if (run.record.columns(46, 48) != "   ") readck(run, Reading::PassNumber);
    if (view(words.summ) != WORD_BLANK && view(words.summ) != WORD_SUMM) summary.write(run.listing);
    if (view(words.plot) != WORD_BLANK && view(words.plot) != WORD_ENDP && view(words.plot) != WORD_NOPL)
        plots.write(run.listing);
}

// A job starts at its JOB record (in hand, echoed): its words, the job part of the state, the TITLE
// records, then the next record.
void startJob(CheckRun& run, const JobWords& words) {
    static constexpr const auto& titleLayout = layout::compiled<" (80A1,T1,A4)">;
    static constexpr const auto& titleMissing = layout::compiled<" (T82,'***TITLE RECORD MISSING')">;

    checkJobWords(run, words);
    run.state.startJob();
    run.state.jobCount += 1;
    run.state.openJobRecord = run.input.number;
    run.state.plotOnlyJob = view(words.plot) == WORD_ENDP ? 1 : 0;

    // One TITLE record is required and one more accepted; a record that is not one is read again.
    for (int32_t attempt = 1; attempt <= 2; ++attempt) {
        const layout::Record* input = run.deck->tryNextRecord();
        if (input == nullptr) endAtJobLevel(run);
        std::array<char, CARD_COLUMNS> card{};
        std::array<char, 4> title{};
        layout::Targets targets;
        targets.addWords(card.data(), CARD_COLUMNS, 1);
        targets.addText(title);
        titleLayout.read(*input, targets);
        if (view(title) == WORD_TITL) {
            run.noteInput(*input);
            run.record.card = card;
            echoRecord(run);
            // The first TITLE record carries the file number in columns 7-9.
            if (attempt == 1) readck(run, Reading::Title);
        } else {
            run.deck->backUp();
            if (attempt == 1) titleMissing.write(run.listing);
        }
    }
    loadck(run, LoadMode::Full);
}

// The first JOB record of a run; records before it are echoed and reported.
void findFirstJob(CheckRun& run) {
    static constexpr const auto& jobExpected = layout::compiled<" (T82,'***JOB RECORD EXPECTED.')">;
    JobWords words;
    for (;;) {
        readJobRecord(run, words);
        if (view(words.job) == WORD_JOB) break;
        // A blank line is no record here either: the computation program passes over it.
        if (run.record.columns(1, CARD_COLUMNS).find_first_not_of(' ') == std::string_view::npos) continue;
        jobExpected.write(run.listing);
    }
    startJob(run, words);
}

// A PEAKS record after ENDJOB: its end points, then its four pairs of an identifier and an area.
void checkPeaks(CheckRun& run) {
    static constexpr const auto& zeroArea = layout::compiled<"(T82,'***END POINT HAS A ZERO DRAINAGE AREA')">;
    static constexpr const auto& sameArea = layout::compiled<"(T82,'***BOTH END POINTS HAVE THE SAME DRAINAGE AREA')">;
    static constexpr const auto& notBetween =
        layout::compiled<"(T82,'***PEAKS DRAINAGE AREA NOT BETWEEN',F6.2,' -',F6.2)">;
    static constexpr const auto& notPaired = layout::compiled<" (T82,'***ID AND AREAS NOT GIVEN IN PAIRS')">;
    static constexpr const auto& noPairs = layout::compiled<" (T82,'***PEAKS RECORD HAS NO ID AND AREA PAIRS')">;
    constexpr float TOLERANCE = 0.005f;  // square miles
    constexpr int32_t SLOTS = 4;

    CheckState& state = run.state;
    fromck(run, 2);
    if (!(state.peaksHighArea > state.peaksLowArea)) std::swap(state.peaksLowArea, state.peaksHighArea);
    float low = state.peaksLowArea;
    float high = state.peaksHighArea;
    if (low == 0.0f) zeroArea.write(run.listing);
    if (low == high) sameArea.write(run.listing);

    int32_t pairs = 0;
    for (int32_t slot = 0; slot < SLOTS; ++slot) {
        int32_t idFirst = 25 + 12 * slot;
        bool idGiven = false;
        for (int32_t c = idFirst; c <= idFirst + 5; ++c)
            if (!run.record.blank(c)) idGiven = true;
        float area = 0.0f;
        int32_t whole = 0;
        datcck(run.record, run.listing, idFirst + 6, idFirst + 11, FieldKind::RealField, area, whole);
        if (area > 0.0f && idGiven) {
            ++pairs;
            if (area < low - TOLERANCE || area > high + TOLERANCE) layout::write(notBetween, run.listing, low, high);
        } else if (!(area == 0.0f && !idGiven)) {
            notPaired.write(run.listing);
        }
    }
    if (pairs == 0) noPairs.write(run.listing);
}

// ENDJOB: the job's counts, then the records up to the next JOB record, which starts the next job.
// A repeated ENDJOB, or the end of the deck, ends the input.
void endJob(CheckRun& run) {
    static constexpr const auto& counts = layout::compiled<
        " (T82,'>>> NO. STORMS            =',I4/T82,'>>> NO. ALTERNATES        =',I4/T82,'>>> NO. STANDARD "
        "CONTROLS =',I4/)">;
    static constexpr const auto& unexpected = layout::compiled<" (T82,'***UNEXPECTED RECORD TYPE - RECORD IGNORED')">;
    static constexpr const auto& endataMissing = layout::compiled<" (T82,'***ENDATA RECORD MISSING')">;

    CheckState& state = run.state;
    if (!run.record.keywordIs(WORD_END, WORD_ENDJOB_JOB)) writeMisspelled(run, "END", "JOB");
    // A job that ends before its ENDATA is cancelled there (a plot-only job reads no ENDATA).
    if (state.endataSeen == 0 && state.endataMissingNoted == 0 && state.plotOnlyJob == 0)
        endataMissing.write(run.listing);
    state.openJobRecord = 0;
    int32_t storms = 0;
    int32_t alternates = 0;
    for (int32_t i = 1; i <= MAX_STORMS; ++i) storms += state.stormUsed[i] != 0 ? 1 : 0;
    for (int32_t i = 1; i <= MAX_ALTERNATES; ++i) alternates += state.alternateUsed[i] != 0 ? 1 : 0;
    layout::write(counts, run.listing, storms, alternates, state.standardControlCount);

    JobWords words;
    for (;;) {
        readJobRecord(run, words);
        if (view(words.job) == WORD_JOB) {
            startJob(run, words);
            return;
        }
        float real = 0.0f;
        datcck(run.record, run.listing, 2, 2, FieldKind::IntegerField, real, run.record.dataCode);
        datcck(run.record, run.listing, 11, 11, FieldKind::IntegerField, real, run.record.column11);
        // A repeated ENDJOB is passed over: the jobs after it are checked like any other.
        if (run.record.dataCode == 0 && run.record.column11 == 2) continue;
        // A blank line is no record: the computation program passes over it between jobs, and
        // editors leave them at the end of a deck.
        if (run.record.columns(1, CARD_COLUMNS).find_first_not_of(' ') == std::string_view::npos) continue;
        if (run.record.column(4) == WORD_PEAKS[0] && run.record.columns(5, 8) == WORD_PEAKS.substr(1)) {
            readck(run, Reading::Peaks);
            checkPeaks(run);
        } else {
            unexpected.write(run.listing);
        }
    }
}

// A record with a blank (or negative) data code inside a job: ENDCMP, ENDJOB, or out of place.
void blankCodeRecord(CheckRun& run) {
    static constexpr const auto& unexpected = layout::compiled<" (T82,'***UNEXPECTED RECORD TYPE - RECORD IGNORED')">;
    for (int32_t c = 12; c <= 72; ++c)
        if (!run.record.blank(c)) writeExtraneous(run, c);
    // The computation program reads the operation number from columns 10-11 as far as the line goes:
    // a digit in column 10 of a line that ends there is the number itself (an ENDJOB moved one column
    // to the left still ends the job). Column 11 decides otherwise, as the record's layout says.
    int32_t operation = run.record.column11;
    if (run.record.blank(11) && run.input.length == 10 && !run.record.blank(10)) {
        const auto read = layout::readIntegerField(run.record.columns(10, 10));
        if (read) operation = *read;
    } else if (!run.record.blank(10)) {
        // A sign in column 10 makes the number the computation program reads negative: no ENDCMP
        // or ENDJOB ("ENDJOB-2" ends the pass, and the job runs on to the end of the deck).
        const auto read = layout::readIntegerField(run.record.columns(10, 11));
        if (read && *read < 1) operation = *read;
    }
    if (operation < 1) {
        unexpected.write(run.listing);
        // An ENDATA without standard control records before it still ends the list for the
        // computation program.
        if (run.state.endataSeen == 0 && run.record.keywordIs("END", "ATA")) {
            run.state.endataSeen = 1;
            walkPassEnds(run);
        }
    } else if (operation == 1) {
        // Among the tables and standard control records the computation program cancels the job
        // at an ENDCMP.
        static constexpr const auto& outOfPlace =
            layout::compiled<" (T82,'***ENDCMP BEFORE ENDATA - RECORD OUT OF PLACE')">;
        if (run.state.endataSeen == 0) outOfPlace.write(run.listing);
        run.state.passNumber += 1;
        run.state.firstComputSeen = 1;
        walkPassEnds(run);
        if (!run.record.keywordIs(WORD_END, WORD_CMP)) writeMisspelled(run, "END", "CMP");
    } else {
        endJob(run);
        return;
    }
    loadck(run, LoadMode::Full);
}

}  // namespace

void endAtJobLevel(CheckRun& run) {
    static constexpr const auto& ruler = layout::compiled<
        "(/T13,5('^',11X)/T11,'1',T21,'2',T31,'3',T41,'4',T51,'5',T61,'6',T71,'7',T81,'8'/"
        "T2,8('1234567890')//)">;
    endOfDeck(run);
    ruler.write(run.listing);
    throw InputEnded{};
}

void tdatck(CheckRun& run) {
    static constexpr const auto& unexpected = layout::compiled<" (T82,'***UNEXPECTED RECORD TYPE - RECORD IGNORED')">;
    // Our decision: the wording of the line for a data code of 10 or more.
    static constexpr const auto& codeOutOfRange =
        layout::compiled<" (T82,'***DATA CODE OUT OF RANGE - RECORD IGNORED')">;

    CheckState& state = run.state;
    if (state.bannerDue != 0) {
        bannerck(run, VERSION);
        state.bannerDue = 0;
    }
    if (state.jobState != 2) {
        writePageHeader(run);
        findFirstJob(run);
    }
    for (;;) {
        int32_t code = run.record.dataCode;
        if (code == 6 || code == 7) return;
        // Up to ENDATA every record is read by the general layout; after it by the executive layout,
        // and a table given as a change by the general layout as well. A record out of place (data
        // code 8 or more) has its error line already.
        state.readByListReader = 0;
        if (code >= 8) {
        } else if (state.endataSeen == 0) {
            readck(run, Reading::General);
        } else {
            if (readck(run, Reading::Executive) && code >= 1 && code <= 5) readck(run, Reading::General);
        }
        if (code <= 0) {
            blankCodeRecord(run);
        } else if (code <= 5) {
            size_t at = static_cast<size_t>(3 * (code - 1));
            std::string_view first = TABLE_FIRST.substr(at, 3);
            std::string_view second = TABLE_SECOND.substr(at, 3);
            if (!run.record.keywordIs(first, second)) writeMisspelled(run, first, second);
            checkTable(run, code);
        } else if (code <= 9) {
            unexpected.write(run.listing);
            loadck(run, LoadMode::Full);
        } else {
            codeOutOfRange.write(run.listing);
            loadck(run, LoadMode::Full);
        }
    }
}

}  // namespace deckcheck
