# Rows of calculator-integral.tsv from I07044 on, family `short-interval`:
# smooth integrands on intervals far shorter than their ends' size, whose
# typed ends are no doubles ({2, 2.001}): the digits shown must hold for the
# interval as typed, not only for the doubles it is read as. Both forms.
# Exact values: mpmath quadrature over the typed decimals, checked at two
# precisions. Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 7044
FORMULAS = ['9.8*X', 'X^2', '3*X^2+2*X', 'EXP(X)', 'SEN(X)', '1/X', 'R(X)']
STARTS = ['2', '0.1', '3', '7.3', '1E3']
WIDTHS = ['1E-3', '1E-5', '3E-7']


def typed(v):
    text = mp.nstr(v, 15)
    return text[:-2] if text.endswith('.0') else text


CASES = []
for formula in FORMULAS:
    for a in STARTS:
        if formula == 'EXP(X)' and a == '1E3':
            continue  # past the largest double
        for w in WIDTHS:
            with mp.workdps(30):
                b = typed(mp.mpf(a) + mp.mpf(w))
            for form in ('two', 'simpson'):
                CASES.append((formula, a, b, form))


def exact(formula, a, b, dps):
    with mp.workdps(dps):
        return mp.quad(function(formula, 'X'), [mp.mpf(a), mp.mpf(b)])


for i, (formula, a, b, form) in enumerate(CASES):
    v, check = exact(formula, a, b, 40), exact(formula, a, b, 60)
    assert abs(v - check) <= mp.mpf(10) ** -22 * max(1, abs(check)), (formula, a, b)
    print('\t'.join(['I%05d' % (FIRST_ID + i), 'short-interval', formula, 'rad', a, b, form,
                     '{"INT": %s}' % s17(check), 'answer']))
