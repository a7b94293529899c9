// The check-run state reset at the start of a run and of a job, the counting listing unit, and the
// closing of the run's units.
#include "deckcheck/check_run.h"

namespace deckcheck {

namespace {

// The tables built into the computation program, as far as the internal time increment of a RUNOFF
// needs them: the dimensionless unit hydrograph of 51 points peaking after 10 intervals, its ordinates
// summing to 13.349, and the time increments (hours) of rain tables 1 to 6 (table 6 is dimensionless,
// for a storm duration of 1.0). Tables 7 to 9 have none until a RAINFL table loads them.
constexpr DimensionlessShape BUILT_IN_DIMENSIONLESS{51, 10, 13.349f};
constexpr float BUILT_IN_RAIN_TIME_INCREMENTS[] = {0.5f, 0.25f, 0.5f, 0.5f, 0.5f, 0.02f};
// Tables 1 to 5 are storms in hours (24 or 48); table 6 is the dimensionless distribution.
constexpr float BUILT_IN_RAIN_HOURS[] = {24.0f, 24.0f, 24.0f, 48.0f, 48.0f, 1.0f};

}  // namespace

void CheckState::startRun() {
    jobState = 1;
    bannerDue = 1;
    jobCount = 0;
    openJobRecord = 0;
    startJob();
    // A run starts outside any job: the job starts at its JOB record, which sets the state to 2 again.
    jobState = 1;
}

void CheckState::startJob() {
    jobState = 2;
    standardControlCount = 0;
    totalDrainageArea = 0.0f;
    sectionLoaded.fill(0);
    sectionTableRead.fill(0);
    sectionTableNoted.fill(0);
    structureLoaded.fill(0);
    sectionReferenced.fill(0);
    structureReferenced.fill(0);
    rainTableLoaded.fill(0);
    rainTableNoted.fill(0);
    alternateUsed.fill(0);
    stormUsed.fill(0);
    locationState.fill(LocationState::Empty);
    controlMode = ControlMode::Normal;
    endataSeen = 0;
    endataMissingNoted = 0;
    incremMissingNoted = 0;
    editOpen = 0;
    readByListReader = 0;
    walk = ListWalk{};
    incremSeen = 0;
    mainTimeIncrement = 0.0f;
    rainTimeIncrement.fill(0.0f);
    int32_t table = 0;
    for (float increment : BUILT_IN_RAIN_TIME_INCREMENTS) rainTimeIncrement[++table] = increment;
    rainTableHours.fill(0.0f);
    table = 0;
    for (float hours : BUILT_IN_RAIN_HOURS) rainTableHours[++table] = hours;
    lastTableValues = 0;
    passNumber = 1;
    passOfAlternateAndStorm.fill(0);
    dimensionless = BUILT_IN_DIMENSIONLESS;
    baseflowPeakTime = 0.0f;
    baseflowBaseTime = 0.0f;
    firstComputSeen = 0;
}

void Listing::attach(layout::RecordSink* out, bool mergeOverprints) {
    flush();
    out_ = out;
    merge_ = mergeOverprints;
}

void Listing::HeldLines::putRecord(std::string_view text, bool lineEnded) {
    // Told now, while the record it belongs to is the deck's last.
    if (listing_.observer_ != nullptr) listing_.tellObserver(text);
    if (count_ == MOST_HELD) release();
    lines_[count_++].assign(text);
    (void)lineEnded;
}

void Listing::HeldLines::release() {
    const size_t count = count_;
    count_ = 0;
    for (size_t i = 0; i < count; ++i) listing_.write(lines_[i], true);
}

void Listing::putRecord(std::string_view text, bool lineEnded) {
    if (observer_ != nullptr) tellObserver(text);
    if (!(lineEnded && !text.empty() && text[0] == '+')) held_.release();
    write(text, lineEnded);
}

void Listing::write(std::string_view text, bool lineEnded) {
    // Position 81 of the print line is record column 82 (the carriage control is column 1). The
    // echo of a card reaches column 81 at most, so only a diagnostic can start there.
    if (text.size() >= 84) {
        std::string_view marker = text.substr(81, 3);
        if (marker == "***") ++errorLines_;
        else if (marker == "???") ++warningLines_;
        else if (marker == ">>>") ++noteLines_;
    }
    if (out_ == nullptr) return;
    if (!merge_ || !lineEnded) {
        out_->putRecord(text, lineEnded);
        return;
    }
    if (!text.empty() && text[0] == '+' && hasPending_) {
        // The overprinting line's characters take their columns in the line held.
        for (size_t i = 1; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            if (i >= pending_.size()) pending_.resize(i + 1, ' ');
            pending_[i] = text[i];
        }
        return;
    }
    flush();
    pending_.assign(text);
    if (!pending_.empty() && pending_[0] == '+') pending_[0] = ' ';
    hasPending_ = true;
}

// A diagnostic starts at print position 81 with its marker; the echo of a card never reaches it.
void Listing::tellObserver(std::string_view text) {
    if (text.size() < 84) return;
    const std::string_view marker = text.substr(81, 3);
    if (marker != "***" && marker != "???" && marker != ">>>") return;
    std::string_view message = text.substr(84);
    while (!message.empty() && message.back() == ' ') message.remove_suffix(1);
    const int64_t record = (deck_ != nullptr && *deck_) ? (*deck_)->lastRecord().number : 0;
    observer_->diagnostic(record, marker, message);
}

void Listing::flush() {
    held_.release();
    if (!hasPending_) return;
    hasPending_ = false;
    if (out_ != nullptr) out_->putRecord(pending_, true);
}

void CheckRun::closeUnits() {
    deck.reset();
    if (listingFile) {
        listing.attach(nullptr);  // the line held back is written first
        std::unique_ptr<platform::OutputFile> file = std::move(listingFile);
        file->close();
    }
}

}  // namespace deckcheck
