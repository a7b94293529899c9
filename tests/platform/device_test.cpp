// Tests of the device names a user may type for a file: every spelling the dialog allows, and the
// near misses that must stay paths.
#include "platform/device.h"

#include <gtest/gtest.h>

namespace {

using platform::Device;

TEST(DeviceOf, MapsTypedNames) {
    const struct {
        const char* typed;
        Device expected;
    } cases[] = {
        {"CON", Device::Console},   {"con:", Device::Console},   {"Con:", Device::Console},
        {"CON:", Device::Console},  {"CON   ", Device::Console}, {"con:    ", Device::Console},
        {"NUL", Device::Null},      {"nul:", Device::Null},      {"Nul", Device::Null},
        {"LPT1:", Device::Printer}, {"lpt1", Device::Printer},   {"prn", Device::Printer},
        {"PRN:", Device::Printer},  {"CONX", Device::File},      {"C:ON", Device::File},
        {" CON", Device::File},     {"CON::", Device::File},     {"CON.DAT", Device::File},
        {"LPT2:", Device::File},    {"NULL", Device::File},      {"", Device::File},
        {":", Device::File},        {"A:CON", Device::File},     {"deck.dat", Device::File},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::deviceOf(c.typed), c.expected) << '"' << c.typed << '"';
}

}  // namespace
