// floodrun-deck: the commands toml, cards, show and diff on decks in either form, with the exit
// statuses of the other programs (and of diff: 1 when the decks differ).
#include "floodrun_deck/floodrun_deck.h"

#include <string>

#include "deckmodel/deck_diff.h"
#include "deckmodel/deck_toml.h"
#include "platform/device.h"
#include "platform/disk_files.h"
#include "platform/printable.h"

namespace floodrun_deck {

namespace {

// Turns a command line into a conversion, a listing or a comparison of job decks. runFloodrunDeck
// answers the two information options itself and hands the rest to command, which checks the
// number of names, loads through deckOf and sends the resulting text through writeOut, except for
// diff, which writes its own. The helpers report trouble by throwing Failure, and the single
// handler at the end turns it into an error line and status 2. No state is kept between calls.
const char* const USAGE =
    "usage: floodrun-deck toml DECK [OUT]     the card deck DECK in TOML\n"
    "       floodrun-deck cards FILE.toml [OUT]  the TOML deck FILE.toml as cards\n"
    "       floodrun-deck show DECK           every record with its fields, values and meanings\n"
    "       floodrun-deck diff A B            the differences of two decks, field by field\n"
    "  A deck whose name ends in .toml is read as TOML, any other as cards. OUT defaults to\n"
    "  standard output (CON); NUL discards it. An output is written whole or not at all.\n"
    "  Exit status: 0 done (diff: the decks are the same), 1 the decks differ, 2 a failure.\n"
    "  --help     this text\n"
    "  --version  the version\n";

constexpr const char* VERSION_LINE = "floodrun-deck VERSION 1.0\n";

// Carries a message without the program name or a newline, since the handler in runFloodrunDeck
// adds both.
struct Failure {
    std::string line;
};

// Names go through printable only for the message; the file itself is opened by the name as given.
std::string bytesOf(const std::string& name) {
    std::string bytes, why;
    if (!platform::readWholeFile(name, bytes, why)) throw Failure{platform::printable(name) + ": cannot open: " + why};
    return bytes;
}

// The deck in the file `name`, read in the form its name says.
deckmodel::Deck deckOf(const std::string& name) {
    const std::string bytes = bytesOf(name);
    // The name alone decides the form, never the content, so a TOML deck under another ending is
    // taken as cards.
    if (!deckmodel::isTomlName(name)) return deckmodel::Deck::fromCards(bytes);
    try {
        return deckmodel::fromToml(bytes);
    } catch (const deckmodel::TomlError& e) {
        // The parser knows the line but not the file, so the name is joined here; with diff this
        // tells which of the two decks was refused.
        throw Failure{platform::printable(name) + ": line " + std::to_string(e.line()) + ": " + e.what()};
    }
}

// `names` is the whole argument list, command included: names[1] is the input and names[2] the
// optional OUT. With "show" there are only two entries, so its text goes to standard output.
void writeOut(const std::vector<std::string>& names, const std::string& text, std::ostream& out) {
    if (names.size() < 3 || platform::deviceOf(names[2]) == platform::Device::Console) {
        out << text;
        out.flush();
        // The flush comes first because a full disk or closed pipe may show only when buffered
        // text is really written.
        if (!out) throw Failure{"standard output: cannot be written"};
        return;
    }
    const std::string& path = names[2];
    switch (platform::deviceOf(path)) {
        // The deck has been read and converted by now, so a bad deck still gives status 2 even
        // when its output is discarded.
        case platform::Device::Null: return;
        case platform::Device::Printer: throw Failure{platform::printable(path) + ": the printer takes no deck"};
        default: break;
    }
    // Never onto the input, by the file's identity (a hard link or a symbolic link is the same file).
    platform::FileIdentity input, output;
    // If either identity cannot be obtained, the comparison is passed over and the write goes
    // ahead.
    if (platform::identityOf(names[1], input) && platform::identityOf(path, output) && input == output)
        throw Failure{platform::printable(path) + ": is the input '" + platform::printable(names[1]) +
                      "'; nothing written"};
    std::string why;
    if (!platform::writeWholeFile(path, text, why)) throw Failure{platform::printable(path) + ": " + why};
}

// Cuts after the last slash: "runs/a.dat" gives "a.dat", and a name without a slash comes back
// whole.
std::string baseName(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The command and its names; a wrong count of names is a failure of the command line.
int command(const std::vector<std::string>& args, std::ostream& out) {
    const std::string& what = args[0];
    const size_t names = args.size() - 1;
    // Counts exclude the command word: "toml" alone has 0 names and fails with "'toml' takes 1 or
    // 2 file names". The handler in runFloodrunDeck looks for "file names" in this text, so the
    // wording must stay in step with it.
    auto expect = [&](size_t least, size_t most) {
        if (names < least || names > most)
            throw Failure{
                "'" + what + "' takes " +
                (least == most ? std::to_string(least) : std::to_string(least) + " or " + std::to_string(most)) +
                " file names"};
    };
    if (what == "toml") {
        expect(1, 2);
        const deckmodel::Deck deck = deckOf(args[1]);
        const std::string text = deckmodel::toToml(deck, baseName(args[1]));
        // The TOML is written only when it reads back as the very cards it was made from.
        if (deckmodel::fromToml(text).cards() != deck.cards())
            throw Failure{platform::printable(args[1]) +
                          ": the TOML form would not give back the same cards; nothing written"};
        writeOut(args, text, out);
        return 0;
    }
    if (what == "cards") {
        expect(1, 2);
        writeOut(args, deckOf(args[1]).cards(), out);
        return 0;
    }
    if (what == "show") {
        expect(1, 1);
        writeOut(args, deckmodel::showDeck(deckOf(args[1])), out);
        return 0;
    }
    if (what == "diff") {
        expect(2, 2);
        const deckmodel::Deck a = deckOf(args[1]);
        const deckmodel::Deck b = deckOf(args[2]);
        const std::vector<std::string> lines = deckmodel::diffDecks(a, b);
        std::string text;
        for (const std::string& line : lines) text += line + "\n";
        // writeOut cannot serve here, because it would take args[2], the second deck, for the
        // output name.
        out << text;
        out.flush();
        if (!out) throw Failure{"standard output: cannot be written"};
        // An empty list of differences is what makes the decks equal for the exit status.
        return lines.empty() ? 0 : 1;
    }
    // The empty test guards what[0]; an empty argument is reported as an unknown command.
    if (!what.empty() && what[0] == '-') throw Failure{"unknown option '" + platform::printable(what) + "'"};
    throw Failure{"unknown command '" + platform::printable(what) + "'"};
}

}  // namespace

int runFloodrunDeck(const std::vector<std::string>& args, std::ostream& out, std::ostream& error) {
    // These options count anywhere on the line and come before all checks, so "diff a --help"
    // prints the help and status 0. With both present, the first one wins.
    for (const std::string& arg : args) {
        if (arg == "--help") {
            out << USAGE;
            return out.flush() ? 0 : 2;
        }
        if (arg == "--version") {
            out << VERSION_LINE;
            return out.flush() ? 0 : 2;
        }
    }
    // Must precede the call of command, which reads args[0] unconditionally.
    if (args.empty()) {
        error << "floodrun-deck: no command\n" << USAGE;
        return 2;
    }
    try {
        return command(args, out);
    } catch (const Failure& f) {
        error << "floodrun-deck: " << f.line << '\n';
        // The usage follows only mistakes in the command line, recognised by the wording of the
        // messages thrown in command; rewording those changes what is printed here.
        if (f.line.starts_with("unknown ") || f.line.find("file names") != std::string::npos) error << USAGE;
        return 2;
    }
}

}  // namespace floodrun_deck
