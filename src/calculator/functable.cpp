#include "calculator/functable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <future>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "calculator/helddigits.h"
#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/mathutil.h"
#include "runtime/numtext.h"

namespace calc {

namespace {

// The value of the compiled formula at the given point, or the words that
// say it cannot be computed there (never a blank value).
const char kNoValue[] = "no se puede calcular";
std::string ValueText(num::CExpression& e, bool usable, std::initializer_list<double> point) {
    if (!usable) return kNoValue;
    try {
        return e.Value(point).ToText();
    } catch (const rt::RuntimeError&) { return kNoValue; }
}

// The step the derivative procedures start from.
constexpr double kFirstStep = 0.5;
// How many times longer than the steps that served x those beside it start.
constexpr double kBesideStart = 16;
// How far beyond its estimate a derivative's error is taken to reach, as
// for every derivative the program shows.
constexpr double kDerivativeMargin = 4;
const char kNoDigit[] = "sin cifras seguras";

// A derivative as shown: its value, and the bound of its error (infinite
// where none is known).
struct Derivative {
    double value = 0;
    double bound = 0;
};

// The derivative of f (order 1 or 2) at x, with a bound of its error: the
// extrapolation's own estimate, or how far the estimates at points a few
// units of x's last place on either side move from it, the larger, with a
// margin. The rounding of f's values (a product rounded before a sine, as
// in SEN(100*X) far from 0) can make the estimate at x agree with itself
// and still be off; beside x it is off differently, while the derivative
// itself moves by far less (the mean of the two sides by the square of that
// distance). A point beside x where f has no value (at the edge of its
// domain) is not read. `nearby` holds the start x's value came from and the
// rounding of f's values that x's derivative read: the points beside make
// their estimates from that start, taking the rounding at the same offsets.
// How many units of x's last place the points beside x lie from it.
constexpr int kBesideUlps[] = {3, 11};

// The point `ulps` doubles from x towards `towards`.
double Beside(double x, int ulps, double towards) {
    for (int k = 0; k < ulps; ++k) x = std::nextafter(x, towards);
    return x;
}

Derivative DerivativeOf(num::CExpression& f, double x, int order, const num::DerivativeAt& at,
                        const std::vector<num::Cut>& cuts, num::RoundingNearby& nearby) {
    nearby.keep = false;
    const num::DerivativeEstimate d = at.estimate;
    // Where that start does not serve them (it would reach a change of law),
    // the points beside see f on the scale x does: their own differences
    // start a few times longer than the steps that served x.
    const double start = at.step > 0 ? std::min(kFirstStep, kBesideStart * at.step) : kFirstStep;
    double spread = 0;
    for (int ulps : kBesideUlps) {
        const double above = Beside(x, ulps, std::numeric_limits<double>::infinity()),
                     below = Beside(x, ulps, -std::numeric_limits<double>::infinity());
        try {
            const num::DerivativeEstimate a =
                num::DerivativeWhereExists(f, above, order, start, num::DerivativeWork::Full, &cuts, 0, &nearby)
                    .estimate;
            const num::DerivativeEstimate b =
                num::DerivativeWhereExists(f, below, order, start, num::DerivativeWork::Full, &cuts, 0, &nearby)
                    .estimate;
            spread = std::max(spread, std::fabs((a.value + b.value) / 2 - d.value));
        } catch (const rt::RuntimeError&) { continue; }  // x is at the edge of f's domain
    }
    return {d.value, kDerivativeMargin * std::max(d.err, spread)};
}

// Whether a derivative known within `bound` of 0 may be shown as 0: a 0 is
// read as its units digit, and no power of ten can say of a 0 that only a
// coarser place holds (3*X+1E20, whose values are rounded by 16384, or
// TAN(X) a hair from its pole, hold no digit of their slope).
bool ZeroShows(double bound) { return 2 * bound <= 1; }

std::string HeldDerivativeText(const Derivative& d, bool zeroHolds);

// Where f changes its law within the derivatives' reach of x, as far as
// the derivative at x and those a few units of its last place beside it,
// which share them, read them.
std::vector<num::Cut> CutsAbout(const num::CExpression& f, double x) {
    const auto var = f.Variable(1);
    if (!var) return {};
    const double reach = num::DerivativeReach(x), farthest = *std::max_element(kBesideUlps, std::end(kBesideUlps));
    return num::CutsAbout(f, var->Name, x - reach, x + reach,
                          Beside(x, farthest, -std::numeric_limits<double>::infinity()),
                          Beside(x, farthest, std::numeric_limits<double>::infinity()));
}

// Where the derivative does not exist, the words that say so, with each
// side's value to the digits that hold where it has one; nothing where it
// exists or no step resolves it (its digits say so).
std::optional<std::string> NoDerivativeText(const num::DerivativeAt& at, double x) {
    using Kind = num::DerivativeAt::Kind;
    if (at.kind == Kind::Value || at.kind == Kind::Unresolved) return std::nullopt;
    if (at.kind == Kind::NoValueAtPoint) return "no existe: la función no tiene valor en x = " + rt::NumberText(x);
    auto side = [](const std::optional<num::DerivativeEstimate>& d) -> std::optional<std::string> {
        if (!d) return std::nullopt;
        const Derivative shown{d->value, kDerivativeMargin * d->err};
        // A side's derivative within its bound of 0 is 0 there.
        const std::string text = HeldDerivativeText(shown, ZeroShows(shown.bound));
        if (text == kNoDigit) return std::nullopt;
        return text;
    };
    const auto left = side(at.left), right = side(at.right);
    const std::string s = "no existe: las diferencias a cada lado no se acercan a un mismo valor";
    if (left && right) return s + " (por la izquierda, " + *left + "; por la derecha, " + *right + ")";
    if (left) return s + " (por la izquierda, " + *left + ")";
    if (right) return s + " (por la derecha, " + *right + ")";
    return s;
}

// Whether f is flat at x to within `bound` in its derivative of the given
// order, as far as the differences (second differences) over the shortest
// steps tell: a few units of x's last place, and four times that, each within
// the bound and the rounding of f's values. A smooth f is; at a pole, a jump
// or a point with no value between branches (TAN(X) a hair from its pole)
// the differences grow past any rounding, and a derivative shown as 0 there
// would be no value at all. Where the values there hold no digit (SENH(X)
// beside 0, rounded as 1 is), the steps are lengthened four times at a time
// until they do, up to a millionth of x's size (or of 1), and the
// differences are held to that rounding.
bool FlatWithin(num::CExpression& f, double x, int order, double bound) {
    constexpr double kValueUlps = 16;
    constexpr double kLongest = 1e-6;
    const double eps = std::numeric_limits<double>::epsilon();
    // Near 0 the steps stay long enough for their squares to be doubles.
    constexpr double kLeastUnit = 1e-100;
    const double unit = std::max(num::Ulp(x), kLeastUnit);
    const std::optional<double> fx = num::TryValue(f, x);
    if (order == 2 && !fx) return false;
    struct Read {
        double above, below, fa, fb, size, rounding;
        bool holds;  // the values hold a digit (or are 0 with no rounding, X^4 beside 0)
    };
    auto read = [&](double s) -> std::optional<Read> {
        const double above = x + s, below = x - s;
        const std::optional<double> fa = num::TryValue(f, above), fb = num::TryValue(f, below);
        if (!fa || !fb) return std::nullopt;
        const double size = std::max({std::fabs(*fa), std::fabs(*fb), fx ? std::fabs(*fx) : 0.0});
        const std::optional<double> ra = num::EvaluationRounding(f, above), rb = num::EvaluationRounding(f, below);
        if (!ra || !rb) return std::nullopt;
        const double rounding = std::max(*ra, *rb);
        return Read{above, below, *fa, *fb, size, rounding, rounding < size / 2 || (size == 0 && rounding == 0)};
    };
    double first = 16 * unit;
    bool lengthened = false;
    for (;;) {
        const std::optional<Read> r = read(first);
        if (!r) return false;
        if (r->holds) break;
        // Values that hold no digit say nothing of the slope between them.
        if (4 * first > kLongest * std::max(1.0, std::fabs(x))) return false;
        first *= 4;
        lengthened = true;
    }
    // The slope at the shorter step, and whether it lay within the bound:
    // a slope that is 0 at x and grows away from it ((X-1)*ABS(X-1) at 1)
    // is flat there when the longer step's is at least twice as far out.
    // Where the steps were lengthened until the values held a digit, the
    // shorter step may lie where a slope 0 at x has grown past the bound
    // already (SENH(X)^3 at 0): there the longer step's slope must grow.
    std::optional<double> shorter;
    bool shorterOutside = false;
    for (double s : {first, 4 * first}) {
        const std::optional<Read> r = read(s);
        if (!r || !r->holds) return false;
        const double width = r->above - r->below;
        const double difference =
            order == 1 ? (r->fa - r->fb) / width : 4 * (r->fa - 2 * *fx + r->fb) / (width * width);
        const double values =
            lengthened ? std::max(r->rounding, kValueUlps * eps * r->size) : kValueUlps * eps * r->size;
        const double noise = values * (order == 1 ? 1 / width : 16 / (width * width));
        if (!std::isfinite(difference)) return false;
        const bool within = std::fabs(difference) <= bound + noise;
        const bool growsAway = shorter && 2 * std::fabs(*shorter) <= std::fabs(difference);
        if (!shorter && !within && lengthened)
            shorterOutside = true;
        else if (shorterOutside ? !growsAway : !within && !growsAway)
            return false;
        shorter = difference;
    }
    return true;
}

// A derivative to the digits that hold (HeldText). kNoDigit where its error
// leaves none: it is not finite, or the value rounds to 0 where the
// derivative is not known to be 0 to its units digit (`zeroHolds`).
std::string HeldDerivativeText(const Derivative& d, bool zeroHolds) {
    if (!std::isfinite(d.bound)) return kNoDigit;
    const double shown = RoundToError(d.value, d.bound);
    if (shown == 0) return d.bound == 0 || zeroHolds ? "0" : kNoDigit;
    return HeldText(d.value, d.bound);
}

// An error bound as shown: two significant digits, rounded up so that it
// stays a bound.
std::string BoundText(double bound) {
    if (bound == 0) return "0";
    int exponent = static_cast<int>(std::floor(std::log10(bound)));
    const double unit = std::pow(10.0, exponent - 1);
    if (unit >= std::numeric_limits<double>::min()) return rt::NumberText(std::ceil(bound / unit * (1 - 1e-12)) * unit);
    // A unit below the smallest normal double holds few digits: the two
    // digits are taken from the bound scaled up by 10^300, and written.
    int digits = static_cast<int>(std::ceil(bound * 1E300 / std::pow(10.0, exponent + 299) * (1 - 1e-12)));
    if (digits >= 100) {
        digits = 10;
        ++exponent;
    }
    char text[32];
    if (digits % 10 == 0)
        std::snprintf(text, sizeof text, "%dE-%02d", digits / 10, -exponent);
    else
        std::snprintf(text, sizeof text, "%d.%dE-%02d", digits / 10, digits % 10, -exponent);
    return text;
}

}  // namespace

double TableRowCount(double x1, double x2, double dx) {
    const double q = std::fabs(x2 - x1) / dx;
    if (!std::isfinite(q)) return std::numeric_limits<double>::infinity();
    double whole = std::floor(q);
    const double next = whole + 1;
    if (next - q <= 1e-9 * std::fabs(next)) whole = next;
    return whole + 1;
}

ProcReport TabulateFunction(int procedureCode, std::string_view function, std::span<const rt::Variant> args,
                            int decimals) {
    std::string source(function);
    if (procedureCode == 14) source += "+0*X+0*Y";
    if (procedureCode == 15) source += "+0*X+0*Y+0*Z";
    num::CExpression e;
    bool usable = true;
    try {
        e.SetExpression(source);
        usable = e.ErrorCode() == 0;
    } catch (const rt::RuntimeError&) { usable = false; }
    const int n = static_cast<int>(args.size());
    auto R = [&](int i) { return rt::RoundedText(NumArg(args, i), decimals); };
    std::string rows;
    switch (procedureCode) {
    case 13:
        for (int i = 1; i <= n; ++i) rows += "f(" + R(i) + ") = " + ValueText(e, usable, {NumArg(args, i)}) + kCrLf;
        break;
    case 14:
        for (int i = 1; i <= n / 2; ++i)
            rows += "f(" + R(2 * i - 1) + ", " + R(2 * i) +
                    ") = " + ValueText(e, usable, {NumArg(args, 2 * i - 1), NumArg(args, 2 * i)}) + kCrLf;
        break;
    case 15:
        for (int i = 1; i <= n / 3; ++i)
            rows += "f(" + R(3 * i - 2) + ", " + R(3 * i - 1) + ", " + R(3 * i) + ") = " +
                    ValueText(e, usable, {NumArg(args, 3 * i - 2), NumArg(args, 3 * i - 1), NumArg(args, 3 * i)}) +
                    kCrLf;
        break;
    case 16: {
        const double x1 = NumArg(args, 1), x2 = NumArg(args, 2), dx = NumArg(args, 3);
        if (dx == 0) return ProcReport::Stop("El incremento no puede ser cero.");
        const double m = TableRowCount(x1, x2, dx);
        if (m <= 0) return ProcReport::Stop("Error en los datos.");
        if (m > kMaxTableRows) return ProcReport::Stop("Cálculo máximo 100 valores.");
        for (int i = 1; i <= static_cast<int>(m); ++i) {
            const double x = x1 + (i - 1) * dx;
            rows += "f(" + rt::NumberText(x) + ") = " + ValueText(e, usable, {x}) + kCrLf;
        }
        break;
    }
    default: return {};
    }
    ProcReport out;
    out.lines = {"Función: " + QuoteFunction(function) + kCrLf + rows};
    return out;
}

namespace {

// The row of procedure 17 for its i-th point: the first derivative there
// with the bound of its error, or why there is none.
std::string DerivativeRow(num::CExpression& e, std::span<const rt::Variant> args, int i) {
    const double x = NumArg(args, i);
    const std::vector<num::Cut> cuts = CutsAbout(e, x);
    num::RoundingNearby nearby;
    const num::DerivativeAt at =
        num::DerivativeWhereExists(e, x, 1, kFirstStep, num::DerivativeWork::Full, &cuts, 0, &nearby);
    if (const auto none = NoDerivativeText(at, x)) return "f '(" + ArgText(args, i) + ") = " + *none + kCrLf;
    Derivative d = DerivativeOf(e, x, 1, at, cuts, nearby);
    // A derivative that no step resolves holds no digit, whatever its
    // differences agree on, and has no bound.
    const bool resolved = at.kind != num::DerivativeAt::Kind::Unresolved;
    if (!resolved) d.bound = std::numeric_limits<double>::infinity();
    // (Whether f is flat at x matters only for a value that rounds to 0.)
    const bool roundsToZero = std::isfinite(d.bound) && d.bound != 0 && RoundToError(d.value, d.bound) == 0;
    const std::string shown =
        resolved ? HeldDerivativeText(d, roundsToZero && ZeroShows(d.bound) && FlatWithin(e, x, 1, d.bound))
                 : std::string(kNoDigit);
    std::string row = "f '(" + ArgText(args, i) + ") = " + shown;
    // Where no digit holds, no value is shown for the bound to be that
    // of: it is how far the derivative may lie from 0.
    if (std::isfinite(d.bound))
        row += "        (" + BoundText(shown == kNoDigit ? std::fabs(d.value) + d.bound : d.bound) + ")";
    return row + kCrLf;
}

// How many threads share a list of `count` points: one for a short list,
// where starting threads costs more than it saves.
int WorkersFor(int count) {
    constexpr int kPointsPerWorker = 64, kMostWorkers = 4;
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    return std::clamp(std::min(cores, count / kPointsPerWorker), 1, kMostWorkers);
}

}  // namespace

ProcReport FirstDerivativesReport(std::string_view function, std::span<const rt::Variant> args) {
    num::CExpression e;
    e.SetExpression(function);
    if (e.ErrorCode() != 0) {
        ProcReport stop = ProcReport::Stop(CorrectExpression(e.ErrorDescription(), function));
        e.ClearError();
        return stop;
    }
    // Each point's row depends on that point alone: a long list is shared out
    // in runs among a few threads, each with its own copy of the formula.
    const int count = static_cast<int>(args.size());
    std::vector<std::string> rowsAt(static_cast<size_t>(count));
    auto runOf = [&](num::CExpression& f, int first, int last) {
        for (int i = first; i <= last; ++i) rowsAt[static_cast<size_t>(i - 1)] = DerivativeRow(f, args, i);
    };
    const int workers = WorkersFor(count);
    std::vector<std::future<void>> others;
    const int share = (count + workers - 1) / workers;
    // The unit in force is each thread's own: the workers take this one's.
    const double unit = num::AngleFactor;
    for (int w = 1; w < workers; ++w) {
        const int first = 1 + w * share, last = std::min(count, (w + 1) * share);
        if (first > last) break;
        others.push_back(std::async(std::launch::async, [&, first, last] {
            const num::AngleUnitScope callers(unit);
            num::CExpression f;
            f.SetExpression(function);
            runOf(f, first, last);
        }));
    }
    runOf(e, 1, std::min(count, share));
    for (std::future<void>& o : others) o.get();
    std::string rows;
    for (const std::string& r : rowsAt) rows += r;
    ProcReport out;
    out.lines = {std::string("Derivada(s) de la función ") + kCrLf + "f(x) = " + QuoteFunction(function) + kCrLf +
                 rows};
    return out;
}

ProcReport SecondDerivativeReport(std::string_view text, std::span<const rt::Variant> args) {
    num::CExpression e;
    e.SetExpression(rt::Trim(text));
    if (e.ErrorCode() != 0) {
        ProcReport stop = ProcReport::Stop(CorrectExpression(e.ErrorDescription(), text));
        e.ClearError();
        return stop;
    }
    const std::string head =
        std::string("Segunda derivada de la función ") + kCrLf + "f(x) = " + QuoteFunction(text) + kCrLf;
    if (args.size() != 1 && args.size() != 2) return {};
    const double x = NumArg(args, 1);
    // Each step's five-point value shows the digits in which it agrees with
    // the second derivative: its distance to the extrapolated one, and that
    // one's own error, bound it. A value within that bound of 0 is 0 only
    // where the extrapolated one is.
    std::optional<Derivative> reference;
    bool zeroHolds = false;
    // Where the second derivative does not exist (nor where the first does
    // not), each step says so in place of its value.
    const std::vector<num::Cut> cuts = CutsAbout(e, x);
    num::RoundingNearby nearby;
    const num::DerivativeAt second =
        num::DerivativeWhereExists(e, x, 2, kFirstStep, num::DerivativeWork::Full, &cuts, 0, &nearby);
    std::optional<std::string> none =
        NoDerivativeText(num::DerivativeWhereExists(e, x, 1, kFirstStep, num::DerivativeWork::Full, &cuts), x);
    if (!none) none = NoDerivativeText(second, x);
    auto line = [&](const std::string& h, double step) {
        const std::string start = ";e = " + h + ":   f ''(" + ArgText(args, 1) + ") = ";
        if (none) {
            if (step == 0) rt::Raise(rt::ErrorCode::DivisionByZero);
            return start + *none;
        }
        double d = 0;
        try {
            d = num::SecondDeriv5Pt(e, step, x);
        } catch (const rt::RuntimeError& error) {
            // A step of 0 is refused, and an overflow named; a step whose
            // points meet one where f has no value (1/(X-1) at 1.0001 with
            // 0.0001) gives none.
            if (step == 0 || error.code() == rt::ErrorCode::Overflow) throw;
            return start + kNoValue;
        }
        if (!reference) {
            reference = DerivativeOf(e, x, 2, second, cuts, nearby);
            zeroHolds = std::isfinite(reference->bound) && RoundToError(reference->value, reference->bound) == 0 &&
                        ZeroShows(reference->bound) && (reference->bound == 0 || FlatWithin(e, x, 2, reference->bound));
        }
        if (second.kind == num::DerivativeAt::Kind::Unresolved) return start + kNoDigit;
        const Derivative shown{d, std::fabs(d - reference->value) + reference->bound};
        return start + HeldDerivativeText(shown, zeroHolds);
    };
    ProcReport out;
    if (args.size() == 1) {
        static constexpr double kSteps[] = {0.1, 0.01, 0.001, 0.0001, 0.00001};
        out.lines = text::ResultLines(5);
        for (int k = 1; k <= 5; ++k) out.lines[k] = line(rt::NumberText(kSteps[k - 1]), kSteps[k - 1]);
        out.lines[1] = head + out.lines[1];
    } else {
        out.lines = {head + line(ArgText(args, 2), NumArg(args, 2))};
    }
    return out;
}

}  // namespace calc
