#pragma once
// The values of a formula about one point, and the rounding of evaluating
// them, as the derivatives read them: private to the numerics library.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>

#include "numerics/calculus.h"
#include "numerics/expression.h"
#include "numerics/mathutil.h"
#include "numerics/rounding.h"

namespace num::derivative_detail {

// The values of f, and the rounding of evaluating it (EvaluationRounding),
// read about one point: the starts of a ladder, its checks and the two
// derivatives read many of the same points. A small table without
// allocation, keyed by the abscissa's bits; once full it only reads. Each
// use opens a new generation, which forgets what an earlier one read.
class ValueMemo {
public:
    void Forget() {
        if (++generation_ == 0) {
            slots_.fill(Slot{});
            generation_ = 1;
        }
        nearby_ = nullptr;
    }
    // Readings about `center` keep their rounding in `nearby`, or take it
    // from there (RoundingNearby::keep).
    void Share(RoundingNearby* nearby, double center) {
        nearby_ = nearby;
        center_ = center;
        if (nearby && nearby->keep) nearby->read.clear();
    }
    std::optional<double> Read(CExpression& f, double t) {
        Slot* s = Find(f, t);
        if (!s) return TryValue(f, t);
        return s->has ? std::optional<double>(s->value) : std::nullopt;
    }
    std::optional<double> Rounding(CExpression& f, double t) {
        Slot* s = Find(f, t);
        if (!s) return EvaluationRounding(f, t);
        if (!s->roundingRead) {
            const std::optional<double> r = s->has ? Shared(f, t) : std::nullopt;
            s->rounding = r.value_or(0);
            s->hasRounding = r.has_value();
            s->roundingRead = true;
        }
        return s->hasRounding ? std::optional<double>(s->rounding) : std::nullopt;
    }

private:
    static constexpr int kBits = 10;
    static constexpr std::size_t kSize = std::size_t{1} << kBits, kProbes = 8;
    struct Slot {
        std::uint64_t key = 0;
        double value = 0, rounding = 0;
        std::uint32_t generation = 0;
        bool has = false, roundingRead = false, hasRounding = false;
    };
    // The slot of t, read now if new; none when the table is full there.
    Slot* Find(CExpression& f, double t) {
        std::uint64_t key;
        std::memcpy(&key, &t, sizeof key);
        std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> (64 - kBits));
        for (std::size_t probe = 0; probe < kProbes; ++probe, i = (i + 1) & (kSize - 1)) {
            Slot& s = slots_[i];
            if (s.generation == generation_ && s.key == key) return &s;
            if (s.generation != generation_) {
                const std::optional<double> v = TryValue(f, t);
                s = {key, v.value_or(0), 0, generation_, v.has_value(), false, false};
                return &s;
            }
        }
        return nullptr;
    }
    // EvaluationRounding at t, where f has a value, kept for the points beside, or taken from the
    // point they are beside where it read at the same offset: two offsets
    // of one point lie at least 1.4 times apart, and each is read within a
    // few units of the last place of its point and its offset.
    std::optional<double> Shared(CExpression& f, double t) {
        const double offset = t - center_;
        if (!nearby_ || !(std::fabs(offset) >= kSharedUlps * Ulp(center_))) return EvaluationRoundingOfValue(f, t);
        auto same = [&](double kept) {
            return kept * offset > 0 && std::fabs(kept - offset) <= kSameOffset * std::fabs(kept);
        };
        if (!nearby_->keep) {
            for (const auto& [kept, rounding] : nearby_->read)
                if (same(kept)) return rounding;
            return EvaluationRoundingOfValue(f, t);
        }
        const std::optional<double> r = EvaluationRoundingOfValue(f, t);
        if (r && std::none_of(nearby_->read.begin(), nearby_->read.end(), [&](const auto& k) { return same(k.first); }))
            nearby_->read.emplace_back(offset, *r);
        return r;
    }
    // Offsets shorter than this many units of the point's last place are
    // read at each point; two within this share of each other are one.
    static constexpr double kSharedUlps = 128, kSameOffset = 0.01;
    std::uint32_t generation_ = 1;
    std::array<Slot, kSize> slots_{};
    RoundingNearby* nearby_ = nullptr;
    double center_ = 0;
};

inline std::optional<double> Read(CExpression& f, ValueMemo* memo, double t) {
    return memo ? memo->Read(f, t) : TryValue(f, t);
}
inline std::optional<double> ReadRounding(CExpression& f, ValueMemo* memo, double t) {
    return memo ? memo->Rounding(f, t) : EvaluationRounding(f, t);
}

}  // namespace num::derivative_detail
