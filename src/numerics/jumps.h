#pragma once
// Where a formula may jump or change its law along one of its variables, read
// from its compiled program, so that integrators can take the stretches in
// between one at a time and be exact on piecewise polynomials.
#include <limits>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "numerics/expression.h"

namespace num {

// The abscissas strictly inside (a, b), ascending and distinct, where the
// formula may jump or change its law as the named variable (matched without
// regard to case) moves with the other variables held. Found where an
// argument that is the variable, or an affine expression of it (X-3, 2*X,
// (X+1)/2), meets a bound that is a constant sub-formula (numbers, PI, RADS
// and any function of them, e.g. 7.5 or 2*PI):
//  - BAR(u,lo,hi) at its two edges, STP(n,u,c) and STP1(k,u,c) at c;
//  - comparisons of u with a bound (=, <>, <, <=, >, >=), on either side,
//    wherever they stand (IIF(X<3, ..., ...));
//  - ABS(u) and SGN(u) where u is 0, MIN and MAX of u and a bound.
// Bounds that BAR and STP round to 12 decimals give the abscissa where the
// value actually changes: for u the variable itself it is the first double at
// which the law on the right holds (BAR(X,7,7.5) gives the first x read as 7
// and the first x read as beyond 7.5); for comparisons with the variable
// itself it is exact in the same sense (= and <> differ at the bound alone). Through an affine u the point is the
// same threshold mapped back, good to a few units in the last place. The
// formula takes one law just below each point and another just above it: a
// caller evaluates the ends of a stretch just inside it. Any other shape
// (ENT, MOD, a bound that holds another variable, a comparison of X^2)
// gives no point. A formula that did not compile gives none.
std::vector<double> JumpPoints(const CExpression& e, std::string_view var, double a, double b);

// The same jumps, and those at a or b too (where the value changes at an end,
// the end's stretch is read on its own side), with the bound each comes from, mapped to the variable
// (7 for BAR(X,7,7.5), whose value changes at the first x read as 7; 3 for
// X<=3, which changes just after 3): an integral is cut at the bound, the
// sliver of rounding between the two being no part of the load.
struct Jump {
    double bound;
    double at;
    // How far the rounding of computing the argument may move where the
    // value changes (ENT(X+1E6) near 1), beyond a few units in the last
    // place of the point.
    double reach = 0;
};
std::vector<Jump> Jumps(const CExpression& e, std::string_view var, double a, double b);
// Whether a function constant by pieces (ENT, FIX, MOD, \) of an affine
// argument changes value in [a, b] more often than Jumps places (ENT(1E5*X)
// over {0, 10}): between the places an integrator reads it may hide bands
// of any width.
bool StepsCrowded(const CExpression& e, std::string_view var, double a, double b);

// Where an integral over [a, b] (either order) is cut, ascending: at each
// jump's bound, kept inside [a, b] (a jump at an end only bounds where that
// end's stretch is read), with the formula read up to `below` on the lower
// side and from `above` on the upper one, a few units in the last place
// beyond both the bound and where the value changes, so that each side takes
// its own law. Jumps that share a bound make one cut.
struct Cut {
    double at = 0, below = 0, above = 0;
};
// Besides the jumps above, the cuts hold every point of (a, b) where a
// switch whose argument depends on the variable alone in another way
// (ABS(SEN(X)), BAR(X^2,49,50.41), MAX(0,1-ABS(X-3)/0.1)) changes side, as a
// scan of the interval in 1000 cells, and at the points already found, sees
// it, located to neighbouring doubles; as with the jumps, a BAR or STP is
// cut where its argument meets the bound as typed, and read beyond where the
// rounded comparison changes.
std::vector<Cut> Cuts(const CExpression& e, std::string_view var, double a, double b);
// The cuts of Cuts(e, var, a, b) that the points of [from, to] read, as Cuts
// gives them: for each point the cut nearest below it (whose `above` is the
// largest at or below it), the one nearest above it (whose `below` is the
// least at or above it) and those it lies on; others, further out, may be
// left out, a scan locating only the changes of side the points read (a
// derivative's reach holds some hundred kinks of ABS(SEN(X))).
std::vector<Cut> CutsAbout(const CExpression& e, std::string_view var, double a, double b, double from, double to);

// The narrow features of the formula along the named variable (any case)
// over [a, b], the other variables held (bound through `values` as ValueFast
// binds them, the rest at the values they hold): humps, dips and windows
// much narrower than [a, b] that a sampling of it may pass between its
// points (EXP(-((X-20)/0.006)^2), 1/(1+1E12*(X-3)^2), a window of IIF or of
// two steps), found from the formula's values and bounds whatever function
// spells them. Each is its centre and its width: the half distance between
// the points where it has fallen back to half its height above its
// surroundings. Ascending; none where the formula changes as fast all along
// (a wave far faster than [a, b] is long). A feature is seen where the
// formula leaves the range of its values at the ends of a 32nd of [a, b]
// (a small dip on a steep rise is not), alone within six widths or beside
// other narrow features, humps or dips (each of a group is reported, or one
// measure covers those with no dip to half their height between them; a
// feature between two of the other sign is a wave's crest).
struct Peak {
    double at = 0, width = 0;
};
std::vector<Peak> Peaks(const CExpression& e, std::string_view var, double a, double b,
                        std::span<const double> values = {});

// Whether the compiled program reads the variable named var (any case),
// apart from a reading multiplied by a literal 0 (a law's `+0*X` that only
// gives its variables their places).
bool ReadsVariable(const CExpression& e, std::string_view var);

// Whether e's program reads the angle unit: a direct or an inverse
// trigonometric function, or RADS (SEN(30)*X does; EXP(X) does not).
bool ReadsAngleUnit(const CExpression& e);

// A switch of a formula: a function or comparison whose value changes its law
// where its argument crosses its bound (ABS(u) and SGN(u) at u = 0, u < w,
// MIN(u,w) and MAX(u,w) where u = w, BAR(u,lo,hi) at both edges, STP(n,u,c)
// and STP1(k,u,c) at c; IIF switches through its comparison). Its side at a
// point is a small number that changes only where the law does.
class Switch {
public:
    // The switch of an argument and a bound that are each one variable or
    // number (SGN(v), x < 0), which every stage of every step reads: the
    // side without rounding as one comparison of the two, read in place.
    struct Plain {
        enum class Kind : unsigned char { None, Sign, Less, LessEq, Greater, GreaterEq };
        Kind kind = Kind::None;     // None: another kind of switch
        int at[2] = {-1, -1};       // the argument's and the bound's position, or -1 for a number
        double number[2] = {0, 0};  // that number (0 for a missing bound)
        int Side(const double* vars) const {
            const double u = at[0] >= 0 ? vars[at[0]] : number[0];
            const double w = at[1] >= 0 ? vars[at[1]] : number[1];
            switch (kind) {
            case Kind::Sign: return (u > 0) - (u < 0);
            case Kind::Less: return u < w;
            case Kind::LessEq: return u <= w;
            case Kind::Greater: return u > w;
            case Kind::GreaterEq: return u >= w;
            case Kind::None: break;
            }
            return 0;
        }
    };
    // Its comparison, for a caller that reads the sides of many states.
    const Plain& PlainForm() const { return plain_; }
    // vars: the formula's variables in name order.
    int Side(const double* vars) const {
        return plain_.kind != Plain::Kind::None && !Rounds() ? plain_.Side(vars) : SideOf(vars, true);
    }
    // The side with the bounds compared as typed, where BAR and STP compare
    // them rounded to 12 decimals (the load as written, whose edge an
    // integral is cut at); the same as Side for the others.
    int ExactSide(const double* vars) const {
        return plain_.kind != Plain::Kind::None ? plain_.Side(vars) : SideOf(vars, false);
    }
    // Whether it compares its argument and bound rounded (BAR, STP).
    bool Rounds() const;
    // Whether Side and ExactSide differ at this point: the argument lies
    // between the bound as typed and where the rounded comparison changes.
    bool Differs(const double* vars) const;
    // Where it Differs, its argument is the variable at this position itself
    // and its bound a number: the value of that variable nearest to vars
    // beyond the sliver, on its typed side (NaN where it is not so).
    double BeyondSliver(const double* vars, int position) const;
    // Whether the argument or the bound reads the variable at this position
    // (0-based, in name order).
    bool Reads(int position) const { return position < 32 && ((mask_ >> position) & 1u) != 0; }
    // Whether it reads any variable but the one at this position.
    bool ReadsOtherThan(int position) const { return (mask_ & ~(position < 32 ? 1u << position : 0u)) != 0; }
    // Whether the formula's value may jump there (BAR, STP, STP1, SGN and
    // comparisons), rather than only turn a corner (ABS, MIN, MAX).
    bool Jumps() const;
    // Whether it is a function constant by pieces, whose side is its value
    // and may change more than once between two points of a scan.
    bool Steps() const;
    // Whether it reads only variables among the first `count`.
    bool ReadsWithin(int count) const { return count >= 32 || (mask_ >> count) == 0; }

private:
    friend std::vector<Switch> Switches(const CExpression& e, std::string_view var, bool withSteps);
    struct Op {
        int code;
        int position;  // a variable's position, or -1
        double number;
    };
    static double Run(const std::vector<Op>& ops, const double* vars);
    // Run, or nothing where the argument or bound has no value there (its
    // side is then one of its own; evaluating the formula reports the error).
    static std::optional<double> TryRun(const std::vector<Op>& ops, const double* vars);
    int SideOf(const double* vars, bool rounded) const;
    Plain plain_;
    // Whether the argument u lies within the rounding's reach of a bound w
    // that is a number, where the side is read against change_.
    bool AtChange(double u, double w) const;
    int code_ = 0, edge_ = 0;  // the function or comparison; BAR's edge (0 lower, 1 upper)
    std::vector<Op> argument_, bound_;
    unsigned mask_ = 0;
    // For a BAR or STP whose bound is a number: the first argument at which
    // the rounded comparison gives the upper side, found the first time an
    // argument comes within the rounding's reach of the bound (NaN: not yet),
    // so that the side is then read without rounding the argument.
    bool numberBound_ = false;
    mutable double change_ = std::numeric_limits<double>::quiet_NaN();
    mutable double boundValue_ = std::numeric_limits<double>::quiet_NaN();  // that number, once read
};

// The switches of the formula that Jumps does not place exactly along `var`:
// those whose argument is not affine in it or reads another variable. A
// switch whose side cannot be computed at a point (its argument faults
// there) has a side of its own there, 9, which no computed side equals.
// With steps, also the functions constant by pieces (ENT, FIX, MOD, \) that
// Jumps does not place (ENT(X^2), MOD(X^2,3)), whose side is their value
// (or one of its own where it has none), for a scan to cut where it
// changes; the motion's events take the switches alone.
std::vector<Switch> Switches(const CExpression& e, std::string_view var, bool withSteps = false);

}  // namespace num
