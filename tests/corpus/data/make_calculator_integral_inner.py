# Rows of calculator-integral.tsv from I06702 on: integrands with a point
# inside the interval where the formula has no value, shifted so that the
# point falls at the middle of the interval, at the middle of [0, 2c], and
# off the middle.
# `inner-removable`: a removable 0/0 ((X^2-1)/(X-1) at 1), spelled
# factored and expanded, both forms; `inner-singular`: an integrable
# singularity (1/ABS(X-1)^0.8 at 1), the two-argument form, which reads no
# end and passes such a point. Exact values: for the singular ones, the
# closed form of each side; else mpmath quadrature with the point as a node
# of the split (never read), in X-c where the formula reads only that,
# checked at two precisions. Prints the
# rows (no header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 6702


def typed(v):
    # a number as a student types it: no trailing zeros, no point for a whole
    text = mp.nstr(mp.mpf(v), 15)
    return text[:-2] if text.endswith('.0') else text


def shifted(template, c):
    # the point c written for @ in the formula: X-c, or X+|c| for c below 0;
    # @2 and @3 its square and cube
    formula = template.replace('@2', typed(mp.mpf(c) ** 2)).replace('@3', typed(mp.mpf(c) ** 3))
    return formula.replace('X-@', 'X-%s' % c if not c.startswith('-') else 'X+%s' % c[1:]).replace('@', c)


def intervals(c):
    v = mp.mpf(c)
    out = [('0', typed(2 * v)) if v > 0 else (typed(2 * v), '0'), (typed(v - 1), typed(v + 1)),
           (typed(v - 1), typed(v + 2)), (typed(v - mp.mpf('0.3')), typed(v + 1))]
    return [ab for k, ab in enumerate(out) if ab not in out[:k]]


REMOVABLE = ['(X^2-@2)/(X-@)', '(X-@)*(X+@)/(X-@)', 'SEN(X-@)/(X-@)', '(1-COS(X-@))/(X-@)', '(EXP(X-@)-1)/(X-@)',
             '(X-@)/SEN(X-@)', '(X^3-@3)/(X-@)']
SINGULAR = ['1/ABS(X-@)^0.8', '1/R(ABS(X-@))', 'LN(ABS(X-@))', '1/((X-@)^2)^0.4']
SIDES = {'1/ABS(X-@)^0.8': lambda d: d ** mp.mpf('0.2') / mp.mpf('0.2'), '1/R(ABS(X-@))': lambda d: 2 * mp.sqrt(d),
         'LN(ABS(X-@))': lambda d: d * mp.log(d) - d, '1/((X-@)^2)^0.4': lambda d: d ** mp.mpf('0.2') / mp.mpf('0.2')}
POINTS = ['1', '2.5', '0.7', '-1.5', '3']

CASES = []  # (family, formula, a, b, form, point, template)
for c in POINTS:
    for template in REMOVABLE:
        for a, b in intervals(c):
            for form in ('two', 'simpson'):
                CASES.append(('inner-removable', shifted(template, c), a, b, form, c, template))
    for template in SINGULAR:
        for a, b in intervals(c):
            CASES.append(('inner-singular', shifted(template, c), a, b, 'two', c, template))


def exact(formula, a, b, c, template, dps):
    with mp.workdps(dps):
        lo, hi, at = mp.mpf(a), mp.mpf(b), mp.mpf(c)
        # a formula of X-c alone is integrated in u = X-c, so that no node
        # beside the point loses its distance to it in the subtraction
        reduced = template.replace('X-@', 'X')
        if template in SINGULAR:
            # closed forms from the point to each end, d = its distance
            side = SIDES[template]
            return side(at - lo) + side(hi - at)
        if '@' not in reduced:
            return mp.quad(function(reduced, 'X'), [lo - at, 0, hi - at])
        return mp.quad(function(formula, 'X'), [lo, at, hi])


for i, (family, formula, a, b, form, c, template) in enumerate(CASES):
    v, check = exact(formula, a, b, c, template, 30), exact(formula, a, b, c, template, 45)
    assert abs(v - check) <= mp.mpf(10) ** -20 * max(1, abs(check)), (formula, a, b, v, check)
    print('\t'.join(['I%05d' % (FIRST_ID + i), family, formula, 'rad', a, b, form, '{"INT": %s}' % s17(check),
                     'answer']))
