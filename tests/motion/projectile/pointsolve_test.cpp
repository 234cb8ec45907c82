/*
 * Checks the single-point solvers of the projectile model against hand-checked launches with g =
 * 9.8. Each test poses a body's launch through the fixture's Pose, whose arguments after the body
 * are t0, x0, y0 and two launch numbers; an empty string marks the unknown, and a final true marks
 * the two numbers as velocity components. The solvers read that launch from parab::Model(), and
 * PlanApplyPoint also reads the component flags in motion::State(). Codes 12 to 20 name pairs of
 * data at a point, and At with Pair builds matching data from a known launch, so each solver must
 * recover that launch. Results are compared on values, Spanish messages, 1-based display lines,
 * titles and answer kinds, and cases re-pose before each call because the posed launch is the
 * state every call reads.
 */
#include "motion/projectile/pointsolve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "numerics/mathutil.h"
#include "parab_fixture.h"
#include "runtime/errors.h"

namespace parabtest {
namespace {

using parab::Ask;

// A point of the path of a launch (t0 = 0, x0 = 0, y0 = 0, v0, theta).
struct PathPoint {
    // t is the time, x and y the position, v the speed and a the direction of the velocity in
    // degrees, as At fills them.
    double t, x, y, v, a;
};
// Uses g = 9.8 with the launch at the origin at t = 0: x = vx t, y = vy0 t - 4.9 t², and speed and
// direction come from the velocity (vx, vy0 - 9.8 t). For At(20, 45, 1), vx = vy0 ≈ 14.142, so vy
// ≈ 4.342 and the point is (14.142, 9.242).
PathPoint At(double v0, double th, double t) {
    const double vx = v0 * num::CosDeg(th), vy = v0 * num::SinDeg(th) - 9.8 * t;
    return {t, vx * t, v0 * num::SinDeg(th) * t - 4.9 * t * t, num::Hypot(vx, vy), num::VectorAngleDeg(vx, vy)};
}

// The data of a pair code at a point.
std::pair<double, double> Pair(int code, const PathPoint& p) {
    // Codes 12 to 20 name the pairs (t,x), (t,y), (x,y), (t,v), (x,v), (y,v), (t,a), (x,a), (y,a)
    // in that order; every code outside 12 to 19 falls to the last pair, which is how 20 is
    // reached.
    switch (code) {
    case 12: return {p.t, p.x};
    case 13: return {p.t, p.y};
    case 14: return {p.x, p.y};
    case 15: return {p.t, p.v};
    case 16: return {p.x, p.v};
    case 17: return {p.y, p.v};
    case 18: return {p.t, p.a};
    case 19: return {p.x, p.a};
    default: return {p.y, p.a};
    }
}

// True when any solved value lies within tol of v, so a test passes whichever root the solver
// lists first and whether or not a second root is listed.
bool HasValue(const parab::StepResult& o, double v, double tol = 1e-6) {
    return std::any_of(o.values.begin(), o.values.end(), [&](double w) { return std::fabs(w - v) < tol; });
}

// ---------------------------------------------------------------- a point

class ApplyPointTest : public ParabTest {
protected:
    // The true flag makes 10 and 19.6 the components vx and vy, from the origin at t = 0.
    void SetUp() override {
        ParabTest::SetUp();
        Pose(1, 0, 0, 0, 10, 19.6, true);  // apex at t = 2, (20, 19.6)
    }
    // Fills point 3 of body 1 against reference point 0 by default, passing the shared component
    // flags so the form of each filled point follows motion::State(); d2 stays empty for codes
    // that take one datum.
    parab::ApplyResult Apply(int code, const rt::Variant& d1, const rt::Variant& d2 = {}, int point = 3, int ref = 0) {
        return parab::PlanApplyPoint(parab::Model(), motion::State().ComponentVelocityFlags, 1, point, ref, code, d1,
                                     d2);
    }
};

// Each datum fixes one time on the posed path: time 2, x = 20 (10·2), and the zero cases on codes
// 9 and 11 all land on the apex at t = 2, while height 0 on code 7 gives the landing t = 4, not
// the launch.
TEST_F(ApplyPointTest, OneDatumGivesTheWholePoint) {
    struct Case {
        int code;
        rt::Variant d;
        bool cs;
        double t, p, q;
    } cases[] = {{5, 2, false, 2, 10, 0},   {6, 20, false, 2, 10, 0},
                 {9, 0, true, 2, 10, 0},    {11, 0, false, 2, 10, 0},
                 {5, 3, true, 3, 10, -9.8}, {7, 0, false, 4, num::Hypot(10, 19.6), num::VectorAngleDeg(10, -19.6)}};
    for (const auto& c : cases) {
        // The flag at index 4, the column this point fills, picks what p and q hold: set, they are
        // vx and vy, so at t = 3 they are 10 and 19.6 - 9.8·3 = -9.8; cleared, they are speed and
        // direction, 10 and 0 at the apex.
        motion::State().ComponentVelocityFlags[4] = c.cs;
        const auto o = Apply(c.code, c.d);
        ASSERT_TRUE(o.message.empty());
        ASSERT_EQ(o.fills.size(), 1u);
        const auto& f = o.fills[0];
        EXPECT_EQ(f.col, 4);
        EXPECT_NEAR(f.t, c.t, 1e-9) << c.code;
        EXPECT_NEAR(f.x, 10 * c.t, 1e-9);
        EXPECT_NEAR(f.y, 19.6 * c.t - 4.9 * c.t * c.t, 1e-9);
        EXPECT_NEAR(f.p, c.p, 1e-9);
        EXPECT_NEAR(f.q, c.q, 1e-9);
    }
}

// Speed √(10² + 9.8²) is reached twice, at t = 1 with vy = 9.8 and at t = 3 with vy = -9.8; the
// later time is listed first, and choose asks for a pick.
TEST_F(ApplyPointTest, SpeedOffersBothTimes) {
    const auto o = Apply(10, num::Hypot(10, 9.8));
    ASSERT_TRUE(o.choose);
    EXPECT_EQ(o.title, "En  t =  3  y  t = 1");
    EXPECT_NEAR(o.fills[0].t, 3, 1e-9);
    EXPECT_NEAR(o.fills[1].t, 1, 1e-9);
    EXPECT_NEAR(o.fills[1].p, num::Hypot(10, 9.8), 1e-12);  // the speed given
    EXPECT_NEAR(o.fills[1].q, num::VectorAngleDeg(10, 9.8), 1e-9);
}

TEST_F(ApplyPointTest, TheApexIsOneTimeAndATimeBeforeTheLaunchIsNone) {
    // vx = ±10, vy = 19.6 from t0: the apex at t0 + 2, 19.6 high, speed 10.
    struct Case {
        double t0, vx;
        int code;
        double d;
        std::vector<double> ts;  // the times offered
    };
    const double launchSpeed = num::Hypot(10, 19.6);
    // Speed 25 keeps only the falling root: vy² = 625 - 100 = 525, and the rising root √525 ≈ 22.9
    // exceeds 19.6, so it would lie before the launch. The launch speed itself returns at t = 4
    // and at t = 0, giving two fills and a choice.
    const Case cases[] = {
        {0, 10, 7, 19.6, {2}},
        {1, -10, 7, 19.6, {3}},
        {0, 10, 10, 10, {2}},
        {1, -10, 10, 10, {3}},
        {0, 10, 10, 25, {2 + std::sqrt(525.0) / 9.8}},
        {0, 10, 10, launchSpeed, {4, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + std::to_string(c.d) + " from " + std::to_string(c.t0));
        Pose(1, c.t0, 0, 0, c.vx, 19.6, true);
        const auto o = Apply(c.code, c.d);
        ASSERT_TRUE(o.message.empty()) << o.message;
        ASSERT_EQ(o.fills.size(), c.ts.size());
        // choose is set exactly when two times are offered.
        EXPECT_EQ(o.choose, c.ts.size() == 2);
        for (size_t k = 0; k < c.ts.size(); ++k) EXPECT_NEAR(o.fills[k].t, c.ts[k], 1e-9);
    }
    Pose(1, 0, 0, 0, 10, -19.6, true);  // thrown downward: faster than 10 from the start
    EXPECT_EQ(Apply(10, 15).message, "El móvil no alcanza esa rapidez después del lanzamiento.");
}

// Height 40 is above the apex height 19.6, and speed 5 is below the least speed 10 at the apex, so
// both get a refusal message. The two-datum code 8 case and an x datum on a vertical launch leave
// by exception instead.
TEST_F(ApplyPointTest, RefusalsAndFaults) {
    EXPECT_EQ(Apply(7, 40).message, "No hay solución.");
    EXPECT_EQ(Apply(10, 5).message, "No hay solución. Verifica los datos.");
    EXPECT_EQ(Apply(10, -1).message, "Magnitud negativa.");
    EXPECT_THROW(Apply(8, 0, 5), rt::RuntimeError);
    Pose(1, 0, 0, 0, 0, 10, true);  // vertical
    EXPECT_THROW(Apply(6, 5), rt::RuntimeError);
}

// A given height is looked for from the launch on: of two crossings the
// one at or after the launch time, and a message when both came before it.
TEST_F(ParabTest, HeightIsLookedForFromTheLaunchOn) {
    const char* notAfter = "El móvil no alcanza esa altura después del lanzamiento.";
    struct Case {
        double t0, vy, y;
        double t;             // the time written
        const char* message;  // or the message instead
    } cases[] = {
        {0, -2, 0, 4.318065266563334, ""},    // thrown downward: the landing
        {2, -2, 0, 6.318065266563334, ""},    // the same throw two seconds later
        {1, -9.8, 0, 4.626895640200471, ""},  // apex at t = 0, the landing after the throw
        {0, -20, 110, 0, notAfter},           // both crossings before the throw
        {1, -9.8, 104, 0, notAfter},          // apex at t = 0: t = +-0.43, both before
    };
    // Body 1 starts 100 high with vx = 20. In the first case 100 - 2τ - 4.9τ² = 0 gives τ = (-2 +
    // √1964)/9.8 ≈ 4.318 after the launch, and the second adds t0 = 2. In the fourth case 4.9τ² +
    // 20τ + 10 = 0 has both roots negative.
    for (const Case& c : cases) {
        Pose(1, c.t0, 0, 100, 20, c.vy, true);
        const auto o =
            parab::PlanApplyPoint(parab::Model(), motion::State().ComponentVelocityFlags, 1, 3, 0, 7, c.y, {});
        EXPECT_EQ(o.message, c.message) << c.t0 << " " << c.vy << " " << c.y;
        // A non-empty expected message means the solver must write no point at all.
        if (*c.message) {
            EXPECT_TRUE(o.fills.empty());
            continue;
        }
        ASSERT_EQ(o.fills.size(), 1u);
        EXPECT_NEAR(o.fills[0].t, c.t, 1e-8) << c.t0 << " " << c.vy;
        // x grows 20 per second from x0 = 0, counted from the launch time t0, not from t = 0.
        EXPECT_NEAR(o.fills[0].x, 20 * (c.t - c.t0), 1e-7);
        EXPECT_NEAR(o.fills[0].y, c.y, 1e-8);
    }
}

// Code 8 takes a time and a height, here as text, for point 3 relative to point 0, and fills both
// the reference point in column 1 and point 3 in column 4. The lines show v0 = √(10² + 19.6²) ≈
// 22.004 and θ0 = atan(19.6/10) ≈ 62.969°, then the apex with speed 10 and angle 0.
TEST_F(ApplyPointTest, RelatedTimeAndHeightGiveTwoPoints) {
    const auto o = Apply(8, "2", "19.6", 3, 0);
    ASSERT_EQ(o.fills.size(), 2u);
    EXPECT_EQ(o.fills[0].col, 1);
    EXPECT_NEAR(o.fills[0].t, 0, 1e-9);
    EXPECT_NEAR(o.fills[0].y, 0, 1e-9);
    EXPECT_EQ(o.fills[1].col, 4);
    EXPECT_NEAR(o.fills[1].t, 2, 1e-9);
    EXPECT_NEAR(o.fills[1].x, 20, 1e-9);
    ASSERT_EQ(o.lines.UBound(), 5);
    EXPECT_EQ(o.lines[1], "Sustituir en las ecuaciones del móvil 1: ;Dt = 2 y ;Dy = 19.6.");
    EXPECT_EQ(o.lines[2], "t!0 = 0, x!0 = 0\r\ny!0 = 0");
    EXPECT_EQ(o.lines[3], "v!0 = 22.004,   ;q!0 = 62.969°");
    EXPECT_EQ(o.lines[4], "t!3 = 2, x!3 = 20\r\ny!3 = 19.6");
    EXPECT_EQ(o.lines[5], "v!3 = 10,   ;q!3 = 0°");
}

// ---------------------------------------------------------------- launch parameters

TEST_F(ParabTest, LaunchSpeedFromEveryPair) {
    // Builds the point of the launch v0 = 20 at 45° at t = 1. For every pair code, body 1 is posed
    // again with v0 unknown and the angle 45, and the values must contain 20. ask is YesNo for a
    // single value and YesNoCancel when two are offered.
    const PathPoint pt = At(20, 45, 1);
    for (int code = 12; code <= 20; ++code) {
        Pose(1, 0, 0, 0, "", 45);
        const auto [a, b] = Pair(code, pt);
        const auto o = parab::SolveV0FromPoint(parab::Model(), 1, 2, code, a, b);
        ASSERT_TRUE(o.message.empty()) << code << " " << o.message;
        EXPECT_TRUE(HasValue(o, 20)) << code;
        EXPECT_EQ(o.ask, o.values.size() == 1 ? Ask::YesNo : Ask::YesNoCancel);
    }
    // From t = 1.5 and x = 12, v0 cos 45°·1.5 = 12 gives v0 = 8/cos 45° ≈ 11.314, which the third
    // line and the title show to three decimals.
    const auto o = parab::SolveV0FromPoint(parab::Model(), 1, 2, 12, 1.5, 12);
    EXPECT_EQ(o.lines[1], "Calcular la v!0 del móvil 1, con los datos:");
    EXPECT_EQ(o.lines[2], "t!2 = 1.5,  x!2 = 12.");
    EXPECT_EQ(o.lines[3], "v!0 = 11.314");
    EXPECT_EQ(o.title, "v0 = 11.314");
    EXPECT_EQ(o.prompt, "¿Deseas replantear las ecuaciones de movimiento \r\ncon este valor calculado de v0?");
}

TEST_F(ParabTest, LaunchSpeedEdges) {
    Pose(1, 0, 0, 0, "", 45);
    using parab::SolveV0FromPoint;
    // Behind the launch point: a negative speed, offered all the same and
    // explained.
    auto back = SolveV0FromPoint(parab::Model(), 1, 1, 12, 1, -5);
    // x = -5 at t = 1 needs v0 cos 45° = -5, so v0 ≈ -7.07; the last line reads it as a launch at
    // 45° - 180° = -135°.
    EXPECT_LT(back.values.at(0), 0);
    EXPECT_EQ(back.lines[back.lines.UBound()], "Una rapidez negativa lanza al móvil en sentido contrario, a ;-135°.");
    // At 45°, y = x - 4.9x²/(v0² cos² 45°) never exceeds x, so y = 10 at x = 5 has no v0.
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 14, 5, 10).message, "No hay solución para v0.");
    // t = t0 with a speed: the speed itself.
    auto o = SolveV0FromPoint(parab::Model(), 1, 1, 15, 0, 7);
    ASSERT_EQ(o.values.size(), 1u);
    EXPECT_NEAR(o.values[0], 7, 1e-12);
    // x = x0 with a speed: |v| and 0.
    o = SolveV0FromPoint(parab::Model(), 1, 1, 16, 0, 7);
    ASSERT_EQ(o.values.size(), 2u);
    EXPECT_EQ(o.ask, Ask::YesNoCancel);
    EXPECT_EQ(o.title, "v0 = 7  o  v0 = 0");
    // From v² = v0² + 2·9.8·(y0 - y), speed 0 at 5 below the launch would need v0² = -98, while
    // speed 14 at 10 below gives v0² = 196 - 196 = 0.
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 17, -5, 0).message, "No hay solución.");
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 17, -10, 14).values.at(0), 0);
    // Every angle whose cosine is 0 is refused on code 19, 270° and -270° as well as ±90°.
    for (double a : {90.0, -90.0, 270.0, -270.0})
        EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 19, 3, a).message, "El ángulo alfa no puede ser 90° ni -90°.");
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 18, 1, 45).message,
              "Estás poniendo el ángulo igual al ángulo de lanzamiento.");
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 13, 0, 3).message,
              "Estás poniendo el tiempo igual al tiempo inicial.");
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 14, 0, 3).message,
              "Estás poniendo la coordenada x igual a la del punto inicial.");
    // A horizontal launch from y0 = 0 only drops below 0 for x ≠ 0, so y = 0 at x = 5 is bad data;
    // the time-and-height datum throws instead.
    Pose(1, 0, 0, 0, "", 0);
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 14, 5, 0).message, "Error en los datos.");
    EXPECT_THROW(SolveV0FromPoint(parab::Model(), 1, 1, 13, 1, 3), rt::RuntimeError);  // sin 0 = 0
    // With v0 known and the angle unknown, the solver for v0 refuses rather than solving.
    Pose(1, 0, 0, 0, 20, "");
    EXPECT_EQ(SolveV0FromPoint(parab::Model(), 1, 1, 12, 1, 3).message,
              "No tengo las ecuaciones en función de la velocidad inicial.");
}

TEST_F(ParabTest, EveryLaunchFoundFromAPointPassesThroughItAfterTheLaunch) {
    // From the origin at t = 0; "" the unknown of the launch. `found` are
    // the values shown, none where no launch passes through the point.
    struct Case {
        const char* what;
        rt::Variant v0, th0;
        int code;
        double a, b;
        std::vector<double> found;
    };
    // Speed 4.9 at t = 1 on a 60° launch gives v0² - 19.6 sin 60° v0 + 96.04 - 24.01 = 0, whose
    // discriminant is 0, so the one root 9.8 sin 60° ≈ 8.487 is listed once. At 120° the sine is
    // the same, and t = 10 with speed 49 is again a double root.
    const double apexSpeed = 9.8 * num::CosDeg(60);  // at t = 1 when v0 = 9.8 sin 60°
    // A horizontal launch from y0 = 0 only falls, so height 5 is never reached; at 5 below, 20² =
    // v0² + 98 gives √302. With x on the wrong side of the launch direction, no v0 helps.
    const Case cases[] = {
        {"a horizontal launch never rises", "", 0.0, 17, 5, 20, {}},
        {"... nor to the left", "", 180.0, 17, 5, 20, {}},
        {"but falls", "", 0.0, 17, -5, 20, {std::sqrt(400 - 98.0)}},
        {"x behind a launch to the right", "", 30.0, 16, -10, 20, {}},
        {"x behind a launch to the left", "", 150.0, 16, 10, 20, {}},
        {"the apex speed is a double root", "", 60.0, 15, 1, apexSpeed, {9.8 * num::SinDeg(60)}},
        {"mirrored", "", 120.0, 15, 1, apexSpeed, {9.8 * num::SinDeg(60)}},
        {"scaled", "", 60.0, 15, 10, 10 * apexSpeed, {98 * num::SinDeg(60)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pose(1, 0, 0, 0, c.v0, c.th0);
        const auto o = parab::SolveV0FromPoint(parab::Model(), 1, 1, c.code, c.a, c.b);
        if (c.found.empty()) {
            EXPECT_EQ(o.message,
                      "No hay solución: con ningún valor el móvil pasa por el punto dado después del lanzamiento.");
            continue;
        }
        ASSERT_EQ(o.values.size(), c.found.size()) << o.message;
        // The tolerance is relative to each expected value.
        for (size_t k = 0; k < c.found.size(); ++k) EXPECT_NEAR(o.values[k], c.found[k], 1e-9 * c.found[k]);
    }
}

TEST_F(ParabTest, LaunchAngleFromEveryPair) {
    // Builds the point of v0 = 20 at 30° at t = 1.2 and solves back for the angle with v0 = 20
    // known. Each pair offers two candidate angles, hence YesNoCancel, except (y, v), whose
    // relation holds only speeds and heights.
    const PathPoint pt = At(20, 30, 1.2);
    for (int code = 12; code <= 20; ++code) {
        Pose(1, 0, 0, 0, 20, "");
        const auto [a, b] = Pair(code, pt);
        const auto o = parab::SolveTheta0FromPoint(parab::Model(), 1, 2, code, a, b);
        if (code == 17) {
            EXPECT_EQ(o.message, "Juego de datos no válido, en vista de la relación vi^2 - v0^2 = -2g(yi - y0)");
            continue;
        }
        ASSERT_TRUE(o.message.empty()) << code << " " << o.message;
        EXPECT_TRUE(HasValue(o, 30, 1e-6)) << code << " " << o.values[0] << " " << o.values[1];
        EXPECT_EQ(o.ask, Ask::YesNoCancel);
    }
    Pose(1, 0, 0, 0, 20, "");
    auto o = parab::SolveTheta0FromPoint(parab::Model(), 1, 2, 12, 1, 20);  // c = 1: one angle
    // 20 cos θ0 · 1 = 20 leaves cos θ0 = 1, so only θ0 = 0, one value and YesNo.
    EXPECT_EQ(o.values, (std::vector<double>{0}));
    EXPECT_EQ(o.lines[2], "t!2 = 1,  x!2 = 20");
    EXPECT_EQ(o.lines[3], ";q!0 = 0");
    EXPECT_EQ(o.ask, Ask::YesNo);
    EXPECT_EQ(o.title, "theta = 0°");
    o = parab::SolveTheta0FromPoint(parab::Model(), 1, 2, 13, 1, -14.9);  // sine -0.5
    // 20 sin θ0 - 4.9 = -14.9 gives sin θ0 = -0.5, so -30° and then -150°.
    EXPECT_NEAR(o.values[0], -30, 1e-9);
    EXPECT_NEAR(o.values[1], -150, 1e-9);
    // The speed at t = 1 is at most 20 + 9.8 = 29.8, so 100 is out of reach; t = 0, the launch
    // time, throws.
    EXPECT_EQ(parab::SolveTheta0FromPoint(parab::Model(), 1, 2, 15, 1, 100).message, "No hay solución.");
    EXPECT_THROW(parab::SolveTheta0FromPoint(parab::Model(), 1, 2, 15, 0, 10), rt::RuntimeError);
}

TEST_F(ParabTest, HorizontalLaunchVelocityFromEveryPairAndPlainRelationsInBoxes) {
    // vx = 5, vy = 10 from the origin at t = 0.
    const PathPoint pt = At(num::Hypot(5, 10), num::VectorAngleDeg(5, 10), 1.5);
    // Codes 13 and 16 are left out of this loop; below, 13 is refused because the relation of t
    // and y holds without vx.
    for (int code : {12, 14, 15, 17, 18, 19, 20}) {
        Pose(1, 0, 0, 0, "", 10, true);
        const auto [a, b] = Pair(code, pt);
        const auto o = parab::SolveV0xFromPoint(parab::Model(), 1, 1, code, a, b);
        ASSERT_TRUE(o.message.empty()) << code << " " << o.message;
        EXPECT_TRUE(HasValue(o, 5)) << code;
    }
    // From t0 = 1 and y0 = 2 with vy = 10, a (t, y) pair that breaks the height relation is
    // refused with the relation written out.
    Pose(1, 1, 0, 2, "", 10, true);
    using parab::SolveV0xFromPoint;
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 13, 2, 3).message,
              "Estos datos no son aplicables en vista de la relación\r\n"
              "y = 2 + 10 (t - 1) - 4.9 (t - 1)^2");
    // A box shows no markup: a plain minus, and no double sign for a negative t0.
    Pose(1, -1, 0, 2, "", -10, true);
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 13, 2, 3).message,
              "Estos datos no son aplicables en vista de la relación\r\n"
              "y = 2 - 10 (t + 1) - 4.9 (t + 1)^2");
    Pose(1, 1, 0, 2, "", 10, true);
    // The apex comes at t = 1 + 10/9.8 ≈ 2.0204, printed as 2.02, so an angle of 0 at t = 2
    // contradicts it.
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 18, 2, 0).message,
              "El punto de máxima altura ocurre cuando t = 2.02\r\n"
              "Luego, esta pareja de datos no es consistente si el ángulo es 0.");
    // At the launch height: one value.
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 14, 10.2, 2).values.size(), 1u);
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 20, 3, 30).values.size(), 2u);
    // At y = y0 the speed equals the launch speed √(vx² + 100), so speed 10 forces vx = 0, which
    // is refused.
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 17, 2, 10).message, "No hay solución.");  // w = 0
    Pose(1, 0, 0, 0, "", 0, true);
    EXPECT_EQ(SolveV0xFromPoint(parab::Model(), 1, 1, 13, 2, 3).message,
              "Estos datos no son aplicables en vista de la relación\r\ny = 0 - 4.9 t^2");
}

TEST_F(ParabTest, QuarticOfPositionAndSpeedDropsVanishedTermsAndSignsWithTheMarkupMinus) {
    // expr keeps a vanished X² coefficient as +0*X^2, while markup drops terms whose coefficient
    // is 0; with a first argument of 0, the X and constant terms vanish, leaving two terms joined
    // by the markup minus.
    EXPECT_EQ(parab::V0xQuartic(5, 10, 12, "v").expr, "X^4-44*X^2-980*X+2401");
    EXPECT_EQ(parab::V0xQuartic(5, 10, 10, "v").expr, "X^4+0*X^2-980*X+2401");
    EXPECT_EQ(parab::V0xQuartic(0, 10, 12, "V").markup, "V!0!x¡4 ;- 44 V!0!x¡2 = 0");
}

// The titles that offer v0y give it to the digits that hold: data typed to
// 15 digits of the launch (5, 10) at t = 1.5, 2.3 and 3.1 (speeds √47.09 and
// √440.3444, directions atan2(-12.54, 5) and atan2(-20.38, 5)) give v0y = 10
// (and the other root of the quadratic, 29.4 - 10).
TEST_F(ParabTest, VerticalLaunchVelocityTitlesShowTheDigitsThatHold) {
    const struct {
        int code;
        double a, b;
        std::string title;
    } cases[] = {
        {15, 1.5, 6.86221538571911, "v0y = 19.4, v0y = 10"},
        {16, 7.5, 6.86221538571911, "v0y = 19.4, v0y = 10"},
        {18, 2.3, -68.2616394890391, "v0y = 10"},
        {19, 11.5, -68.2616394890391, "v0y = 10"},
        {17, -16.089, 20.9843846705115, "v0y = 10"},
        {20, -16.089, -76.2154007324833, "v0y = 10, v0y = -10"},
    };
    for (const auto& c : cases) {
        // Body 1 has vx = 5 known and vy unknown. For code 15, 5² + (vy - 9.8·1.5)² = 47.09 gives
        // vy - 14.7 = ±4.7, so 19.4 and then 10.
        Pose(1, 0, 0, 0, 5, "", true);
        EXPECT_EQ(parab::SolveV0yFromPoint(parab::Model(), 1, 1, c.code, c.a, c.b).title, c.title) << c.code;
    }
}

TEST_F(ParabTest, VerticalLaunchVelocityFromEveryPairAndPlainRelationsInBoxes) {
    const PathPoint pt = At(num::Hypot(5, 10), num::VectorAngleDeg(5, 10), 1.5);
    // Code 12 is skipped because t and x do not involve vy, as the message further down shows.
    for (int code = 13; code <= 20; ++code) {
        Pose(1, 0, 0, 0, 5, "", true);
        const auto [a, b] = Pair(code, pt);
        const auto o = parab::SolveV0yFromPoint(parab::Model(), 1, 1, code, a, b);
        ASSERT_TRUE(o.message.empty()) << code << " " << o.message;
        EXPECT_TRUE(HasValue(o, 10)) << code;
    }
    Pose(1, 0, 0, 0, 5, "", true);
    // At t = 1.5 with the launch's own direction, the fourth line shows v0 = √(5² + 10²) ≈ 11.18
    // and θ ≈ 63.435°, and the number after the title's label is vy = 10.
    const auto o = parab::SolveV0yFromPoint(parab::Model(), 1, 1, 18, 1.5, pt.a);
    EXPECT_EQ(o.lines[4], "v!0 = 11.18 y ;q = 63.435°");
    EXPECT_NEAR(NumberAfter(o.title, "v0y = "), 10, 1e-9);
    EXPECT_EQ(parab::SolveV0yFromPoint(parab::Model(), 1, 1, 12, 1, 3).message,
              "Estos datos no son aplicables en vista de la relación\r\nx = 0 + 5 t");
    Pose(1, 0, 0, 0, 0, "", true);
    EXPECT_EQ(parab::SolveV0yFromPoint(parab::Model(), 1, 1, 13, 1, 3).message, "v0x no puede ser cero.");
}

TEST_F(ParabTest, RelationOfSpeedAndAngleWithOneBlankAfterEquals) {
    // Body 2 starts at t0 = 1 from (2, 3) with both v0 and θ0 unknown, so each pair yields one
    // relation between them.
    TwoBodies(4);
    Pose(2, 1, 2, 3, "", "");
    using parab::V0Theta0Relation;
    // t = 4 and x = 11 give V0 cos θ0 · (4 - 1) = 11 - 2, so the horizontal component is 3.
    auto o = V0Theta0Relation(parab::Model(), 2, 1, 12, 4, 11);
    ASSERT_EQ(o.lines.UBound(), 2);
    EXPECT_EQ(o.lines[1], "Datos: en t = 4, X = 11");
    EXPECT_EQ(o.lines[2], "V!0 cos ;q!0 = V!0!x = 3");
    // An angle of 0 at y = 3, the launch height, puts the apex at the launch, so V0 sin θ0 = 0;
    // the same angle at y = 2, below the launch, is refused.
    o = V0Theta0Relation(parab::Model(), 2, 1, 20, 3, 0);
    EXPECT_EQ(o.lines[2], "V!0 sen ;q!0 = 0");
    EXPECT_EQ(V0Theta0Relation(parab::Model(), 2, 1, 20, 2, 0).message, "No hay solución posible con estos datos.");
    EXPECT_EQ(V0Theta0Relation(parab::Model(), 2, 1, 16, 2, 0).message,
              "La ecuación a la que dan lugar estos datos es\r\ncomplicada y de poca utilidad.");
    EXPECT_EQ(V0Theta0Relation(parab::Model(), 2, 1, 15, 1, 5).message, "Estás poniendo t igual al tiempo inicial.");
    // Δx = 2 and Δy = 2 give 2 tan θ0 - 4.9·2²/(V0² cos² θ0) = 2, with 4.9·4 shown as 19.6.
    o = V0Theta0Relation(parab::Model(), 2, 1, 14, 4, 5);
    EXPECT_EQ(o.lines[2], "2 tan ;q!0 ;- 19.6 //(V!0¡2 cos¡2 ;q!0) = 2");
    // Asking body 1 instead of the body posed with both unknowns gives a refusal.
    EXPECT_EQ(V0Theta0Relation(parab::Model(), 1, 1, 12, 4, 11).message,
              "No tengo las ecuaciones en función de v0 y el ángulo de lanzamiento.");
}

}  // namespace
}  // namespace parabtest
