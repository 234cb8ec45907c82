/*
 * Routes each numeric procedure code to the code that computes it, shows any message in a box and
 * writes the result lines to the calculation pane. RunNumericProcedure fixes the angle unit for
 * the call and sends report procedures through Finish, graphs through RunGraph and fits through
 * RunFit. For procedures on f(x), NotedInRadians appends a radians note when the calculator is in
 * degrees. FitPolynomial takes the same fitting path for callers that already hold x and y,
 * handing the coefficients back through coef.
 */
#include "calculator/numprocs.h"

#include <QString>
#include <utility>

#include "calculator/args.h"
#include "calculator/eqnprocs.h"
#include "calculator/functable.h"
#include "calculator/graphs_draw.h"
#include "calculator/integprocs.h"
#include "calculator/lsq.h"
#include "calculator/lsq_draw.h"
#include "calculator/matrixprocs.h"
#include "calculator/rootprocs.h"
#include "numerics/expression.h"
#include "numerics/jumps.h"
#include "numerics/ode.h"
#include "platform/dialogs.h"
#include "platform/picture.h"
#include "platform/richpane.h"
#include "runtime/numtext.h"
#include "shell/defaults.h"
#include "shell/writer.h"
#include "text/globals.h"

namespace calc {

namespace {

// These are the codes the switch below sends to roots, tables, derivatives, the integral and
// graphs, all of which evaluate f(x).
bool OnFunctionOfX(int code) { return code == 9 || (code >= 13 && code <= 22); }

// What a result of a procedure on f(x) adds while the calculator is in
// degrees and f reads the angle unit: the procedures read f's angles in
// radians, as the calculus they do needs, and say so.
const char kRadiansNote[] =
    "Las funciones trigonométricas de f(x) toman sus ángulos en radianes en este procedimiento, aunque la "
    "calculadora esté en grados.";
// The reason given to IgnoreError when errors from compiling f are swallowed: a refused formula
// has already been reported by its procedure.
constexpr char kCompiledElsewhere[] = "a formula that does not compile is refused by the procedure itself";

ProcReport NotedInRadians(ProcReport r, const std::string& function, bool userDegrees) {
    // No note goes on a stopped report, on a run in radians, or on a report with no lines (UBound
    // 0, which Write also treats as nothing to write).
    if (r.stop || !userDegrees || r.lines.UBound() == 0) return r;
    bool reads = false;
    // f is compiled again with errors off, and only to ask whether it reads the angle unit; if it
    // fails to compile, reads stays false.
    rt::IgnoreError(kCompiledElsewhere, [&] {
        num::CExpression e;
        e.RaiseErrors = false;
        e.SetExpression(function);
        reads = e.ErrorCode() == 0 && num::ReadsAngleUnit(e);
    });
    if (reads) r.lines.Add(kRadiansNote);
    return r;
}

// A formula refused for not compiling also says how to type the letters the
// expression box's hot keys kept out of it.
void Show(const std::string& message, const std::string& hint) {
    if (message.empty()) return;
    // The hint is added only to messages that contain kCorrectExpression, and only when there is a
    // hint.
    const bool formula = message.find(kCorrectExpression) != std::string::npos;
    plat::MsgBox(QString::fromStdString(formula && !hint.empty() ? message + kCrLf + hint : message));
}

void Write(const text::ResultLines& lines) {
    if (lines.UBound() == 0) return;
    if (plat::RichPane* pane = shell::Panes().rtbCalc) shell::WriteResults(*pane, lines);
}

// The message is shown even when the report goes on to write lines; a stopped report clears
// completed and writes nothing.
NumericRun Finish(const NumericRequest& req, const ProcReport& r) {
    Show(r.message, req.expressionHint);
    NumericRun run;
    if (r.stop) {
        run.completed = false;
        return run;
    }
    Write(r.lines);
    run.lines = r.lines;
    return run;
}

PlotFrame Frame() {
    const shell::SharedState& s = shell::Shared();
    // A side of 0 or less means no frame has been set, so the default PlotFrame is used.
    if (s.PlotSide <= 0) return PlotFrame{};
    return PlotFrame{s.PlotLeft, s.PlotBottom, s.PlotSide};
}

NumericRun RunGraph(int code, const NumericRequest& req) {
    // The buffers of the last graph, handed to the next one: a long curve
    // drawn again and again then reuses memory it has touched. Only their
    // memory is kept; SampleCurve empties them before it writes a sample.
    thread_local CurveSamples spare;
    // The spare buffers are moved into SampleCurve and are given buffers back only after a
    // drawing, from the laid-out points.
    rt::Outcome<CurveSamples> c = SampleCurve(code, req.expression, req.args, std::move(spare));
    NumericRun run;
    if (!c.ok()) {
        Show(c.message(), req.expressionHint);
        run.completed = false;
        return run;
    }
    if (req.pic) {
        const PlotFrame frame = Frame();
        req.pic->Cls();
        PointsGraph g = LayoutGraphPoints(std::move(c.value()), kCurveBlue, frame.left, true, frame, text::G().Decimals,
                                          PictureTextWidth(*req.pic));
        DrawGraphPoints(*req.pic, g);
        spare = CurveSamples{std::move(g.px), std::move(g.py)};
    }
    return run;
}

NumericRun RunFit(int code, const NumericRequest& req) {
    const rt::Outcome<FitRequest> request = PrepareFit(code, req.args);
    NumericRun run;
    if (!request.ok()) {
        Show(request.message(), req.expressionHint);
        run.completed = false;
        return run;
    }
    const FitRequest& f = *request;
    const int decimals = text::G().Decimals;
    const rt::Outcome<PolyFit> fit = FitPolynomialCoefs(f.degree, f.x, f.y);
    // A refused request clears completed, but a refused fit only shows its message and leaves run
    // as it was built.
    if (!fit.ok()) {
        Show(fit.message(), req.expressionHint);
        return run;
    }
    if (req.pic) DrawFit(*req.pic, LayoutFit(*fit, f.x, f.y, Frame(), decimals, PictureTextWidth(*req.pic), f.curve));
    run.lines = {FitReport(*fit, f.x, f.y, decimals, f.curve)};
    Write(run.lines);
    return run;
}

}  // namespace

bool IsNumericProcedure(int code) {
    return code == 1 || code == 2 || (code >= 5 && code <= 9) || (code >= 13 && code <= 26);
}

NumericRun RunNumericProcedure(int code, const NumericRequest& req) {
    // userDegrees must be read before the scope is made: for f(x) codes the scope switches to
    // radians, and a later read would always see radians.
    const bool userDegrees = num::AngleFactor != num::kRadians;
    num::AngleUnitScope unit(OnFunctionOfX(code) ? num::kRadians : num::AngleFactor);
    const int decimals = text::G().Decimals;
    const std::string function = rt::Trim(req.expression);
    switch (code) {
    case 1: return Finish(req, DeterminantReport(req.args, req.selRows, decimals));
    case 2: return Finish(req, LinearSystemReport(req.args, req.selRows, decimals));
    case 5: return Finish(req, QuadraticReport(req.args, decimals));
    case 6: return Finish(req, SquareQuadraticReport(req.args, decimals));
    case 7: return Finish(req, CubicReport(req.args, decimals));
    case 8: return Finish(req, TrigEquationReport(req.args, decimals));
    case 9: return Finish(req, NotedInRadians(RootsReport(function, req.args), function, userDegrees));
    case 13:
    case 14:
    case 15:
    case 16:
        return Finish(req, NotedInRadians(TabulateFunction(code, function, req.args, decimals), function, userDegrees));
    case 17: return Finish(req, NotedInRadians(FirstDerivativesReport(function, req.args), function, userDegrees));
    case 18:
        // Codes 18 and 19 receive the expression untrimmed; the radians check still uses the
        // trimmed text.
        return Finish(req, NotedInRadians(SecondDerivativeReport(req.expression, req.args), function, userDegrees));
    case 19: return Finish(req, NotedInRadians(IntegralReport(req.expression, req.args), function, userDegrees));
    case 20:
    case 21:
    case 22: return RunGraph(code, req);
    case 23:
    case 24:
    case 25:
    case 26: return RunFit(code, req);
    // An unknown code returns a default NumericRun without showing or writing anything.
    default: return {};
    }
}

text::ResultLines FitPolynomial(int degree, std::span<const double> x, std::span<const double> y,
                                std::vector<double>& coef, bool draw, bool report, plat::Picture* pic) {
    // coef is left unchanged on a refusal. Drawing needs both draw and a picture, and report false
    // returns empty lines once coef is set. No curve is passed, so the plot and report use their
    // defaults.
    const rt::Outcome<PolyFit> fit = FitPolynomialCoefs(degree, x, y);
    if (!fit.ok()) {
        Show(fit.message(), {});
        return {};
    }
    coef = fit->coef;
    const int decimals = text::G().Decimals;
    if (draw && pic) DrawFit(*pic, LayoutFit(*fit, x, y, Frame(), decimals, PictureTextWidth(*pic)));
    if (!report) return {};
    text::ResultLines lines{FitReport(*fit, x, y, decimals)};
    Write(lines);
    return lines;
}

}  // namespace calc
