#include "corpus/routes.h"

#include <QString>
#include <array>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>

#include "calculator/args.h"
#include "calculator/dispatch.h"
#include "calculator/numprocs.h"
#include "kinematics/compute.h"
#include "motion/compute.h"
#include "motion/mrua/listed.h"
#include "motion/mrua/subst.h"
#include "motion/projectile/listed.h"
#include "motion/projectile/model.h"
#include "motion/projectile/pointsolve.h"
#include "motion/state.h"
#include "numerics/expression.h"
#include "numerics/mathutil.h"
#include "platform/dialogs.h"
#include "runtime/errors.h"
#include "runtime/numtext.h"
#include "shell/defaults.h"
#include "text/globals.h"
#include "text/markup.h"
#include "vectors/distload.h"

namespace corpus {

namespace {

// ---- the text as the panes show it

std::string Plain(const std::string& markup) {
    std::string s;
    for (size_t i = 0; i < markup.size(); ++i)
        if (!(markup[i] == '\r' && i + 1 < markup.size() && markup[i + 1] == '\n')) s += markup[i];
    const std::u16string u = QString::fromStdString(s).toStdU16String();
    std::u16string out;
    // A raised run is a power: "x^3", so that an equation's "x³ = 0" does
    // not read as the root "x3 = 0". A lowered one is an index: "x1".
    for (const text::MarkupRun& run : text::ParseMarkup(u).runs)
        out += (run.format.offsetTwips > 0 ? u"^" : u"") + run.text;
    // The minus sign U+2212 reads as a minus.
    return QString::fromStdU16String(out).replace(QChar(0x2212), QChar('-')).toStdString();
}

Shown Written(const std::vector<std::string>& lines) {
    Shown s;
    for (size_t i = 0; i < lines.size(); ++i) s.text += (i ? "\n" : "") + Plain(lines[i]);
    return s;
}

Shown Box(const std::string& message) {
    Shown s;
    s.box = true;
    for (size_t i = 0; i < message.size(); ++i)
        if (message[i] != '\r') s.text += message[i];
    return s;
}

// The message boxes of a run, answered with their first button, as the
// student closes them.
class Boxes : public plat::DialogService {
public:
    Boxes() : previous_(plat::SetDialogService(this)) {}
    ~Boxes() override { plat::SetDialogService(previous_); }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;

    plat::MsgResult ShowMessage(const QString& prompt, plat::MsgButtons buttons, const QString&) override {
        shown += (shown.empty() ? "" : "\n") + prompt.toStdString();
        return plat::FirstButton(buttons);
    }
    QString ShowInput(const QString&, const QString&, const QString&) override { return {}; }

    std::string shown;

private:
    plat::DialogService* previous_;
};

// A fresh run of the program: its start values, 3 decimals.
void FreshRun() {
    shell::ResetShared();
    text::G().Decimals = 3;
}

double UserUnit(const Row& row) {
    return row.Has("angles") && row["angles"] == "rad" ? num::kRadians : num::kDefaultAngleFactor;
}

// ---- the routes

// The kinematics panel, "Calcular x, v, a": the boxes read as formulas, then
// the values of the law at t.
Shown KinematicsValues(const Row& row) {
    const std::string kind = row["law_kind"];
    const int law = kind == "x" ? shell::kLawX : kind == "v" ? shell::kLawV : shell::kLawA;
    try {
        const double t0 = kinem::BoxValue(row["t0"]), x0 = kinem::BoxValue(row["x0"]);
        const double v0 = kinem::BoxValue(row["v0"]), t = kinem::BoxValue(row["t"]);
        std::vector<int> places;
        const auto r =
            kinem::CalcKinem1D(law, rt::Trim(row["law"]), t0, x0, v0, t, std::stoi(row["decimals"]), &places);
        if (!r.ok()) return Box(r.message());
        Shown s = Written(r->Lines());
        const char* labels[] = {"x", "v", "a"};
        for (size_t i = 0; i < places.size() && i < 3; ++i) s.roundedTo[labels[i]] = places[i];
        return s;
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// A numeric procedure of the calculator as the calculate button runs it: the
// argument cells of one row evaluated in the user's angle unit and checked,
// then the procedure's driver.
Shown Calculator(shell::ProcedureGroupId group, int code, const std::string& formula, double unit,
                 const std::vector<std::string>& cells) {
    num::AngleUnitScope user(unit);
    Boxes boxes;
    try {
        calc::GatheredArgs in;
        const calc::CellSelection sel{1, 1, 1, static_cast<int>(cells.size())};
        std::string msg = calc::GetCells(
            calc::EvaluatesCells(group, code), sel, [&](int, int c) { return cells.at(static_cast<size_t>(c - 1)); },
            in);
        if (msg.empty()) msg = calc::CheckArgs(code, in.argCount, in.numCount, 1, static_cast<int>(cells.size()));
        if (!msg.empty()) return Box(msg);
        calc::NumericRequest req;
        req.args = in.args;
        req.selRows = 1;
        req.selCols = static_cast<int>(cells.size());
        req.expression = formula;
        const calc::NumericRun run = calc::RunNumericProcedure(code, req);
        if (!run.completed) return Box(boxes.shown);
        return Written(run.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(boxes.shown + "\n" + e.what()); }
}

Shown Integral(const Row& row) {
    std::vector<std::string> cells = {row["a"], row["b"]};
    if (row["form"] == "simpson") cells.push_back("1");
    return Calculator(shell::kFunctionGroup, 19, row["formula"], UserUnit(row), cells);
}

Shown RootsOfF(const Row& row) {
    return Calculator(shell::kEquationGroup, 9, row["formula"], UserUnit(row), {row["a"], row["b"]});
}

Shown Cubic(const Row& row) {
    return Calculator(shell::kEquationGroup, 7, "", UserUnit(row), {row["a"], row["b"], row["c"], row["d"]});
}

// Procedure 37: the limits are cells evaluated as numbers, the density the
// expression box; the reduction with the program's integrator (the panel
// adds only the drawing, and a box before a refusal).
Shown Load(const Row& row) {
    num::AngleUnitScope user(UserUnit(row));
    Boxes boxes;
    try {
        calc::GatheredArgs in;
        const std::vector<std::string> cells = {row["a"], row["b"]};
        std::string msg = calc::GetCells(
            calc::EvaluatesCells(shell::kForceSystemGroup, 37), calc::CellSelection{1, 1, 1, 2},
            [&](int, int c) { return cells.at(static_cast<size_t>(c - 1)); }, in);
        if (!msg.empty()) return Box(msg);
        double x1 = in.args.at(0).ToNumber(), x2 = in.args.at(1).ToNumber();
        const vec::DistributedLoadResult r =
            vec::ReduceDistributedLoad(rt::Trim(row["formula"]), x1, x2, vec::SolveLoadIntegral, text::G().Decimals);
        return Written(r.lines);
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Launch system code 32: the six boxes typed as the procedure's argument
// list, then the solve the projectile panel runs.
Shown LaunchSystem(const Row& row) {
    std::string typed;
    for (const std::string& w : Words(row["data"])) typed += (typed.empty() ? "" : ", ") + w;
    const auto items = motion::SplitItems(typed);
    if (items.size() != 6) return Box("Deben ser exactamente 6 argumentos.");
    double a[6];
    for (int i = 0; i < 6; ++i) {
        const auto x = motion::TryItemNumber(items, i + 1);
        if (!x) return Box("Hay algún coeficiente no numérico.");
        a[i] = *x;
    }
    try {
        const parab::StepResult o = parab::TanSecPairWithV0Cos(a[0], a[1], a[2], a[3], a[4], a[5]);
        if (!o.message.empty()) return Box(o.message);
        return Written(o.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// A fresh projectile workspace with `bodies` bodies and the points each
// keeps in the table.
void FreshProjectile(int bodies, const std::array<int, 3>& points) {
    motion::ResetState();
    motion::State().NumBodies = bodies;
    motion::State().PointsPerBody = points;
}

// Two launches set up from the table (t0, x0, y0, v0, θ0 as typed), then the
// crossing of their trajectories.
Shown Crossing(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 10) return Box("data: ten numbers wanted");
    FreshProjectile(2, {0, 4, 5});
    try {
        for (int body = 1; body <= 2; ++body) {
            const size_t k = 5 * static_cast<size_t>(body - 1);
            parab::ClearKinds(body);
            const parab::SetUpPlan plan =
                parab::PlanSetUp(body, rt::Variant(d[k]), rt::Variant(d[k + 1]), rt::Variant(d[k + 2]),
                                 rt::Variant(d[k + 3]), rt::Variant(d[k + 4]), false);
            parab::StoreSetUp(parab::Model(), body, plan);
            if (!plan.message.empty()) return Box(plan.message);
        }
        const parab::StepResult o = parab::IntersectTrajectories();
        if (!o.message.empty()) return Box(o.message);
        return Written(o.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// ---- the solved procedures of both motion workspaces (motion-procedures.tsv)

// Launch systems codes 28 to 32: the coefficients as typed in the argument
// box, read as the procedure runner reads them.
Shown LaunchSystemCode(int code, const Row& row) {
    const auto items = motion::SplitItems(row["data"]);
    const bool six = code == 28 || code == 31 || code == 32;
    if (items.size() != (six ? 6u : 4u))
        return Box(six ? "Deben ser exactamente 6 argumentos." : "Deben ser exactamente 4 argumentos.");
    std::array<double, 7> a{};
    for (size_t i = 1; i <= items.size(); ++i) {
        const auto x = motion::TryItemNumber(items, static_cast<int>(i));
        if (!x) return Box("Hay algún coeficiente no numérico.");
        a[i] = *x;
    }
    try {
        parab::StepResult o;
        if (code == 32) {
            o = parab::TanSecPairWithV0Cos(a[1], a[2], a[3], a[4], a[5], a[6]);
        } else if (six) {
            std::array<std::array<double, 3>, 3> M{};
            M[1] = {0, a[1], a[2]};
            M[2] = {0, a[4], a[5]};
            o = parab::TanAndSecSystem(M, {0, a[3], a[6]}, code == 28 ? 1 : 2);
        } else {
            o = parab::TanSecWithComponent(a[1], a[2], a[3], a[4], code == 29 ? 1 : 2);
        }
        if (!o.message.empty()) return Box(o.message);
        return Written(o.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// A body's launch set up from the table (t0, x0, y0, v0, θ0 as typed; an
// empty one unknown), as the set-up procedure stores it; its refusal, if any.
std::string SetUpLaunch(int body, const std::vector<std::string>& d) {
    parab::ClearKinds(body);
    const parab::SetUpPlan plan = parab::PlanSetUp(body, rt::Variant(d[0]), rt::Variant(d[1]), rt::Variant(d[2]),
                                                   rt::Variant(d[3]), rt::Variant(d[4]), false);
    parab::StoreSetUp(parab::Model(), body, plan);
    return plan.message;
}

// Procedure 26: body 1 (x0 y0 v0 θ0, from t = 0) and body 2 (T0 X0 Y0, then
// its speed V, its launch angle Θ2 or the collision time tc, as the kind
// says), then the hits.
Shown Collision(const Row& row) {
    const std::string& kind = row["kind"];
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 8) return Box("data: eight numbers wanted");
    FreshProjectile(2, {0, 3, 6});
    try {
        const std::string speed = kind == "collision" ? d[7] : "", angle = kind == "collision-at-angle" ? d[7] : "";
        std::string msg = SetUpLaunch(1, {"0", d[0], d[1], d[2], d[3]});
        if (msg.empty()) msg = SetUpLaunch(2, {d[4], d[5], d[6], speed, angle});
        if (!msg.empty()) return Box(msg);
        const parab::CollisionPlan p = parab::PlanCollision(kind == "collision-at-time" ? d[7] : "");
        if (!p.message.empty()) return Box(p.message);
        return Written(p.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// Procedure 27 with the launch angle and the mover's speed u given: body 1
// (t0 x0 y0 θ0), then its meetings with the mover at (u t, 0).
Shown MeetMover(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 5) return Box("data: five numbers wanted");
    FreshProjectile(1, {0, 9, 0});
    try {
        const std::string msg = SetUpLaunch(1, {d[0], d[1], d[2], "", d[3]});
        if (!msg.empty()) return Box(msg);
        const parab::MeetPlan p = parab::PlanMeetMover(d[4], "");
        if (!p.message.empty()) return Box(p.message);
        return Written(p.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// A launch's speed found from a point of its path: body 1 from t0 x0 y0 at
// θ0, then the pair's code (12 to 20) and its two data (data: t0 x0 y0 θ0
// code a b).
Shown V0FromPoint(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 7) return Box("data: seven words wanted");
    FreshProjectile(1, {0, 9, 0});
    try {
        const std::string msg = SetUpLaunch(1, {d[0], d[1], d[2], "", d[3]});
        if (!msg.empty()) return Box(msg);
        const parab::StepResult o = parab::SolveV0FromPoint(parab::Model(), 1, 1, std::stoi(d[4]),
                                                            kinem::BoxValue(d[5]), kinem::BoxValue(d[6]));
        if (!o.message.empty()) return Box(o.message);
        return Written(o.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// The range on an incline: body 1 from t0 x0 y0 with v0 at θ0, and the line
// through (s1, s2) from the launch point at β (data: t0 x0 y0 v0 θ0 s1 s2 β).
Shown InclineRange(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 8) return Box("data: eight words wanted");
    FreshProjectile(1, {0, 9, 0});
    try {
        const std::string msg = SetUpLaunch(1, {d[0], d[1], d[2], d[3], d[4]});
        if (!msg.empty()) return Box(msg);
        const parab::StepResult o = parab::RangeOnIncline(1, d[5], d[6], kinem::BoxValue(d[7]));
        if (!o.message.empty()) return Box(o.message);
        return Written(o.lines.Lines());
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

std::vector<double> Doubles(const std::string& data) {
    std::vector<double> out;
    for (const std::string& w : Words(data)) out.push_back(kinem::BoxValue(w));
    return out;
}

// A rectilinear procedure's answer as shown: its box, or its lines.
Shown Step(const mrua::StepResult& o) {
    if (o.Refused()) return Box(o.message);
    return Written(o.lines.Lines());
}

// Procedures 47 to 50: body 1's one segment x = A1 + B1 t + a1 t²/2 and
// body 2's law, then the instants of the relation with C.
Shown Relation(const Row& row, bool position, bool difference) {
    try {
        const std::vector<double> d = Doubles(row["data"]);
        if (d.size() != 7) return Box("data: seven numbers wanted");
        const mrua::SegmentLaw body1{1, d[0], d[1], d[2]}, body2{1, d[3], d[4], d[5]};
        if (position) return Step(mrua::XRelation({body1}, body2, d[6], difference));
        std::vector<mrua::TimeInSegment> times;
        return Step(mrua::VRelation({body1}, body2, d[6], difference, times));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// Procedure 51 with body 2's acceleration unknown: body 1's law (A1 B1 a1),
// body 2's T0 X0 V0 as typed, p and q.
Shown ProportionalA(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 8) return Box("data: eight numbers wanted");
    try {
        const mrua::SegmentLaw body1{1, kinem::BoxValue(d[0]), kinem::BoxValue(d[1]), kinem::BoxValue(d[2])};
        const mrua::Body2Data body2{rt::Variant(d[3]), rt::Variant(d[4]), rt::Variant(d[5]),
                                    rt::Variant(std::string())};
        return Step(mrua::PQConditions(body1, body2, kinem::BoxValue(d[6]), kinem::BoxValue(d[7])));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// Procedure 51 with any one of body 2's data unknown: body 1's law (A1 B1
// a1), body 2's T0 X0 V0 and A as typed ("?" the unknown one), p and q.
Shown Proportional(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 9) return Box("data: nine words wanted");
    auto typed = [](const std::string& w) { return rt::Variant(w == "?" ? std::string() : w); };
    try {
        const mrua::SegmentLaw body1{1, kinem::BoxValue(d[0]), kinem::BoxValue(d[1]), kinem::BoxValue(d[2])};
        const mrua::Body2Data body2{typed(d[3]), typed(d[4]), typed(d[5]), typed(d[6])};
        return Step(mrua::PQConditions(body1, body2, kinem::BoxValue(d[7]), kinem::BoxValue(d[8])));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// Procedure 43 on equations with the acceleration unknown, from the base
// (vb at tb, at xb): point 1 at xRef and point 2 at x, at C times point 1's
// time (data: vb tb xb C xRef x) or dt after it (vb tb xb xRef x dt).
Shown SubstAccel(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 6) return Box("data: six numbers wanted");
    try {
        mrua::BaseData base;
        base.vb = kinem::BoxValue(d[0]);
        base.tb = kinem::BoxValue(d[1]);
        base.xb = kinem::BoxValue(d[2]);
        motion::ParamSubstArgs g;
        g.body = 1, g.segment = 1, g.point = 2, g.refPoint = 1;
        if (row["kind"] == "subst-a-time-factor")
            g.tFactor = d[3], g.xRef = d[4], g.x = d[5];
        else
            g.xRef = d[3], g.x = d[4], g.dt = d[5];
        return Step(mrua::ParamASubst(g, mrua::SymbolsOf(1, 1), base));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// A relation between an interval's ends without parameters: body 1's one
// segment x = A + B t + a t²/2, a factor C of t, x or v (kind 1, 2, 3) from
// point 1 to point 2 and an increment D of t, x or v across them (data:
// A B a factorKind C incrementKind D).
Shown SubstRelation(const Row& row) {
    const std::vector<std::string> d = Words(row["data"]);
    if (d.size() != 7) return Box("data: seven words wanted");
    try {
        const mrua::SegmentLaw law{1, kinem::BoxValue(d[0]), kinem::BoxValue(d[1]), kinem::BoxValue(d[2])};
        return Step(mrua::SubstRelation(law, mrua::SymbolsOf(1, 1), std::stoi(d[3]), rt::Variant(d[4]), std::stoi(d[5]),
                                        rt::Variant(d[6]), 1, 2, false));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// The interval list: the data as typed in the argument box, read as the
// procedure runner reads them.
Shown Interval(const Row& row) {
    const auto items = motion::SplitItems(row["data"]);
    if (items.size() != 3 && items.size() != 4) return Box("El número de datos debe ser 3 ó 4.");
    try {
        const rt::Outcome<motion::IntervalData> data = motion::ReadIntervalData(items);
        if (!data.ok()) return Box(data.message());
        return Step(mrua::IntervalEqns(*data));
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

Shown ProcedureShown(const Row& row) {
    const std::string& kind = row["kind"];
    shell::Shared().WorkspaceMode = kind.starts_with("launch") || kind.starts_with("collision") || kind == "crossing" ||
                                            kind == "meet-mover" || kind == "v0-from-point" || kind == "incline-range"
                                        ? shell::kProjectileWorkspace
                                        : shell::kRectilinearWorkspace;
    if (kind.starts_with("launch-system-")) return LaunchSystemCode(std::stoi(kind.substr(14)), row);
    if (kind.starts_with("collision")) return Collision(row);
    if (kind == "crossing") return Crossing(row);
    if (kind == "meet-mover") return MeetMover(row);
    if (kind == "v0-from-point") return V0FromPoint(row);
    if (kind == "incline-range") return InclineRange(row);
    if (kind == "x-difference" || kind == "x-ratio" || kind == "v-difference" || kind == "v-ratio")
        return Relation(row, kind[0] == 'x', kind.ends_with("difference"));
    if (kind == "proportional-A") return ProportionalA(row);
    if (kind == "proportional") return Proportional(row);
    if (kind.starts_with("subst-a-")) return SubstAccel(row);
    if (kind == "subst-relation") return SubstRelation(row);
    if (kind == "interval") return Interval(row);
    return Box("no route for kind " + kind);
}

// The interval list is judged on what it finds: the quantities neither
// typed nor fixed by two typed values alone (dt by ti and tf, dx by xi and
// xf), so that the echo of the data is not read as an answer. It shows vi
// and vf, each typed or found, and never their difference: Dv is judged
// where shown, and not asked for.
std::vector<std::string> IntervalLabels(const std::string& typed) {
    std::set<std::string> given;
    for (const std::string& item : motion::SplitItems(typed)) given.insert(rt::Trim(item.substr(0, item.find('='))));
    auto has = [&](const char* a) { return given.count(a) > 0; };
    std::vector<std::string> labels;
    if (!has("a")) labels.push_back("a");
    if (!has("vi")) labels.push_back("vi");
    if (!has("vf")) labels.push_back("vf");
    if (!has("dt") && !(has("ti") && has("tf"))) labels.push_back("Dt");
    if (!has("dx") && !(has("xi") && has("xf"))) labels.push_back("Dx");
    return labels;
}

Rules ProcedureRules(const Row& row) {
    // The one list each kind shows; the relations show instants "t".
    static const std::map<std::string, std::string> listOf = {
        {"collision", "hits"},     {"crossing", "crossings"},    {"meet-mover", "meetings"},
        {"proportional-A", "A-t"}, {"subst-a-time-factor", "a"}, {"subst-a-interval", "a"},
        {"subst-relation", "t1"},  {"v0-from-point", "v0"},      {"incline-range", "tc"}};
    Rules r;
    const std::string& kind = row["kind"];
    if (kind == "interval") {
        r.labels = IntervalLabels(row["data"]);
        return r;
    }
    // The datum found ("?" in the data) and the instants, each a list.
    if (kind == "proportional") {
        static const char* const names[4] = {"T0", "X0", "V0", "A"};
        const std::vector<std::string> d = Words(row["data"]);
        for (size_t k = 0; k < 4 && 3 + k < d.size(); ++k)
            if (d[3 + k] == "?") r.labels = {names[k], "t"};
        r.emptyWhenAbsent.insert(r.labels.begin(), r.labels.end());
        return r;
    }
    // One hit found from the time or from the angle: two values.
    if (kind == "collision-at-time") {
        r.labels = {"V0", "q2"};
        return r;
    }
    if (kind == "collision-at-angle") {
        r.labels = {"V0", "tc"};
        return r;
    }
    const auto it = listOf.find(kind);
    const std::string label = kind.starts_with("launch-system-") ? "solutions" : it != listOf.end() ? it->second : "t";
    r.labels = {label};
    // Every list is judged whole: members missing fail.
    r.emptyWhenAbsent = {label};
    return r;
}

// ---- laws of position and the derivative procedures

// The kinematics panel with a law of position: x(t) (law 11), x(t) and
// y(t) (14) or r(t) and θ(t) (15), "Calcular x, v, a" at the instant t. A
// law on a line reads t as a formula, as its box does; the plane laws take
// only a number.
Shown KinematicsPosition(const Row& row) {
    const std::string kind = row["law_kind"];
    const int decimals = std::stoi(row["decimals"]);
    try {
        if (kind == "x") {
            std::vector<int> places;
            const auto r = kinem::CalcKinem1D(shell::kLawX, rt::Trim(row["law"]), 0, 0, 0, kinem::BoxValue(row["t"]),
                                              decimals, &places);
            if (!r.ok()) return Box(r.message());
            Shown s = Written(r->Lines());
            const char* labels[] = {"x", "v", "a"};
            for (size_t i = 0; i < places.size() && i < 3; ++i) s.roundedTo[labels[i]] = places[i];
            return s;
        }
        const std::string typed = rt::Trim(row["t"]);
        if (!num::IsNumber(typed)) return Box("Valor no numérico para el tiempo.");
        const bool cartesian = kind == "xy";
        const auto r = kinem::CalcKinem2D(cartesian ? shell::kLawXY : shell::kLawPolar, rt::TextToNumber(typed),
                                          row["law"], row["law2"], decimals);
        if (!r.ok()) return Box(r.message());
        // The position is rounded to the decimals asked, its zeros trimmed.
        Shown s = Written(r->Lines());
        for (const char* label : {"x", "y", "r", "q"}) s.roundedTo[label] = decimals;
        return s;
    } catch (const rt::RuntimeError& e) { return Box(e.what()); }
}

// Procedures 17 (first derivative at each point) and 18 (second
// derivative at the point, with the step ε when given): the points are the
// argument cells, typed in `points` separated by blanks.
Shown Derivative(const Row& row) {
    std::vector<std::string> cells;
    std::istringstream in(row["points"]);
    for (std::string w; in >> w;) cells.push_back(w);
    return Calculator(shell::kFunctionGroup, std::stoi(row["procedure"]), row["formula"], UserUnit(row), cells);
}

Rules RulesOf(const std::string& file, const Row& row) {
    Rules r;
    if (file == "kinematics-values.tsv") {
        r.labels = {"x", "v", "a"};
    } else if (file == "calculator-integral.tsv") {
        r.labels = {"INT"};
    } else if (file == "calculator-roots.tsv") {
        r.labels = {"roots"};
        r.emptyWhenAbsent = {"roots"};
    } else if (file == "calculator-cubic.tsv") {
        r.labels = {"roots", "complex", "extremes", "inflection"};
        r.emptyWhenAbsent = {"complex", "extremes"};
    } else if (file == "loads.tsv") {
        r.labels = {"R", "xR", "M0"};
    } else if (file == "motion-procedures.tsv") {
        r = ProcedureRules(row);
    } else if (file == "kinematics-position.tsv") {
        const std::string kind = row["law_kind"];
        r.labels = kind == "x"    ? std::vector<std::string>{"x", "v", "a"}
                   : kind == "xy" ? std::vector<std::string>{"x", "y", "vx", "vy", "ax", "ay"}
                                  : std::vector<std::string>{"r", "q", "vr", "vt", "ar", "at"};
    } else if (file == "calculator-derivative.tsv") {
        r.labels = {"f'", "f''"};
        r.ordered = {"f'"};
    } else if (row["kind"] == "crossing") {
        r.labels = {"crossings"};
        r.emptyWhenAbsent = {"crossings"};
    } else {
        r.labels = {"solutions"};
        r.emptyWhenAbsent = {"solutions"};
    }
    return r;
}

Shown ShownFor(const std::string& file, const Row& row) {
    FreshRun();
    if (file == "kinematics-values.tsv") return KinematicsValues(row);
    if (file == "calculator-integral.tsv") return Integral(row);
    if (file == "calculator-roots.tsv") return RootsOfF(row);
    if (file == "calculator-cubic.tsv") return Cubic(row);
    if (file == "loads.tsv") return Load(row);
    if (file == "motion-procedures.tsv") return ProcedureShown(row);
    if (file == "kinematics-position.tsv") return KinematicsPosition(row);
    if (file == "calculator-derivative.tsv") return Derivative(row);
    if (row["kind"] == "crossing") return Crossing(row);
    if (row["kind"] == "launch-system-32") return LaunchSystem(row);
    return Box("no route for kind " + row["kind"]);
}

}  // namespace

const std::vector<std::string>& Files() {
    static const std::vector<std::string> files = {"kinematics-values.tsv",
                                                   "calculator-integral.tsv",
                                                   "calculator-roots.tsv",
                                                   "calculator-cubic.tsv",
                                                   "loads.tsv",
                                                   "motion-solved.tsv",
                                                   "motion-procedures.tsv",
                                                   "kinematics-position.tsv",
                                                   "calculator-derivative.tsv"};
    return files;
}

Outcome RunRow(const std::string& file, const Row& row) {
    Outcome o;
    o.id = row["id"];
    o.family = row["family"];
    o.expect = row["expect"];
    o.shown = ShownFor(file, row);
    o.exact = ParseExpect(o.expect);
    o.rules = RulesOf(file, row);
    o.rules.roundedTo = o.shown.roundedTo;
    o.verdict = Judge(o.shown, o.exact, row["class"], o.rules);
    return o;
}

std::string Describe(const Row& row, const Outcome& o) {
    std::string shown = o.shown.text;
    for (char& c : shown)
        if (c == '\n') c = '|';
    return o.id + " [" + o.family + ", " + row["class"] + "] " + row.Input() + "\n  shows" +
           (o.shown.box ? " a box: " : ": ") + shown + "\n  exact: " + o.expect + "\n  why: " + o.verdict.why;
}

}  // namespace corpus
