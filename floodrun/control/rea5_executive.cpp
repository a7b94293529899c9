// The data-code-7 branch of the executive control reader: listing and headings of each executive
// record, the INCREM substitute, the COMPUT checks, and READHD groups loaded into their location.
#include "floodrun/control/rea5_executive.h"

#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

namespace {

constexpr int32_t LIST = 0;
constexpr int32_t INSERT = 2;
constexpr int32_t LAST_CONTROL_CHANGE = 4;  // UPDATE, INSERT, ALTER, DELETE are 1-4
constexpr int32_t HIGHEST_OPERATION = 8;    // READHD
constexpr int32_t READHD_PARAMETERS = 9;    // operation number of a READHD parameters record
constexpr int32_t READHD_BODY = 8;          // data code of a READHD value record
constexpr int32_t VALUES_PER_RECORD = 5;
constexpr int32_t READHD_RECORDS = MAX_POINTS / VALUES_PER_RECORD;  // value records of one group
constexpr float ASSUMED_INCREMENT = 0.5f;                           // hours, when INCREM gives none
constexpr float PUNCH_RESOLUTION = 0.005f;                          // cfs: half the last digit of a punched ordinate

void list(Printer& printer, Job& job) {
    static constexpr const auto& heading = layout::compiled<"(//1H ,'LISTING OF CURRENT DATA '//)">;
    printer.newPage(8);
    listingLine(printer, job);
    printer.print(heading);
}

void headings(Printer& printer, Job& job, ExecutiveHeadings& h) {
    static constexpr const auto& changes = layout::compiled<" (1H0, 'CHANGES TO STANDARD CONTROL LIST FOLLOW')">;
    const int32_t op = job.executive.operationNumber;
    if (op <= LAST_CONTROL_CHANGE) {
        if (h.controlChangesHeaded) return;
        printer.newPage(2);
        printer.print(changes);
        h.controlChangesHeaded = true;
        h.executiveHeaded = false;
        return;
    }
    if (h.executiveHeaded) return;
    // With FULLPRINT every executive section starts on a new page.
    if (job.status.fullPrint == 1) printer.newPage(0);
    h.executiveHeaded = true;
    h.controlChangesHeaded = false;
}

// UPDATE to INCREM: the listing line with the operation's own text over it.
void commonListing(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& insertSection = layout::compiled<"(1H+,T41,'XSECTION',I4)">;
    static constexpr const auto& insertStructure = layout::compiled<"(1H+,T41,'STRUCTURE',I3)">;
    static constexpr const auto& baseflowVolume =
        layout::compiled<"(1H+,T41,'BASEFLOW VOL =',F7.2,' IN., PEAK TIME =',F5.1,' HRS., BASE TIME =',F5.0,' HRS.')">;
    static constexpr const auto& baseflowConstant = layout::compiled<"(1H+,T41,'NEW BASEFLOW =',F7.2,' CFS')">;
    static constexpr const auto& increment = layout::compiled<"(1H+,T41,'MAIN TIME INCREMENT =',F6.2,' HOURS')">;
    static constexpr const auto& noIncrement =
        layout::compiled<"(//' *** WARNING - NO MAIN TIME INCREMENT ENTERED - 0.5 ','HOURS ASSUMED'/)">;
    ExecutiveRecord& e = job.executive;
    listExecutive(printer, job);
    switch (e.operationNumber) {
        case INSERT:
            if (e.fromSection > 0) printer.print(insertSection, e.fromSection);
            if (e.fromStructure > 0) printer.print(insertStructure, e.fromStructure);
            break;
        case EXECUTIVE_BASFLO:
            if (e.dataField2 > 0.0f) printer.print(baseflowVolume, e.dataField1, e.dataField2, e.dataField3);
            else printer.print(baseflowConstant, e.dataField1);
            break;
        case EXECUTIVE_INCREM:
            printer.print(increment, e.dataField1);
            if (e.dataField1 <= 0.0f) {
                printer.printBlock(noIncrement);
                job.notices.executiveValues.add({heldRecordNumber(run.deck->lastRecord().number), 4, e.dataField1});
                e.dataField1 = ASSUMED_INCREMENT;
            }
            break;
        default: break;  // UPDATE, ALTER and DELETE: the listing line alone
    }
}

void comput(Printer& printer, Run& run, Job& job, ExecutiveHeadings& h) {
    static constexpr const auto& oldStyle = layout::compiled<
        "(//' *** WARNING - OLD STYLE INPUT RECORD ENCOUNTERED. '/T16,'DATA IN COLUMNS 64-65 AND "
        "68-69 SHIFTED TO COLUMNS ','60-61 AND 62-63.'/)">;
    static constexpr const auto& fromSection = layout::compiled<"(1H+,T41,'FROM XSECTION',I4)">;
    static constexpr const auto& fromStructure = layout::compiled<"(1H+,T41,'FROM STRUCTURE',I3)">;
    static constexpr const auto& toSection = layout::compiled<"(1H+,T60,'TO XSECTION',I4)">;
    static constexpr const auto& toStructure = layout::compiled<"(1H+,T60,'TO STRUCTURE',I3)">;
    static constexpr const auto& storm = layout::compiled<
        "(T10,'STARTING TIME =',F6.2,T35,'RAIN DEPTH =',F6.2,T57,'RAIN DURATION=',F6.2,T81,"
        "'RAIN TABLE NO.=',I2,T102,'ANT. MOIST. COND=',I2/T10,'ALTERNATE NO.=',I2,T35,'STORM NO.=',I2,"
        "T51,'MAIN TIME INCREMENT =',F6.2,' HOURS')">;
    static constexpr const auto& noDuration = layout::compiled<"(' ***RAINFALL DURATION NOT GREATER THAN ZERO ***')">;
    static constexpr const auto& notLoaded = layout::compiled<
        "(///' RAINTABLE NUMBER ',I3,' HAS NOT BEEN LOADED.',50H  JOB CANCELLED AND SUMMARY PRINTED "
        "TO THIS POINT.)">;
    ExecutiveRecord& e = job.executive;

    if (!(e.rainTable > 0 && e.antecedentMoisture > 0)) {
        if (!(e.oldRainTable > 0 && e.oldMoisture > 0)) return incorrectRecord(printer, run, job);
        e.rainTable = e.oldRainTable;
        e.antecedentMoisture = e.oldMoisture;
        // The five-line old-style warning asks for two: a notice, not a block kept on one page.
        constexpr int32_t OLD_STYLE_LINES = 2;
        printer.request(OLD_STYLE_LINES);
        printer.print(oldStyle);
        job.notices.oldStyleComputs.add(
            {heldRecordNumber(run.deck->lastRecord().number), e.rainTable, e.antecedentMoisture, e.alternate, e.storm});
    }

    const int32_t record = heldRecordNumber(run.deck->lastRecord().number);
    if (e.dataField1 < 0.0f) job.notices.executiveValues.add({record, 1, e.dataField1});
    if (e.dataField2 < 0.0f) job.notices.executiveValues.add({record, 2, e.dataField2});
    if (e.antecedentMoisture < 1 || e.antecedentMoisture > 3)
        job.notices.executiveValues.add({record, 3, static_cast<float>(e.antecedentMoisture)});
    // The listing line (three lines) with its FROM and TO overprints, and the two storm lines.
    constexpr int32_t COMPUT_LISTING_LINES = 5;
    printer.request(COMPUT_LISTING_LINES);
    listingLine(printer, job);
    if (e.fromSection > 0) printer.print(fromSection, e.fromSection);
    if (e.fromStructure > 0) printer.print(fromStructure, e.fromStructure);
    if (e.thruSection > 0) printer.print(toSection, e.thruSection);
    if (e.thruStructure > 0) printer.print(toStructure, e.thruStructure);
    printer.print(storm, e.dataField1, e.dataField2, e.dataField3, e.rainTable, e.antecedentMoisture, e.alternate,
                  e.storm, job.storm.mainTimeIncrement);
    h.executiveHeaded = false;

    if (!(e.dataField3 > 0.0f)) {
        printer.printBlock(noDuration);
        return unrecoverable(printer, job);
    }
    // An old-style rain table number beyond the nine tables names no table: it is not loaded.
    const int32_t points =
        (e.rainTable >= 1 && e.rainTable <= RAIN_TABLES) ? job.rainTables[e.rainTable].pointCount : 0;
    if (points <= 0) {
        printer.printBlock(notLoaded, e.rainTable);
        unrecoverable(printer, job);
    }
}

// A READHD group: the parameters record, up to 60 value records and ENDTBL, into location L.
// Returns false after an error.
bool readhd(Printer& printer, Run& run, Job& job) {
    static constexpr const auto& locationLine =
        layout::compiled<"(1H+,T41,'DISCHARGE HYDROGRAPH, HYDROGRAPH LOCATION',I2)">;
    static constexpr const auto& parameters = layout::compiled<"(I2,1X,A4,A2,I2,1X,4F12.4,T1,20A4)">;
    static constexpr const auto& identification = layout::compiled<"(T16,I2)">;
    static constexpr const auto& parameterLine = layout::compiled<
        " (/3X,14HSTARTING TIME= F6.2, 5X, 15HTIME INCREMENT= F6.2, 5X, 14HDRAINAGE AREA= F7.2, 5X, "
        "10HBASE FLOW= F7.2/)">;
    static constexpr const auto& values = layout::compiled<"(20A4,T1,I2,1X,A4,A2,3X,5F12.4)">;
    static constexpr const auto& echo = layout::compiled<"(I2,1X,A4,A2,3X,5F12.2)">;
    static constexpr const auto& belowBaseflow = layout::compiled<
        "(/' *** ERROR-READHD IN STORAGE LOCATION ',I1,' HAS VALUE BELOW SPECIFIED BASFLOW(',F7.1,').')">;
    const int32_t l = job.executive.fromStructure;

    // The listing line's three lines, the hydrograph location overprinted on it.
    constexpr int32_t READHD_LISTING_LINES = 3;
    printer.request(READHD_LISTING_LINES);
    listingLine(printer, job);
    printer.print(locationLine, l);
    if (l < 1 || l > LOCATIONS) {
        incorrectRecord(printer, run, job);
        return false;
    }
    HydrographLocation& h = job.hydrographs.locations[l];

    int32_t dataCode = 0;
    Text<4> keyword1;
    Text<2> keyword2;
    int32_t operation = 0;
    const auto readParameters = [&] {
        layout::Targets t;
        t.add(dataCode).addText(keyword1.chars).addText(keyword2.chars).add(operation);
        t.add(h.startTime).add(h.timeIncrement).add(h.drainageArea).add(h.baseflow);
        t.addWords(run.cardImage.data(), 20, 4);
        parameters.read(*run.deck, t);
    };
    readParameters();
    // A hydrograph of a location with both a cross-section and a structure number is punched with
    // two identification records, the second naming the structure: it is taken as part of the
    // group when it names the same location, and the parameters record follows it.
    if (dataCode == 7 && keyword1.view() == "READ" && keyword2.view() == "HD" && operation == EXECUTIVE_READHD) {
        int32_t second = 0;
        layout::Targets t;
        t.add(second);
        identification.read(run.deck->lastRecord(), t);
        if (second != l) {
            incorrectRecord(printer, run, job);
            return false;
        }
        readParameters();
    }
    if (dataCode != 7 && operation != READHD_PARAMETERS) {
        incorrectRecord(printer, run, job);
        return false;
    }
    const float shownBaseflow = job.baseflow.baseflowMode == 1 ? job.baseflow.baseflowValue : h.baseflow;
    printer.printBlock(parameterLine, h.startTime, h.timeIncrement, h.drainageArea, shownBaseflow);

    int32_t records = 0;
    for (;;) {
        float v[VALUES_PER_RECORD] = {};
        layout::Targets t;
        t.addWords(run.cardImage.data(), 20, 4);
        t.add(dataCode).addText(keyword1.chars).addText(keyword2.chars);
        for (float& x : v) t.add(x);
        values.read(*run.deck, t);
        if (dataCode > READHD_BODY) break;
        // A group holds at most 300 ordinates: a 61st value record is refused like any other
        // record out of place.
        if (dataCode < READHD_BODY || records == READHD_RECORDS) {
            incorrectRecord(printer, run, job);
            return false;
        }
        for (int32_t k = 0; k < VALUES_PER_RECORD; ++k) h.ordinates[records * VALUES_PER_RECORD + k + 1] = v[k];
        records += 1;
        printer.printBlock(echo, dataCode, keyword1.view(), keyword2.view(), v[0], v[1], v[2], v[3], v[4]);
    }

    // The punch writes the baseflow with four decimals and the ordinates levelled to it with two:
    // an ordinate within 0.005 cfs below the baseflow is the baseflow itself, as punched, and is
    // taken as equal to it so that a punched hydrograph reads back.
    int32_t n = records * VALUES_PER_RECORD;
    for (int32_t i = 1; i <= n; ++i) {
        if (h.ordinates[i] >= h.baseflow) continue;
        if (h.ordinates[i] >= h.baseflow - PUNCH_RESOLUTION) {
            h.ordinates[i] = h.baseflow;
            continue;
        }
        printer.print(belowBaseflow, l, h.baseflow);
        unrecoverable(printer, job);
        return false;
    }
    const int32_t capacity = job.hydrographs.maxPoints;
    // Beyond the values the hydrograph goes on at its baseflow; without one the rest is empty.
    const float rest = h.baseflow != 0.0f ? h.baseflow : 0.0f;
    for (int32_t i = n + 1; i <= capacity; ++i) h.ordinates[i] = rest;
    if (h.baseflow != 0.0f) n = capacity;
    h.pointCount = n;

    printer.printBlock(echo, dataCode, keyword1.view(), keyword2.view());
    return true;
}

}  // namespace

ExecutiveNext executiveRecord(Printer& printer, Run& run, Job& job, ExecutiveHeadings& h) {
    ExecutiveRecord& e = job.executive;
    if (e.operationNumber == LIST) {
        list(printer, job);
        return ExecutiveNext::Return;
    }
    if (e.operationNumber < 0 || e.operationNumber > HIGHEST_OPERATION) {
        incorrectRecord(printer, run, job);
        return ExecutiveNext::Return;
    }
    for (int32_t* v : {&e.fromSection, &e.fromStructure, &e.thruSection, &e.thruStructure})
        if (*v < 0) *v = 0;
    headings(printer, job, h);
    switch (e.operationNumber) {
        case EXECUTIVE_COMPUT: comput(printer, run, job, h); return ExecutiveNext::Return;
        case EXECUTIVE_READHD: return readhd(printer, run, job) ? ExecutiveNext::ReadOn : ExecutiveNext::Return;
        default: commonListing(printer, run, job); return ExecutiveNext::Return;
    }
}

void basfloEffect(Job& job) {
    const ExecutiveRecord& e = job.executive;
    BaseflowSetting& b = job.baseflow;
    b.baseflowValue = e.dataField1;
    b.baseflowPeakTime = e.dataField2;
    b.baseflowBaseTime = e.dataField3;
    b.baseflowMode = e.dataField3 > 0.0f ? 2 : 1;
}

void incremEffect(Job& job) { job.storm.mainTimeIncrement = job.executive.dataField1; }

}  // namespace floodrun
