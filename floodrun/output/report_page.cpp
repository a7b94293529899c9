// The HTML report page of a run: the heading, the table of contents, per job its titles, outcome,
// standard-error lines beside the places they name, summary tables 1 to 4, a section per place with
// its plots and peaks, the cross-section ratings; the deck listing when asked; and the batch page.
#include <algorithm>
#include <map>

#include "floodrun/output/report_html.h"
#include "floodrun/output/report_parts.h"
#include "floodrun/output/report_text.h"
#include "layout/compiled.h"

namespace floodrun {

namespace {

// The page's own style: readable on screen, one job per printed page, the plots scaled to the width.
// Sections out of sight are laid out only when scrolled to, so that a large run opens quickly.
constexpr std::string_view STYLE = R"(<style>
body{font-family:Helvetica,Arial,sans-serif;margin:1.5em auto;max-width:1400px;padding:0 1em;color:#111;line-height:1.35}
h1{font-size:1.6em;margin:0 0 .2em}h2{border-bottom:2px solid #333;margin-top:2em}h3{margin:1.4em 0 .4em}
h4{margin:1.2em 0 .3em}.meta{color:#333;margin:.2em 0}.title{font-weight:bold;margin:.1em 0}
.outcome{display:inline-block;padding:.2em .6em;border:2px solid #333;margin:.5em 0}
.outcome.cancelled,.outcome.failed{border-color:#a00;color:#a00;font-weight:bold}
ul.notices{margin:.4em 0;padding:.4em 1em .4em 2em;background:#fff4d6;border-left:4px solid #b36b00}
ul.notices li{font-family:monospace;white-space:pre-wrap}
nav ol{columns:3 18em;margin:.3em 0}nav li{break-inside:avoid}nav ol ol{columns:auto;font-size:.92em}
.scroll{overflow-x:auto}table{border-collapse:collapse;font-size:.85em;margin:.3em 0}
th,td{border:1px solid #bbb;padding:.15em .45em;text-align:right;white-space:nowrap}
th{background:#eee;vertical-align:bottom}td.t,th.t{text-align:left}td.bad{color:#a00;font-weight:bold}.unit{font-weight:normal;color:#444}
table.sortable th{cursor:pointer}th[aria-sort=ascending]::after{content:" \25B2"}th[aria-sort=descending]::after{content:" \25BC"}
table.peaks caption{text-align:left;font-weight:bold;padding:.2em 0}tr.difference td,tr.difference th{background:#f4f4f4}
.place,.summary,.ratings figure{content-visibility:auto;contain-intrinsic-size:auto 520px}
.beside{display:flex;flex-wrap:wrap;gap:1em;align-items:flex-start}.plots{display:flex;flex-direction:column;gap:.5em;max-width:900px}figure{margin:0}svg{max-width:100%;height:auto}
.listing td.card{font-family:monospace;white-space:pre;text-align:left}.listing td.d{text-align:left;font-family:monospace}
.listing .e{color:#a00;font-weight:bold}.listing .w{color:#7a4b00;font-style:italic}
@media print{nav,.noprint{display:none}.job{break-before:page}.place,figure,table.peaks{break-inside:avoid}
.place,.summary,.ratings figure{content-visibility:visible}body{max-width:none}a{color:inherit;text-decoration:none}}
</style>
)";

// Sorting a table by the heading clicked: numbers by value (flags and signs aside), words as words.
constexpr std::string_view SCRIPT = R"(<script>
(function(){
function key(cell){var t=cell?cell.textContent.replace(/[*?%\s]/g,''):'';var n=parseFloat(t);return isNaN(n)?t:n;}
function sortBy(th){var table=th.closest('table'),body=table.tBodies[0],col=th.cellIndex;
var up=th.getAttribute('aria-sort')!=='ascending';var rows=Array.prototype.slice.call(body.rows);
rows.sort(function(a,b){var x=key(a.cells[col]),y=key(b.cells[col]);var c=typeof x===typeof y?(x<y?-1:x>y?1:0):(typeof x==='number'?-1:1);return up?c:-c;});
Array.prototype.forEach.call(th.parentNode.cells,function(h){h.removeAttribute('aria-sort');});
th.setAttribute('aria-sort',up?'ascending':'descending');rows.forEach(function(r){body.appendChild(r);});}
Array.prototype.forEach.call(document.querySelectorAll('table.sortable thead th'),function(th){
th.tabIndex=0;th.title='Sort by this column';th.addEventListener('click',function(){sortBy(th);});
th.addEventListener('keydown',function(e){if(e.key==='Enter'){sortBy(th);}});});
})();
</script>
)";

// Opens the document and leaves it inside the body, so pageEnd has to follow once the content is
// written. Both the run report and the batch page start here. Text is appended to `out` without
// clearing it, so a caller that wants a well-formed page passes an empty string.
void pageStart(std::string& out, std::string_view title) {
    out +=
        "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>";
    appendHtml(out, title);
    out += "</title>\n";
    out += STYLE;
    // STYLE brings its own style tags, while appendPlotStyle writes bare CSS rules, so those need
    // this wrapper.
    out += "<style>\n";
    appendPlotStyle(out);
    out += "</style>\n</head>\n<body>\n";
    // The marker shapes go in once at the top of the body; the peak markers of the plots refer to
    // them by the identifiers mk0, mk1 and so on and would draw nothing without them.
    appendPlotSymbols(out);
}

void pageEnd(std::string& out) {
    // The script looks up the sortable tables as soon as it runs, so it has to come after them in
    // the document.
    out += SCRIPT;
    out += "</body>\n</html>\n";
}

// The prefix of the identifiers and link targets of a job, for example "job3". Job numbers need to
// be distinct within a run, or links would lead to the first job of that number.
std::string jobId(const ReportJob& job) { return "job" + std::to_string(job.number); }

// The contents, the notice links and the section itself all build the identifier here, so a link
// and its target cannot drift apart. The job prefix keeps the same cross section in two jobs
// apart.
std::string placeId(const ReportJob& job, int32_t crossSection, int32_t structure) {
    return jobId(job) + "-" + placeKey(crossSection, structure);
}

// The places of a job in the order their first hydrograph was reported.
std::vector<ReportPlace> placesOf(const ReportJob& job) {
    std::vector<ReportPlace> places;
    std::map<std::pair<int32_t, int32_t>, size_t> index;
    for (const ReportCurve& c : job.curves) {
        // A cross section takes precedence: its structure is set to 0 in the key, so curves at
        // cross section 20 with structures 0 and 5 share one place. Only a curve without a cross
        // section is grouped by structure. This also means a place has at most one of the two
        // numbers set, which concerns() relies on.
        const auto key = std::make_pair(c.crossSection, c.crossSection > 0 ? 0 : c.structure);
        // try_emplace stores the next free index when the key is new and otherwise leaves the
        // stored one alone. Curves at cross section 20, structure 5, then cross section 20 get the
        // indices 0, 1 and 0, giving two places in that order.
        auto [at, added] = index.try_emplace(key, places.size());
        if (added) places.push_back(ReportPlace{key.first, key.second, {}});
        // The place keeps a pointer into job.curves, so the job must outlive the places and its
        // curves must not be added to or moved meanwhile.
        places[at->second].curves.push_back(&c);
    }
    return places;
}

// "Cross section 20", "Structure 5".
std::string placeTitle(int32_t crossSection, int32_t structure) {
    std::string name = placeName(crossSection, structure);
    // Plain ASCII arithmetic, 'c' becoming 'C'. It needs placeName to return a non-empty text that
    // starts with a lower-case letter.
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return name;
}

// A notice that names a cross section is matched by that alone and its structure is ignored; the
// structure counts only when the cross section is 0. A notice with cross section 20 and structure
// 5 therefore belongs to the place of cross section 20, not to that of structure 5. A notice with
// both at 0 belongs to no place.
bool concerns(const ReportNotice& n, const ReportPlace& p) {
    return (n.crossSection > 0 && n.crossSection == p.crossSection) ||
           (n.crossSection == 0 && n.structure > 0 && n.structure == p.structure);
}

// The lines of standard error; a line whose place has a section of the job links to it (`links`
// gives the section's identifier of each line, empty for none).
void appendNotices(std::string& out, const std::vector<const ReportNotice*>& notices,
                   const std::vector<std::string>& links = {}) {
    if (notices.empty()) return;
    out += "<ul class=\"notices\" aria-label=\"Standard error\">\n";
    for (size_t k = 0; k < notices.size(); ++k) {
        out += "<li>";
        appendHtml(out, notices[k]->line);
        // `links` may be shorter than `notices`, and is empty by default, so the index is checked
        // first; a line without an entry is written without a link.
        if (k < links.size() && !links[k].empty()) {
            out += " <a class=\"noprint\" href=\"#" + links[k] + "\">(at ";
            // The structure is dropped when a cross section is given, the same rule by which
            // placesOf forms its keys, so the link text names the place it leads to.
            out += placeName(notices[k]->crossSection, notices[k]->crossSection > 0 ? 0 : notices[k]->structure);
            out += ")</a>";
        }
        out += "</li>\n";
    }
    out += "</ul>\n";
}

void appendOutcome(std::string& out, const ReportRun& run, const ReportJob& job) {
    // Tested before `cancelled`: a job that never reached its end is shown as failed even if it is
    // also marked cancelled. The reason comes from the run, since the failure text is held there,
    // with a general phrase when it is empty.
    if (!job.ended) {
        out += "<p class=\"outcome failed\">The run failed inside this job: ";
        appendHtml(out, run.failure.empty() ? std::string("it ended before the job's end") : run.failure);
        out += "</p>\n";
    } else if (job.cancelled) {
        out += "<p class=\"outcome cancelled\">Cancelled at record ";
        out += std::to_string(job.recordNumber);
        if (!job.message.empty()) {
            out += ": ";
            appendHtml(out, job.message);
        }
        out += "</p>\n";
    } else {
        out += "<p class=\"outcome normal\">Normal end</p>\n";
    }
}

// `places` runs parallel to run.jobs: places[k] holds the places of run.jobs[k]. The nested
// entries follow the order in which appendJob writes the sections, so a change of order there
// belongs here too.
void appendContents(std::string& out, const ReportRun& run, const std::vector<std::vector<ReportPlace>>& places) {
    out += "<nav id=\"contents\" aria-label=\"Contents\">\n<h2>Contents</h2>\n<ol>\n";
    for (size_t k = 0; k < run.jobs.size(); ++k) {
        const ReportJob& job = run.jobs[k];
        out += "<li><a href=\"#";
        out += jobId(job);
        out += "\">Job ";
        out += std::to_string(job.number);
        if (!job.title1.empty()) {
            out += ": ";
            appendHtml(out, job.title1);
        }
        out += "</a>";
        // A job that did not end is marked like a cancelled one, which agrees with the count in
        // the page heading.
        if (job.cancelled || !job.ended) out += " <strong>(cancelled)</strong>";
        out += "\n<ol>\n";
        // Writes one line of the nested list. The identifier is put in as it stands, because it is
        // built from the job prefix and fixed suffixes or a place key, while the text goes through
        // appendHtml.
        auto entry = [&](const std::string& id, const std::string& text) {
            out += "<li><a href=\"#" + id + "\">";
            appendHtml(out, text);
            out += "</a></li>\n";
        };
        // The entries for tables and ratings depend on the job having rows, so that no link is
        // offered for a section that is left out. The suffixes must agree with the identifiers
        // that the summary functions form from the same job prefix.
        if (!job.table3.empty()) entry(jobId(job) + "-table3", "Summary table 3: peaks at every place");
        for (const ReportPlace& p : places[k])
            entry(placeId(job, p.crossSection, p.structure), placeTitle(p.crossSection, p.structure));
        if (!job.table1.empty()) entry(jobId(job) + "-table1", "Summary table 1: results in the order performed");
        if (!job.table2.empty()) entry(jobId(job) + "-table2", "Summary table 2: reach routings");
        if (!job.table4.empty()) entry(jobId(job) + "-table4", "Summary table 4: intermediate points");
        if (!job.ratings.empty()) entry(jobId(job) + "-ratings", "Cross-section ratings");
        out += "</ol></li>\n";
    }
    // The same flag decides in reportPage whether the listing section is written, so the link has
    // its target.
    if (run.withListing) out += "<li><a href=\"#listing\">Deck listing with the check program's diagnostics</a></li>\n";
    out += "</ol>\n</nav>\n";
}

void appendPlace(std::string& out, const ReportJob& job, const ReportPlace& place) {
    const std::string id = placeId(job, place.crossSection, place.structure);
    out += "<section class=\"place\" id=\"" + id + "\">\n<h3>";
    out += placeTitle(place.crossSection, place.structure);
    float area = 0.0f;
    // Diverted curves are passed over, and the largest area among the others stands for the place.
    // With areas 12.5, 40 and a diverted 90 the heading shows 40. If nothing above 0 is found, the
    // area is left out of the heading.
    for (const ReportCurve* c : place.curves)
        if (!c->diverted) area = std::max(area, c->drainageArea);
    if (area > 0.0f) {
        static constexpr const auto& areaField = layout::compiled<"(F9.2)">;
        out += " <span class=\"unit\">(drainage area ";
        appendPrinted(out, areaField.view(), area);
        out += " sq mi)</span>";
    }
    out += "</h3>\n";
    std::vector<const ReportNotice*> notices;
    for (const ReportNotice& n : job.notices)
        if (concerns(n, place)) notices.push_back(&n);
    // No links are passed here, since they would lead back to this very section.
    appendNotices(out, notices);
    out += "<div class=\"beside\">\n";
    // The section's identifier also serves as prefix for the plots: appendPlacePlots adds "-q" for
    // discharge and "-e" for elevation, and each picture then adds "-t" and "-d" for its title and
    // description. It must stay unique on the page for these references to hold.
    appendPlacePlots(out, job, place, id);
    appendPlacePeaks(out, job, place);
    out += "</div>\n";
    out += "</section>\n";
}

void appendJob(std::string& out, const ReportRun& run, const ReportJob& job, const std::vector<ReportPlace>& places) {
    const std::string id = jobId(job);
    out += "<section class=\"job\" id=\"" + id + "\">\n<h2>Job " + std::to_string(job.number) + "</h2>\n";
    // Pointers in the list avoid copying the two titles; an empty one leaves no paragraph behind.
    for (const std::string* t : {&job.title1, &job.title2}) {
        if (t->empty()) continue;
        out += "<p class=\"title\">";
        appendHtml(out, *t);
        out += "</p>\n";
    }
    appendOutcome(out, run, job);
    // Every line of the job under its outcome, where a reader sees them first (a line may speak of
    // many places and name only the first); a line that names a place of the plots links to it and
    // is shown there again.
    std::vector<const ReportNotice*> all;
    // Kept in step with `all`: each notice adds one entry to both, an empty string where no place
    // matches, because appendNotices pairs them by index.
    std::vector<std::string> links;
    for (const ReportNotice& n : job.notices) {
        all.push_back(&n);
        // At most one place can match, as placesOf gives each cross section or structure a single
        // place and sets the structure of a cross-section place to 0.
        const auto at =
            std::find_if(places.begin(), places.end(), [&](const ReportPlace& p) { return concerns(n, p); });
        links.push_back(at == places.end() ? std::string() : placeId(job, at->crossSection, at->structure));
    }
    appendNotices(out, all, links);
    // What a study asks first, the peaks of every place, then each place, then the long tables.
    appendPeakSummary(out, job, id);
    for (const ReportPlace& p : places) appendPlace(out, job, p);
    appendOtherSummaries(out, job, id);
    // The same condition as for the contents entry, and the same "-ratings" suffix, so link and
    // section appear together.
    if (!job.ratings.empty()) {
        out += "<section class=\"ratings\" id=\"" + id + "-ratings\">\n<h3>Cross-section ratings</h3>\n";
        for (const ReportRating& r : job.ratings) {
            out += "<figure>\n";
            appendRatingPlot(out, job.number, r);
            out += "</figure>\n";
        }
        out += "</section>\n";
    }
    out += "</section>\n";
}

// The table does not carry the "sortable" class, so the page's script leaves the records in the
// order of the run's listing.
void appendListing(std::string& out, const ReportRun& run) {
    out +=
        "<section class=\"listing\" id=\"listing\">\n<h2>Deck listing</h2>\n"
        "<p class=\"note\">Each record with what the check program says about it: *** errors, ??? warnings, "
        "&gt;&gt;&gt; information.</p>\n<div class=\"scroll\"><table>\n<thead><tr><th>Record</th>"
        "<th class=\"t\">Card image</th><th class=\"t\">Diagnostics</th></tr></thead>\n<tbody>\n";
    for (const ReportListingRecord& r : run.listing) {
        out += "<tr>";
        out += "<td>" + std::to_string(r.number) + "</td><td class=\"card\">";
        appendHtml(out, r.text);
        out += "</td><td class=\"d\">";
        for (size_t k = 0; k < r.diagnostics.size(); ++k) {
            if (k > 0) out += "<br>";
            const std::string& d = r.diagnostics[k];
            // Errors and warnings stand out from the information lines, by weight as well as colour.
            out += d.rfind("***", 0) == 0   ? "<span class=\"e\">"
                   : d.rfind("???", 0) == 0 ? "<span class=\"w\">"
                                            : "<span>";
            appendHtml(out, d);
            out += "</span>";
        }
        out += "</td></tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
}

// Any value other than 0 and 1, negative ones included, reads as a failure.
std::string statusText(int status) {
    return status == 0 ? "normal end" : status == 1 ? "fatal data errors" : "failure";
}

}  // namespace

// Builds the whole page of one run in the order header, contents, jobs, listing. The places are
// worked out once, before the contents, and then serve both the contents and the job sections;
// they point into `run`, which stays unchanged throughout.
void reportPage(const ReportRun& run, std::string& out) {
    // The joined title is a temporary that pageStart sees as a string_view; it lives until the
    // call returns, which suffices because pageStart does not keep it.
    pageStart(out, "floodrun report: " + run.deckName);
    out += "<header>\n<h1>floodrun report: ";
    appendHtml(out, run.deckName);
    out += "</h1>\n<p class=\"meta\">Run of ";
    appendHtml(out, run.date);
    out += " at ";
    appendHtml(out, run.time);
    int32_t cancelled = 0;
    // Jobs that never reached their end are counted as cancelled too.
    for (const ReportJob& j : run.jobs) cancelled += (j.cancelled || !j.ended) ? 1 : 0;
    out += "; " + std::to_string(run.jobs.size()) + (run.jobs.size() == 1 ? " job" : " jobs");
    if (cancelled > 0) out += ", " + std::to_string(cancelled) + " cancelled";
    out += "</p>\n";
    // The failure is given in the header as well as in the unfinished job, so it is seen even when
    // no job carries it.
    if (!run.failure.empty()) {
        out += "<p class=\"outcome failed\">The run failed: ";
        appendHtml(out, run.failure);
        out += "</p>\n";
    }
    // appendNotices takes pointers so that it can serve both whole lists and the selection made
    // for a place; the notices themselves stay in `run`.
    std::vector<const ReportNotice*> runNotices;
    for (const ReportNotice& n : run.runNotices) runNotices.push_back(&n);
    appendNotices(out, runNotices);
    out += "</header>\n";
    std::vector<std::vector<ReportPlace>> places;
    for (const ReportJob& j : run.jobs) places.push_back(placesOf(j));
    appendContents(out, run, places);
    out += "<main>\n";
    for (size_t k = 0; k < run.jobs.size(); ++k) appendJob(out, run, run.jobs[k], places[k]);
    if (run.withListing) appendListing(out, run);
    out += "</main>\n";
    pageEnd(out);
}

// Gives one peak per job, at the place with the largest drainage area. It sets deck, report and
// peaks; the status, job counts and failure text that reportBatchPage also reads are not set here
// and are for the caller to fill in.
ReportBatchRow reportBatchRow(const ReportRun& run, std::string deck, std::string report) {
    ReportBatchRow row;
    row.deck = std::move(deck);
    row.report = std::move(report);
    for (const ReportJob& job : run.jobs) {
        // The first pass picks the place. The strict comparison keeps the first of several curves
        // with equal area, and diverted curves do not compete. A job whose curves are all
        // diverted, or that has none, adds no peak.
        const ReportCurve* largest = nullptr;
        for (const ReportCurve& c : job.curves)
            if (!c.diverted && (largest == nullptr || c.drainageArea > largest->drainageArea)) largest = &c;
        if (largest == nullptr) continue;
        // Starts from the curve found, with the structure set to 0 at a cross section, as in
        // placesOf.
        ReportLargestPeak p{job.number,
                            largest->crossSection,
                            largest->crossSection > 0 ? 0 : largest->structure,
                            largest->drainageArea,
                            largest->peakRate,
                            largest->alternate,
                            largest->storm};
        // The second pass looks for the highest peak among all undiverted curves of that place,
        // whatever their area. If cross section 30 has the largest area and its curves peak at 500
        // in storm 1 and 800 in storm 2, the result is 800 with storm 2. Alternate and storm move
        // with the peak; the drainage area stays that of the curve chosen first. Equal peaks keep
        // the earlier one.
        for (const ReportCurve& c : job.curves) {
            if (c.diverted || c.crossSection != p.crossSection || (p.crossSection == 0 && c.structure != p.structure))
                continue;
            if (c.peakRate > p.peak) {
                p.peak = c.peakRate;
                p.alternate = c.alternate;
                p.storm = c.storm;
            }
        }
        row.peaks.push_back(p);
    }
    return row;
}

// Writes a table with a row per deck and job peak. The script sorts rows singly by cell position,
// so each row repeats the deck's own columns and has the same eleven cells as the heading.
void reportBatchPage(const std::vector<ReportBatchRow>& rows, std::string& out) {
    static constexpr const auto& areaField = layout::compiled<"(F9.2)">;
    static constexpr const auto& peakField = layout::compiled<"(F10.2)">;
    pageStart(out, "floodrun batch report");
    int32_t failed = 0;
    // Counts decks, not rows: a deck with several peaks is counted once, and fatal data errors
    // count as well as failures.
    for (const ReportBatchRow& r : rows) failed += r.status != 0 ? 1 : 0;
    out +=
        "<header>\n<h1>floodrun batch report</h1>\n<p class=\"meta\">" + std::to_string(rows.size()) +
        (rows.size() == 1 ? " deck" : " decks") + ", " + std::to_string(failed) +
        " not ending normally. Each deck's name links to its own report.</p>\n</header>\n<main>\n"
        "<div class=\"scroll\"><table class=\"sortable batch\">\n<thead><tr><th class=\"t\">Deck</th><th "
        "class=\"t\">Status</th><th>Jobs</th><th>Cancelled jobs</th><th class=\"t\">Failure</th><th>Job</th><th "
        "class=\"t\">Place with the largest drainage area</th><th>Drainage area<br><span class=\"unit\">(sq mi)</span></th><th>Peak<br><span "
        "class=\"unit\">(cfs)</span></th><th>Alternate</th><th>Storm</th></tr></thead>\n<tbody>\n";
    for (const ReportBatchRow& r : rows) {
        // A deck without peaks still gets one row, so that its status and failure stay visible: 0
        // peaks give 1 row, 3 peaks give 3. The template argument is needed because the literal 1
        // is an int and size() is not.
        const size_t lines = std::max<size_t>(1, r.peaks.size());
        for (size_t k = 0; k < lines; ++k) {
            out += "<tr><td class=\"t\">";
            if (!r.report.empty()) {
                out += "<a href=\"";
                appendHtml(out, r.report);
                out += "\">";
            }
            appendHtml(out, r.deck);
            // The same test as for the opening tag, so a deck without a report shows its plain
            // name.
            if (!r.report.empty()) out += "</a>";
            out += "</td><td class=\"t";
            if (r.status != 0) out += " bad";
            // The number comes before the words because the script reads a leading number from the
            // cell, so this column sorts by status code.
            out += "\">" + std::to_string(r.status) + " " + statusText(r.status) + "</td>";
            out +=
                "<td>" + std::to_string(r.jobs) + "</td><td>" + std::to_string(r.cancelled) + "</td><td class=\"t\">";
            appendHtml(out, r.failure);
            out += "</td>";
            if (k < r.peaks.size()) {
                const ReportLargestPeak& p = r.peaks[k];
                out += "<td>" + std::to_string(p.job) + "</td><td class=\"t\">" +
                       placeName(p.crossSection, p.structure) + "</td><td>";
                appendPrinted(out, areaField.view(), p.drainageArea);
                out += "</td><td>";
                appendPrinted(out, peakField.view(), p.peak);
                out += "</td><td>" + std::to_string(p.alternate) + "</td><td>" + std::to_string(p.storm) + "</td>";
            } else {
                // Six empty cells stand for job, place, area, peak, alternate and storm, keeping
                // the columns aligned. In sorting, an empty cell counts as text and comes after
                // the numbers in ascending order, before them in descending order.
                out += "<td></td><td></td><td></td><td></td><td></td><td></td>";
            }
            out += "</tr>\n";
        }
    }
    out += "</tbody></table></div>\n</main>\n";
    pageEnd(out);
}

}  // namespace floodrun
