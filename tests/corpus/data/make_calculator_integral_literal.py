# Rows of calculator-integral.tsv from I08201 on: quotients whose terms cancel
# at a removable point, the variable read with a decimal offset typed in
# every term (u = X+c, a decimal that is no double): the offset's rounding,
# and that of the sum X+c, move every term alike.
# Family cancel-offset: (SEN(u)-u)/u^3, (u-SEN(u))/u^3 and (TAN(u)-u)/u^3,
# the point u = 0 inside the interval, off the middle, on a sample of the
# search for such points or between them. Exact values: the
# formula as typed, every literal an exact decimal; mpmath quadrature split
# at the point, checked at two precisions.
# Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 8201
SHAPES = ['(SEN(X+c)-(X+c))/(X+c)^3', '(X+c-SEN(X+c))/(X+c)^3', '(TAN(X+c)-(X+c))/(X+c)^3']
CASES = []  # (formula, offset, a, b, form, class)

# The point 2E-6 from an end leaves the tails beside it too short a reach
# past the noise for the digits asked, as X itself there does. Where the
# point falls on a sample of the search for such points (c = 1.25E-5 and
# 3.5E-5 here), the quotients of the sine in the form with two arguments.
for c, a, b, shapes, forms, kind in [
    ('0.000015', '-0.00002', '0.00001', SHAPES, ('two', 'simpson'), 'answer'),
    ('0.000005', '-0.000007', '0.000011', SHAPES, ('two', 'simpson'), 'answer-or-refuse'),
    ('0.0000235', '-0.00003', '0.00002', SHAPES, ('two', 'simpson'), 'answer'),
    ('0.0000125', '-0.00002', '0.00004', SHAPES[:2], ('two',), 'answer'),
    ('0.000035', '-0.00005', '0.00001', SHAPES[:2], ('two',), 'answer'),
]:
    for shape in shapes:
        for form in forms:
            CASES.append((shape.replace('c', c), c, a, b, form, kind))


def exact(formula, offset, a, b, dps):
    with mp.workdps(dps):
        lo, hi, point = mp.mpf(a), mp.mpf(b), -mp.mpf(offset)
        return mp.quad(function(formula, 'X'), [lo] + ([point] if lo < point < hi else []) + [hi], maxdegree=10)


for i, (formula, offset, a, b, form, kind) in enumerate(CASES):
    v, check = exact(formula, offset, a, b, 40), exact(formula, offset, a, b, 60)
    assert abs(v - check) <= mp.mpf(10) ** -22 * max(1, abs(check)), (formula, a, b, v, check)
    print('\t'.join(['I%05d' % (FIRST_ID + i), 'cancel-offset', formula, 'rad', a, b, form, '{"INT": %s}' % s17(check),
                     kind]))
