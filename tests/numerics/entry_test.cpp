// The numerics clear, where a computation enters them, the upper halves of
// the vector registers that a caller left in use: read back from the
// processor's own record of the register states in use.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "numerics/calculus.h"
#include "numerics/equations.h"
#include "numerics/expression.h"
#include "numerics/integral.h"
#include "numerics/linalg.h"
#include "numerics/ode.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#define TELUVAR_READS_VECTOR_STATE 1
#endif

using namespace num;

namespace {

#ifdef TELUVAR_READS_VECTOR_STATE

// Whether the processor has AVX and tells which register states are in use
// (XGETBV with ECX = 1).
bool Readable() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__builtin_cpu_supports("avx") || !__get_cpuid_count(0xD, 1, &a, &b, &c, &d)) return false;
    return (a & 4) != 0;
}

// Whether the upper halves of the vector registers are in use.
bool UpperInUse() {
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return (lo & 4) != 0;
}

// Leaves them in use, as code built for wider registers may (written
// outside the compiler's view, which would clear them on the way out).
void LeaveUpperInUse() { asm volatile("vpcmpeqd %%ymm15, %%ymm15, %%ymm15" ::: "xmm15"); }

TEST(Entry, EachComputationStartsWithTheUpperHalvesCleared) {
    if (!Readable()) GTEST_SKIP() << "the processor does not tell which register states are in use";
    LeaveUpperInUse();
    ASSERT_TRUE(UpperInUse());
    AngleUnitScope radians(kRadians);
    const struct {
        const char* what;
        std::function<void()> enter;
    } entries[] = {
        {"a formula compiled", [] { CExpression e("X^2+1"); }},
        {"an integral", [] { (void)IntegrateFormula("X^2", 0, 1, kRadians); }},
        {"a Simpson integral", [] { (void)IntegrateExpr("X^2", 0, 1, 1e-6); }},
        {"a root search", [] { (void)FindExprRoots("X^2-2", 0, 2); }},
        {"a derivative",
         [] {
             CExpression e("X^3");
             LeaveUpperInUse();
             (void)DerivativeWhereExists(e, 1, 1, 1e-3);
         }},
        {"a motion",
         [] {
             CExpression law("-Y+0*X");
             LeaveUpperInUse();
             (void)ODEInt(OdeLaw{law, 1, kRadians}, {0, 1}, {.x1 = 0, .x2 = 1, .eps = 1e-6});
         }},
        {"a linear system",
         [] {
             Matrix a({{2, 1}, {1, 3}});
             std::vector<double> b{0, 1, 2};
             std::string msg;
             SolveLinearSystem(a, b, msg);
         }},
    };
    for (const auto& e : entries) {
        LeaveUpperInUse();
        e.enter();
        EXPECT_FALSE(UpperInUse()) << e.what;
    }
}

#endif

}  // namespace
