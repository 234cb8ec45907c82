# Rows of kinematics-values.tsv, family hump-x-spelled: a 6 mm hump in x on a
# steady push, typed in ways other than EXP of a bowl,
#   1+H/(1+((x-C)/W)^2)             (a number over a bowl)
#   1+H*W^2/((x-C)^2+W^2)           (the same as a rational)
#   1+IIF(ABS(x-C)<W,H,0)           (a window typed with IIF)
#   1+H*STP1(0,x,C-W)*STP1(0,-x,-(C+W))   (the window as a product of steps)
# from x0 = 0, v0 = 1, asked before the hump and after it at 3 and 8
# decimals, and the same mirrored (x -> -x, the push and v0 reversed).
# Exact values (mpmath, 40 digits): the law reads x alone, so
# v(x)^2 = v0^2 + 2 * integral of a from x0 to x (atan for the bowl, the
# window's width times H for the windows) and t(x) = integral of dx / v, by
# quadrature with the hump's centre and edges as break points; x at t is the
# root of t(x) = t. Every number is the double the program reads the typed one
# as.
#   python3 make_kinematics_hump_spellings.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40
H, C, W = '166.67', '20', '0.006'


def typed(text):
    return mp.mpf(float(text))


h, c, w = typed(H), typed(C), typed(W)


def bowl_integral(x):  # of H/(1+((s-C)/W)^2) from 0 to x
    return h * w * (mp.atan((x - c) / w) - mp.atan(-c / w))


def window_integral(x):  # of H on [C-W, C+W] (either edge's own value does not matter)
    lo, hi = c - w, c + w
    return h * max(mp.mpf(0), min(x, hi) - lo) if x > lo else mp.mpf(0)


def bowl(x):
    return 1 + h / (1 + ((x - c) / w) ** 2)


def window(x):
    return 1 + (h if abs(x - c) < w else 0)


KINDS = {
    'bowl': (bowl, bowl_integral),
    'window': (window, window_integral),
}


def state(kind, t):
    """x, v and a at t from x = 0, v = 1 at t = 0, with x >= 0 all the way."""
    a, integral = KINDS[kind]

    def v(x):
        return mp.sqrt(1 + 2 * (x + integral(x)))

    def t_of(x):
        points = [mp.mpf(0)] + [p for p in (c - w, c, c + w) if p < x] + [x]
        return mp.quad(lambda s: 1 / v(s), points)

    guess = t + t * t / 2  # the push alone
    lo, hi = mp.mpf(0), guess + 200
    for _ in range(200):  # t_of rises with x: bisection
        mid = (lo + hi) / 2
        if t_of(mid) < t:
            lo = mid
        else:
            hi = mid
    x = (lo + hi) / 2
    return x, v(x), a(x)


def spellings(mirror):
    s, minus_s = ('-x', 'x') if mirror else ('x', '-x')
    sign = '-' if mirror else ''
    return [
        ('bowl', f'{sign}(1+{H}/(1+(({s}-{C})/{W})^2))'),
        ('bowl', f'{sign}(1+{H}*{W}^2/(({s}-{C})^2+{W}^2))'),
        ('window', f'{sign}(1+IIF(ABS({s}-{C})<{W},{H},0))'),
        ('window', f'{sign}(1+{H}*STP1(0,{s},{C}-{W})*STP1(0,{minus_s},-({C}+{W})))'),
    ]


def rows(first):
    n = first
    out = []
    for mirror in (False, True):
        for kind, law in spellings(mirror):
            for t in ('5', '10'):
                x, v, a = state(kind, typed(t))
                if mirror:
                    x, v, a = -x, -v, -a
                exact = {'x': float(x), 'v': float(v), 'a': float(a)}
                for decimals in ('3', '8'):
                    x0, v0 = '0', '-1' if mirror else '1'
                    out.append(f'K{n:05d}\thump-x-spelled\ta\t{law}\t0\t{x0}\t{v0}\t{t}\t{decimals}\t'
                               f'{json.dumps(exact)}\tanswer-or-refuse')
                    n += 1
    return out


if __name__ == '__main__':
    for row in rows(int(sys.argv[1])):
        print(row)
