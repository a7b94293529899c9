// The state of one check run: the current record, the check-run state shared by all record checkers,
// the listing with its counts of diagnostic lines, and the units (deck, listing, console) of the run.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "layout/record.h"
#include "platform/deck_reader.h"
#include "platform/host.h"
#include "platform/output_file.h"
#include "platform/table.h"

namespace deckcheck {

// Capacities of the check-run state.
inline constexpr int32_t MAX_SECTIONS = 200;
inline constexpr int32_t MAX_STRUCTURES = 99;
inline constexpr int32_t MAX_LOCATIONS = 7;
inline constexpr int32_t MAX_RAIN_TABLES = 9;
inline constexpr int32_t MAX_ALTERNATES = 99;
inline constexpr int32_t MAX_STORMS = 99;
inline constexpr int32_t MAX_STANDARD_CONTROLS = 600;
inline constexpr int32_t MAX_HYDROGRAPH_POINTS = 300;  // ordinates of a hydrograph location
inline constexpr int32_t CARD_COLUMNS = 80;

// The version the banner and the page header show.
inline constexpr std::string_view VERSION = "PC 09/83(.2)";

// How `loadck` reads a record: `Full` also takes column 11; `Short` (inside tables, where column 11
// may hold data) leaves the previous column 11 in place.
enum class LoadMode : int32_t { Full = 1, Short = 2 };

// A numeric field as `datcck` checks it.
enum class FieldKind : int32_t { RealField = 1, IntegerField = 2 };

// What a hydrograph location holds while the standard control list is followed.
enum class LocationState : int32_t { Empty = 0, Holding = 1, Used = 2 };

// How the standard control records that follow an executive record are checked.
enum class ControlMode : int32_t { Normal = 0, Delete = 1, Alter = 2 };

// The record in hand: its 80 columns, data code, keyword (two 3-character words) and column 11.
struct CheckRecord {
    std::array<char, CARD_COLUMNS> card{};
    int32_t dataCode = 0;
    std::array<char, 3> keyword1{' ', ' ', ' '};
    std::array<char, 3> keyword2{' ', ' ', ' '};
    int32_t column11 = 0;

    CheckRecord() { card.fill(' '); }
    // Card column c, 1 to 80.
    char column(int32_t c) const { return card.at(static_cast<size_t>(c - 1)); }
    bool blank(int32_t c) const { return column(c) == ' '; }
    // Columns first..last as they stand.
    std::string_view columns(int32_t first, int32_t last) const {
        return {card.data() + (first - 1), static_cast<size_t>(last - first + 1)};
    }
    // Whether the keyword is the two words given (3 characters each).
    bool keywordIs(std::string_view word1, std::string_view word2) const {
        return std::string_view(keyword1.data(), 3) == word1 && std::string_view(keyword2.data(), 3) == word2;
    }
};

// One record of the standard control list as the computation program keeps it: what an ALTER or
// DELETE record must match to name it, and the numbers a COMPUT looks for.
struct ListEntry {
    std::array<char, 6> keyword{' ', ' ', ' ', ' ', ' ', ' '};  // columns 4-9
    int32_t operation = 0;
    int32_t section = 0;
    int32_t structure = 0;
    // A RUNOFF's time of concentration (data field 3) as the computation program holds it: as read
    // from the deck, or as read back from the saved list, where it is written with four decimals.
    float concentrationTime = 0.0f;
};

// The stretch of the working list a COMPUT runs, from record `first` to record `last`; none when
// `last` is 0 (the list is no longer followed, or the COMPUT finds no stretch). `runoff` is true when
// a RUNOFF lies on it.
struct Stretch {
    int32_t first = 0;
    int32_t last = 0;
    bool runoff = false;
};

// The dimensionless unit hydrograph in force, as far as the internal time increment of a RUNOFF needs
// it: its point count, the intervals from its first point to its peak, and the sum of its ordinates.
struct DimensionlessShape {
    int32_t pointCount = 0;
    int32_t intervalsToPeak = 0;
    float ordinateSum = 0.0f;
};

// The standard control list as the computation program holds it: the saved list (as read up to
// ENDATA, or as a listing last wrote it) and the working list that COMPUT runs, which edits rebuild
// from the saved one; the record a COMPUT starts looking for its FROM record, and the saved record an
// edit reads on from. After a refusal the list is no longer followed (`walkKnown` 0 for COMPUT,
// `editsKnown` 0 for edits).
struct ListWalk {
    platform::Table<ListEntry, MAX_STANDARD_CONTROLS> saved{};
    int32_t savedCount = 0;
    platform::Table<ListEntry, MAX_STANDARD_CONTROLS> working{};
    int32_t workingCount = 0;
    int32_t searchStart = 1;
    int32_t editCursor = 1;
    int32_t editPending = 0;
    int32_t walkKnown = 1;
    int32_t editsKnown = 1;
};

// What the checkers remember between records. The job part is reset at every JOB record; the areas
// per section and structure, the PEAKS end-point areas and the areas carried by the locations are kept
// for the whole program.
struct CheckState {
    int32_t jobState = 1;   // 1 = a JOB record is expected, 2 = inside a job
    int32_t bannerDue = 1;  // the start-up dialog is still to be run
    int32_t standardControlCount = 0;
    float totalDrainageArea = 0.0f;
    platform::Table<int32_t, MAX_SECTIONS> sectionLoaded{};
    platform::Table<int32_t, MAX_SECTIONS> sectionTableRead{};   // an XSECTN table of this number was read
    platform::Table<int32_t, MAX_SECTIONS> sectionTableNoted{};  // its absence was reported for a REACH
    platform::Table<int32_t, MAX_STRUCTURES> structureLoaded{};
    platform::Table<int32_t, MAX_SECTIONS> sectionReferenced{};
    platform::Table<int32_t, MAX_STRUCTURES> structureReferenced{};
    platform::Table<float, MAX_SECTIONS> sectionArea{};
    platform::Table<float, MAX_STRUCTURES> structureArea{};
    float peaksLowArea = 0.0f;
    float peaksHighArea = 0.0f;
    platform::Table<LocationState, MAX_LOCATIONS> locationState{};
    platform::Table<float, MAX_LOCATIONS> locationArea{};
    ControlMode controlMode = ControlMode::Normal;
    int32_t endataSeen = 0;
    platform::Table<int32_t, MAX_RAIN_TABLES> rainTableLoaded{};
    platform::Table<int32_t, MAX_RAIN_TABLES> rainTableNoted{};
    platform::Table<int32_t, MAX_ALTERNATES> alternateUsed{};
    platform::Table<int32_t, MAX_STORMS> stormUsed{};
    int32_t incremSeen = 0;
    // Of the last INCREM, as the computation program takes it: read by its layout, and 0.5 hours
    // where it is 0 or less.
    float mainTimeIncrement = 0.0f;
    // The time increment of each rain table (the built-in ones, or the last RAINFL table of the
    // number), and the dimensionless unit hydrograph (the built-in one, or the last DIMHYD table).
    platform::Table<float, MAX_RAIN_TABLES> rainTimeIncrement{};
    // The hours from the first value of each rain table to its last on its own time axis (1.0 for a
    // dimensionless table), and the values of the last five-value table read.
    platform::Table<float, MAX_RAIN_TABLES> rainTableHours{};
    int32_t lastTableValues = 0;
    DimensionlessShape dimensionless;
    float baseflowPeakTime = 0.0f;  // of the last BASFLO; above 0: a triangular baseflow
    float baseflowBaseTime = 0.0f;
    int32_t firstComputSeen = 0;
    int32_t endataMissingNoted = 0;  // a line has said that this job's ENDATA is missing
    int32_t incremMissingNoted = 0;  // a line has said that no INCREM came before a COMPUT
    int32_t editOpen = 0;            // INSERT, ALTER or DELETE has handed its records to the standard control checks
    int32_t readByListReader = 0;    // the record in hand is read by the general layout first (after an INSERT)
    int32_t plotOnlyJob = 0;         // the JOB record asks for plots only (ENDPLOT): nothing after the tables is run
    // The pass of computations in hand (ENDCMP starts the next), and for each alternate and storm the
    // pass that last ran it (0: none): a later pass with both the same replaces its peaks in table 3.
    int32_t passNumber = 1;
    platform::Table<int32_t, MAX_ALTERNATES * MAX_STORMS> passOfAlternateAndStorm{};
    ListWalk walk;
    // Kept for the run: the jobs started, and the record number of the JOB record of the job still
    // open (0 once its ENDJOB has been read), for the diagnostics about the deck as a whole.
    int32_t jobCount = 0;
    int64_t openJobRecord = 0;

    // A new run: everything but the areas kept for the whole program.
    void startRun();
    // A new job (at its JOB record).
    void startJob();
};

// Whoever takes the diagnostics of a check as data (the library): each diagnostic line as it is
// written, with the number of the record read last, its marker ("***", "???" or ">>>") and its text.
class DiagnosticObserver {
public:
    virtual ~DiagnosticObserver() = default;
    virtual void diagnostic(int64_t recordNumber, std::string_view marker, std::string_view text) = 0;
    // The run ended on a failure of the system: the line standard error names it by, without the
    // program's name.
    virtual void failed(std::string_view line) { (void)line; }
};

// The listing unit as the checkers write it: every line goes on to the listing file; a line whose
// text at print position 81 starts with "***" (an error diagnostic) is counted.
// On the console an overprinting line would be a carriage return, and its blanks would wipe out the
// line under it (the echo of ENDATA, the rain-table warning); there each line is held back until the
// next one shows whether it is to be merged into it, as a listing file renders it.
class Listing final : public layout::RecordSink {
public:
    Listing() { pending_.reserve(LINE_ROOM); }
    void attach(layout::RecordSink* out, bool mergeOverprints = false);
    void putRecord(std::string_view text, bool lineEnded) override;
    // Writes the line held back, if any.
    void flush();
    // An error line written elsewhere than at position 81 (an unreadable record).
    void noteError() { ++errorLines_; }
    int32_t errorLines() const { return errorLines_; }
    // Tells `observer` of every diagnostic line, numbered by the record `deck` read last.
    void watch(DiagnosticObserver* observer, const std::unique_ptr<platform::DeckReader>* deck) {
        observer_ = observer;
        deck_ = deck;
    }
    int32_t warningLines() const { return warningLines_; }
    int32_t noteLines() const { return noteLines_; }
    // Lines written here are held until the next line that does not overprint (or flush()), so that a
    // diagnostic written right after a record's echo never stands between the echo and a line that
    // overprints it (the total drainage area on ENDATA).
    layout::RecordSink& afterOverprints() { return held_; }

private:
    class HeldLines final : public layout::RecordSink {
    public:
        explicit HeldLines(Listing& listing) : listing_(listing) {}
        void putRecord(std::string_view text, bool lineEnded) override;
        // Writes the lines held to the listing.
        void release();

    private:
        static constexpr size_t MOST_HELD = 4;
        Listing& listing_;
        std::array<std::string, MOST_HELD> lines_;
        size_t count_ = 0;
    };

    void write(std::string_view text, bool lineEnded);
    void tellObserver(std::string_view text);

    static constexpr size_t LINE_ROOM = 256;
    HeldLines held_{*this};
    layout::RecordSink* out_ = nullptr;
    bool merge_ = false;
    bool hasPending_ = false;
    std::string pending_;
    int32_t errorLines_ = 0;
    int32_t warningLines_ = 0;
    int32_t noteLines_ = 0;
    DiagnosticObserver* observer_ = nullptr;
    const std::unique_ptr<platform::DeckReader>* deck_ = nullptr;
};

// The input ended (at the physical end of the deck or at a repeated ENDJOB record): the closing ruler
// has been written, and the run goes on to `exitck`.
struct InputEnded {};

// File names that answer the start-up dialog's questions (the batch command line).
struct StartAnswers {
    std::string deck;
    std::string listing;
    // When given, the deck itself, held by the caller (the library): `deck` is then its name in the
    // messages only, never opened, and a device word there is a name like any other.
    const std::string* deckText = nullptr;
};

// One run of the check: dialog, deck, listing and record. The state is the program's, handed to each
// run, since some of it outlives a run.
struct CheckRun {
    CheckRun(platform::Host& h, CheckState& s, const StartAnswers* a) : host(h), state(s), answers(a) {}

    platform::Host& host;
    CheckState& state;
    const StartAnswers* answers;  // nullptr: the names are asked at the console
    std::unique_ptr<platform::DeckReader> deck;
    std::unique_ptr<platform::OutputFile> listingFile;
    Listing listing;
    CheckRecord record;
    layout::Record input;     // the record last read from the deck, as read
    int64_t recordsRead = 0;  // the highest record number read
    platform::Stamp stamp;

    // Takes note of a record just read from the deck.
    void noteInput(const layout::Record& r) {
        input = r;
        if (r.number > recordsRead) recordsRead = r.number;
    }

    // Closes the deck and the listing (the listing's pending line is written).
    void closeUnits();
};

}  // namespace deckcheck
