/*
 * Runs an ODE integration between settings.x1 and settings.x2 by handing the law, the start values
 * and a DriveSettings built from the settings to Drive. On failure the refusal is Drive's own
 * message when rough is set; otherwise SeekStop fills the MotionStop and MotionMessage words the
 * refusal. On success the run statistics are copied into run if one is given, and the end state is
 * returned. The other functions word the refusal messages and round a point to the digits its span
 * supports.
 */
#include "numerics/ode.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "numerics/ode_drive.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"

namespace num {

using namespace ode_detail;

std::string TooManyStepsMessage(double x1, double x2) {
    // The ends are ordered with min and max, so a run from 5 to 1 still reads "entre 1 y 5".
    return "No pude completar la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + " en " + std::to_string(kMaxSteps) +
           " pasos: la fórmula varía demasiado rápido.\r\nRevisa la fórmula o toma un intervalo más corto.";
}

double ShownPoint(double t, double span) { return ShownPoint(t, span, 0); }

// The digits that hold of a point known to a ten-millionth of its span, and
// to a place whose unit is at least `within` (so within half of it).
double ShownPoint(double t, double span, double within) {
    // A zero, negative, NaN or infinite span leaves t unrounded.
    if (!(span > 0) || !std::isfinite(span)) return t;
    // With span 2 and within 0 the allowed error is 1e-7; with within 0.01 it is 0.005 instead,
    // whichever is larger.
    return rt::RoundToError(t, std::max(5e-8 * span, within / 2));
}

std::string ImpreciseIntegralMessage(double x1, double x2, double at, const std::string& var) {
    const std::string where = std::isfinite(at) ? "cerca de " + var + " = " + rt::NumberText(at)
                                                : std::string("en algún punto del intervalo");
    return "No alcancé la precisión pedida en la integración entre " + rt::NumberText(std::min(x1, x2)) + " y " +
           rt::NumberText(std::max(x1, x2)) + ": la fórmula crece sin límite o cambia demasiado rápido " + where +
           ".\r\nRevisa la fórmula o toma un intervalo que no incluya ese punto.";
}

rt::Outcome<std::vector<double>> ODEInt(const OdeLaw& law, const std::vector<double>& ystart,
                                        const OdeSettings& settings, bool* stepsRanOut, OdeRun* run, OdeScan* scan) {
    const double x1 = settings.x1, x2 = settings.x2;
    // This is cleared before any return, so a refusal at the start never leaves an earlier true
    // behind.
    if (stepsRanOut) *stepsRanOut = false;
    if (const auto refusal = StartRefusal(law, ystart, x1)) return rt::Outcome<std::vector<double>>::Refusal(*refusal);
    MotionStop stop;
    DriveSettings drive;
    drive.x1 = x1;
    drive.x2 = x2;
    drive.eps = settings.eps;
    drive.h1 = settings.h1;
    drive.hmin = settings.hmin;
    drive.maxSteps = kMaxMotionSteps;
    drive.pathSteps = settings.pathSteps;
    const rt::Outcome<AdaptiveEnd> end = Drive(law, ystart, drive, &stop, stepsRanOut, scan);
    // In rough mode SeekStop is skipped, and Drive's message is passed on as it is.
    if (!end.ok() && settings.rough) return rt::Outcome<std::vector<double>>::Refusal(end.message());
    if (!end.ok()) {
        SeekStop(stop, law, ystart, x1, x2, settings.eps, settings.h1);
        return rt::Outcome<std::vector<double>>::Refusal(MotionMessage(stop, x1, x2));
    }
    if (run)
        *run = OdeRun{end->steps, end->switched, end->chosen, end->cutShare, end->crossings,
                      end->xLo,   end->xHi,      end->vLo,    end->vHi};
    // These three fields are not part of the aggregate above, so they are set one by one.
    if (run) run->shallowTurn = end->shallowTurn, run->shallowFrom = end->shallowFrom, run->holds = end->holds;
    std::vector<double> state = ystart;
    // Index 0 of ystart is kept, and the entries from 1 on take the end state of the drive.
    std::copy(end->y.begin() + 1, end->y.end(), state.begin() + 1);
    return state;
}

}  // namespace num
