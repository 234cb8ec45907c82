# The rows of families launch-32-general and crossing-general of
# motion-solved.tsv: exact references from the data as typed, at 60 digits
# (python3 with mpmath). Prints the rows, ids from S0801.
import itertools
from fractions import Fraction as Fr
import mpmath as mp
mp.mp.dps = 60
g = Fr(98, 10)

def s17(x):
    return '%.17g' % float(x)

def dec(fr):
    # a Fraction with a finite decimal expansion, written out exactly
    from decimal import Decimal, getcontext
    getcontext().prec = 50
    d = (Decimal(fr.numerator) / Decimal(fr.denominator)).normalize()
    return format(d, 'f')

rows = []


def _den_ok(d):
    for p in (2, 5):
        while d % p == 0:
            d //= p
    return d == 1

# ---- launch system 32: A tan + B u^2 = C, D tan + E u = F, u = 1/(v0 cos)
cands = []
for T, u in [(Fr(3, 4), Fr(1, 20)), (Fr(1, 2), Fr(1, 10)), (Fr(2), Fr(1, 25)), (Fr(-1, 4), Fr(1, 8)),
             (Fr(4, 3), Fr(1, 16)), (Fr(1), Fr(1, 50)), (Fr(-3, 4), Fr(1, 5)), (Fr(5, 2), Fr(1, 40)),
             (Fr(1, 5), Fr(1, 30)), (Fr(3, 2), Fr(1, 12)), (Fr(-2), Fr(1, 15)), (Fr(7, 4), Fr(1, 35))]:
    for A, B, D, E in [(Fr(10), Fr(-490), Fr(2), Fr(5)), (Fr(25, 10), Fr(-306, 10), Fr(-1), Fr(12)),
                       (Fr(40), Fr(-7840), Fr(3), Fr(40))]:
        C = A * T + B * u * u
        F = D * T + E * u
        # data a student can type exactly: finite decimals
        finite = all(_den_ok(x.denominator) for x in (C, F))
        if finite:
            cands.append((A, B, C, D, E, F))
for A, B, C, D, E, F in cands:
    a, b, c = B * D * D, A * E * E - 2 * B * D * F, B * F * F - C * E * E
    disc = b * b - 4 * a * c
    if disc <= 0:
        continue
    sq = mp.sqrt(mp.mpf(disc.numerator) / disc.denominator)
    sols = []
    ok = True
    for sgn in (1, -1):
        T = (-mp.mpf(b.numerator) / b.denominator + sgn * sq) / (2 * mp.mpf(a.numerator) / a.denominator)
        den = mp.mpf(F.numerator) / F.denominator - mp.mpf(D.numerator) / D.denominator * T
        if abs(den) < mp.mpf('1e-3'):
            ok = False
        v0 = mp.mpf(E.numerator) / E.denominator * mp.sqrt(1 + T * T) / den
        sols.append((v0, mp.degrees(mp.atan(T))))
    # two launches well apart, each a speed of a sensible size
    if not ok or abs(sols[0][1] - sols[1][1]) < 1 or any(abs(s[0]) > 1e4 or abs(s[0]) < 1e-2 for s in sols):
        continue
    sols.sort(key=lambda s: s[1])
    data = ' '.join(dec(x) for x in (A, B, C, D, E, F))
    expect = '{"solutions": [' + ', '.join('[%s, %s]' % (s17(v), s17(t)) for v, t in sols) + ']}'
    rows.append(('launch-32-general', 'launch-system-32', data, expect))

# ---- crossings of two launches at different angles (g = 9.8, degrees)
def traj(t0, x0, y0, v0, th):
    r = mp.radians(th)
    vx, vy = v0 * mp.cos(r), v0 * mp.sin(r)
    # y = a0 + a1 X + a2 X^2 with X = x - x0, then in x
    a2 = -mp.mpf(g.numerator) / g.denominator / (2 * vx * vx)
    a1 = vy / vx
    A2 = a2
    A1 = a1 - 2 * a2 * x0
    A0 = y0 - a1 * x0 + a2 * x0 * x0
    return (A0, A1, A2), vx

launches1 = [(0, 0, 0, 20, 45), (0, 0, 0, 25, 60), (0, 0, 5, 18, 30), (1, 0, 0, 30, 40)]
launches2 = [(0, 10, 0, 22, 30), (0.5, 5, 2, 15, 70), (1, 40, 0, 20, 120), (0, 0, 0, 12, 75), (2, -10, 10, 28, 35)]
for l1, l2 in itertools.product(launches1, launches2):
    (p1, vx1), (p2, vx2) = traj(*[mp.mpf(str(v)) for v in l1]), traj(*[mp.mpf(str(v)) for v in l2])
    a, b, c = p1[2] - p2[2], p1[1] - p2[1], p1[0] - p2[0]
    disc = b * b - 4 * a * c
    cross = []
    if disc > 0:
        for sgn in (-1, 1):
            x = (-b + sgn * mp.sqrt(disc)) / (2 * a)
            t1 = mp.mpf(str(l1[0])) + (x - l1[1]) / vx1
            t2 = mp.mpf(str(l2[0])) + (x - l2[1]) / vx2
            cross.append((t1, t2))
        if abs(cross[0][0] - cross[1][0]) < mp.mpf('1e-3'):
            continue
    data = ' '.join(str(v) for v in l1 + l2)
    expect = '{"crossings": [' + ', '.join('[%s, %s]' % (s17(p), s17(q)) for p, q in cross) + ']}'
    rows.append(('crossing-general', 'crossing', data, expect))

start = 801
for i, (fam, kind, data, expect) in enumerate(rows):
    print('S%04d\t%s\t%s\t%s\t3\t%s\tanswer' % (start + i, fam, kind, data, expect))
