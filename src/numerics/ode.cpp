#include "numerics/ode.h"

#include "numerics/ode_internal.h"

#include <algorithm>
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
                    // sign across it, as across a pole, once the law has
                    // grown beyond what the last fruitless search read (each
                    // hit of a stiff wall reads about the same).
                    const double read = w.largestRead, stray = w.strayLast;
                    const bool strayed = w.strayed;
                    w.Derivs(nvar, x, y.data(), scratch.data());
                    const double f0 = dydx[static_cast<size_t>(nvar)], f1 = scratch[static_cast<size_t>(nvar)];
                    w.largestRead = read;
                    w.strayLast = stray;
                    w.strayed = strayed;
                    search = ((crawling || read > kPoleSearch * lawScale) &&
                              (std::fabs(f1) > std::fabs(f0) || read > kRegrowth * searchedUpTo)) ||
                             ((f0 * f1 < 0 || read > 2 * std::max(std::fabs(f0), std::fabs(f1))) &&
                              read > kRegrowth * searchedUpTo);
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
                    if (std::isfinite(at)) {
                        motion->kind = MotionStop::kUnbounded;
                        motion->t = from + at * reach;
                        motion->within = std::fabs(reach);
                        motion->x = yEnd[1];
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

double ShownPoint(double t, double span, double within) { return ShownPoint(t, std::max(span * 1e-6, within) * 1e6); }

std::string MotionMessage(const MotionStop& stop, double t0, double t, bool graph) {
    const std::string asked = rt::NumberText(t), start = rt::NumberText(t0);
    if (stop.kind == MotionStop::kStepsRanOut)
        return "No pude seguir el movimiento de t = " + start + " a t = " + asked + " en " +
               std::to_string(kMaxMotionSteps) + " pasos: la ley cambia demasiado rápido.\r\n" +
               (graph ? "Grafica un intervalo más corto o más cercano a t = " + start + "."
                      : "Pide los valores en un instante más cercano a t = " + start + ".");
    const double span = std::fabs(t - t0);
    const std::string at = rt::NumberText(ShownPoint(stop.t, span, stop.within));
    std::string why;
    if (stop.overflow)
        why = "la posición o la velocidad crecen sin límite";
    else if (stop.readsState)
        why = "la ley crece sin límite en x = " + rt::NumberText(ShownPoint(stop.x, std::fabs(stop.x), stop.withinX));
    else
        why = "la ley crece sin límite";
    const std::string side = t >= t0 ? "antes" : "después";
    return "El movimiento no puede pasar de t = " + at + ": allí " + why + ".\r\n" +
           (graph ? "Grafica un intervalo que termine " + side + " de ese instante."
                  : "Pide los valores " + side + " de ese instante.");
}

std::string ImpreciseIntegralMessage(double x1, double x2, double at, const std::string& var) {
    const std::string where = std::isfinite(at) ? "cerca de " + var + " = " + rt::NumberText(at)
                                                : std::string("en algún punto del intervalo");
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + ": la fórmula crece sin límite o cambia demasiado rápido " + where +
           ".\r\nRevisa la fórmula o toma un intervalo que no incluya ese punto.";
}

namespace {

// A motion stopped at a point where its law grows without bound is
// integrated again with a tolerance a hundred times tighter: the point is
// named to the digits on which the two agree, and no finer than the steps
// knew it.
void Confirm(MotionStop& stop, const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2, double eps,
             double h1) {
    if (stop.kind != MotionStop::kUnbounded) return;
    MotionStop again;
    const rt::Outcome<AdaptiveEnd> end =
        Drive(law, ystart, x1, x2, eps / 100, h1, 0.0, "t", kMaxMotionSteps, kSizeShare, nullptr, &again);
    if (end.ok() || again.kind != MotionStop::kUnbounded) return;
    stop.within = std::max({stop.within, again.within, std::fabs(stop.t - again.t)});
    stop.withinX = std::fabs(stop.x - again.x);
    stop.t = again.t;
    stop.x = again.x;
}

}  // namespace

rt::Outcome<std::vector<double>> ODEInt(const OdeLaw& law, const std::vector<double>& ystart, double x1, double x2,
                                        double eps, double h1, double hmin, bool* stepsRanOut, OdeRun* run,
                                        OdeScan* scan) {
    MotionStop stop;
    rt::Outcome<AdaptiveEnd> end = Drive(law, ystart, x1, x2, eps, h1, hmin, "t", kMaxMotionSteps, kSizeShare,
                                         stepsRanOut, &stop, nullptr, nullptr, scan);
    if (!end.ok()) {
        Confirm(stop, law, ystart, x1, x2, eps, h1);
        return rt::Outcome<std::vector<double>>::Refusal(MotionMessage(stop, x1, x2));
    }
    if (run) *run = OdeRun{end->steps, end->switched, end->chosen, end->cutShare};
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
