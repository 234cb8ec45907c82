#include "numerics/ode.h"

#include "numerics/ode_internal.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "numerics/ode_steps.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

using namespace ode_detail;

namespace {

// A step that crosses a switch reads the law beyond it in its last stages,
// which moves its end by about the step squared times the law's jump: the
// step is taken up to the last point before the crossing, and the crossing
// sought again with steps this many times shorter, until a step no longer
// than kCrossingStep of the interval passes it.
constexpr double kApproach = 0.01, kCrossingStep = 1e-8;
// The share of a component's size the state moves on the far side of a
// switch for its crossing to count (OdeRun::crossings).
constexpr double kCrossingMove = 1e-3;
// A motion takes at least this many steps over its interval: the stages,
// five a step, then read a law of the state along the path at no more than
// a thousandth of the interval apart.
constexpr double kPathSteps = 200;
// A step whose law read more than the first multiple of the law's size over
// the problem may have met a pole; one that read more than the second is
// searched for it whatever else it shows (a stiff contact, 1E6 x, reads
// between the two).
constexpr double kPoleTrigger = 100, kPoleSearch = 1e5;
// Steps shorter than this share of the interval that read the law large are
// crawling towards a pole: the driver looks ahead for it.
constexpr double kCrawl = 1e-6;
// Such steps are searched again once the law has grown this many times
// beyond what the last search that found nothing read.
constexpr double kRegrowth = 2;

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

}  // namespace

std::string TooManyStepsMessage(double x1, double x2) {
    return "No pude completar la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + " en " + std::to_string(kMaxSteps) +
           " pasos: la fórmula varía demasiado rápido.\r\nRevisa la fórmula o toma un intervalo más corto.";
}

namespace {

// The adaptive driver. With `motion` given it integrates a motion: a law
// that reads the state is read along the path at steps of at most a share of
// the interval, a step that carries the motion to a point where the law grows
// without bound stops it there, and *motion says why it stopped.
rt::Outcome<AdaptiveEnd> Drive(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
                               double h1, double hmin, std::string_view var, int maxSteps, double sizeShare,
                               bool* stepsRanOut, MotionStop* motion, const std::vector<double>* points = nullptr,
                               std::vector<std::vector<double>>* atPoints = nullptr, OdeScan* scan = nullptr) {
    if (stepsRanOut) *stepsRanOut = false;
    const int nvar = law.order;
    CheckLaw(law);
    CheckSize(ystart, nvar);
    AngleUnitScope unit(law.angleFactor);
    const size_t m = static_cast<size_t>(std::max(nvar, 0)) + 1;
    Work w(law.expr, nvar);
    AdaptiveEnd end;
    end.y.assign(ystart.begin(), ystart.begin() + static_cast<std::ptrdiff_t>(m));
    end.errorSum.assign(m, 0.0);
    end.rounding.assign(m, 0.0);
    end.reach.assign(m, 0.0);
    std::vector<double>& y = end.y;
    std::vector<double> dydx(m), yscal(m), size(m, 0.0), y0(m), ylo(m), yhi(m), scratch(m), slope(m);

    double largest = 0;
    std::vector<Section> sections;
    if (scan && scan->made && scan->law == &law.expr && scan->angleFactor == law.angleFactor && scan->x1 == x1 &&
        scan->x2 == x2 && scan->start == y) {
        for (const OdeScan::Piece& p : scan->pieces) sections.push_back(Section{p.from, p.to, p.lo, p.hi, p.hmax});
        largest = scan->largest;
    } else {
        sections = Sections(law.expr, nvar, y.data(), x1, x2, largest);
        if (scan) {
            *scan = OdeScan{{}, largest, true, &law.expr, law.angleFactor, x1, x2, y};
            for (const Section& p : sections) scan->pieces.push_back({p.from, p.to, p.lo, p.hi, p.hmax});
        }
    }
    if (points) sections = CutAtPoints(sections, *points);
    if (x2 < x1) {
        std::reverse(sections.begin(), sections.end());
        for (Section& s : sections) std::swap(s.from, s.to);
    }
    // The size of each component over the problem: its start and what the
    // law's values can make of it over the interval.
    const double span = std::fabs(x2 - x1);
    if (nvar == 1) size[1] = std::max(std::fabs(y[1]), largest * span);
    if (nvar == 2) {
        size[1] = std::max({std::fabs(y[1]), std::fabs(y[2]) * span, largest * span * span});
        size[2] = std::max(std::fabs(y[2]), largest * span);
    }
    Events events(law.expr, nvar);
    std::vector<int> sides;
    if (!events.Empty()) events.Sides(x1, y.data(), sides);
    w.Watch(&events, &sides);
    // The sides the motion last stood on: a crossing counts once the state
    // has moved a share of its size on the far side, so that a graze (a
    // path that touches a switch, in and out by roundings) counts as none.
    std::vector<int> steadySides = sides;
    std::vector<double> yCross(m);  // where the motion left the steady sides
    bool away = false;
    // A motion whose law reads the state may meet a feature of the law along
    // its path that no scan in t saw: no step of a motion is longer than a
    // share of the interval, so that the stages read the law densely along
    // the path. Whether it reads the state decides whether a pole it meets
    // is named by its position.
    const bool readsState = motion && ReadsState(law.expr, nvar, events, x1, x2, y.data());
    const double pathStep = motion ? span / kPathSteps : kInfinity;
    // The law's size over the problem: beyond a large multiple of it, a step
    // is searched for a point where the law grows without bound.
    const double lawScale = std::max(largest, 1e-300);
    std::vector<double> yEnd(m);
    double searchedUpTo = 0;  // the largest value of the law a search read without finding a pole

    double h = h1, hdid = 0.0, hnext = 0.0;
    int steps = 0, chosen = 0;
    double wanted = std::fabs(h1);  // the length the error control last asked for, before the caps
    bool started = false;           // the law was read at the start
    bool passOnce = false;          // the next step passes a switch unchecked
    try {
        for (const Section& s : sections) {
            w.tLo = s.lo;
            w.tHi = s.hi;
            double x = s.from;
            const double hmax = std::min(s.hmax, pathStep);
            h = std::copysign(std::min(std::fabs(h), hmax), s.to - s.from);
            while (x != s.to) {
                if (events.Held()) {
                    // Held on a switch: moved in stretches of at most a
                    // hundredth of the interval (and of a step), each read
                    // inside for the instant the law stops holding it.
                    end.switched = true;
                    const double chunk = std::min({std::fabs(s.to - x), span / kChangingSteps, hmax});
                    const double next = std::fabs(s.to - x) <= chunk ? s.to : x + std::copysign(chunk, s.to - x);
                    const double to = Release(events, law.expr, nvar, x, next, y.data());
                    if (to != next || !events.Holds(law.expr, to, y.data())) {
                        events.Release();
                        events.Sides(to, y.data(), sides);
                    }
                    x = to;
                    continue;
                }
                if (steps++ == maxSteps) {
                    if (stepsRanOut) *stepsRanOut = true;
                    if (motion) {
                        motion->kind = MotionStop::kStepsRanOut;
                        motion->t = x;
                        motion->x = y[1];
                        motion->v = nvar == 2 ? y[2] : 0.0;
                    }
                    return rt::Outcome<AdaptiveEnd>::Refusal(TooManyStepsMessage(x1, x2));
                }
                w.Derivs(nvar, x, y.data(), dydx.data());
                started = true;
                for (int i = 1; i <= nvar; ++i) {
                    size[i] = std::max(size[i], std::fabs(y[i]));
                    yscal[i] = std::fabs(y[i]) + std::fabs(dydx[i] * h) + sizeShare * size[i];
                }
                const bool last = (x + h - s.to) * (x + h - s.from) > 0.0;
                const double htry = last ? s.to - x : h;  // the last step ends at the section's end
                const double x0 = x;
                const bool cut = std::fabs(htry) < wanted;  // shorter than the error control asked
                std::copy(y.begin(), y.end(), y0.begin());
                QualityStep(nvar, y.data(), dydx.data(), x, htry, eps, yscal.data(), hdid, hnext, w,
                            kCrossingStep * span);
                if (!cut || hdid != htry)
                    ++chosen;
                else
                    end.cutShare = std::max(end.cutShare, w.errorShare);
                double stepError = 0;
                // A step accepted beyond its tolerance as a crossing is
                // retaken up to the crossing: its estimate is not the motion's.
                for (int i = 1; i <= nvar; ++i) {
                    if (!w.beyondTolerance) end.errorSum[i] += std::fabs(w.yerr[i]);
                    if (hdid != 0)
                        end.rounding[i] += std::fabs((y[i] - y0[i]) / hdid) * std::max(std::fabs(x0), std::fabs(x)) *
                                           std::numeric_limits<double>::epsilon();
                    end.reach[i] = std::max(end.reach[i], std::fabs(y[i]));
                    stepError = std::max(stepError, std::fabs(w.yerr[i]));
                }
                if (!w.beyondTolerance && stepError > end.worstError) {
                    end.worstError = stepError;
                    end.worstAt = x0 + hdid / 2;
                    end.worstAtEnd = x0 == x1 || x == x2;
                }
                const bool crawling = std::fabs(hdid) < kCrawl * span;
                bool search = false;
                if (motion && w.largestRead > kPoleTrigger * lawScale) {
                    // A step that read the law large is searched when the
                    // steps crawl or it read the law very large, and the law
                    // grew over the step or has grown well beyond what the
                    // last fruitless search read (a pole's law grows without
                    // end, a stiff contact's levels off); or when its stages
                    // read more than both of its ends or the law changes
                    // sign across it, as across a pole.
                    const double read = w.largestRead, stray = w.strayLast;
                    const bool strayed = w.strayed;
                    w.Derivs(nvar, x, y.data(), scratch.data());
                    const double f0 = dydx[static_cast<size_t>(nvar)], f1 = scratch[static_cast<size_t>(nvar)];
                    w.largestRead = read;
                    w.strayLast = stray;
                    w.strayed = strayed;
                    search = ((crawling || read > kPoleSearch * lawScale) &&
                              (std::fabs(f1) > std::fabs(f0) || read > kRegrowth * searchedUpTo)) ||
                             f0 * f1 < 0 || read > 2 * std::max(std::fabs(f0), std::fabs(f1));
                }
                if (search) {
                    // The law read large in this step: a pole between its
                    // start and its end stops the motion there. Steps that
                    // crawl towards one without passing it look ahead along
                    // the state's slope, a few steps and many further on.
                    double at = PoleOnSegment(law.expr, nvar, x0, y0.data(), x, y.data(), yEnd.data());
                    double from = x0, reach = x - x0;
                    if (!std::isfinite(at) && crawling) {
                        // The slopes at the step's end, apart from those at
                        // its start, which a crossing's steps retake from.
                        w.Derivs(nvar, x, y.data(), slope.data());
                        for (double ahead = 10; ahead <= 1e4 && !std::isfinite(at); ahead *= 10) {
                            reach = ahead * hdid;
                            for (int i = 1; i <= nvar; ++i) scratch[i] = y[i] + reach * slope[i];
                            at = PoleOnSegment(law.expr, nvar, x, y.data(), x + reach, scratch.data(), yEnd.data());
                        }
                        from = x;
                    }
                    if (!std::isfinite(at)) searchedUpTo = std::max(searchedUpTo, w.largestRead);
                    // A pole ahead that lies past the end does not stop the
                    // motion short of it.
                    if (std::isfinite(at) && (from + at * reach - x2) * (x2 - x1) <= 0) {
                        motion->kind = MotionStop::kUnbounded;
                        motion->t = from + at * reach;
                        motion->within = std::fabs(reach);
                        motion->x = yEnd[1];
                        motion->v = nvar == 2 ? yEnd[2] : 0.0;
                        motion->readsState = readsState;
                        return rt::Outcome<AdaptiveEnd>::Refusal(
                            ImpreciseIntegralMessage(x1, x2, ShownPoint(motion->t, span), std::string(var)));
                    }
                }
                bool crossed = false, approaching = false;
                if (!events.Empty()) {
                    // Whether the step of length hh whose stages are in the
                    // work arrays ends or reads the law beyond a switch: its
                    // fifth stage reads it at the end, its sixth (left in
                    // ytemp) at seven eighths of the step.
                    auto beyond = [&](double hh, const double* out) {
                        return w.strayed || events.Beyond(sides, x0 + hh, out);
                    };
                    auto take = [&](double hh, double* out) {
                        if (nvar == 1)
                            CashKarp<1>(nvar, y0.data(), dydx.data(), x0, hh, out, scratch.data(), w);
                        else
                            CashKarp<2>(nvar, y0.data(), dydx.data(), x0, hh, out, scratch.data(), w);
                        return beyond(hh, out);
                    };
                    // A step whose state crosses a switch ends where its own
                    // interpolant (a cubic through its ends and slopes) first
                    // lies beyond it, without halving the step again, and
                    // the next step starts there on the far side. The law
                    // there decides whether the state is held on the switch.
                    auto LocateOnStep = [&] {
                        const double tEnd = std::clamp(x, w.tLo, w.tHi);
                        const std::optional<double> rate = TryLawValue(law.expr, nvar, tEnd, y.data());
                        if (!rate || !std::isfinite(*rate)) return false;
                        if (nvar == 2) slope[1] = y[2];
                        slope[static_cast<size_t>(nvar)] = *rate;
                        double at = x;
                        if (!CrossingOnStep(events, sides, nvar, x0, hdid, y0.data(), dydx.data(), y.data(),
                                            slope.data(), at, yhi.data()))
                            return false;
                        // The step restarts from the located instant, taken
                        // again up to it, so that the state there keeps the
                        // step's own accuracy. Where that state is not yet
                        // beyond the switch, the step is placed by halving.
                        const size_t lastC = static_cast<size_t>(nvar);
                        take(at - x0, ylo.data());
                        if (!events.Beyond(sides, at, ylo.data())) return false;
                        // Stages that read the law beyond the switch spoil the
                        // step taken again; then it and the interpolant
                        // disagree beyond the step's tolerance.
                        for (int i = 1; i <= nvar; ++i)
                            if (!(std::fabs(ylo[i] - yhi[i]) <= eps * yscal[i])) return false;
                        x = at;
                        std::copy(ylo.begin(), ylo.end(), y.begin());
                        end.switched = true;
                        events.Sticks(sides, law.expr, x, y.data(), y0[lastC], y[lastC], size[lastC]);
                        events.Sides(x, y.data(), sides);
                        return true;
                    };
                    // The accepted step is the last one QualityStep tried. A
                    // step right after a crossing whose end stayed before the
                    // switch passes unchecked, so that the motion goes on.
                    if (passOnce) {
                        // Only the last step's stages read the law beyond the
                        // switch: the crossing this one makes, however short,
                        // is placed on its interpolant, not left inside it.
                        passOnce = false;
                        if (beyond(hdid, y.data()) && LocateOnStep())
                            crossed = approaching = true;
                        else
                            events.Sides(x, y.data(), sides);
                    } else if (std::fabs(hdid) > kCrossingStep * span && beyond(hdid, y.data()) && LocateOnStep()) {
                        crossed = approaching = true;
                    } else if (beyond(hdid, y.data())) {
                        std::copy(y0.begin(), y0.end(), ylo.begin());
                        std::copy(y.begin(), y.end(), yhi.begin());
                        const auto [lo, hi] = events.Locate(sides, x0, hdid, take, ylo.data(), yhi.data(), m);
                        if (std::fabs(hdid) <= kCrossingStep * span) {
                            // Short enough: the step passes the switch. Its end
                            // may still lie before it, with only its last stages
                            // beyond (a law that drives the state back).
                            take(hi, yhi.data());
                            const size_t last = static_cast<size_t>(nvar);
                            const bool endBeyond = events.Beyond(sides, x0 + hi, yhi.data());
                            const double across = endBeyond ? yhi[last] : w.strayLast;
                            crossed = x0 + hi != x;
                            x = x0 + hi;
                            std::copy(yhi.begin(), yhi.end(), y.begin());
                            end.switched = true;
                            const bool held = events.Sticks(sides, law.expr, x, y.data(), y0[last], across, size[last]);
                            events.Sides(x, y.data(), sides);
                            // Nothing holds it: one more step as short passes
                            // the switch unchecked.
                            passOnce = !held && !endBeyond;
                            if (passOnce) {
                                hnext = hdid;
                                approaching = true;
                            }
                        } else {
                            // Up to the last point before it, and again.
                            crossed = approaching = true;
                            x = x0 + lo;
                            std::copy(ylo.begin(), ylo.end(), y.begin());
                            hnext = kApproach * hdid;
                        }
                    }
                }
                if (!crossed && !approaching) {
                    if (sides == steadySides) {
                        away = false;
                    } else {
                        if (!away) std::copy(y0.begin(), y0.end(), yCross.begin());
                        away = true;
                        for (int i = 1; i <= nvar && away; ++i)
                            if (std::fabs(y[i] - yCross[i]) > kCrossingMove * size[i]) {
                                ++end.crossings;
                                steadySides = sides;
                                away = false;
                            }
                    }
                }
                if (approaching) {
                    wanted = std::fabs(hnext);
                    h = std::copysign(std::min(std::fabs(hnext), hmax), hnext);
                    continue;
                }
                if (!crossed && ((last && hdid == htry) || (x - s.to) * (s.to - s.from) >= 0.0)) break;
                if (std::fabs(hnext) < hmin) hnext = std::copysign(hmin, hnext);
                wanted = std::fabs(hnext);
                h = std::copysign(std::min(std::fabs(hnext), hmax), hnext);
            }
            if (atPoints) {
                // The state at a point of the table the section ends at.
                const auto at = std::lower_bound(points->begin(), points->end(), s.to);
                if (at != points->end() && *at == s.to) (*atPoints)[static_cast<size_t>(at - points->begin())] = y;
            }
        }
    } catch (const rt::RuntimeError& e) {
        // A fault at the start is the law's own (a formula with no value
        // there); one further on is a point the motion cannot pass.
        if (!started || !w.inLaw) throw;
        if (motion) {
            motion->kind = MotionStop::kUnbounded;
            motion->overflow = e.code() == rt::ErrorCode::Overflow;
            motion->t = w.lastT;
            motion->within = std::max(std::fabs(hdid), std::fabs(h));
            motion->x = w.lastY[1];
            motion->v = nvar == 2 ? w.lastY[2] : 0.0;
            motion->readsState = readsState;
            // Where, between the last state the law was read at and the one
            // it has no value at, it stops having one.
            if (!motion->overflow) {
                double lo = 0, hi = 1, state[3] = {0, 0, 0};
                auto at = [&](double u) {
                    for (int i = 1; i <= nvar; ++i) state[i] = w.goodY[i] + u * (w.lastY[i] - w.goodY[i]);
                    return w.goodT + u * (w.lastT - w.goodT);
                };
                for (int i = 0; i < kLocateHalvings; ++i) {
                    const double mid = lo + (hi - lo) / 2, t = at(mid);
                    // A point where the law has no value bounds where the
                    // motion stops.
                    const bool read = TryLawValue(law.expr, nvar, t, state).has_value();
                    (read ? lo : hi) = mid;
                }
                motion->t = at(hi);
                motion->x = state[1];
                motion->v = nvar == 2 ? state[2] : 0.0;
            }
        }
        return rt::Outcome<AdaptiveEnd>::Refusal(
            ImpreciseIntegralMessage(x1, x2, ShownPoint(w.lastT, span), std::string(var)));
    }
    end.steps = steps;
    end.chosen = chosen;
    return end;
}

}  // namespace

rt::Outcome<AdaptiveEnd> IntegrateAdaptive(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2,
                                           double eps, double h1, double hmin, std::string_view var, int maxSteps,
                                           double sizeShare, bool* stepsRanOut) {
    return Drive(law, ystart, x1, x2, eps, h1, hmin, var, maxSteps, sizeShare, stepsRanOut, nullptr);
}

double ShownPoint(double t, double span) {
    if (!(span > 0) || !std::isfinite(t)) return t;
    const double digits = -std::floor(std::log10(span * 1e-6));
    if (digits > 22 || digits < -22) return t;
    return rt::RoundToPlace(t, static_cast<int>(digits));
}

// To a place whose unit is at least `within`.
double ShownPoint(double t, double span, double within) {
    return ShownPoint(t, std::max(span * 1e-6, 10 * within) * 1e6);
}

std::string MotionMessage(const MotionStop& stop, double t0, double t, bool graph) {
    const std::string asked = rt::NumberText(t), start = rt::NumberText(t0);
    if (stop.atRestWithoutValue)
        return "El movimiento no puede pasar de t = " +
               rt::NumberText(ShownPoint(stop.t, std::fabs(stop.t - t0), 1e-5)) +
               ": allí el cuerpo se detiene y la ley no tiene valor con v = 0.\r\n" + kFrictionAdvice;
    if (stop.kind == MotionStop::kStepsRanOut)
        return "No pude seguir el movimiento de t = " + start + " a t = " + asked + " en " +
               std::to_string(kMaxMotionSteps) + " pasos: la ley cambia demasiado rápido.\r\n" +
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
        if (stop.readsState && stop.inVelocity)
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

std::string ImpreciseIntegralMessage(double x1, double x2, double at, const std::string& var) {
    const std::string where = std::isfinite(at) ? "cerca de " + var + " = " + rt::NumberText(at)
                                                : std::string("en algún punto del intervalo");
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + ": la fórmula crece sin límite o cambia demasiado rápido " + where +
           ".\r\nRevisa la fórmula o toma un intervalo que no incluya ese punto.";
}

namespace {

// The state (t, x[, v]) as a refusal names it.
std::string StateText(int order, double t, const double* y) {
    std::string text = "t = " + rt::NumberText(t) + ", x = " + rt::NumberText(y[1]);
    if (order == 2) text += ", v = " + rt::NumberText(y[2]);
    return text;
}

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
    double lo = x1, hi = stop.t;
    for (int i = 0; i < kHalvings; ++i) {
        const double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi) break;
        MotionStop probe;
        const bool followed =
            Drive(law, ystart, x1, mid, eps, h1, 0.0, "t", kFewSteps, kSizeShare, nullptr, &probe).ok();
        (followed ? lo : hi) = mid;
    }
    stop.atRestWithoutValue = true;
    stop.t = hi;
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
    std::vector<std::pair<double, double>> sizes;  // (instant, |law|) at the instants reached, latest last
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
            auto taken = Drive(law, r.yLo, r.lo, to, eps, std::min(h1, std::fabs(to - r.lo)), 0.0, "t",
                               blowUp ? kPinStepsPastBlowUp : kPinSteps, kSizeShare, nullptr, &probe);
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
        r.sizes.emplace_back(to, std::fabs(*f));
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
    std::optional<double> justBefore;
    for (int i = 0; i < kPinHalvings && std::fabs(r.hi - r.lo) > share * std::fabs(r.hi - x1); ++i) {
        const double mid = justBefore ? *justBefore : r.lo + (r.hi - r.lo) / 2;
        justBefore.reset();
        if (mid == r.lo || mid == r.hi) break;
        if (reaches(mid)) {
            r.lo = mid;
        } else {
            const bool short_ = stopped != mid;
            r.hi = stopped;
            const double before = stopped - ahead * share / 2 * std::fabs(stopped - x1);
            if (short_ && (before - r.lo) * ahead > 0 && (r.hi - before) * ahead > 0) justBefore = before;
        }
    }
    return r;
}

// What the law does where the motion stopped: its value outgrows every
// number there (the motion blows up), or it grows without bound as the
// motion closes in (a pole), or, bounded on the way, it has no value past
// the point (an edge); and whether that point is one of x or of v: the
// component whose move away from it changes the law the most. `sizes`
// holds the law's size at instants reached, closing in; none reached, the
// law's value at the start (x1, ystart) tells an edge. A point in t alone is
// no place of the state.
void Judge(MotionStop& stop, const OdeLaw& law, const std::vector<std::pair<double, double>>& sizes, double x1,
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
    // The law 1000 times closer to the point than before: a pole's grows.
    constexpr double kCloser = 1e3, kGrowth = 10;
    if (sizes.empty()) stop.edge = TryLawValue(law.expr, n, x1, ystart.data()).has_value();
    if (!sizes.empty()) {
        const auto& [last, size] = sizes.back();
        const double gap = std::fabs(stop.t - last);
        for (auto it = sizes.rbegin(); it != sizes.rend(); ++it)
            if (std::fabs(stop.t - it->first) >= kCloser * gap) {
                stop.edge = !(size > kGrowth * it->second);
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

rt::Outcome<std::vector<double>> ODEInt(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2,
                                        double eps, double h1, double hmin, bool* stepsRanOut, OdeRun* run,
                                        OdeScan* scan) {
    if (stepsRanOut) *stepsRanOut = false;
    if (const auto refusal = StartRefusal(law, ystart, x1)) return rt::Outcome<std::vector<double>>::Refusal(*refusal);
    MotionStop stop;
    rt::Outcome<AdaptiveEnd> end = Drive(law, ystart, x1, x2, eps, h1, hmin, "t", kMaxMotionSteps, kSizeShare,
                                         stepsRanOut, &stop, nullptr, nullptr, scan);
    if (!end.ok()) {
        Confirm(stop, law, ystart, x1, x2, eps, h1);
        SeeRest(stop, law, ystart, x1, eps, h1);
        return rt::Outcome<std::vector<double>>::Refusal(MotionMessage(stop, x1, x2));
    }
    if (run) *run = OdeRun{end->steps, end->switched, end->chosen, end->cutShare, end->crossings};
    std::vector<double> state = ystart;
    std::copy(end->y.begin() + 1, end->y.end(), state.begin() + 1);
    return state;
}

rt::Outcome<OdeTable> MotionTable(const OdeLaw& law, const std::vector<double>& vstart, double x1, double x2, int nstep,
                                  double eps, bool* stepsRanOut) {
    if (stepsRanOut) *stepsRanOut = false;
    rt::ExpectIndex(nstep, 1, kMaxTableSteps, "table steps");
    const int nvar = law.order;
    CheckSize(vstart, nvar);
    OdeTable table;
    table.times.assign(static_cast<size_t>(nstep) + 2, 0.0);
    table.states = Matrix(nvar, nstep + 1);
    table.times[1] = x1;
    for (int i = 1; i <= nvar; ++i) table.states(i, 1) = vstart[static_cast<size_t>(i)];
    table.points = 1;
    if (x1 == x2) return table;
    if (const auto refusal = StartRefusal(law, vstart, x1)) return rt::Outcome<OdeTable>::Refusal(*refusal);
    // The points after the start, ascending, x2 among them.
    std::vector<double> points;
    const double h = (x2 - x1) / nstep;
    for (int k = 1; k <= nstep; ++k) points.push_back(k == nstep ? x2 : x1 + k * h);
    if (x2 < x1) std::reverse(points.begin(), points.end());
    std::vector<std::vector<double>> atPoints(points.size());
    MotionStop stop;
    const rt::Outcome<AdaptiveEnd> end = Drive(law, vstart, x1, x2, eps, std::fabs(h), 0.0, "t", kMaxMotionSteps,
                                               kSizeShare, stepsRanOut, &stop, &points, &atPoints);
    if (!end.ok()) {
        Confirm(stop, law, vstart, x1, x2, eps, std::fabs(h));
        SeeRest(stop, law, vstart, x1, eps, std::fabs(h));
        return rt::Outcome<OdeTable>::Refusal(MotionMessage(stop, x1, x2, true));
    }
    for (size_t k = 0; k < points.size(); ++k) {
        const int col = x2 > x1 ? static_cast<int>(k) + 2 : nstep + 1 - static_cast<int>(k);
        table.times[static_cast<size_t>(col)] = points[k];
        for (int i = 1; i <= nvar; ++i) table.states(i, col) = atPoints[k].at(static_cast<size_t>(i));
    }
    table.points = nstep + 1;
    return table;
}

}  // namespace num
