// Substitutions into the numeric equations and into the equations with
// parameters.
#include "motion/mrua/subst.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "mrua_fixture.h"
#include "runtime/errors.h"

namespace {

using mrua::StepResult;
using mruatest::Lines;
using mruatest::MruaTest;
using V = std::vector<std::string>;

const rt::Variant none = std::string();

class SubstTest : public MruaTest {
protected:
    mrua::Symbols s1{"x", "v", "a"};
};

TEST_F(SubstTest, APointsTimeGivesPositionAndVelocity) {
    const auto r = mrua::SubstPoint({1, 0, 0, 2}, s1, 1, 1, 2, 3, none, none);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.given, 't');
    EXPECT_DOUBLE_EQ(r.x[0], 9);
    EXPECT_DOUBLE_EQ(r.v[0], 6);
    EXPECT_EQ(Lines(r.lines), (V{"Sust. en las ecs. del móvil 1, tramo 1:   t!2 = 3", "Se halló: x!2 = 9, v!2 = 6"}));
}

TEST_F(SubstTest, APositionReachedTwiceGivesBothTimes) {
    // x = -3 t + t^2 reaches -2 at t = 2 (v = 1) and t = 1 (v = -1).
    auto r = mrua::SubstPoint({1, 0, -3, 2}, s1, 1, 1, 0, none, -2, none);
    ASSERT_EQ(r.count, 2);
    EXPECT_DOUBLE_EQ(r.t[r.chosen], 2);
    EXPECT_DOUBLE_EQ(r.v[r.chosen], 1);
    EXPECT_EQ(r.lines[2], "Se halló: t!0 = 2, v!0 = 1\r\no bien t!0 = 1, v!0 = ;-1");
    // The table takes the non-negative time when the other is negative.
    r = mrua::SubstPoint({1, 3, 2, -2}, s1, 1, 1, 0, none, 0, none);
    EXPECT_DOUBLE_EQ(r.t[r.chosen], 3);
    EXPECT_EQ(mrua::SubstPoint({1, 0, 0, 2}, s1, 1, 1, 0, none, -1, none).message,
              "El móvil no alcanza esta posición.");
    // x = 1.4 t - 0.1 t^2 turns at x = 4.9, t = 7: reached once, though
    // 1.4² - 4·0.1·4.9 is below 0 in binary.
    r = mrua::SubstPoint({1, 0, 1.4, -0.2}, s1, 1, 1, 0, none, 4.9, none);
    ASSERT_EQ(r.count, 1) << r.message;
    EXPECT_NEAR(r.t[0], 7, 1e-6);
    EXPECT_NEAR(r.v[0], 0, 1e-6);
}

TEST_F(SubstTest, UniformMotionWithAVelocityOrAPositionItNeverTakes) {
    EXPECT_EQ(mrua::SubstPoint({1, 0, 2, 0}, s1, 1, 1, 0, none, none, 3).message,
              "Dato no aplicable al movimiento uniforme.");
    // A body at rest elsewhere never reaches the position.
    EXPECT_EQ(mrua::SubstPoint({1, 5, 0, 0}, s1, 1, 1, 0, none, 3, none).message, "El móvil no alcanza esta posición.");
    const auto r = mrua::SubstPoint({1, 1, 2, 0}, s1, 1, 1, 0, none, 7, none);
    EXPECT_DOUBLE_EQ(r.t[0], 3);
    EXPECT_DOUBLE_EQ(r.v[0], 2);
    EXPECT_EQ(mrua::SubstPoint({1, 0, 0, 2}, s1, 1, 1, 0, none, none, none).given, 0);
}

TEST_F(SubstTest, IncrementsFixBothPoints) {
    const V expected{"Sust. en las ecs. del móvil 1, tramo 1 los datos:", ";Dt = 1, ;Dx = 3  en  0;-1",
                     "t!0 = 1, x!0 = 1, v!0 = 2", "t!1 = 2, x!1 = 4, v!1 = 4"};
    StepResult o = mrua::SubstIncrements({1, 0, 0, 2}, s1, 1, 1, 0, 1, 1, 3, none);
    EXPECT_EQ(Lines(o.lines), expected);
    EXPECT_EQ(o.values, (std::vector<double>{1, 1, 2, 2, 4, 4}));
    o = mrua::SubstIncrements({1, 0, 0, 2}, s1, 1, 1, 0, 1, none, 3, 2);
    EXPECT_EQ(o.values, (std::vector<double>{1, 1, 2, 2, 4, 4}));
    EXPECT_EQ(o.lines[2], ";Dx = 3, ;Dv = 2  en  0;-1");

    EXPECT_EQ(mrua::SubstIncrements({1, 0, 0, 2}, s1, 1, 1, 0, 1, 1e-9, 3, none).message, "Estás poniendo dt = 0.");
    EXPECT_EQ(mrua::SubstIncrements({1, 0, 0, 2}, s1, 1, 1, 0, 1, none, 3, -1e-9).message, "Estás poniendo dv = 0.");
    EXPECT_EQ(mrua::SubstIncrements({1, 0, 1, 0}, s1, 1, 1, 0, 1, 1, 3, none).message,
              "Esta rutina no se aplica cuando la aceleración es cero.");
    EXPECT_EQ(mrua::SubstIncrements({1, 0, 0, 2}, s1, 1, 1, 0, 1, 1, 3, 2).lines.UBound(), 0);
}

TEST_F(SubstTest, AFactorAndAnIncrementGiveOneOrTwoSolutionsWithTheMarkupMinus) {
    // x = t^2, tf = 2 ti and dx = 3: ti = 1 or ti = -1.
    StepResult o = mrua::SubstRelation({1, 0, 0, 2}, s1, 1, 2, 2, 3, 0, 1, false);
    EXPECT_EQ(Lines(o.lines), (V{"Sustituir en las ecs. sin parámetros", "Datos: ;Dx = 3, t!1 = 2t!0.",
                                 "t!0 = 1, x!0 = 1, v!0 = 2", "t!1 = 2, x!1 = 4, v!1 = 4", "--------------",
                                 "t!0 = ;-1, x!0 = 1, v!0 = ;-2", "t!1 = ;-2, x!1 = 4, v!1 = ;-4"}));
    // xf = xi with the body coming back: vi = -(a/2) dt.
    o = mrua::SubstRelation({1, 0, 0, 2}, s1, 2, 1, 1, 2, 0, 1, false);
    EXPECT_EQ(o.values, (std::vector<double>{-1, 1, -2, 1, 1, 2}));
    // vf = 3 vi after dt = 1: vi = 1, ti = 0.5.
    o = mrua::SubstRelation({1, 0, 0, 2}, s1, 3, 3, 1, 1, 0, 1, false);
    EXPECT_EQ(o.values, (std::vector<double>{0.5, 0.25, 1, 1.5, 2.25, 3}));

    EXPECT_EQ(mrua::SubstRelation({1, 0, 0, 2}, s1, 1, 0, 2, 3, 0, 1, false).message,
              "El factor \"C\" no puede ser 0.");
    EXPECT_EQ(mrua::SubstRelation({1, 0, 0, 2}, s1, 1, 2, 2, 3, 0, 1, true).message,
              "El punto inicial del intervalo debe ser completamente desconocido.");
    EXPECT_EQ(mrua::SubstRelation({1, 0, 1, 0}, s1, 2, 1, 1, 2, 0, 1, false).message,
              "Datos no aplicables al movimiento uniforme.");
    EXPECT_EQ(mrua::SubstRelation({1, 0, 0, 2}, s1, 3, 2, 2, 0, 0, 1, false).message, "No hay solución.");
    EXPECT_EQ(mrua::SubstRelation({1, 0, 0, 2}, s1, 3, 1, 1, 1, 0, 1, false).message,
              "El factor \"C\" no puede ser igual a 1. Correspondería a dt = 0 ó dx = 0.");
}

TEST_F(SubstTest, AFactorAndAnIncrementAreSolvedAsTheDataMeanAndEachPairPutBack) {
    struct Case {
        mrua::SegmentLaw law;
        int factorKind;
        double C;
        int incrementKind;
        double D;
        double ti;  // the one answer
    };
    const Case cases[] = {
        // tf = -ti: the square terms cancel and x(tf) - x(ti) = -2 B ti.
        {{1, 0, 10, 2}, 1, -1, 2, 40, -2},
        {{1, 0, -10, -2}, 1, -1, 2, -40, -2},
        // A double root that the rounding of 0.1 makes complex.
        {{1, 0, 3, 0.1}, 1, 2, 2, -15, -10},
        {{1, 4.9, 1, 0.1}, 2, -2, 1, 3, -11},
        // dx = 0 with tf = 3 ti: ti = 0 leaves no interval.
        {{1, 5, 4, -2}, 1, 3, 2, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ti);
        const StepResult o = mrua::SubstRelation(c.law, s1, c.factorKind, c.C, c.incrementKind, c.D, 0, 1, false);
        ASSERT_EQ(o.values.size(), 6u) << o.message;
        EXPECT_NEAR(o.values[0], c.ti, 1e-12 * (1 + std::fabs(c.ti)));
    }
}

motion::ParamSubstArgs Args(int point, int ref) {
    motion::ParamSubstArgs g;
    g.body = 1, g.segment = 1, g.point = point, g.refPoint = ref;
    return g;
}

TEST_F(SubstTest, ABaseVelocityThatTheRoundingOfTheDataMakesImaginaryIsZero) {
    // vb² = v² - 2 a x is 0 at the turn, where the rounding of 0.1 or 0.3
    // leaves it a little below; mirrored too.
    struct Case {
        double a;
        const char *x, *v;
    };
    for (const Case& c : {Case{0.1, "0.45", "0.3"}, Case{-0.1, "-0.45", "-0.3"}, Case{9.8, "0.025", "0.7"},
                          Case{2.5, "2.178", "3.3"}}) {
        mrua::BaseData b;
        b.a = c.a;
        auto g = Args(2, 0);
        g.x = c.x, g.v = c.v;
        EXPECT_EQ(mrua::ParamVSubst(g, s1, b).values, (std::vector<double>{0})) << c.x;
    }
}

TEST_F(SubstTest, UnknownBaseVelocity) {
    mrua::BaseData b;
    b.a = 2;  // x = vb t + t^2 from the origin at t = 0
    auto g = Args(2, 0);
    g.t = "2", g.x = "8", g.v = "99";  // t and x come first; v is ignored
    StepResult o = mrua::ParamVSubst(g, s1, b);
    EXPECT_EQ(Lines(o.lines), (V{"Sust. en ecs. con parámetro v!0 del móvil 1, tramo 1", "Datos: t!2 = 2, x!2 = 8",
                                 "Se halló: v!0 = 2"}));
    g = Args(2, 0);
    g.x = "1", g.v = "2";
    EXPECT_EQ(mrua::ParamVSubst(g, s1, b).values, (std::vector<double>{0}));
    g.x = "1", g.v = "4";
    o = mrua::ParamVSubst(g, s1, b);
    EXPECT_EQ(o.values, (std::vector<double>{std::sqrt(12.0), -std::sqrt(12.0)}));
    EXPECT_EQ(o.lines[3], "Se hallaron: v!0 = 3.464  y  v!0 = ;-3.464");
    g.v = "1";
    EXPECT_EQ(mrua::ParamVSubst(g, s1, b).message, "No hay solución para la velocidad.");

    g = Args(2, 0);
    g.t = "0", g.x = "0";
    EXPECT_EQ(mrua::ParamVSubst(g, s1, b).message, "Estás sustituyendo el tiempo del punto base.");
    // Uniform motion: positions over a duration give the mean velocity.
    b.a = 0;
    g = Args(2, 0);
    g.xRef = "0", g.x = "10", g.dt = "5";
    EXPECT_EQ(mrua::ParamVSubst(g, s1, b).values, (std::vector<double>{2}));
    g = Args(2, 0);
    g.t = "1", g.v = "3";
    EXPECT_EQ(mrua::ParamVSubst(g, s1, b).message, "No aplicable para movimiento uniforme.");
}

TEST_F(SubstTest, UnknownBaseVelocityFromProportionalPositions) {
    // x = 1 + vb t + t^2 with vb = 1; reference at t = 1 (x = 3), point at
    // t = 2 (x = 7): with tb = 0, u^2 = (X - C Xref) / (a/2 C (C - 1)).
    mrua::BaseData b;
    b.a = 2, b.xb = 1;
    auto g = Args(2, 1);
    g.xRef = "3", g.x = "7", g.tFactor = "2";
    const StepResult o = mrua::ParamVSubst(g, s1, b);
    ASSERT_EQ(o.values.size(), 2u);
    EXPECT_NEAR(o.values[0], 1, 1e-12);
    // The datos line names the factor as typed.
    EXPECT_EQ(o.lines[2], "Datos: x!1 = 3, x!2 = 7, t!2 = 2 t!1");
}

TEST_F(SubstTest, AZeroFactorOfTheTimesIsSolvedAsTheQuadraticItBecomes) {
    // x = (t - 1) + (t - 1)^2 from tb = 1: the point at t = 0 (x = 0) and the
    // reference at t = 2 (x = 2); vb = 1.
    mrua::BaseData b;
    b.a = 2, b.tb = 1;
    auto g = Args(2, 1);
    g.xRef = "2", g.x = "0", g.tFactor = "0";
    const StepResult o = mrua::ParamVSubst(g, s1, b);
    ASSERT_EQ(o.values.size(), 1u);
    EXPECT_NEAR(o.values[0], 1, 1e-12);
}

TEST_F(SubstTest, UnknownAcceleration) {
    mrua::BaseData b;  // base at the origin, at rest, at t = 0
    auto g = Args(1, 0);
    g.t = "2", g.x = "4";
    StepResult o = mrua::ParamASubst(g, s1, b);
    EXPECT_EQ(o.values, (std::vector<double>{2}));
    EXPECT_EQ(o.lines[3], "Se halló: a = 2");
    g = Args(1, 0);
    g.x = "0", g.v = "1";
    EXPECT_EQ(mrua::ParamASubst(g, s1, b).message, "Estás sustituyendo la posición del punto base.");
    // Velocities over a duration fix the acceleration; a zero duration is refused.
    g = Args(1, 0);
    g.vRef = "1", g.v = "5", g.dt = "2";
    EXPECT_EQ(mrua::ParamASubst(g, s1, b).values, (std::vector<double>{2}));
    g.dt = "0";
    EXPECT_EQ(mrua::ParamASubst(g, s1, b).message, "Estás poniendo igual a cero la duración \"dt\" del intervalo.");
    // With tb = 0 a factor of the times fixes no acceleration.
    g = Args(1, 0);
    g.vRef = "1", g.v = "4", g.tFactor = "2";
    EXPECT_EQ(mrua::ParamASubst(g, s1, b).message,
              "Existe solución solamente si\r\nv0 = -2\r\nen cuyo caso la aceleración es arbitraria.");
    // Positions and a velocity increment: a = 2 for x = t^2 between t = 1 and 2.
    g = Args(1, 0);
    g.xRef = "1", g.x = "4", g.dv = "2";
    o = mrua::ParamASubst(g, s1, b);
    ASSERT_FALSE(o.values.empty());
    EXPECT_NEAR(o.values[0], 2, 1e-12);
}

// The acceleration from the base velocity vb at tb (from x = 0), a point at
// xRef and another at x at C times its time: a cubic in the time u from the
// base to the first point. Where it has a double root both accelerations
// are listed, each once, and each gives a motion through both points.
TEST_F(SubstTest, UnknownAccelerationFromProportionalTimesListsADoubleRootOnce) {
    struct Case {
        double vb;
        const char* C;
        double tb;
        const char* xRef;
        const char* x;
        double aDouble, aSimple;  // from the double and the simple root
    } cases[] = {
        {1, "2", 2, "0.125", "-10", -1.75, -4},
        {2, "1.5", 2, "0.1", "-6.875", -3.8, -15},
        {1, "2", 1, "-1.4", "-16.25", -1.7, -80},
        {1, "3", 2, "-1.25", "0.75", -0.5, 0.375},
        {1, "3", -1, "2.5", "6", 0.25, 24},
        {1, "-1", 1, "0.175", "-10.625", -2.6, -1.25},
        {1, "0.5", 1, "-5", "0.0625", -3.5, -8},
        {1, "-2", -1, "7.5", "1.5", 1, 8},
        {2, "3", -1, "0.3625", "-5.9375", -4.4, -1.875},
        {1, "1.5", -1, "2.2", "2.8125", 0.1, 120},
        {-1, "3", -1, "-0.5", "-0.5", 1, -3},
        {-1, "1.5", 2, "-0.25", "0.1875", -2.5, 1.5},
        {-1, "-2", 2, "0.375", "66", 0.75, 4},
        {0.5, "3", 2, "-0.625", "0.375", -0.25, 0.1875},
        {0.5, "1.5", -1, "0.125", "1.5", 1.25, 24},
    };
    for (const auto& c : cases) {
        mrua::BaseData b;
        b.vb = c.vb, b.tb = c.tb;
        auto g = Args(2, 1);
        g.xRef = c.xRef, g.x = c.x, g.tFactor = c.C;
        const std::string where = std::string(c.C) + " " + c.xRef + " " + c.x;
        const StepResult o = mrua::ParamASubst(g, s1, b);
        EXPECT_FALSE(o.Refused()) << where << ": " << o.message;
        if (o.Refused()) continue;
        std::vector<double> want = {c.aSimple, c.aDouble}, got = o.values;
        std::sort(want.begin(), want.end());
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got.size(), 2u) << where << ": " << o.lines[3];
        if (got.size() != 2) continue;
        for (size_t k = 0; k < 2; ++k) EXPECT_NEAR(got[k], want[k], 1e-9 * std::fabs(want[k])) << where;
        // Back into the motion: some time u after the base reaches xRef, and C
        // times its time reaches x.
        const double C = std::atof(c.C), xRef = std::atof(c.xRef), x = std::atof(c.x), D = (C - 1) * c.tb;
        for (double a : o.values) {
            const double disc = c.vb * c.vb + 2 * a * xRef;
            ASSERT_GE(disc, -1e-12) << where;
            double best = INFINITY;
            for (double sign : {1.0, -1.0}) {
                const double u = (-c.vb + sign * std::sqrt(std::max(disc, 0.0))) / a, w = C * u + D;
                best = std::min(best, std::fabs(c.vb * w + a * w * w / 2 - x));
            }
            EXPECT_LT(best, 1e-9 * (1 + std::fabs(x))) << where << ": a = " << a;
        }
    }
    // The simple root's answer, then the double root's.
    mrua::BaseData b;
    b.vb = 1, b.tb = 2;
    auto g = Args(2, 1);
    g.xRef = "0.125", g.x = "-10", g.tFactor = "2";
    EXPECT_EQ(mrua::ParamASubst(g, s1, b).lines[3], "Se halló: a = ;-4 o bien a = ;-1.75");
}

// Terms that vanish leave the lower-degree equation: with vb = 0 the cubic
// in u loses its cube, and here its square too (a = 2); with tb = 0 its
// constant and linear terms, so u = 0 is an exact double root that gives no
// acceleration, not two of 1E+79 (a = 0.3, by the quadratic in decimal).
TEST_F(SubstTest, UnknownAccelerationFromProportionalTimesWithVanishedTerms) {
    const struct {
        double vb, tb, xb;
        const char *C, *xRef, *x;
        std::string found;
    } cases[] = {
        {0, 2, 5, "2", "5.25", "6", "Se halló: a = 2"},
        {4, 0, 5, "2", "18.35", "34.4", "Se halló: a = 0.3"},
    };
    for (const auto& c : cases) {
        mrua::BaseData b;
        b.vb = c.vb, b.tb = c.tb, b.xb = c.xb;
        auto g = Args(2, 1);
        g.xRef = c.xRef, g.x = c.x, g.tFactor = c.C;
        const StepResult o = mrua::ParamASubst(g, s1, b);
        ASSERT_FALSE(o.Refused()) << o.message;
        EXPECT_EQ(o.lines[3], c.found);
    }
}

// Data where a divisor of the acceleration's formula vanishes say what the
// data fix: x = a t²/2 from rest at the origin passes xRef = 0 at the base
// time itself, and x = 2 two seconds later (a = 1); instants 3 s either side
// of the base time are the same displacement apart whatever a is; two
// positions at one instant.
TEST_F(SubstTest, UnknownAccelerationWhereAFormulaDividesByZero) {
    mrua::BaseData rest;
    auto g = Args(2, 1);
    g.xRef = "0", g.x = "2", g.dt = "2";
    EXPECT_EQ(mrua::ParamASubst(g, s1, rest).lines[3], "Se halló: a = 1");
    g.dt = "0";
    EXPECT_EQ(mrua::ParamASubst(g, s1, rest).message,
              "No existe valor de aceleración\r\nque cumpla las condiciones dadas.");
    mrua::BaseData later;
    later.tb = 2;
    g = Args(2, 1);
    g.tRef = "5", g.t = "-1", g.dx = "2";
    EXPECT_EQ(mrua::ParamASubst(g, s1, later).message, "No existe solución.");
    g.dx = "0";
    EXPECT_EQ(mrua::ParamASubst(g, s1, later).message, "Los datos no determinan la aceleración.");
}

TEST_F(SubstTest, BothUnknownGiveARelationWithoutStrayBlanks) {
    mrua::BaseData b;
    auto g = Args(1, 0);
    g.t = "2", g.v = "5";
    StepResult o = mrua::ParamVASubst(g, s1, b);
    EXPECT_EQ(Lines(o.lines), (V{"Sust. en ecs. con parámetros v!0 y a del móvil 1, tramo 1", "Datos: t!1 = 2, v!1 = 5",
                                 "v!0 + 2 a = 5"}));
    EXPECT_FALSE(o.ask);
    // Equal times: the velocity is arbitrary and the relation reads " = dx".
    g = Args(1, 0);
    g.tRef = "1", g.t = "1", g.dx = "3";
    o = mrua::ParamVASubst(g, s1, b);
    EXPECT_EQ(o.note, "La velocidad v0 es arbitraria.");
    EXPECT_EQ(o.lines[3], " = 3");
    // Velocities over a duration fix the acceleration.
    g = Args(1, 0);
    g.vRef = "1", g.v = "5", g.dt = "2";
    o = mrua::ParamVASubst(g, s1, b);
    EXPECT_TRUE(o.ask);
    EXPECT_EQ(o.values, (std::vector<double>{2}));
    EXPECT_EQ(o.lines[3], "a = 2");
    g = Args(1, 0);
    g.vRef = "1", g.v = "5", g.dx = "0";
    EXPECT_EQ(mrua::ParamVASubst(g, s1, b).message, "Estás poniendo el desplazamiento igual a cero.");
    b.tb = 1;
    g = Args(1, 0);
    g.xRef = "1", g.x = "4", g.tFactor = "2";
    EXPECT_EQ(mrua::ParamVASubst(g, s1, b).message, "Sólo manejo este caso cuando t0 = 0.");
}

TEST_F(SubstTest, NoCombinationOfDataDoesNothing) {
    auto g = Args(1, 0);
    g.t = "2";
    EXPECT_EQ(mrua::ParamCase(g), 0);
    EXPECT_EQ(mrua::ParamVSubst(g, s1, {}).lines.UBound(), 0);
    EXPECT_FALSE(mrua::ParamASubst(g, s1, {}).Refused());
}

// The acceleration that the data of two points fix, from data of round
// answers whose arithmetic cancels (times near 1000, squares of speeds): the
// closed form's value, not its rounding noise.
TEST_F(SubstTest, AnAccelerationFixedByTheDataShowsTheDigitsThatHold) {
    using M = motion::ParamSubstArgs;
    struct Case {
        rt::Variant M::*ref;
        rt::Variant M::*at;
        rt::Variant M::*increment;
        const char *refText, *atText, *incrementText;
        const char* line;
    } cases[] = {
        // -0.7 / (1001.3 - 1000.9)
        {&M::tRef, &M::t, &M::dv, "1000.9", "1001.3", "-0.7", "a = ;-1.75"},
        // (12.2 - 12) / 0.4
        {&M::vRef, &M::v, &M::dt, "12", "12.2", "0.4", "a = 0.5"},
        // (2.82^2 - 3.1^2) / (2 (-1.184))
        {&M::vRef, &M::v, &M::dx, "-3.1", "-2.82", "-1.184", "a = 0.7"},
    };
    for (const Case& c : cases) {
        auto g = Args(2, 1);
        g.*c.ref = std::string(c.refText);
        g.*c.at = std::string(c.atText);
        g.*c.increment = std::string(c.incrementText);
        const StepResult o = mrua::ParamVASubst(g, s1, {});
        ASSERT_EQ(o.lines.UBound(), 3) << c.line;
        EXPECT_EQ(o.lines[3], c.line);
        EXPECT_TRUE(o.ask) << c.line;
    }
}

}  // namespace
