# Rows of calculator-roots.tsv from R0422 on, family `zero-everywhere`:
# formulas that are 0 for every X (exactly as computed, or only within the
# rounding of their terms), on intervals that hold 0, touch it and lie away
# from it. No root may be listed (every point is one, and none stands for the
# others): `answer-or-refuse` with no roots, so that a message saying so
# passes and any root shown fails. Prints the rows (no header), to be
# appended.
FIRST_ID = 422
FORMULAS = ['X-X', '0*X', 'X*0', '0*SEN(X)', 'SEN(X)-SEN(X)', '(X-2)-(X-2)', '2*X-X-X', '(X+1)^2-X^2-2*X-1']
INTERVALS = [('1E-8', '0.5'), ('0.5', '4'), ('-1', '4'), ('-3', '-1'), ('100', '200')]
i = 0
for formula in FORMULAS:
    for a, b in INTERVALS:
        print('\t'.join(['R%04d' % (FIRST_ID + i), 'zero-everywhere', formula, 'rad', a, b, '{"roots": []}',
                         'answer-or-refuse']))
        i += 1
