// The pole check of a motion's steps: a step that read the law large is
// searched, along its own interpolant or ahead of a crawl, for a point where
// the law grows without bound, which stops the motion there.
#include <algorithm>
#include <cmath>

#include "numerics/ode_drive.h"

namespace num::ode_detail {

namespace {

// A step whose law read more than this multiple of the law's size over the
// problem is searched for a pole whatever else it shows (a stiff contact,
// 1E6 x, reads less).
constexpr double kPoleSearch = 1e5;
// Steps shorter than this share of the interval that read the law large are
// crawling towards a pole: the driver looks ahead for it.
constexpr double kCrawl = 1e-6;
// Such steps are searched again once the law has grown this many times
// beyond what the last search that found nothing read.
constexpr double kRegrowth = 2;

}  // namespace

PoleCheck::PoleCheck(Work& w, CExpression& law, int n, double x1, double x2, double largest)
    : w_(w), law_(law), n_(n), x1_(x1), x2_(x2), span_(std::fabs(x2 - x1)), lawScale_(std::max(largest, 1e-300)) {}

// Whether the step, which read the law large, is searched for a pole, and
// how: ahead of it (`ahead`) when the steps crawl or it read the law very
// large, and the law has grown well beyond what the last fruitless search
// read (a pole's law grows without end, so that it passes every such mark
// in turn, while a stiff contact's levels off at each bounce); along the
// step alone when its stages read more than both of its ends or the law
// changes sign across it, as across a pole. The slopes at the step's end
// are left in scratch_.
bool PoleCheck::Searched(const StepState& st, bool crawling, bool& ahead) {
    const double read = w_.largestRead, stray = w_.strayLast;
    const bool strayed = w_.strayed;
    w_.Derivs(n_, st.x, st.y.data(), scratch_.data());
    const double f0 = st.dydx[static_cast<size_t>(n_)], f1 = scratch_[static_cast<size_t>(n_)];
    w_.largestRead = read;
    w_.strayLast = stray;
    w_.strayed = strayed;
    ahead = (crawling || read > kPoleSearch * lawScale_) && read > kRegrowth * searchedUpTo_;
    return ahead || f0 * f1 < 0 || read > 2 * std::max(std::fabs(f0), std::fabs(f1));
}

bool PoleCheck::Search(const StepState& st, MotionStop& stop) {
    if (yEnd_.empty())
        for (std::vector<double>* v : {&slope_, &scratch_, &yEnd_}) v->resize(w_.yerr.size());
    bool ahead = false;
    const bool crawling = std::fabs(st.hdid) < kCrawl * span_;
    if (!Searched(st, crawling, ahead)) return false;
    const std::vector<double>& y = st.y;
    // Along the step's own interpolant.
    double at =
        PoleOnStep(law_, n_, st.x0, st.y0.data(), st.dydx.data(), st.x, y.data(), scratch_.data(), yEnd_.data());
    double from = st.x0, reach = st.x - st.x0;
    if (!std::isfinite(at) && crawling && ahead) {
        // The slopes at the step's end, apart from those at its start,
        // which a crossing's steps retake from.
        w_.Derivs(n_, st.x, y.data(), slope_.data());
        for (double ahead = 10; ahead <= 1e4 && !std::isfinite(at); ahead *= 10) {
            reach = ahead * st.hdid;
            for (int i = 1; i <= n_; ++i) scratch_[i] = y[i] + reach * slope_[i];
            at = PoleOnSegment(law_, n_, st.x, y.data(), st.x + reach, scratch_.data(), yEnd_.data());
        }
        from = st.x;
    }
    if (!std::isfinite(at)) searchedUpTo_ = std::max(searchedUpTo_, w_.largestRead);
    // A pole ahead that lies past the end does not stop the motion short
    // of it.
    if (!(std::isfinite(at) && (from + at * reach - x2_) * (x2_ - x1_) <= 0)) return false;
    stop.kind = MotionStop::kUnbounded;
    stop.t = from + at * reach;
    stop.within = std::fabs(reach);
    stop.x = yEnd_[1];
    stop.v = n_ == 2 ? yEnd_[2] : 0.0;
    return true;
}

}  // namespace num::ode_detail
