#pragma once
// The parts of the integral of a formula (integral.cpp) that files of their
// own take: the Gauss-Kronrod route (integral_kronrod.cpp) and the tails
// towards an end (integral_tails.cpp). Private to the integral.
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "numerics/expression.h"
#include "numerics/jumps.h"
#include "runtime/errors.h"

namespace num::integral_detail {

// The pieces beside the ends and 0: graded ones at 2^-12, 2^-24 and 2^-36
// of the interval from the point, which the driver takes from the point
// outwards, its steps growing from far below them, so that a feature near
// the point is found at every scale (a limit typed for infinity) and each
// piece's error scale is that of its own size; and where f has no value at
// the point, an open one 2^-44 (about 6E-14) of the interval long beside
// it.
constexpr int kOpenBits = 44, kGradedBits = 12, kGrades = 3, kFirstStepBits = 6;

// The tolerance of the Gauss-Kronrod route, relative to the integral of
// |f|, and the most pieces it halves into.
constexpr double kKronrodEps = 1e-13;
constexpr int kKronrodPieces = 2000;
// As many where it only checks an answer of the driver: a few hundred
// periods.
constexpr int kKronrodCheckPieces = 600;
constexpr double kUnit = std::numeric_limits<double>::epsilon();
// A piece narrower than this share of the interval is deep beside a point:
// a route that had to halve so far may have followed f's noise or a
// singularity it cannot resolve.
constexpr int kDeepestBits = 64;
// A piece narrower than this share of the interval shows the rules closing
// in on a point where f grows without bound (1/R(1-X) beside 1), where the
// tails are taken.
constexpr int kDeepBits = 30;
constexpr double kDeepSafety = 10;

// f at a point and beside it, at 2^-12, 2^-14, ... of the interval away.
struct Beside {
    double g = 0, direction = 1;
    std::optional<double> at;
    std::vector<std::pair<double, std::optional<double>>> samples;  // distance, value
    std::vector<double> rounding;                                   // how far evaluating f may move each sample
};

// Raised where a rule read f at a point without value: the point, which
// the integral then passes by open rules, as it passes 0.
class NoValueAtPoint : public rt::RuntimeError {
public:
    NoValueAtPoint(double at, const rt::RuntimeError& cause) : rt::RuntimeError(cause.code(), cause.what()), at_(at) {}
    double at() const { return at_; }

private:
    double at_;
};

// An estimate of an integral with its error.
struct Estimate {
    double value, error;
};

struct Kronroded {
    // least: the width of the narrowest piece.
    // leastAt: where that piece lies (its middle).
    double value = 0, error = 0, magnitude = 0, least = 0, leastAt = 0;
    // stuck: halted where the rules cannot be trusted (crowded nodes, or
    // no value). metToNoise: short of eps only by gaps within the rounding
    // of f read across the rules.
    bool met = false, stuck = false, metToNoise = false;
};

// One 21-point rule over [a, b]. error: the whole bound; gap: its share
// that halving reduces (the gap between the rules), the rest being the
// rounding of the sum and of the nodes, which no halving takes away.
struct Rule {
    double a, b, value, error, magnitude, gap;
};

// The rules one formula was read with, by their stretch (the same doubles),
// so that routes that take the same stretch (the check of an answer's
// pieces, and the first halvings of its tails) read f there once. For one
// formula with one angle unit.
class RuleMemo {
public:
    const Rule* Find(double a, double b) const;
    void Keep(const Rule& rule);

private:
    std::map<std::pair<uint64_t, uint64_t>, Rule> rules_;
};

// The stretches halved, the worst first, until their errors meet eps times
// the integral of |f|, or `most` pieces are taken; each rule taken from
// `memo` where it holds it, and kept there.
Kronroded AdaptiveKronrod(CExpression& e, const std::vector<std::pair<double, double>>& stretches, double eps, int most,
                          RuleMemo* memo = nullptr);
// A stretch so short beside a point far from 0 that a rule's nodes crowd.
bool Crowded(double a, double b);

// What the rounding noise of f beside a point moves the integral by.
double NoiseBeside(const Beside& s, double nearest = 0);
// The size of the integral of |f| over [A, B] as far as f's readings hold a
// digit: beside a point where terms cancel, their noise is no size of f.
double HeldSize(CExpression& e, double A, double B, const std::vector<Beside>& beside);
// What the rounding of f where its terms cancel may move the integral by,
// read across [A, B] away from the cuts where the samples beside the points
// show terms that cancel.
double CancellingAlong(CExpression& e, double A, double B, const std::vector<Cut>& cuts,
                       const std::vector<Beside>& beside);
// The limit of a sequence of partial sums by Wynn's epsilon algorithm.
double EpsilonLimit(const std::vector<double>& s);
// The integral from p towards the end q by stretches halving towards it.
std::optional<Estimate> TowardsEnd(CExpression& e, double p, double q, double* depth, RuleMemo* memo = nullptr);
// The integral over [A, B] taken towards the ends and the inner points
// (ascending, inside the interval: 0, and points where f has no value)
// where the samples `beside` them show f growing or its terms cancelling.
std::optional<Estimate> ByTails(CExpression& e, double A, double B, const std::vector<double>& inner,
                                const std::vector<Beside>& beside, RuleMemo* memo = nullptr);

}  // namespace num::integral_detail
