// The parser and the judge on texts written by hand: each row is a text the
// student could see, the exact values and what the rule says of it.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "corpus/corpus.h"

namespace corpus {
namespace {

// Each case is judged on its own: its text goes into a Shown, its labels and places into Rules,
// its expected JSON through ParseExpect, and Judge's verdict must match the case's pass. EXPECT_EQ
// lets the remaining cases run after one mismatch, and the message names the case with Judge's
// reason.
TEST(CorpusJudge, ReadsEachLabelAndAppliesTheRule) {
    // One hand-written row: the text as shown, the exact values, the row's class and the rule's
    // expected verdict.
    struct Case {
        const char* what;
        // Copied to Shown::box: whether the text appears in a refusal box rather than as an
        // answer.
        bool box;
        std::string text;
        std::string expect;
        // Passed to Judge as the row's class; the cases use "answer", "answer-or-refuse" and
        // "refuse".
        std::string klass;
        // The labels the parser looks for in the text; a case may list a label the text never
        // shows, such as a in the first case.
        std::vector<std::string> labels;
        // Places per label handed to Rules::roundedTo. The first two cases differ here only in
        // their values: 4.001 against 4.0019 passes, 60 against 60.4 fails, both with x and v
        // mapped to 3.
        std::map<std::string, int> roundedTo;
        // The verdict the rule must give, true for pass.
        bool pass;
    };
    // Each case's first string names what it checks; the list mixes passing and failing cases so
    // the judge cannot pass by accepting everything.
    const std::vector<Case> cases = {
        {"within one unit of the last digit",
         false,
         "En t = 2:\nx = 4.001, v = 4\na = 1",
         R"({"x": 4.0019, "v": 4.0004})",
         "answer",
         {"x", "v", "a"},
         {{"x", 3}, {"v", 3}},
         true},
        {"trimmed zeros are judged at the place rounded to",
         false,
         "En t = 2:\nx = 60, v = 11",
         R"({"x": 60.4, "v": 11})",
         "answer",
         {"x", "v", "a"},
         {{"x", 3}, {"v", 3}},
         false},
        {"fewer places held are judged at their own",
         false,
         "En t = 2:\nx = 0.8809409, v = 1",
         R"({"x": 0.88094086, "v": 1})",
         "answer",
         {"x", "v", "a"},
         {{"x", 7}, {"v", 8}},
         true},
        {"E notation counts the mantissa's last digit",
         false,
         "La integral ... es:\n1.2E-05",
         R"({"INT": 1.31e-5})",
         "answer",
         {"INT"},
         {},
         false},
        {"the binary slack covers the 16th digit",
         false,
         "La integral ... es:\n0.1",
         R"({"INT": 0.10000000000000003})",
         "answer",
         {"INT"},
         {},
         true},
        {"a refusal box is no number, whatever it names",
         true,
         "crece sin límite en x = -1.84467E+19",
         R"({"x": 1, "v": 2})",
         "answer-or-refuse",
         {"x", "v", "a"},
         {},
         true},
        {"an answer row fails on a refusal",
         true,
         "No pude calcular el movimiento",
         R"({"x": 1, "v": 2})",
         "answer",
         {"x", "v", "a"},
         {},
         false},
        {"no answer exists: any number shown fails",
         false,
         "Resultante: R = 3, ubicada en xR = 1",
         "{}",
         "refuse",
         {"R", "xR", "M0"},
         {},
         false},
        {"an equation line is no root; a triple root shown once matches three",
         false,
         "x^3 - 3 x^2 + 3 x - 1 = 0\nx1 = x2 = x3 = 1 (raíz triple)\nNo hay valores extremos finitos.",
         R"({"roots": [0.9999, 1, 1.0001], "extremes": []})",
         "answer",
         {"roots", "complex", "extremes"},
         {},
         true},
        {"extremes shown where none exist fail",
         false,
         "x1 = 1\nx2 = 2\nx3 = 3\nValores extremos en x = 1.423\ny en x = 2.577",
         R"({"roots": [1, 2, 3], "extremes": []})",
         "answer",
         {"roots", "extremes"},
         {},
         false},
        {"a root missing from the list fails",
         false,
         "2 raíces\nx1 = 0.5        f(x1) = 0\nx2 = 1.25        f(x2) = 0",
         R"({"roots": [0, 0.5, 1.25]})",
         "answer",
         {"roots"},
         {},
         false},
        {"an empty list said in a box is the answer",
         true,
         "No encontré raíces en el intervalo dado.",
         R"({"roots": []})",
         "answer",
         {"roots"},
         {},
         true},
        {"a launch with v0 < 0 matches by its equivalent",
         false,
         "Solución del sistema:\nv0 = -10, q0 = -135°\n(v0 < 0: es el lanzamiento con v0 = 10, q0 = 45°)",
         R"({"solutions": [[10, 45]]})",
         "answer",
         {"solutions"},
         {},
         true},
        {"crossing times are pairs",
         false,
         "Los móviles ...\nt = 0 y en t = 0\nLos móviles ...\nt = 0 y en t = 0",
         R"({"crossings": [[-0.463, -1.111], [0.463, 1.111]]})",
         "answer",
         {"crossings"},
         {},
         false},
        {"a value named once per member is a list: a member invented beside it fails",
         false,
         "Datos: x1 = 18.35, x2 = 34.4, t2 = 2 t1\nSe halló: a = 1.85499081221289E+79 o bien a = 0.3",
         R"({"a": [0.3]})",
         "answer",
         {"a"},
         {},
         false},
        {"a list of instants, one per line",
         false,
         "La condición x - X = 0 se cumple en el tramo 1 del móvil 1 en:\nt = 2\nt = -2",
         R"({"t": [-2, 2]})",
         "answer",
         {"t"},
         {},
         true},
        {"hits read the k-th instant with the k-th angle",
         false,
         "Se hallaron tc = 0.5 y tc = 1\ncorrespondientes a Q2 = 120 y Q2 = 60",
         R"({"hits": [[0.5, 60], [1, 120]]})",
         "answer",
         {"hits"},
         {},
         false},
        {"meetings are an instant with its speed",
         false,
         "Datos: x0 = 0, y0 = 9.8\nt0 = 0, u = 4.9\nSolución 1: Alcance en tc = 2\ncon v0 = 6.93\n"
         "Solución 2: Alcance en tc = -1\ncon v0 = 6.93",
         R"({"meetings": [[2, 6.9296464556282], [-1, 6.9296464556282]]})",
         "answer",
         {"meetings"},
         {},
         true},
        {"a system of one form writes v0 and q0 on lines of their own",
         false,
         "Solución del sistema:\nv0 = 25\nq0 = 36.869897645844°",
         R"({"solutions": [[25, 36.869897645844019]]})",
         "answer",
         {"solutions"},
         {},
         true},
        {"the datum found with its instant",
         false,
         "Las condiciones x = 0.5*X  y  v = 0.5*V se cumplen si\nA = 1.2061281337047, en el punto:\n"
         "t = 13.796296296296, x = 136.6, v = 9.5\nX = 273.2, V = 19",
         R"({"A-t": [[1.2061281337047354, 13.796296296296296]]})",
         "answer",
         {"A-t"},
         {},
         true},
        {"no value exists: a number shown for it fails",
         false,
         "En t = 1:\nx = 1, v = 2\na = 1",
         R"({"x": 1, "v": 2, "a": null})",
         "answer",
         {"x", "v", "a"},
         {},
         false},
        {"no value exists: a sentence in its place is the answer",
         false,
         "En t = 1:\nx = 1, v = 2\nLa aceleración no tiene valor en t = 1: vale 2 justo antes y 0 justo después.",
         R"({"x": 1, "v": 2, "a": null})",
         "answer",
         {"x", "v", "a"},
         {},
         true},
        {"a derivative per point, judged by position",
         false,
         "f(x) = ABS(X)\nf '(-1) = -1        (3.4E-15)\nf '(0) = no existe: las diferencias a cada lado no se "
         "acercan a un mismo valor (por la izquierda, -1; por la derecha, 1)\nf '(1) = 1        (3.4E-15)",
         R"({"f'": [-1, null, 1]})",
         "answer",
         {"f'"},
         {},
         true},
        {"a number where the derivative does not exist fails",
         false,
         "f(x) = ABS(X)\nf '(-1) = -1        (3.4E-15)\nf '(0) = 0        (8.9E-16)\nf '(1) = 1        (3.4E-15)",
         R"({"f'": [-1, null, 1]})",
         "answer",
         {"f'"},
         {},
         false},
        {"points out of order fail",
         false,
         "f(x) = ABS(X)\nf '(1) = 1        (3.4E-15)\nf '(-1) = -1        (3.4E-15)",
         R"({"f'": [-1, 1]})",
         "answer",
         {"f'"},
         {},
         false},
        {"no digit that holds at a point where the derivative exists is a refusal of that point",
         false,
         "f(x) = R(X)\nf '(0.01) = sin cifras seguras        (1.5E+50)\nf '(1) = 0.5        (3.8E-14)",
         R"({"f'": [5, 0.5]})",
         "answer",
         {"f'"},
         {},
         false},
        {"an answer that leaves out a value that exists fails",
         false,
         "En t = 2:\nx = 4, v = 4",
         R"({"x": 4, "v": 4, "a": 1})",
         "answer-or-refuse",
         {"x", "v", "a"},
         {},
         false},
        {"every step's line of a second derivative holds (the second does not)",
         false,
         "e = 0.1:   f ''(1) = -0.84147\ne = 0.01:   f ''(1) = -0.8414709851\ne = 1E-05:   f ''(1) = sin cifras "
         "seguras",
         R"({"f''": -0.8414709848078965})",
         "answer",
         {"f''"},
         {},
         false},
    };
    // No state carries between iterations: Shown and Rules are rebuilt for every case.
    for (const Case& c : cases) {
        Shown shown;
        shown.box = c.box;
        shown.text = c.text;
        Rules rules;
        rules.labels = c.labels;
        rules.roundedTo = c.roundedTo;
        // The same for every case, so only the case's own fields change the outcome; each
        // list-valued label the cases use is named here, f' apart.
        rules.emptyWhenAbsent = {"roots", "extremes", "complex", "solutions", "crossings", "hits", "meetings", "A-t"};
        // Makes f' compared by position, which the case with its points out of order relies on to
        // fail.
        rules.ordered = {"f'"};
        // ParseExpect reads JSON null as a value that does not exist, as in the cases whose a or
        // f' holds null.
        const Verdict v = Judge(shown, ParseExpect(c.expect), c.klass, rules);
        EXPECT_EQ(v.pass, c.pass) << c.what << ": " << v.why;
    }
}

// The ratchet: a record written from one text, read back from its cell, and
// the text shown later judged against it.
TEST(CorpusRatchet, KeepsAnswersAndTheirDigits) {
    // One ratchet case: a record written from the text seen then, and whether the text seen now
    // keeps it.
    struct Case {
        const char* what;
        std::string then;  // "" for a refusal
        // The expected cell text; PlacesText of both the written and the re-read record must equal
        // it.
        std::string cell;  // the record written from `then`
        std::string now;   // "" for a refusal
        // Whether KeepsRecord passes; the LOWERED check below must agree with it.
        bool kept;
    };
    // Shared by every case: a has no value and the middle f' point has none, so the full text
    // shows no a line and says "no existe" there.
    const std::string expect =
        R"({"x": 0.33333333333333331, "v": 1.25e-5, "a": null, "roots": [1.4142135623730951, 2], "f'": [1, null, 3]})";
    // The text the record is written from in most cases; it answers x, v, both roots and the three
    // f' points.
    const std::string full =
        "x = 0.333333333, v = 1.25E-05\nx1 = 1.41421356\nx2 = 2\n"
        "f '(0) = 1\nf '(1) = no existe\nf '(2) = 3.000";
    // The cell the full text gives, in label order: x = 0.333333333 holds 9 places, v = 1.25E-05
    // is 0.0000125 and holds 7, the roots 8 and 0, the f' points 0, none (-) and 3 from 3.000; a,
    // with no value, has no entry. A refusal then gives an empty cell.
    const std::vector<Case> cases = {
        {"the same text", full, "f'=0;-;3 roots=8;0 v=7 x=9", full, true},
        {"a refusal where an answer was", full, "f'=0;-;3 roots=8;0 v=7 x=9", "", false},
        {"an answer where a refusal was", "", "", full, true},
        {"a value shown to fewer digits", full, "f'=0;-;3 roots=8;0 v=7 x=9",
         "x = 0.333, v = 1.25E-05\nx1 = 1.41421356\nx2 = 2\nf '(0) = 1\nf '(1) = no existe\nf '(2) = 3.000", false},
        {"more digits, other notation, trimmed zeros", full, "f'=0;-;3 roots=8;0 v=7 x=9",
         "x = 0.33333333333, v = 0.0000125\nx1 = 1.4142135624\nx2 = 2.0000\nf '(0) = 1.0\nf '(1) = no "
         "existe\nf '(2) = 3",
         true},
        {"a label dropped", full, "f'=0;-;3 roots=8;0 v=7 x=9",
         "x = 0.333333333\nx1 = 1.41421356\nx2 = 2\nf '(0) = 1\nf '(1) = no existe\nf '(2) = 3.000", false},
        {"one member of a list coarser", full, "f'=0;-;3 roots=8;0 v=7 x=9",
         "x = 0.333333333, v = 1.25E-05\nx1 = 1.414\nx2 = 2\nf '(0) = 1\nf '(1) = no existe\nf '(2) = 3.000", false},
        {"a point of a list by position refused", full, "f'=0;-;3 roots=8;0 v=7 x=9",
         "x = 0.333333333, v = 1.25E-05\nx1 = 1.41421356\nx2 = 2\nf '(0) = 1\nf '(1) = no existe\nf '(2) = "
         "sin cifras seguras",
         false},
    };
    // One set of rules for all cases, built from the labels of expect.
    Rules rules;
    rules.labels = {"x", "v", "a", "roots", "f'"};
    rules.ordered = {"f'"};
    const auto exact = ParseExpect(expect);
    // Turns a case's text into what was shown: an empty text becomes a boxed refusal sentence, any
    // other a plain answer.
    auto shown = [](const std::string& text) {
        Shown s;
        s.box = text.empty();
        s.text = text.empty() ? "No pude calcular" : text;
        return s;
    };
    // Each case writes a record, reads it back from its cell, then judges the later text against
    // what was read.
    for (const Case& c : cases) {
        // The record of what the earlier text showed, digit counts per label.
        const Record then = RecordOf(shown(c.then), exact, rules);
        EXPECT_EQ(PlacesText(then), c.cell) << c.what;
        // The status word comes from whether the record answered; reading it back checks that the
        // cell alone carries all the record needs.
        const Record read = ParseRecord(then.answered ? "answered" : "refused", PlacesText(then));
        EXPECT_EQ(PlacesText(read), c.cell) << c.what;
        // Judged against the re-read record rather than the one just written, so a loss in the
        // cell's round trip would show here.
        const Verdict v = KeepsRecord(shown(c.now), exact, rules, read);
        // The "more digits" case expects f '(2) = 3 to keep the record of 3 places written from
        // 3.000, while x = 0.333 drops from 9 to 3 and does not.
        EXPECT_EQ(v.pass, c.kept) << c.what << ": " << v.why;
        // What the report prints: only a change that loses something is LOWERED.
        const auto changes = RecordChanges(read, RecordOf(shown(c.now), exact, rules, &read));
        // True if RecordOf, given the earlier record, produces any change RecordChanges marks
        // LOWERED.
        const bool lowered =
            std::any_of(changes.begin(), changes.end(), [](const std::string& s) { return s.starts_with("LOWERED"); });
        // The report and the test must agree: a record lowered exactly when it is not kept.
        EXPECT_EQ(lowered, !c.kept) << c.what;
    }
    // Every valid cell above holds whole counts, so a cell reading 3.5 must be refused with a
    // runtime_error.
    EXPECT_THROW(ParseRecord("answered", "x=3.5"), std::runtime_error);
    // A status word other than answered or refused also throws, even with an empty cell.
    EXPECT_THROW(ParseRecord("maybe", ""), std::runtime_error);
}

}  // namespace
}  // namespace corpus
