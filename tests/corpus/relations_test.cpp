// The relations' pieces on cases written by hand: the formula reader and
// writer against the program's own evaluator, each rewrite, the exact
// decimals, and each relation of a row with its answer carried.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "corpus/relations.h"
#include "corpus/routes.h"
#include "numerics/expression.h"
#include "runtime/errors.h"

namespace corpus {
namespace {

// The formula's value at a point (the variables t, x, v and X all set to
// it), or nothing where it has none.
std::optional<double> ValueAt(const std::string& formula, double at) {
    // A fresh expression is built for each call, so no variable keeps a value from an earlier
    // point.
    num::CExpression e(formula);
    // A nonzero error code means the evaluator could not read the formula. This comes back as
    // nothing, like a point without a value, so two spellings that both fail to read still compare
    // as alike.
    if (e.ErrorCode() != 0) return std::nullopt;
    // An evaluation that throws rt::RuntimeError at this point yields nothing instead of a number.
    // ExpectSameLaw then demands that the other spelling have no value there either.
    try {
        // Only names the expression holds are set. Variable returns nothing for a name the formula
        // does not read, and that name is passed over.
        for (const char* name : {"t", "x", "v"})
            if (const auto var = e.Variable(name)) var->Value = at;
        return e.Value().ToNumber();
    } catch (const rt::RuntimeError&) { return std::nullopt; }
}

// The points are built once, on the first call, and every comparison shares them.
const std::vector<double>& Points() {
    // Integers and halves from -3 to 3 hold the turns the hand-written cases use, each reached
    // exactly: IIF(X<2,...) turns at 2, STP1(0,X,0) at 0, and BAR(X,-1,2) at -1 and 2. The values
    // ±1E-9 probe either side of zero, and 7.25 lies past every turn.
    static const std::vector<double> points = {-3, -2, -1.5, -1, -0.5, -1E-9, 0, 1E-9, 0.5, 1, 1.5, 2, 2.5, 3, 7.25};
    return points;
}

// Two spellings give the same value at every point (within `relative`).
void ExpectSameLaw(const std::string& a, const std::string& b, double relative, const std::string& what) {
    for (double p : Points()) {
        const auto va = ValueAt(a, p), vb = ValueAt(b, p);
        // ASSERT returns from this helper: where one spelling has a value and the other none, the
        // remaining points of this pair are not compared.
        ASSERT_EQ(va.has_value(), vb.has_value()) << what << ": " << a << " and " << b << " at " << p;
        // Where both lack a value, the point is passed over.
        if (va) {
            // The tolerance scales with the first value. A relative of 0 asks for the identical
            // double, and 1E-15 at a value of 4 allows 4E-15. At a value of 0 the tolerance is 0
            // whatever relative is.
            EXPECT_NEAR(*va, *vb, relative * std::fabs(*va)) << what << ": " << a << " and " << b << " at " << p;
        }
    }
}

// Each hand-written formula is read and written back plain and spaced. Each spelling must give
// exactly the formula's value at every point.
TEST(CorpusRelations, ReadsAndWritesFormulasAsTheEvaluatorDoes) {
    // Precedences and associativity the writer must keep.
    for (const std::string f : {"-X^2",
                                "(-X)^2",
                                "2^-X",
                                "X-(1-X)",
                                "X-1-X",
                                "8/X/2",
                                "8/(X/2)",
                                "2^X^2",
                                "-2*X+1",
                                "-(X+1)*3",
                                "X*-1",
                                "NOT X<1",
                                "X<1 AND X>-1 OR X=2",
                                "7 MOD 3*X",
                                "7\\2*X",
                                "IIF(t<2,t,2+3*(t-2))",
                                "SEN(X)^2",
                                "1E-6*X",
                                "2.5E+15-X",
                                "ABS(X-1)^3"}) {
        // A formula of this list that does not read stops the case at once.
        const auto read = ParseFormula(f);
        ASSERT_TRUE(read) << f;
        // Both prints come from the same tree; the spaced one differs only by blanks about binary
        // operators and after commas.
        const std::string written = Print(*read), spaced = Print(*read, true);
        ExpectSameLaw(f, written, 0, "written back");
        ExpectSameLaw(f, spaced, 0, "spaced");
        // Reading the spaced spelling again and printing it plain must give the plain spelling
        // character for character. So for each formula here, blanks leave the tree as it was, and
        // printing is stable under a round trip.
        const auto again = ParseFormula(spaced);
        ASSERT_TRUE(again) << spaced;
        EXPECT_EQ(Print(*again), written) << f;
    }
    // A dangling operator, an unclosed call, a stray closing parenthesis, an unknown character and
    // a function name without parentheses must each read as nothing.
    for (const std::string bad : {"X+", "SEN(X", "IIF(X<1,2,3))", "X $ 2", "SEN X"})
        EXPECT_FALSE(ParseFormula(bad)) << bad;
    // Every formula of the tables, read and written back, is the same law.
    std::set<std::string> formulas;
    // The distinct formulas of every table's law, law2 and formula columns are gathered. The set
    // checks each spelling once however many rows share it, and Has passes over tables without the
    // column.
    for (const std::string& file : Files())
        for (const Row& row : LoadTable(file).rows)
            for (const char* column : {"law", "law2", "formula"})
                if (row.Has(column) && !row[column].empty()) formulas.insert(row[column]);
    // Here only the plain spelling is checked, with zero tolerance.
    for (const std::string& f : formulas) {
        const auto read = ParseFormula(f);
        ASSERT_TRUE(read) << f;
        ExpectSameLaw(f, Print(*read), 0, "a table's formula written back");
    }
}

// Rewrite is a plain function pointer, so each case can name one of the header's rewrites
// directly.
TEST(CorpusRelations, EachRewriteWritesTheSameLaw) {
    using Rewrite = std::optional<Formula> (*)(const Formula&);
    // Each case gives a rewrite, the formula it starts from, the exact text its result must print,
    // and the tolerance for comparing the laws.
    struct Case {
        Rewrite rewrite;
        std::string from, to;  // `to` empty: nothing to rewrite
        // IifAsStep turns IIF(X<2,X,2+3*(X-2)) into X+(2+3*(X-2)-X)*STP1(0,X,2). Past 2 the step
        // is 1, and the sum X+(B-X) is rounded twice, so it may differ from B in the last bit.
        // Hence 1E-15 there, and 0 where the arithmetic is exact.
        double relative;       // a step's sum A+(B-A) may round off B
    };
    // Worked for IifAsMinMax: IIF(X<2,X,2+3*(X-2)) has B-A = 2+3X-6-X = 2(X-2), so k = 2. Below 2,
    // A is the larger and is taken; above 2, B is larger and is taken, so MAX. IIF(X<1,X,3*X) has
    // B-A = 2X, no multiple of X-1, so nothing.
    const std::vector<Case> cases = {
        {FlipComparisons, "IIF(X<2,X,2+3*(X-2))", "IIF(X>=2,2+3*(X-2),X)", 0},
        {FlipComparisons, "IIF(X<>1,1,0)+IIF(X>=-1,X,0)", "IIF(X=1,0,1)+IIF(X<-1,0,X)", 0},
        {FlipComparisons, "IIF(X,1,0)", "", 0},
        {IifAsStep, "IIF(X<2,X,2+3*(X-2))", "X+(2+3*(X-2)-X)*STP1(0,X,2)", 1E-15},
        {IifAsStep, "IIF(X<=1,5,-1)", "-1+(5-(-1))*STP1(0,1,X)", 0},
        {IifAsStep, "IIF(X>1,5,-1)", "5+(-1-5)*STP1(0,1,X)", 0},
        {IifAsStep, "IIF(X>=1,5,-1)", "-1+(5-(-1))*STP1(0,X,1)", 0},
        {IifAsStep, "IIF(X=1,5,-1)", "", 0},
        {StepAsIif, "2+3*STP1(0,X,1)", "2+3*IIF(X<1,0,1)", 0},
        {MinMaxAsIif, "MIN(X^2,1)+MAX(X,0)", "IIF(X^2<1,X^2,1)+IIF(X>0,X,0)", 0},
        {AbsAsIif, "-9.8-0.1*X*ABS(X)", "-9.8-0.1*X*IIF(X<0,-X,X)", 0},
        {SgnAsIif, "-2.94*SGN(X)", "-2.94*IIF(X>0,1,IIF(X<0,-1,0))", 0},
        {OffsetInside, "IIF(X<1,2*X,4-2*X)", "IIF(X<1,2*X,2-2*(X-1))", 1E-15},
        {OffsetInside, "IIF(X<1,X^2,2*X-1)+(0.5+3*X)", "IIF(X<1,X^2,2*(X-1)+1)+(3.5+3*(X-1))", 1E-15},
        {OffsetInside, "-1-0.25*X", "-1.25-0.25*(X-1)", 1E-15},
        {OffsetInside, "2*X-3", "2*(X-1)-1", 1E-15},
        {OffsetInside, "2*PI-1", "", 0},
        {OffsetInside, "1E8*(0.006-X)*BAR(X,0.005,0.006)", "1E8*(-0.994-(X-1))*BAR(X,0.005,0.006)", 1E-15},
        {OffsetInside, "SEN(X-1)", "", 0},
        {AbsAsMax, "ABS(X-1)^3", "MAX(X-1,-(X-1))^3", 0},
        {AbsAsRamp, "3*ABS(X-1)", "3*(-(X-1)+2*(X-1)*STP1(0,X-1,0))", 0},
        {SgnAsSteps, "-2.94*SGN(X)", "-2.94*(STP1(0,X,0)-STP1(0,-X,0))", 0},
        {BarAsSteps, "5*BAR(X,-1,2)", "5*(STP(0,X,-1)*STP(0,-X,-2))", 0},
        {BarAsSteps, "BAR(X,1,1)", "STP(0,X,1)*STP(0,-X,-1)", 0},
        // The branches meet where the comparison turns: the larger or the
        // smaller of them on both sides.
        {IifAsMinMax, "IIF(X<2,X,2)", "MIN(X,2)", 0},
        {IifAsMinMax, "IIF(X>=2,X,2)+IIF(X<=2,2,X)", "MAX(X,2)+MAX(2,X)", 0},
        {IifAsMinMax, "IIF(X<2,X,2+3*(X-2))", "MAX(X,2+3*(X-2))", 1E-15},
        {IifAsMinMax, "IIF(X<1,2*X,4-2*X)", "MIN(2*X,4-2*X)", 0},
        {IifAsMinMax, "IIF(X<=-1,-X,X+2)", "MAX(-X,X+2)", 0},
        {IifAsMinMax, "IIF(1>X,0.5*X,X-0.5)", "MAX(0.5*X,X-0.5)", 0},
        {IifAsMinMax, "IIF(X<2*PI,X,2*PI)", "MIN(X,2*PI)", 0},
        // A jump, a branch that is no sum of terms, the same law twice.
        {IifAsMinMax, "IIF(X<1,5,-1)", "", 0},
        {IifAsMinMax, "IIF(X<1,X^2,2*X-1)", "", 0},
        {IifAsMinMax, "IIF(X<1,X,X)", "", 0},
        {IifAsMinMax, "IIF(X<1,X,3*X)", "", 0},
        {BarAsDifference, "5*BAR(X,-1,2)", "5*(STP(0,X,-1)-(1-STP(0,-X,-2)))", 0},
        {BarAsDifference, "BAR(X,1,1)", "STP(0,X,1)-(1-STP(0,-X,-1))", 0},
        {BarAsDifference, "BAR(X,-2.5,-1)", "STP(0,X,-2.5)-(1-STP(0,-X,1))", 0},
        // An empty band, and bounds typed as formulas, whose order is unknown.
        {BarAsDifference, "BAR(X,2,1)", "", 0},
        {BarAsDifference, "BAR(X,0,2*X)", "", 0},
        {BarAsDifference, "BAR(X,-1E307,9E306)", "", 0},
        {SquareOfAbs, "ABS(X-1)^2", "(X-1)^2", 0},
        {SquareOfAbs, "(X-1)^2+X^3", "ABS(X-1)^2+X^3", 0},
        {SquareOfAbs, "X^3", "", 0},
    };
    // Each case is read, rewritten, then judged by its text and by its values.
    for (const Case& c : cases) {
        const auto f = ParseFormula(c.from);
        ASSERT_TRUE(f) << c.from;
        // The rewrite works on the tree, not the text. An empty `to` demands that it report
        // nothing to rewrite.
        const auto r = c.rewrite(*f);
        if (c.to.empty()) {
            EXPECT_FALSE(r) << c.from;
            continue;
        }
        ASSERT_TRUE(r) << c.from;
        // The plain print is compared as text, so each expected spelling fixes the parentheses
        // too. In -1+(5-(-1)), for instance, B - A keeps the negative number in parentheses.
        EXPECT_EQ(Print(*r), c.to) << c.from;
        // Beyond the text, the rewrite must give the original's value at every point, within the
        // case's tolerance.
        ExpectSameLaw(c.from, Print(*r), c.relative, c.from);
    }
}

// A band's edges as the step functions read them: each edge, the sum that
// misses it in binary (0.1 + 0.2 for 0.3), and points inside and outside
// the 12 decimals both round to, where a band written as steps must give
// what BAR gives.
TEST(CorpusRelations, ABandAsStepsHoldsItsEdges) {
    // Bands as typed: a decimal pair binary cannot hold, negative bounds, a band of one point, a
    // band narrower than 12 decimals can see, and a bound near 9250. There the spacing of doubles
    // is wider than 1E-13.
    for (const auto& [lo, hi] : std::vector<std::pair<std::string, std::string>>{
             {"0.1", "0.3"}, {"-2", "-1.5"}, {"0", "0"}, {"1E-13", "3E-13"}, {"9250", "9250.5"}}) {
        // The band is built as text with the bounds exactly as written, so BAR reads them as a
        // table cell would.
        const std::string bar = "BAR(X," + lo + "," + hi + ")";
        // Every pair has lo <= hi as numbers, so BarAsDifference must give an image for each.
        const auto image = BarAsDifference(*ParseFormula(bar));
        ASSERT_TRUE(image) << bar;
        // Rounding to 12 decimals moves a value by at most 5E-13. So 1E-13 and 4E-13 off an edge
        // round onto it, 6E-13 rounds one place away, and 1E-11 is plainly outside. The sum 0.1 +
        // 0.2 is a double that differs from the double typed 0.3.
        for (const double edge : {std::stod(lo), std::stod(hi), 0.1 + 0.2})
            for (const double off : {0.0, 1E-13, -1E-13, 4E-13, -4E-13, 6E-13, -6E-13, 1E-11, -1E-11}) {
                const double at = edge + off;
                // Both expressions are built anew at each point. The image is evaluated from its
                // plain print, as a row would type it.
                num::CExpression a(bar), b(Print(*image));
                a.Variable("X")->Value = at;
                b.Variable("X")->Value = at;
                // Exact equality, not a tolerance: at each point the steps must return the very
                // value BAR returns.
                EXPECT_EQ(a.Value().ToNumber(), b.Value().ToNumber())
                    << bar << " and " << Print(*image) << " at " << at;
            }
    }
}

// Each case gives a and b as typed and the text expected of a + b, a / 2, -a and 10 a. An empty
// sum means Add must report that the sum does not fit.
TEST(CorpusRelations, DecimalsStayExactAsTyped) {
    struct Case {
        std::string a, b, sum, half, negated, tenfold;
    };
    // 0.1 + 0.2 comes out as three tenths exactly, which doubles would not give. 1E-6 halved is
    // written as the plain decimal 0.0000005. 1E300 + 1 needs 301 digits, so it does not fit and
    // is empty. Its half, negation and tenfold only change one digit or the power.
    const std::vector<Case> cases = {
        {"0.1", "0.2", "0.3", "0.05", "-0.1", "1"},
        {"-2", "1", "-1", "-1", "2", "-20"},
        {"1E-6", "1", "1.000001", "0.0000005", "-0.000001", "0.00001"},
        {"2.5E15", "0.5", "2500000000000000.5", "1250000000000000", "-2500000000000000", "25000000000000000"},
        {"0", "-0.75", "-0.75", "0", "0", "0"},
        {"1E300", "1", "", "5E299", "-1E300", "1E301"},
    };
    for (const Case& c : cases) {
        const auto a = ReadDecimal(c.a), b = ReadDecimal(c.b);
        ASSERT_TRUE(a && b) << c.a;
        // The sum's text is compared only when Add succeeds. Half, Negate and TimesTenTo are
        // checked on a alone.
        const auto sum = Add(*a, *b);
        EXPECT_EQ(sum ? Typed(*sum) : "", c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(Typed(*Half(*a)), c.half) << c.a;
        EXPECT_EQ(Typed(Negate(*a)), c.negated) << c.a;
        // TimesTenTo(a, 1) raises the power by one: 2.5E15 gives 25000000000000000, and 0 stays 0.
        EXPECT_EQ(Typed(TimesTenTo(*a, 1)), c.tenfold) << c.a;
        // The typed sum must also read back as the same double as the expected text. So the exact
        // digits land on the nearest binary value, as 0.3 does, and not on the double sum of 0.1
        // and 0.2.
        if (sum) { EXPECT_EQ(std::stod(Typed(*sum)), std::stod(c.sum)); }
    }
    // A name, a formula, an exponent mark without digits, an empty cell and a 19-digit integer are
    // each refused.
    for (const std::string bad : {"PI", "2*3", "1E", "", "1234567890123456789"}) EXPECT_FALSE(ReadDecimal(bad)) << bad;
}

// Each relation of a row: the cells it retypes and the answer it carries.
TEST(CorpusRelations, EachRelationCarriesTheAnswer) {
    // The headers of the table kinds: kinematics laws, integrals, roots, motion rows, and
    // derivatives. Cases hold pointers to them, and each Row is built from such a pointer while
    // these vectors live.
    const std::vector<std::string> law = {"id", "family", "law_kind", "law",    "t0",   "x0",
                                          "v0", "t",      "decimals", "expect", "class"};
    const std::vector<std::string> integral = {"id", "family", "formula", "angles", "a",
                                               "b",  "form",   "expect",  "class"};
    const std::vector<std::string> roots = {"id", "family", "formula", "angles", "a", "b", "expect", "class"};
    const std::vector<std::string> solved = {"id", "family", "kind", "data", "decimals", "expect", "class"};
    const std::vector<std::string> derivative = {"id",     "family", "procedure", "formula",
                                                 "angles", "points", "expect",    "class"};
    // Each case gives the header, the file the row is said to come from, the relation's name, the
    // row's cells in header order, and the expected image.
    struct Case {
        const std::vector<std::string>* header;
        std::string file, relation;
        // These are the cells as the table types them; the relation retypes them. Under scale, for
        // example, lengths go tenfold: x0 0.25 becomes 2.5, v0 1E-3 becomes 0.01, the expected x 2
        // becomes 20, and -x-2.94*SGN(v) becomes 10*(-(x/10)-2.94*SGN(v/10)).
        std::vector<std::string> cells;
        // The image is compared from law_kind, kind or formula to the last column, joined by
        // single blanks, so id and family fall outside the comparison.
        std::string image;  // the image's cells from the formula on, or "skip: reason"
    };
    // Worked on the first case, mirror x -> -x: the law becomes -(IIF(-x<2,1,-1)-0.1*(-v)), x0 0.5
    // goes to -0.5, and v0 -1 goes to 1. The expected x 2, v 1 and a -0.1 become -2, -1 and 0.1.
    // The last is written with 17 significant digits, and the keys come out in sorted order.
    const std::vector<Case> cases = {
        {&law,
         "kinematics-values.tsv",
         "mirror",
         {"K1", "f", "a", "IIF(x<2,1,-1)-0.1*v", "0", "0.5", "-1", "2", "3", R"({"x": 2, "v": 1, "a": -0.1})",
          "answer"},
         "a -(IIF(-x<2,1,-1)-0.1*(-v)) 0 -0.5 1 2 3 {\"a\": 0.10000000000000001, \"v\": -1, \"x\": -2} answer"},
        {&law,
         "kinematics-values.tsv",
         "shift",
         {"K1", "f", "a", "COS(t)-x", "-2", "0", "0", "1.5", "3", R"({"x": 2, "v": 1})", "answer"},
         "a COS(t-1)-x -1 0 0 2.5 3 {\"v\": 1, \"x\": 2} answer"},
        {&law,
         "kinematics-values.tsv",
         "scale",
         {"K1", "f", "a", "-x-2.94*SGN(v)", "0", "0.25", "1E-3", "1", "3", R"({"x": 2, "v": 1})", "answer"},
         "a 10*(-(x/10)-2.94*SGN(v/10)) 0 2.5 0.01 1 3 {\"v\": 10, \"x\": 20} answer"},
        {&law,
         "kinematics-values.tsv",
         "scale",
         {"K1", "f", "a", "BAR(x,1,2)", "0", "0", "0", "1", "3", R"({"x": 2, "v": 1})", "answer"},
         "skip: BAR and STP round to 12 decimals, which scaling moves"},
        {&law,
         "kinematics-values.tsv",
         "sgn-iif",
         {"K1", "f", "a", "-x", "0", "0", "0", "1", "3", R"({"x": 2, "v": 1})", "answer"},
         "skip: nothing to rewrite"},
        {&law,
         "kinematics-values.tsv",
         "time-scale",
         {"K1", "f", "a", "-x-0.5*v+COS(t)", "-2", "1", "3", "1.5", "3", R"({"x": 2, "v": 1, "a": -3})", "answer"},
         "a (-x-0.5*(10*v)+COS(t/10))/100 -20 1 0.3 15 3 {\"a\": -0.029999999999999999, \"v\": 0.10000000000000001, "
         "\"x\": 2} answer"},
        // A law of velocity is a speed: a tenth of it.
        {&law,
         "kinematics-values.tsv",
         "time-scale",
         {"K1", "f", "v", "IIF(x<3,1,0)+t", "1", "0", "0", "2", "3", R"({"x": 2.5, "v": 3})", "answer"},
         "v (IIF(x<3,1,0)+t/10)/10 10 0 0 20 3 {\"v\": 0.29999999999999999, \"x\": 2.5} answer"},
        {&solved,
         "motion-solved.tsv",
         "swap",
         {"S1", "f", "crossing", "0 0 0 30 30 1 0 5 12.5 30", "3", R"({"crossings": [[-0.5, -0.25], [0.5, 2]]})",
          "answer"},
         "crossing 1 0 5 12.5 30 0 0 0 30 30 3 {\"crossings\": [[-0.25, -0.5], [2, 0.5]]} answer"},
        {&solved,
         "motion-solved.tsv",
         "mirror",
         {"S1", "f", "crossing", "0 0 0 30 30 1 -2.5 5 12.5 -30", "3", R"({"crossings": [[0.5, 2]]})", "answer"},
         "crossing 0 0 0 30 150 1 2.5 5 12.5 210 3 {\"crossings\": [[0.5, 2]]} answer"},
        // Collisions: mirrored, body 2's angles found taken to (-180, 180];
        // one within 1 degree of 180 keeps too few digits mirrored.
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "collision", "0 0 20 45 0 30 0 15", "3", R"({"hits": [[1.5, 109.5], [3.25, -70.5]]})", "answer"},
         "collision 0 0 20 135 0 -30 0 15 3 {\"hits\": [[1.5, 70.5], [3.25, -109.5]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "collision-at-angle", "0 5 15 30 1 40 0 150", "3", R"({"V0": 5.25, "tc": 2.5})", "answer"},
         "collision-at-angle 0 5 15 150 1 -40 0 30 3 {\"V0\": 5.25, \"tc\": 2.5} answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "collision-at-time", "0 0 20 45 1 30 0 2", "3", R"({"V0": 5.25, "q2": 179.5})", "answer"},
         "skip: body 2's angle is within 1 degree of 180: 180 - it keeps fewer digits"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "meet-mover", "1 -20 0 40 6", "3", R"({"meetings": [[3.5, 20.25]]})", "answer"},
         "meet-mover 1 20 0 140 -6 3 {\"meetings\": [[3.5, 20.25]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "meet-mover", "0 0 19.6 0 5", "3", R"({"meetings": [[2, 5]]})", "answer"},
         "skip: a horizontal launch, which the procedure takes apart"},
        // Lengths times 100, times times 10: speeds and instants tenfold,
        // angles the same.
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "meet-mover", "0.5 0 12.5 -10 -3", "3", R"({"meetings": [[2.25, -4.5]]})", "answer"},
         "meet-mover 5 0 1250 -10 -30 3 {\"meetings\": [[22.5, -45]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "collision", "0 0 20 45 0.5 30 -1 15", "3", R"({"hits": [[1.5, 109.5]]})", "answer"},
         "collision 0 0 200 45 5 3000 -100 150 3 {\"hits\": [[15, 109.5]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "collision-at-angle", "0 0 20 45 0.5 30 0 120", "3", R"({"V0": 17.5, "tc": 1.5})", "answer"},
         "collision-at-angle 0 0 200 45 5 3000 0 120 3 {\"V0\": 175, \"tc\": 15} answer"},
        {&solved,
         "motion-solved.tsv",
         "scale",
         {"S1", "f", "crossing", "0 0 0 30 30 1 0 5 12.5 30", "3", R"({"crossings": [[0.5, 2]]})", "answer"},
         "crossing 0 0 0 300 30 10 0 500 125 30 3 {\"crossings\": [[5, 20]]} answer"},
        // A speed found from its x and the speed there, and the range on an
        // incline: the x datum, the line's point and slope mirrored.
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "v0-from-point", "0 1 0 30 16 10 20", "3", R"({"v0": [12.5]})", "answer"},
         "v0-from-point 0 -1 0 150 16 -10 20 3 {\"v0\": [12.5]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "v0-from-point", "0.5 1 2 30 15 1.5 20", "3", R"({"v0": [12.5]})", "answer"},
         "v0-from-point 5 100 200 30 15 15 200 3 {\"v0\": [125]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "incline-range", "0 0 0 20 45 -20 -5 10", "3", R"({"tc": [2.5]})", "answer"},
         "incline-range 0 0 0 20 135 20 -5 -10 3 {\"tc\": [2.5]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "incline-range", "1 3 2 20 45 -20 -5 10", "3", R"({"tc": [2.5]})", "answer"},
         "incline-range 10 300 200 200 45 -2000 -500 10 3 {\"tc\": [25]} answer"},
        // Launch systems: mirrored, tan q0 and v0 cos q0 change sign; scaled,
        // each coefficient by the power of ten of its unknown.
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "launch-system-29", "10, -490, -12.1, 5", "3", R"({"solutions": [[6.25, 36.5]]})", "answer"},
         "launch-system-29 -10, -490, -12.1, -5 3 {\"solutions\": [[-6.25, -36.5]]} answer"},
        {&solved,
         "motion-solved.tsv",
         "scale",
         {"S1", "f", "launch-system-32", "-0.588 -4.9 -1.96 0.5 5 3", "3", R"({"solutions": [[2.75, -63.5]]})",
          "answer"},
         "launch-system-32 -0.588 -490 -1.96 0.5 50 3 3 {\"solutions\": [[27.5, -63.5]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "launch-system-31", "1, 2, 3, 4, 5, 6", "3", R"({"solutions": [[2.75, 10]]})", "answer"},
         "skip: a launch backwards has v0 cos q0 below 0, which this system writes as another launch"},
        // Swapped where one hit answers both ways.
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision", "0 0 10 30 0 10 0 10", "3", R"({"hits": [[0.75, 150.0]]})", "answer"},
         "collision 10 0 10 150 0 0 0 10 3 {\"hits\": [[0.75, 30]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision-at-angle", "0 0 20 45 0 30 0 135", "3", R"({"V0": 20.0, "tc": 1.25})", "answer"},
         "collision-at-angle 30 0 20 135 0 0 0 45 3 {\"V0\": 20, \"tc\": 1.25} answer"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision-at-time", "0 0 20 -150 0 30 0 2", "3", R"({"V0": 12.5, "q2": 60})", "answer"},
         "collision-at-time 30 0 12.5 60 0 0 0 2 3 {\"V0\": 20, \"q2\": -150} answer"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision", "0 0 20 30 0 10 0 10", "3", R"({"hits": [[0.75, 150.0]]})", "answer"},
         "skip: unequal speeds: the swapped quadratic in tc has a root the row does not give"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision", "0 0 10 30 0 10 0 10", "3", R"({"hits": [[0.75, 150.12345678901]]})", "answer"},
         "skip: body 2's angle found has more digits than a number typed"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "collision-at-angle", "0 0 20 45 0.5 30 0 135", "3", R"({"V0": 20.0, "tc": 1.25})", "answer"},
         "skip: body 2 launched after t = 0, where the procedure launches body 1"},
        // Motions on a line: x -> -x, lengths times 10, times times 10, each
        // datum by the kind of its quantity, and the answer alike.
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "x-difference", "0 10 -9.8 50 0 -9.8 5", "3", R"({"t": [1.5]})", "answer"},
         "x-difference 0 -10 9.8 -50 0 9.8 -5 3 {\"t\": [1.5]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "time-scale",
         {"SP1", "f", "x-ratio", "10 -1 1.1 2 2 0.1 11", "3", R"({"t": [-0.5]})", "answer"},
         "x-ratio 10 -0.1 0.011 2 0.2 0.001 11 3 {\"t\": [-5]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "scale",
         {"SP1", "f", "v-difference", "0 5 9.8 0 -3 -9.8 0.5", "3", R"({"t": [0.25]})", "answer"},
         "v-difference 0 50 98 0 -30 -98 5 3 {\"t\": [0.25]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "time-scale",
         {"SP1", "f", "proportional", "-3 -1 1.5 -0.5 -2.5 ? 3 1.5 0.5", "3", R"({"V0": [-3.5], "t": [2.25]})",
          "answer"},
         "proportional -3 -0.1 0.015 -5 -2.5 ? 0.03 1.5 0.5 3 {\"V0\": [-0.34999999999999998], \"t\": [22.5]} "
         "answer"},
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "proportional-A", "1 2 3 0.5 -4 5 0.5 2", "3", R"({"A-t": [[2, 1.5]]})", "answer"},
         "proportional-A -1 -2 -3 0.5 4 -5 0.5 2 3 {\"A-t\": [[-2, 1.5]]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "time-scale",
         {"SP1", "f", "subst-a-interval", "1 0 0 2 6 1", "3", R"({"a": [2, 30]})", "answer"},
         "subst-a-interval 0.1 0 0 2 6 10 3 {\"a\": [0.02, 0.29999999999999999]} answer"},
        // A factor of t and an increment of x: the factor stays, the
        // increment is a length.
        {&solved,
         "motion-procedures.tsv",
         "mirror",
         {"SP1", "f", "subst-relation", "0 10 2 1 -1 2 40", "3", R"({"t1": [-2]})", "answer"},
         "subst-relation 0 -10 -2 1 -1 2 -40 3 {\"t1\": [-2]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "time-scale",
         {"SP1", "f", "interval", "a = 3, vi = -7, dt = 6", "3", R"({"vf": 11, "Dx": 12})", "answer"},
         "interval a = 0.03, vi = -0.7, dt = 60 3 {\"Dx\": 12, \"vf\": 1.1000000000000001} answer"},
        // The bodies of a relation swapped: x - X = C as X - x = -C, x = C X as
        // X = (1/C) x.
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "x-difference", "0 10 -9.8 50 0 -9.8 5", "3", R"({"t": [1.5]})", "answer"},
         "x-difference 50 0 -9.8 0 10 -9.8 -5 3 {\"t\": [1.5]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "v-ratio", "0 5 9.8 0 -3 -9.8 -0.16", "3", R"({"t": [0.25]})", "answer"},
         "v-ratio 0 -3 -9.8 0 5 9.8 -6.25 3 {\"t\": [0.25]} answer"},
        {&solved,
         "motion-procedures.tsv",
         "swap",
         {"SP1", "f", "x-ratio", "0 5 9.8 0 -3 -9.8 3", "3", R"({"t": [0.25]})", "answer"},
         "skip: 1/C is no number typed"},
        {&solved,
         "motion-procedures.tsv",
         "order",
         {"SP1", "f", "interval", "a = 3, vi = -7, dt = 6", "3", R"({"vf": 11, "Dx": 12})", "answer"},
         "interval dt = 6, vi = -7, a = 3 3 {\"Dx\": 12, \"vf\": 11} answer"},
        {&derivative,
         "calculator-derivative.tsv",
         "order",
         {"CD1", "f", "17", "ABS(X)", "rad", "-1 0 2", R"({"f'": [-1, null, 1]})", "answer"},
         "ABS(X) rad 2 0 -1 {\"f'\": [1, null, -1]} answer"},
        {&integral,
         "calculator-integral.tsv",
         "mirror",
         {"I1", "f", "(X^2-1)/(X-1)", "rad", "0", "2", "two", R"({"INT": 4})", "answer"},
         "((-X)^2-1)/(-X-1) rad -2 0 two {\"INT\": 4} answer"},
        {&integral,
         "calculator-integral.tsv",
         "centre",
         {"I1", "f", "(X^2-1)/(X-1)", "rad", "0.5", "2", "two", R"({"INT": 4})", "answer"},
         "((X+1.25)^2-1)/(X+1.25-1) rad -0.75 0.75 two {\"INT\": 4} answer"},
        {&integral,
         "calculator-integral.tsv",
         "centre",
         {"I1", "f", "X^2", "rad", "-1", "1", "two", R"({"INT": 0.66666666666666663})", "answer"},
         "skip: the interval is already centred on 0"},
        {&integral,
         "calculator-integral.tsv",
         "scale",
         {"I1", "f", "EXP(-X)", "rad", "0", "PI", "two", R"({"INT": 1})", "answer"},
         "skip: a limit typed as a formula"},
        {&roots,
         "calculator-roots.tsv",
         "shift",
         {"R1", "f", "X^2-2", "rad", "-3", "3", R"({"roots": [-1.4142135623730951, 1.4142135623730951]})", "answer"},
         "(X-1)^2-2 rad -2 4 {\"roots\": [-0.41421356237309515, 2.4142135623730949]} answer"},
        {&roots,
         "calculator-roots.tsv",
         "scale",
         {"R1", "f", "X^2-2", "rad", "-3", "3", R"({"roots": [-1.4142135623730951, 1.4142135623730951]})", "answer"},
         "(X/10)^2-2 rad -30 30 {\"roots\": [-14.142135623730951, 14.142135623730951]} answer"},
    };
    // Worked on time-scale, times tenfold: t0 -2 becomes -20, t 1.5 becomes 15, and v0 3 becomes
    // 0.3. The acceleration law becomes (-x-0.5*(10*v)+COS(t/10))/100, and the expected a -3
    // becomes -0.03.
    for (const Case& c : cases) {
        // The row is built from the header pointer, the cells and the file name, as a table row
        // would be.
        const Row row(c.header, c.cells, c.file);
        // RelationsOf gives this file's relations. The named one must be among them, or the case
        // stops.
        const auto relations = RelationsOf(c.file);
        const auto r =
            std::find_if(relations.begin(), relations.end(), [&](const Relation& x) { return x.name == c.relation; });
        ASSERT_NE(r, relations.end()) << c.relation;
        // The file goes to derive along with the row. The image is read when there is one;
        // otherwise the skip reason is.
        const Derived d = r->derive(c.file, row);
        std::string got;
        if (d.image) {
            // The image's id joins the row's id, its first cell, to the relation's name with "~".
            EXPECT_EQ(d.image->id, c.cells[0] + "~" + c.relation);
            const auto& header = *c.header;
            // The first compared column depends on the file's prefix: "kin" files start at
            // law_kind, "motion" files at kind, and others at formula.
            const auto from = std::find(header.begin(), header.end(),
                                        c.file.starts_with("kin")      ? "law_kind"
                                        : c.file.starts_with("motion") ? "kind"
                                                                       : "formula");
            // Cells may hold blanks themselves, as a data cell of several numbers does, and the
            // join keeps them as they are.
            for (auto h = from; h != header.end(); ++h) got += (got.empty() ? "" : " ") + d.image->row[*h];
        } else {
            // A skip is compared as "skip: " followed by the reason, the form the expected text
            // uses.
            got = "skip: " + d.skip;
        }
        EXPECT_EQ(got, c.image) << c.relation;
    }
}

}  // namespace
}  // namespace corpus
