# Rows of calculator-integral.tsv from I07256 on: integrands whose jumps or
# terms are read through an argument computed with an offset or a scale,
# where the rounding of that argument moves a jump or cancels a load.
# Families:
#   bar-offset      H*BAR(X+c,lo,hi): the bar's edges where X+c meets them;
#   load-offset     a load whose offset is moved inside, K*(X-1+c)*BAR(X,...)
#                   and K*(c-(X-1))*BAR(X,...), which cancel beside X = 0;
#   bar-abs-offset  H*BAR(ABS(X-1+c),0,w), a window about 1-c;
#   kinks-scaled    A*ABS(SEN(X/k)) and MAX(SEN(X/k),0) over thousands of
#                   periods, the argument rounded by the division;
#   gauss-off       a Gaussian of width 1 far from 0 and from both ends of an
#                   interval millions long;
#   odd-wide        X/k*EXP(-ABS(X/k)) from -L to 2L, whose halves about 0
#                   cancel;
#   wide-steps      a bar written as a product of steps of power 0 beside the
#                   largest doubles.
# Both forms for each. Exact values: the formula as typed, every literal an
# exact decimal, a bar exactly its typed edges (the table's convention for
# BAR); mpmath quadrature split at the edges and peaks, checked at two
# precisions, or closed forms for the periodic kinks. Prints the rows (no
# header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 7256
CASES = []  # (family, formula, a, b, form, breakpoints, closed form or None)


# Breakpoints and closed forms are functions, evaluated at the working
# precision of each check.
def add(family, formula, a, b, points=lambda: (), closed=None):
    for form in ('two', 'simpson'):
        CASES.append((family, formula, a, b, form, points, closed))


for h, c, lo, hi, a, b in [('1E4', '1005', '1002.75', '1002.85', '-5', '5'),
                           ('1E8', '1005', '1006', '1006.5', '-5', '5'),
                           ('1E8', '0.005', '0.005', '0.006', '-0.005', '0.005'),
                           ('3.5', '250.25', '250', '251.75', '-1', '2'),
                           ('1E-6', '37.1', '36.2', '36.95', '-2', '2')]:
    add('bar-offset', '%s*BAR(X+%s,%s,%s)' % (h, c, lo, hi), a, b,
        lambda c=c, lo=lo, hi=hi: (mp.mpf(lo) - mp.mpf(c), mp.mpf(hi) - mp.mpf(c)))

for k, c, lo, hi in [('1E4', '0.99725', '0.00275', '0.00285'), ('1E-8', '0.99675', '0.00325', '0.00335'),
                     ('1E4', '0.99625', '0.00375', '0.00376')]:
    add('load-offset', '%s*(X-1+%s)*BAR(X,%s,%s)' % (k, c, lo, hi), '0', '0.01',
        lambda lo=lo, hi=hi: (mp.mpf(lo), mp.mpf(hi)))
for k, c, lo, hi in [('1E8', '-0.9935', '0.006', '0.0065'), ('1', '-0.9905', '0.009', '0.0095')]:
    add('load-offset', '%s*(%s-(X-1))*BAR(X,%s,%s)' % (k, c, lo, hi), '0', '0.01',
        lambda lo=lo, hi=hi: (mp.mpf(lo), mp.mpf(hi)))

for h, c, w, b in [('1', '0.99999998', '2.5E-8', '1E-7'), ('3E5', '0.9999998', '2.5E-7', '1E-6'),
                   ('1E-8', '0.999998', '2.5E-6', '1E-5')]:
    add('bar-abs-offset', '%s*BAR(ABS(X-1+%s),0,%s)' % (h, c, w), '0', b,
        lambda c=c, w=w: (1 - mp.mpf(c) + mp.mpf(w),))


def abs_sine(u):
    # the integral of |sin| from 0 to u >= 0
    n = mp.floor(u / mp.pi)
    return 2 * n + 1 - mp.cos(u - n * mp.pi)


def positive_sine(u):
    # the integral of max(sin, 0) from 0 to u >= 0
    n = mp.floor(u / (2 * mp.pi))
    r = u - 2 * n * mp.pi
    return 2 * n + (1 - mp.cos(r) if r < mp.pi else 2)


for amp, k, a, b in [('3', '5', '5', '22000'), ('1', '10', '10', '38000'), ('2.5', '20', '0', '60000')]:
    ka = mp.mpf(k)
    add('kinks-scaled', '%s*ABS(SEN(X/%s))' % (amp, k), a, b,
        closed=lambda ka=ka, amp=amp, a=a, b=b: mp.mpf(amp) * ka * (abs_sine(mp.mpf(b) / ka) -
                                                                    abs_sine(mp.mpf(a) / ka)))
for k, b in [('10', '38000'), ('3', '11000')]:
    ka = mp.mpf(k)
    add('kinks-scaled', 'MAX(SEN(X/%s),0)' % k, '0', b, closed=lambda ka=ka, b=b: ka * positive_sine(mp.mpf(b) / ka))

for shifted, c, a, b in [('X-412702.0926340092', '412702.0926340092', '-1238106.2779020276', '1238106.2779020276'),
                         ('X+300000.5', '-300000.5', '-1000000', '2000000'),
                         ('X-1234567.25', '1234567.25', '0', '2500000')]:
    add('gauss-off', 'EXP(-((%s)^2))' % shifted, a, b, lambda c=c: (mp.mpf(c) - 40, mp.mpf(c), mp.mpf(c) + 40))


def odd(k, a, b):
    # k times the integral of u*EXP(-|u|) from -L/k to 2L/k, for a = -L, b = 2L
    low, high = -mp.mpf(a) / k, mp.mpf(b) / k
    return k * ((1 + low) * mp.exp(-low) - (1 + high) * mp.exp(-high))


for k, a, b in [('10', '-31622.776601683795', '63245.55320336759'), ('7', '-5000', '10000')]:
    add('odd-wide', 'X/%s*EXP(-ABS(X/%s))' % (k, k), a, b, closed=lambda k=k, a=a, b=b: odd(mp.mpf(k), a, b))

CASES.append(('wide-steps', 'STP(0,X,2)*STP(0,-X,-3)+STP(0,X,-1E307)*STP(0,-X,9E306)', '-1.7976931348623157E308',
              '1.7976931348623157E308', 'two', lambda: (), lambda: mp.mpf('1E306') + 1))
CASES.append(('wide-steps', 'STP(0,X,2)*STP(0,-X,-3)+STP(0,X,-1E307)*STP(0,-X,9E306)', '-1.7976931348623157E308',
              '1.7976931348623157E308', 'simpson', lambda: (), lambda: mp.mpf('1E306') + 1))


def exact(formula, a, b, points, dps):
    with mp.workdps(dps):
        lo, hi = mp.mpf(a), mp.mpf(b)
        cuts = sorted(p for p in points() if lo < p < hi)
        return mp.quad(function(formula, 'X'), [lo] + cuts + [hi], maxdegree=10)


for i, (family, formula, a, b, form, points, closed) in enumerate(CASES):
    if closed:
        with mp.workdps(40):
            v = closed()
        with mp.workdps(60):
            check = closed()
    else:
        v, check = exact(formula, a, b, points, 40), exact(formula, a, b, points, 60)
    assert abs(v - check) <= mp.mpf(10) ** -22 * max(1, abs(check)), (formula, a, b, v, check)
    print('\t'.join(['I%05d' % (FIRST_ID + i), family, formula, 'rad', a, b, form, '{"INT": %s}' % s17(check),
                     'answer']))
