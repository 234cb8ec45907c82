# Rows of kinematics-values.tsv, family pulse-t-friction: a block under
# sliding friction pushed by a narrow pulse in t,
#   H*EXP(-((t-C)/W)^2)-2.94*SGN(v)
# from x0 = 0 with v0 = 0 or a small v0, asked at a few instants at 3 and 8
# decimals. A pulse below the friction leaves a block at rest there; one
# above it moves the block while it wins, and friction stops it again.
# Exact values from the piecewise solution (mpmath, 50 digits): while the
# block slides in the direction s, v = v_k + G(t) - G(t_k) - 2.94 s (t - t_k)
# with G the pulse's integral (an erf), x its integral in closed form, the
# instant it stops the root of v placed by bisection on the stretches where
# v is monotonic; at rest it stays there while |pulse| <= 2.94, and starts
# where the pulse reaches the friction (closed form). Every number is the
# double the program reads the typed one as. At rest a = 0: friction takes
# the value that keeps the block still.
#   python3 make_kinematics_pulse_friction.py FIRST_ID  prints the rows
#   python3 make_kinematics_pulse_friction.py --narrow FIRST_ID  prints the
#       rows of pulses far narrower than the scan (with and without friction)
#   python3 make_kinematics_pulse_friction.py --sweep   a broad table: law,
#       x0, v0, t, decimals, then the exact x, v and a
#   python3 make_kinematics_pulse_friction.py --scaled FIRST_ID  prints the
#       rows whose friction reads its speed scaled (SGN(v/10), SGN(v/1000)),
#       which rounds the doubles about v = 0 to 0: the same law, the same
#       exact values
import sys

import mpmath as mp

mp.mp.dps = 50
MU = '2.94'


def typed(text):
    return mp.mpf(float(text))


class Pulse:
    def __init__(self, h, c, w):
        self.h, self.c, self.w = typed(h), typed(c), typed(w)
        self.mu = typed(MU)

    def p(self, t):
        return self.h * mp.exp(-((t - self.c) / self.w) ** 2)

    def g(self, t):  # the pulse's integral
        return self.h * self.w * mp.sqrt(mp.pi) / 2 * mp.erf((t - self.c) / self.w)

    def gg(self, t):  # the integral of g
        u = (t - self.c) / self.w
        return self.h * self.w * mp.sqrt(mp.pi) / 2 * self.w * (u * mp.erf(u) + mp.exp(-u * u) / mp.sqrt(mp.pi))

    # the instants where |pulse| = mu, in order (none where it never reaches)
    def reach(self):
        r = abs(self.h) / self.mu
        if r <= 1:
            return []
        d = self.w * mp.sqrt(mp.log(r))
        return [self.c - d, self.c + d]

    def v(self, tk, vk, s, t):
        return vk + self.g(t) - self.g(tk) - self.mu * s * (t - tk)

    def x(self, tk, xk, vk, s, t):
        return xk + vk * (t - tk) + self.gg(t) - self.gg(tk) - self.g(tk) * (t - tk) - self.mu * s * (t - tk) ** 2 / 2


def bisect(f, lo, hi):
    flo = f(lo)
    for _ in range(200):
        mid = (lo + hi) / 2
        fm = f(mid)
        if fm == 0:
            return mid
        if (fm > 0) == (flo > 0):
            lo, flo = mid, fm
        else:
            hi = mid
        if hi - lo < mp.mpf(10) ** (-45) * max(1, abs(lo)):
            break
    return (lo + hi) / 2


def solve(pulse, v0, T):
    """x, v and a at T from x = 0, v = v0 at t = 0."""
    t, x, v = mp.mpf(0), mp.mpf(0), typed(v0)
    reach = pulse.reach()
    for _ in range(10):
        if v == 0:
            # at rest until the pulse beats the friction (now, or where it
            # reaches it after t)
            if abs(pulse.p(t)) <= pulse.mu:
                starts = [r for r in reach[:1] if r > t]
                if not starts or starts[0] >= T:
                    return x, mp.mpf(0), mp.mpf(0)
                t = starts[0]
            s = 1 if pulse.h > 0 else -1
        else:
            s = 1 if v > 0 else -1
        # sliding in the direction s from (t, x, v): the first root of v after t
        f = lambda u: pulse.v(t, v, s, u)
        marks = sorted(set([t] + [r for r in reach if r > t] + [T]))
        stop = None
        for a, b in zip(marks, marks[1:]):
            fa, fb = f(a), f(b)
            if a == t and v == 0:
                fa = s  # leaves rest in the direction s
            if (fa > 0) != (fb > 0) or fb == 0:
                stop = bisect(f, a, b) if fb != 0 else b
                break
        if stop is None or stop >= T:
            return pulse.x(t, x, v, s, T), pulse.v(t, v, s, T), pulse.p(T) - pulse.mu * s
        x = pulse.x(t, x, v, s, stop)
        t, v = stop, mp.mpf(0)
    raise ArithmeticError('too many phases')


def law(h, c, w, speed='v'):
    return '%s*EXP(-((t-%s)/%s)^2)-%s*SGN(%s)' % (h, c, w, MU, speed)


def s17(x):
    return '%.17g' % float(x)


def sweep():
    for w in ('1E-4', '3E-4', '0.001', '0.003', '0.01', '0.03', '0.1', '0.3', '1'):
        for h in ('1', '2.9', '2.93', '2.939', '2.941', '2.95', '3', '3.5', '6', '-2.9', '-3.5'):
            for c in ('0.37', '1.234', '2.5'):
                for v0 in ('0', '1E-3', '0.05', '-0.05'):
                    for t in ('1', '3', '5'):
                        pulse = Pulse(h, c, w)
                        x, v, a = solve(pulse, v0, typed(t))
                        for d in ('3', '8'):
                            print('\t'.join([law(h, c, w), '0', v0, t, d, s17(x), s17(v), s17(a)]))


def rows(first):
    n = first
    cases = []
    # held all along: pulses that never beat the friction, narrow to wide
    for w, h, c in (('0.01', '2.9', '0.37'), ('1E-4', '2.9', '0.37'), ('0.001', '2.939', '1.234'),
                    ('0.003', '2.93', '0.37'), ('0.03', '2.9', '2.5'), ('0.1', '2.93', '0.37'), ('0.001', '-2.9', '0.37')):
        for v0 in ('0', '1E-3'):
            for t in ('1', '3', '5'):
                cases.append((w, h, c, v0, t))
    # pulses that beat it: the block moves while the pulse wins, then stops
    for w, h, c in (('0.01', '3', '0.37'), ('0.001', '6', '1.234'), ('1E-4', '3.5', '0.37'), ('0.03', '2.95', '2.5'),
                    ('0.1', '-3.5', '0.37'), ('1E-4', '6', '2.5')):
        for v0 in ('0', '1E-3'):
            for t in ('1', '3', '5'):
                cases.append((w, h, c, v0, t))
    for w, h, c, v0, t in cases:
        x, v, a = solve(Pulse(h, c, w), v0, typed(t))
        expect = '{"x": %s, "v": %s, "a": %s}' % (s17(x), s17(v), s17(a))
        moves = abs(typed(h)) > typed(MU)
        for d in ('3', '8'):
            print('\t'.join(['K%05d' % n, 'pulse-t-friction', 'a', law(h, c, w), '0', '0', v0, t, d, expect,
                             'answer-or-refuse' if moves else 'answer']))
            n += 1


def free(shape, h, c, w, v0, t):
    """x, v and a at t from x = 0, v = v0 at 0 under the pulse alone: a Gauss
    pulse H*EXP(-u^2) or a Lorentz one H/(1+u^2), u = (t-C)/W."""
    H, C, W, V0, T = typed(h), typed(c), typed(w), typed(v0), typed(t)
    u = lambda s: (s - C) / W
    if shape == 'gauss':
        g = lambda s: H * W * mp.sqrt(mp.pi) / 2 * mp.erf(u(s))
        gg = lambda s: H * W * mp.sqrt(mp.pi) / 2 * W * (u(s) * mp.erf(u(s)) + mp.exp(-u(s) ** 2) / mp.sqrt(mp.pi))
        a = H * mp.exp(-u(T) ** 2)
    else:
        g = lambda s: H * W * mp.atan(u(s))
        gg = lambda s: H * W * W * (u(s) * mp.atan(u(s)) - mp.log(1 + u(s) ** 2) / 2)
        a = H / (1 + u(T) ** 2)
    return V0 * T + gg(T) - gg(0) - g(0) * T, V0 + g(T) - g(0), a


def free_law(shape, h, c, w):
    return ('%s*EXP(-((t-%s)/%s)^2)' if shape == 'gauss' else '%s/(1+((t-%s)/%s)^2)') % (h, c, w)


def narrow_rows(first):
    """Pulses far narrower than a thousandth of the interval: with friction
    (pulse-t-friction), and alone (pulse-t-narrow), where v moves by the
    pulse's area."""
    n = first
    for w, h, c, v0, t in (('1E-6', '6', '2.5', '1E-3', '3'), ('1E-5', '600', '0.37', '0', '5'),
                           ('3E-5', '-600', '4.99', '0', '5'), ('1E-6', '2.9', '1.234', '1E-3', '3')):
        x, v, a = solve(Pulse(h, c, w), v0, typed(t))
        expect = '{"x": %s, "v": %s, "a": %s}' % (s17(x), s17(v), s17(a))
        moves = abs(typed(h)) > typed(MU)
        print('\t'.join(['K%05d' % n, 'pulse-t-friction', 'a', law(h, c, w), '0', '0', v0, t, '8', expect,
                         'answer-or-refuse' if moves else 'answer']))
        n += 1
    for shape, w, h, c, v0, t in (('gauss', '1E-6', '1', '2.5', '0', '3'), ('gauss', '1E-5', '-50', '0.37', '0.5', '3'),
                                  ('gauss', '3E-5', '1', '4.99', '0', '5'), ('lorentz', '1E-6', '1', '2.5', '0.5', '3'),
                                  ('lorentz', '1E-5', '-50', '4.99', '0', '5')):
        x, v, a = free(shape, h, c, w, v0, t)
        expect = '{"x": %s, "v": %s, "a": %s}' % (s17(x), s17(v), s17(a))
        print('\t'.join(['K%05d' % n, 'pulse-t-narrow', 'a', free_law(shape, h, c, w), '0', '0', v0, t, '8', expect,
                         'answer-or-refuse']))
        n += 1


def scaled_rows(first):
    n = first
    for w, h, c, v0, t in (('0.01', '2.9', '0.37', '0', '1'), ('0.003', '2.93', '0.37', '0', '0.37'),
                           ('0.001', '-2.9', '0.37', '0', '1'), ('0.01', '3', '0.37', '0', '1'),
                           ('0.1', '-3.5', '0.37', '1E-3', '3')):
        x, v, a = solve(Pulse(h, c, w), v0, typed(t))
        expect = '{"x": %s, "v": %s, "a": %s}' % (s17(x), s17(v), s17(a))
        moves = abs(typed(h)) > typed(MU)
        for speed in ('v/10', 'v/1000'):
            for d in ('3', '8'):
                print('\t'.join(['K%05d' % n, 'pulse-t-friction', 'a', law(h, c, w, speed), '0', '0', v0, t, d, expect,
                                 'answer-or-refuse' if moves else 'answer']))
                n += 1


if __name__ == '__main__':
    if sys.argv[1:] == ['--sweep']:
        sweep()
    elif sys.argv[1:2] == ['--narrow']:
        narrow_rows(int(sys.argv[2]))
    elif sys.argv[1:2] == ['--scaled']:
        scaled_rows(int(sys.argv[2]))
    else:
        rows(int(sys.argv[1]))
