// The numeric procedures run as the calculation dispatch runs them: what
// reaches the result pane and the results log, the message boxes, the
// drawing picture and the angle factor.
#include "calculator/numprocs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "numerics/expression.h"
#include "platform/qstring_print.h"
#include "procedure_fixture.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "shell/defaults.h"
#include "support/grab.h"

namespace {

using rt::Variant;
using Args = std::vector<Variant>;

// Each test starts with the plot frame in the shared state set to left 48, bottom 42, side 301,
// and with the angle unit in degrees. The constructor saves the shared state before changing it,
// and the destructor puts it back, so later tests see the frame they had before.
class NumericProcedures : public calctest::ProcedureRun {
protected:
    NumericProcedures() {
        savedShared = shell::Shared();
        shell::Shared().PlotLeft = 48;
        shell::Shared().PlotBottom = 42;
        shell::Shared().PlotSide = 301;
        // This one line is the picture's only primitive before a run. PictureUntouched counts on
        // it, and graph tests check that a clear removed it.
        pic.Line(0, 0, 10, 10, 0x00FF00);
    }
    // The whole saved state is copied back, not just the three plot fields, so nothing a procedure
    // changed there leaks into the next test.
    ~NumericProcedures() override { shell::Shared() = savedShared; }

    // Builds a request the way the calculation dispatch does. The table passes rows and cols as
    // 2×2 for procedure 1 and 2×3 for procedure 2; every other call leaves them at 0.
    calc::NumericRun Run(int code, const Args& args, const std::string& expression = "", int rows = 0, int cols = 0) {
        calc::NumericRequest r;
        r.args = args;
        r.selRows = rows;
        r.selCols = cols;
        r.expression = expression;
        r.pic = &pic;
        return calc::RunNumericProcedure(code, r);
    }
    // Tests set the pane to "antes" and empty the log before running, so this holds only if the
    // run wrote to neither.
    bool PaneUntouched() const { return calc.Text() == "antes" && reg.Text().isEmpty(); }
    // The picture still holds exactly one primitive, the count it had after the constructor drew
    // its line.
    bool PictureUntouched() const { return pic.Drawn().size() == 1; }
    // Primitives of a curve: a short one is drawn as lines, a long one as one
    // polyline.
    int Curve(rt::ColorRef colour) const { return Count(Kind::Line, colour) + Count(Kind::Polyline, colour); }
    void Grab(const char* name) { testsupport::SaveGrab(pic.Image(), name); }

    shell::SharedState savedShared;
    // Keeps the factor at its default for every test, so each check that num::AngleFactor equals
    // kDefaultAngleFactor after a run shows the procedure restored it.
    num::AngleUnitScope unit_{num::kDefaultAngleFactor};  // the user works in degrees
};

// One successful call per procedure code. Each must complete, give a result past index 0, show its
// first line in the pane and at the start of the log, end the log with the dashed separator, leave
// the angle factor alone and show no dialog.
TEST_F(NumericProcedures, EachProcedureWritesToThePaneAndTheLog) {
    struct Row {
        int code;
        Args args;
        std::string expression;
        int rows, cols;
        QString firstLine;  // first line shown in the result pane
    };
    // The pane carries no markup characters, so the expected line reads "b eax" where the fit
    // report writes "b e¡a¡x". Code 19 appears with and without its third argument.
    const std::vector<Row> rows = {
        {1, {2, 0, 0, 3}, "", 2, 2, "| 2     0 |"},
        {2, {1, 1, 3, 1, -1, 1}, "", 2, 3, "x1 + x2 = 3"},
        {5, {1, -3, 2}, "", 0, 0, "x2 − 3 x + 2 = 0"},
        {6, {2, 1, -3, 0, -8}, "", 0, 0, "2(x − 3)2 − 8 = 0  o bien"},
        {7, {1, -6, 11, -6}, "", 0, 0, "x3 − 6 x2 + 11 x − 6 = 0"},
        {8, {1, 1, -1}, "", 0, 0, "cos θ + sen θ − 1 = 0"},
        {9, {0, 2}, " X^2-2 ", 0, 0, "1 raíz de la ecuación"},
        {13, {1}, "SEN(X)", 0, 0, "Función: SEN(X)"},
        {14, {1, 2}, "X*Y", 0, 0, "Función: X*Y"},
        {15, {1, 2, 3}, "X*Y*Z", 0, 0, "Función: X*Y*Z"},
        {16, {0, 1, 0.5}, "X", 0, 0, "Función: X"},
        {17, {1}, "X^3", 0, 0, "Derivada(s) de la función "},
        {18, {2}, "X^3", 0, 0, "Segunda derivada de la función "},
        {19, {0, 3}, "X^2", 0, 0, "La integral de la función X^2"},
        {19, {0, 3, 1}, "X^2", 0, 0, "La integral de la función "},
        {23, {0, 1, 1, 3, 2, 5}, "", 0, 0, "Recta de mínimos cuadrados: y = ax + b"},
        {24, {0, 1, 1, 3, 2, 5}, "", 0, 0, "Curva de mínimos cuadrados: y = b eax"},
        {25, {1, 1, 2, 3, 3, 5}, "", 0, 0, "Curva de mínimos cuadrados: y = b xa"},
        {26, {0, 1, 1, 2, 2, 5, 2}, "", 0, 0, "Coeficientes del polinomio de grado 2:"},
    };
    // Resets the pane and the log before each row, so the checks see only that row's output.
    for (const Row& row : rows) {
        calc.SetText("antes");
        reg.SetText("");
        calc::NumericRun run = Run(row.code, row.args, row.expression, row.rows, row.cols);
        EXPECT_TRUE(run.completed) << row.code;
        // A UBound of 0 means nothing to show, as in NothingToDoStillCompletes, so at least one
        // result line is required here.
        ASSERT_GT(run.lines.UBound(), 0) << row.code;
        // The pane separates lines with '\n', while the result lines use "\r\n".
        EXPECT_EQ(calc.Text().split('\n').front(), row.firstLine) << row.code;
        EXPECT_TRUE(reg.Text().startsWith(row.firstLine)) << row.code;
        EXPECT_TRUE(reg.Text().trimmed().endsWith("-----")) << row.code;
        EXPECT_EQ(num::AngleFactor, num::kDefaultAngleFactor) << row.code;
    }
    EXPECT_TRUE(dialogs.Shown().empty());
}

// The calculator stays in degrees, yet each procedure on f(x) must read its angles in radians.
TEST_F(NumericProcedures, FunctionsOfXAreEvaluatedInRadians) {
    // sen(1 rad), d/dx sen at 0, ∫ sen over [0, π], roots of sen near 3.
    EXPECT_EQ(Run(13, Args{1}, "SEN(X)").lines[1], "Función: SEN(X)\r\nf(1) = 0.841470984807897\r\n");
    // The slope of sen at 0 is 1 only in radians; in degrees it would be π/180.
    EXPECT_NE(Run(17, Args{0}, "SEN(X)").lines[1].find("f '(0) = 1        ("), std::string::npos);
    // The integral of sen from 0 to π is 2.
    EXPECT_TRUE(Run(19, Args{0, 3.14159265, 1}, "SEN(X)").lines[1].ends_with("\r\nes 2"));
    // The only root of sen in [2, 4] is π; its value is parsed from the text after "x1 = ".
    const std::string roots = Run(9, Args{2, 4}, "SEN(X)").lines[2];
    EXPECT_NEAR(rt::Val(roots.substr(roots.find("x1 = ") + 5)), 3.14159265358979, 1e-6);
    // The same half circle whatever the angle mode.
    Run(22, Args{0, 3.14159265358979}, "cos(x) & sen(x)");
    // Curve adds lines and polylines, so a count of 1 means the whole curve is one primitive.
    EXPECT_EQ(Curve(0xFF0000), 1);
    for (const auto& d : pic.Drawn())
        if (d.kind == Kind::Text && d.text.startsWith("Ymin")) { EXPECT_EQ(d.text, "Ymin = 0"); }
    EXPECT_EQ(num::AngleFactor, num::kDefaultAngleFactor);
}

// While the calculator is in degrees, a result on f(x) whose angles the
// procedure read in radians says so in its last line; one on f(x) that reads
// no angle, or in radians, adds nothing.
TEST_F(NumericProcedures, AResultSaysItsAnglesWereReadInRadians) {
    // The note must be the last result line, and only where a trigonometric function of x was read
    // in radians.
    const std::string note =
        "Las funciones trigonométricas de f(x) toman sus ángulos en radianes en este "
        "procedimiento, aunque la calculadora esté en grados.";
    // SEN(30) in the first formula counts as well: the note follows the function, not the size of
    // the number. EXP and formulas without trigonometry get no note.
    const struct {
        int code;
        Args args;
        const char* f;
        bool noted;
    } cases[] = {
        {9, {0, 5}, "20+15*SEN(30)*X-4.9*X^2", true},
        {9, {0, 5}, "20+7.5*X-4.9*X^2", false},
        {13, {1}, "ATAN(X)", true},
        {17, {1}, "COS(X)*X", true},
        {18, {1}, "EXP(X)", false},
        {19, {0, 1}, "TAN(X)", true},
        {19, {0, 1, 1}, "X^2", false},
    };
    for (const auto& c : cases) {
        const text::ResultLines lines = Run(c.code, c.args, c.f).lines;
        ASSERT_GT(lines.UBound(), 0) << c.f;
        EXPECT_EQ(lines[lines.UBound()] == note, c.noted) << c.code << " " << c.f;
    }
    // With the calculator itself in radians, the same TAN integral that was noted above gets no
    // note.
    num::AngleUnitScope radians{num::kRadians};
    const text::ResultLines lines = Run(19, Args{0, 1}, "TAN(X)").lines;
    EXPECT_NE(lines[lines.UBound()], note);
}

// Every refused input shows exactly one "Teluvar" box and leaves the run incomplete. The pane, the
// picture and the angle factor stay as they were.
TEST_F(NumericProcedures, MessagesThatStopTheRun) {
    struct Row {
        int code;
        Args args;
        std::string expression;
        QString message;
    };
    // Procedure 2's second row is twice its first, so the 2×3 system is singular. On [-1, 0], LN
    // has no value at any search point. A row with an empty message is an expression that cannot
    // be parsed: "2*" or "X^".
    const std::vector<Row> rows = {
        {2,
         {1, 2, 3, 2, 4, 6},
         "",
         "El sistema es singular o está tan mal condicionado que no puedo resolverlo con fiabilidad."},
        {8, {1, 0, 2}, "", "No hay solución."},
        {9, {0, 1}, "X+1", "No encontré raíces en el intervalo dado."},
        {9, {0, 1}, "", "No encontré raíces en el intervalo dado."},
        {9,
         {-1, 0},
         "LN(X)",
         "No encontré raíces en el intervalo dado. La función no tiene valor en x = -1 ni en otros 490 puntos de la "
         "búsqueda (el último, x = 0); la búsqueda los saltó."},
        {16, {0, 100, 1}, "X", "Cálculo máximo 100 valores."},
        {16, {0, 1, 0}, "X", "El incremento no puede ser cero."},
        {16, {0, 1, -1}, "X", "Error en los datos."},
        {18, {1, 2, 3}, "2*", ""},
        {19, {0, 3, 1, 0.01}, "X^2", "No tomes el argumento \"épsilon\" mayor que 0.001."},
        {20, {0, 1}, "X^", ""},
        {24, {1, 2, 2, 0}, "", "Valor negativo o cero no permitido."},
        {25, {0, 2, 1, 3}, "", "Valor negativo o cero no permitido."},
        {26, {0, 1, 1, 2, 2, 5}, "", "Da el orden del polinomio como último argumento."},
    };
    for (const Row& row : rows) {
        // Each row gets its own script, so Shown() counts only that row's boxes.
        testsupport::DialogScript dialogs;
        dialogs.Answer(plat::MsgResult::OK);
        calc::NumericRun run = Run(row.code, row.args, row.expression, 2, 3);
        EXPECT_FALSE(run.completed) << row.code;
        ASSERT_EQ(dialogs.Shown().size(), 1u) << row.code;
        // For parse errors the prompt ends by naming the expression to correct.
        if (row.message.isEmpty())
            EXPECT_TRUE(dialogs.Shown()[0].prompt.endsWith("\r\nCorrige la expresión " +
                                                           QString::fromStdString(row.expression)))
                << dialogs.Shown()[0].prompt.toStdString();
        else
            EXPECT_EQ(dialogs.Shown()[0].prompt, row.message) << row.code;
        EXPECT_EQ(dialogs.Shown()[0].title, "Teluvar");
        EXPECT_TRUE(PaneUntouched()) << row.code;
        EXPECT_TRUE(PictureUntouched()) << row.code;
        EXPECT_EQ(num::AngleFactor, num::kDefaultAngleFactor) << row.code;
    }
}

// [0, 200] holds more than 50 roots of sen (63π ≈ 197.9), so one box announces the cut and the
// pane lists exactly 50.
TEST_F(NumericProcedures, FiftyRootsAreAnnouncedThenListed) {
    dialogs.Answer(plat::MsgResult::OK);
    calc::NumericRun run = Run(9, Args{0, 200}, "SEN(X)");
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].prompt,
              "Se mostrarán 50 raíces. Para ver más raíces modifica el intervalo de búsqueda.");
    EXPECT_TRUE(run.completed);
    EXPECT_TRUE(calc.Text().startsWith("50 raíces de la ecuación\n"));
    EXPECT_TRUE(calc.Text().contains("x50 = "));
}

// These inputs throw instead of showing a box. Even so, the pane, the picture and the angle factor
// must be as they were.
TEST_F(NumericProcedures, FailuresAtRunTimeReachTheDispatch) {
    const std::vector<std::tuple<int, Args, std::string>> failing = {
        {5, {0, 2, 1}, ""},      // no quadratic
        {20, {-1, 1}, "LN(X)"},  // outside the domain of the formula
        {22, {0, 1}, "x^2"},     // no "&"
        {21, {0, 1, 1}, "1"},    // a single point
        {18, {2, 0}, "X^3"},     // a zero step
    };
    for (const auto& [code, args, expression] : failing) {
        EXPECT_THROW(Run(code, args, expression), rt::RuntimeError) << code;
        EXPECT_TRUE(PaneUntouched()) << code;
        EXPECT_TRUE(PictureUntouched()) << code;
        EXPECT_EQ(num::AngleFactor, num::kDefaultAngleFactor) << code;
    }
}

// Procedure 18 with these three arguments has nothing to show, but it still completes. Code 10 is
// not a numeric procedure, yet the run completes.
TEST_F(NumericProcedures, NothingToDoStillCompletes) {
    calc::NumericRun run = Run(18, Args{1, 2, 3}, "X^3");
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.lines.UBound(), 0);
    EXPECT_TRUE(PaneUntouched());
    EXPECT_TRUE(Run(10, Args{}).completed);
    EXPECT_FALSE(calc::IsNumericProcedure(10));
    EXPECT_TRUE(calc::IsNumericProcedure(26));
}

// The ends are given as 2 and -2, and the labels still come out in order -2, 2. y = x² over that
// range spans 0 to 4.
TEST_F(NumericProcedures, GraphClearsThePictureAndDrawsInBlue) {
    calc::NumericRun run = Run(20, Args{2, -2}, "X^2");
    EXPECT_TRUE(run.completed);
    EXPECT_EQ(run.lines.UBound(), 0);
    EXPECT_TRUE(PaneUntouched());
    EXPECT_EQ(Count(Kind::Line, 0x00FF00), 0);  // cleared
    EXPECT_EQ(Count(Kind::Box, 0xFFFFC0), 1);
    EXPECT_EQ(Curve(0xFF0000), 1);
    std::vector<QString> texts;
    for (const auto& d : pic.Drawn())
        if (d.kind == Kind::Text) texts.push_back(d.text);
    EXPECT_EQ(texts, (std::vector<QString>{"-2", "2", "Ymax = 4", "Ymin = 0"}));
    Grab("graph_parabola");

    // Procedure 21 with the constant 1 and 5 points, one every quarter turn over [0, 2π], joins
    // four corners with four lines.
    Run(21, Args{0, 2 * 3.14159265358979, 5}, "1");
    EXPECT_EQ(Count(Kind::Line, 0xFF0000), 4);  // the square
    Grab("graph_square");
}

// Graphs reuse the memory of the graph before: each one is drawn as if it
// came first, whatever ran before it, a graph that failed included.
TEST_F(NumericProcedures, EachGraphIsDrawnAsIfItCameFirst) {
    // Each draw returns the image and the point count of the last primitive. Drawing the same
    // graph again must reproduce both exactly, whatever ran between.
    num::AngleUnitScope radians{num::kRadians};
    const Args longArgs{0, 6.28318530717959, 32767};
    auto draw = [&](int code, const Args& args, const std::string& expression) {
        EXPECT_TRUE(Run(code, args, expression).completed) << expression;
        return std::pair{pic.Image(), pic.Drawn().back().points.size()};
    };
    const auto shortAlone = draw(21, Args{0, 6.28318530717959, 40}, "1+0.4*SEN(4*X)");
    const auto parametric = draw(22, longArgs, "SEN(31*X) & COS(37*X)");
    Grab("graph_parametric_32767");
    const auto polar = draw(21, longArgs, "1+0.4*SEN(40*X)");
    Grab("graph_polar_32767");
    // More than 1000 points in the last primitive means the 32767-point curve went out as one
    // polyline.
    EXPECT_GT(polar.second, 1000u);  // one long polyline
    EXPECT_EQ(draw(21, Args{0, 6.28318530717959, 40}, "1+0.4*SEN(4*X)"), shortAlone);
    EXPECT_EQ(draw(22, longArgs, "SEN(31*X) & COS(37*X)"), parametric);
    // A graph refused, or stopped by a point outside the domain, leaves
    // nothing behind for the next.
    dialogs.Answer(plat::MsgResult::OK);
    EXPECT_FALSE(Run(22, longArgs, "X & 2*").completed);
    EXPECT_THROW(Run(20, Args{-1, 1}, "LN(X)"), rt::RuntimeError);
    EXPECT_EQ(draw(22, longArgs, "SEN(31*X) & COS(37*X)"), parametric);
    EXPECT_EQ(draw(21, Args{0, 6.28318530717959, 40}, "1+0.4*SEN(4*X)"), shortAlone);
}

// Six points and order 2 as the last argument. x runs from -2 to 3 and y from -1 to 8, so both
// axes fall inside the frame. Drawing width and colour end at 1 and black.
TEST_F(NumericProcedures, FitDrawsPointsCurveAndAxes) {
    calc::NumericRun run = Run(26, Args{-2, 3, -1, 0.5, 0, -1, 1, 0.2, 2, 3.5, 3, 8, 2});
    ASSERT_TRUE(run.completed);
    EXPECT_TRUE(calc.Text().startsWith("Coeficientes del polinomio de grado 2:"));
    EXPECT_EQ(Count(Kind::Line, 0x00FF00), 0);  // cleared
    EXPECT_EQ(Count(Kind::Box, 0x808080), 1);
    EXPECT_EQ(Count(Kind::Dot, 0x0000FF), 6);
    EXPECT_EQ(Count(Kind::Line, 0x808080), 2);  // both axes: x and y cross 0
    EXPECT_EQ(pic.DrawWidth(), 1);
    EXPECT_EQ(pic.ForeColor(), rt::kBlack);
    Grab("fit_parabola");

    // One point still gives its plot and its report; all x equal cannot be fitted.
    EXPECT_TRUE(Run(23, Args{2, 7}).lines[1].starts_with("Coeficientes del polinomio de grado 0:"));
    EXPECT_EQ(Count(Kind::Dot, 0x0000FF), 1);
    // Restores the starting pane, log and seed line by hand, so PaneUntouched and PictureUntouched
    // hold again.
    calc.SetText("antes");
    reg.SetText("");
    pic.Cls();
    pic.Line(0, 0, 10, 10, 0x00FF00);
    dialogs.Answer(plat::MsgResult::OK);
    // All x equal to 1 cannot be fitted. The fitting routine shows its box, but the run still
    // completes.
    run = Run(23, Args{1, 1, 1, 2});
    EXPECT_TRUE(run.completed);  // the fitting routine reports it and the run ends as usual
    EXPECT_EQ(dialogs.Shown().at(0).prompt, "No pude resolver el sistema de ecuaciones.");
    EXPECT_TRUE(PaneUntouched());
    EXPECT_TRUE(PictureUntouched());
}

// The points (0, 1), (1, 3) and (2, 5) lie on y = 2x + 1. coef[k+1] holds the coefficient of x^k,
// so coef[1] = 1 and coef[2] = 2. With a null picture nothing is drawn, but the pane still gets
// the report.
TEST_F(NumericProcedures, FitPolynomialForOtherCallers) {
    const std::vector<double> x{0, 1, 2}, y{1, 3, 5};
    std::vector<double> coef;
    text::ResultLines lines = calc::FitPolynomial(1, x, y, coef, false, true, nullptr);
    ASSERT_EQ(coef.size(), 3u);
    EXPECT_NEAR(coef[1], 1, 1e-12);
    EXPECT_NEAR(coef[2], 2, 1e-12);
    EXPECT_TRUE(lines[1].starts_with("Recta de mínimos cuadrados: y = ax + b\r\na = 2"));
    EXPECT_TRUE(PictureUntouched());
    EXPECT_TRUE(calc.Text().startsWith("Recta de mínimos cuadrados"));
}

// SEN(1000*X) over [0, 100] is too fast to finish in 1000 steps. The box names the interval and
// the step count, and the pane stays untouched.
TEST_F(NumericProcedures, AnIntegrationThatGivesUpSaysWhereAndWhatToChangeInTheProgramsBox) {
    dialogs.Answer(plat::MsgResult::OK);
    calc::NumericRun run = Run(19, Args{0, 100}, "SEN(1000*X)");
    EXPECT_FALSE(run.completed);
    ASSERT_EQ(dialogs.Shown().size(), 1u);
    EXPECT_EQ(dialogs.Shown()[0].prompt,
              "No pude completar la integración entre 0 y 100 en 1000 pasos: la fórmula varía demasiado rápido.\r\n"
              "Revisa la fórmula o toma un intervalo más corto.");
    EXPECT_EQ(dialogs.Shown()[0].title, "Teluvar");
    EXPECT_TRUE(PaneUntouched());
}

}  // namespace
