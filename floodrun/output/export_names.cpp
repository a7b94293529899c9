// The names of the export's files, from numbers and fixed words: the job subfolder, the names of a
// reported hydrograph and its plots and of a cross-section plot, and how they are known again.
#include "floodrun/output/export_names.h"

#include <regex>
#include <string_view>

namespace floodrun {

namespace {

constexpr int32_t SEQUENCE_DIGITS = 3;

std::string_view operationWord(int32_t operation) {
    static constexpr std::string_view NAMES[] = {"runoff", "resvor", "reach", "addhyd", "savmov", "divert"};
    return (operation >= 1 && operation <= 6) ? NAMES[operation - 1] : std::string_view("operation");
}

std::string sequenceText(int32_t sequence) {
    std::string digits = std::to_string(sequence);
    if (digits.size() < SEQUENCE_DIGITS) digits.insert(0, SEQUENCE_DIGITS - digits.size(), '0');
    return digits;
}

}  // namespace

std::string jobFolderName(int32_t jobNumber) { return "job" + std::to_string(jobNumber); }

std::string hydrographFileName(const HydrographExport& h, int32_t sequence) {
    std::string name = sequenceText(sequence);
    name += "-pass" + std::to_string(h.passNumber);
    name += "-alt" + std::to_string(h.alternate);
    name += "-storm" + std::to_string(h.storm);
    name += '-';
    name += operationWord(h.operation);
    if (h.crossSection > 0) name += "-xsec" + std::to_string(h.crossSection);
    else if (h.structure > 0) name += "-str" + std::to_string(h.structure);
    else name += "-nosection";
    if (h.diverted) name += "-diverted";
    return name;
}

std::string crossSectionFileName(int32_t section, int32_t sequence) {
    return sequenceText(sequence) + "-xsec" + std::to_string(section) + "-rating";
}

std::string elevationFileName(const HydrographExport& h, int32_t sequence) {
    return hydrographFileName(h, sequence) + "-elevation";
}

bool isJobFolderName(std::string_view name) {
    static const std::regex pattern("job[1-9][0-9]*");
    return std::regex_match(name.begin(), name.end(), pattern);
}

bool isExportFileName(std::string_view name) {
    // Every name the functions above make, and nothing else: a user's own file beside them stays.
    static const std::regex pattern(
        "table1\\.csv|table3\\.csv|summary\\.csv|peaks\\.csv|[0-9]{3,}-xsec[0-9]+-rating\\.svg|"
        "[0-9]{3,}-pass[0-9]+-alt[0-9]+-storm[0-9]+-(runoff|resvor|reach|addhyd|savmov|divert|operation)-"
        "(xsec[0-9]+|str[0-9]+|nosection)(-diverted)?(\\.csv|\\.svg|-elevation\\.svg)");
    return std::regex_match(name.begin(), name.end(), pattern);
}

}  // namespace floodrun
