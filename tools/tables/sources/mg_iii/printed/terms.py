"""Mg III as printed: its one STRUCTURE member and the five constants."""

K = 1

TERMS = [('LS_Ne_1S', 0.0, 1.0)]

CONSTANTS = {'i': 2.0, 'Z': 12.0, 'M': 24.304, 'I': 65.099544777729, 'A_H_sun': 3.46737e-05}
