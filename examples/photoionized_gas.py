"""Oxygen and hydrogen lit by HD 189733 at the distance of its planet
(0.031 au): the NLTE ionized fraction against the electron density, beside
the LTE (Saha) one.

    python3 examples/photoionized_gas.py [picture.png]

At every temperature and electron density of a small grid the term
populations of O I/O II and of H I/H II reach their steady state under
electron collisions (excitation and de-excitation), spontaneous emission,
photoexcitation and photoionization by the star, and radiative recombination
as the README computes it: the recombination rates that balance, in LTE, the
photoionization rates under the Planck field at the local temperature, times
N_e. Collisional ionization, three-body recombination, charge exchange and
any optical depth (tau = 0) are left out. H I ships no photoionization
tables: its terms get hydrogenic (Kramers) cross sections here.

The script prints the ionized fractions and saves the picture
(photoionized_gas.png by default). Its functions build the rates of any
element at any point and serve the other examples too."""
import sys
from pathlib import Path

import numpy as np

from quorel import population, transition
from quorel.element import h_i, h_ii, o_i, o_ii
from quorel.spectrum import hd_189733_brannoch as star

sys.path.insert(0, str(Path(__file__).resolve().parent))
from steady_state import steady_state_X  # noqa: E402

AU_PLANET = 0.031                       # HD 189733 b, au
K_B = 8.617333262e-5                    # eV K-1
H_EV = 4.135667696e-15                  # eV s
HC_EV_NM = 1239.84197596064             # eV nm
H_SI, C_SI = 6.62607015e-34, 2.99792458e8


def star_at(d_au, spectrum=star):
    """The star's spectrum (given at 1 au) at d_au from it: F x (1 au / d)^2."""
    F = spectrum.F_lambda_vs_lambda()
    F[1] *= (1.0 / d_au) ** 2
    return F


def planck_field(T, n=4000):
    """4 pi B_lambda(T) in the spectrum format [wavelength nm; W m-2 nm-1]: the
    isotropic field under which the photoionization functions give the LTE
    photoionization rates. The grid stops where B_lambda would underflow."""
    lam = np.geomspace(HC_EV_NM / (600.0 * K_B * T), 1e7, n)     # nm
    lam_m = lam * 1e-9
    x = HC_EV_NM / (lam * K_B * T)
    B = 2.0 * H_SI * C_SI**2 / lam_m**5 / np.expm1(x) * 1e-9        # W m-2 nm-1 sr-1
    return np.vstack([lam, 4.0 * np.pi * B])


def kramers_sigma_vs_nu_K(ion=h_i, points=200):
    """Hydrogenic photoionization cross sections of each term, ascending in
    frequency: sigma = 7.91e-18 cm2 n / Z_eff^4 x (nu_n / nu)^3 from the
    term's threshold to 100 times it (H I has no tables of its own)."""
    Z_eff = ion.i() + 1.0
    tables = []
    for E, n in zip(ion.E_K(), ion.n_K()):
        nu_n = (ion.I() - E) / H_EV
        nu = np.geomspace(nu_n, 100.0 * nu_n, points)
        tables.append(np.vstack([nu, 7.91e-18 * n / Z_eff**4 * (nu_n / nu) ** 3]))
    return tables


def ascending(t):
    """A cross-section table in ascending frequency, as the photoionization
    functions need it: C I, C II, Mg I and Mg II store theirs descending (five
    of them with a last column out of order), so reverse, then sort stably."""
    step = np.diff(t[0])
    t = t[:, ::-1] if (step < 0).sum() > (step > 0).sum() else t
    return t[:, np.argsort(t[0], kind="stable")]


def sigma_vs_nu_K(ion, K):
    """An ion's photoionization tables, one per term (K of them), ascending in
    frequency; an ion that ships fewer tables than terms (Fe II: one empty
    table) gets empty ones, that is zero rates."""
    tables = [ascending(t) for t in ion.sigma_vs_nu_K()]
    return tables if len(tables) >= K else [np.empty((2, 0))] * K


def f_KK(ion):
    return ion.oscillator_strengths_stark.f_KK() if ion is h_i else ion.f_KK()


class Element:
    """The tables of the stages of one element that the rates read, read once."""

    def __init__(self, *ions):
        self.ions = ions
        self.g_ZK = [ion.g_K() for ion in ions]
        self.E_ZK = [ion.E_K() for ion in ions]
        self.I_Z = np.array([ion.I() for ion in ions])
        self.f_vs_T_ZKK = [ion.f_vs_T_KK() for ion in ions]
        self.A_ZKK = [transition.spontaneous_emission.R_KK(f_KK(ion), g, E)
                      for ion, g, E in zip(ions, self.g_ZK, self.E_ZK)]
        self.sigma_ZK = []
        for ion, g in zip(ions[:-1], self.g_ZK):
            self.sigma_ZK.append(kramers_sigma_vs_nu_K(ion) if ion is h_i else sigma_vs_nu_K(ion, len(g)))
        self.sigma_ZK.append([np.empty((2, 0))])           # the last stage ionizes to nothing here

    def lte(self, T, N_e):
        """Saha-Boltzmann fractions of the whole element in every term."""
        n = population.boltzmann_distribution.n_ZK(T, self.g_ZK, self.E_ZK)
        return population.saha_ionization_equation.n_ZK(n, T, N_e, self.I_Z, self.g_ZK, self.E_ZK)

    def photoionization(self, F):
        """Photoionization rates of every term under the field F (tau = 0)."""
        return transition.photoionization.R_ZK(self.sigma_ZK, F, 0.0)

    def rates(self, T, N_e, F, R_ik=None):
        """(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK) at one point under the field F;
        R_ik, the photoionization rates under F, if already computed (they do
        not depend on the point)."""
        up = transition.collisional_excitation.R_ZKK(T, N_e, self.g_ZK, self.E_ZK, self.f_vs_T_ZKK)
        down = transition.collisional_deexcitation.R_ZKK(T, up, self.g_ZK, self.E_ZK)
        B = [transition.photoexcitation_lorentz.R_KK(g, E, A, F, 0.0)
             for g, E, A in zip(self.g_ZK, self.E_ZK, self.A_ZKK)]
        if R_ik is None:
            R_ik = self.photoionization(F)
        # Radiative recombination: the rates that balance the photoionization
        # under the Planck field at T in LTE, per unit electron density.
        R_ik_T = self.photoionization(planck_field(T))
        R_ki = [N_e * r for r in transition.radiative_recombination.R_ZK(R_ik_T, T, self.I_Z, self.g_ZK, self.E_ZK)]
        return [u + b for u, b in zip(up, B)], [d + a for d, a in zip(down, self.A_ZKK)], R_ik, R_ki

    def steady_state_X(self, T_X, N_e_X, F, **options):
        """NLTE populations at every point (T_X[x], N_e_X[x]) from LTE, with
        the residuals and the number of steps (examples/steady_state.py)."""
        n = [self.lte(T, N_e) for T, N_e in zip(T_X, N_e_X)]
        R_ik = self.photoionization(F)
        R = [self.rates(T, N_e, F, R_ik) for T, N_e in zip(T_X, N_e_X)]
        return steady_state_X(n, *zip(*R), **options)


def ionized_fraction(n_ZK):
    """Fraction of the element in its last stage."""
    return n_ZK[-1].sum() / sum(n.sum() for n in n_ZK)


T_values = (3000.0, 6000.0, 10000.0)            # K
N_e_values = np.geomspace(1e4, 1e16, 13)        # cm-3


def grid(element, F):
    """NLTE and LTE ionized fractions [T][N_e] and the largest residual."""
    T_X = np.repeat(T_values, len(N_e_values))
    N_e_X = np.tile(N_e_values, len(T_values))
    n_XZK, r_X, _ = element.steady_state_X(T_X, N_e_X, F)
    nlte = np.array([ionized_fraction(n) for n in n_XZK]).reshape(len(T_values), -1)
    lte = np.array([ionized_fraction(element.lte(T, N_e)) for T, N_e in zip(T_X, N_e_X)]).reshape(nlte.shape)
    return nlte, lte, float(np.max(r_X))


def main(out):
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    F = star_at(AU_PLANET)
    results = {}
    for name, element in (("O", Element(o_i, o_ii)), ("H", Element(h_i, h_ii))):
        results[name] = grid(element, F)
        nlte, lte, r = results[name]
        print(f"{name}: largest residual {r:.0e}")
        for T, a, b in zip(T_values, nlte, lte):
            print(f"  T = {T:5.0f} K, ionized fraction NLTE / LTE at N_e = {N_e_values[0]:.0e}: "
                  f"{a[0]:.3g} / {b[0]:.3g}, at {N_e_values[-1]:.0e} cm-3: {a[-1]:.3g} / {b[-1]:.3g}")

    fig, axes = plt.subplots(1, 2, figsize=(10, 4.8), sharey=True)
    colours = ("tab:blue", "tab:green", "tab:red")
    lowest = min(min(results[name][0].min(), results[name][1].min()) for name in results)
    for ax, (name, label) in zip(axes, (("O", "O II / (O I + O II)"), ("H", "H II / (H I + H II)"))):
        nlte, lte, _ = results[name]
        for T, a, b, c in zip(T_values, nlte, lte, colours):
            ax.loglog(N_e_values, b, "--", color=c, lw=2.5, alpha=0.6, label=f"LTE (Saha), T = {T:g} K")
            ax.loglog(N_e_values, a, "o-", color=c, ms=4, lw=1.2, label=f"NLTE, T = {T:g} K")
        ax.set_xlabel("electron density $N_e$ (cm$^{-3}$)")
        ax.set_title(label, fontsize=10)
        ax.set_ylim(max(lowest / 10, 1e-40), 3.0)
        ax.grid(True, which="major", alpha=0.3)
    axes[0].set_ylabel("ionized fraction (1)")
    axes[0].legend(fontsize=7, loc="lower left", ncol=1)
    fig.suptitle(f"Ionized fraction of O and H under HD 189733 at {AU_PLANET} au (its planet): photoionization "
                 "and radiative recombination\nleft out: collisional ionization, three-body recombination, "
                 "charge exchange, optical depth; H I with Kramers cross sections", fontsize=9)
    fig.tight_layout()
    fig.savefig(out, dpi=110)
    print(f"saved {out}")
    return results


if __name__ == "__main__":
    results = main(Path(sys.argv[1] if len(sys.argv) > 1 else "photoionized_gas.png"))
