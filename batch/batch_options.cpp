// The command line of floodrun-batch read into its options; a bad one is named, never guessed at.
// Options may come in any order before the decks; "--" ends them.
#include "batch/batch_options.h"

#include <charconv>
#include <cstdlib>

#include "platform/printable.h"

namespace batch {

namespace {

// The largest -j taken: more threads than this only costs memory.
constexpr int MOST_THREADS = 1024;

// The value is read in place with from_chars, which takes no leading blank or plus sign and fails
// on empty text or a number too large for an int. Requiring the parse to stop at the end of the
// text refuses "8x", which would otherwise pass as 8. "0" and "-3" do parse, so `value` may hold
// them after a refusal; use it only when the result is true.
bool readCount(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && value >= 1 && value <= MOST_THREADS;
}

// Seconds as a plain decimal number ("600", "0.5", ".25"): digits with at most one point, so that
// the hexadecimal, exponent, "inf" and "nan" forms strtod would take are refused, not guessed at.
bool readSeconds(const std::string& text, double& value) {
    // The scan only counts characters; the value itself is converted afterwards, once the shape is
    // known to be plain. A sign or a blank is refused here too.
    size_t digits = 0;
    size_t points = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    // A lone "." has no digit to convert. The limit of 12 counts digits on both sides of the
    // point, so "600.0" has 4, while "0.0000000000001" has 14 and is refused however small its
    // value.
    if (digits == 0 || points > 1 || digits > 12) return false;
    value = std::strtod(text.c_str(), nullptr);
    // "0" and "0.0" pass the digit test and are refused here, as is "1000000000", whose 10 digits
    // are allowed but which is not below 1e9. `value` has been written by then, even on a refusal.
    return value > 0.0 && value < 1e9;
}

}  // namespace

// The lines are built at the first call and kept until the program ends, so the returned reference
// stays valid.
const std::vector<std::string>& batchUsage() {
    static const std::vector<std::string> lines = {
        "usage: floodrun-batch [-j N] [--out DIR] [--csv] [--plots] [--report] [--quiet] DECK...",
        "       floodrun-batch [...] --list FILE",
        "Runs every deck in threads of one process, without the 80-80 listing and",
        "the user notes, and writes for each deck DIR/<deck name>.out and .pun.",
        "  -j N          run N decks at a time; default one per core",
        "  --out DIR     the folder of every output (created); default the current one",
        "  --list FILE   the decks to run, one path a line, read as typed: a CR",
        "                before the line end is dropped, blank lines are skipped,",
        "                every other byte (blanks, '#') belongs to the path; a line",
        "                holding a NUL byte refuses the list. Read twice: first to",
        "                check the output names, then to run them (a pipe is kept",
        "                in a temporary file for the second reading)",
        "  --csv         also write each deck's CSV files into DIR/<deck name>/",
        "  --plots       also write each deck's SVG pictures into DIR/<deck name>/",
        "  --report      also write each deck's HTML report as DIR/<deck name>.html",
        "                and DIR/report.html, one row per deck linking to it",
        "  --report-listing  the same, the deck pages also listing every record",
        "                with the check program's diagnostics beside it",
        "  --quiet       no progress line, no line per failed deck, no final line",
        "  --time-limit S  stop a deck still running after S seconds (default 600;",
        "                a decimal number): its row says so, and it leaves no file",
        "  --help        show this text;  --version  show the version",
        "DIR/batch.csv has one row per deck, DIR/peaks.csv the main peak of every",
        "row of summary table 1 of every deck (the tables of one deck are its",
        "jobN/table1.csv and jobN/table3.csv with --csv); a row is written as",
        "each deck ends. Decks whose output names would be the same are refused",
        "before anything runs. Every output is written under a temporary name and",
        "renamed into place when whole; an output that is a link, a FIFO or a",
        "device, or is a deck of the batch, is never written: that deck is",
        "refused. One batch at a time writes into DIR (DIR/floodrun-batch.lock).",
        "Exit status: 0 every deck ended normally, 1 a deck had cancelled jobs,",
        "2 a deck failed as a failure of the system, or a bad command line;",
        "130 or 143 when SIGINT or SIGTERM stopped the batch: no further deck is",
        "started, and every deck with outputs has its row.",
    };
    return lines;
}

// One pass over the arguments, which stops at the first bad one with `problem` set. The fields
// read before it keep their values, so a caller must look at `problem` before using the rest.
// Whether there is a deck at all is checked only after the last argument.
BatchOptions parseBatchOptions(const std::vector<std::string>& args) {
    BatchOptions options;
    bool optionsEnded = false;
    bool listGiven = false;
    bool outGiven = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty argument and a lone "-" count as decks, and after "--" so does a name like
        // "-x.dat". A deck does not end the options: in "a.dat --csv" the second argument is still
        // read as an option.
        if (optionsEnded || a.empty() || a[0] != '-' || a == "-") {
            options.decks.push_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Returning at once means that nothing after --help is read and a missing deck is no
        // problem; a bad argument before it has already returned its own.
        if (a == "--help") {
            options.help = true;
            return options;
        }
        if (a == "--version") {
            options.version = true;
            return options;
        }
        if (a == "--csv") {
            options.csv = true;
            continue;
        }
        if (a == "--plots") {
            options.plots = true;
            continue;
        }
        if (a == "--report" || a == "--report-listing") {
            options.report = true;
            // Once set, the listing stays on: "--report-listing --report" gives the same result as
            // the reverse order.
            options.reportListing = options.reportListing || a == "--report-listing";
            continue;
        }
        if (a == "--quiet") {
            options.quiet = true;
            continue;
        }
        // The options that take a value: "-j 8" and "-j8", "--out DIR" and "--out=DIR".
        std::string name = a;
        std::string value;
        bool valueGiven = false;
        // Everything after "-j" is the value, so "-j=8" yields "=8", which readCount refuses.
        if (a.rfind("-j", 0) == 0 && a.size() > 2 && a[1] == 'j') {
            name = "-j";
            value = a.substr(2);
            valueGiven = true;
        } else if (const size_t equals = a.find('='); a.rfind("--", 0) == 0 && equals != std::string::npos) {
            // The split is at the first "=", so "--out=a=b" names the folder "a=b".
            name = a.substr(0, equals);
            value = a.substr(equals + 1);
            valueGiven = true;
        }
        // A switch given a value, such as "--csv=1", arrives here as the name "--csv" and is
        // refused, since only these four names take one. The message shows the whole argument as
        // typed.
        if (name != "-j" && name != "--out" && name != "--list" && name != "--time-limit") {
            options.problem = "unknown option '" + platform::printable(a) + "'";
            return options;
        }
        // A separate flag is needed because "--out=" does give a value, an empty one, and must not
        // consume the next argument.
        if (!valueGiven) {
            if (i + 1 >= args.size()) {
                options.problem = "option " + name + " needs a value";
                return options;
            }
            // The next argument is taken whatever it looks like: "--out --csv" names a folder
            // "--csv". Advancing `i` keeps the loop from reading it again as a deck or an option.
            value = args[++i];
        }
        // -j and --time-limit may be repeated, and the last one holds, unlike --out and --list.
        if (name == "-j") {
            if (!readCount(value, options.threads)) {
                options.problem =
                    "-j needs a whole number of threads from 1 to 1024, not '" + platform::printable(value) + "'";
                return options;
            }
        } else if (name == "--time-limit") {
            // The typed text is kept beside the number so that a later message can show "0.50"
            // just as it was given.
            options.timeLimitText = value;
            if (!readSeconds(value, options.timeLimitSeconds)) {
                options.problem =
                    "--time-limit needs a number of seconds above 0, not '" + platform::printable(value) + "'";
                return options;
            }
        } else if (value.empty()) {
            // Reached only for --out and --list, as the two numeric options are handled above and
            // refuse an empty value themselves.
            options.problem = "option " + name + " needs a name";
            return options;
        } else if (name == "--out") {
            // The default folder "." could also have been typed, so a flag, not the text, tells
            // whether --out was seen.
            if (outGiven) {
                options.problem = "--out is given twice";
                return options;
            }
            outGiven = true;
            options.outFolder = value;
        } else {
            if (listGiven) {
                options.problem = "--list is given twice";
                return options;
            }
            listGiven = true;
            options.listFile = value;
        }
    }
    // Checked after the loop because decks and --list may come in either order. From here on a
    // valid command line has exactly one source of decks.
    if (listGiven && !options.decks.empty()) {
        options.problem = "decks are named both on the command line and in --list";
    } else if (!listGiven && options.decks.empty()) {
        options.problem = "no deck to run";
    }
    return options;
}

}  // namespace batch
