// The user notes printed on a page of their own at the start of every job, unless the user answered
// at start-up that the notes have been read: the manual edition, the changes, and where to ask.
#include "floodrun/control/main.h"
#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

// Prints the user notes as five fixed blocks of text, preceded by a file number line when the job
// has one. The wording lives entirely in the compiled layouts, and the print calls at the end
// decide the order on the page. Nothing here tests whether the user has already read the notes;
// that decision belongs to the caller.
void printUserNotes(Printer& printer, Job& job) {
    // The only layout here that takes a value; I3 has room for numbers up to 999.
    static constexpr const auto& fileNumber = layout::compiled<" (' FILE NO.',I3)">;
    // The leading 1H0 is the carriage control for double spacing, which sets each block off from
    // the one before. The 20 equals signs match the 20 characters of the title and start in the
    // same column, so a new title needs a new count.
    static constexpr const auto& heading = layout::compiled<
        "(1H0,T20,'KELPO  -  USER NOTES'/T20,20('=')//"
        "T6,'THESE NOTES GO WITH THE KELPO USERS MANUAL, SECOND EDITION (SEPTEMBER 1983).  READ THEM BEFORE',"
        "' THE FIRST RUN'/"
        "T6,'OF THIS VERSION: SOME DECKS PREPARED FOR EARLIER VERSIONS NEED CHANGES.')">;
    // A slash starts a new line, while literals separated only by a comma continue the same one.
    // Items start at column 8 and their continuation lines at column 11, under the text after the
    // three characters of "1. ".
    static constexpr const auto& changes = layout::compiled<
        "(1H0,T6,'CHANGES FROM THE PREVIOUS VERSION:'/"
        "T8,'1. REACH ROUTING IS DONE BY THE MODIFIED ATT-KIN METHOD, WHICH REPLACES THE CONVEX METHOD.',"
        "'  DATA PREPARED'/"
        "T11,'WITH CONVEX ROUTING COEFFICIENTS WILL NOT RUN; ROUTING COEFFICIENT TABLES ARE READ OVER AND ',"
        "'IGNORED.'/"
        "T8,'2. CROSS-SECTION RATING DATA, CHECKED ON THEIR PLOTS, ARE THE PREFERRED FORM OF REACH DATA.'/"
        "T8,'3. THE INTERNAL TIME INCREMENT AND THE PEAK TIME OF THE UNIT HYDROGRAPH ARE COMPUTED MORE ',"
        "'ACCURATELY.'/"
        "T8,'4. PEAK DISCHARGES AT POINTS BETWEEN CROSS SECTIONS ARE INTERPOLATED FROM PEAKS RECORDS ',"
        "'(INTERMEDIATE PEAKS).'/"
        "T8,'5. JOB OPTIONS, RAIN TABLES, MESSAGES AND SUMMARY TABLES HAVE BEEN REVISED.  THE HOLDOUT ',"
        "'OPTION IS NOT'/"
        "T11,'OPERATIONAL.')">;
    static constexpr const auto& questions = layout::compiled<
        "(1H0,T6,'DIRECT QUESTIONS ABOUT THE PROGRAM, ITS INPUT AND ITS RESULTS TO THE BRESKA HYDROLOGY ',"
        "'UNIT THAT'/"
        "T6,'DISTRIBUTED THIS COPY; INCLUDE THE INPUT DECK AND THE PRINTED OUTPUT OF THE RUN IN QUESTION.')">;
    static constexpr const auto& programChanges = layout::compiled<
        "(1H0,T6,'PROGRAM CHANGES SINCE MAY 1982:'/"
        "T8,'- STRUCTURE ROUTING STARTS FROM THE WATER SURFACE ELEVATION GIVEN ON THE RESVOR RECORD.'/"
        "T8,'- THE DIVERT OPERATION SPLITS A HYDROGRAPH BY A FIXED DISCHARGE OR BY THE RATING TABLES.'/"
        "T8,'- OLD STYLE COMPUT RECORDS (COLUMNS 64-65 AND 68-69) ARE ACCEPTED WITH A WARNING.'/"
        "T8,'- A MISSING MAIN TIME INCREMENT IS TAKEN AS 0.5 HOURS WITH A WARNING.')">;
    static constexpr const auto& enhancements = layout::compiled<
        "(1H0,T6,'ENHANCEMENTS ---'/"
        "T8,'- SUMMARY TABLES OF ALL OPERATIONS, OF REACH ROUTINGS AND OF PEAK DISCHARGES AT THE END OF ',"
        "'EACH JOB.'/"
        "T8,'- HYDROGRAPHS MAY BE WRITTEN TO THE PUNCH FILE AS READHD RECORDS AND READ BACK BY A LATER DECK.'/"
        "T8,'- FLOW-FREQUENCY PEAK RECORDS FOR THE VALKO PROGRAM ARE WRITTEN WITH THE VALK JOB OPTION.'/"
        "T8,'- THE KELPO DATA CHECK PROGRAM REPORTS THE ERRORS OF A DECK BEFORE IT IS RUN.')">;

    printer.newPage(PAGE_LINES);
    // A file number of zero or less prints no line, and the notes then begin with the heading.
    if (job.status.fileNumber > 0) printer.print(fileNumber, job.status.fileNumber);
    printer.print(heading);
    printer.print(changes);
    printer.print(questions);
    printer.print(programChanges);
    printer.print(enhancements);
}

}  // namespace floodrun
