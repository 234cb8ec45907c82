# kinematics-position.tsv: laws of position x(t) (law 11) and the plane laws
# x(t), y(t) (14) and r(t), theta(t) (15), asked at instants at 3 and 8
# decimals. Exact values from the law as typed (mpmath, 60+ digits, checked at
# two precisions; formulas.py reads the formula language); the instant is the
# double the program reads the typed number as. Where a derivative has no
# value (a corner, a jump) the label is null. Prints the table.
import mpmath as mp
from formulas import function, derivatives, s17, typed_double

HEADER = ['id', 'family', 'law_kind', 'law', 'law2', 't', 'decimals', 'expect', 'class']
rows = []


def obj(pairs):
    return '{' + ', '.join('"%s": %s' % (k, 'null' if v is None else s17(v)) for k, v in pairs) + '}'


def line(family, kind, law, law2, t, expect, klass='answer'):
    for decimals in (3, 8):
        rows.append([family, kind, law, law2, t, str(decimals), expect, klass])


def on_line(family, law, instants, klass='answer', none=()):
    """A law x(t) at each instant; `none` names the labels without value."""
    f = function(law, 't')
    for t in instants:
        x, v, a = derivatives(f, typed_double(t), [n for n, k in enumerate('xva') if k not in none])
        values = {'x': x, 'v': v, 'a': a}
        line(family, 'x', law, '', t, obj((k, None if k in none else values[k]) for k in ('x', 'v', 'a')), klass)


def plane(family, kind, law1, law2, instants, none=()):
    f, g = function(law1, 't'), function(law2, 't')
    # the orders of each law that the components shown use
    uses = {'x': (0, 0), 'y': (1, 0), 'vx': (0, 1), 'vy': (1, 1), 'ax': (0, 2), 'ay': (1, 2), 'r': (0, 0),
            'q': (1, 0), 'vr': (0, 1), 'vt': (0, 0, 1, 1), 'ar': (0, 2, 0, 0, 1, 1), 'at': (0, 0, 1, 2, 0, 1, 1, 1)}
    needed = [set(), set()]
    labels = ['x', 'y', 'vx', 'vy', 'ax', 'ay'] if kind == 'xy' else ['r', 'q', 'vr', 'vt', 'ar', 'at']
    for label, pairs in uses.items():
        if label in labels and label not in none:
            for i in range(0, len(pairs), 2):
                needed[pairs[i]].add(pairs[i + 1])
    for t in instants:
        p, dp, ddp = derivatives(f, typed_double(t), needed[0])
        q, dq, ddq = derivatives(g, typed_double(t), needed[1])
        if kind == 'xy':
            values = [('x', p), ('y', q), ('vx', dp), ('vy', dq), ('ax', ddp), ('ay', ddq)]
        else:
            def tried(value):
                try:
                    return value()
                except TypeError:  # made of a derivative without value
                    return None
            values = [('r', p), ('q', q), ('vr', dp), ('vt', tried(lambda: p * dq)),
                      ('ar', tried(lambda: ddp - p * dq ** 2)), ('at', tried(lambda: p * ddq + 2 * dp * dq))]
        line(family, kind, law1, law2, t, obj((k, None if k in none else v) for k, v in values))


# ---- laws on a line, smooth
for law in ['t^2', '3*t^3-2*t+1', '5-4.9*t^2', 't^4/12', '(t-2)^3', '2*t^5-t^4', '0.5*t^2+3*t+10', 't^7']:
    on_line('poly', law, ['0', '0.5', '1', '2.5', '-3', '10', '100'])

for w in ['1', '10', '100', '1E3', '1E4', '1E5']:
    for fn in ['SEN', 'COS']:
        on_line('trig', '%s(%s*t)' % (fn, w) if w != '1' else '%s(t)' % fn, ['0', '0.25', '1', '2.5', '10'])
for law in ['3*SEN(2*t+1)', '0.2*SEN(20*t)', '5*COS(t)^2', 'SEN(t)*COS(3*t)', 'TAN(t)']:
    on_line('trig-mixed', law, ['0', '0.5', '1.25', '3'])

for law in ['EXP(t)', 'EXP(-2*t)', '5*EXP(-t/3)', '10*(1-EXP(-t/2))', 'EXP(-t)*SEN(2*t)', 't*EXP(-t)', 'EXP(-t^2)',
            'LN(1+t^2)']:
    on_line('exp', law, ['0', '0.5', '1', '3', '10'])

for c in ['1E-8', '1E-4', '1E4', '1E8', '1E12', '1E15']:
    for law in ['%s*t^2', '%s*SEN(t)', '%s*EXP(-t)']:
        on_line('scale', law % c, ['0.5', '2', '30'])
for law, instants in [('t^2', ['1E-8', '1E8']), ('SEN(t)', ['1E-8', '1E8']), ('t^3', ['1E-5', '1E5']),
                      ('EXP(-t)', ['1E-8']), ('(1+t)^2', ['1E-8']), ('1/(1+t)', ['1E-8', '1E6'])]:
    on_line('instant-scale', law, instants)

# ---- constants: the formula does not read t, v = a = 0 however large x
for law in ['1E16', '1E308', '-1E308', '5', '-3.7', '0', '1E-300', '2.5E15']:
    on_line('const', law, ['0', '1', '1E8'])

# ---- large instants: the steps of a difference vanish beside t
on_line('large-t', 't^2', ['1E150'])
on_line('large-t', 't', ['1E300'])
on_line('large-t', 'EXP(t)', ['700'])
on_line('large-t', '3*SEN(t)', ['1E8'])
on_line('large-t', '3*SEN(t)', ['1E15', '1E300'], klass='answer-or-refuse')
on_line('large-t', 'SEN(t)', ['1E16'], klass='answer-or-refuse')

# ---- corners and jumps at t = 1 (and t = 2), asked there, just before and
# just after, and a little way off
near = ['0.9', '0.999999', '1.000001', '1.1', '0.99999999', '1.00000001']
for law, none in [('IIF(t<1,t^2,2*t-1)', {'a'}), ('STP(2,t,1)', {'a'}), ('STP(1,t,1)', {'v', 'a'}),
                  ('BAR(t,1,2)*(t-1)', {'v', 'a'}), ('ABS(t-1)', {'v', 'a'}), ('(t-1)*ABS(t-1)', {'a'}),
                  ('SGN(t-1)*(t-1)^2', {'a'}), ('MIN(t^2,1)', {'v', 'a'}), ('t+3*STP1(0,t,1)', {'v', 'a'}),
                  ('ABS(t-1)^3', set())]:
    on_line('kink', law, ['1'], none=none)
    on_line('kink-near', law, near)
on_line('kink', 'BAR(t,1,2)*(t-1)', ['2'], none={'v', 'a'})
on_line('kink-near', 'BAR(t,1,2)*(t-1)', ['1.999999', '2.000001'])

# ---- plane laws
T = ['0', '0.5', '1', '2.5', '10']
for law1, law2 in [('t', 't^2'), ('3*COS(t)', '3*SEN(t)'), ('10*t', '20*t-4.9*t^2'), ('t-SEN(t)', '1-COS(t)'),
                   ('EXP(-t)*COS(t)', 'EXP(-t)*SEN(t)'), ('1E5*COS(t)', '1E5*SEN(t)'), ('COS(100*t)', 'SEN(100*t)'),
                   ('1E-6*t^2', '5')]:
    plane('xy', 'xy', law1, law2, T)
for law1, law2 in [('2', 't'), ('1+t', 't^2'), ('EXP(t/4)', '2*t'), ('3', '5*t'), ('1+0.2*COS(20*t)', 't'),
                   ('t^2', '1/(1+t)'), ('5', '0.5*t^2')]:
    plane('polar', 'polar', law1, law2, T)
plane('plane-kink', 'xy', 'ABS(t-1)', 't^2', ['1'], none={'vx', 'ax'})
plane('plane-kink', 'xy', 't', 'IIF(t<1,t^2,2*t-1)', ['1'], none={'ay'})
plane('plane-kink', 'xy', 'STP(1,t,1)', 't', ['1'], none={'vx', 'ax'})
plane('plane-kink', 'polar', 'ABS(t-1)+1', 't', ['1'], none={'vr', 'ar', 'at'})
plane('plane-kink', 'polar', '2', 'STP(2,t,1)', ['1'], none={'at'})
for law1, law2, kind in [('ABS(t-1)', 't^2', 'xy'), ('t', 'IIF(t<1,t^2,2*t-1)', 'xy'), ('ABS(t-1)+1', 't', 'polar'),
                         ('2', 'STP(2,t,1)', 'polar')]:
    plane('plane-kink-near', kind, law1, law2, ['0.999999', '1.000001'])

print('\t'.join(HEADER))
for i, r in enumerate(rows, 1):
    print('\t'.join(['KP%04d' % i] + r))
