#pragma once
// An open rule over a short piece beside a point where f has no value or
// grows without bound: eight-point Gauss-Legendre on the whole, its halves
// and its quarters, f never read at the piece's ends. Both integral routes
// take it.
#include <algorithm>
#include <array>
#include <cmath>

#include "runtime/errors.h"

namespace num {

// value: the quarters' sum; error: each halving moves the sum by a share of
// the move before it, small where f is smooth, near 1 beside a point where f
// grows without bound (X^-0.97: 0.98), where what is left is that many times
// the last move: the error is the last move times what the shares leave, and
// kOpenSafety times the last move where the moves do not shrink; size: the
// integral of |f| over the quarters.
struct OpenRuleSum {
    double value = 0, error = 0, size = 0;
};

// How many times the last move its error is taken to be where the moves do
// not shrink, and the largest share of one move in the next it counts on
// (then what is left is 99 times the last).
inline constexpr double kOpenSafety = 32, kOpenShareCap = 0.99;

template <class Read>
OpenRuleSum OpenGaussRule(Read read, double a, double b) {
    static constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                                                     0.9602898564975363};
    static constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                                                       0.1012285362903763};
    double size = 0;
    auto gauss = [&](double lo, double hi) {
        const double mid = lo / 2 + hi / 2, half = hi / 2 - lo / 2;
        double sum = 0, sumAbs = 0;
        for (size_t i = 0; i < kNodes.size(); ++i) {
            for (const double side : {-1.0, 1.0}) {
                // Nodes stay strictly inside the piece; one that holds no
                // double inside (a unit of the last place wide) is read at lo.
                const double x =
                    std::min(std::max(mid + side * half * kNodes[i], std::nextafter(lo, hi)), std::nextafter(hi, lo));
                const double v = read(x);
                sum = rt::Add(sum, kWeights[i] * v);
                sumAbs = rt::Add(sumAbs, kWeights[i] * std::fabs(v));
            }
        }
        size = rt::Checked(sumAbs * half);
        return rt::Checked(sum * half);
    };
    const double mid = a / 2 + b / 2, left = a / 2 + mid / 2, right = mid / 2 + b / 2;
    const double whole = gauss(a, b), halves = rt::Add(gauss(a, mid), gauss(mid, b));
    double sizes[4] = {};
    auto quarter = [&](int k, double lo, double hi) {
        const double v = gauss(lo, hi);
        sizes[k] = size;
        return v;
    };
    const double q1 = quarter(0, a, left), q2 = quarter(1, left, mid), q3 = quarter(2, mid, right),
                 q4 = quarter(3, right, b);
    const double quarters = rt::Add(rt::Add(q1, q2), rt::Add(q3, q4));
    const double quartersSize = sizes[0] + sizes[1] + sizes[2] + sizes[3];
    const double first = std::fabs(halves - whole), last = std::fabs(quarters - halves);
    const double share = first > 0 ? last / first : 1.0;
    if (share >= 1) return {quarters, kOpenSafety * last, quartersSize};
    const double counted = std::min(share, kOpenShareCap);
    return {quarters, last * std::max(1.0, counted / (1 - counted)), quartersSize};
}

}  // namespace num
