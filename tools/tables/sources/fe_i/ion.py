"""Fe I (neutral iron): 239 terms, energies, principal quantum numbers,
statistical weights, oscillator strengths, cooling efficiency and the term
enumeration (printed values in printed/).

Printed and stored as they stand: the member names; 53 energies; the
principal quantum numbers and weights of the printed rows; the cooling
efficiency at its printed columns; the 32 printed oscillator strengths and
the 28 writes of the data into column 35.

Terms 35 and 206. The data as printed give term 206 nothing and term 35
two stores of each quantity, the second one term 206's. Here each term has
its own: term 206 (3d6 4s 4D 4d 3F) 7.326826386169193 eV (between terms
205 and 207), weight 58, n = 4; term 35 (3d7 2F 4s d3F) an energy between
terms 34 and 36, weight 21 ((2S+1)(2L+1) of 3F, the first store), n = 4.
Of the oscillator strengths written into column 35, those the data lay out
where term 206 stands go to column 206: rows 6, 10, 12, 15, 18, 23, 29-31,
33, 34 and the 13 rows below the diagonal (36-54), and the first writes of
rows 26 and 27; the later writes of rows 26 and 27 stay in column 35. Row
10's write stands after final term 95 (6.288 eV), nearer term 206 than
term 35's place, and z7Fo (3d6 4s 4p) reaches 3d6 4s 4d by one 4p -> 4d
jump but 3d7 4s only by moving two electrons: column 206.

Modelled:
- E_K: every term with a photoionization table inside the window its
  printed threshold numbers leave (threshold I - E_K to 3-4 decimals, the
  first photon energy above it and plus E_K to 3, the leading columns below
  it); the others on a smooth level density (linear in the index) between
  the fixed energies; full double precision. Term 35 at 4.5303 eV, where
  its table's first photon energy (3.6147 eV) plus E_K is 8.145 eV like the
  other even triplets (8.136-8.170 eV).
- n_K: the highest shell a name spells (with the three printed
  exceptions); a label's shell (`_s6D45g`: 5), the groups of levels near
  one energy n = 6.
- g_K: (2S+1)(2L+1) of the named term; 38 terms from 67 on (term 67 and
  the 37 highest unlabelled LS terms, which stand for merged terms) the sum
  with the companion term of the other spin coupling; a core-level label
  (2J_c+1) 2(2l+1); the groups of levels near one energy as tabulated.
- f_KK: positions and values by the estimate below (`estimate`) within
  every stated rule (rows, columns, parity, label columns, row 35, bands
  and digit quotas); see f_positions and f_values. The entries are written
  only when every rule of the table holds for them (oscillator.accepted).
- Lambda_vs_T: the cooling sampler (samplers/cooling.py): log-log PCHIP
  through the printed columns, three digits, strictly rising to the
  plateau 5.03e-18 (84-86), strictly falling to column 122, equal at
  122/123, strictly falling after.
"""
import math
import re
from decimal import Decimal

from tables import ions, layout, rng, term_names
from tables.checks import ion_rules, sig_digits
from tables.sources.fe_i.printed import ion as P
from tables.sources.fe_i.printed import f_KK as F
from tables.sources.fe_i.printed import thresholds as T
from tables.samplers import cooling, oscillator

# --------------------------------------------------------------------------
# Term names (also read by the Fe II record)

L_LETTERS = term_names.LETTERS
_CORE_LABEL = re.compile(r"^_(?:s6D|4F)(\d)(\d)([a-z])$")


def is_label(name: str) -> bool:
    return name.startswith("_")


def _label_term(name: str) -> term_names.Term:
    """A label outside the LS scheme: one core level with one outer electron
    (`_s6D44f`: the 3d6 4s 6D core level J = 9/2 with a 4f electron), the
    3d6 4p2 septet (`_4p27D`), or a group of levels near one energy
    (`_58831e`: cm-1 / 1000, the n = 6 complexes); none marks a parity."""
    m = _CORE_LABEL.match(name)
    if m:
        return term_names.Term(int(m[2]), term_names.ORBITALS.index(m[3]), None, None)
    if name.startswith("_4p2"):
        return term_names.Term(4, 1, 7, None)
    return term_names.Term(6, None, None, None)


# The labels, and term 131 (3d7 4F 5p 3F: odd by its configuration, its name
# without the "o").
SPECIAL = {n: _label_term(n) for n in P.MEMBERS if is_label(n)}
SPECIAL[P.MEMBERS[F.SAME_PARITY_COLUMN]] = term_names.Term(5, 1, 3, "odd")


def final_L(name: str) -> int | None:
    t = term_names.final_term(name)
    return None if is_label(name) or t is None else t.L


def ls_weight(name: str) -> int:
    """(2S+1)(2L+1) of the term an LS member name ends with (a letter in
    front of the multiplicity, a seniority digit and a final "o" aside)."""
    t = term_names.final_term(name)
    return t.mult * (2 * t.L + 1)


def partner_weight(name: str) -> int:
    """Weight of the companion term of the other spin coupling (same L,
    multiplicity two lower, or two higher for a singlet)."""
    t = term_names.final_term(name)
    return (t.mult - 2 if t.mult >= 3 else t.mult + 2) * (2 * t.L + 1)


def label_weight(name: str) -> int | None:
    """(2 J_c + 1) of a label's core level (its digit d: J_c = d + 1/2) times
    2 (2l + 1) of the outer electron; None for the other labels."""
    m = _CORE_LABEL.match(name)
    return (2 * int(m[1]) + 2) * 2 * (2 * term_names.ORBITALS.index(m[3]) + 1) if m else None


def highest_shell(name: str) -> int:
    """The highest principal quantum number among the shells a name spells."""
    return max(c[0] for t in name.split("_")[2:] if (c := term_names.configuration(t)) is not None)


def full_digits(x: float) -> float:
    """x, or the next double up whose shortest form has at least 15
    significant digits (the stored energies are full-precision constants)."""
    while x != 0.0 and sig_digits(x) < 15:
        x = math.nextafter(x, math.inf)
    return x


def fill_energies(K: int, fixed: dict, windows: dict) -> list[float]:
    """Energies of K terms: `fixed` as they stand; a term with a window
    (lo, hi) on the smooth level density between its fixed neighbours
    (linear in the index), pulled into the middle half of its window; every
    other term on the density between its neighbours."""
    hard = sorted(fixed)
    soft = {}
    for a, b in zip(hard, hard[1:]):
        prev = fixed[a]
        for k in range(a + 1, b):
            if k not in windows:
                continue
            lo, hi = windows[k]
            target = fixed[a] + (fixed[b] - fixed[a]) * (k - a) / (b - a)
            target = min(max(target, lo + 0.25 * (hi - lo)), lo + 0.75 * (hi - lo))
            if target <= prev:  # windows that share their range
                target = prev + 0.5 * (hi - prev)
            soft[k] = prev = target
    anchors = {**fixed, **soft}
    keys = sorted(anchors)
    e = [0.0] * K
    for a, b in zip(keys, keys[1:]):
        for k in range(a + 1, b):
            e[k] = full_digits(anchors[a] + (anchors[b] - anchors[a]) * (k - a) / (b - a))
    for k, v in anchors.items():
        e[k] = v if k in fixed else full_digits(v)
    bad = [k for k in range(K - 1) if not e[k] < e[k + 1]]
    if bad:
        raise ValueError(f"energies do not ascend at {bad}")
    if any(not lo <= e[k] <= hi for k, (lo, hi) in windows.items()):
        raise ValueError("an energy outside its window")
    return e


# --------------------------------------------------------------------------
# Oscillator-strength estimate (also used by the Fe II record)

def estimate(lo: str, up: str, special=None) -> float:
    """The order of magnitude of the absorption oscillator strength between
    two member names: 0.05 for a line that keeps the spin and moves one
    electron by l +- 1, times (n_i / n_j)^3 along a series; times 0.02 for an
    intercombination line, 0.3 towards a group of unknown spin, 0.1 for a
    two-electron jump and 0.05 for a change of L by more than one."""
    a, b = term_names.parse(lo, special), term_names.parse(up, special)
    la, lb = final_L(lo), final_L(up)
    s = 0.05
    if a.mult is not None and b.mult is not None and a.mult != b.mult:
        s *= 0.02
    elif a.mult is None or b.mult is None:
        s *= 0.3
    if b.l is not None and abs(b.l - a.l) != 1:
        s *= 0.1
    if la is not None and lb is not None and abs(lb - la) > 1:
        s *= 0.05
    if b.n > a.n:
        s *= (a.n / b.n) ** 3
    return s


def scored(names, cells, stream, special=None, factor=1.0) -> dict:
    """The estimate of each cell with a seeded log-normal scatter (the
    spread of the fine-structure components and of the sources)."""
    return {c: factor * estimate(names[c[0]], names[c[1]], special) * math.exp(stream.gauss(0.0, 1.0))
            for c in cells}


def digits_value(x: float, digits: int, lo: float, hi: float) -> float:
    """The value of exactly `digits` significant digits nearest to x (in
    log) strictly between lo and hi."""
    e = math.floor(math.log10(x)) - digits + 1
    best = None
    for ee in (e - 1, e, e + 1):
        m = round(x / 10.0 ** ee)
        for mm in range(max(m - 2, 1), m + 3):
            if digits > 1 and mm % 10 == 0:
                continue
            v = float(Decimal(mm).scaleb(ee))
            if sig_digits(v) != digits or not lo < v < hi:
                continue
            if best is None or abs(math.log(v / x)) < abs(math.log(best / x)):
                best = v
    if best is None:
        raise ValueError(f"no {digits}-digit value near {x!r} in ({lo!r}, {hi!r})")
    return best


def log_ranks(group, lo: float, hi: float) -> dict:
    """Values log-uniform by rank from hi (first of `group`) down to lo."""
    m = len(group)
    return {k: hi * (lo / hi) ** ((i + 0.5) / m) for i, k in enumerate(group)}


# --------------------------------------------------------------------------
# The iron ion records (Fe II and Fe III take theirs from here too)

DOC_KEYS = {"Lambda_vs_T": "LAMBDA_DOC", "f_vs_T_KK": "F_VS_T_DOC", "E_K": "E_K_DOC", "f_KK": "F_KK_DOC",
            "sigma_vs_nu_K": "SIGMA_DOC", "n_K": "N_K_DOC", "g_K": "G_K_DOC"}


def text(printed: str) -> str:
    """A printed text with the web addresses in their places."""
    return printed.format(nist=ions.NIST_ASD, tolvey=ions.TOLVEY_2011)


def record(p, name: str, label: str, about: str, getters) -> ions.Ion:
    """The record of an iron ion from its printed module `p`: `getters` are
    (getter, data prefix or None[, comment]); each head is the printed
    docstring before its body, Z, M and A_H_sun those iron shares."""
    out = []
    for g in getters:
        if g[0] == "constants":
            out.append(ions.Getter("constants"))
        else:
            out.append(ions.Getter(g[0], text(getattr(p, DOC_KEYS[g[0]])).split("\n\n")[0], g[1],
                                   *(g[2:] or [""])))
    return ions.Ion(name=name, label=label, about=about, doc=text(p.MODULE_DOC), i=p.STATE, Z=P.Z, M=P.M,
                    I=p.I, A_H_sun=P.A_H_SUN, terms=p.MEMBERS, getters=out)


ION = record(
    P, "fe_i", "Fe I",
    "Neutral iron (Fe I): 239 terms (structure.hpp), cooling efficiency,\n"
    "constants, energies, oscillator strengths, photoionization cross sections,\n"
    "principal quantum numbers and statistical weights. The collision strengths\n"
    "are registered with their tables.",
    [("Lambda_vs_T", "Lambda"), ("f_vs_T_KK", "f_vs_T_KK"), ("E_K", "E_K"), ("constants",),
     ("f_KK", "f_KK", "Absorption oscillator strengths, initial term i to final term j."),
     ("sigma_vs_nu_K", "sigma_vs_nu_K",
      "Photoionization cross sections (frequency in s-1, cross section in cm2) of the\n"
      "118 terms with a table; the other 121 terms hold an empty table."),
     ("n_K", "n_K"), ("g_K", "g_K")])
GET, K, I = ION.get, ION.K, ION.I
LABELS = [k for k, n in enumerate(P.MEMBERS) if is_label(n)]
# The parity the names mark (a final "o": odd; the labels mark none).
MARKED = [term_names.marked_parity(n) for n in P.MEMBERS]

# ------------------------------------------------------------------- energies
FIXED_E = {**P.E_K, **P.E_K_MORE, 206: P.E_K_206}
# Term 35: its table's first photon energy plus E_K at 8.145 eV.
E_35 = 8.145 - T.H * T.TABLES[35][0]


def half(decimals: int) -> float:
    return 0.5 * 10.0 ** -decimals


def windows() -> dict:
    """E_K window (lo, hi) of every term with a photoionization table (term
    35's numbers were quoted with term 206's energy and bound nothing)."""
    out = {}
    for k, (nu, thr, hnu, diff, total, below) in T.TABLES.items():
        if k in T.QUOTED_WITH_TERM_206_ENERGY:
            continue
        d = 4 if (k in T.FINE or k >= 102) else 3
        x = T.H * nu
        lo, hi = T.I - thr - half(d), T.I - thr + half(d)
        lo, hi = max(lo, diff - x + T.I - half(3)), min(hi, diff - x + T.I + half(3))
        if total is not None:
            lo, hi = max(lo, total - x - half(3)), min(hi, total - x + half(3))
        if below:
            lo = max(lo, T.I - T.H * (nu + below * T.COARSE_STEP))
            hi = min(hi, T.I - T.H * (nu + (below - 1) * T.COARSE_STEP))
        out[k] = (lo, hi)
    nu = T.TERM_75_THRESHOLD_NU  # six digits
    lo, hi = out[75]
    out[75] = (max(lo, T.I - T.H * (nu + 5e8)), min(hi, T.I - T.H * (nu - 5e8)))
    return out


WINDOWS = windows()


def energies() -> list[float]:
    return fill_energies(K, {**FIXED_E, 35: E_35}, WINDOWS)


# ------------------------------------------------------- quantum numbers, weights
def n_rule() -> list[float]:
    """The principal quantum numbers the names give, with the printed
    exceptions (also the rule the checker holds them to)."""
    out = [float(SPECIAL[n].n if is_label(n) else highest_shell(n)) for n in P.MEMBERS]
    for k, v in P.N_K_EXCEPTIONS.items():
        out[k] = float(v)
    out[35], out[206] = float(P.N_K_35_STORES[-1]), float(P.N_K_206)
    return out


MERGED = sorted([P.G_K_FIRST_LARGER] + [
    k for k, n in enumerate(P.MEMBERS)
    if k >= P.G_K_FIRST_LARGER and not is_label(n) and k != 206 and final_L(n) is not None
    and not term_names.final_term(n).letter][-(P.G_K_LARGER_COUNT - 1):])
# Groups of levels near one energy that the printed rows leave open.
GROUP_WEIGHTS = {"_58906e": 1890, "_61724e": 1134, "_62079e": 1344, "_62192e": 1248, "_4p27D": 35}


def weights() -> list[float]:
    out = []
    for k, n in enumerate(P.MEMBERS):
        if k in P.G_K:
            g = P.G_K[k]
        elif is_label(n):
            g = label_weight(n) or GROUP_WEIGHTS[n]
        elif k in MERGED:
            g = ls_weight(n) + partner_weight(n)
        else:
            g = ls_weight(n)
        out.append(float(g))
    out[35], out[206] = float(P.G_K_35), float(P.G_K_206)
    return out


LS_G = [0.0 if is_label(n) else float(ls_weight(n)) for n in P.MEMBERS]

# ------------------------------------------------------------------- f_KK
PRINTED_F = {**F.TELLING, **F.TELLING_ROW_35_MORE}
BLOCKED = set(F.EMPTY_COLUMNS) | {35, 206} | set(F.EMPTY_TERMS)
LOWEST = {0: 10, 1: 15, 2: 26, 35: 37}
HIGHEST = {0: 236, 35: 236, 54: 235}
SAME = [(r, F.SAME_PARITY_COLUMN) for r in F.SAME_PARITY_ROWS]
TO_206 = sorted(F.TO_206 + [10])


def eligible(r: int, j: int) -> bool:
    if j <= r or j in BLOCKED or j < LOWEST.get(r, 0) or j > HIGHEST.get(r, K - 1):
        return False
    if j == F.SAME_PARITY_COLUMN:
        return False  # its 23 same-parity entries are placed as stated
    return j in LABELS or MARKED[r] != MARKED[j]


def f_positions(stream):
    """The 3048 entries outside columns 35 and 206: the printed ones, the 23
    of column 131, one per eligible column (the strongest row with room),
    then per row the strongest eligible lines, its share of the 537 label
    entries first, row 35 split 51 / 13 at column 206."""
    cells = [(r, j) for r in range(55) for j in range(r + 1, K) if eligible(r, j)]
    score = scored(P.MEMBERS, cells, stream, SPECIAL)
    # The same-parity lines of column 131 are weak (seen through mixing).
    score.update(scored(P.MEMBERS, SAME, stream, SPECIAL, factor=0.01))
    chosen = set(PRINTED_F) | set(SAME)
    need = {r: F.ROW_COUNTS[r] - sum(1 for i, _ in chosen if i == r) for r in range(55)}
    split = {False: F.ROW_35_BELOW_206, True: F.ROW_35_ABOVE_206}
    for i, j in chosen:
        if i == 35:
            split[j > 206] -= 1

    def room(r, j):
        return need[r] > 0 and (r != 35 or split[j > 206] > 0)

    def take(r, j):
        chosen.add((r, j))
        need[r] -= 1
        if r == 35:
            split[j > 206] -= 1

    for j in sorted({j for _, j in cells}):
        if not any(c == j for _, c in chosen):
            take(*max((c for c in cells if c[1] == j and room(*c)), key=score.get))
    free = {r: [c for c in cells if c[0] == r and c not in chosen] for r in range(55)}
    lab_left = F.TO_LABELS - sum(1 for _, j in chosen if j in LABELS)
    total = sum(need.values())
    quota = {}
    for r in range(55):
        n_lab = sum(1 for c in free[r] if c[1] in LABELS)
        quota[r] = max(need[r] - (len(free[r]) - n_lab), min(round(lab_left * need[r] / total), n_lab, need[r]))
    order = sorted(range(55), key=lambda r: (-need[r], r))
    step = 0
    while sum(quota.values()) != lab_left:
        r = order[step % 55]
        n_lab = sum(1 for c in free[r] if c[1] in LABELS)
        if sum(quota.values()) < lab_left and quota[r] < min(n_lab, need[r]):
            quota[r] += 1
        elif sum(quota.values()) > lab_left and quota[r] > max(0, need[r] - (len(free[r]) - n_lab)):
            quota[r] -= 1
        step += 1
        if step > 100000:
            raise ValueError("no share of the label entries fits the rows")
    for r in range(55):
        lab = quota[r]
        for c in sorted(free[r], key=lambda c: -score[c]):
            if need[r] == 0:
                break
            is_lab = c[1] in LABELS
            if (is_lab and lab == 0) or (not is_lab and need[r] == lab) or not room(*c):
                continue
            take(*c)
            lab -= is_lab
        if need[r]:
            raise ValueError(f"row {r}: {need[r]} entries find no place")
    return sorted(chosen), score


def f_values(positions, score, stream) -> dict:
    """Values ranked by the estimate into the stated bands (printed values
    counted first): 77 of 0.1 or more (none modelled at 0.5 or more, none of
    row 35, whose printed ends bound it), 1158 below 0.001, the rest
    between; log-uniform by rank in each band; the digit quotas drawn."""
    model = [c for c in positions if c not in PRINTED_F]
    top_n = F.AT_LEAST_0_1 - sum(v >= 0.1 for v in PRINTED_F.values())
    low_n = F.BELOW_0_001 - sum(v < 0.001 for v in PRINTED_F.values())
    ranked = sorted(model, key=lambda c: -score[c])
    top = [c for c in ranked if c[0] != 35][:top_n]
    rest = [c for c in ranked if c not in set(top)]
    low, mid = rest[len(rest) - low_n:], rest[:len(rest) - low_n]
    raw = {**log_ranks(top, 0.1, 0.45), **log_ranks(mid, 0.00101, 0.0995),
           **log_ranks(low, 0.000102, 0.000995)}
    have = {d: sum(sig_digits(v) == d for v in PRINTED_F.values()) for d in (1, 2, 3, 4)}
    draw = list(model)
    stream.shuffle(draw)
    digits, at = {}, 0
    for d in (1, 2, 3):
        for c in draw[at:at + F.SIG_DIGIT_COUNTS[d] - have[d]]:
            digits[c] = d
        at += F.SIG_DIGIT_COUNTS[d] - have[d]
    r35 = (PRINTED_F[(35, 37)], PRINTED_F[(35, 232)])
    out = dict(PRINTED_F)
    for c in model:
        x = raw[c]
        lo, hi = next(b for b in ((0.1, 0.5), (0.001, 0.1), (0.0001, 0.001)) if b[0] <= x < b[1])
        if c[0] == 35:
            lo, hi = max(lo, r35[0]), min(hi, r35[1])
            x = min(max(x, lo * 1.01), hi * 0.99)
        # The top band includes 0.1; the printed smallest value 0.0001 stays alone.
        out[c] = digits_value(x, digits.get(c, 4), 0.0999999 if lo == 0.1 else lo, hi)
    return out


def f_entries():
    """Every entry (i, j, value) in row order: the 3048 outside columns 35
    and 206, column 35 (the later writes of rows 26 and 27) and column 206
    (the other writes, and the first writes of rows 26 and 27, modelled)."""
    stream = rng.stream("fe_i.f_KK")
    positions, score = f_positions(stream)
    values = f_values(positions, score, stream)
    for r in F.STAY_AT_35:
        values[(r, 35)] = F.COLUMN_35_WRITES[r]
    for r in TO_206:
        values[(r, 206)] = F.COLUMN_35_WRITES[r]
    for r in F.TO_206_FIRST_WRITES:
        x = estimate(P.MEMBERS[r], P.MEMBERS[206], SPECIAL) * 10 ** stream.gauss(0.0, 0.2)
        values[(r, 206)] = digits_value(x, 4, 0.001, 0.1)
    return [(i, j, values[(i, j)]) for i, j in sorted(values)]


# ------------------------------------------------------------------ Lambda_vs_T
LAMBDA_ANCHORS = {c: v for c, (_, v) in P.LAMBDA_COLUMNS.items()}


def lambda_row():
    return cooling.row(ION, LAMBDA_ANCHORS, P.LAMBDA_ORDERS, CONSTRAINTS)


# -------------------------------------------------------------------- headers
def headers():
    entries = f_entries()
    return ions.term_headers(ION, energies(), weights(), lambda_row(), n_K=n_rule()) + [
        ION.data_header("f_KK",
                        summary=f"Fe I oscillator strengths (initial term i, final term j): {len(entries)} entries.",
                        items=layout.matrix_items("f_KK", oscillator.accepted(ION, entries, CONSTRAINTS))),
    ]


# ---------------------------------------------------------------- constraints
# Stated rules without a check kind of their own (the columns that hold
# entries, the digit quotas, the 38 larger weights) are verified on the
# built module by tests/tables/test_iron_module.py from the printed rule values.
OUTSIDE = [k for k in range(K) if k not in (35, 206)]  # the columns the counts of f_KK count
SAME_PARITY_CELLS = [[i, j] for i in range(55) for j in range(i + 1, K)
                     if MARKED[i] is not None and MARKED[i] == MARKED[j] and j != F.SAME_PARITY_COLUMN]


def _constraints():
    E, N, G, FK = (f"{GET}.{g}" for g in ("E_K", "n_K", "g_K", "f_KK"))
    fixed = sorted(FIXED_E)
    moved = sorted((r, 35) for r in F.STAY_AT_35) + sorted((r, 206) for r in TO_206 + F.TO_206_FIRST_WRITES)
    outside = {"get": FK, "entries": "nonzero", "exclude": [list(c) for c in moved]}
    col35 = [0.0] * K
    for r in F.STAY_AT_35:
        col35[r] = F.COLUMN_35_WRITES[r]
    shown = sorted(PRINTED_F) + [(r, 206) for r in TO_206]
    shown_v = [PRINTED_F[c] if c in PRINTED_F else F.COLUMN_35_WRITES[c[0]] for c in shown]
    return ion_rules.lambda_constraints(
        ION, LAMBDA_ANCHORS, P.LAMBDA_ORDERS, P.LAMBDA_MAX, 3, P.LAMBDA_MIN) + [
        {"kind": "range", "get": f"{GET}.Lambda_vs_T", "at": "1, :", "min": P.LAMBDA_MIN, "min_at": [[0]]},
        # E_K: the printed energies, ascending below I, each term with a
        # photoionization table inside the window of its threshold numbers
        {"kind": "shape", "get": E, "value": [K]},
        {"kind": "equal", "get": E, "at": f"{fixed}", "value": [FIXED_E[k] for k in fixed]},
        {"kind": "order", "get": E, "value": "strictly_ascending"},
        {"kind": "range", "get": E, "min": 0.0, "max": I},
        {"kind": "extremes", "get": E, "min": 0.0, "max": P.E_K_LAST},
        *({"kind": "range", "get": E, "at": f"{k}:{k + 1}", "min": lo, "max": hi}
          for k, (lo, hi) in sorted(WINDOWS.items())),
        {"kind": "sig_digits", "get": E, "at": "1:", "min": 15, "max": 17},
        {"kind": "readonly", "get": E},
        # n_K: the names' shells (with the printed exceptions), the counts
        {"kind": "equal", "get": N, "value": n_rule()},
        *({"kind": "count", "get": N, "at": f"{OUTSIDE}", "op": "==", "than": float(v), "count": c}
          for v, c in P.N_K_COUNTS.items()),
        *({"kind": "equal", "get": N, "at": f"{ks}", "value": float(v)} for v, ks in P.N_K_ROWS.items()),
        *({"kind": "count", "get": N, "at": f"{LABELS}", "op": "==", "than": float(v), "count": c}
          for v, c in P.N_K_LABEL_COUNTS.items()),
        {"kind": "range", "get": N, "at": "0:47", "max": 4.0},
        {"kind": "count", "get": N, "at": "0:139", "op": "==", "than": 6.0, "count": 0},
        {"kind": "whole", "get": N},
        {"kind": "readonly", "get": N},
        # g_K
        {"kind": "equal", "get": G, "at": f"{sorted(P.G_K)}", "value": [float(P.G_K[k]) for k in sorted(P.G_K)]},
        {"kind": "equal", "get": G, "at": "[35, 206]", "value": [float(P.G_K_35), float(P.G_K_206)]},
        {"kind": "equal", "get": G, "at": f"{OUTSIDE[:66]}", "value": [LS_G[k] for k in OUTSIDE[:66]]},
        {"kind": "range", "get": G, "min": float(P.G_K_SMALLEST), "max": float(P.G_K_LARGEST),
         "min_at": [[k] for k in P.G_K_SMALLEST_AT], "max_at": [[231]]},
        {"kind": "range", "get": G, "at": f"{LABELS}", "min": float(P.G_K_LABEL_RANGE[0]),
         "max": float(P.G_K_LABEL_RANGE[1])},
        {"kind": "whole", "get": G},
        {"kind": "readonly", "get": G},
        # f_KK: shape, upward, the printed entries and the repaired columns
        {"kind": "shape", "get": FK, "value": [K, K]},
        {"kind": "upward", "get": FK, "energies": E},
        {"kind": "range", "get": FK, "min": 0.0},
        {"kind": "equal", "get": FK, "entries": [list(c) for c in shown], "value": shown_v},
        {"kind": "equal", "get": FK, "at": ":, 35", "value": col35},
        {"kind": "count", "get": FK, "at": ":, 206", "op": "!=", "than": 0.0, "count": len(TO_206) + 2},
        {"kind": "equal", "get": FK, "at": "206, :", "value": 0.0},
        # counts over the columns other than 35 and 206
        *({"kind": "count", "get": FK, "at": f"{r}, {OUTSIDE}", "op": "!=", "than": 0.0, "count": n}
          for r, n in enumerate(F.ROW_COUNTS)),
        {"kind": "equal", "get": FK, "at": "55:, :", "value": 0.0},
        {"kind": "equal", "get": FK, "at": f":, {F.EMPTY_COLUMNS}", "value": 0.0},
        {"kind": "equal", "get": FK, "at": f":, {F.EMPTY_TERMS}", "value": 0.0},
        {"kind": "equal", "get": FK, "at": f"{F.EMPTY_TERMS}, :", "value": 0.0},
        {"kind": "extremes", **outside, "min": F.VALUE_RANGE[0], "max": F.VALUE_RANGE[1]},
        {"kind": "range", "get": FK, "entries": "nonzero", "min": F.VALUE_RANGE[0], "max": F.VALUE_RANGE[1]},
        {"kind": "count", **outside, "op": "==", "than": F.VALUE_RANGE[0], "count": 1},
        {"kind": "count", **outside, "op": ">=", "than": 0.1, "count": F.AT_LEAST_0_1},
        {"kind": "count", **outside, "op": ">=", "than": 0.5, "count": F.AT_LEAST_0_5},
        {"kind": "count", **outside, "op": "<", "than": 0.001, "count": F.BELOW_0_001},
        {"kind": "sig_digits", "get": FK, "entries": "nonzero", "max": 4},
        # parity: LS-named terms of one parity meet only in column 131
        {"kind": "equal", "get": FK, "entries": SAME_PARITY_CELLS, "value": 0.0},
        {"kind": "count", "get": FK, "at": f":, {F.SAME_PARITY_COLUMN}", "op": "!=", "than": 0.0,
         "count": len(SAME)},
        {"kind": "count", "get": FK, "entries": [list(c) for c in SAME], "op": "!=", "than": 0.0,
         "count": len(SAME)},
        {"kind": "count", "get": FK, "at": f":, {LABELS}", "op": "!=", "than": 0.0, "count": F.TO_LABELS},
        # row 35 and the rows whose lowest or highest column is printed
        {"kind": "count", "get": FK, "at": "35, 37:206", "op": "!=", "than": 0.0, "count": F.ROW_35_BELOW_206},
        {"kind": "count", "get": FK, "at": "35, 207:", "op": "!=", "than": 0.0, "count": F.ROW_35_ABOVE_206},
        {"kind": "extremes", "get": FK, "at": "35:36, :", "entries": "nonzero",
         "min": PRINTED_F[(35, 37)], "max": PRINTED_F[(35, 232)]},
        *({"kind": "equal", "get": FK, "at": f"{r}, :{c}", "value": 0.0} for r, c in LOWEST.items()),
        *({"kind": "equal", "get": FK, "at": f"{r}, {c + 1}:", "value": 0.0} for r, c in HIGHEST.items()),
        {"kind": "readonly", "get": FK},
        # constants
        *({"kind": "equal", "get": f"{GET}.{c}", "value": getattr(ION, c)} for c in ("i", "Z", "M", "I", "A_H_sun")),
    ]


CONSTRAINTS = _constraints()
