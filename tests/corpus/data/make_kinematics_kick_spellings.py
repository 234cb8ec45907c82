# Rows of kinematics-values.tsv, family kick-t-spelled: the narrow kick in t of
# kick-t on a steady push, 0.3*t+40*g(t), with the bell g typed in ways other
# than EXP of a bowl,
#   EXP(-(t-C)*(t-C)/W^2)       (the square as a product)
#   EXP(-ABS(t-C)*ABS(t-C)/W^2) (the same through ABS)
# and a Lorentzian hump of the same width typed with a product,
#   1/(1+(t-C)*(t-C)/W^2)
# each with either sign of the push and of the kick (v0 against the push),
# asked at t = 12 at 3 and 8 decimals.
# Exact values (mpmath, 40 digits): v = v0 + (push) t^2/2 + 40*G1(t) and
# x = v0*t + (push) t^3/6 + 40*G2(t), G1 the integral of g from 0 and G2 that
# of G1, in closed form (erf and its integral, atan and its integral) and
# checked by quadrature with the kick's centre as a break point. Every number
# is the double the program reads the typed one as.
#   python3 make_kinematics_kick_spellings.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40


def typed(text):
    return mp.mpf(float(text))


def bell(c, w):
    g = lambda u: mp.exp(-((u - c) / w) ** 2)
    k = w * mp.sqrt(mp.pi) / 2

    def g1(t):
        return k * (mp.erf((t - c) / w) + mp.erf(c / w))

    def g2(t):
        def e(s):  # an integral of erf((s-c)/w)
            return (s - c) * mp.erf((s - c) / w) + w / mp.sqrt(mp.pi) * mp.exp(-((s - c) / w) ** 2)
        return k * (e(t) - e(0) + t * mp.erf(c / w))

    return g, g1, g2


def lorentz(c, w):
    g = lambda u: 1 / (1 + ((u - c) / w) ** 2)

    def g1(t):
        return w * (mp.atan((t - c) / w) + mp.atan(c / w))

    def g2(t):
        def e(s):  # an integral of atan((s-c)/w)
            return (s - c) * mp.atan((s - c) / w) - w / 2 * mp.log(1 + ((s - c) / w) ** 2)
        return w * (e(t) - e(0) + t * mp.atan(c / w))

    return g, g1, g2


def checked(shape, c, w, t):
    g, g1, g2 = shape(c, w)
    q1 = mp.quad(g, [0, c - 10 * w, c, c + 10 * w, t])
    q2 = mp.quad(lambda u: (t - u) * g(u), [0, c - 10 * w, c, c + 10 * w, t])
    assert abs(q1 - g1(t)) < mp.mpf(10) ** -30 and abs(q2 - g2(t)) < mp.mpf(10) ** -30
    return g(t), g1(t), g2(t)


SPELLINGS = [
    (bell, '{k}*EXP(-(t-{C})*(t-{C})/{W}^2)'),
    (bell, '{k}*EXP(-ABS(t-{C})*ABS(t-{C})/{W}^2)'),
    (lorentz, '{k}/(1+(t-{C})*(t-{C})/{W}^2)'),
]


def rows(first):
    n = first
    out = []
    t_text = '12'
    t = typed(t_text)
    for shape, kick in SPELLINGS:
        for C, W in (('7', '0.003'), ('3.3', '0.001')):
            g, g1, g2 = checked(shape, typed(C), typed(W), t)
            for push, sign in ((1, 1), (-1, -1), (1, -1), (-1, 1)):
                v0 = -push
                h = sign * typed('40')
                p = push * typed('0.3')
                x = v0 * t + p * t ** 3 / 6 + h * g2
                v = v0 + p * t ** 2 / 2 + h * g1
                a = p * t + h * g
                law = ('-' if push < 0 else '') + '0.3*t' + ('+' if sign > 0 else '-') + kick.format(
                    k='40', C=C, W=W)
                exact = {'x': float(x), 'v': float(v), 'a': float(a)}
                for decimals in ('3', '8'):
                    out.append(f'K{n:05d}\tkick-t-spelled\ta\t{law}\t0\t0\t{v0}\t{t_text}\t{decimals}\t'
                               f'{json.dumps(exact)}\tanswer')
                    n += 1
    return out


if __name__ == '__main__':
    for row in rows(int(sys.argv[1])):
        print(row)
