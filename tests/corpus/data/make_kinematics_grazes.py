# Rows of kinematics-values.tsv for motions that graze a band edge in x, just
# fall short of it, arrive at it tangentially or start on it: the law
# A+K*BAR(x,lo,hi) (or A+K*STP(0,x,c)), a constant acceleration on each side
# of each edge, so every phase is a parabola joined to the next where x meets
# an edge as typed (exact decimals; the band holds its edges). Exact values by
# mpmath at 60 digits, each crossing a root of the phase's quadratic; the
# start is the decimals typed. Prints the rows (ids from the first argument,
# K04907 for the rows in the table) without a header.
import sys

import mpmath as mp

mp.mp.dps = 60


def s17(x):
    return '%.17g' % float(x)


class Law:
    """A + K*BAR(x, lo, hi), or A + K*STP(0, x, lo) with hi None."""

    def __init__(self, A, K, lo, hi=None):
        self.text = (A, K, lo, hi)
        self.A, self.K = mp.mpf(A), mp.mpf(K)
        self.lo = mp.mpf(lo)
        self.hi = mp.mpf(hi) if hi is not None else mp.inf

    def typed(self):
        A, K, lo, hi = self.text
        sign = '+' if not K.startswith('-') else ''
        if hi is None:
            return '%s%s%s*STP(0,x,%s)' % (A, sign, K, lo)
        return '%s%s%s*BAR(x,%s,%s)' % (A, sign, K, lo, hi)

    def edges(self):
        return [e for e in (self.lo, self.hi) if e != mp.inf]

    def inside(self, x):
        return self.lo <= x <= self.hi

    def accel(self, inside):
        return self.A + (self.K if inside else 0)


def region(law, x, v):
    """Whether the motion from (x, v) lies inside the band in the next instant."""
    for e in law.edges():
        if x == e:
            if v != 0:
                going_up = v > 0
            else:
                # at rest on the edge: the side whose own push carries it there
                a_up, a_down = law.accel(e == law.lo), law.accel(e == law.hi)
                if a_up > 0 and not a_down < 0:
                    going_up = True
                elif a_down < 0 and not a_up > 0:
                    going_up = False
                else:
                    raise ValueError('held on an edge, or pushed off it both ways')
            if e == law.lo:
                return going_up
            return not going_up
    return law.inside(x)


def motion(law, x0, v0, T):
    t, x, v = mp.mpf(0), mp.mpf(x0), mp.mpf(v0)
    T = mp.mpf(T)
    for _ in range(1000):
        ins = region(law, x, v)
        a = law.accel(ins)
        # the first instant after t at which x meets an edge and leaves the region
        best = None
        for e in law.edges():
            # x + v s + a s^2 / 2 = e
            roots = []
            if a == 0:
                if v != 0:
                    roots = [(e - x) / v]
            else:
                d = v * v + 2 * a * (e - x)
                if d >= 0:
                    r = mp.sqrt(d)
                    roots = [(-v - r) / a, (-v + r) / a]
            for s in roots:
                if s <= 0:
                    continue
                # a crossing only where the side changes there (not a tangency)
                xs = x + v * s + a * s * s / 2
                vs = v + a * s
                if vs == 0 or region(law, e, vs) == ins:
                    continue
                if best is None or s < best:
                    best = s
        if best is None or t + best >= T:
            s = T - t
            return x + v * s + a * s * s / 2, v + a * s, a
        s = best
        x, v, t = x + v * s + a * s * s / 2, v + a * s, t + s
        # land exactly on the edge
        x = min(law.edges(), key=lambda e: abs(e - x))
    raise RuntimeError('too many phases')


rows = []


def row(family, law, x0, v0, T, klass, with_a=True):
    x, v, a = motion(law, x0, v0, T)
    expect = [('x', x), ('v', v)]
    # the acceleration only where the state stands clear of every edge
    if with_a and all(abs(x - e) > mp.mpf('1e-3') for e in law.edges()):
        expect.append(('a', a))
    text = '{' + ', '.join('"%s": %s' % (k, s17(val)) for k, val in expect) + '}'
    for decimals in ('3', '8'):
        rows.append([family, 'a', law.typed(), '0', x0, v0, T, decimals, text, klass])


def typed(x):
    """A number as a student types it: 17 significant digits, trimmed."""
    return s17(x)


# A throw at A < 0 from x0 towards the lower edge lo of a band, turning d past
# it (depth > 0) or d short of it (depth < 0); and a fall at A > 0 from above
# towards the upper edge hi, turning d below it.
depths = ['1E-6', '1E-7', '1E-8', '1E-9', '1E-10', '1E-11', '1E-12']
bands = [
    # A, K, lo, hi, x0, instants after
    ('-1', '-5', '2', '3', '0', ['3', '6']),
    ('-1', '5', '2', '3', '0', ['3', '6']),
    ('-9.8', '-20', '0.5', '0.75', '0', ['0.5', '2']),
    ('-9.8', '4.9', '150', '150.5', '100', ['5', '12']),
    ('-2', '-3', '0.003', '0.004', '0', ['0.1', '0.3']),
    ('-1', '-5', '-1', '1E-3', '-4', ['3', '6']),
]
for A, K, lo, hi, x0, instants in bands:
    law = Law(A, K, lo, hi)
    for d in depths:
        for sign in (1, -1):
            top = mp.mpf(lo) + sign * mp.mpf(d)
            v0 = typed(mp.sqrt(2 * -mp.mpf(A) * (top - mp.mpf(x0))))
            for T in instants:
                row('graze-x-depth' if sign > 0 else 'graze-x-short', law, x0, v0, T, 'answer-or-refuse')

falls = [
    ('1', '5', '2', '3', '5', ['4', '8']),
    ('9.8', '-4.9', '-10', '-2', '3', ['1.5', '3']),
    ('4', '-1', '0.25', '0.5', '1', ['1', '2']),
]
for A, K, lo, hi, x0, instants in falls:
    law = Law(A, K, lo, hi)
    for d in depths:
        for sign in (1, -1):
            bottom = mp.mpf(hi) - sign * mp.mpf(d)
            v0 = typed(-mp.sqrt(2 * mp.mpf(A) * (mp.mpf(x0) - bottom)))
            for T in instants:
                row('graze-x-depth' if sign > 0 else 'graze-x-short', law, x0, v0, T, 'answer-or-refuse')

# A step STP(0,x,c) grazed at its edge.
for A, K, c, x0, instants in [('-1', '-5', '2', '0', ['3', '6']), ('-3', '2.5', '1.5', '-1', ['2', '5'])]:
    law = Law(A, K, c)
    for d in depths[::2]:
        for sign in (1, -1):
            top = mp.mpf(c) + sign * mp.mpf(d)
            v0 = typed(mp.sqrt(2 * -mp.mpf(A) * (top - mp.mpf(x0))))
            for T in instants:
                row('graze-x-depth' if sign > 0 else 'graze-x-short', law, x0, v0, T, 'answer-or-refuse')

# Arrivals that turn exactly on an edge (exact in binary: x_max = v0^2/(2|A|)).
for A, K, lo, hi, x0, v0, instants in [
    ('-1', '-5', '2', '3', '0', '2', ['2', '2.5', '4']),
    ('-2', '6', '2.25', '4', '0', '3', ['1.5', '2', '3.5']),
    ('-0.5', '-3', '0.25', '1', '0', '0.5', ['1', '1.5', '3']),
    ('1', '-3', '-2', '0.75', '1.25', '-1', ['1', '1.75', '3']),
]:
    law = Law(A, K, lo, hi)
    for T in instants:
        row('edge-arrive', law, x0, v0, T, 'answer-or-refuse')

# Starts on an edge: at rest pushed out of the band or into it, or moving.
for A, K, lo, hi, x0, v0, instants in [
    ('1', '10', '-1', '0', '0', '0', ['0.5', '2']),
    ('1', '10', '0', '1', '0', '0', ['0.5', '2']),
    ('-1', '-10', '0', '1', '0', '0', ['0.5', '2']),
    ('-1', '-10', '0', '1', '1', '0', ['0.5', '2']),
    ('2', '-1', '1', '2', '2', '0', ['0.25', '3']),
    ('1', '10', '-1', '0', '0', '1', ['0.5', '2']),
    ('-1', '10', '-1', '0', '0', '-1', ['0.5', '2']),
    ('1', '10', '2.5', '3.5', '3.5', '0', ['0.5', '2']),
    ('-3', '2', '0.001', '5', '0.001', '0', ['0.5', '2']),
    ('1', '-0.5', '5', '5.125', '5', '0', ['0.5', '2']),
]:
    law = Law(A, K, lo, hi)
    for T in instants:
        row('edge-start', law, x0, v0, T, 'answer')

# Turns 3E-13 and 1E-13 short of an edge as typed: inside the 12 decimals BAR
# and STP round x to, where the rounded comparison already reads the band.
for A, K, lo, hi, x0, instants in bands[:2] + bands[3:4]:
    law = Law(A, K, lo, hi)
    for d in ('3E-13', '1E-13'):
        top = mp.mpf(lo) - mp.mpf(d)
        v0 = typed(mp.sqrt(2 * -mp.mpf(A) * (top - mp.mpf(x0))))
        for T in instants:
            row('graze-x-short', law, x0, v0, T, 'answer-or-refuse')
for A, K, lo, hi, x0, instants in falls[:1]:
    law = Law(A, K, lo, hi)
    for d in ('3E-13', '1E-13'):
        bottom = mp.mpf(hi) + mp.mpf(d)
        v0 = typed(-mp.sqrt(2 * mp.mpf(A) * (mp.mpf(x0) - bottom)))
        for T in instants:
            row('graze-x-short', law, x0, v0, T, 'answer-or-refuse')

# A speed that turns just past the lower edge of a band in v, 1-t+K*BAR(v,1.5,2)
# from v0 = 1 + d: outside, v = v0 + t - t^2/2 reaches 1.5 at t1 = 1 - sqrt(2 d).
# Braked (K = -3), the law drives v back onto the edge from both sides: it is
# held at 1.5 until t = 1, then falls as 1.5 - (t - 1)^2/2. Pushed (K = 3), it
# crosses the band with a = 4 - t and is held on the upper edge until t = 4.
def speed_graze(K, d, T):
    d, T = mp.mpf(d), mp.mpf(T)
    v0 = 1 + d
    t1 = 1 - mp.sqrt(2 * d)
    x1 = v0 * t1 + t1 ** 2 / 2 - t1 ** 3 / 6
    if K < 0:
        return x1 + mp.mpf(1.5) * (1 - t1) + mp.mpf(1.5) * (T - 1) - (T - 1) ** 3 / 6, mp.mpf(1.5) - (T - 1) ** 2 / 2
    inside = lambda t: mp.mpf(1.5) + 4 * (t - t1) - (t ** 2 - t1 ** 2) / 2
    t2 = mp.findroot(lambda t: inside(t) - 2, t1 + mp.mpf(1) / 6)
    x2 = x1 + mp.mpf(1.5) * (t2 - t1) + 2 * (t2 - t1) ** 2 - (t2 ** 3 - t1 ** 3) / 6 + t1 ** 2 * (t2 - t1) / 2
    return x2 + 2 * (T - t2), mp.mpf(2)


for K in (-3, 3):
    for d, v0 in (('1E-6', '1.000001'), ('1E-8', '1.00000001'), ('1E-10', '1.0000000001')):
        for T in ('2', '3'):
            x, v = speed_graze(K, d, T)
            text = '{"x": %s, "v": %s}' % (s17(x), s17(v))
            law = '1-t%s*BAR(v,1.5,2)' % ('-3' if K < 0 else '+3')
            for decimals in ('3', '8'):
                rows.append(['graze-v', 'a', law, '0', '0', v0, T, decimals, text, 'answer-or-refuse'])

first = int(sys.argv[1][1:]) if len(sys.argv) > 1 else 4907
for i, r in enumerate(rows):
    print('\t'.join(['K%05d' % (first + i)] + r))
