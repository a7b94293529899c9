// The files one deck of a batch writes (DIR/<name>.out, DIR/<name>.pun, with --report DIR/<name>.html
// and, with --csv or --plots, the files of DIR/<name>/jobN/): checked before anything is written, cleared of an earlier run's
// results, written under temporary names and moved into place together once the deck has run.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/disk_files.h"

namespace batch {

// The identities of every deck of the batch (sorted): no output may be one of them.
using DeckIdentities = std::vector<platform::FileIdentity>;

struct DeckOutputs {
    std::string print;         // DIR/<name>.out
    std::string punch;         // DIR/<name>.pun
    std::string exportFolder;  // DIR/<name>, or empty without --csv and --plots
    std::string page;          // DIR/<name>.html, or empty without --report
};

DeckOutputs outputsOf(const std::string& deckPath, const std::string& outFolder, bool exports, bool report);

// Why the deck's outputs cannot be written, naming the file; empty when they can. An output that
// exists must be a regular file that is no deck of the batch and not another output of the deck;
// a link, a FIFO, a device or a folder in its place is refused, never followed, opened or replaced.
// The export folder and its job folders must be folders, not links to one.
std::string outputsRefusal(const DeckOutputs& outputs, const DeckIdentities& decks);

// Removes the results an earlier run left under the deck's names: its print and punch files and the
// export files of its job folders (other files and the folders stay). Links are removed as names,
// never followed; a deck of the batch is never removed. The line why, or empty.
std::string removeEarlierOutputs(const DeckOutputs& outputs, const DeckIdentities& decks);

// The finished outputs of a deck waiting under temporary names, and the moves that put them in place.
class StagedOutputs {
public:
    StagedOutputs() = default;
    StagedOutputs(const StagedOutputs&) = delete;
    StagedOutputs& operator=(const StagedOutputs&) = delete;
    ~StagedOutputs();

    // The print or punch file under a temporary name beside its final one, to be written as the run
    // prints; nullptr with `why` when it cannot be made.
    platform::PendingFile* open(const std::string& finalPath, std::string& why);
    // Closes the files opened; false with `why` for the first that could not be written whole.
    bool finish(std::string& why);
    // A temporary folder beside the export folder, for the deck's exports to be written into;
    // false with `why`.
    bool stageExportFolder(const std::string& exportFolder, std::string& stagedFolder, std::string& why);
    // Moves everything into place; on a failure, whatever was moved is removed again, so the deck
    // leaves no output, and the line says why.
    bool commit(std::string& why);

private:
    std::vector<std::unique_ptr<platform::PendingFile>> files_;
    std::string exportFolder_;  // the final export folder
    std::string stagedFolder_;  // the temporary one beside it, removed at the end
};

}  // namespace batch
