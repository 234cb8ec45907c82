# motion-procedures.tsv: the solved procedures of both motion workspaces,
# each row what a student types and the exact answer from the data as typed
# (rational arithmetic where the answer is rational, 40 digits of mpmath
# otherwise; sympy isolates the real roots of procedure 43's cubic), never from the program. Run: python3 make_solved_procedures.py
# > motion-procedures.tsv
import json
from fractions import Fraction as Fr
from decimal import Decimal, getcontext
import mpmath as mp
import sympy

mp.mp.dps = 40
getcontext().prec = 60
G = Fr(98, 10)
rows = []


def mpf(x):
    if isinstance(x, Fr):
        return mp.mpf(x.numerator) / x.denominator
    return mp.mpf(x)


def s17(x):
    x = mpf(x) if isinstance(x, Fr) else x
    return float('%.17g' % float(x)) if x != 0 else 0.0


def typed(fr):
    """A finite decimal as a student types it."""
    fr = Fr(fr)
    d = (Decimal(fr.numerator) / Decimal(fr.denominator)).normalize()
    if Fr(str(d)) != fr:
        raise ValueError('not a finite decimal: %s' % fr)
    t = format(d, 'f')
    return '0' if t in ('-0', '0') else t


def finite(fr):
    d = Fr(fr).denominator
    for p in (2, 5):
        while d % p == 0:
            d //= p
    return d == 1


def add(family, kind, data, expect, klass='answer'):
    rows.append((family, kind, data, json.dumps(expect), klass))


def deg(x):
    return mp.degrees(x)


def exact_cos_sin(degrees):
    """cos and sin of an angle in degrees, exact at multiples of 90°."""
    if degrees % 90 == 0:
        return [(1, 0), (0, 1), (-1, 0), (0, -1)][int(degrees // 90) % 4]
    r = mp.radians(mpf(degrees))
    return mp.cos(r), mp.sin(r)


# ---------------------------------------------------------------- launch systems 28 to 31
# T = tan θ0; u = 1/(v0 cos θ0)^2 (codes 28, 29, 30) or w = 1/(v0 cos θ0)
# (code 31). A launch: v0 = sqrt(1 + T^2)/w, θ0 = atan T.

def launch(T, w):
    T, w = mpf(T), mpf(w)
    return [s17(mp.sqrt(1 + T * T) / w), s17(deg(mp.atan(T)))]


pairs = [(Fr(3, 4), Fr(1, 20)), (Fr(1, 2), Fr(1, 10)), (Fr(2), Fr(1, 25)), (Fr(-1, 4), Fr(1, 8)),
         (Fr(4, 3), Fr(1, 16)), (Fr(1), Fr(1, 50)), (Fr(-3, 4), Fr(1, 5)), (Fr(1, 5), Fr(1, 40))]
mats = [(Fr(10), Fr(-490), Fr(2), Fr(5)), (Fr(5, 2), Fr(-306, 10), Fr(-1), Fr(12)), (Fr(1), Fr(1), Fr(2), Fr(-1))]
for code in (28, 31):
    for T, w in pairs:
        s = w * w if code == 28 else w
        for A, B, D, E in mats:
            C, F = A * T + B * s, D * T + E * s
            if not (finite(C) and finite(F)):
                continue
            data = ', '.join(typed(x) for x in (A, B, C, D, E, F))
            add('launch-%d' % code, 'launch-system-%d' % code, data, {'solutions': [launch(T, w)]})
    # The auxiliary unknown negative: no launch has it.
    for T, s in [(Fr(1, 2), Fr(-1, 100)), (Fr(-1), Fr(-1, 20)), (Fr(2), Fr(-3, 400))]:
        A, B, D, E = mats[0]
        C, F = A * T + B * s, D * T + E * s
        data = ', '.join(typed(x) for x in (A, B, C, D, E, F))
        add('launch-%d-no-launch' % code, 'launch-system-%d' % code, data, {}, 'refuse')
    # Proportional rows: no single solution.
    for A, B, C, k in [(Fr(10), Fr(-490), Fr(3), Fr(2)), (Fr(1), Fr(1), Fr(1), Fr(-3))]:
        for F in (k * C, k * C + 1):
            data = ', '.join(typed(x) for x in (A, B, C, k * A, k * B, F))
            add('launch-%d-singular' % code, 'launch-system-%d' % code, data, {}, 'refuse')

# Code 29: A T + B u = C with v0 cos θ0 = D: u = 1/D^2.
for T in (Fr(3, 4), Fr(-1, 2), Fr(2), Fr(1, 10), Fr(0)):
    for A, B, D in [(Fr(10), Fr(-490), Fr(5)), (Fr(5, 2), Fr(-30625, 1000), Fr(-4)), (Fr(1), Fr(2), Fr(8, 10))]:
        C = A * T + B / (D * D)
        if not finite(C):
            continue
        # v0 = D / cos θ0: a negative D is a launch backwards, v0 < 0 as computed.
        Tm = mpf(T)
        add('launch-29', 'launch-system-29', ', '.join(typed(x) for x in (A, B, C, D)),
            {'solutions': [[s17(mpf(D) * mp.sqrt(1 + Tm * Tm)), s17(deg(mp.atan(Tm)))]]})
# A = 0: the first equation fixes no angle.
for B, C, D in [(Fr(-490), Fr(-196, 10), Fr(5)), (Fr(-490), Fr(3), Fr(5))]:
    add('launch-29-no-angle', 'launch-system-29', ', '.join(typed(x) for x in (Fr(0), B, C, D)), {}, 'refuse')


# Code 30: A T + B u = C with v0 sen θ0 = D: u = T^2/D^2, so
# (B/D^2) T^2 + A T - C = 0; v0 = D/sen θ0 for each root T ≠ 0 (T = 0 has
# no sine to divide by: no launch).
def code30(A, B, C, D):
    a, b, c = B / (D * D), A, -C
    Ts = []
    if a == 0:
        if b != 0:
            Ts = [-c / b]
    else:
        disc = b * b - 4 * a * c
        if disc < 0:
            return None
        if disc == 0:
            Ts = [-b / (2 * a)]
        else:
            sq = mp.sqrt(mpf(disc))
            Ts = [(-mpf(b) + sq) / (2 * mpf(a)), (-mpf(b) - sq) / (2 * mpf(a))]
    sols = []
    for T in Ts:
        T = mpf(T)
        if T == 0:
            continue
        th = mp.atan(T)
        sols.append([s17(mpf(D) / mp.sin(th)), s17(deg(th))])
    return sols


def add30(family, A, B, C, D, klass='answer'):
    sols = code30(A, B, C, D)
    if sols is None or not sols:
        add(family, 'launch-system-30', ', '.join(typed(x) for x in (A, B, C, D)), {}, 'refuse')
    else:
        add(family, 'launch-system-30', ', '.join(typed(x) for x in (A, B, C, D)), {'solutions': sols}, klass)


for T1, T2 in [(Fr(1, 2), Fr(2)), (Fr(1, 4), Fr(3)), (Fr(1), Fr(3, 2)), (Fr(1, 10), Fr(5))]:
    for D in (Fr(5), Fr(7), Fr(10)):
        # roots T1, T2 of (B/D^2) T^2 + A T - C: pick B, then A and C.
        B = Fr(-490)
        a = B / (D * D)
        A, C = -a * (T1 + T2), -a * T1 * T2
        if finite(A) and finite(C):
            add30('launch-30', A, B, C, D)
# C = 0: T = 0 is a root with no launch; the other is the answer.
for A, B, D in [(Fr(25, 10), Fr(-30625, 1000), Fr(35, 100)), (Fr(10), Fr(-490), Fr(7)), (Fr(5), Fr(-1225, 10), Fr(2)),
                (Fr(2), Fr(-49, 10), Fr(3)), (Fr(1), Fr(-20), Fr(1, 2)), (Fr(10), Fr(-2450), Fr(35))]:
    add30('launch-30-C0', A, B, Fr(0), D)
# B = 0: the equation is linear in T.
for A, C, D in [(Fr(2), Fr(1), Fr(5)), (Fr(4), Fr(3), Fr(10)), (Fr(10), Fr(25), Fr(7))]:
    add30('launch-30-B0', A, Fr(0), C, D)
# A double root: one launch.
for A, B, C, D in [(Fr(5), Fr(-1225, 10), Fr(25, 10), Fr(7)), (Fr(10), Fr(-250), Fr(25, 10), Fr(5)),
                   (Fr(-4), Fr(-4), Fr(4), Fr(-2)), (Fr(3), Fr(-9, 4), Fr(1, 4), Fr(1, 2))]:
    assert A * A + 4 * (B / (D * D)) * C == 0
    add30('launch-30-double', A, B, C, D)


# ---------------------------------------------------------------- collisions (26)
# Body 1 from (x0, y0) at t = 0 with v0 at θ0; body 2 from (X0, Y0) at T0
# with speed V: |P1(tc) - Q2(tc)|^2 = V^2 (tc - T0)^2 where Q2 is body 2's
# launch point fallen freely; a quadratic in tc whose leading coefficient
# v0^2 - V^2 - 2 g T0 v0 sen θ0 + g^2 T0^2 is exactly 0 for T0 = 0, V = v0.
# Hits at tc > T0 only.
def collision(x0, y0, v0, th0, T0, X0, Y0, V):
    g = mpf(G)
    c, s_ = exact_cos_sin(th0)
    vx, vy = mpf(v0) * c, mpf(v0) * s_
    T0m = mpf(T0)
    # Dx = ax + bx tc, Dy = ay + by tc
    ax, bx = mpf(x0 - X0), vx
    ay, by = mpf(y0 - Y0) + g * T0m * T0m / 2, vy - g * T0m
    c2 = mpf(v0 * v0 - V * V) + (g * g * T0m * T0m - 2 * g * T0m * vy if T0 != 0 else 0)
    c1 = 2 * (ax * bx + ay * by) + 2 * mpf(V * V) * T0m
    c0 = ax * ax + ay * ay - mpf(V * V) * T0m * T0m
    if c2 == 0:
        tcs = [] if c1 == 0 else [-c0 / c1]
    else:
        disc = c1 * c1 - 4 * c2 * c0
        if disc < 0:
            return []
        sq = mp.sqrt(disc)
        tcs = [(-c1 + sq) / (2 * c2), (-c1 - sq) / (2 * c2)]
        if disc == 0:
            tcs = tcs[:1]
    hits = []
    for tc in tcs:
        tau = tc - T0m
        if not tau > mp.mpf('1e-30'):
            continue
        dx, dy = ax + bx * tc, ay + by * tc
        hits.append([s17(tc), s17(deg(mp.atan2(dy / tau, dx / tau)))])
    return sorted(hits)


def add_collision(family, d):
    hits = collision(*[Fr(str(x)) for x in d])
    data = ' '.join(str(x) for x in d)
    add(family, 'collision', data, {'hits': hits} if hits else {}, 'answer' if hits else 'refuse')


for d in [(0, 0, 20, 45, 0, 30, 0, 15), (0, 0, 20, 90, 0, 30, 0, 25), (0, 0, 20, 60, 1, 10, 0, 40),
          (0, 0, 10, 45, 0, -15, 5, 30), (0, 0, 20, 30, 1, 30, 5, 35), (0, 0, 25, 50, 0.5, 40, 0, 18),
          (0, 5, 15, 30, 0, 20, 0, 22), (0, 0, 30, 70, 2, 10, 10, 12), (0, 0, 20, 45, 0, 30, 0, 5),
          (0, 0, 20, 45, 0.5, 20, 0, 20), (0, 0, 18, 40, 1, -5, 0, 18), (0, 10, 12, 20, 0.5, 15, 0, 16)]:
    add_collision('collision', d)
# Equal speeds from t = 0: the quadratic is a linear equation; no hit at the
# launch instant unless both start at one point.
for v0 in (10, 20, 30):
    for th0 in (30, 37, 45, 60):
        for X0, Y0 in [(10, 0), (-10, 0), (25, 5)]:
            add_collision('collision-equal-speeds-T0-0', (0, 0, v0, th0, 0, X0, Y0, v0))


# ---------------------------------------------------------------- meetings with the ground mover (27)
# Body 1 from (x0, y0) at t0 at θ0, v0 unknown; the mover at (u t, 0). With
# T = tc - t0 and k = u t0 - x0 the run gives v0 cos θ0 T = u T + k and the
# height v0 sen θ0 T = (g/2) T^2 - y0; eliminating v0:
# (g/2) cos θ0 T^2 - u sen θ0 T - (y0 cos θ0 + k sen θ0) = 0, linear for a
# vertical launch; v0 = (u T + k)/(T cos θ0), or ((g/2) T^2 - y0)/(sen θ0 T)
# for a vertical launch. Cosine and sine exact at multiples of 90°. A root
# T = 0 (both at one point at t0, or a vertical launch from where the mover
# is at t0) is no meeting: the start, or no height at all. A horizontal
# launch (θ0 = 0) is the end of its fall, once.
def meetings(t0, x0, y0, th, u):
    g = mpf(G)
    k = mpf(u * t0 - x0)
    if th == 0:
        if not y0 > 0:
            return []
        T = mp.sqrt(2 * mpf(y0) / g)
        return [[s17(T + mpf(t0)), s17((mpf(u) * T + k) / T)]]
    c, s_ = exact_cos_sin(th)
    a, b, c0 = g / 2 * c, -mpf(u) * s_, -(mpf(y0) * c + k * s_)
    if a == 0:
        Ts = [] if b == 0 else [-c0 / b]
    elif c0 == 0:
        Ts = [-b / a]
    else:
        disc = b * b - 4 * a * c0
        if disc < 0:
            return []
        sq = mp.sqrt(disc)
        Ts = [(-b + sq) / (2 * a), (-b - sq) / (2 * a)]
    out = []
    for T in Ts:
        if T != 0:
            # v0 from the run, (u T + k)/(T cos θ0): the same as the height's
            # on the quadratic, without its cancellation (exactly 0 for a drop
            # onto a mover at rest).
            v0 = (mpf(u) * T + k) / (T * c) if c != 0 else (g / 2 * T * T - mpf(y0)) / (T * s_)
            out.append([s17(T + mpf(t0)), s17(v0)])
    return out


def add_meeting(family, d):
    m = meetings(*[Fr(str(x)) for x in d])
    add(family, 'meet-mover', ' '.join(str(x) for x in d), {'meetings': m} if m else {}, 'answer' if m else 'refuse')


for d in [(0, 0, 9.8, 45, 4.9), (1, 0, 12.5, 15, 7), (0.5, 0, 12.5, -10, -3), (0, -10, 20, 30, 5), (0, 5, 0, 45, 2),
          (2, 0, 3, 60, -4), (0, 0, 20, 75, 1.5), (1, -20, 0, 40, 6), (0, 0, -5, 30, 2)]:
    add_meeting('meet', d)
for th in (0.1, 0.2, 0.3, 0.5, 0.7, 1, 1.5, 2):
    for t0, x0, y0, u in [(0, -10, 20, 5), (0, 10, 5, 3), (1, -3, 45, 12)]:
        add_meeting('meet-small-angle', (t0, x0, y0, th, u))
for d in [(0, 0, 0, 60, 3), (0, 0, 0, 45, 5), (0, 0, 0, 30, -2), (1, 4, 0, 50, 4), (2, 3, 0, 20, 1.5), (0, 5, 0, 45, 2),
          (0, -4, 0, 30, 6)]:
    add_meeting('meet-y0-zero', d)


# ---------------------------------------------------------------- relations 47 to 50
# Body 1: x = A1 + B1 t + a1 t^2/2, body 2: X = A2 + B2 t + a2 t^2/2.
# 47: x - X = C; 48: x = C X; 49: v - V = C; 50: v = C V.
def rel_roots(c2, c1, c0):
    """Real roots of c2 t^2 + c1 t + c0 (Fractions), each once; None for
    every t (all zero)."""
    if c2 == 0:
        if c1 == 0:
            return None if c0 == 0 else []
        return [mpf(-c0 / c1)]
    disc = c1 * c1 - 4 * c2 * c0
    if disc < 0:
        return []
    if disc == 0:
        return [mpf(-c1 / (2 * c2))]
    sq = mp.sqrt(mpf(disc))
    return sorted([(-mpf(c1) + sq) / (2 * mpf(c2)), (-mpf(c1) - sq) / (2 * mpf(c2))])


def add_relation(family, kind, d):
    A1, B1, a1, A2, B2, a2, C = [Fr(str(x)) for x in d]
    K, D = (Fr(1), C) if kind.endswith('difference') else (C, Fr(0))
    if kind[0] == 'x':
        ts = rel_roots((a1 - K * a2) / 2, B1 - K * B2, A1 - K * A2 - D)
    else:
        ts = rel_roots(Fr(0), a1 - K * a2, B1 - K * B2 - D)
    data = ' '.join(typed(x) for x in (A1, B1, a1, A2, B2, a2, C))
    if not ts:
        add(family, kind, data, {}, 'refuse')
    else:
        add(family, kind, data, {'t': [s17(t) for t in ts]})


for kind in ('x-difference', 'x-ratio'):
    for d in [(0, 0, 2, 4, 0, 0, 0), (10, 2, -1.5, 0, 5, 0.5, 1), (1, 3, 0.3, 2, -1, 1.2, -2), (0.9, 1, -1.75, 0.9, -3, -2, 0.4),
              (5, 0, 9.8, 100, -2, 0, 3), (-3, 4, 2, 1, 1, -1, 2), (0, 10, -9.8, 50, 0, -9.8, 0.5), (2, 0, 1, 1, 1, 1, 20)]:
        add_relation('relation-x', kind, d)
    # Leading coefficient zero: a1 = K a2, typed so that K a2 is not a1 in
    # binary for the ratio (0.1 · 3, 0.7 · 0.3 ...).
    for d in [(0, 1, 2, 2, 0, 2, 1), (3, 2, 0.3, 0, 1, 0.1, 3), (1, -2, 0.21, 4, 5, 0.7, 0.3), (2, 5, -9.8, 0, 1, -9.8, 1),
              (0, 3, 0.6, 1, 1, 0.2, 3), (10, -1, 1.1, 2, 2, 0.1, 11)]:
        add_relation('relation-x-linear', kind, d)
    # Double roots.
    doubles = {'x-difference': [(0, 4, -2, 4, 0, 0, 0), (1, -2, 2, 0, 0, 0, 0), (12, -4, 2.5, 1, 2, 0.5, 2)],
               'x-ratio': [(0.9, 2.5, -1.75, 0.9, 1, -1.75, 0.4), (5, 0, 3, 2, 1, 0.5, 2), (0, 0, 2, 0, 0, 0, 3)]}
    for d in doubles[kind]:
        add_relation('relation-x-double', kind, d)
for kind in ('v-difference', 'v-ratio'):
    for d in [(0, 0, 1, 0, 1, 0, 0), (0, 2, 1, 0, 1, 0, 2), (0, 1, -1.75, 0.9, 1, -2, -2.2), (0, 5, 9.8, 0, -3, -9.8, 0.5),
              (0, 10, -2, 0, 4, 1, 3)]:
        add_relation('relation-v', kind, d)
    # Velocities whose relation never changes: no instant of their own.
    for d in [(0, 1, 2, 0, 0, 2, 1), (0, 3, 0.3, 0, 1, 0.1, 3), (0, 1, 0.21, 0, 5, 0.7, 0.3)]:
        add_relation('relation-v-parallel', kind, d)


# ---------------------------------------------------------------- proportional conditions (51), A unknown
# Body 1: x = A1 + B1 t + a1 t^2/2; body 2 from T0 at X0 with V0 and the
# acceleration A to find, so that x = p X and v = q V at one t. With
# tau = t - T0 and K = q V0 - B1 - a1 T0: tau (a1 - q A) = K, so
# A = (a1 tau - K)/(q tau), and the position condition is a quadratic in tau
# (linear when p = q): no root of it makes a1 - q A vanish (K ≠ 0).
def proportional_A(A1, B1, a1, T0, X0, V0, p, q):
    K = q * V0 - B1 - a1 * T0
    assert K != 0
    x1 = A1 + B1 * T0 + a1 / 2 * T0 * T0
    v1 = B1 + a1 * T0
    c2 = a1 / 2 - p * a1 / (2 * q)
    c1 = v1 - p * V0 + p * K / (2 * q)
    c0 = x1 - p * X0
    taus = rel_roots(c2, c1, c0) or []
    out = []
    for tau in taus:
        if tau == 0:
            continue
        A = (mpf(a1) * tau - mpf(K)) / (mpf(q) * tau)
        out.append([s17(A), s17(tau + mpf(T0))])
    return out


def add_pq(family, d):
    f = [Fr(str(x)) for x in d]
    sols = proportional_A(*f)
    data = ' '.join(typed(x) for x in f)
    add(family, 'proportional-A', data, {'A-t': sols} if sols else {}, 'answer' if sols else 'refuse')


for d in [(0, 0, 2, 0, 1, 1, 0.5, 2), (5, 4, 0.4, 0.5, 50, 3, 0.5, 2), (0, 1, -1.75, 0, 1.25, 12, 0.5, -1.5),
          (2, 3, 1, 1, 10, 2, 2, 0.5), (0, 10, -9.8, 0, 5, 4, 1.5, 3), (1, 0, 4, 2, 0, 1, 0.25, 0.75)]:
    add_pq('proportional-A', d)
# p = q: the quadratic in tau is linear; the program's quadratic in A has a
# spurious root at a1 = q A beside the genuine one.
for d in [(5, 4, 0.4, 0.5, 50, 3, 0.5, 0.5), (0, 2, 1, 0, 10, 1, 0.5, 0.5), (3, -1, 2, 1, 4, 5, 2, 2),
          (10, 0, -2, 0.5, 1, 2, 0.25, 0.25), (0, 1, 0.6, 2, 3, -1, 1.5, 1.5), (1, 1, 1, 0, 20, 4, 0.8, 0.8)]:
    add_pq('proportional-A-p-eq-q', d)


# ---------------------------------------------------------------- procedure 43, acceleration unknown
# From the base (vb at tb, at xb): point 1 at xRef at time t1, point 2 at x
# at C t1. With u = t1 - tb and w = C u + (C - 1) tb:
# (x - xb - vb w) u^2 = (xRef - xb - vb u) w^2, a cubic in u; each real root
# u ≠ 0 gives a = 2 (xRef - xb - vb u)/u^2. A root u = 0 (vb = 0 makes the
# cubic a quadratic; tb = 0 makes u = 0 a double root) is no answer.
def subst_a(vb, tb, xb, C, xRef, x):
    D = (C - 1) * tb
    X, Xr = x - xb, xRef - xb
    # (X - vb (C u + D)) u^2 - (Xr - vb u) (C u + D)^2, coefficients from u^3 down
    c3 = -vb * C + vb * C * C
    c2 = X - vb * D - Xr * C * C + vb * 2 * C * D
    c1 = -Xr * 2 * C * D + vb * D * D
    c0 = -Xr * D * D
    cs = [c3, c2, c1, c0]
    while cs and cs[0] == 0:
        cs.pop(0)
    while cs and cs[-1] == 0:  # roots u = 0
        cs.pop()
    if len(cs) <= 1:
        return []
    # The real roots exactly (sympy's isolation over the rationals), each
    # once, then at 40 digits.
    uu = sympy.Symbol('u')
    roots = set(sympy.Poly([sympy.Rational(c.numerator, c.denominator) for c in cs], uu).real_roots())
    acc = []
    for r in roots:
        u = mp.mpf(str(sympy.N(r, 50)))
        a = 2 * (mpf(Xr) - mpf(vb) * u) / (u * u)
        if not any(abs(a - b) <= mp.mpf('1e-25') * (1 + abs(a)) for b in acc):
            acc.append(a)
    return sorted(s17(a) for a in acc)


def add_subst(family, vb, tb, xb, C, a, u):
    """Data built from a motion with acceleration a whose point 1 is u after
    the base; the answer lists every acceleration the data allow."""
    vb, tb, xb, C, a, u = [Fr(str(v)) for v in (vb, tb, xb, C, a, u)]
    w = C * u + (C - 1) * tb
    xRef = xb + vb * u + a / 2 * u * u
    x = xb + vb * w + a / 2 * w * w
    accs = subst_a(vb, tb, xb, C, xRef, x)
    assert any(abs(v - float(a)) <= 1e-12 * (1 + abs(float(a))) for v in accs), (accs, a)
    add(family, 'subst-a-time-factor', ' '.join(typed(v) for v in (vb, tb, xb, C, xRef, x)), {'a': accs})


for vb, tb, xb, C, a, u in [(1, 2, 0, 2, -4, 0.5), (2, 2, 0, 1.5, -3.8, 1), (1, 1, 5, 3, 0.25, 2), (4, 1, 5, 2, 0.3, 3),
                            (-1, 2, 0, 1.5, 1.5, 1), (3, -1, 2, 2, -2, 4), (0.5, 2, 1, 3, 0.1875, 2), (2, 3, 0, 2, 1, 1)]:
    add_subst('subst-a', vb, tb, xb, C, a, u)
for tb, xb, C, a, u in [(2, 5, 2, 2, -0.5), (1, 0, 3, 4, 1), (2, 1, 1.5, -2, 2), (-1, 3, 2, 0.5, 3), (3, -2, 2, 1.2, 1.5)]:
    add_subst('subst-a-vb0', 0, tb, xb, C, a, u)
for vb, xb, C, a, u in [(4, 5, 2, 0.3, 3), (2, 0, 3, -1, 2), (1, 10, 2, 2, 1), (-3, 0, 1.5, 4, 2), (5, 2, 4, -0.8, 1.25),
                        (0.5, 1, 2, 1, 0.5)]:
    add_subst('subst-a-tb0', vb, 0, xb, C, a, u)


# ---------------------------------------------------------------- the interval list
# a, vi, vf, Δt, Δx, Δv of one interval of uniform acceleration. Judged are
# the quantities neither typed nor fixed by two typed values alone (see the
# runner); the rows are built from motions with Δt > 0 and one answer.
def interval_row(family, typed_data, motion, klass='answer'):
    a, vi, dt = motion
    vf = vi + a * dt
    dx = vi * dt + a * dt * dt / 2
    exact = {'a': a, 'vi': vi, 'vf': vf, 'Dt': dt, 'Dx': dx, 'Dv': vf - vi}
    names = [item.split('=')[0].strip() for item in typed_data]
    judged = {k: v for k, v in exact.items() if k not in names}
    for key, pair in (('Dt', ('ti', 'tf')), ('Dx', ('xi', 'xf')), ('Dv', ('vi', 'vf'))):
        if pair[0] in names and pair[1] in names or key.lower() in names:
            judged.pop(key, None)
    add(family, 'interval', ', '.join(typed_data),
        {k: s17(v) for k, v in judged.items()} if klass != 'refuse' else {}, klass)


def ty(v):
    return typed(Fr(v))


for a, vi, dt, ti, xi in [(Fr(3), Fr(-7), Fr(6), Fr(0), Fr(12)), (Fr(2), Fr(2), Fr(4), Fr(1), Fr(0)),
                          (Fr(-1, 10), Fr(3, 10), Fr(3), Fr(2), Fr(5)), (Fr(98, 10), Fr(0), Fr(5, 2), Fr(0), Fr(100)),
                          (Fr(-98, 10), Fr(20), Fr(3), Fr(0), Fr(0)), (Fr(-2), Fr(7), Fr(7, 4), Fr(10), Fr(3))]:
    vf, dx = vi + a * dt, vi * dt + a * dt * dt / 2
    tf, xf = ti + dt, xi + dx
    m = (a, vi, dt)
    combos = [
        ['a = ' + ty(a), 'vi = ' + ty(vi), 'vf = ' + ty(vf)],
        ['ti = ' + ty(ti), 'tf = ' + ty(tf), 'vi = ' + ty(vi), 'vf = ' + ty(vf)],
        ['dt = ' + ty(dt), 'vi = ' + ty(vi), 'vf = ' + ty(vf)],
        ['dx = ' + ty(dx), 'vi = ' + ty(vi), 'vf = ' + ty(vf)],
        ['xi = ' + ty(xi), 'xf = ' + ty(xf), 'vi = ' + ty(vi), 'vf = ' + ty(vf)],
        ['a = ' + ty(a), 'vi = ' + ty(vi), 'dt = ' + ty(dt)],
        ['a = ' + ty(a), 'vf = ' + ty(vf), 'ti = ' + ty(ti), 'tf = ' + ty(tf)],
        ['a = ' + ty(a), 'dt = ' + ty(dt), 'dx = ' + ty(dx)],
        ['a = ' + ty(a), 'xi = ' + ty(xi), 'xf = ' + ty(xf), 'dt = ' + ty(dt)],
        ['vi = ' + ty(vi), 'dt = ' + ty(dt), 'dx = ' + ty(dx)],
        ['vf = ' + ty(vf), 'ti = ' + ty(ti), 'tf = ' + ty(tf), 'dx = ' + ty(dx)],
    ]
    for c in combos:
        if any(not finite(Fr(item.split('=')[1])) for item in c):
            continue
        # vi = -vf with Δx given fixes no interval: left to the families below.
        if vi + vf == 0 and any(item.startswith(('dx', 'xi')) for item in c):
            continue
        interval_row('interval', c, m)
# No motion fits the data.
for c in [['ti = 2', 'tf = 2', 'xi = 1', 'xf = 4'], ['a = 0', 'vi = 3', 'vf = 5'], ['dx = 4', 'vi = 6', 'vf = -6'],
          ['ti = 1', 'tf = 1', 'vi = 2', 'vf = 3'], ['a = 2', 'dt = 0', 'dx = 5'], ['xi = 0', 'xf = 3', 'vi = 0', 'vf = 0'],
          ['a = 0', 'ti = 0', 'tf = 2', 'dv = 1']]:
    interval_row('interval-no-motion', c, (Fr(0), Fr(0), Fr(1)), 'refuse')
# Several motions fit: what stays open has no single value.
for c in [['xi = 0', 'xf = 0', 'vi = 6', 'vf = -6'], ['dx = 0', 'vi = 6', 'vf = -6'], ['xi = 2', 'xf = 2', 'vi = 3', 'vf = -3'],
          ['a = 0', 'vi = 4', 'vf = 4'], ['dx = 0', 'vi = -2.5', 'vf = 2.5']]:
    interval_row('interval-undetermined', c, (Fr(0), Fr(0), Fr(1)), 'refuse')

# ---------------------------------------------------------------- added later: new rows go last, so that
# the ids of the rows before them stay.

# Code 32 (A tan θ0 + B u = C with D tan θ0 + E w = F, u = w^2) where its
# quadratic in tan θ0 loses its leading coefficient B D^2: D = 0 (w = F/E
# from the second equation) or B = 0 (tan θ0 = C/A from the first). One
# launch each.
for T, w in [(Fr(2), Fr(1, 5)), (Fr(1, 2), Fr(1, 10)), (Fr(-1, 4), Fr(1, 8)), (Fr(3, 4), Fr(1, 20)), (Fr(1), Fr(1, 50))]:
    for A, B, E in [(Fr(5), Fr(-1225, 10), Fr(1)), (Fr(10), Fr(-490), Fr(4))]:
        C, F = A * T + B * w * w, E * w
        add('launch-32-D0', 'launch-system-32', ', '.join(typed(x) for x in (A, B, C, Fr(0), E, F)),
            {'solutions': [launch(T, w)]})
    for A, D, E in [(Fr(2), Fr(3), Fr(5)), (Fr(-4), Fr(1), Fr(10))]:
        C, F = A * T, D * T + E * w
        add('launch-32-B0', 'launch-system-32', ', '.join(typed(x) for x in (A, Fr(0), C, D, E, F)),
            {'solutions': [launch(T, w)]})


# ---------------------------------------------------------------- crossings of steep launches
# Two launches (t0 x0 y0 v0 θ0 each, g = 9.8): y = P(x) for each, the
# crossings where P1 - P2 = 0, each with the instants at which launch 1 and
# launch 2 pass there.
def crossings(l1, l2):
    def traj(t0, x0, y0, v0, th):
        r = mp.radians(mpf(th))
        vx, vy = mpf(v0) * mp.cos(r), mpf(v0) * mp.sin(r)
        a2 = -mpf(G) / (2 * vx * vx)
        return (mpf(y0) - vy / vx * mpf(x0) + a2 * mpf(x0) ** 2, vy / vx - 2 * a2 * mpf(x0), a2), vx
    (p1, vx1), (p2, vx2) = traj(*l1), traj(*l2)
    a, b, c = p1[2] - p2[2], p1[1] - p2[1], p1[0] - p2[0]
    disc = b * b - 4 * a * c
    if disc <= 0:
        return []
    out = []
    for sgn in (-1, 1):
        x = (-b + sgn * mp.sqrt(disc)) / (2 * a)
        out.append([s17(mpf(l1[0]) + (x - mpf(l1[1])) / vx1), s17(mpf(l2[0]) + (x - mpf(l2[1])) / vx2)])
    return sorted(out)


for th1 in (88.5, 89, 89.5, 89.9):
    for l2 in [(0, 5, 0, 20, 60), (0.5, -3, 2, 25, 80), (1, 2, 10, 15, 89.3), (0, -1, 0, 40, 88)]:
        l1 = (0, 0, 0, 30, th1)
        cr = crossings([Fr(str(v)) for v in l1], [Fr(str(v)) for v in l2])
        add('crossing-steep', 'crossing', ' '.join(str(v) for v in l1 + l2), {'crossings': cr} if cr else {},
            'answer')


# Collisions (26) with body 2's collision time, or its launch angle, given.
def cos_sin(degrees):
    """cos and sin of an angle in degrees, exact at multiples of 90°."""
    if degrees % 90 == 0:
        k = int(degrees // 90) % 4
        return [(1, 0), (0, 1), (-1, 0), (0, -1)][k]
    r = mp.radians(mpf(degrees))
    return mp.cos(r), mp.sin(r)


def collision_lines(x0, y0, v0, th0, T0, X0, Y0):
    """Dx = ax + bx tc and Dy = ay + by tc: from body 2's launch point, fallen
    freely since T0, to body 1 at tc."""
    c, s_ = cos_sin(th0)
    g, T0m = mpf(G), mpf(T0)
    return (mpf(x0 - X0), mpf(v0) * c, mpf(y0 - Y0) + g * T0m * T0m / 2, mpf(v0) * s_ - g * T0m)


def add_collision_at_time(family, d):
    x0, y0, v0, th0, T0, X0, Y0, tc = [Fr(str(v)) for v in d]
    ax, bx, ay, by = collision_lines(x0, y0, v0, th0, T0, X0, Y0)
    tau = mpf(tc - T0)
    data = ' '.join(str(v) for v in d)
    if not tau > 0:
        add(family, 'collision-at-time', data, {}, 'refuse')
        return
    dx, dy = ax + bx * mpf(tc), ay + by * mpf(tc)
    # Body 1 where body 2 falls from rest: no launch, and no angle.
    if dx == 0 and dy == 0:
        add(family, 'collision-at-time', data, {}, 'refuse')
        return
    add(family, 'collision-at-time', data, {'V0': s17(mp.hypot(dx, dy) / tau), 'q2': s17(deg(mp.atan2(dy, dx)))})


def add_collision_at_angle(family, d):
    """Dx = P cos Θ2 and Dy = P sen Θ2 with P = V (tc - T0) > 0: linear in tc."""
    x0, y0, v0, th0, T0, X0, Y0, Th = [Fr(str(v)) for v in d]
    ax, bx, ay, by = collision_lines(x0, y0, v0, th0, T0, X0, Y0)
    c, s_ = cos_sin(Th)
    den, num = bx * s_ - by * c, ay * c - ax * s_
    data = ' '.join(str(v) for v in d)
    if den == 0:
        add(family, 'collision-at-angle', data, {}, 'refuse')
        return
    tc = num / den
    P = (ax + bx * tc) / c if abs(c) >= abs(s_) else (ay + by * tc) / s_
    tau = tc - mpf(T0)
    # P within the 40 digits' rounding of 0 is a speed 0: no launch.
    if not (tau > 0 and P > mp.mpf(10) ** -30 * (abs(ax) + abs(ay) + abs(bx * tc) + abs(by * tc))):
        add(family, 'collision-at-angle', data, {}, 'refuse')
        return
    add(family, 'collision-at-angle', data, {'V0': s17(P / tau), 'tc': s17(tc)})


for d in [(0, 0, 20, 45, 0.5, 30, 0, 2), (0, 0, 20, 45, 0, 10, 50, 1), (0, 5, 15, 30, 1, 40, 0, 2.5), (0, 0, 25, 70, 0, -20, 0, 3),
          (0, 0, 20, 90, 0.5, 0, 0, 2), (0, 0, 20, 45, 2, 30, 0, 2), (0, 0, 20, 45, 1, 30, 0, 0.5)]:
    add_collision_at_time('collision-at-time', d)
for d in [(0, 0, 20, 45, 0.5, 30, 0, 120), (0, 0, 20, 45, 0, 10, 50, -60), (0, 5, 15, 30, 1, 40, 0, 150),
          (0, 0, 25, 70, 0, -20, 0, 60), (0, 0, 20, 45, 3, 30, 0, 120), (0, 0, 20, 45, 0, 30, 0, 45)]:
    add_collision_at_angle('collision-at-angle', d)
# Body 2 at body 1's horizontal speed: the heights alone fix the time; both
# vertical from one x: no single time.
for d in [(0, 10, 20, 0, 0.5, 10, 5, 0), (0, 0, 20, 60, 1, 10, 0, 60), (0, 30, 10, 0, 1, 10, 25, 0),
          (0, 0, 20, 90, 0.5, 0, 0, 90), (0, 0, 20, 90, 0.5, 0, 10, 90)]:
    add_collision_at_angle('collision-at-angle-same-vx', d)


# Body 2 thrown from above body 1's path: the hits need downward angles.
for d in [(0, 0, 20, 45, 0, 10, 50, 30), (0, 0, 20, 60, 0.5, 20, 40, 25), (0, 0, 15, 30, 0, -10, 30, 20),
          (0, 0, 25, 50, 1, 5, 60, 35)]:
    add_collision('collision-from-above', d)


# Procedure 51 with two accelerations A of opposite signs: the middle
# coefficient of the quadratic in A is 0 (the roots' sum is 2 a1/q - K/q (1/tau1
# + 1/tau2) = 0), so that a datum moved by its rounding may give the roots back
# in the other order.
found = 0
for a1 in (Fr(1), Fr(2), Fr(-3, 2)):
    for q in (Fr(2), Fr(1, 2), Fr(-3, 2)):
        for p_ in (Fr(1, 2), Fr(2)):
            for V0, B1 in [(Fr(2), Fr(2)), (Fr(3), Fr(-1)), (Fr(1), Fr(4))]:
                K = q * V0 - B1
                c1 = B1 - p_ * V0 + p_ * K / (2 * q)
                c2 = a1 / 2 * (1 - p_ / q)
                if K == 0 or c2 == 0:
                    continue
                c0 = -K * c1 / (2 * a1)
                X0 = Fr(5, 2)
                A1 = p_ * X0 + c0
                if not finite(A1) or c1 * c1 - 4 * c2 * c0 <= 0 or c0 == 0 or found >= 8:
                    continue
                found += 1
                add_pq('proportional-A-symmetric', (A1, B1, a1, 0, X0, V0, p_, q))


# The mover at rest (u = 0): the quadratic in T has no middle term, its roots
# are ±T; from the mover's own point the launch never comes back to it.
for d in [(0, 5, 20, 30, 0), (1, -3, 10, 45, 0), (0, 10, 0, 60, 0), (2, 0, 12.5, 15, 0), (0, -7, 3, 80, 0),
          (0, 0, 0, 45, 0)]:
    add_meeting('meet-mover-at-rest', d)


# Procedure 43 with the acceleration unknown from two points at known
# positions dt apart (data: vb tb xb xRef x dt). With u the time from the
# base to point 1, a = 2 (Xr - vb u)/u^2 and
# (X - Xr + vb dt) u^2 + (vb dt^2 - 2 Xr dt) u - Xr dt^2 = 0 (X, Xr from xb):
# each real root u ≠ 0 gives one acceleration; a vanished leading
# coefficient leaves one, Xr = 0 makes u = 0 a root that is no answer.
def add_subst_dt(family, vb, tb, xb, a, u, dt):
    vb, tb, xb, a, u, dt = [Fr(str(v)) for v in (vb, tb, xb, a, u, dt)]
    xRef = xb + vb * u + a / 2 * u * u
    x = xb + vb * (u + dt) + a / 2 * (u + dt) ** 2
    X, Xr = x - xb, xRef - xb
    us = rel_roots(X - Xr + vb * dt, vb * dt * dt - 2 * Xr * dt, -Xr * dt * dt) or []
    accs = sorted({s17(2 * (mpf(Xr) - mpf(vb) * w) / (w * w)) for w in us if w != 0})
    assert any(abs(v - float(a)) <= 1e-12 * (1 + abs(float(a))) for v in accs), (accs, a)
    add(family, 'subst-a-interval', ' '.join(typed(v) for v in (vb, tb, xb, xRef, x, dt)), {'a': accs})


for vb, tb, xb, a, u, dt in [(1, 0, 0, 2, 1, 1), (2, 1, 5, -1.5, 2, 0.5), (-3, 2, 1, 4, 0.5, 2), (0, 0, 0, 9.8, 1, 1),
                             (5, -1, 10, -9.8, 0.2, 0.4), (0.5, 3, -2, 0.25, 4, 2)]:
    add_subst_dt('subst-a-dt', vb, tb, xb, a, u, dt)
# X - Xr + vb dt = dt (2 vb + a u + a dt/2) = 0: u = -(2 vb/a + dt/2).
for vb, tb, xb, a, dt in [(1, 0, 0, 2, 2), (2, 1, 3, -4, 3), (-1, 0, 5, 0.5, 2), (3, 2, 0, 1.5, 4)]:
    a_, vb_, dt_ = Fr(str(a)), Fr(str(vb)), Fr(str(dt))
    add_subst_dt('subst-a-dt-linear', vb, tb, xb, a, -(2 * vb_ / a_ + dt_ / 2), dt)
# Point 1 at the base position: u = 0 is a root.
for vb, tb, xb, a, dt in [(2, 0, 0, -2, 1), (3, 1, 4, -1, 2), (-1, 2, 1, 0.5, 3)]:
    a_, vb_ = Fr(str(a)), Fr(str(vb))
    add_subst_dt('subst-a-dt-at-base', vb, tb, xb, a, -2 * vb_ / a_, dt)



# Procedure 51 with any one of body 2's data unknown (data: A1 B1 a1 T0 X0 V0 A p q, "?" the unknown). Both
# conditions solved together by sympy in the unknown y and t: x(t) = p X(t), v(t) = q V(t) with
# X = X0 + V0 (t - T0) + A/2 (t - T0)^2. `None` when the solutions form a family (no single value).
def proportional(d, missing):
    names = ['T0', 'X0', 'V0', 'A']
    y, t = sympy.symbols('y t')
    A1, B1, a1, T0, X0, V0, A, p_, q = [sympy.Rational(str(v)) if v != '?' else y for v in d]
    tau = t - T0
    eqs = [A1 + B1 * t + a1 / 2 * t ** 2 - p_ * (X0 + V0 * tau + A / 2 * tau ** 2),
           B1 + a1 * t - q * (V0 + A * tau)]
    sols = sympy.solve(eqs, [y, t], dict=True)
    out = []
    for s in sols:
        if y not in s or t not in s or s[y].free_symbols or s[t].free_symbols:
            return None
        if not (s[y].is_real and s[t].is_real):
            continue
        out.append((s17(mpf(sympy.N(s[y], 40))), s17(mpf(sympy.N(s[t], 40)))))
    return sorted(set(out))


def add_proportional(family, d):
    d = [v if v == '?' else Fr(str(v)) for v in d]
    missing = ['T0', 'X0', 'V0', 'A'][[i for i, v in enumerate(d[3:7]) if v == '?'][0]]
    sols = proportional(d, missing)
    assert sols is not None, d
    data = ' '.join(v if v == '?' else typed(v) for v in d)
    expect = {missing: sorted({s[0] for s in sols}), 't': sorted({s[1] for s in sols})} if sols else {}
    add(family, 'proportional', data, expect, 'answer' if sols else 'refuse')


def mirrored_and_scaled(d):
    """The problem itself, its mirror image (every position, velocity and acceleration negated: the same
    instants) and the same scaled by ten (positions, velocities and accelerations: the same instants)."""
    def scaled(k):
        return [v if (v == '?' or i in (3, 7, 8)) else Fr(str(v)) * k for i, v in enumerate(d)]
    return [list(d), scaled(-1), scaled(10)]


# Both velocities change alike (a1 = q A): v = q V fixes V0 (or T0) alone and x = p X the instants, a
# quadratic in t that loses its leading term where a1 = p A as well (both bodies uniform).
for d in [(0, 10, 0, 0, 10, '?', 0, 0.5, 1), (5, -2, 0, 1, -4, '?', 0, 2, 0.5), (0, 4, 2, 0, 1, '?', 1, 0.5, 2),
          (3, 1, -1.5, -0.5, 2.5, '?', -3, 1.5, 0.5), (-2, 6, 0.5, 1, 10, '?', 0.25, -1, 2),
          (1, 3, 0, 0, 4, '?', 0, 0.25, -1), (0, 2, 1, 0, -6, '?', 1, 1, 1), (0, 1, 4, 0, 1, '?', 2, 2, 2)]:
    for m in mirrored_and_scaled(d):
        add_proportional('proportional-V0-same-accel', m)
# a1 = q A typed so that q A is not a1 in binary (3 * 0.1, 0.7 * 0.3): the same equations.
for d in [(0, 2, 0.3, 0, 1, '?', 0.1, 0.5, 3), (1, -1, 0.21, 0.5, 3, '?', 0.3, 2, 0.7),
          (2, 0.5, 0.3, 0, 5, '?', 0.1, 1, 3), (0, 1, 0.3, '?', 2, 1, 0.1, 0.5, 3)]:
    for m in mirrored_and_scaled(d):
        add_proportional('proportional-same-accel-rounded', m)
for d in [(0, 4, 2, '?', 1, 3, 1, 0.5, 2), (3, 1, -1.5, '?', 2.5, 1, -3, 1.5, 0.5), (-2, 6, 0.5, '?', 10, 2, 0.25, -1, 2),
          (0, 2, 1, '?', -6, 5, 1, 1, 1), (1, 0, 2, '?', 0.5, 1, 4, 4, 0.5)]:
    for m in mirrored_and_scaled(d):
        add_proportional('proportional-T0-same-accel', m)
# v1(T0) = q V0: A = a1/q makes v = q V hold at every instant; x = p X gives them.
for d in [(0, 10, 0, 0, 10, 10, '?', 0.5, 1), (5, -2, 0, 1, -4, -4, '?', 2, 0.5), (0, 4, 2, 0, 1, 2, '?', 0.5, 2),
          (3, 1, -1.5, 1, 2.5, -1, '?', 1.5, 0.5), (1, 3, 0, 0, 2, -3, '?', 0.25, -1)]:
    for m in mirrored_and_scaled(d):
        add_proportional('proportional-A-level', m)
# The velocities never match (uniform, unequal): no V0, X0 or T0 exists.
for d in [(0, 10, 0, '?', 10, 5, 0, 0.5, 1), (0, 10, 0, 0, '?', 5, 0, 0.5, 1), (0, 10, 0, 0, 1, '?', 0, 0.5, 0)]:
    add_proportional('proportional-never', d)


# Crossings of two launches at one horizontal speed (mirror images, or one the other's reverse): the trajectories'
# x^2 terms cancel and one crossing is left, or none where the paths are parallel. Each launch t0 x0 y0 v0 θ0; the
# crossings where P1(x) = P2(x), each with the instants of launch 1 and launch 2 there.
def crossings_of(l1, l2):
    def traj(t0, x0, y0, v0, th):
        c, s_ = cos_sin(th)
        vx, vy = mpf(v0) * c, mpf(v0) * s_
        a2 = -mpf(G) / (2 * vx * vx)
        return (mpf(y0) - vy / vx * mpf(x0) + a2 * mpf(x0) ** 2, vy / vx - 2 * a2 * mpf(x0), a2), vx
    (p1, vx1), (p2, vx2) = traj(*l1), traj(*l2)
    a, b, c = p1[2] - p2[2], p1[1] - p2[1], p1[0] - p2[0]
    size = abs(p1[2]) + abs(p1[1]) + abs(p1[0])
    if abs(a) <= mp.mpf('1e-30') * size:
        xs = [] if abs(b) <= mp.mpf('1e-30') * size else [-c / b]
    else:
        disc = b * b - 4 * a * c
        xs = [] if disc < 0 else [(-b + sg * mp.sqrt(disc)) / (2 * a) for sg in (-1, 1)]
    return sorted([s17(mpf(l1[0]) + (x - mpf(l1[1])) / vx1), s17(mpf(l2[0]) + (x - mpf(l2[1])) / vx2)] for x in xs)


def add_crossing(family, l1, l2):
    for a, b in ((l1, l2), (l2, l1)):  # and with the bodies swapped
        cr = crossings_of([Fr(str(v)) for v in a], [Fr(str(v)) for v in b])
        add(family, 'crossing', ' '.join(str(v) for v in a + b), {'crossings': cr} if cr else {}, 'answer')


for th in (75, 60, 45, 30, 80.5, 15):
    for d, v, t2 in [(10, 20, 0), (5, 30, 0.5), (20, 25, 0)]:
        add_crossing('crossing-mirrored', (0, -d, 0, v, th), (t2, d, 0, v, 180 - th))
# Scaled: four times the distances, twice the speeds and the times.
for th in (75, 30):
    add_crossing('crossing-mirrored', (0, -40, 0, 40, th), (0, 40, 0, 40, 180 - th))
# Parallel paths: one launch the other's reverse from a point above it; they never meet.
for th, h in [(60, 5), (45, 2), (30, 10), (75, 0.5)]:
    add_crossing('crossing-parallel', (0, 0, 0, 20, th), (0, 0, h, 20, th - 180))


# Collisions (26) with body 2's launch angle given, parallel to body 1's launch (the relative motion never passes
# through body 1), or asking a launch backwards (a negative speed): no hit. And their mirror images.
for d in [(0, 0, 20, 45, 0, 10, 5, 45), (0, 0, 20, 45, 0, 10, 0, -30), (0, 0, 15, 60, 0, -5, 3, 60), (0, 2, 25, 30, 0, 8, 0, 30),
          (0, 0, 20, 45, 0, 10, 0, 150), (0, 0, 20, 45, 0, 30, 0, 135)]:
    x0, y0, v0, th0, T0, X0, Y0, Th = d
    add_collision_at_angle('collision-at-angle-parallel-or-back', d)
    add_collision_at_angle('collision-at-angle-parallel-or-back', (-x0, y0, v0, 180 - th0, T0, -X0, Y0, 180 - Th))


# Code 32 with E = 0: the second equation D tan θ0 = F alone fixes the angle, the first w^2; both signs of w answer
# (v0 < 0: the launch backwards). Code 30 with D = 0: a horizontal launch, u = C/B, and its reverse.
for A, B, C, D, F in [(Fr(10), Fr(-490), Fr(-4), Fr(1), Fr('0.5773502691896258')), (Fr(2), Fr('-4.9'), Fr(1), Fr(2), Fr(1)),
                      (Fr(1), Fr(-1), Fr(0), Fr(-1), Fr('0.25')), (Fr(5), Fr(20), Fr(10), Fr(4), Fr(-2))]:
    T = F / D
    w2 = (C - A * T) / B
    sols = []
    if w2 > 0:
        v0 = mp.sqrt(1 + mpf(T) ** 2) / mp.sqrt(mpf(w2))
        th = deg(mp.atan(mpf(T)))
        sols = sorted([[s17(v0), s17(th)], [s17(-v0), s17(th)]])
    add('launch-32-E0', 'launch-system-32', ', '.join(typed(x) for x in (A, B, C, D, Fr(0), F)),
        {'solutions': sols} if sols else {}, 'answer' if sols else 'refuse')
for A, B, C in [(Fr(20), Fr(-1960), Fr(-10)), (Fr(3), Fr('-4.9'), Fr('-0.2')), (Fr(0), Fr(2), Fr('0.5')), (Fr(1), Fr(4), Fr(-1))]:
    u = C / B
    sols = sorted([[s17(1 / mp.sqrt(mpf(u))), 0.0], [s17(-1 / mp.sqrt(mpf(u))), 0.0]]) if u > 0 else []
    add('launch-30-D0', 'launch-system-30', ', '.join(typed(x) for x in (A, B, C, Fr(0))),
        {'solutions': sols} if sols else {}, 'answer' if sols else 'refuse')


# Procedure 43 from rest with point 2 at the base position: u = t1 - tb a double root of the quadratic the cubic
# becomes; and a quadratic whose leading term vanishes (C^2 Xr = X). Each with its mirror image and scaled by ten.
def add_subst_typed(family, vb, tb, xb, C, xRef, x):
    for k in (1, -1, 10):
        vals = [Fr(str(vb)) * k, Fr(str(tb)), Fr(str(xb)) * k, Fr(str(C)), Fr(str(xRef)) * k, Fr(str(x)) * k]
        accs = subst_a(*vals)
        add(family, 'subst-a-time-factor', ' '.join(typed(v) for v in vals), {'a': accs} if accs else {},
            'answer' if accs else 'refuse')


for tb, C, xRef in [(1, 4, 3.3), (1, 2, 0.15), (2, 3, 1.5), (0.5, 1.5, 2), (1, 0.5, 0.3), (3, 2, 10)]:
    add_subst_typed('subst-a-double', 0, tb, 0, C, xRef, 0)
for tb, xb, C, xRef, x in [(1, 5, 0.5, 6.225, 5.30625), (2, 0, 2, 1, 4), (1, 1, 3, 2, 10), (0.5, -2, 0.5, 2, -1.5)]:
    add_subst_typed('subst-a-linear', 0, tb, xb, C, xRef, x)


# Relation 47 and 48 at a tangency: x - K X - D = (a1 - K a2)/2 (t - t0)^2, one instant. With the bodies swapped
# (X - x = -C), the mirror image and scaled by ten.
for a1, t0, A2, B2, a2, C in [(0.4, 17, 5, 4, 0, 0), (-9.8, 3, 0, 2, 0, 10), (2, 2.5, 1, -1, 0.5, -7.5), (0.3, 0.5, 2, 1, 0.1, 0),
                              (1, 12, 100, 0, 0, 3), (-2, 1.5, -4, 3, 0, 0.5)]:
    a1, t0, A2, B2, a2, C = [Fr(str(v)) for v in (a1, t0, A2, B2, a2, C)]
    c2 = (a1 - a2) / 2
    B1 = B2 - 2 * c2 * t0
    A1 = A2 + C + c2 * t0 * t0
    for k in (1, -1, 10):
        add_relation('relation-x-tangent', 'x-difference', tuple(v * k for v in (A1, B1, a1, A2, B2, a2, C)))
    add_relation('relation-x-tangent', 'x-difference', (A2, B2, a2, A1, B1, a1, -C))


more = 'answer-or-refuse'
# The interval list with more data than its combinations take: the procedure answers only the combinations it
# lists (other sets, and counts other than 3 or 4, are refused as such), so consistent ones are answer-or-refuse;
# inconsistent ones, no time over a displacement and a displacement past the turn are refused.
interval_row('interval-more-data', ['vi = 0', 'vf = 10', 'a = 2', 'dx = 25'], (Fr(2), Fr(0), Fr(5)), more)
interval_row('interval-more-data', ['xi = 0', 'xf = 0', 'vi = 10', 'vf = -10', 'a = -9.8'], (Fr(-98, 10), Fr(10), Fr(100, 49)), more)
interval_row('interval-more-data', ['a = 3', 'vi = -7', 'dt = 6', 'dx = 12'], (Fr(3), Fr(-7), Fr(6)), more)
interval_row('interval-more-data', ['ti = 1', 'tf = 5', 'dt = 4', 'vi = 2', 'a = 2'], (Fr(2), Fr(2), Fr(4)), more)
interval_row('interval-more-data', ['vi = 20', 'vf = 0', 'dx = 40', 'dv = -20'], (Fr(-5), Fr(20), Fr(4)), more)
interval_row('interval-more-data', ['vi = 0', 'vf = -10', 'a = -2', 'dx = -25'], (Fr(-2), Fr(0), Fr(5)), more)
interval_row('interval-more-data', ['vi = 0', 'vf = 100', 'a = 20', 'dx = 250'], (Fr(20), Fr(0), Fr(5)), more)
for c in [['vi = 0', 'vf = 10', 'a = 2', 'dx = 30'], ['ti = 2', 'tf = 2', 'xi = 1', 'xf = 4', 'vi = 3'], ['dt = 0', 'dx = 3'],
          ['ti = 0', 'tf = 3', 'dt = 2', 'vi = 1', 'a = 1'], ['vi = 25', 'a = -5', 'dx = 100'], ['vi = -25', 'a = 5', 'dx = -100']]:
    interval_row('interval-inconsistent', c, (Fr(0), Fr(0), Fr(1)), 'refuse')


# Collisions (26, body 2's speed given) straight along an axis: body 1 thrown horizontally with body 2 ahead on its
# line (hits at Θ2 = 0° and 180°, where the cosine the rounding takes past 1 must not lose one), or vertically with
# body 2 on its vertical (Θ2 = ±90°, where cos 90° is not 0 in binary); with the mirror images.
for d in [(5, 10, 10, 0, 0, 10, 10, 5), (-5, 10, 10, 180, 0, -10, 10, 5), (0, 10, 10, 90, 0.5, 0, 10, 15),
          (0, 0, 10, 90, 0, 0, 5, 10), (0, 0, 20, 90, 1, 0, 10, 30), (0, 3, 12, 0, 0.5, 20, 1.775, 4)]:
    add_collision('collision-along-axis', d)


# Relation 48 at a tangency: x - C X = (a1 - C a2)/2 (t - t0)^2, one instant; with the mirror image and scaled by ten.
for a1, t0, A2, B2, a2, C in [(0.4, 17, 5, 4, 0, 2), (-9.8, 3, 1, 2, 0.5, 0.5), (2, 2.5, 1, -1, 0.5, 3), (0.3, 0.5, 2, 1, 0.1, 1.5)]:
    a1, t0, A2, B2, a2, C = [Fr(str(v)) for v in (a1, t0, A2, B2, a2, C)]
    c2 = (a1 - C * a2) / 2
    B1 = C * B2 - 2 * c2 * t0
    A1 = C * A2 + c2 * t0 * t0
    for k in (1, -1, 10):
        add_relation('relation-x-ratio-tangent', 'x-ratio', tuple(v * k for v in (A1, B1, a1, A2, B2, a2)) + (C,))

# A relation between an interval's ends without parameters: body 1's law x = A + B t + a t^2/2, a factor C of t, x
# or v (kind 1, 2, 3) from point 1 to point 2 and an increment D of t, x or v across them; the instants t1 of point 1
# of every interval of two instants (t2 = t1 is none), both conditions solved together by sympy.
def subst_relation(A, B, a, fk, C, ik, D):
    A, B, a, C, D = [sympy.Rational(str(v)) for v in (A, B, a, C, D)]
    ti, tf = sympy.symbols('ti tf')
    X = lambda t: A + B * t + a / 2 * t ** 2
    V = lambda t: B + a * t
    of = {1: lambda t: t, 2: X, 3: V}
    eqs = [of[fk](tf) - C * of[fk](ti), of[ik](tf) - of[ik](ti) - D]
    out = set()
    for sol in sympy.solve(eqs, [ti, tf], dict=True):
        t1, t2 = sympy.nsimplify(sol[ti]), sympy.nsimplify(sol[tf])
        if t1.free_symbols or t2.free_symbols or not t1.is_real or t1 == t2:
            continue
        out.add(s17(mp.mpf(str(sympy.N(t1, 40)))))
    return sorted(out)


def add_subst_relation(family, d):
    add(family, 'subst-relation', ' '.join(typed(Fr(str(v))) for v in d), {'t1': subst_relation(*d)})


# Each with its mirror image (x and its terms negated) and scaled by ten: the instants stay.
def relation_images(A, B, a, fk, C, ik, D):
    xs = ik != 1  # an increment of x or v scales with the law; one of t does not
    for k in (1, -1, 10):
        yield (A * k, B * k, a * k, fk, C, ik, D * k if xs else D)


# tf = -t1 with a displacement: the square terms cancel and the equation in t1 is linear.
for d in [(0, 10, 2, 1, -1, 2, 40), (3, -4, 0.5, 1, -1, 2, 12), (1.5, 2.5, -9.8, 1, -1, 2, -7.5)]:
    for e in relation_images(*d):
        add_subst_relation('subst-relation-linear', e)
# A double root (which the rounding of the data may make complex): tf = C t1 with dx = -B^2 (C - 1)/(2 a (C + 1)), and x(t1 + dt) = C x(t1) with
# (1 - C)^2 (B^2 - 2 a A) = -a^2 dt^2 C.
for d in [(0, 1, 0.1, 1, 3, 2, -2.5), (2, 3, 0.3, 1, 2, 2, -5), (1.25, 2, 0.4, 2, -3, 1, 10), (0, 1, 0.2, 2, -1, 1, 10),
          (0, 3, 0.1, 1, 2, 2, -15), (0, 1.5, 0.1, 1, 0.5, 2, 3.75), (4.9, 1, 0.1, 2, -2, 1, 3), (4.8, 1, 0.1, 2, -1, 1, 4)]:
    for e in relation_images(*d):
        add_subst_relation('subst-relation-double', e)
# dx = 0 with tf = C t1: t1 = 0 leaves no interval; the one answer is the other root.
for d in [(5, 4, -2, 1, 3, 2, 0), (0, 6, -1.5, 1, 2, 2, 0), (-2, -3, 0.5, 1, 0.5, 2, 0)]:
    for e in relation_images(*d):
        add_subst_relation('subst-relation-return', e)

# A launch's speed v0 found from a pair of data at a point of its path (body 1 from t0 x0 y0 at θ0; code 15: t and
# the speed, 16: x and the speed, 17: y and the speed): every v0 > 0 with an instant tau >= 0 after the launch where
# both data hold, the system solved by sympy. None: refused.
def v0_from_point(t0, x0, y0, th, code, a, b, at_rest=False):
    t0, x0, y0, th, a, b = [sympy.Rational(str(v)) for v in (t0, x0, y0, th, a, b)]
    v0, tau = sympy.symbols('v0 tau')
    g = sympy.Rational(98, 10)
    c, s = sympy.cos(th * sympy.pi / 180), sympy.sin(th * sympy.pi / 180)
    first = {15: tau - (a - t0), 16: x0 + v0 * c * tau - a, 17: y0 + v0 * s * tau - g / 2 * tau ** 2 - a}[code]
    speed = (v0 * c) ** 2 + (v0 * s - g * tau) ** 2 - b ** 2
    out = set()
    for sol in sympy.solve([first, speed], [v0, tau], dict=True):
        w, t = sol[v0], sol[tau]
        if not (w.is_real and t.is_real):
            continue
        if (sympy.N(w, 40) > 0 or (at_rest and w == 0)) and sympy.N(t, 40) >= 0:
            out.add(s17(mp.mpf(str(sympy.N(w, 40)))))
    return sorted(out)


def add_v0_point(family, d, at_rest=False):
    found = v0_from_point(*d, at_rest=at_rest)
    add(family, 'v0-from-point', ' '.join(typed(Fr(str(v))) for v in d), {'v0': found} if found else {},
        'answer' if found else 'refuse')


# Each with its mirror image (θ0 -> 180° - θ0, x -> -x) and shifted in t, x and y.
def point_images(t0, x0, y0, th, code, a, b):
    yield (t0, x0, y0, th, code, a, b)
    yield (t0, -x0, y0, 180 - th, code, -a if code == 16 else a, b)
    yield (t0 + 2, x0 + 5, y0 - 3, th, code, a + {15: 2, 16: 5, 17: -3}[code], b)


# A speed no launch at θ0 reaches at that height (a horizontal launch never rises) or at an x behind it; the speed at
# the apex, a double root.
for d in [(0, 0, 0, 0, 17, 5, 20), (0, 0, 0, -30, 17, 1, 12), (0, 0, 0, 30, 16, -10, 20), (0, 0, 0, 60, 15, 1, 4.9),
          (0, 0, 0, 0, 17, -5, 20), (0, 0, 0, 30, 16, 10, 20), (0, 0, 0, 45, 15, 2, 15)]:
    for e in point_images(*d):
        add_v0_point('v0-from-point', e)

# Collisions (26) at a given angle where body 2 would need speed 0: released from rest on body 1's path relative to
# it, no launch at any angle; refused. With the mirror images.
for d in [(0, 0, 20, 45, 0, 10, 10, 30), (0, 5, 20, 45, 0, 10, 15, 60), (0, 0, 10, 0, 0, 25, 0, -45)]:
    x0, y0, v0, th0, T0, X0, Y0, Th = d
    add_collision_at_angle('collision-at-angle-at-rest', d)
    add_collision_at_angle('collision-at-angle-at-rest', (-x0, y0, v0, 180 - th0, T0, -X0, Y0, 180 - Th))

# The range on an incline: body 1 from t0 x0 y0 with v0 at θ0 and the line through (s1, s2) from the launch point at
# β. The path, X = v0 cos θ0 τ and Y = v0 sen θ0 τ - g τ^2/2 from the launch point, meets the line at every τ >= 0
# with Y = s2 + tan β (X - s1); the instants t0 + τ, by sympy. None: refused.
def incline_range(t0, x0, y0, v0, th, s1, s2, beta):
    t0, v0, th, s1, s2, beta = [sympy.Rational(str(v)) for v in (t0, v0, th, s1, s2, beta)]
    tau = sympy.symbols('tau')
    g = sympy.Rational(98, 10)
    rad = lambda d: d * sympy.pi / 180
    X, Y = v0 * sympy.cos(rad(th)) * tau, v0 * sympy.sin(rad(th)) * tau - g / 2 * tau ** 2
    out = set()
    for r in sympy.solve(sympy.expand(Y - s2 - sympy.tan(rad(beta)) * (X - s1)), tau):
        if r.is_real and sympy.N(r, 40) >= 0:
            out.add(s17(mp.mpf(str(sympy.N(t0 + r, 40)))))
    return sorted(out)


def add_incline(family, d):
    found = incline_range(*d)
    add(family, 'incline-range', ' '.join(typed(Fr(str(v))) for v in d), {'tc': found} if found else {},
        'answer' if found else 'refuse')


# A line tangent to the path (one meeting), lines met before the launch, and the mirror images (θ0 -> 180° - θ0,
# s1 -> -s1, β -> -β), shifted in t, x and y.
for d in [(0, 0, 0, 7, 0, 0, 2.5, -45), (0, 0, 0, 20, 45, -20, -5, 0), (0, 0, 0, 20, 45, -5, 0, 80),
          (0, 0, 0, 20, 45, 0, 0, 30)]:
    t0, x0, y0, v0, th, s1, s2, beta = d
    for e in [d, (t0, -x0, y0, v0, 180 - th, -s1, s2, -beta), (t0 + 1, x0 + 3, y0 + 2, v0, th, s1, s2, beta)]:
        add_incline('incline-range', e)

# Meetings (27) of launches straight up or down, and level ones backwards (θ0 = 180°): the equation in the flight
# time loses its leading term, or its middle one; from where the mover is at t0 (no meeting: the start, or no height),
# and from elsewhere. A launch at 45° or 135° whose line passes where the mover is at t0: the root T = 0 is none.
for d in [(0, -3, 26.5, 90, -10), (0, 4, 0, 90, 2), (1, 1, 9.5, 90, 1), (0.5, -2.25, 0, 90, -4.5), (0, 5, 10, -90, 2),
          (2, 3, 0, 270, 1.5), (1.5, -6, 12, 270, -2), (0, 5, 12.5, 180, -4.5), (1, -2, 19.6, 180, 3),
          (0.5, 2.25, 0, 180, 4.5), (2, 8, 0, 180, 4), (0, 7.5, 0, 180, 7), (0, -6.5, -6.5, 45, 2),
          (0, 6.5, -6.5, 135, -2), (1, -4, -6, 45, 2)]:
    add_meeting('meet-vertical-or-level', d)

# Collisions (26) with the time given where body 2 only has to fall from rest to meet body 1 (no launch, no angle:
# refused), straight down and level, with mirror images; and one just off it (body 2 0.1 m lower: launched at 90°).
for d in [(19.5, 25.5, 14, -90, 0, 19.5, -2.5, 2), (0, 30, 10, 0, 0, 20, 30, 2), (0, 30, 10, 0, 1, 20, 15.3, 2),
          (0, 30, 10, 180, 1, -20, 15.3, 2), (0, 30, 10, 0, 1, 20, 15.2, 2)]:
    add_collision_at_time('collision-at-time-at-rest', d)

# Procedure 51 where both conditions lose their instant (a1 = q A and p = q, or v1(T0) = q V0 with A = a1/q): v = q V
# fixes the datum alone and x = p X is then a constant that is not 0 (refused), its terms cancelling in binary
# (v1(T0) = 6.5 + 3.7 T0 against q V0); with mirror images and scaled by ten.
for d in [(0, 6.5, 3.7, '?', -17.5, -4, 14.8, 0.25, 0.25), (3, 9.5, -9.8, '?', -13.5, -1, -4.9, 2, 2),
          (-5, 8.5, 2, '?', 15.5, 6, 8, 0.25, 0.25), (0, 6.5, 3.7, 0.3, -17.5, '?', 14.8, 0.25, 0.25),
          (0, 6.5, 3.7, 0.3, -17.5, 30.44, '?', 0.25, 0.25)]:
    for m in mirrored_and_scaled(d):
        add_proportional('proportional-level-never', m)

# The speed found from a point that a body released from rest also reaches: x the launch's own (the speed there is
# v0 at the launch, or that of a fall from rest along x = x0), or a y below it reached with the speed of a fall from
# rest. Both speeds are listed, 0 among them; the set-up refuses a speed 0 when it is chosen.
for d in [(2, -3, 1, 45, 16, -3, 10), (0, 0, 0, 120, 16, 0, 15), (1, 5, 2, -30, 16, 5, 7.5), (0, 0, 0, 30, 17, -4.9, 9.8),
          (1, 2, 10, 150, 17, 5.1, 9.8)]:
    add_v0_point('v0-from-point-at-rest', d, at_rest=True)

# A vertical launch from where the mover rests: every flight time meets it, each with its own speed (no single
# answer: refused, the reason not judged).
for d in [(0, 0, 20, 90, 0), (1, 0, 0, -90, 0), (0.5, 0, 7, 270, 0)]:
    add_meeting('meet-vertical-undetermined', d)

# Collisions (26) with body 2's speed given where body 2 starts where body 1 is at T0, as fast as body 1 is then:
# launched along body 1's velocity it rides with it, a hit at every instant (no single answer: refused, the reason not
# judged); the quadratic in tc vanishes whole. Level, its mirror image, and straight up.
for d in [(0, 0, 7.35, 0, 1, 7.35, -4.9, 12.25), (0, 0, 7.35, 180, 1, -7.35, -4.9, 12.25), (0, 0, 20, 90, 1, 0, 15.1, 10.2)]:
    add('collision-rides-along', 'collision', ' '.join(str(x) for x in d), {}, 'refuse')

# Collisions (26) at a given angle straight down or up from above or below body 1's launch point, at t = 0: the line
# of body 2 meets body 1's path only at its launch instant (refused); with mirror images, and one launched later.
for d in [(0, 18, 23, 30, 0, 0, 28, 270), (0, 18, 23, 150, 0, 0, 28, -90), (0, 0, 20, 60, 0, 0, -10, 90),
          (0, 0, 20, 120, 0, 0, -10, 90), (0, 18, 23, 30, 0.5, 0, 28, 270)]:
    add_collision_at_angle('collision-at-angle-at-launch', d)

print('id\tfamily\tkind\tdata\tdecimals\texpect\tclass')
for i, (family, kind, data, expect, klass) in enumerate(rows, 1):
    print('SP%04d\t%s\t%s\t%s\t3\t%s\t%s' % (i, family, kind, data, expect, klass))
