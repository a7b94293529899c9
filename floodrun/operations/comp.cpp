// The reach rating lookup: flow area and rating exponent of a cross-section table at a discharge,
// by a power law through point 2 at low flows and log-log interpolation between table points above.
#include "floodrun/operations/comp.h"

#include <cmath>

#include "floodrun/printer/printer.h"
#include "layout/layout.h"

namespace floodrun {

int32_t sectionPoints(const Job& job, int32_t section) {
    return (section >= 1 && section <= MAX_SECTIONS) ? job.sections[section].pointCount : 0;
}

void comp(Printer& printer, Job& job, float q, float& area, float& exponent, int32_t section, int32_t mode) {
    static constexpr const auto& exceeded =
        layout::compiled<"(1H0,5X,'*** WARNING - INFLOW EXCEEDED MAX.','FLOW IN XSECTN TABLE ',I3,' BY',F7.1,' CFS')">;
    static constexpr const auto& lowFlow = layout::compiled<
        "(/' ***WARNING - LACK OF LOW FLOW DEFINITION FOR XSECT ','TABLE',I3,'. MAX.FLOW LESS THAN 2ND "
        "TABLE VALUE.')">;

    const int32_t n = sectionPoints(job, section);
    if (n < 2) return;
    const CrossSection& t = job.sections[section];

    int32_t k = 2;
    while (k <= n && !(t.discharge[k] >= q)) ++k;
    const bool found = k <= n;
    if (!found) k = n;

    if (!found && mode == LOOKUP_INFLOW) {
        printer.printBlock(exceeded, section, q - t.discharge[n]);
    }
    if (k <= 2 && mode == LOOKUP_FINAL) {
        printer.printBlock(lowFlow, section);
        return;
    }
    if (n < 3) return;  // no exponent at point 3 to extend the rating with

    if (k <= 3) {
        // Below point 3: the power law through point 2 with the exponent of point 3.
        exponent = t.exponent[3];
        area = t.endArea[2] * powf(q / t.discharge[2], 1.0f / exponent);
        return;
    }
    const float f = logf(q / t.discharge[k - 1]) / logf(t.discharge[k] / t.discharge[k - 1]);
    exponent = expf(logf(t.exponent[k - 1]) + f * logf(t.exponent[k] / t.exponent[k - 1]));
    area = expf(logf(t.endArea[k - 1]) + f * logf(t.endArea[k] / t.endArea[k - 1]));
}

}  // namespace floodrun
