"""Kinds about tables of rate coefficients on a temperature grid: how far a
row changes across its grid, by itself or once the Boltzmann factor of its
transition is taken out."""
from __future__ import annotations

import numpy as np

from tables.checks import check, resolve, row_label, rows_of
from tables.constants import K_B as KB
from tables.shapes import round_sig



def boltzmann_factors(rows, dE, T, k: float) -> np.ndarray:
    """Largest over smallest value of each row times exp(dE / (k T)): rows
    (one per transition) on the temperatures T in K, dE the transitions'
    energies in eV, k the Boltzmann constant in eV K-1."""
    T = np.asarray(T, dtype=float)
    r = rows_of(rows) * np.exp(np.asarray(dE, dtype=float)[:, None] / (k * T[None, :]))
    return r.max(axis=1) / r.min(axis=1)


def factors(v, c) -> np.ndarray:
    """Largest over smallest value of each selected row; with "energies"
    and "temperatures", of the row times exp((E_j - E_i) / (k T)), k the
    rule's "k" (the Boltzmann constant its text states), else the library's."""
    r = rows_of(v)
    if "energies" in c:
        E = np.asarray(resolve(c["energies"]), dtype=float)
        dE = [E[j] - E[i] for i, j in c["pairs"]]
        return boltzmann_factors(r, dE, c["temperatures"], c.get("k", KB))
    return r.max(axis=1) / r.min(axis=1)


@check("grid_factor")
def _grid_factor(v, c):
    """The factor (largest over smallest value) by which each row of a pairs
    selection changes across its grid; with "energies" (the getter of E_K)
    and "temperatures", that of the row times exp((E_j - E_i) / (k T)):
    every factor below "max", their median rounded to "sig" digits equal to
    "median", the largest rounded to "sig" digits equal to "largest" and
    held by the pair "largest_at" alone."""
    f = factors(v, c)
    out = []
    if "max" in c:
        bad = np.flatnonzero(f >= c["max"])
        out += [f"{row_label(c, k)}: factor {f[k]:.4g}" for k in bad[:5]]
    if "median" in c and round_sig(float(np.median(f)), c["sig"]) != c["median"]:
        out.append(f"median factor {np.median(f):.4g}, expected {c['median']}")
    if "largest" in c:
        k = int(np.argmax(f))
        if list(map(int, c["pairs"][k])) != list(c["largest_at"]) or round_sig(float(f[k]), c["sig"]) != c["largest"]:
            out.append(f"largest factor {f[k]:.4g} at {row_label(c, k)}")
        if (f == f[k]).sum() > 1:
            out.append("largest factor held twice")
    return out
