#include "motion/projectile/listed.h"
#include "text/resultformat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "parab_fixture.h"
#include "runtime/errors.h"

namespace parabtest {
namespace {

using parab::Model;

// ---------------------------------------------------------------- systems

TEST_F(ParabTest, SystemsInTheLaunchAngleAndSpeedSayWhyASystemHasNoSingleSolution) {
    const double tn = num::TanDeg(30), u = 1.0 / 300, w = std::sqrt(u);  // v0 = 20, 30°
    std::array<std::array<double, 3>, 3> M{};
    M[1] = {0, 1, 1};
    M[2] = {0, 2, -1};
    auto o = parab::TanAndSecSystem(M, {0, tn + u, 2 * tn - u}, 1);
    ASSERT_EQ(o.lines.UBound(), 3);
    EXPECT_EQ(o.lines[1], "Solución del sistema:");
    EXPECT_NEAR(NumberAfter(o.lines[2], "v!0 = "), 20, 1e-9);
    EXPECT_NEAR(NumberAfter(o.lines[3], ";q!0 = "), 30, 1e-9);
    o = parab::TanAndSecSystem(M, {0, tn + w, 2 * tn - w}, 2);
    EXPECT_NEAR(NumberAfter(o.lines[2], "v!0 = "), 20, 1e-9);
    // A negative auxiliary unknown, a row of zeros.
    EXPECT_EQ(parab::TanAndSecSystem(M, {0, tn - u, 2 * tn + u}, 1).message, "No hay solución.");
    M[1] = {0, 0, 0};
    EXPECT_EQ(parab::TanAndSecSystem(M, {0, 1, 2}, 1).message,
              "El sistema no tiene solución única: una de sus ecuaciones tiene todos los coeficientes en cero. "
              "Revisa los datos.");
    // Proportional equations: the decomposition's tiny pivot must not answer
    // them with a launch straight down.
    M[1] = {0, 1, 1};
    M[2] = {0, -3, -3};
    EXPECT_EQ(parab::TanAndSecSystem(M, {0, 1, -2}, 1).message,
              "El sistema no tiene solución única: sus dos ecuaciones son proporcionales. Revisa los datos.");

    o = parab::TanSecWithComponent(1, 1, tn + u, 20 * num::CosDeg(30), 1);
    ASSERT_EQ(o.lines.UBound(), 2);
    EXPECT_NEAR(NumberAfter(o.lines[2], "v!0 = "), 20, 1e-9);
    EXPECT_NEAR(NumberAfter(o.lines[2], ";q!0 = "), 30, 1e-9);
    o = parab::TanSecWithComponent(1, 1, tn + u, 10, 2);
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_TRUE(std::fabs(NumberAfter(o.lines[2], ";q!0 = ") - 30) < 1e-9 ||
                std::fabs(NumberAfter(o.lines[4], ";q!0 = ") - 30) < 1e-9);
    EXPECT_EQ(parab::TanSecWithComponent(0, 1, 1, 1, 1).message, "Datos no válidos.");
    // v0 sen θ0 = 0: a horizontal launch, u = C/B = 1, forwards or backwards.
    o = parab::TanSecWithComponent(1, 1, 1, 0, 2);
    ASSERT_EQ(o.lines.UBound(), 4) << o.message;
    EXPECT_EQ(o.lines[2], "v!0 = 1, ;q!0 = 0°");
    EXPECT_EQ(o.lines[4], "v!0 = ;-1, ;q!0 = 0°\r\n(v!0 < 0: es el lanzamiento con v!0 = 1, ;q!0 = 180°)");
    EXPECT_EQ(parab::TanSecWithComponent(1, 0, 1, 0, 2).message, "Datos no válidos.");
    EXPECT_EQ(parab::TanSecWithComponent(1, 1, 1, 1, 3).lines.UBound(), 0);
    // A double root is one launch, written once.
    o = parab::TanSecWithComponent(2, 1, -1, 1, 2);
    ASSERT_EQ(o.lines.UBound(), 2);
    EXPECT_NE(o.lines[2].find(";q!0 = ;-45°"), std::string::npos) << o.lines[2];

    o = parab::TanSecPairWithV0Cos(1, 1, tn + u, 1, 1, tn + w);
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_TRUE(std::fabs(NumberAfter(o.lines[2], "v!0 = ") - 20) < 1e-6 ||
                std::fabs(NumberAfter(o.lines[4], "v!0 = ") - 20) < 1e-6);
    // B = 0 leaves tan θ0 = 1, where the second equation asks 1/(v0 cos θ0) = 0.
    EXPECT_EQ(parab::TanSecPairWithV0Cos(1, 0, 1, 1, 1, 1).message, "No hay solución.");
    // A root where it asks that is none; the other is the launch (tan θ0 = -2).
    o = parab::TanSecPairWithV0Cos(-1.225, -122.5, -2.45, 0.5, 10, 1);
    ASSERT_EQ(o.lines.UBound(), 2);
    EXPECT_EQ(o.lines[2], "v!0 = 11.180339887499, ;q!0 = ;-63.434948822922°");
}

// Launches solved from data typed to 16 digits show the digits that hold:
// the round speed and angle they came from (references: the launch itself;
// the second launch of the first row, tan θ0 = 2.5 and v0 =
// -13.32760293526184 and θ0 = 68.19859051364819 to 16 digits, from the quadratic in decimal), and a
// speed below zero says which launch it is.
TEST_F(ParabTest, SolvedLaunchesShowTheDigitsThatHold) {
    using Solve = std::function<parab::StepResult()>;
    std::array<std::array<double, 3>, 3> help{};  // the help's own example
    help[1] = {0, 10, -490};
    help[2] = {0, 20, -1960};
    const struct {
        Solve solve;
        std::string launch;
    } cases[] = {
        {[] { return parab::TanSecPairWithV0Cos(10, -490, 5, 2, 9.899494936611665, 3); }, "v!0 = 14, ;q!0 = 45°"},
        {[] {
             return parab::TanSecPairWithV0Cos(10, -490, 4.140169358562924, 2, 17.32050807568877, 2.154700538379252);
         },
         "v!0 = 20, ;q!0 = 30°"},
        {[] { return parab::TanSecPairWithV0Cos(10, -490, -2.279491924311227, 2, 5, 4.464101615137755); },
         "v!0 = 10, ;q!0 = 60°"},
        {[] { return parab::TanSecWithComponent(10, -490, 5, 9.899494936611665, 1); }, "v!0 = 14, ;q!0 = 45°"},
        {[] { return parab::TanSecWithComponent(10, -490, 4.140169358562924, 17.32050807568877, 1); },
         "v!0 = 20, ;q!0 = 30°"},
        {[] { return parab::TanSecWithComponent(10, -490, -2.279491924311227, 5, 1); }, "v!0 = 10, ;q!0 = 60°"},
        {[] { return parab::TanSecWithComponent(10, -490, 5, 9.899494936611665, 2); }, "v!0 = 14, ;q!0 = 45°"},
        {[] { return parab::TanSecWithComponent(10, -490, -2.279491924311227, 8.660254037844386, 2); },
         "v!0 = 10, ;q!0 = 60°"},
        // Steep launches: 15.398 m/s at 84°, 75.579 m/s at 88°.
        {[] {
             return parab::TanSecPairWithV0Cos(20, -1960, -566.2987261332532, 2, 1.609529277395328, 20.02872890844517);
         },
         "v!0 = 15.398, ;q!0 = 84°"},
        {[] { return parab::TanSecWithComponent(20, -1960, 291.0065050393747, 2.637669061278329, 1); },
         "v!0 = 75.579, ;q!0 = 88°"},
        {[] { return parab::TanSecWithComponent(20, -1960, 291.0065050393747, 75.53295931527623, 2); },
         "v!0 = 75.579, ;q!0 = 88°"},
        {[help] {
             return parab::TanAndSecSystem(help, {0, 5, 0}, 1);
         },
         "v!0 = 14\r\n;q!0 = 45°"},
        {[] {
             std::array<std::array<double, 3>, 3> M{};
             M[1] = {0, 1, 1};
             M[2] = {0, 2, -1};
             return parab::TanAndSecSystem(M, {0, 0.6350852961085883, 1.096965511460289}, 2);
         },
         "v!0 = 20\r\n;q!0 = 30°"},
    };
    for (const auto& c : cases) {
        const parab::StepResult o = c.solve();
        std::string all;
        for (int i = 2; i <= o.lines.UBound(); ++i) all += o.lines[i] + "\r\n";
        EXPECT_NE(all.find(c.launch), std::string::npos) << c.launch << " in " << all;
    }
    const parab::StepResult pair = parab::TanSecPairWithV0Cos(10, -490, 5, 2, 9.899494936611665, 3);
    // A point 1E9 m away passed at 1 mm/s: the rounding of the data moves
    // the speed by more than its size.
    EXPECT_EQ(parab::TanSecWithComponent(1e9, -4.9e18, -2.743465866735561e25, 0.0004226182617406995, 1).lines[2],
              "Solución no determinada: el redondeo de los datos mueve v!0 más que su propio valor.");
    ASSERT_EQ(pair.lines.UBound(), 4);
    EXPECT_EQ(pair.lines[2],
              "v!0 = ;-13.3276029352618, ;q!0 = 68.198590513648°\r\n"
              "(v!0 < 0: es el lanzamiento con v!0 = 13.3276029352618, ;q!0 = ;-111.801409486352°)");
}

// ---------------------------------------------------------------- crossings

TEST_F(ParabTest, TrajectoriesCrossing) {
    TwoBodies(4);
    Pose(1, 0, 0, 0, 20, 45);
    EXPECT_EQ(parab::IntersectTrajectories().message, "Me falta una de las ecuaciones de trayectoria.");
    // Mirror launches: one crossing, passed at the same time by both.
    Pose(1, 0, 0, 0, 10, 10, true);
    Pose(2, 0, 40, 0, -10, 10, true);
    auto o = parab::IntersectTrajectories();
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_EQ(o.lines[2], "(20, 0.4)");
    EXPECT_EQ(o.lines[4], "t = 2 y en t = 2");
    Pose(1, 0, 0, 0, 20, 45);
    // Same point and angle, different speeds: the paths touch at the launch
    // point, one crossing.
    Pose(2, 0, 0, 0, 10, 45);
    o = parab::IntersectTrajectories();
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_EQ(o.lines[1], "Punto de intersección:");
    EXPECT_EQ(o.lines[2], "(0, 0)");
    EXPECT_EQ(o.lines[4], "t = 0 y en t = 0");
    // Two crossings: each point lies on both paths.
    Pose(2, 1, 0, 0, 25, 60);
    o = parab::IntersectTrajectories();
    ASSERT_EQ(o.lines.UBound(), 8);
    EXPECT_EQ(o.lines[5], "Punto de intersección 2:");
    Pose(2, 0, 0, 0, 20, 45);
    EXPECT_EQ(parab::IntersectTrajectories().message, "Las trayectorias no se intersecan.");
    Pose(2, 0, 5, 0, 20, 90);
    EXPECT_EQ(parab::IntersectTrajectories().message, "Maneja este caso con otra rutina.");
}

// Crossing times show the digits that hold (references: x = (√3 - 1)/0.00686,
// t = x/(10√2) and x/12.5 + 1; 2/√3), and mirror launches at one speed,
// whose curvatures differ only by rounding, cross once.
TEST_F(ParabTest, CrossingTimesShowTheDigitsThatHold) {
    TwoBodies(4);
    Pose(1, 0, 0, 0, 20, 45);
    Pose(2, 1, 0, 0, 25, 60);
    auto o = parab::IntersectTrajectories();
    ASSERT_EQ(o.lines.UBound(), 8);
    EXPECT_EQ(o.lines[4], "t = 7.545744755176 y en t = 9.53703565678");
    EXPECT_EQ(o.lines[8], "t = 0 y en t = 1");
    Pose(1, 0, 0, 0, 20, 30);
    Pose(2, 0, 40, 0, 20, 150);
    o = parab::IntersectTrajectories();
    ASSERT_EQ(o.lines.UBound(), 4);
    EXPECT_EQ(o.lines[2], "(20, 5.014)");
    EXPECT_NEAR(NumberAfter(o.lines[4], "t = "), 2 / std::sqrt(3.0), 1e-12);
    EXPECT_NEAR(NumberAfter(o.lines[4], "en t = "), 2 / std::sqrt(3.0), 1e-12);
}

// ---------------------------------------------------------------- incline

TEST_F(ParabTest, RangeOnAnInclineSignsWithTheMarkupMinus) {
    Pose(1, 0, 0, 0, 20, 45);
    auto o = parab::RangeOnIncline(1, "0", "0", 30);
    ASSERT_EQ(o.lines.UBound(), 2);
    EXPECT_EQ(o.lines[1],
              "Solución 1:\r\n$r!c = (17.251, 9.96), t!c = 1.22\r\nAlcance sobre el plano inclinado: R!1 = 19.92");
    EXPECT_EQ(o.lines[2], "Solución 2:\r\n$r!c = (0, 0), t!c = 0\r\nAlcance sobre el plano inclinado: R!2 = 0");
    o = parab::RangeOnIncline(1, " 10", "0 ", -20);
    EXPECT_EQ(o.lines[1],
              "Solución 1:\r\n$r!c = (52.862, ;-15.6), t!c = 3.738\r\n"
              "Alcance sobre el plano inclinado: R!1 = 45.613");
    EXPECT_EQ(o.lines[2],
              "Solución 2:\r\n$r!c = (2.81, 2.617), t!c = 0.199\r\n"
              "Alcance sobre el plano inclinado: R!2 = 7.651");
    EXPECT_EQ(parab::RangeOnIncline(1, "0", "100", 0).message, "La trayectoria del móvil 1 no interseca la recta.");
    // A meeting before the launch is none: one after it is left, or none.
    o = parab::RangeOnIncline(1, "-20", "-5", 0);
    ASSERT_EQ(o.lines.UBound(), 1);
    EXPECT_TRUE(o.lines[1].starts_with("Solución 1:\r\n$r!c = (45.32, ;-5)")) << o.lines[1];  // (1 + √1.49) / 0.049
    EXPECT_EQ(parab::RangeOnIncline(1, "-5", "0", 80).message,
              "La trayectoria del móvil 1 no interseca la recta después del lanzamiento.");
    // A line tangent to the path meets it once, however the rounding of the
    // data moves the discriminant: thrown level at 7, the line y = 2.5 - x
    // touches at x = 5; and mirrored.
    for (const auto& [th, sx, beta, x] : {std::tuple{0.0, "0", -45.0, "5"}, std::tuple{180.0, "0", 45.0, ";-5"}}) {
        Pose(1, 0, 0, 0, 7, th);
        o = parab::RangeOnIncline(1, sx, "2.5", beta);
        ASSERT_EQ(o.lines.UBound(), 1) << th;
        EXPECT_TRUE(o.lines[1].starts_with(std::string("Solución 1:\r\n$r!c = (") + x + ", ;-2.5)")) << o.lines[1];
    }
    EXPECT_EQ(parab::RangeOnIncline(1, "0", "0", 90).message, "Resuelve el problema de otra manera.");
    // The runner lets no other body through: another is a fault of the program.
    EXPECT_THROW(parab::RangeOnIncline(3, "0", "0", 30), rt::ProgramFault);
    EXPECT_THROW(parab::RangeOnIncline(1, "a", "0", 30), rt::RuntimeError);
}

// ---------------------------------------------------------------- distance

TEST_F(ParabTest, DistanceAlongThePath) {
    Pose(1, 0, 0, 0, 10, 0, true);
    double t2 = 1;
    auto d = parab::PathDistance(1, 0, t2);
    ASSERT_EQ(d.message, "");
    EXPECT_EQ(d.lines[2], "11.425");
    EXPECT_EQ(d.lines[1],
              "La distancia recorrida por el móvil 1 entre\r\nlos tiempos 0 y 1, "
              "correspondientes a las posiciones\r\nx = 0 y x = 10 es:");
    // The later time first: the same distance, and t2 receives the later.
    t2 = 0;
    const auto back = parab::PathDistance(1, 1, t2);
    EXPECT_EQ(t2, 1);
    EXPECT_EQ(back.lines[1], d.lines[1]);
    EXPECT_DOUBLE_EQ(back.S, d.S);
    t2 = 2;
    EXPECT_EQ(parab::PathDistance(1, 2, t2).message, "No pude calcular la distancia recorrida.");
    Pose(1, 0, 0, 0, 0, 10, true);
    t2 = 1;
    EXPECT_EQ(parab::PathDistance(1, 0, t2).message, "No pude calcular la distancia recorrida.");
    Pose(1, 0, 0, 0, "", 10, true);  // v0x unknown
    EXPECT_THROW(parab::PathDistance(1, 0, t2), rt::RuntimeError);
}

// ---------------------------------------------------------------- collision

class CollisionTest : public ParabTest {
protected:
    void SetUp() override {
        ParabTest::SetUp();
        TwoBodies(3);
        Pose(1, 0, 0, 0, 20, 45);
    }
    // Body 2's position at t for a launch (T0, X0, Y0, V, Th).
    static std::pair<double, double> Body2(double T0, double X0, double Y0, double V, double Th, double t) {
        const double s = t - T0;
        return {X0 + V * num::CosDeg(Th) * s, Y0 + V * num::SinDeg(Th) * s - 4.9 * s * s};
    }
    static std::pair<double, double> Body1(double t) {
        const double v = 20 * num::CosDeg(45);
        return {v * t, v * t - 4.9 * t * t};
    }
};

TEST_F(CollisionTest, GivenTheTimeThenTheAngleThenTheSpeed) {
    Pose(2, 0.5, 30, 0, "", "");
    auto p = parab::PlanCollision("2");
    ASSERT_EQ(p.kase, 1);
    const double V = p.V0s[0], Th = p.thetas[0];
    auto at = Body2(0.5, 30, 0, V, Th, 2);
    EXPECT_NEAR(at.first, Body1(2).first, 1e-9);
    EXPECT_NEAR(at.second, Body1(2).second, 1e-9);
    EXPECT_EQ(p.lines[1], "Móvil 2: T!0 = 0.5, X!0 = 30");
    EXPECT_EQ(p.lines[2], "Y!0 = 0, t!c = 2");
    EXPECT_EQ(p.lines[4], "Chocan en:\r\nx!c = 28.284, y!c = 8.684");
    EXPECT_EQ(parab::PlanCollision("0.5").message,
              "El tiempo del choque debe ser mayor que el tiempo inicial del móvil 2.");

    Pose(2, 0.5, 30, 0, "", Th);
    p = parab::PlanCollision("");
    ASSERT_EQ(p.kase, 2);
    EXPECT_NEAR(p.V0s[0], V, 1e-9);
    EXPECT_NEAR(NumberAfter(p.lines[3], "V!0 = "), V, 1e-9);
    EXPECT_NEAR(NumberAfter(p.lines[3], "t!c = "), 2, 1e-12);

    // The same angle from a launch point the path has already passed.
    Pose(2, 3, 30, 0, "", Th);
    EXPECT_EQ(parab::PlanCollision("").message,
              "No existe solución: con ese ángulo el choque sería antes del lanzamiento del móvil 2.");

    Pose(2, 0.5, 30, 0, V, "");
    p = parab::PlanCollision("");
    ASSERT_EQ(p.kase, 3);
    bool found = false;
    for (size_t k = 0; k < p.thetas.size(); ++k) found |= std::fabs(p.thetas[k] - Th) < 1e-6;
    EXPECT_TRUE(found);
    // An argument that is not wanted does nothing.
    EXPECT_EQ(parab::PlanCollision("3").kase, 0);
}

// Body 1 from the origin at 20 m/s and 45°. Given body 2's angle, the two
// coordinates of the meeting are linear in tc and V (tc - T0): a launch
// parallel to body 1's from off its line never meets it, one along its line
// meets it at every instant, and one that would need a negative speed is
// the launch the other way, said so; none is shown as a hit.
TEST_F(CollisionTest, GivenTheAngleNoHitIsInvented) {
    const struct {
        double X0, Y0, Th;
        std::string message;
    } cases[] = {
        {10, 5, 45, "No existe solución: con ese ángulo ninguna rapidez lleva al móvil 2 hasta el móvil 1."},
        {10, 0, 45, "No existe solución: con ese ángulo ninguna rapidez lleva al móvil 2 hasta el móvil 1."},
        {10, 10, 45,
         "Solución no determinada: con ese ángulo el móvil 2 alcanza al móvil 1 en cualquier instante, con la "
         "rapidez que corresponde a cada uno."},
        {10, 0, -30,
         "No existe solución: con ese ángulo el móvil 2 tendría que lanzarse en sentido contrario, a 150°."},
    };
    for (const auto& c : cases) {
        Pose(2, 0, c.X0, c.Y0, "", c.Th);
        EXPECT_EQ(parab::PlanCollision("").message, c.message) << c.Th;
    }
    // The launch the other way hits: V = 20√2 at tc = sen 15°.
    Pose(2, 0, 10, 0, "", 150);
    const auto p = parab::PlanCollision("");
    ASSERT_EQ(p.kase, 2) << p.message;
    EXPECT_NEAR(p.V0s[0], 20 * std::sqrt(2.0), 1e-9);
    EXPECT_NEAR(NumberAfter(p.lines[3], "t!c = "), num::SinDeg(15), 1e-9);
}

TEST_F(CollisionTest, ADownwardThrowHitsWithADownwardAngle) {
    // From high above, body 2 must be thrown downwards to meet body 1 at t = 1.
    Pose(2, 0, 10, 50, "", "");
    const auto given = parab::PlanCollision("1");
    ASSERT_EQ(given.kase, 1);
    ASSERT_LT(given.thetas[0], 0);
    Pose(2, 0, 10, 50, given.V0s[0], "");
    const auto p = parab::PlanCollision("");
    ASSERT_EQ(p.kase, 3);
    bool found = false;
    for (double th : p.thetas) found |= std::fabs(th - given.thetas[0]) < 1e-6;
    EXPECT_TRUE(found);
}

TEST_F(CollisionTest, GivenTheSpeedTwoTimesOrNone) {
    Pose(2, 0, 30, 0, 15, "");
    auto p = parab::PlanCollision("");
    ASSERT_EQ(p.thetas.size(), 2u);
    EXPECT_TRUE(p.prompt.rfind("Los móviles chocan cuando\r\ntc = ", 0) == 0);
    EXPECT_EQ(p.lines[3].rfind("Se hallaron t!c = ", 0), 0u);
    for (double th : p.thetas) {
        // Each angle meets body 1 at one of the two times.
        bool meets = false;
        for (double tc : {NumberAfter(p.lines[3], "t!c = "), NumberAfter(p.lines[3], " y t!c = ")}) {
            const auto b2 = Body2(0, 30, 0, 15, th, tc);
            meets |= std::fabs(b2.first - Body1(tc).first) < 1e-6 && std::fabs(b2.second - Body1(tc).second) < 1e-6;
        }
        EXPECT_TRUE(meets) << th;
    }
    // A meeting before body 2's launch is no collision: one time is left.
    Pose(2, 0, 30, 0, 25, "");
    p = parab::PlanCollision("");
    ASSERT_EQ(p.thetas.size(), 1u);
    EXPECT_GT(NumberAfter(p.lines[3], "t!c = "), 0);
}

// The times and angles of the hits show the digits that hold (references:
// tc = (12√2 ± 6)/7 with θ2 = arccos(±1/3); tc = 2 with θ2 = 180° - atan(4/3);
// the others from the quadratic in decimal).
TEST_F(CollisionTest, GivenTheSpeedTheHitsShowTheDigitsThatHold) {
    const struct {
        double v0, th0, T0, X0, Y0, V;
        std::string found, angles;
    } cases[] = {
        {20, 45, 0, 30, 0, 15, "Se hallaron t!c = 3.2815089640682 y t!c = 1.5672232497824",
         "correspondientes a ;Q!2 = 70.52877936551 y ;Q!2 = 109.47122063449"},
        {20, 90, 0, 30, 0, 25, "Se halló t!c = 2", "correspondiente a ;Q!2 = 126.869897645844"},
        {20, 60, 1, 10, 0, 40, "Se halló t!c = 1.397974256794", "correspondiente a ;Q!2 = 75.52248781407"},
        {10, 45, 0, -15, 5, 30, "Se halló t!c = 0.65434991878191", "correspondiente a ;Q!2 = ;-1.088883530252"},
        {20, 30, 1, 30, 5, 35, "Se halló t!c = 1.24236751205539", "correspondiente a ;Q!2 = 178.997114589807"},
    };
    for (const auto& c : cases) {
        Pose(1, 0, 0, 0, c.v0, c.th0);
        Pose(2, c.T0, c.X0, c.Y0, c.V, "");
        const auto p = parab::PlanCollision("");
        ASSERT_EQ(p.kase, 3) << c.found;
        EXPECT_EQ(p.lines[3], c.found);
        EXPECT_EQ(p.lines[4], c.angles);
    }
}

// Given the time, a body 2 that only has to fall from rest to meet body 1
// has no launch, and no angle to show.
TEST_F(CollisionTest, GivenTheTimeAFallFromRestIsNoLaunch) {
    Pose(1, 0, 19.5, 25.5, 14, -90);
    Pose(2, 0, 19.5, -2.5, "", "");
    EXPECT_EQ(parab::PlanCollision("2").message,
              "No existe solución: la rapidez sería 0. El móvil 2 no se lanza: soltado en reposo, el móvil 1 lo "
              "alcanza en tc = 2, en x = 19.5, y = -22.1.");
    Pose(2, 1, 20, 15.2, "", "");
    Pose(1, 0, 0, 30, 10, 0);
    const auto p = parab::PlanCollision("2");
    ASSERT_EQ(p.kase, 1);
    EXPECT_EQ(p.lines[3], "Se halló:\r\nV!0 = 0.1, ;q!2 = 90");
}

// Given the speed, body 2 from where body 1 is at T0 and as fast as body 1
// then hits it at every instant, level or straight up: no single answer,
// and not "no solution".
TEST_F(CollisionTest, GivenTheSpeedABodyRidingAlongHitsAtEveryInstant) {
    const std::string every =
        "Solución no determinada: el móvil 2 parte de donde está el móvil 1 en T0, tan rápido "
        "como él; lanzado en su dirección, lo acompaña en todo instante.";
    Pose(1, 0, 0, 0, 7.35, 0);
    Pose(2, 1, 7.35, -4.9, 12.25, "");
    EXPECT_EQ(parab::PlanCollision("").message, every);
    Pose(1, 0, 0, 0, 20, 90);
    Pose(2, 1, 0, 15.1, 10.2, "");
    EXPECT_EQ(parab::PlanCollision("").message, every);
    Pose(2, 1, 0, 15, 10.2, "");
    EXPECT_EQ(parab::PlanCollision("").message, "No hay solución.");
}

TEST_F(CollisionTest, Refusals) {
    Pose(2, 0, 30, 0, "", "");
    motion::State().ComponentVelocityFlags[4] = true;
    EXPECT_EQ(parab::PlanCollision("2").message, "El modo cs-md del móvil 2 debe ser \"md\".");
    motion::State().ComponentVelocityFlags[4] = false;
    EXPECT_EQ(parab::PlanCollision("").kase, 0);
    EXPECT_TRUE(parab::PlanCollision("").message.empty());
    Pose(1, 0.5, 0, 0, 20, 45);
    EXPECT_EQ(parab::PlanCollision("2").message, "En esta rutina el tiempo inicial del primer móvil debe ser 0.");
    Pose(1, 0, 0, 0, 20, 45);
    Pose(2, 0, 30, 0, 20, 120);
    EXPECT_EQ(parab::PlanCollision("2").message,
              "Las ecs. de mov. del móvil 2 deben tener al menos un parámetro V0 o Theta0.");
    parab::ClearKinds(2);
    EXPECT_EQ(parab::PlanCollision("2").message, "Debes plantear las ecs. de mov. del móvil 2.");
    parab::ClearKinds(1);
    EXPECT_EQ(parab::PlanCollision("2").message, "No tengo las ecs. de mov. del móvil 1.");
}

// ---------------------------------------------------------------- ground mover

TEST_F(ParabTest, MeetingAMoverOnTheGround) {
    Pose(1, 0, 0, 0, "", "");
    auto p = parab::PlanMeetMover("10", "2");
    ASSERT_EQ(p.kase, 1);
    EXPECT_EQ(p.lines[1], "Datos: x!0 = 0, y!0 = 0\r\nt!0 = 0, u = 10, t!c = 2");
    EXPECT_EQ(p.lines[2], "Se halló v!0 = 14.001, ;q!0 = 44.421");
    EXPECT_EQ(p.lines[3], "El proyectil encuentra al móvil en el punto \r\nx = 20, y = 0");

    Pose(1, 0, 0, 19.6, "", 0);
    p = parab::PlanMeetMover("5", "");
    ASSERT_EQ(p.kase, 2);
    EXPECT_EQ(p.lines[2], "Solución: Alcance en t!c = 2\r\ncon v!0 = 5");
    EXPECT_EQ(p.ask, parab::Ask::YesNo);
    Pose(1, 0, 0, 0, "", 0);
    EXPECT_EQ(parab::PlanMeetMover("5", "").message, "Caso no aplicable.");
    Pose(1, 0, 0, -1, "", 0);
    EXPECT_EQ(parab::PlanMeetMover("5", "").message, "No hay solución.");
    // Both start at the origin: the start is no meeting of its own, the
    // other root is (T = 5/4.9 s, v0 = 5√2 m/s).
    Pose(1, 0, 0, 0, "", 45);
    p = parab::PlanMeetMover("5", "");
    ASSERT_EQ(p.kase, 2);
    EXPECT_EQ(p.lines[2], "Solución: Alcance en t!c = 1.02040816326531\r\ncon v!0 = 7.0710678118655");
    EXPECT_EQ(p.ask, parab::Ask::YesNo);

    Pose(1, 0, 0, 0, 20, "");
    p = parab::PlanMeetMover("", "2");
    ASSERT_EQ(p.kase, 3);
    EXPECT_EQ(p.lines[2], "Solución: u = 17.434, ;q!0 = 29.341");
    EXPECT_EQ(p.lines[3], "El choque es en x = 34.869");
    EXPECT_EQ(p.ask, parab::Ask::OKCancel);

    Pose(1, 0, 0, 0, "", 30);
    p = parab::PlanMeetMover("", "2");
    ASSERT_EQ(p.kase, 4);
    EXPECT_EQ(p.lines[2], "Solución: v!0 = 19.6, u = 16.974");
    EXPECT_EQ(p.lines[3], "El choque es en x = 33.948");
    Pose(1, 0, 0, 0, "", 0);
    EXPECT_THROW(parab::PlanMeetMover("", "2"), rt::RuntimeError);
    EXPECT_EQ(parab::PlanMeetMover("3", "2").kase, 0);
}

// The meetings with the mover for a given angle show the digits that hold
// (references: tc = 2, -1 with v0 = 4.9√2; the others from the quadratic in
// decimal).
TEST_F(ParabTest, MeetingsAtAGivenAngleShowTheDigitsThatHold) {
    const struct {
        double t0, y0, th;
        std::string u, first, second;
    } cases[] = {
        {0, 9.8, 45, "4.9", "Solución 1: Alcance en t!c = 2\r\ncon v!0 = 6.9296464556282",
         "Solución 2: Alcance en t!c = ;-1\r\ncon v!0 = 6.9296464556282"},
        {1, 12.5, 15, "7", "Solución 1: Alcance en t!c = 2.91488755843917\r\ncon v!0 = 11.03145482965",
         "Solución 2: Alcance en t!c = ;-0.53210299782328\r\ncon v!0 = 2.5168770765916"},
        {0.5, 12.5, -10, "-3", "Solución 1: Alcance en t!c = 2.16888062929154\r\ncon v!0 = ;-3.9589514138966",
         "Solución 2: Alcance en t!c = ;-1.06092533498023\r\ncon v!0 = ;-2.0704868981636"},
    };
    for (const auto& c : cases) {
        Pose(1, c.t0, 0, c.y0, "", c.th);
        const auto p = parab::PlanMeetMover(c.u, "");
        ASSERT_EQ(p.kase, 2) << c.first;
        EXPECT_EQ(p.lines[2], c.first);
        EXPECT_EQ(p.lines[3], c.second);
    }
}

// A launch straight up or down meets the mover where the run alone puts it;
// one from where the mover is at t0 (or level, backwards, from the ground)
// meets it nowhere, and one from where the mover rests at every instant.
TEST_F(ParabTest, VerticalAndLevelLaunchesMeetTheMoverOnlyWhereTheyCan) {
    const std::string undetermined =
        "Solución no determinada: el lanzamiento es vertical desde donde está el móvil en reposo; el proyectil lo "
        "encuentra en cualquier instante, con la v0 que corresponde a cada uno.";
    const struct {
        double t0, x0, y0, th;
        std::string u, shown;  // the meeting's line, or the refusal
    } cases[] = {
        {0, -3, 26.5, 90, "-10", "Solución: Alcance en t!c = 0.3\r\ncon v!0 = ;-86.863333333333"},
        {0, 5, 10, -90, "2", "Solución: Alcance en t!c = 2.5\r\ncon v!0 = ;-8.25"},
        {1, 1, 9.5, 90, "1", "No hay solución."},
        {2, 8, 0, 180, "4", "No hay solución."},
        {0, 0, 20, 90, "0", undetermined},
    };
    for (const auto& c : cases) {
        Pose(1, c.t0, c.x0, c.y0, "", c.th);
        const auto p = parab::PlanMeetMover(c.u, "");
        EXPECT_EQ(p.message.empty() ? p.lines[2] : p.message, c.shown) << c.th << " " << c.u;
    }
}

TEST_F(ParabTest, MoverQuarticInTheFlightTime) {
    Pose(1, 0, -10, 0, 20, "");
    const auto p = parab::PlanMeetMover("5", "");
    ASSERT_EQ(p.kase, 5);
    EXPECT_EQ(p.poly, "24.01*X^4-375*X^2+100*X+100");
    const auto lines = parab::MoverQuarticLines(p, "5", "20", 10, {0.679274, 3.771126}, {0, 0});
    EXPECT_NEAR(NumberAfter(lines[4], ";q!0 = "), 9.580, 1e-3);
    const auto second = lines[4].substr(lines[4].find("Se halló", 10));
    EXPECT_NEAR(NumberAfter(second, ";q!0 = "), 67.506, 1e-3);
    EXPECT_NE(lines[4].find("en el intervalo [0, 10]."), std::string::npos);
    Pose(1, 2, -10, 0, 20, "");
    const auto later = parab::PlanMeetMover("5", "");
    EXPECT_EQ(later.poly, "24.01*X^4-375*X^2+200*X+400");
    // The interval is the one searched, in times tc.
    EXPECT_NE(parab::MoverQuarticLines(later, "5", "20", 10, {1}, {0})[4].find("[2, 12]"), std::string::npos);
}

// The quartics' roots found by the search, and the angles they give, show
// the digits the search's bound holds (references: the roots by Newton's
// method in decimal, 0.679298362049, 3.771099315925 with 9.5802056774° and
// 67.5059596311°; 2.249010005309, 10.704896467246).
TEST_F(ParabTest, QuarticRootsShowTheDigitsTheSearchHolds) {
    Pose(1, 0, -10, 0, 20, "");
    const auto p = parab::PlanMeetMover("5", "");
    const auto mover = num::FindExprRoots(p.poly, 0, 10);
    ASSERT_TRUE(mover);
    const std::string meet = parab::MoverQuarticLines(p, "5", "20", 10, mover->roots, mover->values, mover->errors)[4];
    const auto q = parab::V0xQuartic(5, 10, 12, "v");
    const auto point = num::FindExprRoots(q.expr, 0, 20);
    ASSERT_TRUE(point);
    const std::string v0x = parab::V0xQuarticLines(1, 1, 5, 12, q, point->roots, point->values, point->errors)[4];
    for (const auto& [line, shown] : std::vector<std::pair<std::string, std::string>>{{meet, "t!c = 0.67929836 en"},
                                                                                      {meet, ";q!0 = 9.5802057\r\n"},
                                                                                      {meet, "t!c = 3.77109932 en"},
                                                                                      {meet, ";q!0 = 67.5059596\r\n"},
                                                                                      {v0x, "v!0!x = 2.24901001\r\n"},
                                                                                      {v0x, "v!0!x = 10.7048965\r\n"}})
        EXPECT_NE(line.find(shown), std::string::npos) << shown << " in " << line;
}

}  // namespace
}  // namespace parabtest
