# calculator-derivative.tsv: procedures 17 (first derivative at each point of
# a list) and 18 (second derivative at a point, at the five steps or at the
# step given). The function of X is read in radians in either angle unit;
# the points are cells evaluated in the unit the row names (SEN(30) is 0.5 in
# degrees). Exact values from the formula as typed (mpmath, 60+ digits,
# checked at two precisions; formulas.py reads the formula language); a
# point typed as a number is the double the program reads it as, one typed
# as a formula its exact value. Where the derivative has no value (a corner,
# a jump, a pole, no value of f at the point) it is null. Prints the table.
import mpmath as mp
from formulas import function, derivatives, s17, typed_double

HEADER = ['id', 'family', 'procedure', 'formula', 'angles', 'points', 'expect', 'class']
rows = []
TRIG = ('SEN', 'COS', 'TAN')


def point(text, angles):
    """The value of a point's cell: a number as its double, a formula exactly
    (its trigonometry in the row's unit)."""
    try:
        return typed_double(text)
    except ValueError:
        f = function(text.replace('SEN(', 'SEN(_D*').replace('COS(', 'COS(_D*'), '_D')
        with mp.workdps(60):
            return +f(mp.pi / 180 if angles == 'deg' else mp.mpf(1))


def units(formula):
    return ('rad', 'deg') if any(fn in formula for fn in TRIG) else ('rad',)


def value_text(v):
    return 'null' if v is None else s17(v)


def first(family, formula, points, none=(), klass='answer', angles=None):
    """Procedure 17 at the points (typed, blank-separated); `none` holds the
    indices of the points where the derivative has no value."""
    f = function(formula, 'X')
    for unit in angles or units(formula):
        values = []
        for i, p in enumerate(points.split()):
            values.append(None if i in none else derivatives(f, point(p, unit), [1])[1])
        expect = '{"f\'": [%s]}' % ', '.join(value_text(v) for v in values)
        rows.append([family, '17', formula, unit, points, expect, klass])


def second(family, formula, points, none=False, klass='answer', angles=None):
    """Procedure 18 at the point, with the step when `points` gives one."""
    f = function(formula, 'X')
    for unit in angles or units(formula):
        x = point(points.split()[0], unit)
        v = None if none else derivatives(f, x, [2])[2]
        rows.append([family, '18', formula, unit, points, '{"f\'\'": %s}' % value_text(v), klass])


# ---- procedure 17, smooth functions at lists of points
for formula, points in [('X^3', '-2 -0.5 0 1 3.7'), ('SEN(X)', '0 0.5 1 2.5 10 100'), ('COS(X)', '0 0.5 1 2.5 10 100'),
                        ('EXP(X)', '-5 0 1 10 50'), ('LN(X)', '0.001 0.5 1 10 1E6'), ('1/X', '-3 0.01 1 100'),
                        ('R(X)', '0.01 1 2 1E4'), ('TAN(X)', '0 0.5 1.5 90'), ('X^2*SEN(X)', '0 1 2.5 10'),
                        ('EXP(-X^2)', '-1 0 0.5 2'), ('X*EXP(-X)', '0 1 5 20'), ('LN(X)^2', '0.5 1 3'),
                        ('1/(1+X^2)', '-2 0 1 3'), ('(X+1)^2-X^2', '0 1 1E4'), ('COS(X)^2+SEN(X)^2', '0 1 5'),
                        ('X^2-3*X+2', '0 1.5 2'), ('SEN(X)/(2+COS(X))', '0 1 3'), ('(X^2+1)/(X-3)', '-1 0 2 4'),
                        ('EXP(SEN(X))', '0 1 2'), ('X^X', '0.5 1 2'), ('1/R(1+X^2)', '0 1 10')]:
    first('smooth', formula, points)
for formula in ['5', '1E16', '1E308', '-2.5E-7']:
    first('const', formula, '0 1 1E8')
first('const', '3*X+1E20', '0 1', klass='answer-or-refuse')

for w in ['10', '100', '1E3', '1E4', '1E5']:
    first('freq', 'SEN(%s*X)' % w, '0.25 1 2.5')
first('freq', '0.2*SEN(20*X)', '0 0.5 1')
first('freq', '3*SEN(1E5*X)', '0.125 3')

for c in ['1E-8', '1E-4', '1E4', '1E8', '1E15']:
    for formula in ['%s*X^2', '%s*SEN(X)', '%s*EXP(X)']:
        first('scale', formula % c, '0.5 2 30')
for formula, points in [('X^2', '1E-8 1E8 1E15'), ('SEN(X)', '1E-8 1E8'), ('LN(X)', '1E-8 1E8'),
                        ('1E-6*X^2', '1E-3 1E3'), ('X^3', '1E-5 1E5'), ('1/X', '1E-6 1E6')]:
    first('scale-point', formula, points)

# points typed as formulas: cells evaluated in the row's angle unit
for formula, points in [('SEN(X)', 'PI/4 SEN(30) 2*PI'), ('X^2', 'SEN(30) COS(60)'), ('EXP(X)', 'LN(2) R(2)'),
                        ('COS(X)', 'PI/6 PI/3')]:
    first('formula-points', formula, points, angles=('rad', 'deg'))

# ---- procedure 17 where the derivative does not exist, beside points where it does
first('no-derivative', 'ABS(X)', '-1 0 1', none={1})
first('no-derivative', 'ABS(X)', '-1E-8 1E-8 0.999999')
first('no-derivative', 'ABS(X-1)', '0.9999999999 1.0000000001')
# a corner closer than any step: its side's derivative, or a refusal
first('no-derivative', 'ABS(X)', '1E-300 -1E-300 1E-12', klass='answer-or-refuse')
first('no-derivative', 'TAN(X)', 'PI/2', none={0})
first('no-derivative', '1/(X-1)^2', '0 1 2', none={1})
first('no-derivative', '1/(X-1)^2', '0.999999 1.000001')
first('no-derivative', '1/(X-1)', '1', none={0})
first('no-derivative', 'SGN(X)', '-1 0 1', none={1})
first('no-derivative', 'ENT(X)', '0.5 1 1.5', none={1})
first('no-derivative', 'ENT(X)', '-0.5 2', none={1})
first('no-derivative', 'LN(X)', '0', none={0})
first('no-derivative', 'R(X)', '0 1', none={0})
first('no-derivative', 'R(ABS(X))', '0', none={0})
first('no-derivative', 'MAX(X,0)', '-1 0 1', none={1})
first('no-derivative', 'IIF(X<1,X^2,2*X-1)', '0.999999 1 1.000001')
first('no-derivative', 'STP(2,X,1)', '1 2')
first('no-derivative', 'STP(1,X,1)', '0.5 1 1.5', none={1})
first('no-derivative', 'X*ABS(X)', '-1 0 1')
first('no-derivative', 'ABS(X)^3', '0')
first('no-derivative', 'ABS(SEN(X))', '0 1', none={0})
first('no-derivative', 'ABS(X-90)', '89 90 91', none={1})
first('no-derivative', 'STP1(0,X,1)', '1 2', none={0})
first('no-derivative', 'BAR(X,1,2)*(X-1)', '1 1.5 2', none={0, 2})
first('no-derivative', 'MIN(X^2,1)', '0.5 1', none={1})
first('no-derivative', 'SGN(X-1)*(X-1)^2', '1')

# ---- procedure 18
for formula, points in [('X^3', '1'), ('SEN(X)', '1'), ('COS(X)', '0'), ('EXP(X)', '2'), ('LN(X)', '3'),
                        ('1/X', '0.5'), ('X^4', '0'), ('TAN(X)', '90'), ('EXP(-X^2)', '0.5'), ('1E8*X^2', '3'),
                        ('1E-6*SEN(X)', '1'), ('5', '1'), ('X^2*SEN(X)', '2.5'), ('R(X)', '4'), ('LN(X)', '0.05'),
                        ('SEN(10*X)', '0.25'), ('1E15*EXP(X)', '1'), ('X^3', '1E5'), ('COS(X)', 'PI/3')]:
    second('second', formula, points)
for formula, points in [('SEN(X)', '1 0.5'), ('X^3', '2 0.01'), ('EXP(X)', '1 0.001'), ('LN(X)', '2 0.1'),
                        ('X^2', '3 1')]:
    second('second-step', formula, points)
for formula, points, none in [('ABS(X)', '0', True), ('X*ABS(X)', '0', True), ('IIF(X<1,X^2,2*X-1)', '1', True),
                              ('STP(2,X,1)', '1', True), ('ABS(X)^3', '0', False), ('1/(X-1)^2', '1', True),
                              ('SGN(X)', '0', True), ('ENT(X)', '1', True), ('ENT(X)', '0.5', False),
                              ('ABS(X)', '1', False), ('ABS(X)', '0.05', False), ('ABS(X)', '0 0.01', True),
                              ('IIF(X<1,X^2,2*X-1)', '1.000001', False), ('TAN(X)', 'PI/2', True)]:
    second('second-no-derivative', formula, points, none=none)

# ---- procedure 17 at the edges of the doubles: values and bounds below the
# smallest normal double, whose digits a double holds only in part; and a
# small fast term under a large smooth one, lost in the rounding of their sum
# (no difference of the values sees its slope)
first('tiny', 'EXP(X)', '-700 -705 -708 -710')
first('tiny', '1E-300*X^2', '-1.234567 3.3')
first('hidden-term', '1E-3*SEN(3*X)+5*X^2', '-5755060.1234567 -1000000.1234567 3000000.7654321')
first('hidden-term', 'X^2+1E-6*COS(7*X)', '123456.7891234 -2345678.1234567')

# ---- a corner the cut list marks where the function is smooth: |X-c|^k
# at c, k >= 2 (and 1.5, whose second derivative does not exist there),
# spelled with ABS, MAX, IIF and SGN, the point shifted; SENH(X-c)^3, whose
# values hold a digit only some way from c
for c in ['0', '10', '-3', '0.7', '1E3']:
    u = 'X-%s' % c if not c.startswith('-') else 'X+%s' % c[1:]
    if c == '0':
        u = 'X'
    around = '%s %s %s' % (mp.nstr(typed_double(c) - mp.mpf('0.5'), 15), c,
                           mp.nstr(typed_double(c) + mp.mpf('0.25'), 15))
    for formula in ['ABS(%s)^2' % u, 'ABS(%s)^3' % u, 'ABS(%s)^4' % u, 'ABS(%s)^2.5' % u, 'ABS(%s)^1.5' % u,
                    'MAX(%s,-(%s))^2' % (u, u), 'IIF(%s<0,-(%s)^3,(%s)^3)' % (u, u, u), 'SGN(%s)*(%s)^3' % (u, u),
                    '(%s)^2*ABS(%s)' % (u, u), 'SENH(%s)^3' % u]:
        first('corner-smooth', formula, around)
        # the second derivative at c in closed form: 2 for the squares, 0
        # for the powers past 2 and for SENH^3, none for the power 1.5
        v = None if formula.endswith('^1.5') else 2 if formula.endswith('^2') else 0
        rows.append(['corner-smooth', '18', formula, 'rad', c, '{"f\'\'": %s}' % value_text(v), 'answer'])

# ---- a jump that no change of law marks, where the steps read ENT's
# argument exactly at an integer: no derivative there, 0 beside it
for formula, points, none in [('ENT(2*X)', '1.25 1.5 1.75', {1}), ('ENT(X-1)', '2.5 3 3.5', {1}),
                              ('ENT(X+0.5)', '0.5 0.75', {0}), ('3*ENT(2*X)', '1.5 2.2', {0}),
                              ('ENT(2*X)', '1 1.1', {0}), ('ENT(X-10)+X', '10 10.5', {0})]:
    first('jump', formula, points, none=none)

# ---- far from 0, where a sine's period is a few units of the last place of
# X and X-SEN(X) keeps few digits of the sine: the first and second
# derivatives there, 1-COS(X) and SEN(X) at the double 1E15, are known no
# better than the values' rounding lets the differences read them
first('far', 'X-SEN(X)', '1E15 5E14', klass='answer-or-refuse')
second('far', 'X-SEN(X)', '1E15', klass='answer-or-refuse')

# ---- |X-c|^k at c for powers between the integers, where the one-sided
# differences shrink (or grow) only as a power of the step: the first
# derivative is 0 for k > 1 and the second for k > 2; none exists below. The
# second in closed form at the double the point is read as (0 where c is
# exact; none below k = 2, where c is exact too)
for c, powers in [('0', ['1.25', '1.75', '3.5']), ('2.5', ['1.25', '1.75', '2.5', '3.5']),
                  ('-3', ['1.25', '1.75', '3.5']), ('64', ['1.25', '1.75', '2.5', '3.5']),
                  ('-250.75', ['1.25', '1.75', '2.5', '3.5']), ('0.3', ['2.5', '3.5'])]:
    u = 'X' if c == '0' else 'X-%s' % c if not c.startswith('-') else 'X+%s' % c[1:]
    around = '%s %s %s' % (mp.nstr(typed_double(c) - mp.mpf('0.5'), 15), c,
                           mp.nstr(typed_double(c) + mp.mpf('0.25'), 15))
    for k in powers:
        formula = 'ABS(%s)^%s' % (u, k)
        first('corner-power', formula, around)
        with mp.workdps(60):
            delta, kk = typed_double(c) - mp.mpf(c), mp.mpf(k)
            v = None if kk < 2 else kk * (kk - 1) * abs(delta) ** (kk - 2) if delta != 0 else 0
        rows.append(['corner-power', '18', formula, 'rad', c, '{"f\'\'": %s}' % value_text(v), 'answer'])

# the same corners beside a smooth term, and spelled with no change of law
# marked (R of a square): a side whose differences grow has no derivative
for formula, c, none1, second_value in [('ABS(X)^1.5+X', '0', (), None), ('ABS(X)^2.5+X^2', '0', (), 2),
                                        ('R((X-2.5)^2)^0.5', '2.5', {1}, None),
                                        ('R((X-2.5)^2)^2.5', '2.5', (), 0)]:
    around = '%s %s %s' % (mp.nstr(typed_double(c) - mp.mpf('0.5'), 15), c,
                           mp.nstr(typed_double(c) + mp.mpf('0.25'), 15))
    first('corner-power', formula, around, none=none1)
    rows.append(['corner-power', '18', formula, 'rad', c, '{"f\'\'": %s}' % value_text(second_value), 'answer'])

print('\t'.join(HEADER))
for i, r in enumerate(rows, 1):
    print('\t'.join(['CD%04d' % i] + r))
