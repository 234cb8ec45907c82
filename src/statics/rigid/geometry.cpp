/*
 * Registers chains of separation vectors between lettered points and derives the points'
 * coordinates from them. RegisterSepVectors checks a command, builds one record per pair of
 * neighbouring letters, appends them to st.SepVectors and calls ComputeCoordinates, which rebuilds
 * st.StatPoints by walking outward from the first vector's start, placed at (0, 0). A scope guard
 * puts both tables back on every exit but success. SepListLines, VectorLetters and CoordListLines
 * turn the tables into text, and ShiftToOrigin moves the placed points so that one letter sits at
 * (0, 0).
 */
#include "statics/rigid/geometry.h"

#include <cmath>
#include <optional>

#include "numerics/mathutil.h"
#include "runtime/errors.h"
#include "runtime/faultpoint.h"
#include "runtime/numtext.h"
#include "runtime/rounding.h"
#include "runtime/scopeguard.h"
#include "statics/rigid/util.h"
#include "vectors/notation.h"
#include "vectors/statics_parser.h"
#include "vectors/terms.h"

namespace rigid {

namespace {

std::string AlreadyRegistered(const std::string& a, const std::string& b) {
    return "El segmento " + a + b + " ya está registrado.";
}

}  // namespace

// For "cAe,C" and "Fx,Fy", s is the size of the component named by axis, and the other component
// comes from the tangent, with signs from the direction's quadrant: d = 45, axis "X", s = 2 gives
// x = 2, y = |tan 45 * 2| = 2. Axis "M" and other formats treat s as a magnitude. For any other
// axis under those two formats, c is returned as default-constructed. At d = 0 the derived
// component is 0, which also keeps axis "Y" from dividing by tan 0.
Components SeriesComponents(const std::string& format, double d, const std::string& axis, double s) {
    Components c;
    if (format == "cAe,C" || format == "Fx,Fy") {
        if (axis == "X") {
            c.x = rt::Sgn(num::CosDeg(d)) * s;
            c.y = d == 0 ? 0 : std::fabs(rt::Mul(num::TanDeg(d), s)) * rt::Sgn(num::SinDeg(d));
        } else if (axis == "Y") {
            c.x = d == 0 ? 0 : std::fabs(rt::Div(s, num::TanDeg(d))) * rt::Sgn(num::CosDeg(d));
            c.y = rt::Sgn(num::SinDeg(d)) * s;
        } else if (axis == "M") {
            c.x = s * num::CosDeg(d);
            c.y = s * num::SinDeg(d);
        }
    } else {
        c.x = s * num::CosDeg(d);
        c.y = s * num::SinDeg(d);
    }
    return c;
}

RegisterOutcome RegisterSepVectors(StatState& st, const SepVectorEntry& e) {
    RegisterOutcome out;
    // The counts are saved before any check, so they are recorded even for a command that is
    // refused.
    st.SavedSepVectorCount = st.SepVectorCount();
    st.SavedStatPointCount = st.StatPointCount();
    if (e.points.empty() || e.firstVector.empty()) return out;

    const std::string upper = UpperText(e.points);
    if (!AllAtoZ(upper)) {
        out.message = "Sólo letras A,B,C,...,etc. en el comando.";
        return out;
    }
    std::vector<std::string> letters = Chars(upper);
    {
        std::vector<std::string> copy = letters;
        // DedupeArray returns the number of distinct letters; fewer than typed means a letter
        // repeats.
        if (vec::DedupeArray(copy) < static_cast<int>(letters.size())) {
            out.message = "Hay una letra repetida en el comando.";
            return out;
        }
    }
    auto parsed = vec::ParseKnownVector(e.firstVector);
    if (!parsed.ok()) {
        out.message = parsed.message();
        out.focus = EntryFocus::FirstVector;
        return out;
    }
    const vec::ParsedVector& pv = parsed.value();
    if (!num::IsNumber(pv.X) || !num::IsNumber(pv.Y)) {
        out.message = vec::RefusalText("Componentes no numéricas del vector.", e.firstVector);
        out.focus = EntryFocus::FirstVector;
        return out;
    }
    std::string list;
    // Sizes in values[2..6] are joined with commas only to echo the command in out.command.
    for (int k = 2; k <= 6; ++k) {
        if (e.values[static_cast<size_t>(k)].empty()) continue;
        if (!list.empty()) list += ",";
        list += e.values[static_cast<size_t>(k)];
    }
    out.command = e.points + "/" + e.firstVector + "/" + (e.repeatVisible ? e.repeat + "/" : "") + list;

    // Letters keep their typed case; the upper-case copy only served the checks. "ABC" gives n = 2
    // segments.
    const std::vector<std::string> typed = Chars(e.points);  // letters as they stand
    const int n = static_cast<int>(typed.size()) - 1;
    // Format "uD" is accepted for a single segment only.
    if (pv.FormatName == "uD" && n > 1) {
        out.message = "Operación no válida con este formato.";
        out.focus = EntryFocus::FirstVector;
        return out;
    }
    if (st.SepVectorCount() == 0) out.proposeOrigin = typed.front();

    // Every way out but success gives the tables back as they were.
    const std::vector<SepVectorRec> oldVectors = st.SepVectors;
    const std::vector<PointRec> oldPoints = st.StatPoints;
    // Keep() disarms the guard after success; every return inside the try and every caught error
    // restores both tables.
    rt::ScopeGuard restore([&] {
        st.SepVectors = oldVectors;
        st.StatPoints = oldPoints;
    });
    try {
        // Each segment after the first takes its size from values[2..6], so n runs from 1 to 6.
        if (n < 1 || n > 6) rt::Raise(rt::ErrorCode::SubscriptOutOfRange);
        const double x1 = pv.X.ToNumber(), y1 = pv.Y.ToNumber();
        // A segment whose two letters are both placed already would duplicate an existing link.
        if (FindPoint(st, typed[0]) != 0 && FindPoint(st, typed[1]) != 0) {
            out.message = AlreadyRegistered(typed[0], typed[1]);
            out.focus = EntryFocus::Points;
            return out;
        }
        std::vector<SepVectorRec> added{SepVectorRec{typed[0], typed[1], x1, y1, false}};
        const double d = pv.Dir.ToNumber();
        // Segment k joins typed[k-1] to typed[k]: for "ABC", BC takes its size from values[2], the
        // first vector's direction and the axis in repeat.
        for (int k = 2; k <= n; ++k) {
            const std::optional<double> size = vec::ReadVectorNumber(e.values[static_cast<size_t>(k)]);
            if (!size) rt::Raise(rt::ErrorCode::TypeMismatch);
            // The size's sign is dropped; only the direction sets the components' signs.
            const double s = std::fabs(*size);
            const std::string& a = typed[static_cast<size_t>(k - 1)];
            const std::string& b = typed[static_cast<size_t>(k)];
            if (FindPoint(st, a) != 0 && FindPoint(st, b) != 0) {
                out.message = AlreadyRegistered(a, b);
                return out;
            }
            // This check runs inside the loop, so a single-segment "cAe,C" command with direction
            // 0 passes it.
            if (pv.FormatName == "cAe,C" && d == 0) {
                out.message = kCommandError;
                out.runtimeFailure = true;
                out.focus = EntryFocus::Points;
                return out;
            }
            Components c = SeriesComponents(pv.FormatName, d, rt::Trim(e.repeat), s);
            added.push_back(SepVectorRec{a, b, c.x, c.y, false});
        }
        // Records are appended only after every segment has been built.
        st.SepVectors.insert(st.SepVectors.end(), added.begin(), added.end());
        std::string msg = ComputeCoordinates(st);
        if (!msg.empty()) {
            out.message = msg;
            out.focus = EntryFocus::FirstVector;
            return out;
        }
        rt::FaultPoint("rigid registration");
    } catch (const rt::RuntimeError&) {
        // Any runtime error raised in the try, including the range check above, ends as a command
        // error.
        out.message = kCommandError;
        out.runtimeFailure = true;
        out.focus = EntryFocus::Points;
        return out;
    }
    restore.Keep();
    out.ok = true;
    return out;
}

// Vector 1 places its start at (0, 0) and its end at (X, Y). Each pass takes the first unapplied
// vector touching a placed point, scanning points in order: forward it adds its components,
// backward it subtracts them. A pass that finds none ends the walk, leaving unconnected vectors
// unapplied. A text comes back when a new point would fall within 1e-8 of another letter's point;
// StatPoints is left partial then.
std::string ComputeCoordinates(StatState& st) {
    for (auto& v : st.SepVectors) v.Applied = false;
    st.StatPoints.clear();
    if (st.SepVectors.empty()) return {};
    SepVectorRec& v1 = st.SepVectors.front();
    st.StatPoints.push_back(PointRec{v1.FromPoint, 0, 0});
    st.StatPoints.push_back(PointRec{v1.ToPoint, v1.X, v1.Y});
    v1.Applied = true;
    for (;;) {
        bool found = false;
        PointRec cand;
        size_t used = 0;
        const size_t count = st.StatPoints.size();
        for (size_t p = 0; p < count && !found; ++p) {
            const PointRec pt = st.StatPoints[p];
            for (size_t v = 1; v < st.SepVectors.size(); ++v) {
                const SepVectorRec& sv = st.SepVectors[v];
                if (sv.Applied) continue;
                if (sv.FromPoint == pt.Name) {
                    cand = PointRec{sv.ToPoint, pt.X + sv.X, pt.Y + sv.Y};
                } else if (sv.ToPoint == pt.Name) {
                    cand = PointRec{sv.FromPoint, pt.X - sv.X, pt.Y - sv.Y};
                } else {
                    continue;
                }
                found = true;
                used = v;
                break;
            }
        }
        if (!found) return {};
        // A vector that closes a loop finds its far end placed already: it
        // places nothing, so no letter gets a second point.
        if (FindPoint(st, cand.Name) != 0) {
            st.SepVectors[used].Applied = true;
            continue;
        }
        for (const PointRec& q : st.StatPoints) {
            if (q.Name != cand.Name && num::IsNear(q.X, cand.X, 1e-8) && num::IsNear(q.Y, cand.Y, 1e-8))
                return "El punto " + cand.Name + " coincidiría con " + q.Name;
        }
        st.StatPoints.push_back(cand);
        st.SepVectors[used].Applied = true;
    }
}

// One line per vector, such as "AB = (3, -2)", in table order.
std::vector<std::string> SepListLines(const StatState& st, int decimals) {
    std::vector<std::string> out;
    for (const auto& v : st.SepVectors)
        out.push_back(v.FromPoint + v.ToPoint + " = (" + rt::RoundedText(v.X, decimals) + ", " +
                      rt::RoundedText(v.Y, decimals) + ")");
    return out;
}

std::vector<std::string> VectorLetters(const StatState& st) {
    std::vector<std::string> letters;
    for (const auto& v : st.SepVectors) {
        letters.push_back(v.FromPoint);
        letters.push_back(v.ToPoint);
    }
    // The count DedupeArray returns trims the list to its distinct letters.
    const int n = vec::DedupeArray(letters);
    letters.resize(static_cast<size_t>(n));
    return letters;
}

std::vector<std::string> CoordListLines(const StatState& st, int decimals) {
    std::vector<std::string> out;
    for (const std::string& l : VectorLetters(st)) {
        // FindPoint gives 0 for a letter not placed, which is shown as "(?, ?)".
        const int k = FindPoint(st, l);
        if (k == 0) {
            out.push_back(l + "(?, ?)");
        } else {
            const PointRec& p = PointAt(st, k);
            out.push_back(p.Name + "(" + rt::RoundedText(p.X, decimals) + ", " + rt::RoundedText(p.Y, decimals) + ")");
        }
    }
    return out;
}

// Only the points move; the vectors keep their components. An unplaced origin changes nothing and
// gives false.
bool ShiftToOrigin(StatState& st, const std::string& origin) {
    const int k = FindPoint(st, origin);
    if (k == 0) return false;
    // The origin's coordinates are copied first, since the loop also turns its own point into (0,
    // 0).
    const double ox = PointAt(st, k).X, oy = PointAt(st, k).Y;
    for (auto& p : st.StatPoints) {
        p.X -= ox;
        p.Y -= oy;
    }
    return true;
}

}  // namespace rigid
