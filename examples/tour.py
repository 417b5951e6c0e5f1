"""A first look at quorel: the submodule tree, then the NLTE term populations
of neutral hydrogen in a warm, tenuous gas lit by the Sun's EUV spectrum:
every term's departure coefficient b_k = n_NLTE / n_LTE and the residual of
the steady state."""
import sys
from pathlib import Path

import numpy as np

import quorel
from quorel import population, thermodynamics, transition
from quorel.element import h_i
from quorel.spectrum import sun_vornay

sys.path.insert(0, str(Path(__file__).resolve().parent))
from steady_state import steady_state  # noqa: E402

print(quorel.__doc__)
for area in ("element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"):
    mod = getattr(quorel, area)
    topics = [k for k, v in vars(mod).items() if type(v) is type(quorel)]
    print(f"quorel.{area}: {', '.join(topics)}")

T, N_e = 1.0e4, 1.0e10                      # K, cm-3
g_K, E_K = h_i.g_K(), h_i.E_K()             # 19 terms in ascending energy
f_KK = h_i.oscillator_strengths_stark.f_KK()

# Rate matrices in s-1: entry (i, j) is the rate from term i to term j.
C_up = transition.collisional_excitation.R_KK(T, N_e, g_K, E_K, h_i.f_vs_T_KK())
C_down = transition.collisional_deexcitation.R_KK(T, C_up, g_K, E_K)
A = transition.spontaneous_emission.R_KK(f_KK, g_K, E_K)
B = transition.photoexcitation_lorentz.R_KK(g_K, E_K, A, sun_vornay.F_lambda_vs_lambda(), 0.0)

# The NLTE steady state from LTE by repeated implicit steps (steady_state.py
# beside this script): the atom has no ionization here, so its one stage has
# empty ionization and recombination rates.
n_LTE = population.boltzmann_distribution.n_K(T, g_K, E_K)
none = [np.empty(0)]
(n_NLTE,), residual, steps = steady_state([n_LTE], [C_up + B], [C_down + A], none, none)

print(f"\nH I at T = {T:g} K, N_e = {N_e:g} cm-3: steady state after {steps} steps, residual {residual:.1e}")
print(f"{'term':>6} {'LTE':>12} {'NLTE':>12} {'b_k':>10}")
for k in range(len(g_K)):
    print(f"{h_i.STRUCTURE(k).name:>6} {n_LTE[k]:12.4e} {n_NLTE[k]:12.4e} {n_NLTE[k] / n_LTE[k]:10.3g}")
print("LS_11 .. LS_19 sit at b = 0.1: they have no radiative decay, and every pair of theirs gets collision strength "
      "1.0 (no table), so each loses alike to the ten terms n <= 10, of which only the ground term is populated")

# Collisional excitation takes kinetic energy from the gas, collisional
# de-excitation gives it back; populations here are per cm3 of H I atoms.
N_H = 1.0e10
L = thermodynamics.cooling_rate.L(N_H * n_NLTE, C_up, E_K)
H = thermodynamics.heating_rate.H(N_H * n_NLTE, C_down, E_K)
print(f"collisional cooling {L:.4e}, heating {H:.4e} erg s-1 cm-3")
