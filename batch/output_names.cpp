// The output names of the decks of a batch, checked once over the whole list before any deck runs:
// two decks of one name would write each other's files, and an output must never replace a deck.
#include "batch/output_names.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "platform/disk_files.h"
#include "platform/printable.h"

namespace batch {

namespace {

namespace fs = std::filesystem;

// The problems named before the check gives up listing them.
constexpr size_t MOST_PROBLEMS_NAMED = 20;

// What a name stands for: the outputs of a deck, or a deck in the output folder named like an
// output (x.out or x.pun, which the deck named x would replace).
enum class Holder : uint8_t { Outputs, DeckInFolder };

struct Entry {
    uint64_t hash;
    Holder holder;
    bool operator<(const Entry& other) const { return hash != other.hash ? hash < other.hash : holder < other.holder; }
};

uint64_t nameHash(const std::string& name) {
    uint64_t h = 14695981039346656037ull;  // FNV-1a: the same on every run
    for (char c : name) {
        h ^= static_cast<uint8_t>(c);
        h *= 1099511628211ull;
    }
    return h;
}

fs::path folderOf(const std::string& path) {
    std::error_code ignored;
    return fs::weakly_canonical(fs::absolute(fs::path(path), ignored), ignored).parent_path();
}

bool endsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// The name a deck lying in the output folder would be replaced by the outputs of, or empty.
std::string replacedBy(const std::string& path, const fs::path& outFolder, bool& batchFile, bool withReport) {
    const std::string file = fs::path(path).filename().string();
    batchFile = false;
    const bool table = file == "batch.csv" || file == "peaks.csv" || (withReport && file == "report.html");
    const bool output =
        !table && (endsWith(file, ".out") || endsWith(file, ".pun") || (withReport && endsWith(file, ".html")));
    if (!output && !table) return {};
    if (folderOf(path) != outFolder) return {};
    if (table) {
        batchFile = true;
        return {};
    }
    return file.substr(0, file.rfind('.'));
}

}  // namespace

std::string deckName(const std::string& path) {
    const fs::path p(path);
    if (!p.has_filename()) return {};
    const std::string file = p.filename().string();
    if (file == "." || file == "..") return {};
    const std::string stem = p.stem().string();
    // "..dat" and "...dat" would name their outputs "." or "..": DIR/../x.csv is outside the folder.
    if (stem == "." || stem == "..") return {};
    return stem.empty() ? file : stem;
}

NameCheck checkOutputNames(DeckList& list, const std::string& outFolder, bool withReport) {
    NameCheck check;
    std::error_code ignored;
    const fs::path folder = fs::weakly_canonical(fs::absolute(fs::path(outFolder), ignored), ignored);
    auto problem = [&](std::string line) {
        if (check.problems.size() < MOST_PROBLEMS_NAMED) check.problems.push_back(std::move(line));
    };
    std::vector<Entry> entries;
    if (!list.open()) {
        check.problems.push_back(list.failure());
        return check;
    }
    while (const auto path = list.next()) {
        ++check.decks;
        const std::string name = deckName(*path);
        if (name.empty()) {
            problem("the deck '" + platform::printable(*path) +
                    "' gives its outputs no name of their own (none, '.' or '..'), which would leave the folder");
            continue;
        }
        entries.push_back({nameHash(name), Holder::Outputs});
        if (withReport && name == "report")
            problem("the deck " + *path + " would write report.html, the batch's own page");
        bool batchFile = false;
        const std::string replaced = replacedBy(*path, folder, batchFile, withReport);
        if (batchFile)
            problem("the deck " + platform::printable(*path) +
                    " would be replaced by the batch's own table of that name");
        platform::FileIdentity identity;
        if (platform::identityOf(*path, identity)) check.deckIdentities.push_back(identity);
        if (!replaced.empty()) entries.push_back({nameHash(replaced), Holder::DeckInFolder});
    }
    if (!list.failure().empty()) {
        check.problems.push_back(list.failure());
        return check;
    }
    std::sort(check.deckIdentities.begin(), check.deckIdentities.end());
    std::sort(entries.begin(), entries.end());
    // The hashes some deck's outputs share with another deck's outputs, or with a deck in the folder.
    std::vector<uint64_t> suspect;
    for (size_t i = 0; i < entries.size();) {
        size_t j = i;
        size_t outputs = 0;
        while (j < entries.size() && entries[j].hash == entries[i].hash) {
            if (entries[j].holder == Holder::Outputs) ++outputs;
            ++j;
        }
        if (outputs >= 2 || (outputs == 1 && j - i >= 2)) suspect.push_back(entries[i].hash);
        i = j;
    }
    entries = {};
    if (suspect.empty()) return check;

    // Only the decks of a suspect hash are held by name, to tell a true clash from a hash collision.
    std::map<std::string, std::vector<std::string>> writers;   // name -> decks writing its outputs
    std::map<std::string, std::vector<std::string>> replaced;  // name -> decks its outputs would replace
    auto suspected = [&](const std::string& name) {
        return std::binary_search(suspect.begin(), suspect.end(), nameHash(name));
    };
    list.open();
    while (const auto path = list.next()) {
        const std::string name = deckName(*path);
        if (!name.empty() && suspected(name)) writers[name].push_back(*path);
        bool batchFile = false;
        const std::string r = replacedBy(*path, folder, batchFile, withReport);
        if (!r.empty() && suspected(r)) replaced[r].push_back(*path);
    }
    const std::string shown = outFolder == "." ? std::string() : (fs::path(outFolder) / "").string();
    for (const auto& [name, decks] : writers) {
        if (decks.size() >= 2) {
            std::string line = "the decks";
            for (size_t k = 0; k < decks.size() && k < 4; ++k)
                line += (k == 0 ? " " : ", ") + platform::printable(decks[k]);
            if (decks.size() > 4) line += " and " + std::to_string(decks.size() - 4) + " more";
            problem(line + " would all write " + platform::printable(shown + name) + ".out");
        }
        const auto over = replaced.find(name);
        if (over != replaced.end()) {
            for (const std::string& deck : over->second) {
                problem("the deck " + platform::printable(deck) + " would be replaced by the output of " +
                        (decks.size() == 1 && decks.front() == deck ? std::string("itself")
                                                                    : platform::printable(decks.front())));
            }
        }
    }
    return check;
}

}  // namespace batch
