// The standard control record reader: checks one RUNOFF, RESVOR, REACH, ADDHYD, SAVMOV or DIVERT
// record, lists it, and appends it to the standard control list with its output options packed; and
// the ENDATA test that closes the list.
#include "floodrun/base/operation.h"
#include "floodrun/input/read.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun::reader {

namespace {

constexpr int32_t DELETE_OPERATION = 4;  // the executive DELETE

constexpr float AREA_TO_CHECK = 300.0f;  // square miles
constexpr float HIGHEST_CURVE_NUMBER = 100.0f;
constexpr float CONCENTRATION_TO_CHECK = 100.0f;  // hours

// The option names as listed (two A3 items each) and their digits in the packed options.
constexpr const char* OPTION_NAMES[OUTPUT_OPTIONS] = {"PEAK  ", "HYD   ", "ELEV  ", "VOL   ", "FILE  ", "SUM   "};

bool isLocation(int32_t location) { return location >= 1 && location <= LOCATIONS; }

void addName(layout::Values& v, const char* name) {
    v.add(layout::Value(std::string_view(name, 3)));
    v.add(layout::Value(std::string_view(name + 3, 3)));
}

// The record's heading, its locations and data fields, and the options in effect.
void listRecord(Printer& printer, Job& job, bool deleting) {
    static constexpr const auto& sectionLine =
        layout::compiled<"(/T5,'STANDARD CONTROL OPERATION ',A4,A2,T41,'CROSS ','SECTION',I4,T115,'RECORD ID ',2A4)">;
    static constexpr const auto& structureLine =
        layout::compiled<"(/T5,'STANDARD CONTROL OPERATION ',A4,A2,T41,'STRUCTURE',I3,T115,'RECORD ID ',2A4)">;
    static constexpr const auto& runoffLine =
        layout::compiled<"(T13,'OUTPUT HYDROGRAPH =',I2,T78,'DATA FIELD VALUES =',3F12.4)">;
    static constexpr const auto& singleLine =
        layout::compiled<"(T13,'INPUT HYDROGRAPH =',I2,T40,'OUTPUT HYDROGRAPH =',I2,T78,'DATA FIELD VALUES =',3F12.4)">;
    static constexpr const auto& addLine = layout::compiled<
        "(T13,'INPUT HYDROGRAPHS =',I2,',',I1,T40,'OUTPUT ','HYDROGRAPH =',I2,T78,"
        "'DATA FIELD VALUES =',3F12.4)">;
    static constexpr const auto& divertLine = layout::compiled<
        "(T13,'INPUT HYDROGRAPH =',I2,T40,'OUTPUT HYDROGRAPHS =',I2,',',I1,T78,"
        "'DATA FIELD VALUES =',3F12.4)">;
    static constexpr const auto& optionsLine = layout::compiled<"(T13,'OUTPUT OPTIONS IN EFFECT',2X,12A3)">;

    const CurrentRecord& c = job.current;
    const std::string_view id1 = c.recordId.view().substr(0, 4);
    const std::string_view id2 = c.recordId.view().substr(4, 4);
    // The operation line of a record that names a cross section or a structure (one naming both
    // prints both lines under this one request).
    constexpr int32_t OPERATION_LINES = 2;
    printer.request(OPERATION_LINES);
    if (c.crossSection > 0) printer.print(sectionLine, c.keyword1.view(), c.keyword2.view(), c.crossSection, id1, id2);
    if (c.structure > 0) printer.print(structureLine, c.keyword1.view(), c.keyword2.view(), c.structure, id1, id2);
    if (deleting) return;

    // The data line of the operation and the line of its output options.
    constexpr int32_t DETAILS_LINES = 2;
    printer.request(DETAILS_LINES);
    const float f1 = c.dataField1, f2 = c.dataField2, f3 = c.dataField3;
    switch (operationOf(c.number)) {
        case Operation::Runoff: printer.print(runoffLine, c.location3, f1, f2, f3); break;
        case Operation::Addhyd: printer.print(addLine, c.location1, c.location2, c.location3, f1, f2, f3); break;
        case Operation::Divert: printer.print(divertLine, c.location1, c.location2, c.location3, f1, f2, f3); break;
        default: printer.print(singleLine, c.location1, c.location3, f1, f2, f3); break;
    }
    layout::Values names;
    if (operationOf(c.number) != Operation::Savmov)
        for (int32_t f = 1; f <= OUTPUT_OPTIONS; ++f)
            if (c.options[f] == 1) addName(names, OPTION_NAMES[f - 1]);
    if (names.items().empty()) addName(names, "NONE  ");
    printer.print(optionsLine, names);
}

// The notes and errors of a RUNOFF record's drainage area, curve number and time of concentration.
// They set runoffRecordError only; the job driver ends the job at ENDATA.
void checkRunoffFields(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& notPositive = layout::compiled<
        "('0 ***A ZERO, BLANK, OR NEGATIVE VALUE IS IN DATA FIELD ','NO. ',I2,"
        "' OF THE RUNOFF RECORD LISTED BELOW.')">;
    static constexpr const auto& areaNote =
        layout::compiled<"(' ***NOTE-   DRAINAGE AREA SHOULD BE CHECKED ON THE','FOLLOWING CARD.')">;
    static constexpr const auto& curveNumberError =
        layout::compiled<"(' ***FATAL ERROR- RUNOFF CURVE NUMBER EXCEEDS 100 ON THE ','FOLLOWING RECORD.')">;
    static constexpr const auto& concentrationNote =
        layout::compiled<"(' ***NOTE- TIME OF CONC. SHOULD BE CHECKED ON THE',' FOLLOWING RECORD:')">;

    const CurrentRecord& c = job.current;
    const float fields[3] = {c.dataField1, c.dataField2, c.dataField3};
    bool printed = false;
    for (int32_t f = 1; f <= 3; ++f) {
        if (fields[f - 1] > 0.0f) continue;
        job.status.runoffRecordError = 1;
        printer.printBlock(notPositive, f);
        printed = true;
    }
    if (c.dataField1 >= AREA_TO_CHECK) {
        printer.printBlock(areaNote);
        printed = true;
    }
    if (c.dataField2 > HIGHEST_CURVE_NUMBER) {
        job.status.runoffRecordError = 1;
        printer.printBlock(curveNumberError);
        printed = true;
    }
    if (c.dataField3 >= CONCENTRATION_TO_CHECK) {
        printer.printBlock(concentrationNote);
        printed = true;
    }
    // The record under the notes asks for two lines: one more is kept under it.
    constexpr int32_t RECORD_UNDER_NOTES_LINES = 2;
    if (printed) printRecord(printer, run, RECORD_UNDER_NOTES_LINES);
}

// X and M of Q = X * (end area)**M are both given (both positive) or both not given.
bool reachCoefficientsAgree(float x, float m) {
    if (x <= 0.0f && m > 0.0f) return false;
    if (x > 0.0f && m <= 0.0f) return false;
    if (x < 0.0f && m < 0.0f) return false;
    return true;
}

void reachCoefficientsError(Printer& printer, Run& run, Job& job) {
    // The M printed above the end of the equation stands as its exponent.
    static constexpr const auto& message = layout::compiled<
        "(1H0,T122,'M'/1H ,'** ERROR -- COEFFICIENTS ','\"X\"',' ','AND ','\"M\"',"
        "' MUST EITHER BE BOTH GIVEN OR BE BOTH NOT GIVEN FOR ','EQUATION Q = X (ENDAREA) .'/"
        "1H0,10X,'X = ',F6.2,', M = ',F5.2,'    CARD PRINTED',' BELOW.  CALLING EXIT.')">;
    printer.printBlock(message, job.current.dataField2, job.current.dataField3);
    printRecord(printer, run);
    job.status.jobErrorFlag = 1;
}

}  // namespace

void endataTest(Printer& printer, Run& run, Job& job) {
    const std::string_view endata = operationName(7);
    if (job.current.keyword1 == endata.substr(0, 4) && job.current.keyword2 == endata.substr(4, 2)) {
        job.status.afterEndata = true;
        return;
    }
    recordOutOfPlace(printer, run, job);
}

void readStandardControl(Printer& printer, Run& run, Job& job, ReadUnit unit) {
    static constexpr const auto& badOperation = layout::compiled<
        "(' *** ERROR -- STANDARD CONTROL OPERATION NUMBER',I3,' IS NOT 1 TO 6. RECORD CAUSING ',"
        "'ERROR FOLLOWS.  CALLING EXIT.')">;
    static constexpr const auto& locationError = layout::compiled<
        "(///T10,'***HYDROGRAPH STORAGE LOCATION ERROR ','IN FOLLOWING STATEMENT'/T20,'>>>',20A4,"
        "'<<<'//T15,'RUN CURRENT DATA CHECK PROGRAM FOR HELP ','IN CORRECTING THIS ERROR AND OTHERS ***')">;
    static constexpr const auto& listFull =
        layout::compiled<"(/' ***STANDARD CONTROL RECORDS EXCEEDS 600 - ERROR***')">;
    static constexpr const auto& divertError =
        layout::compiled<"(/' ***DIVERT CONTROL RECORD MUST HAVE A VALUE IN DATA ','FIELD =1 AND/OR =3 - ERROR***')">;

    const CurrentRecord& c = job.current;
    StandardControlList& list = job.list;
    const int32_t number = c.number;
    const bool deleting = job.lastExecutive.operationNumber == DELETE_OPERATION;

    // An operation number outside 1-6 names no operation COMPUT could run: the record is refused
    // before it is counted, and the job is cancelled.
    if (!isOperationNumber(number)) {
        printer.request(MESSAGE_OVER_RECORD_LINES);
        printer.print(badOperation, number);
        printRecord(printer, run);
        job.status.jobErrorFlag = 1;
        return;
    }
    const Operation operation = operationOf(number);

    list.recordCount = list.recordCount + 1;

    // Listed as it stands: a COMPUT stretch that reaches it cancels the job, one that does not
    // leaves it out of the results.
    if (!deleting && c.crossSection > MAX_SECTIONS)
        job.notices.sectionsBeyondLimit.add({heldRecordNumber(run.deck->lastRecord().number), c.crossSection});

    if (!deleting) {
        bool valid = isLocation(c.location3);
        if (operation != Operation::Runoff && !isLocation(c.location1)) valid = false;
        if ((operation == Operation::Addhyd || operation == Operation::Divert) && !isLocation(c.location2))
            valid = false;
        if (!valid) {
            layout::Values v;
            v.addWords(run.cardImage.data(), 20, 4);
            printer.printBlock(locationError, v);
            job.status.jobErrorFlag = 1;
            return;
        }
    }

    if (list.recordCount > MAX_RECORDS) {
        printer.printBlock(listFull);
        job.status.jobErrorFlag = 1;
        return;
    }

    if (echoOn(job, unit)) listRecord(printer, job, deleting);

    list.records[list.recordCount] = c;  // the record as read: a standard control record

    if (operation == Operation::Runoff && job.status.deleteMode != 1) checkRunoffFields(printer, run, job);

    // A record that names what DELETE removes is matched by its identifying columns alone; its data
    // fields are neither compared nor used, so they are not checked either (the saved records read
    // meanwhile were checked when the list was read).
    if (operation == Operation::Reach && !deleting && !reachCoefficientsAgree(c.dataField2, c.dataField3)) {
        reachCoefficientsError(printer, run, job);
        return;
    }
    if (operation == Operation::Divert && !deleting && c.dataField1 == 0.0f && c.dataField3 == 0.0f) {
        printer.printBlock(divertError);
        printRecord(printer, run);
        job.status.jobErrorFlag = 1;
        return;
    }
}

}  // namespace floodrun::reader
