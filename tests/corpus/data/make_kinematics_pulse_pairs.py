# Rows of kinematics-values.tsv, family kick-pair: two narrow kicks in t a
# few widths apart on a steady push, a = P*t + H1*g1(t) + H2*g2(t), the bells
# EXP(-((t-C)/W)^2) 4 widths apart (the second of either sign), and two
# Lorentzian kicks 1/(1+((t-C)/W)^2) 5 widths apart, from x0 = 0 with v0
# against the push, asked at t = 12 at 3 and 8 decimals.
# Exact values (mpmath, 40 digits): v = v0 + P t^2/2 + sum H G1(t) and
# x = v0 t + P t^3/6 + sum H G2(t), G1 the integral of the bell from 0 and G2
# that of G1, in closed form (erf, atan and their integrals) and checked by
# quadrature with the kicks' centres as break points. Every number is the
# double the program reads the typed one as.
#   python3 make_kinematics_pulse_pairs.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40


def typed(text):
    return mp.mpf(float(text))


def bell(c, w):
    k = w * mp.sqrt(mp.pi) / 2

    def e(s):  # an integral of erf((s-c)/w)
        return (s - c) * mp.erf((s - c) / w) + w / mp.sqrt(mp.pi) * mp.exp(-((s - c) / w) ** 2)

    return (lambda u: mp.exp(-((u - c) / w) ** 2), lambda t: k * (mp.erf((t - c) / w) + mp.erf(c / w)),
            lambda t: k * (e(t) - e(0) + t * mp.erf(c / w)))


def lorentz(c, w):
    def e(s):  # an integral of atan((s-c)/w)
        return (s - c) * mp.atan((s - c) / w) - w / 2 * mp.log(1 + ((s - c) / w) ** 2)

    return (lambda u: 1 / (1 + ((u - c) / w) ** 2), lambda t: w * (mp.atan((t - c) / w) + mp.atan(c / w)),
            lambda t: w * (e(t) - e(0) + t * mp.atan(c / w)))


def checked(shape, c, w, t):
    g, g1, g2 = shape(c, w)
    cuts = [0, c - 10 * w, c, c + 10 * w, t]
    q1 = mp.quad(g, cuts)
    q2 = mp.quad(lambda u: (t - u) * g(u), cuts)
    assert abs(q1 - g1(t)) < mp.mpf(10) ** -30 and abs(q2 - g2(t)) < mp.mpf(10) ** -30
    return g(t), g1(t), g2(t)


# (law, [(shape, H, C, W)...]) with the push 0.3*t.
CASES = [
    ('0.3*t+40*EXP(-((t-7)/0.003)^2)+40*EXP(-((t-7.012)/0.003)^2)',
     [(bell, '40', '7', '0.003'), (bell, '40', '7.012', '0.003')]),
    ('0.3*t+40*EXP(-((t-7)/0.003)^2)-40*EXP(-((t-7.012)/0.003)^2)',
     [(bell, '40', '7', '0.003'), (bell, '-40', '7.012', '0.003')]),
    ('0.3*t+40/(1+((t-3.3)/0.001)^2)+40/(1+((t-3.305)/0.001)^2)',
     [(lorentz, '40', '3.3', '0.001'), (lorentz, '40', '3.305', '0.001')]),
]


def rows(first):
    n = first
    out = []
    t_text = '12'
    t = typed(t_text)
    p = typed('0.3')
    v0 = -1
    for law, kicks in CASES:
        x = v0 * t + p * t ** 3 / 6
        v = v0 + p * t ** 2 / 2
        a = p * t
        for shape, h, c, w in kicks:
            g, g1, g2 = checked(shape, typed(c), typed(w), t)
            x += typed(h) * g2
            v += typed(h) * g1
            a += typed(h) * g
        exact = {'x': float(x), 'v': float(v), 'a': float(a)}
        for decimals in ('3', '8'):
            out.append(f'K{n:05d}\tkick-pair\ta\t{law}\t0\t0\t{v0}\t{t_text}\t{decimals}\t'
                       f'{json.dumps(exact)}\tanswer')
            n += 1
    return out


if __name__ == '__main__':
    for row in rows(int(sys.argv[1])):
        print(row)
