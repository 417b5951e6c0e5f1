"""O I photoionization cross sections: the solved positions of the joint
layout of the 5F, 5Do and 8f 3F crowded stretches (joint.py), applied to the
rows the series builder laid, after checking that they are the rows the
positions were solved from (joint_solved.py holds both)."""
from __future__ import annotations

import hashlib

from tables.sources.o_i.sigma import joint_solved as solved

U = 1e9                 # the unit of the candidate frequencies (s-1)


def fingerprint(rows: dict[int, list[float]]) -> str:
    """A digest of the rows the positions are solved from."""
    text = ";".join(f"{k}:" + ",".join(repr(float(v)) for v in rows[k]) for k in sorted(rows))
    return hashlib.sha256(text.encode()).hexdigest()


def relaid(rows: dict[int, list[float]]) -> dict[int, list[float]]:
    """The rows with the solved positions of the joint layout in place."""
    if fingerprint(rows) != solved.SOLVED_FROM:
        raise RuntimeError("the O I 5F/5Do/3F rows differ from those the joint layout was solved from: "
                           "rerun (cd tools && python -m tables.sources.o_i.sigma.joint_solve)")
    out = {k: list(x) for k, x in rows.items()}
    for k, cols in solved.COLUMNS.items():
        for j, units in cols.items():
            out[k][j] = units * U
    return out
