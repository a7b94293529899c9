// One fuzz input: the bytes are the deck, run through the whole program in memory. A status outside
// 0, 1 and 2, an exception that escapes the program, or (in the repeat build) a second run of the same
// deck that prints anything different, stops the fuzzer with a finding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "fuzz/run_in_memory.h"

namespace fuzz {

[[noreturn]] inline void finding(const char* program, const char* what) {
    std::fprintf(stderr, "%s: %s\n", program, what);
    std::abort();
}

// `run` is runFloodrunOn or runDeckcheckOn. Returns what the first run wrote, for a target's own checks.
inline Outcome fuzzOneDeck(const char* program, Outcome (*run)(std::string_view), const uint8_t* data, size_t size) {
    std::string_view deck(reinterpret_cast<const char*>(data), size);
    Outcome first = run(deck);
    if (!documentedStatus(first.status)) finding(program, "exit status outside 0, 1 and 2");
#ifdef FUZZ_REPEAT_CHECK
    // Nothing of a run may survive into the next one in the same process.
    Outcome second = run(deck);
    if (second.status != first.status) finding(program, "a second run gave another exit status");
    if (second.console != first.console) finding(program, "a second run wrote another console text");
    if (second.error != first.error) finding(program, "a second run wrote another error line");
    if (second.print != first.print) finding(program, "a second run printed another print file");
    if (second.punch != first.punch) finding(program, "a second run punched another punch file");
#endif
    return first;
}

}  // namespace fuzz
