// Compares the numeric output edits I, F, E and G with the established Fortran formatted output:
// when gfortran is installed, a small program is compiled at test time and prints a table of values.
#include <gtest/gtest.h>

#include <unistd.h>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "layout/layout.h"
#include "tests/layout/layout_support.h"

namespace {

namespace fs = std::filesystem;

// Tries the directories in PATH order and returns the first candidate the process may execute, or
// an empty string when there is none, which the test below takes as a reason to skip. An empty
// PATH element stands for the current directory.
std::string findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path != nullptr ? path : "/usr/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const fs::path candidate = fs::path(dir.empty() ? "." : dir) / program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// The Fortran program and the engine loop both walk this table in order, so output lines pair up
// by position alone. An entry must fit the eight characters of redits, since Fortran cuts a longer
// string on assignment.
const char* const REAL_EDITS[] = {"F5.2",  "F3.2", "F4.2",  "F4.0", "F6.1",  "F8.3",  "F10.2", "F12.4",
                                  "F7.1",  "F2.0", "E10.3", "E9.3", "E8.3",  "E12.4", "E7.1",  "G10.3",
                                  "G12.4", "G9.2", "G5.1",  "G8.1", "G14.7", "G11.4"};
const char* const INTEGER_EDITS[] = {"I1", "I2", "I3", "I5", "I11"};

std::vector<float> realValues() {
    const float inf = std::numeric_limits<float>::infinity();
    std::vector<float> v = {0.0f,     -0.0f,    0.125f,      0.375f,       2.5f,      3.5f,        0.5f,      -0.004f,
                            999.96f,  0.05f,    0.1f,        5.0f,         999.4f,    999.6f,      1234.5f,   1.0e25f,
                            -1.0e25f, 1.0e-40f, 3.4e38f,     1.0e-10f,     0.0999f,   0.09996f,    0.099949f, 99.95f,
                            9.995f,   0.3f,     1.0f / 3.0f, 2.0f / 3.0f,  123456.7f, 16777216.0f, -7.25f,    0.015625f,
                            1.0e-5f,  -0.05f,   0.95f,       9.9995f,      0.0625f,   -999.0f,     12.345f,   100.0f,
                            -0.5f,    inf,      -inf,        std::nanf("")};
    // Values of every magnitude from a fixed pseudo-random sequence.
    uint32_t state = 12345u;
    for (int32_t i = 0; i < 80; ++i) {
        // Unsigned arithmetic wraps modulo 2**32, so each run tests the same values. The sign,
        // power and mantissa below come from separate bits of the state: bit 0, bits 3 to 6 and
        // bits 8 to 31.
        state = state * 1664525u + 1013904223u;
        const float mantissa = static_cast<float>(state >> 8) / 16777216.0f;  // [0, 1)
        const int32_t power = static_cast<int32_t>((state >> 3) % 16u) - 7;   // 10**-7 .. 10**8
        float x = mantissa * std::pow(10.0f, static_cast<float>(power));
        if ((state & 1u) != 0) x = -x;
        v.push_back(x);
    }
    // Values on and next to the bounds where G changes its number of decimals or its form, and
    // where F and E round up to a further digit: 10**k * (1 - 0.5 / 10**d) for the G edits' d.
    for (int32_t d : {1, 2, 3, 4, 7}) {
        for (int32_t k = -1; k <= d; ++k) {
            // For d = 3 and k = 3 this is 1000 * 0.9995 = 999.5, where three digits either stay
            // 999 or round up to 1000. Narrowing to float can move the bound slightly, so two
            // neighbours on each side are tested as well.
            const auto bound = static_cast<float>(std::pow(10.0, k) * (1.0 - 0.5 / std::pow(10.0, d)));
            float below = bound, above = bound;
            v.push_back(bound);
            for (int32_t step = 0; step < 2; ++step) {
                below = std::nextafter(below, 0.0f);
                above = std::nextafter(above, inf);
                v.push_back(below);
                v.push_back(above);
            }
        }
    }
    return v;
}

std::vector<int32_t> integerValues() {
    return {0, 1, -1, 9, -9, 10, 99, -99, 100, -100, 12345, 2147483647, -2147483647 - 1};
}

// The minimum needs its own form because Fortran reads a minus sign as an operator on 2147483648,
// which a default integer cannot hold. The bits of -0.0f are this same integer, so the real values
// need it too.
std::string fortranInteger(int32_t v) {
    if (v == std::numeric_limits<int32_t>::min()) return "(-2147483647-1)";
    return "(" + std::to_string(v) + ")";
}

// The Fortran program: for every edit, every value, one line "[" field "]".
std::string fortranProgram(const std::vector<float>& reals, const std::vector<int32_t>& integers) {
    std::ostringstream f;
    f << "program edits\n  implicit none\n  integer :: i, k\n  real :: x\n";
    f << "  integer, parameter :: nr = " << reals.size() << ", ni = " << integers.size() << "\n";
    f << "  integer :: bits(nr), ints(ni)\n";
    f << "  character(len=8) :: redits(" << std::size(REAL_EDITS) << "), iedits(" << std::size(INTEGER_EDITS) << ")\n";
    // Reals travel as their bit patterns, so no decimal conversion by the Fortran compiler can
    // alter them, and negative zero, the infinities and NaN arrive intact.
    for (size_t i = 0; i < reals.size(); ++i)
        f << "  bits(" << i + 1 << ") = " << fortranInteger(std::bit_cast<int32_t>(reals[i])) << "\n";
    for (size_t i = 0; i < integers.size(); ++i)
        f << "  ints(" << i + 1 << ") = " << fortranInteger(integers[i]) << "\n";
    for (size_t i = 0; i < std::size(REAL_EDITS); ++i) f << "  redits(" << i + 1 << ") = '" << REAL_EDITS[i] << "'\n";
    for (size_t i = 0; i < std::size(INTEGER_EDITS); ++i)
        f << "  iedits(" << i + 1 << ") = '" << INTEGER_EDITS[i] << "'\n";
    // The format is joined at run time: F5.2 becomes ('[',F5.2,']'), with trim removing the
    // padding of the eight-character entry. The brackets make leading and trailing blanks part of
    // the comparison, such as the four that G leaves after its F form.
    f << "  do k = 1, size(redits)\n    do i = 1, nr\n      x = transfer(bits(i), x)\n"
         "      write(*, \"('[',\" // trim(redits(k)) // \",']')\") x\n    end do\n  end do\n";
    f << "  do k = 1, size(iedits)\n    do i = 1, ni\n"
         "      write(*, \"('[',\" // trim(iedits(k)) // \",']')\") ints(i)\n    end do\n  end do\n";
    f << "end program edits\n";
    return f.str();
}

TEST(GfortranComparison, NumericEditsPrintAsFortranDoes) {
    const std::string compiler = findOnPath("gfortran");
    if (compiler.empty()) GTEST_SKIP() << "gfortran is not installed";

    // mkdtemp overwrites the X characters in place, so this must be a writable array, and the path
    // is valid only after the call.
    char pattern[] = "/tmp/layout_edits_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path dir(pattern);
    const std::vector<float> reals = realValues();
    const std::vector<int32_t> integers = integerValues();
    {
        // The inner scope closes the stream, so the whole source is on disk before the compiler
        // reads it.
        std::ofstream source(dir / "edits.f90");
        source << fortranProgram(reals, integers);
    }
    const std::string compile = "'" + compiler + "' -o '" + (dir / "edits").string() + "' '" +
                                (dir / "edits.f90").string() + "' > '" + (dir / "log").string() + "' 2>&1";
    // A failure here returns before remove_all, so the log named in the message is still there to
    // read.
    ASSERT_EQ(std::system(compile.c_str()), 0) << "gfortran failed; see " << (dir / "log");
    const std::string run = "'" + (dir / "edits").string() + "' > '" + (dir / "out").string() + "'";
    ASSERT_EQ(std::system(run.c_str()), 0);

    std::ifstream out(dir / "out");
    std::vector<std::string> lines;
    for (std::string line; std::getline(out, line);) lines.push_back(line);
    fs::remove_all(dir);

    std::vector<std::string> ours;
    for (const char* edit : REAL_EDITS) {
        const layout::ParsedLayout layout("(" + std::string(edit) + ")");
        for (float x : reals) {
            // A fresh sink for each value makes record 0 the field of that value; at() throws if
            // nothing was written.
            const auto records = [&] {
                layout_test::RecordingSink sink;
                layout::write(layout, sink, x);
                return sink.records;
            }();
            ours.push_back("[" + records.at(0) + "]");
        }
    }
    for (const char* edit : INTEGER_EDITS) {
        const layout::ParsedLayout layout("(" + std::string(edit) + ")");
        for (int32_t v : integers) {
            layout_test::RecordingSink sink;
            layout::write(layout, sink, v);
            ours.push_back("[" + sink.records.at(0) + "]");
        }
    }
    // The loop below indexes both lists with one counter, so unequal lengths must end the test
    // here.
    ASSERT_EQ(lines.size(), ours.size());
    int32_t mismatches = 0;
    for (size_t i = 0; i < ours.size(); ++i) {
        if (lines[i] == ours[i]) continue;
        // Real edits come first, with reals.size() lines each: with 259 reals, index 600 gives 2,
        // which is F4.2. Quotients past the table belong to the integer edits and are reported as
        // I.
        const size_t edit = i / reals.size();
        // Details stop after 30 mismatches, but counting goes on so that the final check shows the
        // full number.
        if (++mismatches <= 30) {
            ADD_FAILURE() << "line " << i + 1 << " (" << (edit < std::size(REAL_EDITS) ? REAL_EDITS[edit] : "I")
                          << "): gfortran " << lines[i] << ", engine " << ours[i];
        }
    }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
