// A motion's table: the driver's steps end at each of its points, where the
// state is kept.
#include <algorithm>
#include <cmath>

#include "numerics/ode_drive.h"

namespace num {

using namespace ode_detail;

namespace ode_detail {

// Keeps y only when the section ends exactly on a table point; `points` must be ascending for
// lower_bound, and sections ending elsewhere leave atPoints as it was.
void KeepTablePoint(const std::vector<double>& points, const Section& s, const std::vector<double>& y,
                    std::vector<std::vector<double>>& atPoints) {
    const auto at = std::lower_bound(points.begin(), points.end(), s.to);
    if (at != points.end() && *at == s.to) atPoints[static_cast<size_t>(at - points.begin())] = y;
}

}  // namespace ode_detail

rt::Outcome<OdeTable> MotionTable(const OdeLaw& law, const std::vector<double>& vstart, double x1, double x2, int nstep,
                                  double eps, bool* stepsRanOut) {
    if (stepsRanOut) *stepsRanOut = false;
    rt::ExpectIndex(nstep, 1, kMaxTableSteps, "table steps");
    const int nvar = law.order;
    CheckSize(vstart, nvar);
    OdeTable table;
    // Times and columns count from 1, so nstep + 2 slots hold the start and its nstep points.
    table.times.assign(static_cast<size_t>(nstep) + 2, 0.0);
    table.states = Matrix(nvar, nstep + 1);
    table.times[1] = x1;
    for (int i = 1; i <= nvar; ++i) table.states(i, 1) = vstart[static_cast<size_t>(i)];
    table.points = 1;
    // With no way to go, the table is the start alone, and the law is not read there.
    if (x1 == x2) return table;
    if (const auto refusal = StartRefusal(law, vstart, x1)) return rt::Outcome<OdeTable>::Refusal(*refusal);
    // The points after the start, ascending, x2 among them.
    std::vector<double> points;
    const double h = (x2 - x1) / nstep;
    // The last point is x2 itself rather than x1 + nstep*h, so rounding cannot leave the end off
    // the table (x1 = 0, x2 = 1, nstep = 4: 0.25, 0.5, 0.75, 1).
    for (int k = 1; k <= nstep; ++k) points.push_back(k == nstep ? x2 : x1 + k * h);
    // Going backwards (x1 = 1, x2 = 0) the points come out 0.75 … 0 and are turned ascending.
    if (x2 < x1) std::reverse(points.begin(), points.end());
    DriveSettings settings{x1, x2, eps, std::fabs(h), 0.0, "t", kMaxMotionSteps};
    settings.points = &points;
    MotionStop stop;
    const rt::Outcome<AdaptiveEnd> end = Drive(law, vstart, settings, &stop, stepsRanOut);
    if (!end.ok()) {
        SeekStop(stop, law, vstart, x1, x2, eps, std::fabs(h));
        return rt::Outcome<OdeTable>::Refusal(MotionMessage(stop, x1, x2, true));
    }
    for (size_t k = 0; k < points.size(); ++k) {
        // Backwards the ascending points fill the columns from the last: with nstep = 4, k = 0 (t
        // = x2) goes to column 5, so columns keep the motion's order.
        const int col = x2 > x1 ? static_cast<int>(k) + 2 : nstep + 1 - static_cast<int>(k);
        table.times[static_cast<size_t>(col)] = points[k];
        for (int i = 1; i <= nvar; ++i) table.states(i, col) = end->atPoints[k].at(static_cast<size_t>(i));
    }
    table.points = nstep + 1;
    return table;
}

}  // namespace num
