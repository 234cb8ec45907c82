# Rows of calculator-integral.tsv from I08001 on, family `steps-by-pieces`:
# functions constant by pieces (ENT, FIX, MOD, \) of affine and other
# arguments, shifted, mirrored and scaled, in the two-argument form, where
# a value that changes between the readings of the rules must be taken
# piece by piece. The language's meaning: ENT the floor, FIX the integer
# part, a MOD b and a \ b on both operands rounded to integers (halves to
# even), the remainder with the dividend's sign and the quotient truncated.
# Exact values: the points where the value changes, found on a fine grid and
# halved at high precision, and the value of each piece times its width.
# Prints the rows (no header), to be appended.
import re
import mpmath as mp

FIRST_ID = 8001
CASES = [
    ('ENT(X*1.091)-ENT(X*1.091-0.003)', '0', '10'),
    ('ENT((X-2)*1.091)-ENT((X-2)*1.091-0.003)', '2', '12'),
    ('ENT(-X*1.091)-ENT(-X*1.091-0.003)', '-10', '0'),
    ('ENT(X/10*1.091)-ENT(X/10*1.091-0.003)', '0', '100'),
    ('ENT(X*1.091)', '-3.7', '10'),
    ('ENT(X+1E6)-1E6', '0', '10'),
    ('2.5*ENT(X/0.3)', '0', '7.1'),
    ('ENT(X^2)', '0', '10'),
    ('ENT(X^2)', '-3.7', '2.2'),
    ('ENT((X-1.5)^2)', '0', '5'),
    ('ENT(-X^2/3+7)', '0', '10'),
    ('ENT(EXP(X/3))', '0', '10'),
    ('FIX(-X*2.5)', '0', '10'),
    ('FIX(-X*2.5)', '-3.3', '4.1'),
    ('FIX(X-5.5)', '0', '10'),
    ('FIX(X^3/10-20)', '0', '10'),
    ('X MOD 3', '0', '10'),
    ('(2*X) MOD 5', '-4', '7'),
    ('(X^2) MOD 3', '0', '10'),
    ('7 MOD (X+1)', '0', '10'),
    ('X\\3', '0', '10'),
    ('(X^2)\\7', '-2', '6'),
    ('100\\(X+2)', '0.3', '20'),
]


def cint(v):
    # to the nearest integer, halves to even
    f = mp.floor(v)
    d = v - f
    if d > 0.5 or (d == 0.5 and int(f) % 2 == 1):
        f += 1
    return int(f)


def mod(a, b):
    ia, ib = cint(a), cint(b)
    r = abs(ia) % abs(ib)
    return mp.mpf(-r if ia < 0 else r)


def idiv(a, b):
    ia, ib = cint(a), cint(b)
    q = abs(ia) // abs(ib)
    return mp.mpf(q if (ia >= 0) == (ib > 0) else -q)


def fix(v):
    return mp.floor(v) if v >= 0 else mp.ceil(v)


def function(text):
    src = text.replace(' MOD ', ' % ').replace('\\', ' // ').replace('^', '**')
    src = re.sub(r'(\d+\.?\d*(?:E[+-]?\d+)?)', lambda m: "mp.mpf('%s')" % m.group(1), src)
    src = src.replace('ENT', 'mp.floor').replace('FIX', '_fix').replace('SEN', 'mp.sin').replace('EXP', 'mp.exp')

    code = compile(src.replace('X', '_x'), text, 'eval')
    env = {'mp': mp, '_fix': fix}

    def f(x):
        # % and // bind as in Python; the formulas above group them alone
        expr = src.replace('X', '_x')
        if ' % ' in expr or ' // ' in expr:
            left, op, right = re.split(r' (%|//) ', expr)
            a = eval(left, dict(env, _x=x))
            b = eval(right, dict(env, _x=x))
            return mod(a, b) if op == '%' else idiv(a, b)
        return eval(code, dict(env, _x=x))
    return f


def integral(text, a, b, cells=40000):
    f = function(text)
    lo, hi = mp.mpf(a), mp.mpf(b)
    points = [lo]
    grid = [lo + (hi - lo) * k / cells for k in range(cells + 1)]
    values = [f(x) for x in grid]
    for k in range(cells):
        left = grid[k]
        while f(left) != values[k + 1]:
            # the first change from `left` on, to 1E-40 of the interval
            x0, x1, v0 = left, grid[k + 1], f(left)
            while x1 - x0 > (hi - lo) * mp.mpf(10) ** -40:
                m = (x0 + x1) / 2
                if f(m) == v0:
                    x0 = m
                else:
                    x1 = m
            points.append(x1)
            left = x1
    points.append(hi)
    total = mp.mpf(0)
    for p, q in zip(points, points[1:]):
        if q > p:
            total += f((p + q) / 2) * (q - p)
    return total, len(points) - 2


def s17(x):
    return '%.17g' % float(x)


mp.mp.dps = 50
for i, (text, a, b) in enumerate(CASES):
    v, changes = integral(text, a, b)
    print('\t'.join(['I%05d' % (FIRST_ID + i), 'steps-by-pieces', text, 'rad', a, b, 'two',
                     '{"INT": %s}' % s17(v), 'answer']))
