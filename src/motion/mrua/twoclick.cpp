/*
 * Turns pairs of clicks on the motion table's strip into three answers for bodies in uniformly
 * accelerated motion: the distance travelled between two points, a plan for drawing x against t
 * between them, and the linking of two consecutive segments of body 1 across their junction.
 * StripPointAt decodes each click's x into body, segment and point. Times come from row 0 of the
 * table, and a segment's law comes from Records() plus the segment's acceleration. Distance and
 * the graph refuse, with a message, any crossed segment whose law is not recorded as numeric.
 * Clicks past the table's points, and empty data that a case needs, raise runtime errors instead.
 */
#include "motion/mrua/twoclick.h"

#include <algorithm>
#include <cmath>

#include "motion/mrua/segment_eqns.h"
#include "motion/positions.h"
#include "motion/state.h"
#include "numerics/equations.h"
#include "numerics/mathutil.h"
#include "runtime/errors.h"
#include "runtime/rounding.h"
#include "shell/defaults.h"

namespace mrua {

using rt::Div;

namespace {

std::string Str(int n) { return std::to_string(n); }

// The time of a point the user clicked (or of a segment's end): a click past
// the table's points is bad input.
double TimeAt(int body, int point) {
    // The point is first turned into the body's table column, and the time is read from row 0 of
    // that column.
    return motion::CheckedMotionPoint(0, motion::TableColOfPoint(body, point)).ToNumber();
}

// Both indices are checked before the lookup, so body must be 1..2 and segment 1..3; the reference
// points into the shared motion state.
const motion::SegmentRec& Seg(int body, int segment) {
    rt::ExpectIndex(body, 1, 2, "body of a segment");
    rt::ExpectIndex(segment, 1, 3, "segment of a body");
    return motion::State().Segments[body][segment];
}

// The numeric law of (body, segment), or the refusal that names it.
bool LawOf(int body, int segment, SegmentLaw& law, std::string& message) {
    // Only a law recorded as numeric yields A, B and a; any other kind refuses with a message
    // naming the body and the segment.
    if (Records().Kind(body, segment) != EqnKind::Numeric) {
        message = "No tengo la ecuación x = x(t) del móvil " + Str(body) + ", tramo " + Str(segment);
        return false;
    }
    // A is the segment's recorded initial position and B its initial velocity; a is read from the
    // segment's acceleration cell.
    law.segment = segment;
    law.A = Records().InitialPositions[body][segment];
    law.B = Records().InitialVelocities[body][segment];
    law.a = Seg(body, segment).Accel.ToNumber();
    return true;
}

}  // namespace

StripPoint StripPointAt(double x) {
    // The click's x is rounded to an integer and looked up as a point code whose digits 0, 1 and 2
    // give body, segment and point, in that order.
    const std::string code = motion::PointCodeAtX(rt::CInt(x));
    return {motion::CodeDigit(code, 0), motion::CodeDigit(code, 1), motion::CodeDigit(code, 2)};
}

// ---------------------------------------------------------------- distance

double PieceDistance(const SegmentLaw& law, double t1, double t2) {
    // With no acceleration the distance is |B·(t2 − t1)|: B = 3 from t = 1 to t = 4 gives 9.
    // Checked guards the product.
    if (law.a == 0) return std::fabs(rt::Checked((t2 - t1) * law.B));
    // tv = −B/a is where the piece turns back: B = 4, a = −2 gives tv = 2. If tv falls inside [t1,
    // t2], the path is measured out to the turn and back from it, so the two legs add instead of
    // cancelling.
    const double tv = Div(-law.B, law.a);
    const double x1 = law.X(t1), x2 = law.X(t2);
    if (t1 <= tv && tv <= t2) return std::fabs(law.X(tv) - x1) + std::fabs(law.X(tv) - x2);
    return std::fabs(x2 - x1);
}

StepResult Distance(double x1, double x2) {
    StripPoint a = StripPointAt(x1), b = StripPointAt(x2);
    // Both points must belong to one body; a distance across two bodies is refused.
    if (a.body != b.body) return StepResult::Refuse("Estás abarcando 2 móviles.");
    // Two clicks beyond the last point name no body.
    rt::CheckIndex(a.body, 1, 2);
    // Ordering by point number puts a on the earlier segment, so b.segment is compared forward
    // from s1 below.
    if (a.point > b.point) std::swap(a, b);
    double tA = TimeAt(a.body, a.point), tB = TimeAt(b.body, b.point);
    // The times are sorted on their own as well, so every piece runs forward in time.
    if (tA > tB) std::swap(tA, tB);
    const int body = a.body, s1 = a.segment;
    // A junction is the time of a segment's last point, where the next segment takes over.
    auto junction = [&](int s) { return TimeAt(body, Seg(body, s).LastPoint); };
    struct Piece {
        int s;
        double t1, t2;
    };
    std::vector<Piece> pieces;
    // Body 2 always gives one piece. For body 1 the span is split at each junction it crosses:
    // with s1 = 1 and b.segment = 3, the pieces are tA to the end of 1, the end of 1 to the end of
    // 2, and the end of 2 to tB.
    if (body == 2 || b.segment == s1) {
        pieces = {{s1, tA, tB}};
    } else if (b.segment == s1 + 1) {
        pieces = {{s1, tA, junction(s1)}, {s1 + 1, junction(s1), tB}};
    } else if (b.segment == s1 + 2) {
        pieces = {{s1, tA, junction(s1)}, {s1 + 1, junction(s1), junction(s1 + 1)}, {s1 + 2, junction(s1 + 1), tB}};
    }
    double total = 0;
    for (const Piece& p : pieces) {
        SegmentLaw law;
        std::string msg;
        // The first piece without a numeric law refuses the whole distance.
        if (!LawOf(body, p.s, law, msg)) return StepResult::Refuse(msg);
        total += PieceDistance(law, p.t1, p.t2);
    }
    // values carries the number for the caller; lines carry the text shown with it.
    StepResult out;
    out.values = {total};
    out.lines = text::ResultLines{
        "Calcular distancia recorrida.",
        "Móvil " + Str(body) + ", de t = " + text::FormatNumText(tA) + " a t = " + text::FormatNumText(tB) + ":",
        "d = " + text::FormatNumText(total)};
    return out;
}

// ---------------------------------------------------------------- graph

rt::Outcome<GraphPlan> PlanGraphXt(double x1, double x2) {
    using Result = rt::Outcome<GraphPlan>;
    const StripPoint c1 = StripPointAt(x1), c2 = StripPointAt(x2);
    // A click beyond the last point names no segment: bad input.
    auto checkClicked = [](const StripPoint& c) {
        rt::CheckIndex(c.body, 1, 2);
        rt::CheckIndex(c.segment, 1, 3);
    };
    checkClicked(c1);
    // The start may not be a segment's last point, and the end may not be a segment's first point,
    // so neither click sits at a boundary that closes or opens a piece.
    if (c1.point == Seg(c1.body, c1.segment).LastPoint)
        return Result::Refusal("El tiempo inicial no puede estar al final de un tramo.");
    checkClicked(c2);
    if (c2.point == Seg(c2.body, c2.segment).FirstPoint)
        return Result::Refusal("El tiempo final no puede estar al inicio de un tramo.");
    GraphPlan plan;
    const double t1 = TimeAt(c1.body, c1.point), t2 = TimeAt(c2.body, c2.point);

    const motion::MotionState& st = motion::State();
    // tMin and tMax start at zero, so a segment with no numeric time in its columns keeps 0 for
    // both. The bounds are the smallest and largest times found, not the first and last columns.
    motion::Array2<double, 2, 3> tMin{}, tMax{};
    for (int b = 1; b <= st.NumBodies; ++b) {
        for (int s = 1; s <= st.SegmentsPerBody[b]; ++s) {
            const int from = motion::TableColOfPoint(b, st.Segments[b][s].FirstPoint);
            const int to = motion::TableColOfPoint(b, st.Segments[b][s].LastPoint);
            bool seen = false;
            for (int col = from; col <= to; ++col) {
                // Only known times bound the segment: a relative datum left in a cell is no time yet.
                const rt::Variant& cell = motion::MotionPoint(0, col);
                if (cell.IsEmptyText() || !cell.IsNumeric()) continue;
                const double t = cell.ToNumber();
                if (!seen) {
                    seen = true;
                    tMin[b][s] = tMax[b][s] = t;
                } else {
                    tMin[b][s] = std::min(tMin[b][s], t);
                    tMax[b][s] = std::max(tMax[b][s], t);
                }
            }
        }
    }

    auto add = [&](int b, int s, double from, double to) {
        GraphPiece p;
        p.body = b, p.segment = s, p.start = from, p.end = to;
        plan.pieces.push_back(p);
    };
    // Three pairings are accepted: forward within body 1, from body 1 to body 2, and both on body
    // 2. From body 1 to body 2, body 1 runs to its last segment and body 2 runs from its earliest
    // known time to t2.
    if (c1.body == 1 && c2.body == 1 && c2.segment >= c1.segment) {
        if (c1.segment == c2.segment) {
            // Within one segment the two points may be clicked in either order.
            add(1, c1.segment, std::min(t1, t2), std::max(t1, t2));
        } else {
            // The first piece runs from t1 to its segment's latest time, middle segments are drawn
            // whole, and the last piece runs from its segment's earliest time to t2.
            add(1, c1.segment, t1, tMax[1][c1.segment]);
            for (int s = c1.segment + 1; s < c2.segment; ++s) add(1, s, tMin[1][s], tMax[1][s]);
            add(1, c2.segment, tMin[1][c2.segment], t2);
        }
    } else if (c1.body == 1 && c2.body == 2) {
        add(1, c1.segment, t1, tMax[1][c1.segment]);
        for (int s = c1.segment + 1; s <= st.SegmentsPerBody[1]; ++s) add(1, s, tMin[1][s], tMax[1][s]);
        add(2, 1, tMin[2][1], t2);
    } else if (c1.body == 2 && c2.body == 2) {
        add(2, 1, std::min(t1, t2), std::max(t1, t2));
    } else {
        // Any other pairing, such as body 2 clicked before body 1 or a later segment of body 1
        // clicked first, raises an invalid-call error rather than a refusal.
        rt::Raise(rt::ErrorCode::InvalidCall);
    }

    for (GraphPiece& p : plan.pieces) {
        std::string msg;
        // Every piece needs a numeric law; the first piece that lacks one refuses the whole graph.
        if (!LawOf(p.body, p.segment, p.law, msg)) return Result::Refusal(msg);
    }

    // The time window covers every piece and also both clicked times.
    plan.tLo = plan.pieces.front().start;
    plan.tHi = plan.pieces.front().end;
    for (const GraphPiece& p : plan.pieces) {
        plan.tLo = std::min(plan.tLo, p.start);
        plan.tHi = std::max(plan.tHi, p.end);
    }
    plan.tLo = std::min({plan.tLo, t1, t2});
    plan.tHi = std::max({plan.tHi, t1, t2});

    // The position window starts at the first piece's starting position. It widens over each
    // piece's two ends and over its turning point when that falls inside the piece, since a
    // parabola's extreme can lie between the ends.
    plan.xLo = plan.xHi = plan.pieces.front().law.X(plan.pieces.front().start);
    auto widen = [&](double x) {
        plan.xLo = std::min(plan.xLo, x);
        plan.xHi = std::max(plan.xHi, x);
    };
    for (const GraphPiece& p : plan.pieces) {
        widen(p.law.X(p.start));
        widen(p.law.X(p.end));
        if (p.law.a != 0) {
            const double tv = -p.law.B / p.law.a;
            if (p.start <= tv && tv <= p.end) widen(p.law.X(tv));
        }
    }
    // A body at rest keeps one position: give its line room around it.
    if (plan.xHi == plan.xLo) {
        plan.xLo -= 1;
        plan.xHi += 1;
    }

    const shell::SharedState& sh = shell::Shared();
    const double side = sh.PlotSide, left = sh.PlotLeft, bottom = sh.PlotBottom;
    const double DX = plan.xHi - plan.xLo, DT = plan.tHi - plan.tLo;
    // N = side/2 samples span the whole window, so every piece shares one step dt: side = 40 and
    // DT = 10 give N = 20 and dt = 0.5.
    const int N = static_cast<int>(rt::IntDiv(side, 2));
    const double dt = Div(DT, N);
    for (GraphPiece& p : plan.pieces) {
        // ox is the piece's horizontal offset, in pixels, from the start of the window.
        const int ox = rt::CInt((p.start - plan.tLo) / DT * side);
        // A piece gets floor(length/dt) steps, at least 1. Length 2 at dt 0.5 gives 4 steps:
        // samples at start, start + 0.5 and start + 1, then the exact end, which closes the line
        // even when the length is not a multiple of dt.
        const int steps = std::max(1, static_cast<int>(std::floor((p.end - p.start) / dt)));
        auto pixel = [&](double t) {
            // Time maps across side pixels from left, and xLo..xHi maps onto bottom..bottom +
            // side.
            return std::make_pair(static_cast<int>(rt::CInt((t - p.start) / DT * side + ox + left)),
                                  static_cast<int>(rt::CInt((p.law.X(t) - plan.xLo) / DX * side + bottom)));
        };
        for (int i = 1; i < steps; ++i) p.poly.push_back(pixel(p.start + (i - 1) * dt));
        p.poly.push_back(pixel(p.end));
    }
    return plan;
}

// ---------------------------------------------------------------- linking

namespace {

// A quantity the case takes as known: an empty one cannot enter the formulas.
double Known(const rt::Variant& v) {
    // An empty cell raises a type-mismatch error, so a case that needs a value never runs on a
    // blank one.
    if (v.IsEmptyText()) rt::Raise(rt::ErrorCode::TypeMismatch);
    return v.ToNumber();
}

}  // namespace

LinkPlan PlanLinkSegments(double x1, double x2) {
    LinkPlan plan;
    const StripPoint c1 = StripPointAt(x1), c2 = StripPointAt(x2);
    // Each of these refusals returns the plan holding only a message; both clicks must be on body
    // 1, on segments s and s + 1.
    if (c1.body != c2.body) {
        plan.message = "Estás abarcando dos móviles.";
        return plan;
    }
    if (c1.body != 1) {
        plan.message = "Esta subrutina es aplicable a dos tramos contiguos del móvil 1.";
        return plan;
    }
    if (c2.segment != c1.segment + 1) {
        plan.message = "Los tramos a ligar deben ser consecutivos.";
        return plan;
    }
    plan.s1 = c1.segment, plan.s2 = c2.segment, plan.p = c1.point, plan.q = c2.point;
    // J, the junction, is the last point of the first segment.
    plan.J = Seg(1, plan.s1).LastPoint;
    const int colP = motion::TableColOfPoint(1, plan.p), colQ = motion::TableColOfPoint(1, plan.q);
    const rt::Variant A1 = Seg(1, plan.s1).Accel, A2 = Seg(1, plan.s2).Accel;
    // The points are the ones clicked: past the table they are bad input.
    const rt::Variant TQ = motion::CheckedMotionPoint(0, colQ), XQ = motion::MotionPoint(1, colQ),
                      VQ = motion::MotionPoint(2, colQ);
    // P must be fully known: its t, x and v each raise if empty. Q's three values are kept as
    // cells because one of them may be the unknown.
    const double tP = Known(motion::CheckedMotionPoint(0, colP)), xP = Known(motion::MotionPoint(1, colP)),
                 vP = Known(motion::MotionPoint(2, colP));
    plan.tP = tP, plan.xP = xP, plan.vP = vP;

    // Each point is named with the symbols of its own segment; the junction
    // closes the first segment. A value still to be found shows as "?".
    const std::string p = Str(plan.p), q = Str(plan.q), J = Str(plan.J);
    const std::string n1 = motion::AccelSymbol(1, plan.s1), n2 = motion::AccelSymbol(1, plan.s2);
    const std::string xP_ = motion::PositionSymbol(1, plan.s1) + "!", vP_ = motion::VelocitySymbol(1, plan.s1) + "!";
    const std::string xQ_ = motion::PositionSymbol(1, plan.s2) + "!", vQ_ = motion::VelocitySymbol(1, plan.s2) + "!";
    plan.lines.Add("Datos: t!" + p + " = " + text::FormatNumText(tP) + ", " + xP_ + p + " = " +
                   text::FormatNumText(xP) + ", " + vP_ + p + " = " + text::FormatNumText(vP));
    plan.lines.Add(n1 + " = " + FV(A1) + ", " + n2 + " = " + FV(A2));
    plan.lines.Add("t!" + q + " = " + FV(TQ) + ", " + xQ_ + q + " = " + FV(XQ) + ", " + vQ_ + q + " = " + FV(VQ));

    // The case is the first missing quantity in the order xQ, tQ, vQ, a2, a1; an empty tQ with xQ
    // known gives case 2. If two are missing, the other one raises when read as known. Case 0
    // means nothing is missing, and only the data lines come back.
    plan.kase = XQ.IsEmptyText()   ? 1
                : TQ.IsEmptyText() ? 2
                : VQ.IsEmptyText() ? 3
                : A2.IsEmptyText() ? 4
                : A1.IsEmptyText() ? 5
                                   : 0;
    if (!plan.kase) return plan;

    auto R5 = [](double v) { return text::MarkupRounded(v, 5); };
    auto junction = [&](LinkSolution& s) {
        // The first segment's law, run from P to tJ, gives the junction's velocity and position.
        s.vJ = rt::Checked(vP + s.a1 * (s.tJ - tP));
        s.xJ = rt::Checked(xP + vP * (s.tJ - tP) + (s.a1 / 2) * (s.tJ - tP) * (s.tJ - tP));
    };
    // Setting the two segments' velocities equal at the junction, vP + a1(tJ − tP) = vQ + a2(tJ −
    // tQ), gives tJ; this is why equal accelerations are refused.
    auto tJof = [&](const LinkSolution& s) { return Div(s.vQ - vP + s.a1 * tP - s.a2 * s.tQ, s.a1 - s.a2); };
    auto junctionLine = [&](const LinkSolution& s) {
        return "t!" + J + " = " + text::FormatNumText(s.tJ) + ", " + xP_ + J + " = " + text::FormatNumText(s.xJ) +
               kCrLf + vP_ + J + " = " + text::FormatNumText(s.vJ);
    };
    // The result is the three data lines, a heading, the junction line and the answer: six lines
    // in all.
    auto sixLines = [&](const LinkSolution& s, const std::string& last) {
        text::ResultLines l = plan.lines;
        l.Add("Solución:");
        l.Add(junctionLine(s));
        l.Add(last);
        return l;
    };

    LinkSolution s;
    switch (plan.kase) {
    case 1: {
        s.a1 = Known(A1), s.a2 = Known(A2), s.tQ = Known(TQ), s.vQ = Known(VQ);
        // Accelerations within 1e-8 of each other, as IsNear judges, leave no difference to divide
        // by.
        if (num::IsNear(s.a1, s.a2, 1e-8)) {
            plan.message = "Las aceleraciones no pueden ser iguales.";
            return plan;
        }
        s.tJ = tJof(s);
        junction(s);
        // xQ comes from running the second segment's law back from the junction to tQ.
        s.xQ = rt::Checked(s.xJ - s.vQ * (s.tJ - s.tQ) - (s.a2 / 2) * (s.tJ - s.tQ) * (s.tJ - s.tQ));
        plan.sols = {s};
        plan.lines = sixLines(s, xQ_ + q + " = " + R5(s.xQ));
        break;
    }
    case 2:
    case 3: {
        s.a1 = Known(A1), s.a2 = Known(A2);
        if (num::IsNear(s.a1, s.a2, 1e-8)) {
            plan.message = "Las aceleraciones no pueden ser iguales.";
            return plan;
        }
        using std::fabs;
        const double a1 = s.a1, a2 = s.a2, a12 = fabs(a1) + fabs(a2);
        std::vector<LinkSolution> found;
        if (plan.kase == 2) {
            // tau = tQ - tP from the continuity of x and v at the junction,
            // each coefficient sized by the terms that made it.
            s.xQ = Known(XQ), s.vQ = Known(VQ);
            const double vQ = s.vQ, xs = fabs(xP) + fabs(s.xQ), vs = fabs(vQ) + fabs(vP);
            // QuadraticRootsOfData receives the three coefficients of tau, followed by each one's
            // scale, built from the absolute values of its terms.
            for (const double tau : num::QuadraticRootsOfData(
                     -a1 * a2, 2 * (a1 * vQ - a2 * vP), 2 * (xP - s.xQ) * (a1 - a2) - (vQ - vP) * (vQ - vP),
                     fabs(a1 * a2), 2 * (fabs(a1 * vQ) + fabs(a2 * vP)), 2 * xs * a12 + vs * vs)) {
                LinkSolution k = s;
                k.tQ = tP + tau;
                // This is the same velocity-continuity formula as tJof, rewritten from tQ.
                k.tJ = k.tQ + Div(k.a1 * (tP - k.tQ) + k.vQ - vP, k.a1 - k.a2);
                found.push_back(k);
            }
        } else {
            s.tQ = Known(TQ), s.xQ = Known(XQ);
            const double d = tP - s.tQ, ds = fabs(tP) + fabs(s.tQ);
            // In case 3 the unknown is vQ, in −vQ² + 2(vP + a1(tQ − tP))·vQ + c = 0; cs is the
            // scale of c, built the same way as the other scales.
            const double c = -a1 * a2 * d * d + 2 * vP * a2 * d + 2 * (xP - s.xQ) * (a1 - a2) - vP * vP;
            const double cs =
                fabs(a1 * a2) * ds * ds + 2 * fabs(vP * a2) * ds + 2 * (fabs(xP) + fabs(s.xQ)) * a12 + vP * vP;
            for (const double vQ :
                 num::QuadraticRootsOfData(-1, 2 * (vP + a1 * (s.tQ - tP)), c, 1, 2 * (fabs(vP) + fabs(a1) * ds), cs)) {
                LinkSolution k = s;
                k.vQ = vQ;
                found.push_back(k);
            }
        }
        for (LinkSolution& k : found) {
            // Case 2 already has tJ, and case 3 gets it now that vQ is known; both then take the
            // junction's x and v from the first segment.
            if (plan.kase == 3) k.tJ = tJof(k);
            junction(k);
        }
        // Put back into the problem: P lies on the first segment and Q on
        // the second, so the junction that closes the first comes between
        // them, and the second segment's law from Q reaches the junction's
        // position and velocity.
        const auto answers = [&](const LinkSolution& k) {
            // eps grows with the size of the times: tP = 0, tJ = 2 and tQ = 5 give 7e-9.
            const double span = fabs(tP) + fabs(k.tJ) + fabs(k.tQ), eps = 1e-9 * span;
            const double dQ = k.tJ - k.tQ;
            const double xFromQ = k.xQ + k.vQ * dQ + (k.a2 / 2) * dQ * dQ, vFromQ = k.vQ + k.a2 * dQ;
            return k.tJ >= tP - eps && k.tQ >= k.tJ - eps &&
                   Holds(xFromQ, k.xJ, fabs(k.xQ) + fabs(k.vQ * dQ) + fabs(k.a2 / 2) * dQ * dQ + fabs(k.xJ)) &&
                   Holds(vFromQ, k.vJ, fabs(k.vQ) + fabs(k.a2 * dQ) + fabs(k.vJ));
        };
        // Roots that fail the check are dropped; if none remain, the link is refused.
        std::erase_if(found, [&](const LinkSolution& k) { return !answers(k); });
        if (found.empty()) {
            plan.message = "No hay solución: ninguna deja la unión de los tramos entre los dos puntos.";
            return plan;
        }
        auto last = [&](const LinkSolution& k) {
            return plan.kase == 2 ? "t!" + q + " = " + R5(k.tQ) : vQ_ + q + " = " + text::FormatNumText(k.vQ);
        };
        plan.sols = found;
        // A single surviving root fills the six lines directly.
        if (found.size() == 1) {
            plan.lines = sixLines(found.front(), last(found.front()));
            break;
        }
        std::string both;
        // A quadratic gives at most two roots, so this loop lists both. In case 2 each root also
        // keeps its own six lines in chosenLines, and a summary of both is appended to the data
        // lines.
        for (size_t k = 0; k < 2; ++k) {
            const LinkSolution& o = found[k];
            if (plan.kase == 2) {
                plan.chosenLines.push_back(sixLines(o, last(o)));
                both += (k ? std::string(kCrLf) : std::string()) + "Solución " + Str(int(k) + 1) + ":" + kCrLf + "t!" +
                        q + " = " + R5(o.tQ) + ", t!" + J + " = " + R5(o.tJ) + kCrLf + xP_ + J + " = " + R5(o.xJ) +
                        ", " + vP_ + J + " = " + R5(o.vJ);
            } else {
                both += (k ? std::string(kCrLf) : std::string()) + "Solución " + Str(int(k) + 1) + ":" + kCrLf + vQ_ +
                        q + " = " + text::FormatNumText(o.vQ) + ", t!" + J + " = " + text::FormatNumText(o.tJ) + kCrLf +
                        xP_ + J + " = " + text::FormatNumText(o.xJ) + ", " + vP_ + J + " = " +
                        text::FormatNumText(o.vJ);
            }
        }
        plan.lines.Add(both);
        break;
    }
    default: {
        s.tQ = Known(TQ), s.xQ = Known(XQ), s.vQ = Known(VQ);
        const double d = tP - s.tQ;
        double A, B;
        if (plan.kase == 4) {
            s.a1 = Known(A1);
            A = -s.a1 * d * d + 2 * vP * d - 2 * (xP - s.xQ);
            B = -2 * s.a1 * s.vQ * d + 2 * s.a1 * (xP - s.xQ) - (s.vQ - vP) * (s.vQ - vP);
        } else {
            s.a2 = Known(A2);
            A = -s.a2 * d * d - 2 * s.vQ * d + 2 * (xP - s.xQ);
            B = 2 * vP * s.a2 * d - 2 * s.a2 * (xP - s.xQ) - (s.vQ - vP) * (s.vQ - vP);
        }
        // The unknown acceleration enters linearly, as A·a + B = 0, so a = −B/A; A = 0 leaves no
        // solution.
        if (A == 0) {
            plan.message = "No hay solución.";
            return plan;
        }
        // Case 4 solves a2 from a known a1, case 5 solves a1 from a known a2, and the junction
        // then follows from both.
        const double a = rt::Checked(-B / A);
        (plan.kase == 4 ? s.a2 : s.a1) = a;
        s.tJ = tJof(s);
        junction(s);
        plan.sols = {s};
        plan.lines = sixLines(s, (plan.kase == 4 ? n2 : n1) + " = " + R5(a));
        break;
    }
    }
    return plan;
}

}  // namespace mrua
