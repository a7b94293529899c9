// A deck's outputs in the batch: refused where a link, a FIFO, a device or a deck stands in their
// place, the earlier run's results removed before the deck runs, and the new ones written under
// temporary names and moved into place once the deck has run.
#include "batch/deck_outputs.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "batch/output_names.h"
#include "floodrun/output/export_names.h"
#include "platform/printable.h"

namespace batch {

namespace {

// A current folder adds no prefix: "." and "a.out" give "a.out", not "./a.out". A trailing slash
// is not doubled, so "/" gives "/a.out".
std::string joined(const std::string& folder, const std::string& name) {
    if (folder.empty() || folder == ".") return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// The comparison is by identity, not by path, so a deck is recognised when the output path spells
// it differently. The binary search needs `decks` sorted; in an unsorted list a deck could be
// missed and then overwritten.
bool isDeck(const platform::Entry& entry, const DeckIdentities& decks) {
    return entry.kind == platform::EntryKind::Regular && std::binary_search(decks.begin(), decks.end(), entry.identity);
}

// The names of a folder, without "." and ".."; false when it cannot be read.
bool namesIn(const std::string& folder, std::vector<std::string>& names, int& error) {
    // Cleared first because callers reuse one vector for folder after folder; names left from the
    // last one would be joined to the wrong folder.
    names.clear();
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) {
        error = errno;
        return false;
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    ::closedir(listing);
    return true;
}

// Why `path` may not stand where an output of the deck is written, or empty.
std::string fileRefusal(const std::string& path, const platform::Entry& entry, const DeckIdentities& decks) {
    const std::string shown = platform::printable(path);
    // An ordinary file that is no deck is no obstacle: it counts as the result of an earlier run
    // and may be replaced.
    switch (entry.kind) {
        case platform::EntryKind::Missing: return {};
        case platform::EntryKind::Regular:
            if (isDeck(entry, decks)) return "cannot write " + shown + ": it is a deck of the batch";
            return {};
        case platform::EntryKind::Link:
            return "cannot write " + shown + ": it is a symbolic link, which is never followed";
        case platform::EntryKind::Directory: return "cannot write " + shown + ": is a directory";
        case platform::EntryKind::Other:
            // An entry that carries an error gets that error as its reason, since its kind is then
            // not known.
            if (entry.error != 0) return "cannot write " + shown + ": " + platform::describeError(entry.error);
            return "cannot write " + shown + ": it is not a regular file (a FIFO, a device or a socket)";
    }
    return {};
}

// Why the folder `path` may not hold exports, or empty: a missing one is made when they are moved in.
std::string folderRefusal(const std::string& path, const platform::Entry& entry) {
    const std::string shown = platform::printable(path);
    switch (entry.kind) {
        case platform::EntryKind::Missing:
        case platform::EntryKind::Directory: return {};
        case platform::EntryKind::Link:
            return "cannot write exports into " + shown + ": it is a symbolic link, which is never followed";
        default: return "cannot write exports into " + shown + ": it is not a folder";
    }
}

// The job folders of an export folder (real folders of a job's name; a link of such a name is a
// refusal in `refusal`), or false when the folder cannot be read.
bool jobFolders(const std::string& folder, std::vector<std::string>& jobs, std::string& refusal) {
    // The result and `refusal` are separate answers: a link or a file with a job's name sets
    // `refusal` but still returns true, and is left out of `jobs`. A caller that must refuse such
    // an entry has to test both. Only the first refusal is kept.
    std::vector<std::string> names;
    int error = 0;
    jobs.clear();
    if (!namesIn(folder, names, error)) {
        refusal =
            "cannot read the export folder " + platform::printable(folder) + ": " + platform::describeError(error);
        return false;
    }
    for (const std::string& name : names) {
        // Other names in the folder are passed over, so files that do not belong to the exports
        // are neither checked nor touched.
        if (!floodrun::isJobFolderName(name)) continue;
        const std::string path = joined(folder, name);
        const platform::Entry entry = platform::entryOf(path);
        if (entry.kind == platform::EntryKind::Directory) jobs.push_back(path);
        else if (refusal.empty()) refusal = folderRefusal(path, entry);
    }
    return true;
}

}  // namespace

// Only builds paths; nothing on the disk is looked at. For the name "a" in folder "out" they are
// "out/a.out", "out/a.pun", "out/a" and "out/a.html". An empty exportFolder or page means that
// output was not asked for, and the functions below test for that.
DeckOutputs outputsOf(const std::string& deckPath, const std::string& outFolder, bool exports, bool report) {
    const std::string name = deckName(deckPath);
    DeckOutputs outputs;
    outputs.print = joined(outFolder, name + ".out");
    outputs.punch = joined(outFolder, name + ".pun");
    if (exports) outputs.exportFolder = joined(outFolder, name);
    if (report) outputs.page = joined(outFolder, name + ".html");
    return outputs;
}

// Looks without changing anything and returns the first reason found, or empty text when the
// outputs may be written. The files are checked before the export folder, whose contents take the
// longest to read.
std::string outputsRefusal(const DeckOutputs& outputs, const DeckIdentities& decks) {
    const platform::Entry print = platform::entryOf(outputs.print);
    const platform::Entry punch = platform::entryOf(outputs.punch);
    std::string refusal = fileRefusal(outputs.print, print, decks);
    if (refusal.empty()) refusal = fileRefusal(outputs.punch, punch, decks);
    if (refusal.empty() && !outputs.page.empty())
        refusal = fileRefusal(outputs.page, platform::entryOf(outputs.page), decks);
    // Two names can be hard links to one file, which the checks of each path alone do not show.
    if (refusal.empty() && print.kind == platform::EntryKind::Regular && punch.kind == platform::EntryKind::Regular &&
        print.identity == punch.identity) {
        refusal = "cannot write " + platform::printable(outputs.punch) + ": it is the same file as " +
                  platform::printable(outputs.print);
    }
    if (!refusal.empty() || outputs.exportFolder.empty()) return refusal;
    const platform::Entry folder = platform::entryOf(outputs.exportFolder);
    refusal = folderRefusal(outputs.exportFolder, folder);
    // A missing export folder is no refusal and has nothing in it to check, so the empty text is
    // returned here.
    if (!refusal.empty() || folder.kind != platform::EntryKind::Directory) return refusal;
    std::vector<std::string> jobs;
    if (!jobFolders(outputs.exportFolder, jobs, refusal) || !refusal.empty()) return refusal;
    // A deck among the export files would be removed by the cleaning and replaced by an export.
    std::vector<std::string> names;
    int error = 0;
    for (const std::string& job : jobs) {
        // A job folder that cannot be read is passed over here; removeEarlierOutputs reports the
        // same condition as an error.
        if (!namesIn(job, names, error)) continue;
        for (const std::string& name : names) {
            if (!floodrun::isExportFileName(name)) continue;
            const std::string path = joined(job, name);
            if (isDeck(platform::entryOf(path), decks))
                return "cannot write " + platform::printable(path) + ": it is a deck of the batch";
        }
    }
    return {};
}

// Stops at the first failure and returns its reason; files removed before it are not brought back.
// Folders stay in place even when they end up empty.
std::string removeEarlierOutputs(const DeckOutputs& outputs, const DeckIdentities& decks) {
    auto remove = [&](const std::string& path) -> std::string {
        // Each path is looked up again just before it is removed, so the deck test is made on what
        // stands there now, not on what outputsRefusal saw earlier.
        const platform::Entry entry = platform::entryOf(path);
        if (entry.kind == platform::EntryKind::Missing || entry.kind == platform::EntryKind::Directory) return {};
        if (isDeck(entry, decks)) return "cannot remove " + platform::printable(path) + ": it is a deck of the batch";
        // A file that vanished between the look and the unlink is as good as removed, so ENOENT is
        // no failure.
        if (::unlink(path.c_str()) != 0 && errno != ENOENT)
            return "cannot remove " + platform::printable(path) +
                   " of an earlier run: " + platform::describeError(errno);
        return {};
    };
    std::string why = remove(outputs.print);
    if (why.empty()) why = remove(outputs.punch);
    if (why.empty() && !outputs.page.empty()) why = remove(outputs.page);
    if (!why.empty() || outputs.exportFolder.empty()) return why;
    // Only a real folder is entered. A link of that name is not followed, so nothing is removed
    // behind it.
    if (platform::entryOf(outputs.exportFolder).kind != platform::EntryKind::Directory) return {};
    std::vector<std::string> jobs;
    std::string refusal;
    // Only an unreadable folder stops the cleaning. Links with a job's name are not in `jobs`, so
    // the loop below never enters them.
    if (!jobFolders(outputs.exportFolder, jobs, refusal)) return refusal;
    std::vector<std::string> names;
    int error = 0;
    for (const std::string& job : jobs) {
        if (!namesIn(job, names, error))
            return "cannot read the export folder " + platform::printable(job) + ": " + platform::describeError(error);
        for (const std::string& name : names) {
            if (!floodrun::isExportFileName(name)) continue;
            why = remove(joined(job, name));
            if (!why.empty()) return why;
        }
    }
    return {};
}

// Runs after a commit as well as after a failure: the temporary folder is removed with whatever is
// still in it. The error_code form is used because an exception leaving a destructor would end the
// program.
StagedOutputs::~StagedOutputs() {
    files_.clear();
    if (!stagedFolder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(stagedFolder_, ignored);
    }
}

// The object keeps ownership, and the returned pointer stays valid as more files are opened, since
// the vector moves only the owning pointers. A file that fails to open is not stored, so finish
// and commit do not meet it.
platform::PendingFile* StagedOutputs::open(const std::string& finalPath, std::string& why) {
    auto file = std::make_unique<platform::PendingFile>();
    if (!file->open(finalPath, why)) return nullptr;
    files_.push_back(std::move(file));
    return files_.back().get();
}

// A pass of its own, apart from commit, so that a failure in the last file can be known before the
// first one is committed.
bool StagedOutputs::finish(std::string& why) {
    for (const auto& file : files_) {
        if (!file->finish(why)) return false;
    }
    return true;
}

// For "out/a" the pattern is "out/.a.exports.XXXXXX". Standing beside the final folder, the
// temporary one is normally on the same file system, which the renames in commit need: rename
// cannot cross from one to another.
bool StagedOutputs::stageExportFolder(const std::string& exportFolder, std::string& stagedFolder, std::string& why) {
    const std::string parent = std::filesystem::path(exportFolder).parent_path().string();
    const std::string name = std::filesystem::path(exportFolder).filename().string();
    std::string pattern = joined(parent, "." + name + ".exports.XXXXXX");
    // mkdtemp replaces the X's in the string itself, so from here on `pattern` holds the name of
    // the folder made.
    if (::mkdtemp(pattern.data()) == nullptr) {
        why =
            "cannot write exports beside " + platform::printable(exportFolder) + ": " + platform::describeError(errno);
        return false;
    }
    // Set only once the folder exists, so after a failure the destructor has nothing to remove and
    // commit sees no exports.
    exportFolder_ = exportFolder;
    stagedFolder_ = pattern;
    stagedFolder = pattern;
    return true;
}

// Moves the single files first, then the exports one by one. The whole is not atomic: on a failure
// the files already moved are unlinked again, so a failed deck is not left with part of its
// outputs. Files they replaced do not come back, and folders made on the way remain.
bool StagedOutputs::commit(std::string& why) {
    std::vector<std::string> moved;
    auto undo = [&]() {
        for (const std::string& path : moved) ::unlink(path.c_str());
        return false;
    };
    for (const auto& file : files_) {
        if (!file->commit(why)) return undo();
        // Recorded only after its commit succeeded, so undo does not unlink a path that this run
        // did not put there.
        moved.push_back(file->finalPath());
    }
    if (stagedFolder_.empty()) return true;
    // The exports were written into <staged>/<name>/jobN/: each file moves into <export folder>/jobN/,
    // whose folders are made where missing and checked again, so that no move goes through a link.
    const std::string written = joined(stagedFolder_, std::filesystem::path(exportFolder_).filename().string());
    std::vector<std::string> jobs;
    std::string refusal;
    // No folder of the deck's name in the temporary one means no exports were written, which is a
    // success.
    if (platform::entryOf(written).kind != platform::EntryKind::Directory) return true;
    if (!jobFolders(written, jobs, refusal)) {
        why = refusal;
        return undo();
    }
    std::vector<std::string> names;
    int error = 0;
    for (const std::string& job : jobs) {
        const std::string jobName = std::filesystem::path(job).filename().string();
        const std::string target = joined(exportFolder_, jobName);
        // The export folder comes before its job folder, because mkdir makes one level at a time
        // and the second needs the first.
        for (const std::string& folder : {exportFolder_, target}) {
            platform::Entry entry = platform::entryOf(folder);
            // EEXIST is accepted because something else may have made the folder since the look
            // above; the next look decides whether it is usable.
            if (entry.kind == platform::EntryKind::Missing && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
                why = "cannot create " + platform::printable(folder) + ": " + platform::describeError(errno);
                return undo();
            }
            // Looked up again after the mkdir: `entry` may still say Missing, while a link or a
            // file could now stand there.
            entry = platform::entryOf(folder);
            why = folderRefusal(folder, entry);
            if (!why.empty()) return undo();
        }
        if (!namesIn(job, names, error)) {
            why = "cannot read " + platform::printable(job) + ": " + platform::describeError(error);
            return undo();
        }
        for (const std::string& name : names) {
            const std::string to = joined(target, name);
            // rename replaces an existing file of that name in one step, and a link in its place
            // is itself replaced, not followed.
            if (::rename(joined(job, name).c_str(), to.c_str()) != 0) {
                why = "cannot write " + platform::printable(to) + ": " + platform::describeError(errno);
                return undo();
            }
            // Added one by one, so a failure at the third file of a job still takes back the first
            // two, along with the .out and .pun moved before them.
            moved.push_back(to);
        }
    }
    return true;
}

}  // namespace batch
