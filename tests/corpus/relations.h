#pragma once
// Relations of the corpus: from each row, images under changes that cannot
// change the answer (a switch written another way, the law shifted in t,
// mirrored in x, scaled by ten, the formula spaced out), each with the row's
// exact answer carried through the change. An image is run and judged as a
// row is; a relation that cannot hold for a row skips it, saying why.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "corpus/corpus.h"

namespace corpus {

// ---------------------------------------------------------------- formulas

// A formula of the language read as a tree: numbers and names as typed,
// function calls, the unary minus and NOT, and binary operators with the
// language's precedences (^ above the unary minus, above * and /, \, MOD,
// + and -, the comparisons, AND, OR and XOR).
struct Formula {
    enum Kind { kNumber, kName, kCall, kNeg, kNot, kBinary } kind = kNumber;
    std::string text;  // the number or name as typed, the function (upper case) or the operator
    std::vector<Formula> args;
};

// The tree of a formula; nothing where it is not read (a character or a
// shape the relations do not know).
std::optional<Formula> ParseFormula(const std::string& text);
// The formula written back: parentheses where the tree needs them, and
// blanks about the binary operators and after commas when `spaced`.
std::string Print(const Formula& f, bool spaced = false);

// Every name `name` (case aside) replaced by `by`.
Formula Substitute(const Formula& f, const std::string& name, const Formula& by);
bool Reads(const Formula& f, const std::string& function);

// Rewrites of one spelling into another that gives the same value at every
// point; each returns nothing where the formula has nothing to rewrite.
// IIF(u<w,A,B) -> IIF(u>=w,B,A), every comparison flipped.
std::optional<Formula> FlipComparisons(const Formula& f);
// IIF(u<w,A,B) -> A+(B-A)*STP1(0,u,w), and alike for <=, >, >=.
std::optional<Formula> IifAsStep(const Formula& f);
// STP1(n,u,w) -> IIF(u<w,0,1).
std::optional<Formula> StepAsIif(const Formula& f);
// MIN(p,q) -> IIF(p<q,p,q), MAX(p,q) -> IIF(p>q,p,q).
std::optional<Formula> MinMaxAsIif(const Formula& f);
// ABS(u) -> IIF(u<0,-u,u).
std::optional<Formula> AbsAsIif(const Formula& f);
// SGN(u) -> IIF(u>0,1,IIF(u<0,-1,0)).
std::optional<Formula> SgnAsIif(const Formula& f);
// An offset moved inside: 4-2*t -> 2-2*(t-1), 2*t-1 -> 2*(t-1)+1.
std::optional<Formula> OffsetInside(const Formula& f);
// ABS(u) -> MAX(u,-u).
std::optional<Formula> AbsAsMax(const Formula& f);
// ABS(u) -> -u+2*u*STP1(0,u,0): a ramp times a step.
std::optional<Formula> AbsAsRamp(const Formula& f);
// SGN(u) -> STP1(0,u,0)-STP1(0,-u,0).
std::optional<Formula> SgnAsSteps(const Formula& f);
// BAR(u,lo,hi) -> STP(0,u,lo)*STP(0,-u,-hi): a step up times a step down,
// which round their arguments to 12 decimals as BAR does.
std::optional<Formula> BarAsSteps(const Formula& f);
// IIF(u<w,A,B) -> MAX(A,B) or MIN(A,B) where B - A = k (u - w) for a
// number k, every piece a sum of numbers times names: the branches meet
// where the comparison turns (IIF(t<2,t,2) -> MIN(t,2), IIF(t<2,t,3*t-2) ->
// MAX(t,3*t-2)); alike for <=, > and >=.
std::optional<Formula> IifAsMinMax(const Formula& f);
// BAR(u,lo,hi) -> STP(0,u,lo)-(1-STP(0,-u,-hi)), lo <= hi typed as numbers:
// the step up at lo less the step up past hi, each rounding its arguments
// to 12 decimals as BAR does, so that both edges stay in the band.
std::optional<Formula> BarAsDifference(const Formula& f);
// ABS(u)^2 -> u^2; where there is none, u^2 -> ABS(u)^2.
std::optional<Formula> SquareOfAbs(const Formula& f);

// ---------------------------------------------------------------- numbers as typed

// A number typed as a plain decimal ("-2.5", "1E-6"), kept exact; nothing for
// a formula or a number of more digits than fit.
struct Decimal {
    long long mantissa = 0;
    int exponent = 0;
};
std::optional<Decimal> ReadDecimal(const std::string& typed);
// Exact sums and products by powers of ten; nothing where they do not fit.
std::optional<Decimal> Add(Decimal a, Decimal b);
Decimal Negate(Decimal a);
Decimal TimesTenTo(Decimal a, int k);
std::optional<Decimal> Half(Decimal a);
std::string Typed(Decimal d);

// ---------------------------------------------------------------- relations

struct Image {
    std::string id;  // the row's id and the relation's name: K01234~mirror
    Row row;         // the row as the image types it, its expect carried
};

// What a relation makes of a row: an image, or the reason it cannot apply.
struct Derived {
    std::optional<Image> image;
    std::string skip;
};

struct Relation {
    std::string name;
    std::function<Derived(const std::string& file, const Row& row)> derive;
};

// The relations that apply to a table, in a fixed order.
std::vector<Relation> RelationsOf(const std::string& file);

// Every image of a table, with the skips counted by relation and reason.
struct Images {
    std::vector<Image> images;
    std::map<std::string, int> skipped;  // "relation: reason" -> rows
};
Images ImagesOf(const std::string& file);

}  // namespace corpus
