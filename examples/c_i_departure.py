"""NLTE departure coefficients b_k = n_NLTE / n_LTE of neutral carbon lit by
WASP-80 at 1 au, at a few electron densities, plotted against term energy.

    python3 examples/c_i_departure.py [picture.png]

The populations of C I's 158 terms reach their steady state under collisions
with electrons, spontaneous emission and photoexcitation (C I's ionization is
left out); the script prints each density's convergence residual and saves the
picture (c_i_departure.png by default)."""
import sys
from pathlib import Path

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402
import numpy as np  # noqa: E402

from quorel import population, transition  # noqa: E402
from quorel.element import c_i  # noqa: E402
from quorel.spectrum import wasp_80_trevik_brannoch as star  # noqa: E402

sys.path.insert(0, str(Path(__file__).resolve().parent))
from steady_state import steady_state  # noqa: E402

T = 1.0e4                                   # K
N_e_values = (1e6, 1e9, 1e12, 1e15)         # cm-3


def departure_coefficients(N_e):
    """b_k of every C I term at T and N_e, with the residual of the steady state."""
    up = transition.collisional_excitation.R_KK(T, N_e, g_K, E_K, f_vs_T_KK)
    down = transition.collisional_deexcitation.R_KK(T, up, g_K, E_K)
    none = [np.empty(0)]
    (n_NLTE,), residual, _ = steady_state([n_LTE], [up + B], [down + A], none, none)
    return n_NLTE / n_LTE, residual


g_K, E_K, f_vs_T_KK = c_i.g_K(), c_i.E_K(), c_i.f_vs_T_KK()
A = transition.spontaneous_emission.R_KK(c_i.f_KK(), g_K, E_K)
B = transition.photoexcitation_lorentz.R_KK(g_K, E_K, A, star.F_lambda_vs_lambda(), 0.0)
n_LTE = population.boltzmann_distribution.n_K(T, g_K, E_K)

out = Path(sys.argv[1] if len(sys.argv) > 1 else "c_i_departure.png")
fig, ax = plt.subplots(figsize=(7, 4.5))
residuals = {}
for N_e in N_e_values:
    b_K, residuals[N_e] = departure_coefficients(N_e)
    print(f"N_e = {N_e:.0e} cm-3: residual {residuals[N_e]:.1e}, b_k from {b_K.min():.2e} to {b_K.max():.3g}")
    ax.semilogy(E_K, b_K, "o", ms=3, label=f"$N_e$ = {N_e:.0e} cm$^{{-3}}$")
ax.axhline(1.0, color="grey", lw=0.8)
ax.set_xlabel("term energy (eV)")
ax.set_ylabel("departure coefficient $b_k$")
ax.set_title(f"C I at T = {T:g} K under WASP-80 at 1 au")
ax.legend(fontsize=8)
fig.tight_layout()
fig.savefig(out, dpi=120)
print(f"saved {out}")
