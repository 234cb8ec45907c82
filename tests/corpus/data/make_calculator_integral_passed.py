# Rows of calculator-integral.tsv from I07248 on: two-argument integrals whose
# point without value lies inside the interval away from 0, where the steps
# may pass over it or the samples beside it round onto it.
# `cancel-width`: (1-COS(X-1))/(X-1)^2 about 1, whose terms cancel there
# (below about 1E-8 of it the formula reads 0 or noise); exact by mpmath
# quadrature in u = X-1 with the point a node of the split (the limit 1/2
# there), 1-COS(u) taken as 2*SEN(u/2)^2, checked at two precisions. `inner-singular`: 1/(X-c)^2^0.4, ^ being
# left-associative the law 1/((X-c)^2)^0.4, with c typed as a sum; exact by
# the closed form of each side, d^0.2/0.2. Prints the rows (no header), to
# be appended.
import mpmath as mp

FIRST_ID = 7248

CANCEL = [('0.9997', '1.0003'), ('0.997', '1.003'), ('0.99', '1.01')]
# the same off the middle, where the steps pass the point between them
CANCEL_OFF_MIDDLE = [('0.997', '1.006'), ('0.994', '1.003')]
# the point's spelling in the formula, the point, the interval
SINGULAR = [('X-1-1', '2', '1.7', '3'), ('X-1-3', '4', '3.7', '5'), ('X-1+2.5', '-1.5', '-1.8', '-0.5')]


def cancel(a, b, dps):
    with mp.workdps(dps):
        # 1-COS(u) as 2*SEN(u/2)^2, which loses no digits beside 0
        f = lambda u: mp.mpf(1) / 2 if u == 0 else 2 * mp.sin(u / 2) ** 2 / u ** 2
        return mp.quad(f, [mp.mpf(a) - 1, 0, mp.mpf(b) - 1])


def singular(c, a, b, dps):
    with mp.workdps(dps):
        side = lambda d: d ** mp.mpf('0.2') / mp.mpf('0.2')
        return side(mp.mpf(c) - mp.mpf(a)) + side(mp.mpf(b) - mp.mpf(c))


def checked(compute, *args):
    v, w = compute(*args, 40), compute(*args, 60)
    assert abs(v - w) <= mp.mpf('1e-30') * abs(w), args
    return float(w)


rows = []
for a, b in CANCEL:
    rows.append(('cancel-width', '(1-COS(X-1))/(X-1)^2', a, b, checked(cancel, a, b), 'answer-or-refuse'))
for spelled, c, a, b in SINGULAR:
    rows.append(('inner-singular', '1/(%s)^2^0.4' % spelled, a, b, checked(singular, c, a, b), 'answer'))
for a, b in CANCEL_OFF_MIDDLE:
    rows.append(('cancel-width', '(1-COS(X-1))/(X-1)^2', a, b, checked(cancel, a, b), 'answer-or-refuse'))
for k, (family, formula, a, b, value, cls) in enumerate(rows):
    print('I%05d\t%s\t%s\trad\t%s\t%s\ttwo\t{"INT": %.17g}\t%s' % (FIRST_ID + k, family, formula, a, b, value, cls))
