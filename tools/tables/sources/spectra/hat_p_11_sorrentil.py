"""HAT-P-11 photon spectrum at 1 au, 1.5 to 9909.2 A (570 columns).

Printed: the region limits of the irregular grid with their column and
distinct-wavelength counts and spacings, the 105 groups of columns sharing
one wavelength, and the telling columns. Modelled:
- Row 0: the columns between printed ones are filled, in tenths of an A,
  with spacings drawn within each region's range (its smallest and largest
  spacing attained), then 68 columns in all made whole numbers, never two
  neighbouring distinct wavelengths both whole outside the Lyman-alpha core.
- Row 1: a continuum drawn as a polyline with vertical strokes: at every
  group the curve arrives with one value and leaves with another (54 groups
  rise, 51 fall), in between a mean-reverting scatter about the continuum.
  The extreme ultraviolet is scaled to give 0.01508 W m-2 below 912 A, the
  columns from 914.2 to 993.8 A and from 1000 to 2926.4 A to give 0.9440 and
  0.9424 W m-2 over 912-3000 and 1000-3000 A, and the optical to give
  173.1 W m-2 over the whole table.
"""
from __future__ import annotations

import math

import numpy as np

from tables import rng
from tables.samplers import spectrum as st
from tables.samplers.spectrum import integral, loglog, round_sig, smooth_noise, tune

N = 570

# (first column, last column, first A, last A, distinct, min spacing, max spacing)
REGIONS = [(0, 17, 1.5, 9.6, 18, 0.2, 0.9), (18, 80, 10.1, 99.0, 63, 0.3, 3.3),
           (81, 399, 100.5, 993.8, 234, 0.2, 27.3), (400, 529, 1000.0, 2926.4, 103, 1.0, 82.2),
           (530, 569, 3035.1, 9909.2, 39, 13.9, 819.5)]
GROUPS_TEXT = """112.8 (88-89), 127.7 (99-100), 138.8 (108-109), 160.1 (120-121), 178.9 (134-135),
188.0 (140-141), 196.9 (144-145), 198.8 (146-147), 206.9 (150-151), 208.9 (152-153), 218.1 (156-157),
234.9 (165-166), 239.3 (167-168), 246.9 (169-170), 253.1 (175-176), 262.6 (178-179), 282.0 (185-186),
291.8 (188-189), 301.0 (192-194), 302.8 (195-196), 311.4 (197-198), 330.2 (203-204), 343.8 (207-209),
349.1 (211-212), 360.1 (216-217), 368.0 (218-219), 381.9 (223-224), 408.8 (229-230), 426.9 (235-236),
428.3 (237-238), 444.5 (242-243), 448.6 (244-245), 457.0 (246-247), 469.9 (249-251), 480.2 (254-255),
499.9 (259-260), 504.6 (261-262), 517.3 (264-265), 527.0 (266-267), 533.5 (269-270), 557.1 (275-276),
565.8 (278-279), 580.0 (281-282), 581.8 (283-284), 600.1 (289-290), 607.6 (292-293), 617.1 (294-295),
622.8 (296-297), 626.7 (298-299), 654.4 (305-307), 664.6 (310-311), 672.9 (314-315), 679.2 (317-318),
681.3 (319-320), 696.2 (324-325), 700.5 (326-327), 722.6 (331-332), 743.0 (335-336), 745.3 (337-338),
763.9 (343-344), 775.9 (345-346), 778.3 (347-348), 783.1 (350-351), 785.5 (352-353), 797.8 (356-357),
825.4 (361-362), 830.5 (363-364), 840.9 (365-368), 870.0 (372-373), 897.3 (374-375), 902.9 (376-377),
914.2 (378-380), 948.7 (387-388), 954.6 (389-390), 957.6 (391-392), 963.5 (393-394), 978.6 (395-396),
987.7 (397-398), 1025.1 (402-403), 1028.3 (404-405), 1050.8 (409-410), 1056.2 (412-413),
1093.0 (418-419), 1095.5 (420-421), 1115.6 (423-424), 1118.2 (425-426), 1133.6 (428-429),
1144.0 (430-431), 1151.8 (432-433), 1162.4 (436-437), 1170.4 (438-439), 1183.8 (440-441),
1197.3 (442-443), 1200.1 (444-445), 1230.5 (451-452), 1250.3 (454-455), 1302.7 (460-461),
1341.9 (465-467), 1360.4 (469-470), 1398.1 (473-474), 1407.7 (475-476), 1640.0 (490-491),
1854.9 (506-507), 2802.4 (525-526), 5932.9 (557-558)"""


def parse_groups():
    out = []
    for item in GROUPS_TEXT.replace("\n", " ").split("),"):
        w, cols = item.strip().rstrip(")").split(" (")
        a, b = cols.split("-")
        out.append((float(w), int(a), int(b)))
    return out


GROUPS = parse_groups()
# Single printed wavelengths (the region limits, the Lyman-alpha core and
# the optical telling columns); 9089.7 A gives the largest optical spacing.
SINGLE = {0: 1.5, 17: 9.6, 18: 10.1, 80: 99.0, 81: 100.5, 399: 993.8, 400: 1000.0, 529: 2926.4,
          530: 3035.1, 446: 1211.1, 447: 1215.0, 448: 1216.0, 449: 1217.0, 450: 1227.7,
          559: 5973.6, 565: 7537.5, 568: 9089.7, 569: 9909.2}
WHOLE = 68
TELLING = {0: 17000.0, 88: 7.53e6, 89: 9.51e6, 192: 1.1062e8, 193: 2.6578e8, 194: 7.2631e8,
           365: 5.16959e9, 366: 2.2022e9, 367: 5.2307e8, 368: 1.5152e8, 446: 8.16e8,
           447: 2.82152e10, 448: 1.94577e11, 449: 2.34609e10, 450: 5.617e8, 557: 9.92414e12,
           558: 5.77288e12, 559: 9.99224e12, 565: 1.16695e13, 569: 9.83026e12}
RISE, FALL = 54, 51
BELOW_912 = 0.01508
LYA = 6.62e-3
UV_1000 = 0.9424
UV_912 = 0.9440
TOTAL = 173.1


def partition(r, total: int, parts: int, lo: int, hi: int, force=()) -> list[int]:
    """total (in tenths) split into parts within [lo, hi], drawn at random,
    the parts in force among them."""
    if not parts * lo <= total <= parts * hi:
        raise ValueError(f"cannot split {total} into {parts} parts within [{lo}, {hi}]")
    fixed = list(force)
    n = parts - len(fixed)
    rest = total - sum(fixed)
    w = [math.exp(r.gauss(0.0, 0.35)) for _ in range(n)]
    p = [max(lo, min(hi, int(round(rest * x / sum(w))))) for x in w]
    k = 0
    while sum(p) != rest:
        i = k % n
        if sum(p) < rest and p[i] < hi:
            p[i] += 1
        elif sum(p) > rest and p[i] > lo:
            p[i] -= 1
        k += 1
    for f in fixed:
        at = int(r.random() * (len(p) + 1))
        p = p[:at] + [f] + p[at:]
    return p


def wavelengths() -> np.ndarray:
    r = rng.stream("hat_p_11_sorrentil.lambda")
    t = [None] * N  # wavelengths in tenths of an A
    for w, a, b in GROUPS:
        for j in range(a, b + 1):
            t[j] = int(round(w * 10))
    for j, w in SINGLE.items():
        t[j] = int(round(w * 10))
    pinned = [j for j in range(N) if t[j] is not None]
    # segments between printed columns, each within one region
    segs = []
    for a, b in zip(pinned, pinned[1:]):
        if b - a > 1:
            reg = next(k for k, R in enumerate(REGIONS) if R[0] <= a and b <= R[1])
            segs.append((a, b, reg))
    # the region whose smallest or largest spacing no printed pair gives
    # gets it in one segment with room for it
    forced = {}
    for k, (c0, c1, w0, w1, _, smin, smax) in enumerate(REGIONS):
        for target in (smin, smax):
            tt = int(round(target * 10))
            given = any(t[j + 1] - t[j] == tt for j in range(c0, c1) if
                        t[j] is not None and t[j + 1] is not None)
            if given:
                continue
            lo10, hi10 = int(round(smin * 10)), int(round(smax * 10))

            def room(s):
                f = forced.get(s, []) + [tt]
                n, rest = s[1] - s[0] - len(f), t[s[1]] - t[s[0]] - sum(f)
                return n >= 1 and n * lo10 <= rest <= n * hi10

            cands = [s for s in segs if s[2] == k and room(s)]
            pick = cands[int(r.random() * len(cands))]
            forced[pick] = forced.get(pick, []) + [tt]
    for a, b, k in segs:
        lo, hi = int(round(REGIONS[k][5] * 10)), int(round(REGIONS[k][6] * 10))
        parts = partition(r, t[b] - t[a], b - a, lo, hi, forced.get((a, b, k), []))
        for i, j in enumerate(range(a + 1, b)):
            t[j] = t[j - 1] + parts[i]
    locked = set(pinned)
    for s, tts in forced.items():
        a, b, _ = s
        for tt in tts:
            j = next(j for j in range(a, b) if t[j + 1] - t[j] == tt)
            locked |= {j, j + 1}

    def region(j):
        return next(R for R in REGIONS if R[0] <= j <= R[1])

    def ok(j, v):
        """Column j may hold v tenths: order and spacing kept, and no two
        neighbouring distinct wavelengths both whole (save the core)."""
        R = region(j)
        lo, hi = int(round(R[5] * 10)), int(round(R[6] * 10))
        prev, nxt = t[j - 1], t[j + 1]
        for d, inside in ((v - prev, region(j - 1) is R), (nxt - v, region(j + 1) is R)):
            if d <= 0 or (inside and not lo <= d <= hi):
                return False
        if v % 10 == 0 and (prev % 10 == 0 or nxt % 10 == 0):
            return False
        return True

    free = [j for j in range(1, N - 1) if j not in locked]
    # chance whole numbers go first, then whole ones are placed to reach 68
    for j in free:
        if t[j] % 10 == 0:
            for d in (1, -1, 2, -2):
                if ok(j, t[j] + d):
                    t[j] += d
                    break
    order = free[:]
    r.shuffle(order)
    for j in order:
        if sum(v % 10 == 0 for v in t) >= WHOLE:
            break
        v = int(round(t[j] / 10.0)) * 10
        if v != t[j] and ok(j, v):
            t[j] = v
    return np.array([v / 10.0 for v in t])


LAMBDA = wavelengths()


def photon_row(lam) -> np.ndarray:
    r = rng.stream("hat_p_11_sorrentil")
    cont = loglog(lam, [(1.5, 2.0e4), (5.0, 3.0e5), (10.0, 2.0e6), (30.0, 8.0e6), (80.0, 1.0e7),
                        (112.0, 8.0e6), (200.0, 5.0e7), (300.0, 1.5e8), (500.0, 4.0e8),
                        (700.0, 1.0e9), (830.0, 2.5e9), (840.0, 4.0e9), (841.0, 2.0e8),
                        (900.0, 4.0e8), (1000.0, 8.0e8), (1200.0, 7.0e8), (1400.0, 1.5e9),
                        (1700.0, 3.0e9), (2000.0, 1.0e10), (2400.0, 4.0e10), (2926.0, 1.5e11),
                        (3035.0, 4.0e11), (3400.0, 3.0e12), (4000.0, 6.5e12), (5000.0, 9.0e12), (6000.0, 1.02e13),
                        (7500.0, 1.1e13), (9909.2, 9.8e12)])
    # group directions: the printed ones, the rest drawn to 54 and 51
    fixed_dir = {88: 1, 192: 1, 365: -1, 557: -1}
    others = [a for _, a, _ in GROUPS if a not in fixed_dir]
    ups = RISE - sum(1 for d in fixed_dir.values() if d > 0)
    dirs = [1] * ups + [-1] * (len(others) - ups)
    r.shuffle(dirs)
    direction = dict(fixed_dir)
    direction.update(zip(others, dirs))
    group_end = {a: b for _, a, b in GROUPS}
    noise = smooth_noise(r, N, 0.08, 2.0)
    off = np.zeros(N)  # log10 offset from the continuum
    o = 0.0
    j = 0
    while j < N:
        if j in group_end:
            b = group_end[j]
            jump = direction[j] * (0.15 + 0.5 * r.random())
            start = o - jump / 2
            for i, k in enumerate(range(j, b + 1)):
                off[k] = start + jump * i / (b - j)
            o = start + jump
            j = b + 1
            continue
        o = 0.55 * o + math.log10(noise[j])
        off[j] = o
        j += 1
    e = cont * 10.0 ** off
    sig = [3 + int(r.random() * 4) for _ in range(N)]
    for j, v in TELLING.items():
        e[j] = v
    # the groups at 902.9 and 914.2 A around the 912 A limit stay unscaled, so
    # that each band's integral depends on one set only
    euv = [j for j in range(N) if lam[j] < 912.0 and j not in TELLING and j not in (376, 377)]
    mid = list(range(381, 400))
    uv = [j for j in range(400, 530) if j not in TELLING]
    opt = [j for j in range(531, N) if j not in TELLING]

    def rounded(t):
        t = t.copy()
        for j in range(N):
            if j not in TELLING:
                t[j] = round_sig(t[j], sig[j])
        return t

    def scaled(t, cols, k, cap=math.inf):
        t = t.copy()
        t[cols] = np.minimum(t[cols] * k, cap)
        return t

    # keep the group directions through the scaling: a group lies wholly
    # in one scaled set or among the fixed columns
    e = scaled(e, euv, tune(lambda k: integral(lam, rounded(scaled(e, euv, k)), -math.inf, 912.0),
                            BELOW_912, 4, 0.2, 5.0))
    e = scaled(e, uv, tune(lambda k: integral(lam, rounded(scaled(e, uv, k)), 1000.0, 3000.0),
                           UV_1000, 4, 0.2, 5.0))
    e = scaled(e, mid, tune(lambda k: integral(lam, rounded(scaled(e, mid, k)), 912.0, 3000.0),
                            UV_912, 4, 0.2, 20.0))
    cap = 0.99 * TELLING[565]
    e = scaled(e, opt, tune(lambda k: integral(lam, rounded(scaled(e, opt, k, cap))), TOTAL, 4, 0.5, 2.0),
               cap)
    return rounded(e), direction


E_Q, DIRECTION = photon_row(LAMBDA)


def headers():
    return [st.header(__name__, "HAT-P-11 photon spectrum at 1 au: wavelength in A, photons s-1 cm-2 A-1.",
                      LAMBDA, E_Q)]


E, F = st.getters(__name__)
CONSTRAINTS = [
    {"kind": "shape", "get": E, "value": [2, N]},
    {"kind": "order", "get": E, "at": "0, :", "value": "ascending"},
    {"kind": "distinct", "get": E, "at": "0, :", "count": 457},
    {"kind": "count", "get": E, "at": "0, :", "take": "steps", "op": "==", "than": 0.0, "count": 113},
    {"kind": "runs", "get": E, "at": "0, :", "lengths": {"2": 98, "3": 6, "4": 1}},
    {"kind": "runs", "get": E, "at": "0, :", "contiguous": True},
    {"kind": "group_directions", "get": E, "rise": RISE, "fall": FALL},
    {"kind": "decimals", "get": E, "at": "0, :", "max": 1},
    {"kind": "whole", "get": E, "at": "0, :", "count": WHOLE},
    {"kind": "runs", "get": E, "at": "0, :", "whole": [[1215.0, 1216.0, 1217.0]]},
    {"kind": "finite", "get": E},
    {"kind": "extremes", "get": E, "at": "1, :", "min": 17000.0, "max": 1.16695e13},
    {"kind": "sig_digits", "get": E, "at": "1, :", "min": 2, "max": 6},
    {"kind": "trapezoid", "get": F, "hi": 91.2, "value": BELOW_912, "sig": 4},
    {"kind": "trapezoid", "get": F, "cols": [446, 450], "value": LYA, "sig": 3},
    {"kind": "trapezoid", "get": F, "lo": 100.0, "hi": 300.0, "value": UV_1000, "sig": 4},
    {"kind": "trapezoid", "get": F, "lo": 91.2, "hi": 300.0, "value": UV_912, "sig": 4},
    {"kind": "trapezoid", "get": F, "value": TOTAL, "sig": 4},
    {"kind": "range", "get": F, "at": "1, 569", "min": 0.1965, "max": 0.1975},
    {"kind": "conversion_differs", "get": E, "what": "grouping", "min": 0.25, "max": 0.45},
] + [
    {"kind": "equal", "get": E, "at": f"0, {a}:{b + 1}", "value": [w] * (b - a + 1)}
    for w, a, b in GROUPS
] + [
    {"kind": "equal", "get": E, "at": f"0, {j}", "value": w} for j, w in sorted(SINGLE.items())
] + st.printed_at(E, TELLING) + [
    c for c0, c1, w0, w1, distinct, smin, smax in REGIONS for c in (
        {"kind": "distinct", "get": E, "at": f"0, {c0}:{c1 + 1}", "count": distinct},
        {"kind": "spacing", "get": E, "at": f"0, {c0}:{c1 + 1}", "min": smin, "max": smax},
    )
]
