// The adaptive driver's sections: planned from the scan of the law (or the
// one the caller kept), cut at a table's points, and entered one at a time.
#include <algorithm>
#include <cmath>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

std::vector<Section> PlanSections(const OdeLaw& law, const std::vector<double>& y, const DriveSettings& settings,
                                  OdeScan* scan, double& largest) {
    const double x1 = settings.x1, x2 = settings.x2;
    std::vector<Section> sections;
    // A kept scan is reused only when it was made for this very law, angle factor, interval and
    // start state; otherwise the law is scanned afresh and the result is stored back into the
    // caller's scan.
    if (scan && scan->made && scan->law == &law.expr && scan->angleFactor == law.angleFactor && scan->x1 == x1 &&
        scan->x2 == x2 && scan->start == y) {
        for (const OdeScan::Piece& p : scan->pieces) sections.push_back(Section{p.from, p.to, p.lo, p.hi, p.hmax});
        largest = scan->largest;
    } else {
        sections = Sections(law.expr, law.order, y.data(), x1, x2, largest);
        if (scan) {
            *scan = OdeScan{{}, largest, true, &law.expr, law.angleFactor, x1, x2, y, {}, {}};
            for (const Section& p : sections) scan->pieces.push_back({p.from, p.to, p.lo, p.hi, p.hmax});
        }
    }
    // Both the sections and the table points are ascending here, so the cut comes before any
    // reversal.
    if (settings.points) sections = CutAtPoints(sections, *settings.points);
    // For a backward run the order is reversed and each section's ends are swapped, so that
    // from-to follows the integration.
    if (x2 < x1) {
        std::reverse(sections.begin(), sections.end());
        for (Section& s : sections) std::swap(s.from, s.to);
    }
    return sections;
}

void EnterSection(const Section& s, double pathStep, double capShare, Work& w, StepState& st) {
    w.tLo = s.lo;
    w.tHi = s.hi;
    st.x = s.from;
    // The cap is the section's longest step scaled by capShare, never beyond pathStep. The step
    // keeps its length up to that cap and takes the section's sign: h = 0.5, cap 0.2, from 3 to 1
    // gives h = -0.2.
    st.hmax = std::min(s.hmax * capShare, pathStep);
    st.h = std::copysign(std::min(std::fabs(st.h), st.hmax), s.to - s.from);
}

}  // namespace num::ode_detail
