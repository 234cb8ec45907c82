# Rows of kinematics-values.tsv, family ss-fast: a block on a spring under
# sliding friction, pushed by a fast push just above the friction or well
# above it,
#   -K*x-MU*SGN(v)+F*COS(W*t)
# with W = 20, 30 and 45 (some hundred stops in 30 s), from rest and from a
# few moving starts, asked at t = 15 or 30 at 3 and 8 decimals.
# Exact values from the piecewise solution (mpmath, 40 digits): while the
# block slides in the direction s, x = -MU s/K + C cos(W t) + P cos(w tau)
# + Q sin(w tau), with w = sqrt(K), C = F/(K - W^2) and P, Q from the state
# where the slide began (tau after it); it stops where v s first reaches 0
# (scanned at 1/300 of the shorter period, then bisected), and stays at rest
# while |-K x + F cos(W t)| <= MU, starting where the push first beats the
# friction. Every number is the double the program reads the typed one as.
# At rest a = 0: friction takes the value that keeps the block still.
#   python3 make_kinematics_stickslip_fast.py FIRST_ID  prints the rows
#   python3 make_kinematics_stickslip_fast.py --slow FIRST_ID  prints rows of
#       a few of them with their times ten times longer (K and MU and F a
#       hundredth, W and v0 a tenth, T ten times), a motion of hundreds of
#       stops over t up to 300
import math
import sys

import mpmath as mp

mp.mp.dps = 40


def typed(text):
    return mp.mpf(float(text))


def solve(k, mu, F, w, x0, v0, T):
    """x, v and a at T of -k*x-mu*SGN(v)+F*COS(w*t) from (x0, v0) at 0."""
    k, mu, F, w, x0, v0, T = (typed(q) for q in (k, mu, F, w, x0, v0, T))
    om = mp.sqrt(k)
    C = F / (k - w * w)

    def force(t, x):
        return -k * x + F * mp.cos(w * t)

    def slide(t0, xs, vs, s):
        P = xs + mu * s / k - C * mp.cos(w * t0)
        Q = (vs + C * w * mp.sin(w * t0)) / om

        def xv(t):
            tau = t - t0
            x = -mu * s / k + C * mp.cos(w * t) + P * mp.cos(om * tau) + Q * mp.sin(om * tau)
            v = -C * w * mp.sin(w * t) - P * om * mp.sin(om * tau) + Q * om * mp.cos(om * tau)
            return x, v

        return xv

    def first(g, t0, dt):
        # The first t in (t0, T] where g(t) <= 0, g being positive after t0.
        a = t0
        while a < T:
            b = min(a + dt, T)
            if g(b) <= 0:
                lo, hi = a, b
                for _ in range(140):
                    m = (lo + hi) / 2
                    if g(m) <= 0:
                        hi = m
                    else:
                        lo = m
                return hi
            a = b
        return None

    dt = mp.mpf(min(2 * math.pi / float(w), 2 * math.pi / float(om))) / 300
    t0, x, v = mp.mpf(0), x0, v0
    if v != 0:
        s = 1 if v > 0 else -1
    else:
        f = force(t0, x)
        s = 0 if abs(f) <= mu else (1 if f > 0 else -1)
    while True:
        if s == 0:
            te = first(lambda t: mu - abs(force(t, x)), t0, dt)
            if te is None:
                return x, mp.mpf(0), mp.mpf(0)
            t0, v = te, mp.mpf(0)
            s = 1 if force(t0, x) > 0 else -1
            continue
        xv = slide(t0, x, v, s)
        te = first(lambda t: xv(t)[1] * s, t0 + dt / 1000 if v == 0 else t0, dt)
        if te is None:
            xT, vT = xv(T)
            return xT, vT, -k * xT - mu * s + F * mp.cos(w * T)
        x, _ = xv(te)
        t0, v = te, mp.mpf(0)
        f = force(t0, x)
        s = 0 if abs(f) <= mu else (1 if f > 0 else -1)


def motions():
    for k in ('1', '4', '10'):
        for F in ('2.95', '3', '3.5'):
            for w in ('20', '30'):
                yield k, '2.94', F, w, '0', '0', '30' if w == '30' else '15'
    starts = [('0.2', '-0.5'), ('-0.1', '0.8'), ('0.05', '0')]
    for i, (k, F) in enumerate([('4', '3'), ('10', '2.95'), ('1', '3.5'), ('4', '5.88')]):
        for x0, v0 in starts:
            yield k, '2.94', F, '45', x0, v0, '30' if i % 2 else '15'


def rows(first):
    n = first
    for k, mu, F, w, x0, v0, T in motions():
        x, v, a = solve(k, mu, F, w, x0, v0, T)
        law = '-%s*x-%s*SGN(v)+%s*COS(%s*t)' % (k, mu, F, w)
        expect = '{"x": %s, "v": %s, "a": %s}' % (repr(float(x)), repr(float(v)), repr(float(a)))
        for d in ('3', '8'):
            print('\t'.join(['K%05d' % n, 'ss-fast', 'a', law, '0', x0, v0, T, d, expect, 'answer']))
            n += 1


def slow_rows(first):
    n = first
    for k, mu, F, w, x0, v0, T in (('0.04', '0.0294', '0.0588', '4.5', '0.2', '-0.05', '300'),
                                   ('0.04', '0.0294', '0.03', '4.5', '0.05', '0', '150'),
                                   ('0.1', '0.0294', '0.0295', '2', '0', '0', '150')):
        x, v, a = solve(k, mu, F, w, x0, v0, T)
        law = '-%s*x-%s*SGN(v)+%s*COS(%s*t)' % (k, mu, F, w)
        expect = '{"x": %s, "v": %s, "a": %s}' % (repr(float(x)), repr(float(v)), repr(float(a)))
        for d in ('3', '8'):
            print('\t'.join(['K%05d' % n, 'ss-fast', 'a', law, '0', x0, v0, T, d, expect, 'answer']))
            n += 1


if __name__ == '__main__':
    if sys.argv[1:2] == ['--slow']:
        slow_rows(int(sys.argv[2]))
    else:
        rows(int(sys.argv[1]))
