# Rows of calculator-integral.tsv, family gauss-off-spelled: the bells of
# gauss-off, one unit wide far off the middle of an interval millions of
# units long, typed otherwise: the square as a product, EXP(-(X-C)*(X-C)),
# the same through ABS, and a Lorentzian hump 1/(1+(X-C)*(X-C)); each by the
# adaptive rule ("two") and by Simpson's.
# Exact values (mpmath, 40 digits): SQRT(PI)/2*(erf(B-C)-erf(A-C)) and
# atan(B-C)-atan(A-C), every number the double the program reads the typed
# one as.
#   python3 make_calculator_integral_spelled_bells.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40

CASES = [
    ('EXP(-(X-412702.0926340092)*(X-412702.0926340092))', '-1238106.2779020276', '1238106.2779020276', 'bell',
     '412702.0926340092'),
    ('EXP(-(X+300000.5)*(X+300000.5))', '-1000000', '2000000', 'bell', '-300000.5'),
    ('1/(1+(X-1234567.25)*(X-1234567.25))', '0', '2500000', 'lorentz', '1234567.25'),
    ('1/(1+(X+300000.5)*(X+300000.5))', '-1000000', '2000000', 'lorentz', '-300000.5'),
    ('EXP(-ABS(X-1234567.25)*ABS(X-1234567.25))', '0', '2500000', 'bell', '1234567.25'),
]


def typed(text):
    return mp.mpf(float(text))


def rows(first):
    n = first
    out = []
    for formula, a, b, kind, c in CASES:
        lo, hi, centre = typed(a), typed(b), typed(c)
        if kind == 'bell':
            value = mp.sqrt(mp.pi) / 2 * (mp.erf(hi - centre) - mp.erf(lo - centre))
        else:
            value = mp.atan(hi - centre) - mp.atan(lo - centre)
        for form in ('two', 'simpson'):
            out.append(f'I{n:05d}\tgauss-off-spelled\t{formula}\trad\t{a}\t{b}\t{form}\t'
                       f'{json.dumps({"INT": float(value)})}\tanswer')
            n += 1
    return out


if __name__ == '__main__':
    for row in rows(int(sys.argv[1])):
        print(row)
