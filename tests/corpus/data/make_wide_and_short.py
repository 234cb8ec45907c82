# Rows of two families that once never ended:
# - calculator-integral.tsv, family `wide-jump`: loads made of bars and steps
#   integrated over intervals about as wide as the doubles allow (from -1E308
#   to 1E308, and to the largest double), both forms. The load's parts are
#   given beside each formula; the exact value is the sum of each part's
#   weight times the length of its overlap with the interval, the bounds as
#   typed (exact decimals).
# - kinematics-values.tsv, family `hold-short`: a block held at rest by
#   friction, asked at an instant a few units of the last place of t0 after
#   it (t0 = 5, -5, 1E16): it never moves, so x = 0, v = 0 and a = 0; and a
#   speed held on a switch at v = 1 (the law drives it back from both
#   sides), from x0 = 0: x = t - t0 (the instants as typed), v = 1, a = 0.
# Prints the rows (no header), to be appended; the first ids are arguments.
#   python3 make_wide_and_short.py --far FIRST_ID  prints rows of instants near
#   1E17, where the doubles lie 16 apart and an instant typed to the unit is
#   no double: the held speed of `hold-short` (x = t - t0 as typed), and a
#   constant push over 100 units of t's last place from 1E16 (`far-push`),
#   x = v0 T + T^2 / 2, v = v0 + T with T = t - t0 as typed.
import sys
import mpmath as mp
from formulas import s17

mp.mp.dps = 400

MAX = '1.7976931348623157E308'
# formula, [(weight, lo, hi)] of its parts
LOADS = [
    ('BAR(X,2,3)', [(1, '2', '3')]),
    ('BAR(X,-3,-2)', [(1, '-3', '-2')]),
    ('5*BAR(X,2,3)', [(5, '2', '3')]),
    ('STP1(0,X,2)-STP1(0,X,3)', [(1, '2', '3')]),
    ('IIF(X<2,0,IIF(X<3,1,0))', [(1, '2', '3')]),
    ('BAR(X,2,3)+BAR(X,-1E307,-9E306)', [(1, '2', '3'), (1, '-1E307', '-9E306')]),
]
INTERVALS = [('-1E308', '1E308'), ('-' + MAX, MAX)]


def integral(parts, a, b):
    A, B = mp.mpf(a), mp.mpf(b)
    total = mp.mpf(0)
    for w, lo, hi in parts:
        total += w * max(mp.mpf(0), min(mp.mpf(hi), B) - max(mp.mpf(lo), A))
    return total


def main():
    iid, kid = int(sys.argv[1]), int(sys.argv[2])
    for formula, parts in LOADS:
        for a, b in INTERVALS:
            for form in ('two', 'simpson'):
                print('I%05d\twide-jump\t%s\trad\t%s\t%s\t%s\t{"INT": %s}\tanswer' %
                      (iid, formula, a, b, form, s17(integral(parts, a, b))))
                iid += 1
    HOLDS = [
        ('1-2*SGN(v)', '5', '5.00000000000002'),
        ('1-2*SGN(v)', '1E16', '1.0000000000000002E16'),
        ('1-2*SGN(v)', '1E16', '1.00000000000001E16'),
        ('IIF(v>0,-1,IIF(v<0,3,1))', '5', '5.00000000000002'),
        ('-1-2*SGN(v)', '-5', '-4.99999999999998'),
        ('1E-6-2E-6*SGN(v)', '5', '5.00000000000002'),
        ('COS(t)-2*SGN(v)', '5', '5.00000000000002'),
    ]
    for law, t0, t in HOLDS:
        for decimals in (3, 8):
            print('K%05d\thold-short\ta\t%s\t%s\t0\t0\t%s\t%d\t{"x": 0, "v": 0, "a": 0}\tanswer' %
                  (kid, law, t0, t, decimals))
            kid += 1
    MOVING = [
        ('IIF(v<1,5,-5)', '1E16', '1.00000000000001E16'),
        ('IIF(v<1,5,-5)', '1E16', '1.0000000000000002E16'),
        ('IIF(v<1,5+t,-5)', '1E16', '1.00000000000001E16'),
        ('IIF(v<1,5,-5)', '5', '5.00000000000002'),
    ]
    for law, t0, t in MOVING:
        x = mp.mpf(t) - mp.mpf(t0)
        for decimals in (3, 8):
            print('K%05d\thold-short\ta\t%s\t%s\t0\t1\t%s\t%d\t{"x": %s, "v": 1, "a": 0}\tanswer' %
                  (kid, law, t0, t, decimals, s17(x)))
            kid += 1


def far(kid):
    for law, t0, t in (('IIF(v<1,5,-5)', '1E17', '1.00000000000001E17'),
                       ('IIF(v<1,5,-5)', '-1E17', '-99999999999999000'),
                       ('IIF(v<1,5+t/10,-5)', '1E17', '1.00000000000001E17')):
        x = mp.mpf(t) - mp.mpf(t0)
        for decimals in (3, 8):
            print('K%05d\thold-short\ta\t%s\t%s\t0\t1\t%s\t%d\t{"x": %s, "v": 1, "a": 0}\tanswer' %
                  (kid, law, t0, t, decimals, s17(x)))
            kid += 1
    for t0, t in (('1E16', '1.00000000000001E16'),):
        T = mp.mpf(t) - mp.mpf(t0)
        for decimals in (3, 8):
            print('K%05d\tfar-push\ta\t1\t%s\t0\t1\t%s\t%d\t{"x": %s, "v": %s, "a": 1}\tanswer' %
                  (kid, t0, t, decimals, s17(T + T * T / 2), s17(1 + T)))
            kid += 1


if __name__ == '__main__':
    if sys.argv[1:2] == ['--far']:
        far(int(sys.argv[2]))
    else:
        main()
