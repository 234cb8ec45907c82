# Rows of calculator-integral.tsv, family pulse-pair: two narrow features a
# few widths apart, each narrower than a thousandth of the interval: bells
# EXP(-((X-C)/W)^2) 4 widths apart (on a sample of the first search and off
# it, mirrored), a bell beside one of half its height, Lorentzian humps
# 1/(1+((X-C)/W)^2) 5 widths apart on a constant, and a narrow bell on a
# wider one; each by the adaptive rule ("two") and by Simpson's.
# Exact values (mpmath, 40 digits): W*SQRT(PI)/2*(erf((B-C)/W)-erf((A-C)/W))
# and W*(atan((B-C)/W)-atan((A-C)/W)) summed over the terms, every number the
# double the program reads the typed one as.
#   python3 make_calculator_integral_pulse_pairs.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40


def typed(text):
    return mp.mpf(float(text))


def bell(k, c, w):
    return lambda a, b: typed(k) * typed(w) * mp.sqrt(mp.pi) / 2 * (
        mp.erf((b - typed(c)) / typed(w)) - mp.erf((a - typed(c)) / typed(w)))


def lorentz(k, c, w):
    return lambda a, b: typed(k) * typed(w) * (mp.atan((b - typed(c)) / typed(w)) - mp.atan((a - typed(c)) / typed(w)))


def constant(k):
    return lambda a, b: typed(k) * (b - a)


CASES = [
    ('EXP(-((X-5)/0.01)^2)+EXP(-((X-5.04)/0.01)^2)', '0', '10', [bell('1', '5', '0.01'), bell('1', '5.04', '0.01')]),
    ('EXP(-((X-5.013)/0.01)^2)+EXP(-((X-5.053)/0.01)^2)', '0', '10',
     [bell('1', '5.013', '0.01'), bell('1', '5.053', '0.01')]),
    ('EXP(-((-X-5)/0.01)^2)+EXP(-((-X-5.04)/0.01)^2)', '-10', '0',
     [bell('1', '-5', '0.01'), bell('1', '-5.04', '0.01')]),
    ('EXP(-((X-5)/0.01)^2)+0.5*EXP(-((X-5.06)/0.01)^2)', '0', '10',
     [bell('1', '5', '0.01'), bell('0.5', '5.06', '0.01')]),
    ('3-1/(1+((X-20)/0.006)^2)-1/(1+((X-20.03)/0.006)^2)', '0', '50',
     [constant('3'), lorentz('-1', '20', '0.006'), lorentz('-1', '20.03', '0.006')]),
    ('EXP(-((X-5)/0.05)^2)+0.5*EXP(-((X-5.02)/0.002)^2)', '0', '10',
     [bell('1', '5', '0.05'), bell('0.5', '5.02', '0.002')]),
]


def rows(first):
    n = first
    out = []
    for formula, a, b, terms in CASES:
        value = sum(term(typed(a), typed(b)) for term in terms)
        for form in ('two', 'simpson'):
            out.append(f'I{n:05d}\tpulse-pair\t{formula}\trad\t{a}\t{b}\t{form}\t'
                       f'{json.dumps({"INT": float(value)})}\tanswer')
            n += 1
    return out


if __name__ == '__main__':
    for row in rows(int(sys.argv[1])):
        print(row)
