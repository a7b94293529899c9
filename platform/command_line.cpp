// The command line of both programs: options up to "--", the names after them taken whole, and
// --help and --version.
#include "platform/command_line.h"

#include <algorithm>
#include <cstddef>

namespace platform {

namespace {

constexpr std::string_view END_OF_OPTIONS = "--";

bool looksLikeOption(const std::string& arg) { return arg.size() > 1 && arg[0] == '-'; }

const OptionRule* ruleNamed(std::string_view name, std::span<const OptionRule> rules) {
    auto found = std::find_if(rules.begin(), rules.end(), [name](const OptionRule& r) { return r.name == name; });
    return found == rules.end() ? nullptr : &*found;
}

ParsedArguments stopAt(CommandLineRequest why, std::string offending) {
    ParsedArguments line;
    line.request = why;
    line.offending = std::move(offending);
    return line;
}

}  // namespace

ParsedArguments parseCommandLine(const std::vector<std::string>& args, std::span<const OptionRule> rules) {
    // --help and --version are looked for first, so that they answer even a line that is wrong.
    for (const std::string& arg : args) {
        if (arg == END_OF_OPTIONS) break;
        if (arg == "--help") return stopAt(CommandLineRequest::Help, arg);
        if (arg == "--version") return stopAt(CommandLineRequest::Version, arg);
    }
    ParsedArguments line;
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnded || !looksLikeOption(arg)) {
            line.names.push_back(arg);
            continue;
        }
        if (arg == END_OF_OPTIONS) {
            optionsEnded = true;
            continue;
        }
        const size_t equals = arg.find('=');
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const OptionRule* rule = ruleNamed(name, rules);
        // "--csv=DIR" gives the value in the same argument; a flag given a value is not that flag.
        if (rule == nullptr || (equals != std::string::npos && !rule->takesValue))
            return stopAt(CommandLineRequest::UnknownOption, arg);
        if (!rule->takesValue) {
            line.options.push_back({rule->name, {}});
        } else if (equals != std::string::npos) {
            line.options.push_back({rule->name, arg.substr(equals + 1)});
        } else if (i + 1 < args.size() && !looksLikeOption(args[i + 1])) {
            line.options.push_back({rule->name, args[++i]});
        } else {
            return stopAt(CommandLineRequest::ValueMissing, arg);
        }
    }
    return line;
}

}  // namespace platform
