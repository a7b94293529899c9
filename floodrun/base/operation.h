// The standard control operations by the numbers a data-code-6 record gives them in columns 10-11,
// shared by floodrun and deckcheck, and the eight-character names the system prints for them.
#pragma once

#include <cstdint>
#include <string_view>

#include "floodrun/base/capacities.h"

namespace floodrun {

// The data code of a standard control record (column 2).
inline constexpr int32_t STANDARD_CONTROL = 6;

// None is a cleared record's value, never a record's: the reader admits 1-6 only.
enum class Operation : int32_t { None = 0, Runoff = 1, Resvor = 2, Reach = 3, Addhyd = 4, Savmov = 5, Divert = 6 };

// The number of an operation, as records print and store it.
constexpr int32_t operationNumber(Operation operation) { return static_cast<int32_t>(operation); }

// Whether a record's operation number names one of the six operations.
constexpr bool isOperationNumber(int32_t number) {
    return number >= operationNumber(Operation::Runoff) && number <= operationNumber(Operation::Divert);
}

// The operation a number names, once isOperationNumber has admitted it.
constexpr Operation operationOf(int32_t number) { return static_cast<Operation>(number); }

// "RUNOFF  " ... "DIVERT  ".
inline std::string_view operationName(Operation operation) { return operationName(operationNumber(operation)); }

}  // namespace floodrun
