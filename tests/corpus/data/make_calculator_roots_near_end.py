# Rows of calculator-roots.tsv from R0462 on:
# - family `noise-end`: roots of odd order in a stretch where f as computed
#   is noise (its terms cancel: EXP(X)-1-X-X^2/2 is noise for 1.2E-5 about
#   0), with an end of the interval 1E-8 or 1E-9 to either side of the root:
#   the root is listed where the interval holds it and not where it lies just
#   past the end.
# - family `domain-edge`: f tends to 0 at an edge of its domain where it has
#   no value (X*LN(X) at 0): no root there.
# - family `jump-wide`: sign changes at jumps of f (SGN, IIF, STP, BAR), on
#   intervals up to -1E308 .. 1E308 whose scan steps are far wider than the
#   switch: each is listed at the jump, as a sign change between two scan
#   points is. Exact: the jumps in closed form, each checked to be a sign
#   change of f at 150 digits and f checked to keep its sign on a grid,
#   spread over the orders of magnitude of the interval, between them.
# - family `root-wide`: roots on such intervals, and jumps no cut names
#   (ENT), placed to their own size and not to the interval's floor near 0
#   (X-2 on -1E308 .. 1E308 listed 0); checked as the jumps are.
# Exact roots of the other families: every sign change of f at 150 digits
# over a grid of the typed interval, denser towards both ends, halved to 40
# digits; each found root is checked against its closed form (0, 1, pi,
# ...). Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 462

# (family, formula, a, b, closed-form roots)
CASES = []
NOISE = [('EXP(X)-1-X-X^2/2', '0'), ('SENH(X)-X', '0'), ('X-SEN(X)', '0'), ('TAN(X)-X', '0'),
         ('X^3-3*X^2+3*X-1', '1'), ('SENH(X-1)-(X-1)', '1'), ('(X-0.3)-SEN(X-0.3)', '0.3')]
for formula, c in NOISE:
    for gap in ('1E-8', '1E-9'):
        with mp.workdps(30):
            below = mp.nstr(mp.mpf(c) - mp.mpf(gap), 15, strip_zeros=True)
            above = mp.nstr(mp.mpf(c) + mp.mpf(gap), 15, strip_zeros=True)
            far = mp.nstr(mp.mpf(c) + mp.mpf('0.5'), 15, strip_zeros=True)
            near = mp.nstr(mp.mpf(c) + mp.mpf('1E-4'), 15, strip_zeros=True)
            back = mp.nstr(mp.mpf(c) - mp.mpf('0.5'), 15, strip_zeros=True)
        if c == '0':
            below, above = ('-' + gap, gap)
        CASES += [('noise-end', formula, below, far, [c]), ('noise-end', formula, above, far, []),
                  ('noise-end', formula, above, near, []), ('noise-end', formula, back, above, [c]),
                  ('noise-end', formula, back, below, [])]
CASES += [('domain-edge', 'X*LN(X)', '0', '2', ['1']),
          ('domain-edge', 'LN(X)*SEN(X)', '-3', '4', ['1', 'PI']),
          ('domain-edge', 'R(X)*LN(X)', '-1', '3', ['1'])]
JUMPS = [('SGN(X-2)', '-1E308', '1E308', ['2']), ('SGN(X-2)', '-1E10', '1E10', ['2']),
         ('IIF(X<2,-1,1)', '-1E308', '1E308', ['2']), ('SGN(X+7.5)', '-1E300', '1E300', ['-7.5']),
         ('BAR(X,2,3)-0.5', '-1E308', '1E308', ['2', '3']), ('BAR(X,2,3)-0.5', '-1E10', '1E10', ['2', '3']),
         ('BAR(X,2,3)-0.5', '-3', '1E308', ['2', '3']), ('BAR(X,-1,1)-0.5', '0', '1E300', ['1']),
         ('STP1(0,X,3)-0.5', '-1E308', '1E308', ['3'])]
CASES += [('jump-wide',) + j for j in JUMPS]
# Roots far smaller than the widest intervals' steps, or beside a scan point
# on 0: placed to their own size, checked as the jumps are.
WIDE = [('X-2', '-1E308', '1E308', ['2']), ('X+3', '-1E308', '1E308', ['-3']), ('X-5', '1', '1E300', ['5']),
        ('1/X-0.2', '1E-300', '1E300', ['5']), ('SGN(X-2)*(X-5)', '-1E308', '1E308', ['2', '5']),
        ('ENT(X)-0.5', '-1E308', '1E308', ['1'])]
CASES += [('root-wide',) + w for w in WIDE]


def grid(a, b):
    points = set(a + (b - a) * k / 2000 for k in range(2001))
    for k in range(1, 30):
        points.add(a + (b - a) * mp.mpf(10) ** -k)
        points.add(b - (b - a) * mp.mpf(10) ** -k)
    return sorted(points)


def value(f, x):
    try:
        v = f(x)
    except (ValueError, ZeroDivisionError):
        return None
    # No value: LN or R of a number below 0 (complex here), LN of 0.
    return v if isinstance(v, mp.mpf) and mp.isfinite(v) else None


def roots(formula, a, b):
    f = function(formula, 'X')
    found = []
    xs = grid(mp.mpf(a), mp.mpf(b))
    vs = [value(f, x) for x in xs]
    for k, (x, v) in enumerate(zip(xs, vs)):
        if v == 0:
            found.append(x)
        if k > 0 and vs[k - 1] is not None and v is not None and vs[k - 1] * v < 0:
            lo, hi = xs[k - 1], x
            for _ in range(200):
                mid = (lo + hi) / 2
                if value(f, mid) * vs[k - 1] > 0:
                    lo = mid
                else:
                    hi = mid
            found.append((lo + hi) / 2)
    return found


def wide_grid(a, b):
    # Both signs of every order of magnitude the interval reaches.
    points = {a, b}
    for e in range(-20, 309):
        for m in (1, 3):
            for sign in (-1, 1):
                x = sign * m * mp.mpf(10) ** e
                if a < x < b:
                    points.add(x)
    return sorted(points)


def jumps(formula, a, b, closed):
    f = function(formula, 'X')
    cs = [mp.mpf(c) for c in closed]
    for c in cs:
        eps = mp.mpf(10) ** -40
        assert f(c - eps) * f(c + eps) < 0, (formula, c)
    # Between the jumps f keeps one sign.
    edges = [mp.mpf(a)] + cs + [mp.mpf(b)]
    for lo, hi in zip(edges, edges[1:]):
        inside = [x for x in wide_grid(lo, hi) if lo < x < hi] + [(lo + hi) / 2]
        signs = {mp.sign(f(x)) for x in inside}
        assert len(signs) == 1 and 0 not in signs, (formula, lo, hi, signs)
    return cs


for i, (family, formula, a, b, closed) in enumerate(CASES):
    with mp.workdps(150):
        found = jumps(formula, a, b, closed) if family.endswith('-wide') else roots(formula, a, b)
        want = [mp.pi if r == 'PI' else mp.mpf(r) for r in closed]
        assert len(found) == len(want), (formula, a, b, found)
        for x, w in zip(found, want):
            assert abs(x - w) <= mp.mpf(10) ** -30 * max(1, abs(w)), (formula, a, b, x, w)
    expect = '{"roots": [' + ', '.join(s17(w) for w in want) + ']}'
    print('\t'.join(['R%04d' % (FIRST_ID + i), family, formula, 'rad', a, b, expect, 'answer']))
