// The start-up dialog at the console: banner, disclaimer, the names of the input deck and of the
// listing asked for and opened (from the command line, the names are given and nothing is asked).
#include <filesystem>
#include <string>
#include <string_view>

#include "deckcheck/checkers.h"
#include "layout/layout.h"
#include "platform/device.h"
#include "platform/failure.h"

namespace deckcheck {

namespace {

bool isBlank(std::string_view text) { return text.find_first_not_of(' ') == std::string_view::npos; }

// A file name asked for until the answer is not blank. The dialog reads a name of 15 characters, as
// floodrun's does, so both programs open the same file for the same answer; a name given on the
// command line is taken whole.
constexpr size_t NAME_LENGTH = 15;

std::string askName(CheckRun& run, std::string_view prompt) {
    static constexpr const auto& question = layout::compiled<"(A\\)">;
    for (;;) {
        layout::write(question, run.host.console, prompt);
        std::string answer = run.host.console.readAnswer();
        if (answer.size() > NAME_LENGTH) answer.resize(NAME_LENGTH);
        if (!isBlank(answer)) return answer.substr(answer.find_first_not_of(' '));
    }
}

std::string trimmed(std::string_view name) {
    while (!name.empty() && name.back() == ' ') name.remove_suffix(1);
    return std::string(name);
}

// The check never changes its input deck: a listing named as the deck itself is refused before it
// is opened, since opening it would empty the deck.
void refuseListingOverDeck(std::string_view deckName, std::string_view listingName) {
    std::string deck = trimmed(deckName);
    std::string listing = trimmed(listingName);
    if (platform::deviceOf(listing) != platform::Device::File) return;
    if (std::filesystem::path(deck).lexically_normal() == std::filesystem::path(listing).lexically_normal())
        throw platform::SystemFailure("the listing '" + listing + "' would replace the input deck '" + deck + "'");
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
    // left out, as the computation program does.
    layout::Values versionWords;
    versionWords.addWords(version.data(), 3, 4);
    banner.write(run.host.console, versionWords);
    disclaimer.write(run.host.console);
    identity.write(run.host.console, versionWords);

    std::string deckName;
    std::string listingName;
    if (run.answers == nullptr) {
        deckName = askName(run, " ENTER INPUT DRIVE ID and FILE NAME  --> ");
        run.deck = platform::openDeck(run.host, deckName);
        choices.write(run.host.console);
        listingName = askName(run, " ENTER OUTPUT DEVICE or FILE CHOICE --> ");
    } else {
        // Our decision: names from the command line are taken whole, as typed answers are.
        deckName = run.answers->deck;
        run.deck = platform::openDeck(run.host, deckName);
        listingName = run.answers->listing;
    }
    refuseListingOverDeck(deckName, listingName);
    run.listingFile = platform::openOutput(run.host, listingName, platform::Rendering::CarriageControl);
    run.listing.attach(run.listingFile.get(), platform::deviceOf(trimmed(listingName)) == platform::Device::Console);
}

}  // namespace deckcheck
