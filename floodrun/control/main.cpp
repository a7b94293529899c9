// The job driver: the 80-80 listing, the search for JOB records, the job start, the tables and
// standard control records up to ENDATA, the executive records up to ENDJOB, and the end of the deck.
#include "floodrun/control/main.h"

#include <string>
#include <string_view>

#include "deckmodel/record_layouts.h"
#include "floodrun/control/main_comput.h"
#include "floodrun/control/main_edit_list.h"
#include "floodrun/control/notices.h"
#include "floodrun/control/rea5.h"
#include "floodrun/control/rea5_executive.h"
#include "floodrun/control/zap.h"
#include "floodrun/deck/blkd.h"
#include "floodrun/input/read.h"
#include "floodrun/printer/printer.h"
#include "floodrun/summary/ipea.h"
#include "floodrun/summary/suma.h"
#include "layout/layout.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace floodrun {

namespace {

constexpr int32_t UNEXPECTED_MESSAGES = 10;  // unexpected-record messages printed per job
constexpr int32_t LISTING_RECORDS = 45;      // a new 80-80 page after the count exceeds this
constexpr int32_t ENDJOB_OPERATION = 2;      // ENDJOB; below it the record ends a pass (ENDCMP)
constexpr int32_t ENDCMP_OPERATION = 1;      // ENDCMP; below it a record without a data code still ends a pass
constexpr int32_t READHD_OPERATION = 8;

// The columns of a record that matter while looking for a JOB record, read with the JOB layout.
struct JobRecord {
    Text<4> jobWord;      // columns 1-4
    Text<4> secondWord;   // columns 4-7: PEAKS, ENDJOB and XSECTN are known by them
    Text<4> holdWord;     // 11-14
    Text<4> valkWord;     // 21-24
    Text<4> fullWord;     // 31-34
    Text<3> passField;    // 46-48
    Text<4> summaryWord;  // 51-54
    Text<4> plotWord;     // 61-64
};

// The next record read with the JOB layout, or false at the end of the deck.
bool readJobLayout(Run& run, JobRecord& r) {
    static constexpr const auto& jobLayout = deckmodel::layouts::job;
    const layout::Record* record = run.deck->tryNextRecord();
    if (record == nullptr) return false;
    layout::Targets targets;
    targets.addText(r.jobWord.data(), 4)
        .addText(r.secondWord.data(), 4)
        .addText(r.holdWord.data(), 4)
        .addText(r.valkWord.data(), 4)
        .addText(r.fullWord.data(), 4)
        .addText(r.passField.data(), 3)
        .addText(r.summaryWord.data(), 4)
        .addText(r.plotWord.data(), 4)
        .addWords(run.cardImage.data(), 20, 4);
    jobLayout.read(*record, targets);
    return true;
}

// The 80-80 listing of the whole deck, before any job is read, without page control: its headings
// start pages of their own every 46 records.
void list8080(Printer& printer, Run& run) {
    static constexpr const auto& firstHeading = layout::compiled<
        " (1H1,////,1H , (18('*')), '80-80 LIST OF INPUT DATA ', 'FOR KELPO HYDROLOGY', (18('*')) / 1H )">;
    static constexpr const auto& nextHeading =
        layout::compiled<" (1H1,////,1H , (22('*')), '80-80 LIST OF INPUT DATA ', '(CONTINUED)', (22('*')) / 1H )">;
    static constexpr const auto& readRecord = layout::compiled<" (20A4)">;
    static constexpr const auto& printRecord = layout::compiled<" (1H , 20A4)">;
    static constexpr const auto& endOfList = layout::compiled<" (1H0, (31 ('*')), 'END OF 80-80 LIST', (32 ('*')))">;

    printer.print(firstHeading);
    int32_t count = 0;
    Text<80> image;
    while (const layout::Record* record = run.deck->tryNextRecord()) {
        layout::Targets targets;
        targets.addWords(image.data(), 20, 4);
        readRecord.read(*record, targets);
        layout::Values values;
        values.addWords(image.data(), 20, 4);
        printer.print(printRecord, values);
        count += 1;
        if (count > LISTING_RECORDS) {
            printer.print(nextHeading);
            count = 0;
        }
    }
    printer.print(endOfList);
    run.deck->rewind();
}

void unexpectedRecord(Printer& printer, const Run& run, DriverState& driver) {
    static constexpr const auto& message =
        layout::compiled<"(//' MAIN - UNEXPECTED RECORD FOUND(IGNORED) >>>',20A4,'<<<')">;
    driver.unexpectedCount += 1;
    if (driver.unexpectedCount > UNEXPECTED_MESSAGES) return;
    layout::Values values;
    values.addWords(run.cardImage.data(), 20, 4);
    printer.print(message, values);
}

// The two title records; the second is optional and is read again as the job's next record when its
// columns 1-4 are not TITL.
void readTitles(Run& run, Job& job) {
    static constexpr const auto& titles = deckmodel::layouts::titles;
    JobStatus& s = job.status;
    Text<80> secondImage;
    layout::Targets targets;
    targets.add(s.fileNumber)
        .addWords(s.titleLine1.data(), 17, 4)
        .addText(s.titleLine1.data() + 68, 2)
        .addWords(s.titleLine2.data(), 17, 4)
        .addText(s.titleLine2.data() + 68, 2)
        .addWords(secondImage.data(), 20, 4);
    // The record after JOB is the title whatever it holds; one that is not a TITLE record is said.
    if (const layout::Record* first = run.deck->tryNextRecord(); first != nullptr) {
        if (first->image().substr(0, 4) != "TITL") job.notices.titleTaken.add({heldRecordNumber(first->number), 0, 0});
        run.deck->backUp();
    }
    titles.read(*run.deck, targets);
    run.cardImage = secondImage;
    if (secondImage.view().substr(0, 4) != "TITL") {
        s.titleLine2.clear();
        run.deck->backUp();
    }
}

// The option words of the JOB record that are not the words of their columns: only the first four
// letters are read, and other text leaves HOLDOUT, VALK, FULLPRINT, NOPLOTS and ENDPLOT off. Said on
// standard error in one line. (Any text in columns 51-54 turns SUMMARY on, as a misspelled SUMMARY
// means: nothing to say there.)
void tellOptionWords(Run& run, const JobRecord& r) {
    struct Word {
        const Text<4>& text;
        std::string_view first;
        std::string_view second;  // another word the columns may hold, or empty
        std::string_view name;
        std::string_view columns;
    };
    const Word words[] = {{r.holdWord, "HOLD", "", "HOLDOUT", "11-14"},
                          {r.valkWord, "VALK", "", "VALK", "21-24"},
                          {r.fullWord, "FULL", "", "FULLPRINT", "31-34"},
                          {r.plotWord, "NOPL", "ENDP", "NOPLOTS or ENDPLOT", "61-64"}};
    auto shown = [](const Text<4>& t) {
        std::string s(t.view());
        s.erase(s.find_last_not_of(' ') + 1);
        return "'" + platform::printable(s) + "' in columns ";
    };
    std::string off;
    for (const Word& w : words) {
        if (w.text.isBlank() || w.text == w.first || (!w.second.empty() && w.text == w.second)) continue;
        if (!off.empty()) off += ", ";
        off += shown(w.text) + std::string(w.columns) + " (not " + std::string(w.name) + ")";
    }
    if (!off.empty())
        run.warn("job " + std::to_string(run.jobNumber) +
                 ": option words of the JOB record not known, their options left off: " + off);
}

// The start of a job at its JOB record: options, pass number, clearing, built-in tables, titles,
// user notes and the HOLDOUT line.
void startJob(Printer& printer, Run& run, Job& job, DriverState& driver, const JobRecord& r) {
    static constexpr const auto& passLayout = deckmodel::layouts::passNumber;
    static constexpr const auto& holdoutLine = layout::compiled<"(1H0, 58X, 'HOLDOUT ROUTING')">;
    JobStatus& s = job.status;

    s.holdout = r.holdWord == "HOLD" ? 1 : 0;
    s.valkOption = r.valkWord == "VALK";
    s.fullPrint = r.fullWord == "FULL" ? 1 : 0;
    s.summaryWord = r.summaryWord;
    s.plotWord = r.plotWord;

    s.summaryPhase = 0;
    s.pageNumber = 0;
    driver.unexpectedCount = 0;

    if (r.passField.isBlank()) {
        s.passNumber = 1;
    } else {
        run.deck->backUp();
        layout::Targets targets;
        targets.add(s.passNumber);
        passLayout.read(*run.deck, targets);
        if (s.passNumber == 0) s.passNumber = 1;
    }
    run.jobNumber += 1;
    run.results.jobStarted(run.jobNumber);
    tellOptionWords(run, r);

    zap(job);
    run.printMemory.mark();

    s.jobErrorFlag = 0;
    s.runoffRecordError = 0;
    s.afterEndata = false;
    // The whole baseflow setting starts afresh (mode 2, all values 0), so that no baseflow of an
    // earlier job carries over.
    job.baseflow = BaseflowSetting{};
    job.list.recordCount = 0;
    s.deleteMode = 0;
    // The scratch files start empty: a record left by an earlier job can never be read as this job's.
    run.temp1.rewind();
    run.temp1.markEnd();
    run.temp2.rewind();
    run.temp2.markEnd();
    run.temp4.rewind();
    run.temp4.markEnd();
    job.summary.summaryWritten = 0;

    installBuiltInTables(job);

    readTitles(run, job);
    job.hydrographs.maxPoints = MAX_POINTS;

    // Every job starts on a page of its own under its own header: the user notes start one; without
    // them the page is left full, so that the job's first output starts its first page and nothing
    // of this job stands under the last job's header.
    if (run.notesRead != 1) printUserNotes(printer, job);
    else s.linesOnPage = PAGE_LINES;
    if (s.holdout == 1) {
        // No lines asked for: on the page left full this only starts the job's first page.
        constexpr int32_t FIRST_PAGE_ONLY = 0;
        if (run.notesRead == 1) printer.request(FIRST_PAGE_ONLY);
        printer.print(holdoutLine);
    }
}

// A standard control record, or the ENDATA record, written to the saved list on TEMP2. The saved list
// is text: the three data fields go out with four decimals (F12.4) and the job reads them back so
// after an edit, which is why they stay floats in every record of the list, rounded as the text
// rounds them (1.23456 comes back as 1.2346).
void saveRecord(Run& run, const CurrentRecord& c) {
    static constexpr const auto& saved = layout::compiled<"(I2,1X,A4,A2,I2,1X,I3,4I2,1X,3F12.4,I1,5I2,1X,2A4)">;
    layout::Values values;
    values.add(layout::Value(c.dataCode));
    values.add(layout::Value(c.keyword1.view()));
    values.add(layout::Value(c.keyword2.view()));
    values.add(layout::Value(c.number));
    values.add(layout::Value(c.crossSection));
    values.add(layout::Value(c.structure));
    values.add(layout::Value(c.location1));
    values.add(layout::Value(c.location2));
    values.add(layout::Value(c.location3));
    values.add(layout::Value(c.dataField1));
    values.add(layout::Value(c.dataField2));
    values.add(layout::Value(c.dataField3));
    for (int32_t k = 1; k <= OUTPUT_OPTIONS; ++k) values.add(layout::Value(c.options[k]));
    values.addWords(c.recordId.data(), 2, 4);
    saved.write(run.temp2, values);
}

// Tables and standard control records up to ENDATA. Returns true at ENDATA (the executive phase
// follows), false when the job was cancelled.
bool tablesAndStandardControl(Printer& printer, Run& run, Job& job, DriverState& driver) {
    static constexpr const auto& runoffErrors =
        layout::compiled<"(' JOB NO. ',I2,' TERMINATED DUE TO ERRORS IN RUNOFF ','RECORD.')">;
    static constexpr const auto& readhdFound =
        layout::compiled<"(' A READHD TABLE WAS FOUND IN STD. CNTL.--MUST BE','AFTER ENDATA RECORD')">;
    static constexpr const auto& endataMissing = layout::compiled<"(/' ***ERROR - \"ENDATA\" MISSING OR MISPELLED.')">;
    for (;;) {
        run.stopIfCancelled();
        run.printMemory.mark();  // a message that cancels the job is printed from here on
        read(printer, run, job, ReadUnit::Deck);
        if (job.status.jobErrorFlag == 1) return false;
        const CurrentRecord& c = job.current;
        if (c.dataCode == 6) {
            saveRecord(run, c);
        } else if (c.dataCode >= 1 && c.dataCode <= 5) {
            // a table, already stored
        } else if (c.dataCode == 0) {
            // ENDATA: `read` has refused every other record with a blank data code.
            if (job.status.runoffRecordError == 1) {
                // The one-line message that ends the job keeps a second line under it.
                constexpr int32_t RUNOFF_ERRORS_LINES = 2;
                printer.request(RUNOFF_ERRORS_LINES);
                printer.print(runoffErrors, run.jobNumber);
                job.status.jobErrorFlag = 1;
                return false;
            }
            saveRecord(run, c);
            run.temp2.rewind();
            driver.editPending = false;
            driver.tableChangesHeaded = false;
            driver.searchStart = 1;
            return true;
        } else {
            // Data code 7: an executive record before ENDATA, backed up by `read`.
            // No lines asked for: only the job's first page, when this message is its first output.
            constexpr int32_t FIRST_PAGE_ONLY = 0;
            printer.request(FIRST_PAGE_ONLY);
            if (c.number == READHD_OPERATION) printer.print(readhdFound);
            else printer.print(endataMissing);
            lastRecordMessage(printer, job, c.image);
            return false;
        }
    }
}

// ENDCMP and ENDJOB empty all seven hydrograph locations; their identifiers stay.
void clearHydrographs(Job& job) {
    for (int32_t l = 1; l <= LOCATIONS; ++l) {
        HydrographLocation& h = job.hydrographs.locations[l];
        for (int32_t i = 1; i <= job.hydrographs.maxPoints; ++i) h.ordinates[i] = 0.0f;
        h.pointCount = 0;
        h.timeIncrement = 0.0f;
        h.startTime = 0.0f;
        h.baseflow = 0.0f;
        h.drainageArea = 0.0f;
    }
}

// An executive control record with data code 7 or more, taken as the last executive record and
// carried out by its operation number. After ALTER and DELETE the record that ended the edit has
// been read already: `recordInHand` is then true and the executive loop dispatches it next.
void executiveOperation(Printer& printer, Run& run, Job& job, DriverState& driver, bool& recordInHand) {
    job.lastExecutive = job.executive;
    const int32_t operation = job.executive.operationNumber;
    // Any data code of 7 or more is an executive record here (a stray ENDTBL is a LIST).
    if (job.executive.dataCode > 7)
        job.notices.executiveTaken.add(
            {heldRecordNumber(run.deck->lastRecord().number), job.executive.dataCode, operation});
    if (operation >= EXECUTIVE_INSERT && operation <= EXECUTIVE_DELETE) beginEdit(job, driver);
    switch (operation) {
        case EXECUTIVE_LIST:
        case EXECUTIVE_UPDATE: listOrUpdate(printer, run, job, driver); break;
        case EXECUTIVE_INSERT: insertRecords(printer, run, job); break;
        case EXECUTIVE_ALTER:
        case EXECUTIVE_DELETE:
            alterOrDelete(printer, run, job, driver.headings);
            recordInHand = job.status.jobErrorFlag == 0;
            break;
        case EXECUTIVE_BASFLO: basfloEffect(job); break;
        case EXECUTIVE_INCREM: incremEffect(job); break;
        case EXECUTIVE_COMPUT: computStep(printer, run, job, driver); break;
        // READHD groups are loaded by the reader and never come back here; a record with a data
        // code above 7 and another operation number has nothing to carry out.
        default: break;
    }
}

// Executive control records up to ENDJOB, or until the job is cancelled.
void executivePhase(Printer& printer, Run& run, Job& job, DriverState& driver) {
    static constexpr const auto& standardControlFound =
        layout::compiled<"(/' ***ERROR-STANDARD CONTROL DATA CODE ENCOUNTERED')">;
    static constexpr const auto& tableChanges = layout::compiled<" (1H0,'CHANGES TO TABULAR DATA FOLLOW')">;
    bool recordInHand = false;
    for (;;) {
        run.stopIfCancelled();
        run.printMemory.mark();  // a message that cancels the job is printed from here on
        if (!recordInHand) rea5(printer, run, job, driver.headings);
        recordInHand = false;
        if (job.status.jobErrorFlag == 1) return;
        const ExecutiveRecord& e = job.executive;
        if (e.dataCode <= 0) {
            // Any record without a data code ends the pass (a blank line, a stray ENDATA): said
            // unless it is the ENDCMP or ENDJOB that does so by its operation number.
            if (e.operationNumber < ENDCMP_OPERATION)
                job.notices.passEnded.add(
                    {heldRecordNumber(run.deck->lastRecord().number), e.dataCode, e.operationNumber});
            clearHydrographs(job);
            driver.searchStart = 1;
            if (e.operationNumber >= ENDJOB_OPERATION) return;
        } else if (e.dataCode == 6) {
            printer.newPage(0);
            printer.print(standardControlFound);
            lastRecordMessage(printer, job, run.cardImage);
            return;
        } else if (e.dataCode >= 7) {
            // Every data code from 7 up is dispatched on its operation number.
            executiveOperation(printer, run, job, driver, recordInHand);
            if (job.status.jobErrorFlag == 1) return;
        } else {
            // A table given as a change: stored and, now that ENDATA has been read, listed.
            if (!driver.tableChangesHeaded) {
                printer.newPage(2);
                printer.print(tableChanges);
                driver.tableChangesHeaded = true;
            }
            run.deck->backUp();
            read(printer, run, job, ReadUnit::Deck);
            if (job.status.jobErrorFlag == 1) return;
        }
    }
}

// A plot-only job: every XSECTN table is stored and plotted, everything else is skipped up to the
// ENDJOB record. Returns false at the end of the deck.
bool plotOnlyJob(Printer& printer, Run& run, Job& job) {
    for (;;) {
        run.stopIfCancelled();
        JobRecord r;
        if (!readJobLayout(run, r)) return false;
        if (r.secondWord == "ENDJ") return true;
        if (r.secondWord == "XSEC") {
            run.deck->backUp();
            read(printer, run, job, ReadUnit::Deck);
            if (job.status.jobErrorFlag == 1) return true;
            // An executive record that merely carries the word is handed back by the reader; it is
            // skipped like every other record here, or the job would read it again for ever.
            if (job.current.dataCode == 7) run.deck->nextRecord();
        }
    }
}

// The job end: the summary tables when any summary record was written.
void jobEnd(Printer& printer, Run& run, Job& job) {
    if (job.status.jobErrorFlag == 1) run.anyJobCancelled = 1;
    tellJobNotices(run, job);
    // The message is the one standard error names, so that the two cannot disagree.
    const std::string message = job.status.jobErrorFlag == 1 ? cancellingMessage(run.printMemory) : std::string();
    JobOutcome outcome{run.jobNumber, job.status.jobErrorFlag == 1, 0,
                       message,       job.status.titleLine1.view(), job.status.titleLine2.view()};
    if (outcome.cancelled) outcome.recordNumber = run.deck->lastRecord().number;
    run.results.jobEnded(outcome);
    if (job.summary.summaryWritten >= 1) {
        job.status.summaryPhase = 1;
        suma(printer, run, job);
        tellSummaryNotices(run, job);
    }
}

}  // namespace

void lastRecordMessage(Printer& printer, Job& job, const Text<80>& image) {
    static constexpr const auto& message =
        layout::compiled<"('0LAST RECORD READ IS:'/' >>>',20A4,'<<<'/' UNRECOVERABLE ERROR. CALLING EXIT')">;
    layout::Values values;
    values.addWords(image.data(), 20, 4);
    printer.print(message, values);
    job.status.jobErrorFlag = 1;
}

// Records passed over where a JOB record is looked for (before the first job, between jobs, after the
// last): how many and the first, told once for each stretch of them. Blank lines are not counted.
struct IgnoredRecords {
    int32_t count = 0;
    int64_t first = 0;

    void add(const Run& run) {
        const std::string_view image = run.cardImage.view();
        if (image.find_first_not_of(' ') == std::string_view::npos) return;
        if (count == 0) first = run.deck->lastRecord().number;
        count += 1;
    }
    void tell(Run& run, std::string_view where) {
        if (count == 0) return;
        const std::string what = count == 1 ? "a record ignored " : std::to_string(count) + " records ignored ";
        const std::string at = count == 1 ? " (record " : " (the first at record ";
        run.warn(what + std::string(where) + at + std::to_string(first) +
                 "): only a JOB record, or PEAKS after a summary, is read there");
        count = 0;
    }
};

int32_t runJobs(Printer& printer, Run& run, Job& job, DriverState& driver) {
    static constexpr const auto& titlesToPunch = layout::compiled<"(T11,17A4,A2/T11,17A4,A2)">;
    static constexpr const auto& jobCount = layout::compiled<"(1H1,'END OF ',I2,' JOBS IN THIS RUN')">;

    driver.unexpectedCount = 0;
    run.jobNumber = 0;
    if (run.listInput == 1) list8080(printer, run);

    JobRecord r;
    IgnoredRecords ignored;
    const auto where = [&] {
        return run.jobNumber == 0 ? std::string("before the first JOB record")
                                  : "after job " + std::to_string(run.jobNumber);
    };
    while (readJobLayout(run, r)) {
        run.stopIfCancelled();
        if (r.jobWord == "JOB ") {
            ignored.tell(run, where());
            startJob(printer, run, job, driver, r);
            if (job.status.plotWord == "ENDP") {
                bool more = plotOnlyJob(printer, run, job);
                jobEnd(printer, run, job);
                if (!more) break;
                continue;
            }
            if (job.status.valkOption) {
                layout::Values values;
                values.addWords(job.status.titleLine1.data(), 17, 4);
                values.add(layout::Value(std::string_view(job.status.titleLine1.data() + 68, 2)));
                values.addWords(job.status.titleLine2.data(), 17, 4);
                values.add(layout::Value(std::string_view(job.status.titleLine2.data() + 68, 2)));
                titlesToPunch.write(run.punchUnit(), values);
            }
            if (tablesAndStandardControl(printer, run, job, driver)) executivePhase(printer, run, job, driver);
            jobEnd(printer, run, job);
        } else if (r.secondWord == "PEAK" && job.status.summaryPhase == 1) {
            run.deck->backUp();
            ipea(printer, run, job);
            tellPeaksNotices(run, job);
        } else {
            unexpectedRecord(printer, run, driver);
            // After a cancelled job its remaining records are passed over: its line says so.
            if (job.status.jobErrorFlag != 1) ignored.add(run);
        }
    }
    // A deck without any JOB record is said as that, after the run.
    if (run.jobNumber > 0) ignored.tell(run, where());

    printer.print(jobCount, run.jobNumber);
    const JobStatus& s = job.status;
    return (run.anyJobCancelled == 1 || s.jobErrorFlag == 1 || s.runoffRecordError == 1) ? 1 : 0;
}

}  // namespace floodrun
