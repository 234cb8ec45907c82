/*
 * Picks a vector procedure by its code (27 to 37), turns the arguments into texts or numbers, and
 * passes them with the picture and the decimals setting to the vector routines. Each routine's
 * list of texts becomes result lines, which are also written to the calculator pane when there is
 * one. Any other code gives empty lines and writes nothing.
 */
#include "calculator/vecprocs_drivers.h"

#include <vector>

#include "numerics/ode.h"
#include "platform/dialogs.h"
#include "platform/richpane.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "shell/writer.h"
#include "text/globals.h"
#include "vectors/distload.h"
#include "vectors/ui/forcedraw.h"
#include "vectors/ui/vecdraw.h"
#include "vectors/vecplot.h"
#include "vectors/vecproc.h"

namespace calc {

namespace {

// Every argument as its text, in order, for the procedures that take a list of vectors of any
// length.
std::vector<std::string> Texts(std::span<const rt::Variant> args) {
    std::vector<std::string> v;
    v.reserve(args.size());
    for (const rt::Variant& a : args) v.push_back(a.ToText());
    return v;
}

// The index is 1-based and is checked against 1..args.size() by rt::CheckIndex before the argument
// is read.
const rt::Variant& Arg(std::span<const rt::Variant> args, std::size_t i) {
    rt::CheckIndex(static_cast<long long>(i), 1, static_cast<long long>(args.size()));
    return args[i - 1];
}
std::string TextArg(std::span<const rt::Variant> args, std::size_t i) { return Arg(args, i).ToText(); }
// A scalar argument: the text as typed converted to a number, not evaluated.
double NumberArg(std::span<const rt::Variant> args, std::size_t i) { return Arg(args, i).ToNumber(); }

// The lines are written only when UBound is above 0 and the calculator pane exists; they are
// returned either way.
text::ResultLines Write(const std::vector<std::string>& text) {
    text::ResultLines lines;
    for (const std::string& line : text) lines.Add(line);
    if (lines.UBound() > 0)
        if (plat::RichPane* pane = shell::Panes().rtbCalc) shell::WriteResults(*pane, lines);
    return lines;
}

}  // namespace

text::ResultLines RunVectorProcedure(int procedureCode, plat::Picture& pic, std::span<const rt::Variant> args,
                                     const std::string& density) {
    const int d = text::G().Decimals;
    switch (procedureCode) {
    // The count is checked before TextArg, so one or no vector gets this message and not an index
    // error; no arguments, for example, gives "Faltan los dos vectores."
    case 27:
        // Said as such: a missing vector is no fault of the vector typed.
        if (args.size() < 2)
            throw vec::VectorRefused(
                std::string(args.empty() ? "Faltan los dos vectores." : "Falta el segundo vector.") +
                " Esta operación combina dos vectores.");
        return Write(vecui::CombineTwoVectors(pic, TextArg(args, 1), TextArg(args, 2), d));
    case 28: return Write(vecui::SumVectors(pic, Texts(args), d));
    case 29: return Write(vecui::CombineVectors(pic, Texts(args), d));
    case 30: {
        // The texts are kept so that the report also gets how many vectors were summed.
        std::vector<std::string> texts = Texts(args);
        vec::MomentsResult r = vec::SumMoments(texts, d);
        return Write(vec::SumMomentsReport(r, texts.size(), d));
    }
    case 31: {
        // Argument 2 is the angle, read as a number; arguments 1 and 3 stay texts.
        double theta = NumberArg(args, 2);
        return Write(vecui::RotateVectorOrAxes(pic, theta, TextArg(args, 1), TextArg(args, 3), d));
    }
    case 32: return Write(vecui::SolveLinearCombination(pic, Texts(args), d));
    case 33: {
        std::string a = TextArg(args, 1);
        double ca = NumberArg(args, 2);
        std::string b = TextArg(args, 3);
        double cb = NumberArg(args, 4);
        return Write(vecui::VectorFromProjections(pic, a, ca, b, cb, d));
    }
    case 34: return Write(vecui::ReduceParallelForces1D(pic, Texts(args), d));
    case 35: return Write(vecui::ReduceParallelForces2D(pic, Texts(args), d));
    case 36: return Write(vecui::ReduceCoplanarForces(pic, Texts(args), d));
    case 37: {
        // The integrand is the trimmed density text, not an argument; arguments 1 and 2 are the
        // ends of the load.
        std::string text = rt::Trim(density);
        double x1 = NumberArg(args, 1);
        double x2 = NumberArg(args, 2);
        // An integration that gives up says where and what to change; the
        // run then fails as any other run-time error.
        auto integrate = [](const std::string& integrand, double a, double b) {
            // The outcome is returned even when it fails, so ReduceDistributedLoad sees the
            // refusal after the box is shown.
            rt::Outcome<num::FormulaIntegral> v = vec::SolveLoadIntegral(integrand, a, b);
            if (!v.ok())
                plat::MsgBox(QString::fromStdString(v.message()), plat::MsgButtons::OK,
                             QString::fromStdString(num::kOdeMessageTitle));
            return v;
        };
        return Write(vecui::ReduceDistributedLoad(pic, text, x1, x2, integrate, d));
    }
    default: return {};
    }
}

}  // namespace calc
