// Fixed-capacity 1-based tables: the failure raised by an index outside a table.
// An index fault is a fault of the program or of a deck value that slipped past its check.
#include "platform/table.h"

namespace platform {

void throwIndexFault(int32_t index, int32_t low, int32_t high) {
    throw IndexFault("internal error: table index " + std::to_string(index) + " outside " + std::to_string(low) + ".." +
                     std::to_string(high));
}

}  // namespace platform
