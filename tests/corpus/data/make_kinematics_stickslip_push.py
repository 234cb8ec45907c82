# Rows of kinematics-values.tsv, family stickslip-push: a block under
# sliding friction pushed by a sine, from rest at x = 0,
#   F*SEN(W*t)-MU*SGN(v)
# with its times S = 10 and 100 times longer than the rows K00241 on
# (F and MU divided by S^2, W by S, t times S), a motion of many stops and
# slides over t up to 2000, asked at 8 decimals.
# Exact values from the piecewise solution (mpmath, 40 digits): while the
# block slides in the direction s, v = vs - F/W (cos W t - cos W ts)
# - MU s (t - ts) and x its integral; it stops where v s first reaches 0
# (scanned at 1/400 of the push's period, then bisected), and stays at rest
# while |F sin W t| <= MU, starting where the push first beats the friction
# (at once where it beats it at the stop).
# At rest a = 0: friction takes the value that keeps the block still.
# Every number is the double the program reads the typed one as.
#   python3 make_kinematics_stickslip_push.py FIRST_ID  prints the rows
import json
import sys

import mpmath as mp

mp.mp.dps = 40


def typed(text):
    return mp.mpf(float(text))


def solve(F, W, mu, T):
    """x, v and a at T of F*SEN(W*t)-mu*SGN(v) from rest at x = 0, t = 0."""
    F, W, mu, T = (typed(q) for q in (F, W, mu, T))
    dt = 2 * mp.pi / W / 400

    def first(g, t0):
        # The first t in (t0, T] where g(t) <= 0, g being positive after t0.
        a = t0
        while a < T:
            b = min(a + dt, T)
            if g(b) <= 0:
                lo, hi = a, b
                for _ in range(160):
                    mid = (lo + hi) / 2
                    if g(mid) <= 0:
                        hi = mid
                    else:
                        lo = mid
                return hi
            a = b
        return None

    t, x, release = mp.mpf(0), mp.mpf(0), None
    while True:
        # At rest from t: held while the push does not beat the friction
        # (a stop where it already does starts the slide back at once).
        if release is None:
            release = first(lambda u: mu - abs(F * mp.sin(W * u)), t)
        if release is None:
            return x, mp.mpf(0), mp.mpf(0)
        s = 1 if F * mp.sin(W * release) > 0 else -1
        ts, xs = release, x

        def v(u):
            return -F / W * (mp.cos(W * u) - mp.cos(W * ts)) - mu * s * (u - ts)

        def xof(u):
            return (xs - F / W**2 * (mp.sin(W * u) - mp.sin(W * ts)) + F / W * mp.cos(W * ts) * (u - ts)
                    - mu * s * (u - ts) ** 2 / 2)

        # v s grows from 0 at the release: the stop is where it comes back.
        stop = first(lambda u: v(u) * s if u > ts + dt / 1000 else 1, ts)
        if stop is None:
            return xof(T), v(T), F * mp.sin(W * T) - mu * s
        t, x = stop, xof(stop)
        release = stop if abs(F * mp.sin(W * stop)) > mu else None


def fmt(q):
    return repr(float(q))


def main():
    first_id = int(sys.argv[1])
    rows = []
    # (F, W, MU) of the rows at S = 1, pushes that stop and start again.
    cases = [("4", "2", "2.94"), ("4", "1", "2.94"), ("6", "2", "2.94")]
    for scale, digits in ((10, 2), (100, 4)):
        for F, W, mu in cases:
            Fs = mp.nstr(mp.mpf(F) / scale**2, 15)
            Ws = mp.nstr(mp.mpf(W) / scale, 15)
            mus = mp.nstr(mp.mpf(mu) / scale**2, 15)
            for T in (10, 20):
                Ts = str(T * scale)
                law = f"{Fs}*SEN({Ws}*t)-{mus}*SGN(v)"
                x, v, a = solve(Fs, Ws, mus, Ts)
                rows.append((law, Ts, {"x": fmt(x), "v": fmt(v), "a": fmt(a)}))
    for i, (law, T, exact) in enumerate(rows):
        expect = "{" + ", ".join(f'"{k}": {val}' for k, val in exact.items()) + "}"
        print(f"K{first_id + i:05d}\tstickslip-push\ta\t{law}\t0\t0\t0\t{T}\t8\t{expect}\tanswer")


if __name__ == "__main__":
    main()
