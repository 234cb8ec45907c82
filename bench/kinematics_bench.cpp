// The kinematics workspace's values at an instant and graph tables of laws on
// a line, per call, for ordinary laws and the switches a course writes:
// every call should stay well under 8 ms, and stiff walls with friction or a
// block grazing a band under 100 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "kinematics/compute.h"

namespace {

struct LineLaw {
    const char* name;
    int law;  // 11 law of position, 12 velocity law, 13 acceleration law
    const char* text;
    double x0, v0, t;
};

const LineLaw kLaws[] = {
    {"spring", 13, "-4*x", 1, 0, 10},
    {"damped_spring", 13, "-4*x-0.5*v", 1, 0, 10},
    {"drag_fall", 13, "-9.8-0.05*v*ABS(v)", 100, 0, 4},
    {"forced", 13, "3*SEN(2*t)-x", 0, 0, 20},
    {"pendulum", 13, "-9.8*SEN(x)", 1, 0, 10},
    {"growth", 12, "0.3*x", 1, 0, 10},
    {"push_in_t", 13, "2*STP1(0,t,1)", 0, 0, 5},
    {"friction_stop", 13, "-2.94*SGN(v)", 0, 5, 3},
    {"spring_friction", 13, "-4*x-2.94*SGN(v)", 2, 0, 5},
    {"stick_slip", 13, "3*SEN(t)-2.94*SGN(v)", 0, 0, 20},
    {"bounce_1e3", 13, "IIF(x<0,-1000*x,0)-9.8", 1, 0, 10},
    {"hump_in_x", 13, "1+EXP(-((x-41.5)/3)^2)", 0, 1, 10},
    {"push_above_friction", 13, "-x-2.94*SGN(v)+3*COS(3*t)", 0, 0, 20},
    {"push_above_friction_w10", 13, "-x-2.94*SGN(v)+3*COS(10*t)", 0, 0, 30},
    {"push_above_friction_w30", 13, "-x-2.94*SGN(v)+3*COS(30*t)", 0, 0, 30},
    {"narrow_hump_in_x", 13, "1+166.67*EXP(-((x-20)/0.006)^2)", 0, 1, 10},
    {"switch_at_instant", 13, "2+3*STP1(0,x,4)", 0, 0, 2},
    {"speed_limit_at_instant", 13, "IIF(v<5,5,0)", 0, 0, 1},
    {"band_stop_velocity", 12, "BAR(x,1,4)", 1, 0, 10},
    {"bounce_1e6", 13, "IIF(x<0,-1E6*x,0)-9.8", 1, 0, 30},
    {"bounce_2e6", 13, "IIF(x<0,-2E6*x,0)-9.8", 1, 0, 30},
    {"walls_friction", 13, "IIF(x<0,-1E6*x,IIF(x>1,-1E6*(x-1),0))-0.1*SGN(v)", 0.5, 3, 60},
    {"band_graze", 13, "-1-5*BAR(x,2,3)", 0, 2, 2},
    {"position_wave", 11, "0.2*SEN(20*t)", 0, 0, 10},
    {"position_ten_terms", 11, "1+t-t^2/2+t^3/6-t^4/24+SEN(t)+COS(2*t)+EXP(-t)+LN(1+t)+R(1+t)", 0, 0, 10},
    {"position_corner", 11, "IIF(t<1,t^2,2*t-1)", 0, 0, 1},
};

void Values(benchmark::State& state, const LineLaw& l) {
    for (auto _ : state) {
        auto r = kinem::CalcKinem1D(l.law, l.text, 0, l.x0, l.v0, l.t, 3);
        benchmark::DoNotOptimize(r.ok());
    }
}

void Table(benchmark::State& state, const LineLaw& l) {
    for (auto _ : state) {
        auto r = kinem::TabulateLaw1D(l.law, l.text, 0, l.x0, l.v0, 0, l.t);
        benchmark::DoNotOptimize(r.ok());
    }
}

const bool kRegistered = [] {
    for (const LineLaw& l : kLaws) {
        benchmark::RegisterBenchmark((std::string("values/") + l.name).c_str(), Values, l)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("table/") + l.name).c_str(), Table, l)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
