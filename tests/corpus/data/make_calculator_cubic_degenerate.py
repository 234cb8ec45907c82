# Rows of calculator-cubic.tsv from C0180 on: `zero-double`, cubics with c
# and d exactly 0 (the root 0 twice beside -b/a), and `spread`, cubics whose
# coefficients spread over six powers of ten and more (a large root beside
# two small ones). Exact values from the coefficients as typed: the roots at
# 60 digits (mpmath polyroots, checked at 80), the extremes from p', the
# inflection -b/(3a). Prints the rows (no header), to be appended.
import mpmath as mp
from formulas import s17

FIRST_ID = 180
ZERO_DOUBLE = [('2', '-5'), ('1', '3'), ('-4', '7'), ('0.5', '1E6'), ('3', '-1E-6'), ('-1', '-1'), ('7', '0.3'),
               ('1E-3', '2'), ('6', '-18'), ('-2.5', '10')]
SPREAD = [('-1', '1E6', '1', '-4'), ('1', '-1E6', '-1', '4'), ('1', '1E6', '-1', '-4'), ('2', '-3E6', '1', '5'),
          ('1', '-1E7', '-3', '2'), ('-1', '1E6', '-2', '-3'), ('1', '-2E6', '1', '1'), ('1E-6', '-1', '-1E-3', '5E-6')]


def analyse(coefficients, dps):
    with mp.workdps(dps):
        a, b, c, d = (mp.mpf(v) for v in coefficients)
        roots = mp.polyroots([a, b, c, d], maxsteps=400, extraprec=4 * dps)
        real = sorted({mp.re(r) for r in roots if abs(mp.im(r)) <= mp.mpf(10) ** (-dps // 2) * max(1, abs(r))})
        pair = [r for r in roots if abs(mp.im(r)) > mp.mpf(10) ** (-dps // 2) * max(1, abs(r))]
        disc = 4 * b * b - 12 * a * c
        extremes = sorted([(-2 * b + s * mp.sqrt(disc)) / (6 * a) for s in (-1, 1)]) if disc > 0 else []
        return real, pair, extremes, -b / (3 * a)


def same(u, v):
    return all(abs(x - y) <= mp.mpf(10) ** -40 * max(1, abs(y)) for x, y in zip(u, v)) and len(u) == len(v)


rows = []
for a, b in ZERO_DOUBLE:
    rows.append(('zero-double', (a, b, '0', '0')))
for coefficients in SPREAD:
    rows.append(('spread', coefficients))
for i, (family, coefficients) in enumerate(rows):
    real, pair, extremes, inflection = analyse(coefficients, 60)
    check = analyse(coefficients, 80)
    # a double root comes out of polyroots as two close values: one root
    merged = []
    for x in real:
        if not merged or abs(x - merged[-1]) > mp.mpf(10) ** -25 * max(1, abs(x)):
            merged.append(x)
    assert same(extremes, check[2]) and abs(inflection - check[3]) <= mp.mpf(10) ** -40 * max(1, abs(inflection))
    expect = '{"roots": [%s]' % ', '.join(s17(x) for x in merged)
    if pair:
        expect += ', "complex": [%s, %s]' % (s17(mp.re(pair[0])), s17(abs(mp.im(pair[0]))))
    expect += ', "extremes": [%s], "inflection": %s}' % (', '.join(s17(x) for x in extremes), s17(inflection))
    print('\t'.join(['C%04d' % (FIRST_ID + i), family] + list(coefficients) + [expect, 'answer']))
