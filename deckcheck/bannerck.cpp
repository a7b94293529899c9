// The start-up dialog at the console: banner, disclaimer, the names of the input deck and of the
// listing asked for and opened (from the command line, the names are given and nothing is asked).
#include <filesystem>
#include <string>
#include <string_view>

#include "deckcheck/checkers.h"
#include "layout/layout.h"
#include "platform/device.h"
#include "platform/failure.h"
#include "platform/printable.h"

namespace deckcheck {

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

std::string trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

// A file name asked for until the answer is not blank. The dialog reads a name of 15 characters, as
// floodrun's does, so both programs open the same file for the same answer, and says so when a longer
// one is cut; the name is taken as typed otherwise (leading blanks kept, trailing ones the padding of
// the answer field). A name given on the command line is taken whole.
constexpr size_t NAME_LENGTH = 15;

std::string askName(CheckRun& run, std::string_view prompt) {
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    static constexpr const auto& cut = layout::compiled<"(' name cut to ',I2,' characters: ',A)">;
    for (;;) {
        layout::write(question, run.host.console, prompt);
        std::string answer = trimmed(run.host.console.readAnswer());
        if (isBlank(answer)) continue;
        if (answer.size() > NAME_LENGTH) {
            answer = trimmed(answer.substr(0, NAME_LENGTH));
            layout::write(cut, run.host.console, static_cast<int32_t>(NAME_LENGTH), platform::printable(answer));
        }
        if (!isBlank(answer)) return answer;
    }
}

// A name asked for until `refusal` finds nothing against it: a name that cannot be opened is said on
// the console and asked for again, rather than ending the check over a slip of the keyboard.
template <typename Refusal>
std::string usableName(CheckRun& run, std::string_view prompt, Refusal refusal) {
    static constexpr const auto& line = layout::compiled<"(1X,A)">;
    for (;;) {
        std::string name = askName(run, prompt);
        std::string refused = refusal(name);
        if (refused.empty()) return name;
        layout::write(line, run.host.console, refused);
    }
}

// The check never changes its input deck: a listing named as the deck itself is refused before it
// is opened, since opening it would empty the deck.
std::string listingOverDeck(const std::string& deck, const std::string& listing) {
    if (platform::deviceOf(listing) != platform::Device::File) return {};
    if (std::filesystem::path(deck).lexically_normal() == std::filesystem::path(listing).lexically_normal())
        return "the listing '" + platform::printable(listing) + "' would replace the input deck '" +
               platform::printable(deck) + "'";
    return {};
}

}  // namespace

void bannerck(CheckRun& run, std::string_view version) {
    static constexpr const auto& banner = layout::compiled<
        "(//////T31,'BRESKA'//T27,'KELPO DATA CHECK'/T15,'A CHECK OF THE INPUT DECK OF THE KELPO FLOOD'/"
        "T15,'HYDROGRAPH PROGRAM, RECORD BY RECORD AND FIELD BY FIELD'/T27,'VERSION  ',3A4//)">;
    static constexpr const auto& disclaimer = layout::compiled<
        "('............................DISCLAIMER...........','.............',/,T4,'Although this "
        "program has been tested by its',' contributer, NO',/,' warranty, expressed or implied, is made "
        "by the ','contributor, as to',/' the accuracy and functioning of the Program and ','related "
        "program',/,' material nor shall the fact of distribution ','constitute any such',/,' warranty, "
        "and NO responsibility is assumed by ','the contributor,',/,' in connection therewith.',/)">;
    static constexpr const auto& identity =
        layout::compiled<"(1h0,'           BRESKA KELPO DATA CHECK,  VERSION ',3A4/)">;
    static constexpr const auto& choices = layout::compiled<
        "('   Output device or file choices:'/'     Printer = LPT1:   (Device names)'/'     Screen  = "
        "CON:    (  may vary  )'/'     File, enter drive ID and file name.'/)">;

    // Our decision: from the command line the banner is shown as well, and only the questions are
    // left out, as the computation program does. The deck named there is opened first, so that a deck
    // that standard output writes to is refused before the banner lands on its end.
    if (run.answers != nullptr && run.answers->deckText != nullptr)
        run.deck = platform::DeckReader::fromText(*run.answers->deckText, run.answers->deck);
    else if (run.answers != nullptr) run.deck = platform::openDeck(run.host, run.answers->deck);
    layout::Values versionWords;
    versionWords.addWords(version.data(), 3, 4);
    banner.write(run.host.console, versionWords);
    disclaimer.write(run.host.console);
    identity.write(run.host.console, versionWords);

    std::string deckName;
    std::string listingName;
    if (run.answers == nullptr) {
        deckName = usableName(run, " ENTER INPUT DRIVE ID and FILE NAME  --> ", [&](const std::string& name) {
            return platform::openDeckOrSayWhy(run.host, name, run.deck);
        });
        choices.write(run.host.console);
        listingName = usableName(run, " ENTER OUTPUT DEVICE or FILE CHOICE --> ", [&](const std::string& name) {
            std::string refused = listingOverDeck(deckName, name);
            return refused.empty() ? platform::outputRefusal(run.host, name) : refused;
        });
    } else {
        // Our decision: names from the command line are taken whole, as typed answers are.
        deckName = run.answers->deck;
        listingName = run.answers->listing;
        std::string refused = listingOverDeck(deckName, listingName);
        if (!refused.empty()) throw platform::SystemFailure(refused);
    }
    run.listingFile = platform::openOutput(run.host, listingName, platform::Rendering::CarriageControl);
    run.listing.attach(run.listingFile.get(), platform::deviceOf(listingName) == platform::Device::Console);
}

}  // namespace deckcheck
