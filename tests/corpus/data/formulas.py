# The formula language as mpmath reads it, for the generators of this folder:
# a law or function typed as the student types it, made a Python function of
# one variable with every literal an exact decimal, and its derivatives at
# high precision.
import re
import mpmath as mp

_NAMES = {
    'SEN': 'mp.sin', 'COS': 'mp.cos', 'TAN': 'mp.tan', 'EXP': 'mp.exp', 'LN': 'mp.log', 'R': 'mp.sqrt',
    'ABS': 'abs', 'SGN': 'mp.sign', 'SENH': 'mp.sinh', 'ENT': 'mp.floor', 'MAX': 'max', 'MIN': 'min', 'PI': 'mp.pi',
    'IIF': '_iif', 'STP': '_stp', 'STP1': '_stp1', 'BAR': '_bar',
}


def _iif(c, a, b):
    return a if c else b


def _stp(n, x, c):
    # (x - c)^n from c on, 0 before
    return (x - c) ** n if x >= c else mp.mpf(0)


def _stp1(a, x, c):
    return mp.mpf(1) if x >= c else mp.mpf(0)


def _bar(x, lo, hi):
    return mp.mpf(1) if lo <= x <= hi else mp.mpf(0)


def function(text, var):
    """f(value) for the formula `text` in the variable `var` (t or X)."""
    token = re.compile(r"(?P<num>\d+\.?\d*(?:E[+-]?\d+)?)|(?P<name>[A-Za-z_][A-Za-z0-9_]*)|(?P<op>\^|.)")
    out = []
    for m in token.finditer(text.replace(' ', '')):
        if m.group('num'):
            out.append("mp.mpf('%s')" % m.group('num'))
        elif m.group('name'):
            name = m.group('name')
            if name == var:
                out.append('_v')
            elif name.upper() in _NAMES:
                out.append(_NAMES[name.upper()])
            else:
                raise ValueError('unknown name %s in %s' % (name, text))
        else:
            out.append('**' if m.group('op') == '^' else m.group('op'))
    code = compile(''.join(out), text, 'eval')
    env = {'mp': mp, '_iif': _iif, '_stp': _stp, '_stp1': _stp1, '_bar': _bar}
    return lambda v: eval(code, dict(env, _v=v))


def _digits(x):
    # decimal digits before the point
    return max(0, int(mp.floor(mp.log10(abs(x))))) if x != 0 else 0


# The steps of the differences: far below the scale of every feature of the
# tables' formulas (the shortest, SEN(1E5*X), has a period of 6E-5) and, near
# 0, below the point's own size, at a working precision that keeps the point
# and the values' differences exact far below them. A derivative that exists
# agrees at both steps; one that is 0 is left as a multiple of the step (at a
# corner of a function whose derivative exists there) or of its square, and
# falls with the step.
STEPS = (mp.mpf(10) ** -60, mp.mpf(10) ** -70)


def _size(f, x):
    try:
        return abs(f(x))
    except (ValueError, ZeroDivisionError):
        return mp.mpf(0)


def derivatives(f, x, orders=(0, 1, 2)):
    """f and its derivatives 1 and 2 at x (an mpf), at two steps; None for an
    order not asked."""
    with mp.workdps(60 + _digits(x)):
        size = max(_size(f, mp.mpf(x)), mp.mpf(10) ** -300)
    digits = 300 + _digits(x) + _digits(size)
    out = []
    for n in range(3):
        if n not in orders:
            out.append(None)
            continue
        with mp.workdps(digits):
            xx = mp.mpf(x)
            if n == 0:
                out.append(+f(xx))
                continue
            # near 0 the steps shrink with the point, staying on its side
            near = min(mp.mpf(1), abs(xx)) if xx != 0 else mp.mpf(1)
            a, b = (mp.diff(f, xx, n, h=h * near) for h in STEPS)
            noise = size * mp.mpf(10) ** (160 - digits)
            if abs(b) <= noise or abs(b) < abs(a) * mp.mpf(10) ** -8:
                out.append(mp.mpf(0))
                continue
            if abs(a - b) > abs(b) * mp.mpf(10) ** -25:
                raise ArithmeticError('derivative %d at %s does not settle: %s vs %s' % (n, x, a, b))
            out.append(b)
    return out


def s17(x):
    return '%.17g' % float(x)


def typed_double(text):
    """A number as typed, read as the double the program reads it as."""
    return mp.mpf(float(text))
