// The stop of a motion that cannot go on: the instant pinned to the digits
// on which two tolerances agree, what the law does there, and the words the
// student reads; and the refusal of a law with no value at the start.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

#include "numerics/ode_drive.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"

namespace num {

using namespace ode_detail;

namespace {

// Whether a second-order law has no value at rest (v = 0) at (t, x) while
// just either side of rest it has a value that stays put as v comes closer,
// another on each side, as a friction written v/ABS(v) has: SGN(v) is how
// friction is written.
bool FrictionWithoutRest(CExpression& law, double t, double x) {
    if (TryLawValue(law, 2, t, std::array<double, 3>{0, x, 0}.data())) return false;
    constexpr double kNear = 1e-9, kFar = 1e-6, kAlike = 1e-3;
    double sides[2] = {0, 0};
    for (const int k : {0, 1}) {
        const double side = k == 0 ? 1.0 : -1.0;
        const std::optional<double> near = TryLawValue(law, 2, t, std::array<double, 3>{0, x, side * kNear}.data());
        const std::optional<double> far = TryLawValue(law, 2, t, std::array<double, 3>{0, x, side * kFar}.data());
        if (!near || !far || !(std::fabs(*near - *far) <= kAlike * std::max(std::fabs(*far), 1.0))) return false;
        sides[k] = *near;
    }
    return std::fabs(sides[0] - sides[1]) > kAlike * std::max({std::fabs(sides[0]), std::fabs(sides[1]), 1.0});
}

constexpr const char* kFrictionAdvice = "Escribe el rozamiento con SGN(v), que vale 0 con v = 0.";

// The state (t, x[, v]) as a refusal names it.
std::string StateText(int order, double t, const double* y) {
    std::string text = "t = " + rt::NumberText(t) + ", x = " + rt::NumberText(y[1]);
    if (order == 2) text += ", v = " + rt::NumberText(y[2]);
    return text;
}

// Whether a motion of a second-order law stopped where the body comes to
// rest and the law, a friction written without SGN, has no value: its
// steps then cross rest back and forth without end. The instant it comes to
// rest is the first from which the motion cannot be followed in a few steps.
void SeeRest(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double eps, double h1) {
    if (law.order != 2 || stop.kind == MotionStop::kNone) return;
    {
        AngleUnitScope unit(law.angleFactor);
        if (!FrictionWithoutRest(law.expr, stop.t, stop.x)) return;
    }
    constexpr int kFewSteps = 2 * static_cast<int>(kPathSteps), kHalvings = 40;
    // The first instant from which the motion is not followed.
    const auto lost = [&](double to) {
        MotionStop probe;
        return !Drive(law, ystart, DriveSettings{x1, to, eps, h1, 0.0, "t", kFewSteps}, &probe).ok();
    };
    stop.t = Halve(x1, stop.t, lost, kHalvings).second;
    stop.atRestWithoutValue = true;
}

// The instant a motion stopped at a point it cannot pass, found whatever
// instant was asked: the latest instant the motion reaches (lo, in the
// state yLo) and the earliest it does not (hi), first sought within `width`
// of the instant `around`, then halved to a `share` of the way from x1,
// each time from the state at lo. `stop` becomes the stop met closest to
// that instant; `sizes` receives the law's size at each later instant
// reached.
struct Reached {
    double lo = 0, hi = 0;
    std::vector<double> yLo;
    MotionStop stop;
    // The sizes of the law and of the state at the instants reached, latest
    // last.
    struct Size {
        double t, law, x, v;
    };
    std::vector<Size> sizes;
};
constexpr int kPinHalvings = 60;
// The narrowest first bracket, as a share of the way from x1.
constexpr double kNear = 1e-4;
// The steps a probe may take; past a state that outgrows every number the
// steps shrink to the spacing of the doubles without reaching it, and a
// probe there ends when they run out, after fewer.
constexpr int kPinSteps = 1000, kPinStepsPastBlowUp = 3 * static_cast<int>(kPathSteps);
Reached Pin(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps, double h1,
            const MotionStop& first, double around, double width, double share, bool blowUp) {
    Reached r;
    r.stop = first;
    r.lo = x1;
    r.hi = x2;
    r.yLo = ystart;
    double stopped = 0;  // where the last probe that did not reach its instant stopped, when before it
    auto reaches = [&](double to) {
        stopped = to;
        MotionStop probe;
        std::optional<AdaptiveEnd> end;

        try {
            const DriveSettings settings{
                r.lo, to, eps, std::min(h1, std::fabs(to - r.lo)), 0.0, "t", blowUp ? kPinStepsPastBlowUp : kPinSteps};
            auto taken = Drive(law, r.yLo, settings, &probe);
            if (taken.ok()) end = *taken;
        } catch (const rt::RuntimeError&) {
            return false;  // the state reached has no value of the law: the motion ends before it
        }
        if (!end) {
            if (probe.kind == MotionStop::kUnbounded) {
                r.stop = probe;
                // The motion cannot pass where it stopped either.
                if ((probe.t - r.lo) * (to - probe.t) > 0) stopped = probe.t;
            }
            return false;
        }
        AngleUnitScope unit(law.angleFactor);
        const std::optional<double> f = TryLawValue(law.expr, law.order, to, end->y.data());
        if (!f) return false;
        // A probe that starts close to the point may step over it (a pole
        // in v the motion crosses): the way from its start to its end is
        // searched for it too.
        std::vector<double> yAt(r.yLo.size());
        const double over = PoleOnSegment(law.expr, law.order, r.lo, r.yLo.data(), to, end->y.data(), yAt.data());
        if (std::isfinite(over)) return false;  // where on the way is not known: the path is no straight line
        std::copy(end->y.begin() + 1, end->y.end(), r.yLo.begin() + 1);
        r.sizes.push_back({to, std::fabs(*f), std::fabs(end->y[1]), law.order == 2 ? std::fabs(end->y[2]) : 0.0});
        return true;
    };
    // A first bracket around the instant expected: reached at its start, not
    // at its end; where either fails, the whole way is halved.
    const double ahead = x2 > x1 ? 1.0 : -1.0;
    width = std::max(width, kNear * std::fabs(around - x1));
    const double from = around - 2 * ahead * width, to = around + 2 * ahead * width;
    if ((from - x1) * ahead > 0 && (from - x2) * ahead < 0) {
        if (!reaches(from))
            r.hi = stopped;
        else
            r.lo = from;
    }
    if (r.hi == x2 && (to - r.lo) * ahead > 0 && (to - x2) * ahead < 0) {
        if (reaches(to))
            r.lo = to;
        else
            r.hi = stopped;
    }
    // A probe that stopped short of its instant knows where it stopped: the
    // next probe tries just before that, closing the bracket at once when
    // the stop was found precisely (a state outgrowing every number).
    double justBefore = std::nan("");  // NaN: none
    const auto next = [&](double lo, double hi) {
        const double mid = std::isnan(justBefore) ? Middle(lo, hi) : justBefore;
        justBefore = std::nan("");
        return mid;
    };
    const auto probe = [&](double mid) -> std::optional<double> {
        if (reaches(mid)) {
            r.lo = mid;
            return std::nullopt;
        }
        r.hi = stopped;
        const double before = stopped - ahead * share / 2 * std::fabs(stopped - x1);
        if (stopped != mid && (before - r.lo) * ahead > 0 && (r.hi - before) * ahead > 0) justBefore = before;
        return stopped;
    };
    const auto narrowEnough = [&](double lo, double hi) { return !(std::fabs(hi - lo) > share * std::fabs(hi - x1)); };
    std::tie(r.lo, r.hi) = Narrow(r.lo, r.hi, probe, next, narrowEnough, kPinHalvings);
    return r;
}

// What the law does where the motion stopped: its value outgrows every
// number there (the motion blows up), or it grows without bound as the
// motion closes in (a pole), or, bounded on the way, it has no value past
// the point (an edge); and whether that point is one of x or of v: the
// component whose move away from it changes the law the most. `sizes`
// holds the law's size at instants reached, closing in; none reached, the
// law's value at the start (x1, ystart) tells an edge. A point in t alone is
// no place of the state. Where the state grows with the law as the motion
// closes in, no place of the state is the point: the state itself grows
// without bound there (x^1.5, v^2).
void Judge(MotionStop& stop, const OdeLaw& law, const std::vector<Reached::Size>& sizes, double x1,
           const std::vector<double>& ystart) {
    AngleUnitScope unit(law.angleFactor);
    const int n = law.order;
    double state[3] = {0, stop.x, stop.v};
    std::optional<double> here;
    try {
        here = LawValue(law.expr, n, stop.t, state);
    } catch (const rt::RuntimeError& e) {
        if (e.code() == rt::ErrorCode::Overflow) stop.overflow = true;
    }
    // How much a move of t or of a component away from the point changes
    // the law: a value lost or gained is the most.
    constexpr double kMove = 1e-3;
    auto change = [&](int i) {
        double most = 0;
        for (const double side : {1.0, -1.0}) {
            double moved[3] = {stop.t, stop.x, stop.v};
            moved[i] += side * kMove * std::max(std::fabs(moved[i]), 1.0);
            const std::optional<double> there = TryLawValue(law.expr, n, moved[0], moved);
            if (!here && !there) continue;
            if (!here || !there) return kInfinity;
            most = std::max(most, std::fabs(std::log((std::fabs(*there) + 1e-300) / (std::fabs(*here) + 1e-300))));
        }
        return most;
    };
    const double inT = change(0), inX = change(1), inV = n == 2 ? change(2) : 0.0;
    // A law that outgrows every number as t alone moves grows without bound
    // in t: the state it moved is still a number.
    if (inT > std::max(inX, inV)) {
        stop.readsState = false;
        if (stop.overflow) {
            stop.overflow = false;
            return;
        }
    }
    if (stop.overflow) return;
    stop.inVelocity = inV > inX;
    // Moves of x and of v that change the law alike: a place of both.
    constexpr double kAlike = 2;
    stop.inBoth = n == 2 && inX > 0 && inV > 0 && inX >= inV / kAlike && inV >= inX / kAlike;
    // The law 1000 times closer to the point than before: a pole's grows.
    constexpr double kCloser = 1e3, kGrowth = 10;
    if (sizes.empty()) stop.edge = TryLawValue(law.expr, n, x1, ystart.data()).has_value();
    if (!sizes.empty()) {
        const Reached::Size& last = sizes.back();
        const double gap = std::fabs(stop.t - last.t);
        for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
            if (std::fabs(stop.t - it->t) >= kCloser * gap) {
                stop.edge = !(last.law > kGrowth * it->law);
                // The position growing with the law: no place of x holds the
                // point. The velocity alone growing at a law of v: no place of
                // v does (a law of x makes v grow as x nears its pole).
                // A law that grows without bound in t carries the state with it:
                // the point is one of t.
                const bool grows = !stop.edge && stop.readsState;
                stop.growsX = grows && last.x > kGrowth * it->x;
                stop.growsV = grows && last.v > kGrowth * it->v && (stop.growsX || stop.inVelocity);
                stop.overflow = stop.growsX || stop.growsV;
                break;
            }
    }
}

// A motion stopped where it cannot go on: the instant pinned at the
// tolerance asked and at one a hundred times tighter, named to the digits
// on which the two agree; the state there, with what the law does.
void Confirm(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
             double h1) {
    if (stop.kind != MotionStop::kUnbounded) return;
    // The first stop was met within a step of where it lies; the tighter
    // tolerance moves it a small share of the way. Named to a millionth of
    // the way at most, the instants are pinned a little finer, at no looser
    // a tolerance than a graph's, so that a graph and the values name the
    // same instant.
    constexpr double kCoarse = 1e-7, kFine = 1e-8, kLoosest = 1e-6;
    const double pinned = std::min(eps, kLoosest);
    // A state that outgrows every number: the law overflows there whatever
    // the instant (a law of t alone that overflows is no blow-up).
    bool blowUp = true;
    {
        AngleUnitScope unit(law.angleFactor);
        const double state[3] = {0, stop.x, stop.v};
        for (const double t : {stop.t, stop.t - 1e-3 * std::max(std::fabs(stop.t), 1.0)}) {
            try {
                LawValue(law.expr, law.order, t, state);
                blowUp = false;
            } catch (const rt::RuntimeError& e) { blowUp = blowUp && e.code() == rt::ErrorCode::Overflow; }
        }
    }
    const Reached coarse = Pin(law, ystart, x1, x2, pinned, h1, stop, stop.t, stop.within, kCoarse, blowUp);
    const Reached fine = Pin(law, ystart, x1, x2, pinned / 100, h1, coarse.stop, coarse.hi,
                             std::fabs(coarse.hi - coarse.lo), kFine, blowUp);
    stop = fine.stop;
    stop.t = fine.hi;
    stop.within = std::max(std::fabs(coarse.hi - fine.hi), std::fabs(fine.hi - fine.lo));
    stop.withinX = std::fabs(coarse.stop.x - fine.stop.x);
    stop.withinV = std::fabs(coarse.stop.v - fine.stop.v);
    // The sizes the state may take over the way asked for.
    const double span = std::fabs(x2 - x1);
    stop.sizeX = law.order == 2 ? std::max(std::fabs(ystart[1]), std::fabs(ystart[2]) * span) : std::fabs(ystart[1]);
    stop.sizeV = law.order == 2 ? std::fabs(ystart[2]) : 0.0;
    Judge(stop, law, fine.sizes, x1, ystart);
}

}  // namespace

std::string MotionMessage(const MotionStop& stop, double t0, double t, bool graph) {
    const std::string asked = rt::NumberText(t), start = rt::NumberText(t0);
    if (stop.atRestWithoutValue)
        return "El movimiento no puede pasar de t = " +
               rt::NumberText(ShownPoint(stop.t, std::fabs(stop.t - t0), 1e-4)) +
               ": allí el cuerpo se detiene y la ley no tiene valor con v = 0.\r\n" + kFrictionAdvice;
    if (stop.kind == MotionStop::kStepsRanOut)
        return "No pude seguir el movimiento de t = " + start + " a t = " + asked + " en " +
               std::to_string(stop.steps > 0 ? stop.steps : kMaxMotionSteps) +
               " pasos: la ley cambia demasiado rápido.\r\n" +
               (graph ? "Grafica un intervalo más corto o más cercano a t = " + start + "."
                      : "Pide los valores en un instante más cercano a t = " + start + ".");
    // The instant to a millionth of the way to it, whatever instant was
    // asked; a place to a hundred-thousandth of the sizes it had, so that
    // what is 0 to the digits known reads 0.
    constexpr double kAtStart = 1e-9;  // of the way asked: a stop closer to the start is at it
    const std::string at = rt::NumberText(
        ShownPoint(stop.t, std::max(std::fabs(stop.t - t0), kAtStart * std::fabs(t - t0)), stop.within) + 0.0);
    auto place = [](double value, double size, double within) {
        return rt::NumberText(ShownPoint(value, 10 * std::max(std::fabs(value), size), within) + 0.0);
    };
    std::string why;
    if (stop.overflow) {
        why = "la posición o la velocidad crecen sin límite";
    } else {
        why = stop.edge ? "la ley deja de tener valor" : "la ley crece sin límite";
        if (stop.readsState && stop.inBoth)
            why += " en x = " + place(stop.x, stop.sizeX, stop.withinX) +
                   ", v = " + place(stop.v, stop.sizeV, stop.withinV);
        else if (stop.readsState && stop.inVelocity)
            why += " en v = " + place(stop.v, stop.sizeV, stop.withinV) +
                   " (x = " + place(stop.x, stop.sizeX, stop.withinX) + ")";
        else if (stop.readsState)
            why += " en x = " + place(stop.x, stop.sizeX, stop.withinX);
    }
    const bool forward = t >= t0;
    return "El movimiento no puede pasar de t = " + at + ": allí " + why + ".\r\n" +
           (graph
                ? (forward ? "Grafica un intervalo que termine antes de ese instante."
                           : "Grafica un intervalo que empiece después de ese instante.")
                : (forward ? "Pide los valores antes de ese instante." : "Pide los valores después de ese instante."));
}

namespace ode_detail {

// A refusal when the law has no value at the start state: the motion
// cannot begin. An overflow there is a value beyond every number.
std::optional<std::string> StartRefusal(const OdeLaw& law, const std::vector<double>& ystart, double x1) {
    CheckLaw(law);
    CheckSize(ystart, law.order);
    if (law.order != 1 && law.order != 2) return std::nullopt;
    AngleUnitScope unit(law.angleFactor);
    bool overflow = false;
    try {
        LawValue(law.expr, law.order, x1, ystart.data());
        return std::nullopt;
    } catch (const rt::RuntimeError& e) { overflow = e.code() == rt::ErrorCode::Overflow; }
    const std::string where = StateText(law.order, x1, ystart.data());
    if (overflow)
        return "Al empezar el movimiento, en " + where +
               ", el valor de la ley es demasiado grande para calcularlo.\r\nCambia las condiciones iniciales o la "
               "ley.";
    std::string advice = "Cambia las condiciones iniciales o la ley.";
    if (law.order == 2 && FrictionWithoutRest(law.expr, x1, ystart[1])) advice = kFrictionAdvice;
    return "La ley no tiene valor al empezar el movimiento, en " + where + ".\r\n" + advice;
}

void SeekStop(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
              double h1) {
    Confirm(stop, law, ystart, x1, x2, eps, h1);
    SeeRest(stop, law, ystart, x1, eps, h1);
}

}  // namespace ode_detail

}  // namespace num
