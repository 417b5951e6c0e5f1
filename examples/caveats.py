"""Measures every figure that the numerical caveats of docs/caveats.md quote,
and the recombination coefficients of docs/physics.md.

    python3 examples/caveats.py

Each line printed names what was measured and how; those pages quote these
lines. The references are exact to rounding: the Voigt function by
Gauss-Legendre quadrature of its Fourier form, populations and rates by the
same quorel calls with one input changed.

Every figure printed is the same on every machine: quorel's own results have
fixed bits, the Voigt reference is built from scalar libm calls and summed
exactly, NumPy's inverse, whose last bits follow the BLAS kernel of the
machine, is quoted only by the decade of its drift, and the recombination
coefficients, whose last bits follow NumPy's vectorised exp, by three
digits."""
import math
import sys
from pathlib import Path

import numpy as np

import quorel
from quorel import math as qm
from quorel import population, thermodynamics, transition
from quorel.element import c_i, c_ii, h_i, h_ii, o_i, o_ii
from quorel.spectrum import sun_vornay

sys.path.insert(0, str(Path(__file__).resolve().parent))
import photoionized_gas as pg  # noqa: E402
from steady_state import steady_state  # noqa: E402


def _nodes():
    """The 280 panels of 40 Gauss-Legendre points over [0, 14]: nodes t and weights."""
    x, w = np.polynomial.legendre.leggauss(40)
    edges = np.linspace(0.0, 14.0, 281)
    half = (edges[1:] - edges[:-1])[:, None] / 2
    return (half * (x + 1) + edges[:-1, None]).ravel(), (half * w).ravel()


_T, _W = _nodes()
_COS = {}


def _cos_row(u):
    """cos(u t) over the nodes, by scalar libm calls (NumPy's vectorised cos
    and exp pick their code by the CPU's vector width, and so their last bits)."""
    key = float(u)
    if key not in _COS:
        _COS[key] = np.array([math.cos(key * t) for t in _T.tolist()])
    return _COS[key]


def H_exact(u, a):
    """H(a, u) = 1/sqrt(pi) * integral over t > 0 of exp(-a t - t^2/4) cos(u t).

    The integrand is smooth and below 1e-21 beyond t = 14: 280 panels of 40
    Gauss-Legendre points give the integral to rounding for |u| <= 10. Each
    term is one rounded product of libm results and each sum is exact
    (math.fsum), so the reference has the same bits on every machine."""
    damp = np.array([math.exp(-a * t - t * t / 4) for t in _T.tolist()]) * _W
    return np.array([math.fsum(_cos_row(x) * damp) for x in np.asarray(u).tolist()]) / math.sqrt(math.pi)


def drift(total):
    """A population sum's distance from 1 to the nearest power of ten, or "kept
    to rounding": its digits beyond that are rounding noise, which differs
    between inverses (and between BLAS kernels) while its size does not."""
    off = abs(1.0 - total)
    if off < 1e-13:
        return "kept to rounding"
    return f"off by about {10.0 ** round(math.log10(off)):.0e}"


def worst(H, ref):
    return np.abs(H / ref - 1).max()


def voigt():
    print("== math.voigt_function.H_X: the trapezoid on Y points over the span of u and [-6, 6]")
    gauss = np.array([math.exp(-x * x) for x in U.tolist()])
    print(f"check of the reference at a = 0 against exp(-u^2): {np.abs(H_exact(U, 0.0) - gauss).max():.1e}")
    step = (U.max() - U.min()) / (1000 - 1)
    for steps in (0.5, 1, 2, 3, 5, 10):
        a = steps * step
        print(f"u = linspace(-10, 10, 201), Y = 1000, a = {steps:g} grid steps: "
              f"largest relative error {worst(qm.voigt_function.H_X(U, a), H_exact(U, a)):.1e}")
    ref = H_exact(U, 0.01)
    print(f"a = 0.01, default Y = 1000: off by {1 - qm.voigt_function.H_X(U, 0.01)[100] / ref[100]:.1%} at line centre")
    print(f"a = 0.01, Y = 10001 (a = 5 grid steps): largest relative error "
          f"{worst(qm.voigt_function.H_X(U, 0.01, 10001), ref):.1e}")
    narrow = np.linspace(-2.0, 2.0, 201)
    a = 5 * 12 / (1000 - 1)
    print(f"u = linspace(-2, 2, 201), Y = 1000, grid over [-6, 6], a = 5 grid steps = {a:.3g}: largest relative error "
          f"{worst(qm.voigt_function.H_X(narrow, a), H_exact(narrow, a)):.1e}")
    print("== math.voigt_function_tasitsiomi.H_X over u = linspace(-10, 10, 201)")
    for a in (1e-4, 1e-3, 1e-2, 0.1, 1.0):
        print(f"a = {a:g}: largest relative error {worst(qm.voigt_function_tasitsiomi.H_X(U, a), H_exact(U, a)):.1%}")


def hydrogen_rates(T, N_e):
    g_K, E_K = h_i.g_K(), h_i.E_K()
    C_up = transition.collisional_excitation.R_KK(T, N_e, g_K, E_K, h_i.f_vs_T_KK())
    C_down = transition.collisional_deexcitation.R_KK(T, C_up, g_K, E_K)
    A = transition.spontaneous_emission.R_KK(h_i.oscillator_strengths_stark.f_KK(), g_K, E_K)
    B = transition.photoexcitation_lorentz.R_KK(g_K, E_K, A, sun_vornay.F_lambda_vs_lambda(), 0.0)
    return C_up + B, C_down + A


def balance():
    print("== population.balance_equation: H I at 10,000 K, N_e = 1e10 cm-3, under sun_vornay, from LTE")
    T = 1.0e4
    up, down = hydrogen_rates(T, 1.0e10)
    rate = max(up.max(), down.max())
    n_LTE = population.boltzmann_distribution.n_K(T, h_i.g_K(), h_i.E_K())
    none = [np.empty(0)]
    Q = population.balance_equation.Q_KK(up + down)
    print(f"largest rate {rate:.2e} s-1")
    for Delta_t in (1e3, 1e4, 1e6, 1e10, 1e14, 1e20):
        n = population.balance_equation.n_t_plus_Delta_t_ZK([n_LTE], [up], [down], none, none, Delta_t)[0]
        numpy_n = np.linalg.inv(np.eye(len(n_LTE)) - Delta_t * Q) @ n_LTE
        print(f"one step of {Delta_t:.0e} s (Delta_t x largest rate {Delta_t * rate:.0e}): "
              f"population sum {drift(math.fsum(n))}, with NumPy's inverse {drift(math.fsum(numpy_n))}")
    (n,), r, steps = steady_state([n_LTE], [up], [down], none, none)
    print(f"steady_state (steps growing from 1e6 over the largest rate): {steps} steps, residual {r:.1e}, "
          f"sum {n.sum():.15g}")


def collision_default():
    print("== H I collisional excitation cooling from the ground term (population 1 cm-3 in n = 1)")
    g_K, E_K = h_i.g_K(), h_i.E_K()
    n = np.zeros(len(g_K))
    n[0] = 1.0
    f_vs_T_KK = h_i.f_vs_T_KK()
    untabulated = [j for j in range(1, len(g_K)) if f_vs_T_KK[0][j].shape[1] == 0]
    print(f"pairs from the ground term without a table, given collision strength 1.0: to n = "
          f"{untabulated[0] + 1} .. {untabulated[-1] + 1}")
    table = f_vs_T_KK[0][untabulated[0] - 1]
    print(f"tabulated collision strength n = 1 -> {untabulated[0]} at 10000 K: {table[1][table[0] == 1e4][0]:g}")
    for T in (1e4, 2e4, 3e4):
        C = transition.collisional_excitation.R_KK(T, 1.0, g_K, E_K, f_vs_T_KK)
        without = C.copy()
        without[0, untabulated] = 0.0
        ratio = thermodynamics.cooling_rate.L(n, C, E_K) / thermodynamics.cooling_rate.L(n, without, E_K)
        print(f"T = {T:.0f} K: cooling with those pairs / without them = {ratio:.2f}x")


def spectra():
    print("== stored spectra: wavelength range of F_lambda_vs_lambda in nm")
    for name in sorted(k for k, v in vars(quorel.spectrum).items() if type(v) is type(quorel)):
        lam = getattr(quorel.spectrum, name).F_lambda_vs_lambda()[0]
        print(f"| `{name}` | {lam.min():.4g} | {lam.max():.5g} |")
    g_K, E_K = c_i.g_K(), c_i.E_K()
    A = transition.spontaneous_emission.R_KK(c_i.f_KK(), g_K, E_K)
    lower, upper = np.nonzero(np.triu(A.T, 1))
    lam_line = 1239.84197596064 / (E_K[upper] - E_K[lower])
    F = sun_vornay.F_lambda_vs_lambda()
    B = transition.photoexcitation_lorentz.R_KK(g_K, E_K, A, F, 0.0)
    beyond = lam_line > F[0].max()
    print(f"C I under sun_vornay: {beyond.sum()} of {len(lam_line)} lines beyond {F[0].max():g} nm, "
          f"{np.count_nonzero(B[lower[beyond], upper[beyond]])} of them with a photoexcitation rate")


def partition():
    print("== H I partition function over its 19 stored terms, no pressure cut-off")
    g_K, E_K = h_i.g_K(), h_i.E_K()
    I_Z = np.array([h_i.I(), h_ii.I()])
    g_ground, E_ground = g_K[:1], E_K[:1]
    for T in (1e4, 2e4, 3e4, 5e4):
        U = population.saha_ionization_equation.Sigma_Z(T, [g_K], [E_K])[0]
        full = population.saha_ionization_equation.N_Z(T, 1e10, I_Z, [g_K, h_ii.g_K()], [E_K, h_ii.E_K()])[0]
        ground = population.saha_ionization_equation.N_Z(T, 1e10, I_Z, [g_ground, h_ii.g_K()],
                                                         [E_ground, h_ii.E_K()])[0]
        print(f"T = {T:.0f} K: U = {U:.4g}, excited terms {1 - g_K[0] / U:.0%} of it; "
              f"neutral fraction at N_e = 1e10 cm-3 {full:.3g}, {full / ground:.3g}x the ground term's alone")


# cgs constants for the Milne integrals, apart from the examples' own.
H_CGS, K_CGS, M_E_CGS, C_CGS = 6.62607015e-27, 1.380649e-16, 9.1093837015e-28, 2.99792458e10
EV = 1.602176634e-12                            # erg


def read_ascending(t):
    """A cross-section table as the photoionization functions read it:
    ascending, a row that runs downward as a whole read from its end, then
    sorted stably."""
    step = np.diff(t[0])
    t = t[:, ::-1] if (step < 0).sum() > (step > 0).sum() else t
    return t[:, np.argsort(t[0], kind="stable")]


def milne(tables, lower, upper, T, stimulated=False, nodes=8):
    """Radiative recombination coefficients (cm3 s-1) from the first term of
    `upper` into every term of `lower`, by the Milne relation written out:
    (g_i / g_+) (h^2 / 2 pi m_e k T)^1.5 4 pi / c^2 times the integral of
    sigma nu^2 exp(-(h nu - chi_i) / kT) over nu above the threshold
    chi_i / h; under J = B_nu(T) (stimulated) times 1 / (1 - exp(-h nu / kT)).
    sigma between two columns of a table is the power law through them (its
    log-log interpolation), integrated by Gauss-Legendre on every interval:
    exact to rounding for any resonance the table holds."""
    kT = K_CGS * T
    x_gl, w_gl = np.polynomial.legendre.leggauss(nodes)
    lam3 = (H_CGS**2 / (2 * np.pi * M_E_CGS * kT)) ** 1.5
    alpha = []
    for t, g, E in zip(tables, lower.g_K(), lower.E_K()):
        if t.shape[1] < 2:
            alpha.append(0.0)
            continue
        chi = (lower.I() - E + upper.E_K()[0]) * EV
        nu, s = read_ascending(t)
        a, b, sa, sb = nu[:-1], nu[1:], s[:-1], s[1:]
        keep = (b > a) & (b > chi / H_CGS) & (sa > 0) & (sb > 0)
        a, b, sa, sb = a[keep], b[keep], sa[keep], sb[keep]
        lo = np.maximum(a, chi / H_CGS)
        q = (lo + b)[:, None] / 2 + (b - lo)[:, None] / 2 * x_gl
        sigma = sa[:, None] * (q / a[:, None]) ** (np.log(sb / sa) / np.log(b / a))[:, None]
        f = sigma * q**2 * np.exp(-(H_CGS * q - chi) / kT)
        if stimulated:
            f = f / -np.expm1(-H_CGS * q / kT)
        integral = (f * w_gl * ((b - lo) / 2)[:, None]).sum()
        alpha.append(g / upper.g_K()[0] * lam3 * 4 * np.pi / C_CGS**2 * integral)
    return np.array(alpha)


RECOMBINATION_CASES = (
    ("h_i", "H II -> H I, the example's Kramers tables (case A)", (h_i, h_ii), "4.18e-13"),
    ("o_i", "O II -> O I, shipped tables", (o_i, o_ii), "about 3e-13"),
    ("c_i", "C II -> C I, shipped tables", (c_i, c_ii), "-"),
)


def recombination(T=1e4):
    print(f"== radiative recombination at {T:g} K under HD 189733 at {pg.AU_PLANET} au, summed over the terms of "
          "the lower stage, cm3 s-1")
    F = pg.star_at(pg.AU_PLANET)
    for name, label, ions, textbook in RECOMBINATION_CASES:
        tables = pg.kramers_sigma_vs_nu_K() if ions[0] is h_i else ions[0].sigma_vs_nu_K()
        g_ZK, E_ZK = [ion.g_K() for ion in ions], [ion.E_K() for ion in ions]
        I_Z = np.array([ion.I() for ion in ions])
        # Photoionization under the Planck field at T of the whole tables,
        # turned into recombination by the LTE ratio: stimulated recombination
        # at its LTE value and photons below the thresholds counted.
        planck = transition.photoionization.R_ZK([[read_ascending(t) for t in tables], [np.empty((2, 0))]],
                                                 pg.planck_field(T), 0.0)
        lte = transition.radiative_recombination.R_ZK(planck, T, I_Z, g_ZK, E_ZK)[0].sum()
        example = pg.Element(*ions).recombination(T, F)[0].sum()
        print(f"| `{name}`: {label} | {lte:.2e} | {example:.2e} | {milne(tables, *ions, T).sum():.2e} | {textbook} |")


U = np.linspace(-10.0, 10.0, 201)

if __name__ == "__main__":
    voigt()
    balance()
    collision_default()
    spectra()
    partition()
    recombination()
