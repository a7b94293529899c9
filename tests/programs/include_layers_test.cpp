// The folders of the tree include only folders below them: the shared layout engine and platform at
// the bottom, then the capacities and summary records, the result model, the job tables, the
// numerics, page control, the summaries, the hydrograph output, the operations, the readers, the job
// control of floodrun, the engine's entry, deckcheck beside the engine and, at the top, the front
// ends: the floodrun command line, the library, the batch runner and the Python module. No front end
// reaches past the engine into the job control, and none runs a program by its command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Lowest first; a folder may include its own headers and those of any folder before it.
const std::vector<std::string> LAYERS = {
    "layout",
    "platform",
    "floodrun/base",
    "floodrun/results",
    "floodrun/deck",
    "floodrun/numerics",
    "floodrun/printer",
    "floodrun/summary",
    "floodrun/output",
    "floodrun/operations",
    "floodrun/input",
    "floodrun/control",
    "floodrun/engine",
    "deckcheck",
    "floodrun/frontend",
    "floodrun/library",
    "batch",
    "python",
};

// A folder that stands beside the folders ranked below it rather than on them: it may include only
// the folders listed here. deckcheck shares the layout engine, the platform and the vocabulary with
// floodrun, and nothing of floodrun's engine.
const std::map<std::string, std::vector<std::string>> BESIDE = {
    {"deckcheck", {"layout", "platform", "floodrun/base"}},
};

// The front ends on the engine, and the folder whose routines only the engine calls.
const std::vector<std::string> FRONT_ENDS = {"floodrun/frontend", "floodrun/library", "batch", "python"};
const std::string JOB_CONTROL = "floodrun/control";

std::string textOf(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool isSource(const fs::path& path) {
    const auto ext = path.extension();
    return ext == ".cpp" || ext == ".h" || ext == ".py";
}

TEST(IncludeLayers, NoFolderIncludesOneAboveIt) {
    const fs::path root = fs::path(TESTS_DIR).parent_path();
    std::map<std::string, size_t> rank;
    for (size_t i = 0; i < LAYERS.size(); ++i) rank[LAYERS[i]] = i;
    const std::regex include(R"re(#include "([^"]+)/[^/"]+")re");
    int checked = 0;
    for (const auto& layer : LAYERS) {
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& entry : fs::directory_iterator(root / layer)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            const std::string source = textOf(entry.path());
            for (std::sregex_iterator m(source.begin(), source.end(), include), end; m != end; ++m) {
                const auto target = rank.find((*m)[1].str());
                if (target == rank.end()) continue;  // the standard library, gtest, tests/support
                const std::string relative = entry.path().lexically_relative(root).string();
                EXPECT_LE(target->second, rank[layer])
                    << relative << " includes " << (*m)[1].str() << "/, a folder above " << layer << "/";
                const auto beside = BESIDE.find(layer);
                if (beside != BESIDE.end() && target->first != layer) {
                    EXPECT_NE(std::find(beside->second.begin(), beside->second.end(), target->first),
                              beside->second.end())
                        << relative << " includes " << target->first << "/, which " << layer << "/ stands beside";
                }
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 100);  // the tree was found
}

// The command line, the library, the batch runner and the Python module run decks through the
// engine's entry: none includes the job control, and none but the floodrun command line itself
// names the program's entry (which would mean building an argument list for it).
TEST(IncludeLayers, FrontEndsCallTheEngineAndBuildNoCommandLine) {
    const fs::path root = fs::path(TESTS_DIR).parent_path();
    const std::regex control("#include \"" + JOB_CONTROL + "/");
    const std::regex programEntry(R"(\brunFloodrun\w*\s*\(|\brunDeckcheck\w*\s*\()");
    int checked = 0;
    for (const std::string& front : FRONT_ENDS) {
        ASSERT_TRUE(fs::is_directory(root / front)) << front;
        for (const auto& entry : fs::directory_iterator(root / front)) {
            if (!isSource(entry.path())) continue;
            const std::string source = textOf(entry.path());
            const std::string file = entry.path().lexically_relative(root).string();
            EXPECT_FALSE(std::regex_search(source, control)) << file << " includes " << JOB_CONTROL << "/";
            if (front != "floodrun/frontend") {
                EXPECT_FALSE(std::regex_search(source, programEntry)) << file << " runs a program by its command line";
            }
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
