#pragma once
// The law of a differential equation as the drivers read it, private to the
// numerics library: its checks, its value at a state, its cuts in t and the
// scan that divides an interval into the sections the adaptive driver takes
// one at a time.
#include <limits>
#include <optional>
#include <vector>

#include "numerics/jumps.h"
#include "numerics/ode.h"

namespace num::ode_detail {

inline constexpr double kSafety = 0.9, kGrow = -0.2, kShrink = -0.25, kErrCon = 1.89e-4;
// A step error this many times the allowance is simply a step too long:
// the ratio stays finite while the scale is still 0.
inline constexpr double kHugeError = 1e100;
// The law is read at this many equal cells of the interval, at the start
// state, before it is integrated, and where it changed there no step is
// longer than the interval over kChangingSteps.
inline constexpr int kScanCells = 1000, kChangingSteps = 100;
// Steps a fixed-step table may hold: far beyond any drawing, and small
// enough that the table's size cannot overflow.
inline constexpr int kMaxTableSteps = 10000000;
inline constexpr double kInfinity = std::numeric_limits<double>::infinity();
// How far a state is moved off a switch to read the law on each side of it,
// relative to the size of its component.
inline constexpr double kSideProbe = 1e-9;
// How far past a switch, relative to its size, a component that turns there
// must reach for the graze to be a crossing: beyond the roundings the state
// gathers over its steps and the interpolant adds where it places the turn
// (a throw whose top is the edge itself reaches a few of them past it). A
// path that turns on the switch crosses nothing; any deeper graze, however
// shallow, is met, since the kick it gets there grows as the square root of
// its depth (1E-12 of 2 m into a band that brakes at 5 m/s2 moves the speed
// at the 6th decimal).
inline constexpr double kGrazeDepth = 32 * std::numeric_limits<double>::epsilon();
// Halvings that place a crossing or a release to neighbouring doubles.
inline constexpr int kLocateHalvings = 80;

// The cuts of the law in [a, b] along its first variable, t.
std::vector<Cut> LawCuts(const CExpression& law, double a, double b);

// The part of [a, b] (either order) where the law is read: beyond the cuts
// at its ends (null where an end is no cut).
void ReadInside(double a, double b, const Cut* ca, const Cut* cb, double& lo, double& hi);

// Checks, once per call of a driver, the law it evaluates.
void CheckLaw(const OdeLaw& law);
void CheckSize(const std::vector<double>& v, int n);

// Arrays below are indexed from 1: p[1..n].
inline void EvalDerivs(CExpression& law, int n, double t, const double* y, double* dydt) {
    if (n == 1) {
        const double v[2] = {t, y[1]};
        dydt[1] = law.ValueFast(v, 2);
    } else if (n == 2) {
        const double v[3] = {t, y[1], y[2]};
        dydt[1] = y[2];
        dydt[2] = law.ValueFast(v, 3);
    }
}

// The law's own value at t in the state y: the slope of a first-order law,
// the acceleration of a second-order one.
double LawValue(CExpression& law, int n, double t, const double* y);

// LawValue, or nothing where the law has no value at (t, y) (a run-time
// error of its formula): what such a point means (a pole, the end of a
// section, a probe to pass over) is the caller's to decide.
std::optional<double> TryLawValue(CExpression& law, int n, double t, const double* y);

// A section of the interval integrated on its own, in the direction of
// integration.
struct Section {
    double from = 0, to = 0;
    double lo = 0, hi = 0;    // where the law is read: just inside the ends that are jumps
    double hmax = kInfinity;  // the longest step
};

// The sections cut again at the points of a table (ascending), each part
// reading the law where its section did.
std::vector<Section> CutAtPoints(const std::vector<Section>& sections, const std::vector<double>& points);

// Which scan samples stand out, value[j] for j with two readable samples on
// each side at the scan's spacing (indices 1 .. size - 2 of `at` are the
// cells): a value the cubic through its neighbours misses by a large share
// of their spread (a narrow pulse), or a sample that cannot be read between
// samples that can (a pole). No step may pass over such a sample.
std::vector<bool> StandingOut(const std::vector<double>& value, const std::vector<bool>& read);

// The sections cut again about the peaks in t of the law over [a, b] that
// are narrower than the longest step where it changes: at each top and a
// few widths on each side of it, with steps of a share of its width between.
std::vector<Section> AroundPeaks(const std::vector<Section>& sections, const std::vector<Peak>& peaks, double a,
                                 double b);

// The sections of [min(x1, x2), max(x1, x2)], ascending: the law's cuts in
// its first variable (t) divide it, and the scan of each piece at the start
// state y0 divides it again where a run of equal values begins or ends, so
// that no step passes from a section where the law stood still into one
// where it changed, and at every sample that stands out from its neighbours,
// so that no step passes over a feature the scan saw. `largest` receives the
// largest value the scan read.
std::vector<Section> Sections(CExpression& law, int n, const double* y0, double x1, double x2, double& largest);

}  // namespace num::ode_detail
