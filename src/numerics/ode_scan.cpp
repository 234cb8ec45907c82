#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "numerics/ode_law.h"
#include "runtime/errors.h"

namespace num::ode_detail {

// A sample of the scan stands out from its neighbours when the cubic through
// the two on each side misses it by more than this share of their spread: a
// narrow pulse seen at one or two samples misses by a third or more, a curve
// the scan follows (five samples or more a period) by less than a fifth.
constexpr double kStandsOut = 0.3;

// About a peak of the law in t narrower than the scan can see (read from
// its program), the sections are cut at its top and at kPeakReach widths on
// each side, and no step between those is longer than a kPeakSteps-th of
// its width, so that the integration neither passes over it nor crosses it
// in a step or two: EXP(-u^2) is below 1E-15 of its top from 6 widths on.
constexpr double kPeakReach = 6, kPeakSteps = 4, kFinestPeak = 1e-12;

std::vector<Cut> LawCuts(const CExpression& law, double a, double b) {
    if (law.VariablesCount() == 0) return {};
    return Cuts(law, law.Variable(1)->Name, a, b);
}

void ReadInside(double a, double b, const Cut* ca, const Cut* cb, double& lo, double& hi) {
    if (a > b) {
        std::swap(a, b);
        std::swap(ca, cb);
    }
    lo = ca ? std::max(a, ca->above) : a;
    hi = cb ? std::min(b, cb->below) : b;
    if (lo > hi) lo = hi = a + (b - a) / 2;
}

// Checks, once per call of a driver, the law it evaluates.
void CheckLaw(const OdeLaw& law) {
    if (law.order == 1 || law.order == 2) law.expr.ThrowIfError();
}

void CheckSize(const std::vector<double>& v, int n) {
    rt::ExpectIndex(n, 0, static_cast<long long>(v.size()) - 1, "state vector");
}

// The law's own value at t in the state y: the slope of a first-order law,
// the acceleration of a second-order one.
double LawValue(CExpression& law, int n, double t, const double* y) {
    double d[3] = {0, 0, 0};
    EvalDerivs(law, n, t, y, d);
    return d[std::clamp(n, 0, 2)];
}

std::optional<double> TryLawValue(CExpression& law, int n, double t, const double* y) {
    double value = 0;
    if (!rt::IgnoreError("a point where the law has no value: its caller decides what it means",
                         [&] { value = LawValue(law, n, t, y); }))
        return std::nullopt;
    return value;
}

// The sections cut again at the points of a table (ascending), each part
// reading the law where its section did.
std::vector<Section> CutAtPoints(const std::vector<Section>& sections, const std::vector<double>& points) {
    std::vector<Section> out;
    size_t k = 0;
    for (Section s : sections) {
        for (; k < points.size() && points[k] < s.to; ++k) {
            if (points[k] <= s.from) continue;
            const double at = std::clamp(points[k], s.lo, s.hi);
            Section part = s;
            part.to = points[k];
            part.hi = at;
            out.push_back(part);
            s.from = points[k];
            s.lo = at;
        }
        out.push_back(s);
    }
    return out;
}

// Which scan samples stand out, value[j] for j with two readable samples on
// each side at the scan's spacing (indices 1 .. size - 2 of `at` are the
// cells): a value the cubic through its neighbours misses by a large share
// of their spread (a narrow pulse), or a sample that cannot be read between
// samples that can (a pole). No step may pass over such a sample.
std::vector<bool> StandingOut(const std::vector<double>& value, const std::vector<bool>& read) {
    const size_t m = value.size();
    std::vector<bool> out(m, false);
    std::vector<double> miss(m, 0.0), spread(m, 0.0);
    for (size_t j = 3; j + 3 < m; ++j) {
        if (!read[j]) {
            out[j] = read[j - 1] || read[j + 1];
            continue;
        }
        if (!read[j - 2] || !read[j - 1] || !read[j + 1] || !read[j + 2]) continue;
        const double predicted = (4 * (value[j - 1] + value[j + 1]) - value[j - 2] - value[j + 2]) / 6;
        miss[j] = std::fabs(value[j] - predicted);
        const auto [lo, hi] = std::minmax({value[j - 2], value[j - 1], value[j], value[j + 1], value[j + 2]});
        spread[j] = hi - lo;
    }
    for (size_t j = 3; j + 3 < m; ++j) {
        const double size = std::max(std::fabs(value[j]), spread[j]);
        if (miss[j] > kStandsOut * spread[j] && miss[j] > 1e-9 * size && miss[j] >= miss[j - 1] &&
            miss[j] >= miss[j + 1])
            out[j] = true;
    }
    return out;
}

std::vector<Section> AroundPeaks(const std::vector<Section>& sections, const std::vector<Peak>& peaks, double a,
                                 double b) {
    // Peaks as wide as the longest step where the law changes are the
    // scan's and the error control's to follow.
    const double widest = (b - a) / kChangingSteps;
    struct Window {
        double lo, hi, hmax;
    };
    std::vector<Window> windows;
    std::vector<double> points;
    for (const Peak& p : peaks) {
        if (!(p.width < widest)) continue;
        const double lo = p.at - kPeakReach * p.width, hi = p.at + kPeakReach * p.width;
        if (!(hi > a && lo < b)) continue;
        for (const double x : {lo, p.at, hi})
            if (a < x && x < b) points.push_back(x);
        // A width within the roundings of t cannot be stepped through: its
        // top alone is kept as a cut.
        const double scale = std::max({std::fabs(a), std::fabs(b), std::fabs(p.at)});
        if (p.width > kFinestPeak * scale) windows.push_back({lo, hi, p.width / kPeakSteps});
    }
    if (points.empty()) return sections;
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    std::vector<Section> out = CutAtPoints(sections, points);
    for (Section& s : out) {
        const double mid = s.from + (s.to - s.from) / 2;
        for (const Window& w : windows)
            if (w.lo <= mid && mid <= w.hi) s.hmax = std::min(s.hmax, w.hmax);
    }
    return out;
}

// The sections of [min(x1, x2), max(x1, x2)], ascending: the law's cuts in
// its first variable (t) divide it, and the scan of each piece at the start
// state y0 divides it again where a run of equal values begins or ends, so
// that no step passes from a section where the law stood still into one
// where it changed, and at every sample that stands out from its neighbours,
// so that no step passes over a feature the scan saw. `largest` receives the
// largest value the scan read.
std::vector<Section> Sections(CExpression& law, int n, const double* y0, double x1, double x2, double& largest) {
    const double a = std::min(x1, x2), b = std::max(x1, x2), cell = (b - a) / kScanCells;
    // A law that does not read t has, at one state, one value all along:
    // the interval is one section where it stands still.
    if (law.VariablesCount() > 0 && !ReadsVariable(law, law.Variable(1)->Name)) {
        const std::optional<double> v = TryLawValue(law, n, a, y0);
        if (v && std::isfinite(*v)) {
            largest = std::fabs(*v);
            return {Section{a, b, a, b}};
        }
    }
    // The ends of the pieces between the cuts, each with its cut, if any.
    std::vector<Cut> jumps = LawCuts(law, a, b);
    std::vector<double> cuts{a};
    std::vector<const Cut*> cutAt{nullptr};
    for (const Cut& c : jumps) {
        if (c.at == a) {
            cutAt.front() = &c;
        } else if (c.at < b) {
            cuts.push_back(c.at);
            cutAt.push_back(&c);
        }
    }
    cuts.push_back(b);
    cutAt.push_back(!jumps.empty() && jumps.back().at == b ? &jumps.back() : nullptr);
    std::vector<Section> out;
    largest = 0;
    int k = 1;  // the next scan point inside (a, b)
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        double lo = 0, hi = 0;
        ReadInside(cuts[i], cuts[i + 1], cutAt[i], cutAt[i + 1], lo, hi);
        std::vector<double> at{lo};
        for (; k < kScanCells && a + k * cell < cuts[i + 1]; ++k)
            if (a + k * cell > lo && a + k * cell < hi) at.push_back(a + k * cell);
        at.push_back(hi);
        std::vector<double> value(at.size(), 0.0);
        std::vector<bool> read(at.size());
        for (size_t j = 0; j < at.size(); ++j) {
            // A point the scan cannot read ends a section there; the
            // integration reports the fault if it reaches it.
            const std::optional<double> v = TryLawValue(law, n, at[j], y0);
            read[j] = v.has_value();
            if (read[j]) {
                value[j] = *v;
                largest = std::max(largest, std::fabs(value[j]));
            }
        }
        // A law that stood still over the whole piece has no feature.
        const bool flat = std::all_of(read.begin(), read.end(), [](bool r) { return r; }) &&
                          std::all_of(value.begin(), value.end(), [&](double v) { return v == value.front(); });
        const std::vector<bool> feature = flat ? std::vector<bool>(at.size(), false) : StandingOut(value, read);
        // The cell from point j to j + 1 stands still when both were read
        // and agree; runs of like cells make one section.
        auto still = [&](size_t j) { return read[j] && read[j + 1] && value[j] == value[j + 1]; };
        for (size_t j = 0; j + 1 < at.size();) {
            size_t e = j + 1;
            while (e + 1 < at.size() && still(e) == still(j) && !feature[e]) ++e;
            Section s;
            s.from = j == 0 ? cuts[i] : at[j];
            s.to = e + 1 == at.size() ? cuts[i + 1] : at[e];
            s.lo = at[j];
            s.hi = at[e];
            if (!still(j)) s.hmax = (b - a) / kChangingSteps;
            out.push_back(s);
            j = e;
        }
    }
    if (law.VariablesCount() > 0) {
        const double held[3] = {a, y0[1], n == 2 ? y0[2] : 0.0};
        const std::vector<Peak> peaks = Peaks(law, law.Variable(1)->Name, a, b, {held, static_cast<size_t>(n) + 1});
        out = AroundPeaks(out, peaks, a, b);
        // The tops are read as the scan's samples are: a peak the scan
        // passed between its samples is part of the law's size.
        for (const Peak& p : peaks)
            if (a <= p.at && p.at <= b)
                if (const std::optional<double> v = TryLawValue(law, n, p.at, y0); v && std::isfinite(*v))
                    largest = std::max(largest, std::fabs(*v));
    }
    return out;
}

}  // namespace num::ode_detail

namespace num {

using namespace ode_detail;

namespace {

// A change from one point to the next beyond this share of the law's
// spread is steep against the path. Steep changes closer than kJoin points
// make one feature, narrow when the law comes back to what it was before it
// (a hump, a dip, a window; a switch of one edge, or a wall the motion runs
// into, is no such feature and is left to the switches and the error
// control). A few points around it are kept with it.
constexpr int kJoin = 50, kAround = 2;

// The narrow features of the law `at` reads at `cells` + 1 points from lo
// at the spacing `cell`, into out.
template <class At>
void SteepFeatures(At at, double lo0, double cell, int cells, std::vector<std::pair<double, double>>& out) {
    constexpr double kSteep = 1e-2;
    std::vector<double> value(static_cast<size_t>(cells) + 1, 0.0);
    std::vector<bool> read(static_cast<size_t>(cells) + 1, false);
    double lo = kInfinity, hi = -kInfinity;
    for (int j = 0; j <= cells; ++j) {
        if (const std::optional<double> f = at(lo0 + j * cell)) {
            value[static_cast<size_t>(j)] = *f;
            read[static_cast<size_t>(j)] = true;
            lo = std::min(lo, *f);
            hi = std::max(hi, *f);
        }
    }
    // A law the points read as one value (or none) has no steep change
    // among them.
    const double spread = hi - lo;
    const bool varies = spread > 0 && std::isfinite(spread);
    auto steep = [&](int j) {
        const size_t k = static_cast<size_t>(j);
        return varies && read[k] && read[k + 1] && std::fabs(value[k + 1] - value[k]) > kSteep * spread;
    };
    for (int j = 0; j < cells; ++j) {
        if (!steep(j)) continue;
        // The feature: steep changes each within kJoin points of the last.
        int last = j;
        for (int k = j + 1; k < cells && k <= last + kJoin; ++k)
            if (steep(k)) last = k;
        const size_t before = static_cast<size_t>(j), after = static_cast<size_t>(last + 1);
        if (std::fabs(value[after] - value[before]) <= kSteep * spread)
            out.emplace_back(lo0 + (j - kAround) * cell, lo0 + (last + 1 + kAround) * cell);
        j = last;
    }
}

// Whether the law may peak along its variable at list position `along`
// inside [lo, hi], the others held at (t0, y0), more narrowly than the
// longest step where the law changes (Peaks): wider peaks are the error
// control's to follow, as they are in t.
bool MayPeakAlong(const OdeLaw& law, double t0, const std::vector<double>& y0, int along, double lo, double hi) {
    const double widest = (hi - lo) / kChangingSteps;
    const double held[3] = {t0, y0[1], law.order == 2 ? y0[2] : 0.0};
    for (const Peak& p :
         Peaks(law.expr, law.expr.Variable(along)->Name, lo, hi, {held, static_cast<size_t>(law.order) + 1}))
        if (p.width < widest && p.at + kPeakReach * p.width > lo && p.at - kPeakReach * p.width < hi) return true;
    return false;
}

// The windows of the law's switches along `name` over [lo, hi]: the points
// where a switch changes side (Cuts, which places them exactly whatever
// function spells the switch), closer to each other than kJoin points read
// at the spacing `cell`, make one narrow stretch (a band, a window, a
// pulse); a switch's one edge is none.
void SwitchWindows(const CExpression& law, std::string_view name, double lo, double hi, double cell,
                   std::vector<std::pair<double, double>>& out) {
    const std::vector<Cut> cuts = Cuts(law, name, lo, hi);
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        if (!(cuts[k + 1].at - cuts[k].at < kJoin * cell)) continue;
        size_t last = k + 1;
        while (last + 1 < cuts.size() && cuts[last + 1].at - cuts[last].at < kJoin * cell) ++last;
        out.emplace_back(cuts[k].at - kAround * cell, cuts[last].at + kAround * cell);
        k = last;
    }
}

// The stretches sorted, those that overlap merged: a window the points read
// and whose edges are placed exactly too is one stretch.
void Merge(std::vector<std::pair<double, double>>& stretches) {
    std::sort(stretches.begin(), stretches.end());
    std::vector<std::pair<double, double>> merged;
    for (const auto& s : stretches) {
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    stretches = std::move(merged);
}

}  // namespace

bool ScanPath(const OdeLaw& law, double t0, const std::vector<double>& y0, double xlo, double xhi, OdeScan& scan,
              bool changesFast) {
    CheckLaw(law);
    CheckSize(y0, law.order);
    scan.narrow.clear();
    if (!(xhi > xlo) || law.expr.VariablesCount() < 2 || !ReadsVariable(law.expr, law.expr.Variable(2)->Name))
        return false;
    AngleUnitScope unit(law.angleFactor);
    constexpr int kCells = 4000;
    const double cell = (xhi - xlo) / kCells;
    double state[3] = {0, 0, law.order == 2 ? y0[2] : 0.0};
    if (changesFast || MayPeakAlong(law, t0, y0, 2, xlo, xhi))
        SteepFeatures(
            [&](double x) {
                state[1] = x;
                return TryLawValue(law.expr, law.order, t0, state);
            },
            xlo, cell, kCells, scan.narrow);
    SwitchWindows(law.expr, law.expr.Variable(2)->Name, xlo, xhi, cell, scan.narrow);
    Merge(scan.narrow);
    return !scan.narrow.empty();
}

bool ScanSpeeds(const OdeLaw& law, double t0, const std::vector<double>& y0, double vlo, double vhi, OdeScan& scan,
                bool changesFast) {
    CheckLaw(law);
    CheckSize(y0, law.order);
    scan.narrowV.clear();
    if (!(vhi > vlo) || law.order != 2 || law.expr.VariablesCount() < 3 ||
        !ReadsVariable(law.expr, law.expr.Variable(3)->Name))
        return false;
    AngleUnitScope unit(law.angleFactor);
    constexpr int kCells = 4000;
    const double cell = (vhi - vlo) / kCells;
    double state[3] = {0, y0[1], 0};
    if (changesFast || MayPeakAlong(law, t0, y0, 3, vlo, vhi))
        SteepFeatures(
            [&](double v) {
                state[2] = v;
                return TryLawValue(law.expr, law.order, t0, state);
            },
            vlo, cell, kCells, scan.narrowV);
    Merge(scan.narrowV);
    return !scan.narrowV.empty();
}

}  // namespace num
