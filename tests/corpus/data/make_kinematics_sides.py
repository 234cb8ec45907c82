# Rows of kinematics-values.tsv and kinematics-position.tsv where a law
# switches at the instant asked and what it gives just before and just after
# decides the answer, in several spellings, shifted in t, mirrored in x and
# scaled by ten. Exact values in closed form (fractions).
#   python3 make_kinematics_sides.py values K05842   prints the values rows
#   python3 make_kinematics_sides.py position KP0865 prints the position rows
import sys
from fractions import Fraction as F


def num(q):
    return repr(float(q))


def obj(pairs):
    return '{' + ', '.join('"%s": %s' % (k, 'null' if v is None else num(v)) for k, v in pairs) + '}'


def text(q):
    """A number as typed: integers plainly, others as their decimal."""
    q = F(q)
    if q.denominator == 1:
        return str(q.numerator)
    return repr(float(q))


values = []


def value_row(family, law, t0, x0, v0, t, expect, klass='answer'):
    for decimals in (3, 8):
        values.append([family, 'a', law, text(t0), text(x0), text(v0), text(t), str(decimals), expect, klass])


# A speed limit reached at t: a = A until v = V, then 0; x = V^2 / (2A) at
# arrival, then V a second. At arrival a has no value (left out); later it is 0.
for A, V in ((5, 5), (2, 3), (50, 50)):
    for sign in (1, -1):
        a, w = sign * A, sign * V
        spellings = ['IIF(v<%s,%s,0)' % (text(w), text(a)) if sign > 0 else 'IIF(v>%s,%s,0)' % (text(w), text(a)),
                     '%s*(1-SGN(v-%s))/2' % (text(a), text(w)) if sign > 0 else
                     '%s*(1+SGN(v-(%s)))/2' % (text(a), text(w)),
                     ('%s-%s*STP1(0,v,%s)' % (text(a), text(a), text(w))) if sign > 0 else
                     ('%s*STP1(0,v,%s)' % (text(a), text(w)))]
        for t0 in (0, 2):
            arrive = F(w, a)
            for law in spellings:
                x = F(w * w, 2 * a)
                value_row('limit-v', law, t0, 0, 0, t0 + arrive, obj((('x', x), ('v', w))))
                value_row('limit-v', law, t0, 0, 0, t0 + arrive + 2, obj((('x', x + 2 * w), ('v', w), ('a', 0))))

# A brake that stops the body: a = -A while v > 0, then 0; it stops at
# t = v0/A having gone v0^2 / (2A), and stands there.
for A, v0 in ((2, 4), (3, 6), (20, 40)):
    for sign in (1, -1):
        a, u = -sign * A, sign * v0
        spellings = ['IIF(v>0,%s,0)' % text(a) if sign > 0 else 'IIF(v<0,%s,0)' % text(a),
                     '%s*(1+SGN(v))/2' % text(a) if sign > 0 else '%s*(1-SGN(v))/2' % text(a),
                     '%s*STP1(0,v,0)' % text(a) if sign > 0 else '%s-%s*STP1(0,v,0)' % (text(a), text(a))]
        for t0 in (0, 1):
            stop = F(-u, a)
            x = F(u * u, -2 * a)
            for law in spellings:
                value_row('brake-stop', law, t0, 0, u, t0 + stop, obj((('x', x), ('v', 0))))
                value_row('brake-stop', law, t0, 0, u, t0 + stop + 1, obj((('x', x), ('v', 0), ('a', 0))))

# A well a = -K sgn(x - X) entered from rest at X - d: it reaches X at
# t = sqrt(2d/K) with v = sqrt(2Kd) (d, K chosen so both are whole).
for K, d, X in ((2, 1, 1), (8, 4, 0), (20, 10, 5), (2, 4, 1)):
    for sign in (1, -1):
        k, c, start = K, sign * X, sign * (X - d)
        spellings = ['-%s*SGN(x-(%s))' % (text(k), text(c)), 'IIF(x<%s,%s,-%s)' % (text(c), text(k), text(k))
                     if sign > 0 else 'IIF(x>%s,-%s,%s)' % (text(c), text(k), text(k))]
        t, v = (2 * d / K) ** 0.5, (2 * K * d) ** 0.5
        assert t == int(t) and v == int(v)
        for law in spellings:
            value_row('well-x', law, 0, start, 0, int(t), obj((('x', c), ('v', sign * int(v)))))

# A pole in v met at the very instant asked: a = -1/(v + c) from rest
# reaches v = -c at t = c^2/2, where the law grows without bound.
for c in (2, 4, 20):
    for sign in (1, -1):
        law = '-1/(v+%s)' % text(c) if sign > 0 else '-1/(v-%s)' % text(c)
        for t0 in (0, 3):
            value_row('pole-v-at', law, t0, 0, 0, t0 + F(c * c, 2), '{}', 'refuse')

# A narrow kick in t on a steady push: a = P t + H exp(-((t - C)/W)^2) from
# v0, asked well after it: v and x from erf and its integral (mpmath).
def kick(P, H, C, W, v0, T):
    import mpmath as mp
    mp.mp.dps = 40
    P, H, C, W, v0, T = (mp.mpf(str(q)) for q in (P, H, C, W, v0, T))
    g = lambda s: mp.e ** (-((s - C) / W) ** 2)
    area = W * mp.sqrt(mp.pi) / 2 * (mp.erf((T - C) / W) + mp.erf(C / W))
    moment = (T - C) * area + W * W / 2 * (g(T) - g(0))
    v = v0 + P * T * T / 2 + H * area
    x = v0 * T + P * T ** 3 / 6 + H * moment
    check = v0 * T + P * T ** 3 / 6 + H * mp.quad(lambda s: (T - s) * g(s), [0, C - 8 * W, C, C + 8 * W, T])
    assert abs(check - x) < mp.mpf(10) ** -25
    return x, v


for C, W in ((7, 0.01), (7, 0.003), (3.3, 0.001)):
    for H in (40, -40):
        for sign in (1, -1):
            law = '%s*t%s%s*EXP(-((t-%s)/%s)^2)' % (text(sign * F(3, 10)), '+' if sign * H > 0 else '-', abs(H),
                                                   repr(C), repr(W))
            x, v = kick(sign * 0.3, sign * H, C, W, -sign, 12)
            value_row('kick-t', law, 0, 0, -sign, 12, obj((('x', float(x)), ('v', float(v)), ('a', sign * F(36, 10)))))

# A velocity law v(t, x) that carries the body at c from x0 until x meets X,
# where the law beyond is 0 and it stops: at t = (X - x0)/c the velocity has
# none (c before, 0 after), later it is 0 (a band's edge holds it as typed).
def velocity_row(family, law, t0, x0, t, expect):
    for decimals in (3, 8):
        values.append([family, 'v', law, text(t0), text(x0), '0', text(t), str(decimals), expect, 'answer'])


for c, x0, X in ((1, 1, 4), (10, 10, 40), (2, 0, 1)):
    for sign in (1, -1):
        C, S, E = sign * c, sign * x0, sign * X
        lo, hi = min(S, E), max(S, E)
        laws = ['%s*BAR(x,%s,%s)' % (text(C), text(lo), text(hi)),
                'IIF(x<%s,%s,0)' % (text(E), text(C)) if sign > 0 else 'IIF(x>%s,%s,0)' % (text(E), text(C)),
                ('%s-%s*STP1(0,x,%s)' % (text(C), text(C), text(E))) if sign > 0 else
                '%s*STP1(0,x,%s)' % (text(C), text(E)),
                '%s*(1-SGN(x-(%s)))/2' % (text(C), text(E)) if sign > 0 else
                '%s*(1+SGN(x-(%s)))/2' % (text(C), text(E))]
        for t0 in (0, 5):
            arrive = F(E - S, C)
            for law in laws:
                velocity_row('stop-x', law, t0, S, t0 + arrive, obj((('x', E), ('v', None))))
                velocity_row('stop-x', law, t0, S, t0 + 3 * arrive, obj((('x', E), ('v', 0))))

position = []


def position_row(family, law, t, expect):
    for decimals in (3, 8):
        position.append([family, 'x', law, '', text(t), str(decimals), expect, 'answer'])


# Flat joins: rest until T, then c (t - T)^2: v = 0 on both sides, a has
# none (0 before, 2c after).
for T, c in ((2, F(3, 2)), (1, 5), (20, F(3, 20))):
    for sign in (1, -1):
        k = sign * c
        for law in ('IIF(t<%s,0,%s*(t-%s)^2)' % (text(T), text(k), text(T)), '%s*STP(2,t,%s)' % (text(k), text(T)),
                    '%s*MAX(0,t-%s)^2' % (text(k), text(T))):
            position_row('join-flat', law, T, obj((('x', 0), ('v', 0), ('a', None))))

# Corners: at speed p until T, then at q: x = pT, v none (p before, q
# after), a none.
for T, p, q in ((2, 1, 3), (1, 2, -2), (20, 10, 30)):
    for sign in (1, -1):
        P, Q = sign * p, sign * q
        laws = ['IIF(t<%s,%s*t,%s+%s*(t-%s))' % (text(T), text(P), text(P * T), text(Q), text(T)),
                '%s*t+%s*STP1(0,t,%s)*(t-%s)' % (text(P), text(Q - P), text(T), text(T))]
        laws.append(('MAX' if Q > P else 'MIN') + '(%s*t,%s+%s*(t-%s))' % (text(P), text(P * T), text(Q), text(T)))
        for law in laws:
            position_row('corner', law, T, obj((('x', P * T), ('v', None), ('a', None))))

# The same corners as one component of a plane law, the other smooth: the
# components made of the corner's derivatives have none, the others hold.
def plane_row(family, law, law2, t, expect):
    for decimals in (3, 8):
        position.append([family, 'xy', law, law2, text(t), str(decimals), expect, 'answer'])


for T, p, q in ((1, 1, 3), (2, 2, -2)):
    for sign in (1, -1):
        P, Q = sign * p, sign * q
        for corner in ('IIF(t<%s,%s*t,%s+%s*(t-%s))' % (text(T), text(P), text(P * T), text(Q), text(T)),
                       ('MAX' if Q > P else 'MIN') + '(%s*t,%s+%s*(t-%s))' % (text(P), text(P * T), text(Q), text(T))):
            # y = t^2: y = T^2, vy = 2T, ay = 2.
            plane_row('plane-corner', corner, 't^2', T, obj((('x', P * T), ('y', T * T), ('vx', None), ('vy', 2 * T),
                                                            ('ax', None), ('ay', 2))))
            plane_row('plane-corner', 't^2', corner, T, obj((('x', T * T), ('y', P * T), ('vx', 2 * T), ('vy', None),
                                                            ('ax', 2), ('ay', None))))

if __name__ == '__main__':
    which, first = sys.argv[1], sys.argv[2]
    prefix = first.rstrip('0123456789')
    width = len(first) - len(prefix)
    n = int(first[len(prefix):])
    for i, r in enumerate(values if which == 'values' else position):
        print('\t'.join(['%s%0*d' % (prefix, width, n + i)] + r))
