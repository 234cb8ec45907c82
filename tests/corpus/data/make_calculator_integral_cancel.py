# Rows of calculator-integral.tsv from I06604 on, family `cancel-removable`:
# integrands whose terms cancel beside 0, on intervals so short, or so near
# 0, that the readings of f there are mostly rounding: from 1E-9 in the
# Simpson form ({a, b, 1}), about 0 on both sides where the integral is 0,
# (R(1+X)-1)/X from 1E-9, whose rounding is alike at neighbouring points,
# and short intervals from 0, about 0 and from 1E-9 whose integral the
# stretches farther from 0 hold.
# `answer` where the value can be given; `answer-or-refuse` where the
# readings of f hold no digit of the integral, so that a refusal saying the
# terms cancel is right and any number shown must hold. Exact values: mpmath
# quadrature of the formula as typed (limits as typed, exact decimals), each
# reading of f at a working precision that grows with the digits it cancels,
# checked at two precisions. Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import function, s17

FIRST_ID = 6604
CASES = []  # (formula, a, b, form, class)
for w in ('3E-5', '1E-4', '3E-4', '1E-3', '2E-3'):
    for form in ('two', 'simpson'):
        CASES.append(('(1-COS(X))/X', '-' + w, w, form, 'answer'))
for b in ('1E-7', '3E-7'):
    CASES.append(('(R(1+X)-1)/X', '1E-9', b, 'two', 'answer'))
for b in ('3E-8', '1E-7', '3E-7', '1E-6'):
    CASES.append(('(1-COS(X))/X', '1E-9', b, 'simpson', 'answer-or-refuse'))
for formula in ('(1-COS(X))/X^2', '(SEN(X)-X)/X^3', '(X-SEN(X))/X^3', '(TAN(X)-X)/X^3', '(COS(X)-1+X^2/2)/X^4'):
    for b in ('1E-8', '3E-8', '1E-7') if 'X^4' in formula else ('3E-8', '1E-7'):
        CASES.append((formula, '1E-9', b, 'simpson', 'answer-or-refuse'))

# Short intervals from 0, about 0 and from 1E-9 where the farther stretches
# towards 0 hold the integral before the rounding nearer 0 takes its digits:
# `answer`, both forms where the Simpson form can read the ends.
ANSWERED = {
    '(1-COS(X))/X^2': [('0', '1E-5'), ('-1E-5', '1E-5'), ('1E-9', '1E-5'), ('-1E-5', '3E-5')],
    '(SEN(X)-X)/X^3': [('0', '1E-5'), ('1E-9', '1E-5')],
    '(X-SEN(X))/X^3': [('0', '1E-5'), ('1E-9', '1E-5')],
    '(TAN(X)-X)/X^3': [('0', '1E-5'), ('-1E-5', '1E-5'), ('1E-9', '1E-5'), ('0', '1E-4')],
    '(EXP(X)-1-X)/X^2': [('0', '1E-4'), ('-1E-4', '1E-4'), ('0', '3E-3'), ('-3E-3', '3E-3'), ('-0.001', '3E-3')],
    '(COS(X)-1+X^2/2)/X^4': [('0', '0.1'), ('-0.1', '0.1'), ('1E-9', '0.1'), ('-0.0667', '0.2')],
    '(LN(1+X)-X)/X^2': [('0', '1E-4'), ('-1E-4', '1E-4'), ('-3.33E-5', '1E-4'), ('-0.000667', '2E-3'),
                        ('-3E-3', '3E-3'), ('1E-9', '3E-3'), ('-0.00167', '5E-3')],
}
for formula, intervals in ANSWERED.items():
    for a, b in intervals:
        for form in ('two', 'simpson') if a != '0' else ('two',):
            CASES.append((formula, a, b, form, 'answer'))


def exact(formula, a, b, dps):
    f = function(formula, 'X')

    def reading(x):
        # the digits a reading cancels grow as x nears 0
        extra = int(5 * max(0, -mp.log10(abs(x)))) if x != 0 else 0
        with mp.workdps(dps + extra):
            return +f(x)

    with mp.workdps(dps):
        lo, hi = mp.mpf(a), mp.mpf(b)
        points = [lo, 0, hi] if lo < 0 < hi else [lo, hi]
        return mp.quad(reading, points)


for i, (formula, a, b, form, klass) in enumerate(CASES):
    v, check = exact(formula, a, b, 40), exact(formula, a, b, 60)
    assert abs(v - check) <= mp.mpf(10) ** -25 * max(1, abs(check)), (formula, a, b)
    print('\t'.join(['I%05d' % (FIRST_ID + i), 'cancel-removable', formula, 'rad', a, b, form,
                     '{"INT": %s}' % s17(check), klass]))
