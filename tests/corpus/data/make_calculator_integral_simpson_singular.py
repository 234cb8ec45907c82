# Rows of calculator-integral.tsv from I07601 on, the Simpson form ({a, b, 1}):
# `inner-singular-simpson`: an integrable singularity inside the interval
# (1/ABS(X-c)^0.8 at c), at the middle of the interval, at the middle of
# [0, 2c] and off the middle, with c = 1, 2.5, 0.7, -1.5, 3, the families
# and intervals of make_calculator_integral_inner.py; exact by the closed
# form of each side. `wide-sign`: a sign over an interval wider than the
# largest double, whose halves about 0 cancel: exact from the widths as
# typed. Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import s17

FIRST_ID = 7601


def typed(v):
    # a number as a student types it: no trailing zeros, no point for a whole
    text = mp.nstr(mp.mpf(v), 15)
    return text[:-2] if text.endswith('.0') else text


def shifted(template, c):
    # the point c written for @ in the formula: X-c, or X+|c| for c below 0
    return template.replace('X-@', 'X-%s' % c if not c.startswith('-') else 'X+%s' % c[1:]).replace('@', c)


def intervals(c):
    v = mp.mpf(c)
    out = [('0', typed(2 * v)) if v > 0 else (typed(2 * v), '0'), (typed(v - 1), typed(v + 1)),
           (typed(v - 1), typed(v + 2)), (typed(v - mp.mpf('0.3')), typed(v + 1))]
    return [ab for k, ab in enumerate(out) if ab not in out[:k]]


# The integral from the point to a side d away.
SIDES = {'1/ABS(X-@)^0.8': lambda d: d ** mp.mpf('0.2') / mp.mpf('0.2'), '1/R(ABS(X-@))': lambda d: 2 * mp.sqrt(d),
         'LN(ABS(X-@))': lambda d: d * mp.log(d) - d, '1/((X-@)^2)^0.4': lambda d: d ** mp.mpf('0.2') / mp.mpf('0.2')}
POINTS = ['1', '2.5', '0.7', '-1.5', '3']

rows = []
for c in POINTS:
    for template, side in SIDES.items():
        for a, b in intervals(c):
            with mp.workdps(40):
                at, lo, hi = mp.mpf(c), mp.mpf(a), mp.mpf(b)
                rows.append(('inner-singular-simpson', shifted(template, c), a, b, side(at - lo) + side(hi - at)))

LARGEST = '1.7976931348623157E308'
for formula, c in (('SGN(X)', 0), ('IIF(X<0,-1,1)', 0)):
    for a, b in (('-1E308', '1E308'), ('-' + LARGEST, LARGEST), ('-1E308', '1E307')):
        with mp.workdps(40):
            # the sign is -1 below c and 1 above it: (b - c) - (c - a)
            rows.append(('wide-sign', formula, a, b, mp.mpf(b) + mp.mpf(a) - 2 * c))

for i, (family, formula, a, b, exact) in enumerate(rows):
    print('\t'.join(['I%05d' % (FIRST_ID + i), family, formula, 'rad', a, b, 'simpson', '{"INT": %s}' % s17(exact),
                     'answer']))
