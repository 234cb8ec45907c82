#include "numerics/calculus.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <queue>
#include <utility>
#include <vector>

#include "numerics/calculus_internal.h"
#include "numerics/entry.h"
#include "numerics/expression_internal.h"
#include "numerics/integral.h"
#include "numerics/jumps.h"
#include "numerics/mathutil.h"
#include "numerics/ode.h"
#include "numerics/openrule.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

namespace {

using calculus_detail::CompileOrThrow;
using calculus_detail::ValueAt;

// How many trapezoid refinements Simpson's rule takes at most on a piece.
constexpr int kLevels = 10;

// A point inside the interval where the integrand has no value (or
// overflows), met while reading it on a lattice.
struct NoValueAt {
    double x;
    rt::RuntimeError error;
};

// The work allowed to one integral ran out.
struct WorkSpent {};

// What reading a formula once costs, in units of about a nanosecond: the
// reading and its sum, and each token, where a transcendental function (SEN
// of a large argument, TAN, EXP), a power or a load's rounded bounds (BAR,
// STP) cost far more than an operand, an operator or a switch (ENT, ABS).
double EvaluationCost(const CExpression& e) {
    using namespace expr_internal;
    constexpr double kTranscendental = 60, kPower = 15, kOther = 2, kReading = 8;
    // BAR and STP round their bounds to 12 decimals at every reading.
    constexpr double kRoundedBounds = 300;
    double cost = kReading;
    for (const CExpression::Token& t : e.Program()) {
        const bool transcendental = (t.code >= kCbrt && t.code <= kCosh) || (t.code >= kSese && t.code <= kCate);
        cost += transcendental                     ? kTranscendental
                : t.code == kBar || t.code == kStp ? kRoundedBounds
                : t.code == kPow                   ? kPower
                                                   : kOther;
    }
    return cost;
}

// The integrand as Simpson's rule reads it: each reading counts against the
// work allowed (past the hard limit the integral stops), and a point where
// it has no value is named.
class Integrand {
public:
    // The work a Simpson integral may take, in the units of EvaluationCost:
    // softly, where the halving stops; hard, where the reading stops (the
    // first lattices of a computation further, or of a formula with very
    // many cuts): some tens of milliseconds at most.
    static constexpr double kSoftWork = 4e7, kHardWork = 6e7;

    explicit Integrand(CExpression& e)
        : e_(e),
          soft_(static_cast<long long>(kSoftWork / EvaluationCost(e))),
          hard_(static_cast<long long>(kHardWork / EvaluationCost(e))) {}
    double operator()(double x) {
        if (++count_ > hard_) throw WorkSpent{};
        try {
            return e_.ValueFast(&x, 1);
        } catch (const rt::RuntimeError& error) { throw NoValueAt{x, error}; }
    }
    bool Spent() const { return count_ >= soft_; }
    // Whether half the soft work is left: room to compute further.
    bool Room() const { return 2 * count_ < soft_; }

private:
    CExpression& e_;
    long long count_ = 0, soft_, hard_;
};

// Successive trapezoid refinements of f over [a, b] from the values at the
// ends (taken just inside a jump), with Simpson's estimate from each pair of
// levels and the trapezoid sum of |f|, the size of the integrand there.
class Refinement {
public:
    Refinement(Integrand& f, double a, double b, double fa, double fb) : f_(f), a_(a), b_(b), fa_(fa), fb_(fb) {}

    void Next() {
        const double w = b_ - a_, oldTrap = trap_;
        if (level_ == 0) {
            trap_ = rt::Checked(w / 2 * rt::Add(fa_, fb_));
            abs_ = rt::Checked(w / 2 * (std::fabs(fa_) + std::fabs(fb_)));
        } else {
            const long long m = 1LL << (level_ - 1);
            const double del = w / static_cast<double>(m);
            double sum = 0, sumAbs = 0;
            for (long long j = 0; j < m; ++j) {
                const double f = f_(a_ + (static_cast<double>(j) + 0.5) * del);
                sum = rt::Add(sum, f);
                sumAbs = rt::Add(sumAbs, std::fabs(f));
            }
            trap_ = Halved(trap_, w, sum / static_cast<double>(m), (trap_ + w * sum / static_cast<double>(m)) / 2);
            abs_ = Halved(abs_, w, sumAbs / static_cast<double>(m), (abs_ + w * sumAbs / static_cast<double>(m)) / 2);
        }
        ++level_;
        previous_ = simpson_;
        // Where that overflows (sums near the largest doubles), the sum and
        // a third of its move; the first level's, made from the starting
        // estimate, is none, and the sum stands in for it.
        const double simpson = (4 * trap_ - oldTrap) / 3, moved = trap_ + (trap_ - oldTrap) / 3;
        simpson_ = rt::Checked(std::isfinite(simpson) ? simpson : level_ > 1 ? moved : trap_);
    }
    int Level() const { return level_; }
    double Simpson() const { return simpson_; }
    double Previous() const { return previous_; }
    double AbsTrapezoid() const { return abs_; }

private:
    // The sum of the level before and the width times the new points'
    // mean, halved (`plain`, as computed); where that overflows on the way
    // (a stretch as long as the largest doubles), each halved first.
    static double Halved(double before, double w, double mean, double plain) {
        return rt::Checked(std::isfinite(plain) ? plain : before / 2 + w / 2 * mean);
    }

    Integrand& f_;
    double a_, b_, fa_, fb_;
    int level_ = 0;
    // The estimates before the first level: neither of the first two
    // comparisons can pass.
    double trap_ = -1e30, simpson_ = -1e30, previous_ = -1e30, abs_ = 0;
};

// Simpson's sum over one piece of the interval: its value, whether it met
// the tolerance, its error (the largest sign of one: the last step of either
// lattice, or how far apart the two lattices are) and the size of the
// integrand there.
struct PieceSum {
    double value, error, size;
    bool met;
};

// How far rounding alone can take a sum of a few hundred values from its
// true value, per unit of the sum of their sizes.
constexpr double kRoundingNoise = 1e-13;

// Simpson's rule on [a, b] from successive trapezoid refinements (at most
// 10), tested from the sixth (32 intervals). The allowance is eps times the
// size of the integrand there, so that scaling f scales the answer with the
// same accuracy and an integral near 0 by cancellation still ends. Nodes of
// successive levels can all fall on the same phase of a periodic integrand
// (COS(X)^2 over whole periods) and agree exactly on a wrong value: an
// estimate that passes is therefore held against one on another lattice,
// the stretch split at its golden section, which must itself be settled
// and agree within its own error. That second lattice is also the scan of
// the stretch: it is taken at least to checkLevel, where its nodes lie no
// further apart than the caller asks, so that a feature the main lattice
// steps over (a transient at the start of a long interval) keeps the two
// from agreeing.
PieceSum IntegrateStretch(Integrand& e, double a, double b, double fa, double fb, double eps, int checkLevel) {
    constexpr int kFirstTestedLevel = 6;
    constexpr double kGolden = 0.381966011250105;  // (3 - sqrt 5) / 2
    // How settled the check must be, relative to the integrand's size, to
    // tell a right answer from a lattice that sees a wrong one.
    constexpr double kSettled = 1e-4;
    checkLevel = std::min(checkLevel, kLevels);
    Refinement main(e, a, b, fa, fb);
    std::optional<Refinement> left, right;
    double checkValue = 0, checkError = 0;
    auto advanceCheck = [&](int level) {
        if (!left) {
            const double c = a + kGolden * (b - a), fc = e(c);
            left.emplace(e, a, c, fa, fc);
            right.emplace(e, c, b, fc, fb);
        }
        while (left->Level() < level) {
            left->Next();
            right->Next();
        }
        checkValue = rt::Add(left->Simpson(), right->Simpson());
        // Simpson's error falls sixteenfold a level: the last step is
        // about fifteen times what is left.
        checkError = std::fabs(checkValue - (left->Previous() + right->Previous())) / 15;
    };
    for (int j = 1; j <= kLevels; ++j) {
        main.Next();
        const double s = main.Simpson(), diff = std::fabs(s - main.Previous());
        const double size = std::max(std::fabs(main.Previous()), main.AbsTrapezoid());
        if (j < kFirstTestedLevel || diff > eps * size) continue;
        advanceCheck(std::max(j, checkLevel));
        if (checkError <= kSettled * size && std::fabs(s - checkValue) <= eps * size + 2 * checkError)
            return {s, std::max(diff, std::fabs(s - checkValue)), size, true};
    }
    // Short of the tolerance: the better estimate is kept, the check's when
    // it has settled (it has twice the nodes, none on the main lattice). Its
    // error is the largest sign of one: either lattice's last step, or how
    // far apart the two lattices are (a feature can lie between the nodes of
    // one lattice at both of its last levels, which then agree).
    const double size = std::max(std::fabs(main.Simpson()), main.AbsTrapezoid());
    advanceCheck(kLevels);
    const double error = std::max(
        {std::fabs(main.Simpson() - main.Previous()), 15 * checkError, std::fabs(checkValue - main.Simpson())});
    return {checkError <= kSettled * size ? checkValue : main.Simpson(), error, size, false};
}

// The check level at which the golden-section lattice of [a, b] has as many
// cells as a uniform one of the given spacing (2^level, both parts
// together; those of its longer part are about a quarter wider).
int ScanLevel(double a, double b, double spacing) {
    const double cells = (b - a) / spacing;
    int level = 1;
    while (level < 30 && std::ldexp(1.0, level) < cells) ++level;
    return level;
}

// The ends of the pieces graded towards A, B, 0 (when it lies between them)
// and the open points (where f has no value inside the interval): at
// distances of a quarter, a sixteenth, ... of the interval, down to about
// 1E-13 of it, so that each piece is about as long as its distance from the
// point, and a feature near it is as well resolved as its width asks at
// every scale. Beside an open point the grades stop short of its open
// pieces, which end `open` from it, and the point itself is an end. So are
// the points where a term of f peaks (Peaks: EXP(-(X+412702.09)^2) on an
// interval 2.5E6 long), which no lattice of the interval would read.
std::vector<double> GradedPoints(double A, double B, const std::vector<double>& openPoints, double open,
                                 const std::vector<Peak>& peaks) {
    constexpr int kGrades = 22;
    std::vector<double> out;
    const double w = B - A;
    if (!(w > 0) || !std::isfinite(w)) return out;
    std::vector<double> inner;
    if (A < 0 && 0 < B) inner.push_back(0);
    for (const Peak& p : peaks)
        if (A < p.at && p.at < B) {
            inner.push_back(p.at);
            out.push_back(p.at);
        }
    for (double p : openPoints)
        if (p != 0) inner.push_back(p);
    auto isOpen = [&](double p) { return std::find(openPoints.begin(), openPoints.end(), p) != openPoints.end(); };
    for (int k = 1; k <= kGrades; ++k) {
        const double d = std::ldexp(w, -2 * k);
        out.push_back(A + d);
        out.push_back(B - d);
        for (double p : inner) {
            if (isOpen(p) && d < 2 * open) continue;
            if (p - d > A) out.push_back(p - d);
            if (p + d < B) out.push_back(p + d);
        }
    }
    for (double p : openPoints) {
        out.push_back(p);
        out.push_back(p - open);
        out.push_back(p + open);
    }
    return out;
}

// The open rule over a piece beside a point where f has no value, f read
// as the Simpson form reads it (its work counted).
PieceSum OpenSum(Integrand& f, double a, double b, double eps) {
    const OpenRuleSum r = OpenGaussRule([&](double x) { return f(x); }, a, b);
    return {r.value, r.error, r.size, r.error <= eps * r.size};
}

// Whether f is rounding noise throughout ((X+1)^2-X^2-2*X-1): at points
// across the interval, its second differences over a few neighbours some
// hundreds of units of the last place apart are as large as its values,
// where a smooth f (however fast it oscillates on the scale of the
// interval: SEN(X) over 1E10) is a straight line at that scale.
bool LooksLikeNoise(CExpression& e, double A, double B) {
    constexpr int kProbes = 16, kNeighbours = 6;
    constexpr double kApart = 1e-13, kRough = 0.1;
    int read = 0, rough = 0;
    for (int k = 0; k < kProbes; ++k) {
        const double x = A + (B - A) * (k + 0.6180339887) / kProbes;
        const double h = kApart * std::max(std::fabs(x), B - A);
        double v[kNeighbours];
        bool valued = true;
        for (int j = 0; j < kNeighbours && valued; ++j) {
            const auto fx = TryValue(e, x + j * h);
            valued = fx.has_value();
            v[j] = valued ? *fx : 0;
        }
        double size = 0, bends = 0;
        for (int j = 0; j < kNeighbours; ++j) size += std::fabs(v[j]);
        for (int j = 1; j + 1 < kNeighbours; ++j) bends += std::fabs(v[j + 1] - 2 * v[j] + v[j - 1]);
        if (!valued || !(size > 0) || !std::isfinite(size + bends)) continue;
        ++read;
        if (bends > kRough * size) ++rough;
    }
    return 2 * rough >= read;
}

// x moved a few units in its last place towards `toward`.
double JustInside(double x, double toward) {
    for (int k = 0; k < 4; ++k) x = std::nextafter(x, toward);
    return x;
}

// The rounding of f that the rules read beside A, B, 0 (when inside) and
// the points given (without value, or where terms cancel), where terms
// cancel ((COS(X)-1+X^2/2)/X^4 from 1E-9, whose values there are all
// rounding): the rounding of evaluating f at points a quarter nearer each
// time, down to the nearest point a rule reads (the open piece beside a
// point without value, the units of the last place of an end), each
// times the stretch it stands for; and the size of f read there, where the
// reading holds a digit. `noise` counts it only where it grows towards the
// point (the nearer points, within 1/64 of the interval, hold more of it
// than the farther ones): a formula that is rounding throughout
// ((X+1)^2-X^2-2*X-1) is no cancellation at a point. `all` counts it on
// every side whatever its width: on an interval so short
// that f is rounding all along ((1-COS(X))/X^2 on {1E-9, 3E-8}) no sum
// holds more than it.
struct ReadNoise {
    double noise = 0, all = 0, size = 0;
};
ReadNoise NoiseRead(CExpression& e, double A, double B, double open, const std::vector<Cut>& cuts,
                    const std::vector<double>& points) {
    ReadNoise out;
    const double w = B - A;
    std::vector<std::pair<double, double>> sides{{A, 1}, {B, -1}};
    if (A < 0 && 0 < B) sides.insert(sides.end(), {{0, 1}, {0, -1}});
    for (const double p : points)
        if (p != 0) sides.insert(sides.end(), {{p, 1}, {p, -1}});
    constexpr double kQuarter = 4;
    constexpr int kFarSteps = 3;
    for (const auto& [p, direction] : sides) {
        const double nearest = TryValue(e, p) ? 4 * Ulp(p) : open;
        double far = 0, near = 0;
        int step = 0;
        // Each pass must bring d nearer: a width past the largest double
        // (the interval from -1E308 to 1E308) would stay infinite.
        for (double d = w / kQuarter; d >= nearest && d > 0 && std::isfinite(d); d /= kQuarter, ++step) {
            const double x = p + direction * d;
            // At a cut the rounding read is the jump's, which the rules
            // read on each side, not noise.
            const bool atCut = std::any_of(cuts.begin(), cuts.end(), [&](const Cut& c) {
                return c.at != A && c.at != B && c.below - 4 * Ulp(c.below) <= x && x <= c.above + 4 * Ulp(c.above);
            });
            if (atCut) continue;
            const std::optional<double> v = TryValue(e, x);
            const std::optional<double> r = v ? EvaluationRounding(e, x) : std::nullopt;
            if (!v || !r) continue;
            (step < kFarSteps ? far : near) += *r * d * (1 - 1 / kQuarter);
            // Nearer, the noise of terms that cancel is no size of f
            // ((EXP(X)-1-X)/X^2 reads 1E17 beside 0).
            if (std::fabs(*v) > *r) out.size = std::max(out.size, std::fabs(*v) * w);
        }
        if (near > far) out.noise += near + far;
        out.all += near + far;
    }
    return out;
}

}  // namespace

namespace {

// How many pieces the interval may end in besides the graded ones: enough
// to close in on a jump or a narrow feature, few enough to give up soon on a
// pole; and where a value that met its tolerance is computed further towards
// the digits shown, as many as the work allowed holds.
constexpr int kMaxHalvings = 400, kMaxFurtherHalvings = 4000;
// How many points without value inside the interval are taken beside
// before the integral gives up on the formula there.
constexpr int kMaxOpenPoints = 8;
// The finest tolerance a computation towards the shown digits asks: about
// where rounding alone moves a sum.
constexpr double kFinestReach = 1e-12;
// The tolerance the halving works towards where the one asked is 0 or less,
// beyond what the rule can reach.
constexpr double kFinest = 1e-7;

// Whether a value with this error shows a digit that holds when rounded to
// the place the error leaves sure (the place whose unit is at least twice
// the error): some digit of it, or else a 0 that holds to its units.
bool LeavesADigit(double value, double error) {
    if (!(error > 0) || !std::isfinite(error)) return true;
    const double unit = std::pow(10.0, std::ceil(std::log10(2 * error)));
    return unit <= 1 || std::fabs(value) > unit / 2;
}

// Whether a sum keeps the digits its rounding leaves: a sum the rule read
// as 0 (within its own blur) its units, any other a significant digit, not
// a 0 held to its units where f reads as rounding.
bool HoldsItsDigits(double value, double error) {
    if (value == 0 || !(error > 0) || !std::isfinite(error)) return LeavesADigit(value, error);
    return std::fabs(value) > std::pow(10.0, std::ceil(std::log10(2 * error))) / 2;
}

std::string TooMuchWorkMessage(double A, double B) {
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(A, B)) + " y " +
           rt::NumberText(std::max(A, B)) +
           ": la fórmula cambia demasiado rápido para un intervalo tan largo; haría falta leerla en muchos más "
           "puntos.\r\nToma un intervalo más corto.";
}

// Simpson's integral of f over [A, B] cut at `cuts`, with open pieces
// `open` long on either side of each of openPoints (see IntegrateExpr). A
// refusal that names the point the halving closed in on writes it to
// `closedIn`.
rt::Outcome<SimpsonIntegral> SimpsonOver(CExpression& e, Integrand& f, double A, double B, double eps,
                                         const std::vector<Cut>& cuts, const std::vector<double>& openPoints,
                                         double open, int maxHalvings, double& closedIn) {
    // The scan: no lattice of a piece has nodes further apart than this
    // share of the interval.
    constexpr double kScanCells = 4096;
    // How often one piece may be halved: enough to close in on a jump or an
    // integrable singularity to the tolerance, few enough to give up soon on
    // a pole.
    constexpr int kMaxDepth = 60;
    // A value short of the tolerance is still near the integral, and shown
    // with the note, when its error is at most 1000 times the tolerance of
    // its size, or 1E-6 of it for a tolerance of 0 or less, and never more
    // than a hundredth of it.
    constexpr double kNearShare = 1e-2, kNearFactor = 1e3, kNearFloor = 1e-6;
    // A piece this share of the interval wide, or narrower, and halved at
    // least this often, is closing in on a point.
    constexpr double kNarrow = 1e-6;
    constexpr int kClosing = 8;
    // The share of the integrand's size that such a piece may still hold
    // and be an integrable singularity.
    constexpr double kPoleShare = 1e-3;
    const double target = eps > 0 ? eps : kFinest;
    const double spacing = (B - A) / kScanCells;
    struct Piece {
        double a, b, fa, fb;
        int depth;
        bool open;
        PieceSum sum;
    };
    std::vector<Piece> pieces;
    auto isOpenPoint = [&](double x) { return std::find(openPoints.begin(), openPoints.end(), x) != openPoints.end(); };
    // Each stretch starts in as many equal pieces as the scan needs (the
    // check lattice of a piece has at most 1024 cells), and in pieces graded
    // towards the ends of the interval, towards 0 and towards the open
    // points, where a feature far narrower than the scan is most often met
    // (an upper limit typed for infinity: X^2*EXP(-X) on [0, 1E7]). A piece
    // that ends at an open point takes the open rule.
    const std::vector<double> graded = GradedPoints(
        A, B, openPoints, open, e.VariablesCount() > 0 ? Peaks(e, e.Variable(1)->Name, A, B) : std::vector<Peak>{});
    size_t gradedPieces = 0;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        const double a = cuts[i].at, b = cuts[i + 1].at, quarter = (b - a) / 4;
        int parts = 1;
        while (ScanLevel(a, a + (b - a) / parts, spacing) > kLevels) parts *= 2;
        std::vector<double> ends;
        for (int k = 1; k < parts; ++k) ends.push_back(a + (b - a) / parts * k);
        for (double g : graded)
            if (a < g && g < b) {
                ends.push_back(g);
                ++gradedPieces;
            }
        std::sort(ends.begin(), ends.end());
        ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
        ends.push_back(b);
        // The value at `from`, where it was read already (none beside an
        // open point).
        double from = a, ffrom = 0;
        bool fromRead = false;
        for (double to : ends) {
            if (to <= from) continue;
            if (isOpenPoint(from) || isOpenPoint(to)) {
                pieces.push_back({from, to, 0, 0, 0, true, OpenSum(f, from, to, target)});
                from = to;
                fromRead = false;
                continue;
            }
            const double fa = fromRead ? ffrom : f(from == a ? std::min(cuts[i].above, a + quarter) : from);
            const double fto = to == b ? f(std::max(cuts[i + 1].below, b - quarter)) : f(to);
            pieces.push_back({from, to, fa, fto, 0, false,
                              IntegrateStretch(f, from, to, fa, fto, eps, ScanLevel(from, to, spacing))});
            from = to;
            ffrom = fto;
            fromRead = true;
        }
    }
    // Pieces short of the tolerance are halved, the one with the largest
    // error first, until their errors together are within the tolerance of
    // the whole: the halves close in on a jump that no cut marks (ENT(X)),
    // a kink or a narrow feature, and resolve it.
    auto totals = [&](double& total, double& error, double& size) {
        total = error = size = 0;
        for (const Piece& p : pieces) {
            total = rt::Add(total, p.sum.value);
            error += p.sum.error;
            size += p.sum.size;
        }
    };
    double total = 0, error = 0, size = 0;
    totals(total, error, size);
    const std::string var = e.VariablesCount() > 0 ? e.Variable(1)->Name : "x";
    // The refusal names where the trouble lies: the piece the halving
    // closed in on, with the largest error.
    auto refusalAt = [&](const Piece& p) {
        closedIn = p.a + (p.b - p.a) / 2;
        return rt::Outcome<SimpsonIntegral>::Refusal(IntegralRefusalMessage(A, B, closedIn, var));
    };
    auto worstUnmet = [&]() {
        const Piece* worst = nullptr;
        for (const Piece& p : pieces)
            if (!p.sum.met && (!worst || p.sum.error > worst->sum.error)) worst = &p;
        return worst;
    };
    auto refusal = [&]() {
        const Piece* worst = worstUnmet();
        if (!worst) return rt::Outcome<SimpsonIntegral>::Refusal(IntegralRefusalMessage(A, B, std::nan(""), var));
        return refusalAt(*worst);
    };
    auto halvable = [&](const Piece& p) {
        const double mid = p.a + (p.b - p.a) / 2;
        return !p.open && p.depth < kMaxDepth && p.a < mid && mid < p.b;
    };
    const size_t maxPieces = gradedPieces + static_cast<size_t>(maxHalvings);
    // The halvable pieces by error, the largest first and, among equal ones,
    // the first in order; the errors and sizes are kept as running sums.
    using Ranked = std::pair<double, size_t>;
    auto below = [](const Ranked& l, const Ranked& r) {
        return l.first < r.first || (l.first == r.first && l.second > r.second);
    };
    std::priority_queue<Ranked, std::vector<Ranked>, decltype(below)> ranked(below);
    auto rank = [&](size_t i) {
        const double e = pieces[i].sum.error;
        if (halvable(pieces[i])) ranked.push({std::isnan(e) ? std::numeric_limits<double>::infinity() : e, i});
    };
    for (size_t i = 0; i < pieces.size(); ++i) rank(i);
    bool outOfWork = false;
    while (error > target * size + kRoundingNoise * size && pieces.size() < maxPieces) {
        if (f.Spent()) {
            outOfWork = true;
            break;
        }
        if (ranked.empty()) break;
        const size_t at = ranked.top().second;
        ranked.pop();
        const Piece whole = pieces[at];
        const double mid = whole.a + (whole.b - whole.a) / 2;
        // Closing in on a pole can meet the point where the formula has no
        // value (1/(X-PI/4)^2 at the double nearest PI/4), or overflow: the
        // integral has no value either.
        try {
            const double fm = f(mid);
            const PieceSum lower =
                IntegrateStretch(f, whole.a, mid, whole.fa, fm, eps, ScanLevel(whole.a, mid, spacing));
            const PieceSum upper =
                IntegrateStretch(f, mid, whole.b, fm, whole.fb, eps, ScanLevel(mid, whole.b, spacing));
            pieces[at] = {whole.a, mid, whole.fa, fm, whole.depth + 1, false, lower};
            pieces.push_back({mid, whole.b, fm, whole.fb, whole.depth + 1, false, upper});
        } catch (const NoValueAt&) { return refusalAt(whole); } catch (const rt::RuntimeError&) {
            return refusalAt(whole);
        }
        error += pieces[at].sum.error + pieces.back().sum.error - whole.sum.error;
        size += pieces[at].sum.size + pieces.back().sum.size - whole.sum.size;
        rank(at);
        rank(pieces.size() - 1);
    }
    totals(total, error, size);
    // A sum that its own error and rounding cannot tell from 0 is 0. Sizes
    // as large as the largest doubles (an interval wider than they reach)
    // sum past them: their rounding is then counted piece by piece.
    double blur = error + kRoundingNoise * size;
    if (!std::isfinite(blur)) {
        blur = 0;
        for (const Piece& p : pieces) blur += p.sum.error + kRoundingNoise * p.sum.size;
    }
    const bool blurred = std::isfinite(blur) && std::fabs(total) <= blur;
    const double value = blurred ? 0.0 : total;
    // A piece where the halving closes in on a point: narrow and halved
    // often.
    auto deep = [&](const Piece& p) { return !p.open && p.depth >= kClosing && p.b - p.a <= kNarrow * (B - A); };
    // |f| there far above its mean over the interval.
    constexpr double kDense = 30;
    auto dense = [&](const Piece& p) { return p.sum.size * (B - A) > kDense * size * (p.b - p.a); };
    // Where the halving closed in on a point where f grows without bound
    // (1/ABS(X-0.7)^0.8, whose point is no double, so that f has a value
    // at every double), the share of the integral nearer the point than
    // the doubles beside it is in no sum, however settled they are: no
    // value is given, and the densest such piece names the point. Such a
    // piece is far denser than any piece the halving did not take so deep:
    // beside a jump or a narrow bar (ENT(X*1.091)-ENT(X*1.091-0.003)) f
    // is as large inside the bar as at its edge.
    double shallow = 0;
    for (const Piece& p : pieces)
        if (!p.open && !deep(p) && p.a < p.b) shallow = std::max(shallow, p.sum.size / (p.b - p.a));
    const Piece* singular = nullptr;
    for (const Piece& p : pieces)
        if (deep(p) && p.sum.size > kDense * shallow * (p.b - p.a) &&
            (!singular || p.sum.size * (singular->b - singular->a) > singular->sum.size * (p.b - p.a)))
            singular = &p;
    auto answer = [&](bool met) {
        return singular ? refusalAt(*singular) : rt::Outcome<SimpsonIntegral>(SimpsonIntegral{value, met, blur});
    };
    if (error <= (eps + kRoundingNoise) * size) return answer(true);
    // A piece still unsettled where the halving closes in on a point.
    auto closingIn = [&](const Piece& p) { return !p.sum.met && deep(p); };
    // A piece halved as far as it goes and still unsettled, and not
    // negligible, lies at a pole (TAN(X) at PI/2, 1/X beside 0): no value is
    // near; so does one closing in on a point that still holds a share of
    // the integrand's size, as beside a pole whose sides cancel (TAN(X) at
    // 3*PI/2: each halving adds as much again), where an integrable
    // singularity holds ever less.
    for (const Piece& p : pieces)
        if (!p.sum.met && (halvable(p) ? closingIn(p) && p.sum.size > kPoleShare * size : p.sum.size > target * size))
            return refusalAt(p);
    // Its error must leave at least one digit of it sure, or the units of a
    // 0: a sum of many pieces each short of the tolerance (X*SEN(X) over ten
    // thousand periods) can be near the integral's size and still have an
    // error past its value, which would round to a 0 that does not hold.
    if (error <= std::min(kNearShare, std::max(kNearFactor * eps, kNearFloor)) * size && LeavesADigit(total, blur))
        return answer(false);
    // An integrand that is rounding noise throughout ((X+1)^2-X^2-2*X-1)
    // never settles anywhere, and its sum is 0 within its blur.
    double unsettled = 0;
    for (const Piece& p : pieces)
        if (!p.sum.met) unsettled += p.b - p.a;
    if (blurred && unsettled >= (B - A) / 2 && LooksLikeNoise(e, A, B)) return SimpsonIntegral{0.0, false, blur};
    // The work allowed ran out: where the halving was closing in on a point
    // (a pole), the one with the largest error is named; otherwise the
    // integrand oscillates too fast for the interval (SEN(X) over a million
    // units), and its sums, which no lattice resolves, may well look like 0.
    if (outOfWork) {
        const Piece* closing = nullptr;
        for (const Piece& p : pieces)
            if (closingIn(p) && (!closing || p.sum.error > closing->sum.error)) closing = &p;
        if (closing) return refusalAt(*closing);
        // A pole the halving had only begun to close in on: |f| there far
        // above its mean over the interval.
        const Piece* worst = worstUnmet();
        if (worst && dense(*worst)) return refusalAt(*worst);
        return rt::Outcome<SimpsonIntegral>::Refusal(TooMuchWorkMessage(A, B));
    }
    // One that settles everywhere but near some point has a pole or a
    // singularity there that the halving could not resolve.
    return refusal();
}

}  // namespace

// ---------------------------------------------------------------------------

rt::Outcome<SimpsonIntegral> IntegrateExpr(std::string_view expr, double A, double B, double eps,
                                           const std::function<double(double)>& place) {
    EnterComputation();
    if (IsNumber(expr)) return SimpsonIntegral{rt::Mul(rt::TextToNumber(expr), std::fabs(B - A)), true};
    // Beside a point where f has no value the open pieces span many units
    // of the last place of the point (about 6E-14 of the interval), so that
    // the rule's nodes lie inside them.
    constexpr int kOpenBits = 44;
    CExpression e;
    CompileOrThrow(e, expr);
    if (A > B) std::swap(A, B);
    // The stretches between the places where the formula jumps or changes
    // its law, each integrated alone: Simpson's rule is then exact on
    // piecewise polynomials, and no load falls between sample points.
    // A cut at A or B bounds where the end's stretch is read; the ends are
    // cuts in any case, read just inside (the value at the very end point,
    // as ENT(X) at 1 over [0, 1], is no part of the integral) once the value
    // there has shown that the formula is defined.
    std::vector<Cut> cuts;
    if (const auto first = e.Variable(1)) cuts = Cuts(e, first->Name, A, B);
    if (cuts.empty() || cuts.front().at > A) {
        if (A < B) ValueAt(e, A);
        cuts.insert(cuts.begin(), Cut{A, A, JustInside(A, B)});
    }
    if (cuts.back().at < B) {
        ValueAt(e, B);
        cuts.push_back(Cut{B, JustInside(B, A), B});
    }
    // An interval wider than the largest double (from -1E308 to 1E308) is
    // taken in its halves about 0, each of a width the doubles hold.
    if (!std::isfinite(B - A) && std::none_of(cuts.begin(), cuts.end(), [](const Cut& c) { return c.at == 0; }))
        cuts.insert(std::upper_bound(cuts.begin(), cuts.end(), 0.0, [](double x, const Cut& c) { return x < c.at; }),
                    Cut{0, 0, 0});
    double open = std::ldexp(std::max({B - A, std::fabs(A), std::fabs(B)}), -kOpenBits);
    std::vector<double> openPoints;
    if (A < 0 && 0 < B && !TryValue(e, 0)) openPoints.push_back(0);
    Integrand f(e);
    // Where the last run's refusal names the point its halving closed in on.
    double closedIn = std::nan("");
    // A point without value met on a lattice becomes an open point, and the
    // integral starts again; one beside an open point, or at an end's
    // reading, has no rule that passes it.
    auto run = [&](double tolerance, int maxHalvings) {
        for (;;) {
            closedIn = std::nan("");
            try {
                return SimpsonOver(e, f, A, B, tolerance, cuts, openPoints, open, maxHalvings, closedIn);
            } catch (const NoValueAt& p) {
                double known = std::nan("");
                for (double q : openPoints)
                    if (std::fabs(p.x - q) <= 4 * open) known = q;
                const bool inside = p.x - A > 4 * open && B - p.x > 4 * open;
                // Met beside a known point, where f has no value at a run of
                // doubles (X+1.0001-1 about -0.0001): the open pieces reach
                // past the run, and the integral starts again.
                if (!std::isnan(known)) {
                    const double reach = OpenAbout(e, known, A, B, open);
                    if (reach > open) {
                        open = reach;
                        continue;
                    }
                }
                if (!std::isnan(known) || !inside || openPoints.size() >= kMaxOpenPoints)
                    throw NoValueInside(std::isnan(known) ? p.x : known, p.error);
                openPoints.push_back(p.x);
            }
        }
    };
    rt::Outcome<SimpsonIntegral> r = SimpsonIntegral{};
    try {
        r = run(eps, kMaxHalvings);
    } catch (const WorkSpent&) { return rt::Outcome<SimpsonIntegral>::Refusal(TooMuchWorkMessage(A, B)); }
    // Where terms cancel beside A, B or 0, the rounding the rule reads there
    // may be past what its sums show, or be what stopped them (the halving
    // closing in on noise beside 0 is no pole): the integral is then taken
    // by the route that stops short of the noise and extrapolates past it,
    // to the digits it holds, and is met where those reach the tolerance.
    // Beside each point without value the lattices met, and beside a point
    // where terms cancel wherever it lies, as beside 0.
    std::vector<double> points = openPoints, known{A, B, 0};
    known.insert(known.end(), openPoints.begin(), openPoints.end());
    if (const std::optional<double> p = CancellingPoint(e, A, B, known)) points.push_back(*p);
    const ReadNoise read = NoiseRead(e, A, B, open, cuts, points);
    const double claimed = r.ok() ? std::max(r->error, eps * std::fabs(r->value)) : eps * read.size;
    const bool cancelling = read.noise > claimed && read.noise > kRoundingNoise * read.size;
    // Rounding all along that leaves the rule's value no significant digit
    // (a 0 held to its units is none where f reads as rounding), or that
    // stopped it, is the same trouble on an interval too short for it to
    // grow towards a point.
    const bool noisy = read.all > kRoundingNoise * read.size &&
                       (r.ok() ? !HoldsItsDigits(r->value, std::max(r->error, read.all)) : read.all > claimed);
    if (cancelling || noisy) {
        const double angle = AngleFactor;
        const rt::Outcome<FormulaIntegral> past = IntegrateFormula(expr, A, B, angle);
        if (past.ok()) return SimpsonIntegral{past->value, past->error <= eps * std::fabs(past->value), past->error};
        return rt::Outcome<SimpsonIntegral>::Refusal(past.message());
    }
    // A point the halving closed in on without settling is where f grows
    // without bound or has no value (1/ABS(X-1)^0.8 at 1): Simpson's sums
    // cannot reach its integral, which the driver form takes, as it takes
    // every point without value inside the interval: by open rules beside
    // it, and stretches halving towards it extrapolated. Where that form
    // refuses too (a pole), or cannot read f about the point, the refusal
    // that names the point stands.
    if (!r.ok() && std::isfinite(closedIn)) {
        const double angle = AngleFactor;
        std::optional<rt::Outcome<FormulaIntegral>> past;
        rt::IgnoreError("the Simpson form's own refusal names the point",
                        [&] { past = IntegrateFormula(expr, A, B, angle); });
        if (past && past->ok())
            return SimpsonIntegral{(*past)->value, (*past)->error <= eps * std::fabs((*past)->value), (*past)->error};
        return r;
    }
    // What the rounding of f read across the interval moves the sum by
    // stays in its error.
    if (r.ok() && read.all > r->error)
        r = SimpsonIntegral{r->value, r->met && read.all <= eps * std::fabs(r->value), read.all};
    // What the rounding of a switch's argument, or a BAR's sliver, moves a
    // jump by stays in the error, as in the two-argument form: each stretch
    // ends at a cut, where its end is read beyond the sliver only as far as
    // the argument's rounding lets it.
    auto jumpsHeld = [&](rt::Outcome<SimpsonIntegral> s) {
        if (!s.ok() || e.VariablesCount() == 0) return s;
        std::vector<double> ends = openPoints;
        ends.insert(ends.end(), {A, B, 0.0});
        for (const Cut& c : cuts) ends.push_back(c.at);
        return rt::Outcome<SimpsonIntegral>(
            SimpsonIntegral{s->value, s->met, s->error + JumpsRounding(e, e.Variable(1)->Name, A, B, ends)});
    };
    if (!place || !r.ok() || !r->met) return jumpsHeld(r);
    // Computed further towards the digits the caller shows, a few times at
    // most (each try asking at least ten times finer than the last) and
    // where the work allowed holds it; the value reached stands otherwise,
    // also where a finer lattice meets a point without value that no rule
    // passes.
    constexpr int kFurther = 4;
    double tolerance = std::max(eps, kFinestReach);
    for (int k = 0; k < kFurther; ++k) {
        const double wanted = place(r->value);
        if (!(wanted > 0) || !(r->error > wanted) || !f.Room()) break;
        const double finer = std::max(kFinestReach, tolerance * std::min(0.1, wanted / r->error / 2));
        if (!(finer < tolerance)) break;
        tolerance = finer;
        try {
            const rt::Outcome<SimpsonIntegral> further = run(tolerance, kMaxFurtherHalvings);
            if (further.ok() && further->error < r->error) r = SimpsonIntegral{further->value, true, further->error};
        } catch (const WorkSpent&) { break; } catch (const NoValueInside&) {
            break;
        }
    }
    return jumpsHeld(r);
}

std::string IntegralRefusalMessage(double A, double B, double at, const std::string& var) {
    const double lo = std::min(A, B), hi = std::max(A, B);
    const std::string head = "No alcancé la precisión pedida en la integración entre " + rt::NumberText(lo) + " y " +
                             rt::NumberText(hi) + ": la fórmula crece sin límite o cambia demasiado rápido ";
    if (!std::isfinite(at)) return head + "en algún punto del intervalo.\r\nRevisa la fórmula o el intervalo.";
    const double shown = ShownPoint(at, hi - lo);
    // Within the millionth it is named to of an end, it is that end (1/X
    // from 1E-300 closes in on 1E-300, named as 0 otherwise).
    const double near = 1e-6 * (hi - lo);
    if (std::fabs(at - lo) <= near || std::fabs(at - hi) <= near) {
        const double end = std::fabs(at - lo) <= std::fabs(at - hi) ? lo : hi;
        return head + "junto al extremo " + var + " = " + rt::NumberText(end) +
               ".\r\nRevisa la fórmula: cerca de ese extremo su integral puede no existir.";
    }
    return ImpreciseIntegralMessage(lo, hi, shown, var);
}

}  // namespace num