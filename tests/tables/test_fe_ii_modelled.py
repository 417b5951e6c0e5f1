"""The modelled Fe II values measured against physics: the forbidden
collision strengths among the low even terms against the printed ones of
their kind, and the term energies against the laboratory term centres."""
import math

import numpy as np
import pytest

from quorel.element import fe_ii

from tables.sources.fe_ii.printed import ion as FP
from tables.sources.fe_ii.printed import f_vs_T_KK as P

LABEL = [n.split("_")[-1] for n in FP.MEMBERS]
INDEX = {lab: k for k, lab in enumerate(LABEL)}
HC_EV_UM = 1.23984198   # h c in eV um


def configuration(k):
    return " ".join(t for t in FP.MEMBERS[k].split("_")[2:-1] if t[1] in "spdf")


def kind(i, j):
    return (tuple(sorted((configuration(i), configuration(j)))),
            tuple(sorted((LABEL[i][1], LABEL[j][1]))))


def forbidden_low_pairs():
    """Group-1 pairs of two even terms of 3d6 4s or 3d7."""
    low = [k for k in P.LOW if not LABEL[k].endswith("o") and configuration(k) in ("3d6 4s", "3d7")]
    return [(i, j) for i in low for j in low if i < j and not (
        {i, j} & set(P.SEXTETS) and {i, j} & set(P.DOUBLETS))]


def printed_at_10000(pair):
    if pair in P.ROWS:
        return P.ROWS[pair][6]
    cols = {**P.POINTS, **P.STRETCH_B["points"]}.get(pair)
    if cols is None:
        return None
    return cols[6] if 6 in cols else math.exp(np.mean(np.log(list(cols.values()))))


@pytest.fixture(scope="module")
def table():
    return fe_ii.f_vs_T_KK()


def test_forbidden_low_term_strengths_stand_with_their_printed_kind(table):
    """Each modelled pair lies within a factor 1.6 of the mean printed
    strength at 10000 K of its kind (same configurations, same
    multiplicities; where none is printed, the same multiplicities between
    these configurations). The rows the rules single out below 5e-4 are
    neither modelled here nor kin."""
    pairs = forbidden_low_pairs()
    shown = {p: v for p in pairs if p not in P.BELOW_5E4 and (v := printed_at_10000(p)) is not None}
    worst = {}
    for p in pairs:
        if p in shown or p in P.BELOW_5E4:
            continue
        kin = [v for q, v in shown.items() if kind(*q) == kind(*p)] or \
              [v for q, v in shown.items() if kind(*q)[1] == kind(*p)[1]]
        level = math.exp(np.mean(np.log(kin)))
        worst[p] = table[p[0]][p[1]][1, 6] / level
    assert len(worst) == 116
    off = {p: r for p, r in worst.items() if not 1 / 1.6 <= r <= 1.6}
    assert not off, off


@pytest.mark.parametrize("lower, upper, kin", [
    ("a6D", "a4D", ("a6D", "a4F")), ("a6D", "a4P", ("a6D", "a4F")),
    ("a4F", "a4D", ("a4F", "a4G")), ("a6D", "a4G", ("a6D", "a4F")),
])
def test_named_forbidden_pairs_against_their_printed_kin(table, lower, upper, kin):
    i, j = sorted((INDEX[lower], INDEX[upper]))
    a, b = sorted((INDEX[kin[0]], INDEX[kin[1]]))
    ratio = table[i][j][1, 6] / table[a][b][1, 6]
    assert 0.5 <= ratio <= 2.0, ratio


# Laboratory term centres (eV above the a6D centre, levels weighted by 2J + 1).
LAB = {"a4D": 0.97999, "a4P": 1.63611, "b2F": 3.90581, "a2I": 4.02640, "c2G": 4.09962, "b2D": 4.43690,
       "a2S": 4.56398, "c2F": 5.51791, "z4Po": 5.80267, "d2D1": 5.88640, "c4P": 6.12183, "c4F": 6.16636,
       "z8Po": 6.47886, "b4G": 6.67605, "c2P": 6.72073, "d2F": 6.75385, "d4P": 7.07331, "d2G": 7.21969,
       "z4So": 7.34571, "c4D": 7.43311, "z4Ho": 7.50445, "z2Do": 7.57419, "y4Fo": 7.65309, "z2Go": 7.65890,
       "y4Do": 7.68162, "z2Io": 7.69287, "x4Do": 7.78529, "y4Go": 7.87943, "z2Fo": 7.92627, "y2Go": 8.00183}


def test_energies_are_the_laboratory_term_centres():
    e = fe_ii.E_K()
    off = {lab: e[INDEX[lab]] - v for lab, v in LAB.items() if abs(e[INDEX[lab]] - v) > 5e-6}
    assert not off, off
    assert np.all(np.diff(e) > 0)
    assert e[INDEX["b4G"]] < e[INDEX["c2P"]]
    # [Fe II] a6D - a4D between the term centres: 1.265 um, near the 1.257 um line.
    assert HC_EV_UM / (e[INDEX["a4D"]] - e[0]) == pytest.approx(1.2652, abs=5e-4)
