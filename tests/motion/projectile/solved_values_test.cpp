// Solved values of the launch systems, crossings, collisions and meetings
// against references computed apart in 40 digits: every number shown holds
// (within one unit of its last digit, and 4 units of the 16th significant
// digit for the binary slack), every answer is listed, and none more.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "motion/projectile/listed.h"
#include "parab_fixture.h"

namespace parabtest {
namespace {

// Whether a number shown (markup minus, E notation) holds for `exact`.
bool Holds(std::string shown, double exact) {
    if (shown.rfind(";-", 0) == 0) shown = "-" + shown.substr(2);
    const auto e = shown.find('E');
    const std::string mantissa = shown.substr(0, e);
    const int exponent = e == std::string::npos ? 0 : std::stoi(shown.substr(e + 1));
    const auto point = mantissa.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(mantissa.size() - point - 1);
    const double unit = std::pow(10.0, exponent - decimals);
    const double slack = exact == 0 ? 0 : 4 * std::pow(10.0, std::floor(std::log10(std::fabs(exact))) - 15);
    return std::fabs(std::stod(shown) - exact) <= unit + slack;
}

// The solutions shown, each as the numbers after its labels, in the order
// shown: `pattern` has one group per value.
std::vector<std::vector<std::string>> Shown(const std::string& text, const std::string& pattern) {
    std::vector<std::vector<std::string>> found;
    const std::regex re(pattern);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it) {
        std::vector<std::string> s;
        for (size_t g = 1; g < it->size(); ++g) s.push_back((*it)[g].str());
        found.push_back(s);
    }
    return found;
}

const std::string kNum = "(;?-?[0-9.]+(?:E[+-][0-9]+)?)";

struct Row {
    std::string what;
    std::function<std::string()> run;  // the answer's text
    std::string pattern;
    std::vector<std::vector<double>> exact;
};

class SolvedValues : public ParabTest {
protected:
    static std::string Text(const parab::StepResult& o) {
        std::string s = o.message;
        for (int i = 1; i <= o.lines.UBound(); ++i) s += o.lines[i] + "\n";
        return s;
    }
    std::string Crossing(const std::array<double, 10>& d) {
        TwoBodies(4);
        Pose(1, d[0], d[1], d[2], d[3], d[4]);
        Pose(2, d[5], d[6], d[7], d[8], d[9]);
        return Text(parab::IntersectTrajectories());
    }
    std::string Collision(const std::array<double, 8>& d) {
        TwoBodies(3);
        Pose(1, 0, d[0], d[1], d[2], d[3]);
        Pose(2, d[4], d[5], d[6], d[7], "");
        const auto p = parab::PlanCollision("");
        return p.message + p.lines[3] + "\n" + p.lines[4];
    }
    std::string Meeting(double t0, double x0, double y0, double th, const std::string& u) {
        Pose(1, t0, x0, y0, "", th);
        const auto p = parab::PlanMeetMover(u, "");
        std::string s = p.message;
        for (int i = 1; i <= p.lines.UBound(); ++i) s += p.lines[i] + "\n";
        return s;
    }
};

TEST_F(SolvedValues, EveryValueShownHoldsAndEveryAnswerIsListed) {
    const std::string launch = "v!0 = " + kNum + ", ;q!0 = " + kNum + "°";
    const std::string times = "t = " + kNum + " y en t = " + kNum;
    const std::string hit = "t!c = " + kNum + "\ncorrespondiente a ;Q!2 = " + kNum;
    const std::string meet = "t!c = " + kNum + "\r\ncon v!0 = " + kNum;
    const Row rows[] = {
        // Launches at ±θ0: the quadratic in tan θ0 has no middle term.
        {"±63°",
         [] { return Text(parab::TanSecPairWithV0Cos(-0.588, -4.9, -1.96, 0.5, 5, 3)); },
         launch,
         {{5.5901699437494745, 63.43494882292201}, {2.7950849718747373, -63.43494882292201}}},
        {"±45°",
         [] { return Text(parab::TanSecPairWithV0Cos(-4.9, -122.5, -6.125, 1, 10, 2)); },
         launch,
         {{14.14213562373095, 45}, {4.7140452079103168, -45}}},
        // D = 0: the equation in tan θ0 is linear.
        {"code 32, D = 0",
         [] { return Text(parab::TanSecPairWithV0Cos(5, -122.5, 3.877040816326531, 0, 1, 0.2272648516298528)); },
         launch,
         {{10, 63.8951459909007}}},
        // C = 0: the root tan θ0 = 0 is no launch.
        {"code 30, C = 0",
         [] { return Text(parab::TanSecWithComponent(2.5, -30.625, 0, 0.35, 2)); },
         launch,
         {{35.001749956252187, 0.57293869768348593}}},
        // An exact double root: one launch.
        {"code 30, double root",
         [] { return Text(parab::TanSecWithComponent(5, -122.5, 2.5, 7, 2)); },
         launch,
         {{9.8994949366116653, 45}}},
        // Two launches at one angle from one x0 cross at ±x.
        {"crossing 30°",
         [&] {
             return Crossing({0, 0, 0, 30, 30, 0, 0, 5, 12.5, 30});
         },
         times,
         {{0.46300265968011745, 1.1112063832322818}, {-0.46300265968011745, -1.1112063832322818}}},
        {"crossing 30°, later starts",
         [&] {
             return Crossing({0.5, 0, 0, 30, 30, 2, 0, 5, 12.5, 30});
         },
         times,
         {{0.96300265968011745, 3.1112063832322816}, {0.036997340319882575, 0.88879361676771818}}},
        {"no crossing",
         [&] {
             return Crossing({0, 0, 10, 18.3, 53, 1, 0, 0, 12.5, 53});
         },
         times,
         {}},
        // Equal speeds thrown at one instant: the equation in tc is linear,
        // and the launch instant is no collision.
        {"collision at equal speeds, 45°",
         [&] {
             return Collision({0, 0, 20, 45, 0, 10, 0, 20});
         },
         hit,
         {{0.35355339059327376, 135}}},
        {"collision at equal speeds, 37°",
         [&] {
             return Collision({0, 0, 20, 37, 0, 10, 0, 20});
         },
         hit,
         {{0.31303391453905642, 143}}},
        // From the mover's start: that start is no meeting of its own.
        {"meeting from y0 = 0", [&] { return Meeting(0, 0, 0, 60, "3"); }, meet, {{1.060439269940129, 6}}},
        // A low launch: the height cancels, the run does not.
        {"meeting at 0.1°",
         [&] { return Meeting(0, -10, 20, 0.1, "5"); },
         meet,
         {{2.0220770933275172, 9.9454250102064845}, {-2.0202961433028348, 0.050230690888929059}}},
    };
    for (const Row& r : rows) {
        const std::string text = r.run();
        const auto shown = Shown(text, r.pattern);
        ASSERT_EQ(shown.size(), r.exact.size()) << r.what << ":\n" << text;
        for (size_t k = 0; k < shown.size(); ++k)
            for (size_t j = 0; j < shown[k].size(); ++j)
                EXPECT_TRUE(Holds(shown[k][j], r.exact[k][j]))
                    << r.what << ": " << shown[k][j] << " for " << r.exact[k][j] << "\n"
                    << text;
    }
}

}  // namespace
}  // namespace parabtest
