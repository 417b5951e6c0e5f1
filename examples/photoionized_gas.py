"""Oxygen and hydrogen lit by HD 189733 at the distance of its planet
(0.031 au): the NLTE ionized fraction against the electron density, beside
the LTE (Saha) one.

    python3 examples/photoionized_gas.py [picture.png]

At every temperature and electron density of a small grid the term
populations of O I/O II and of H I/H II reach their steady state under
electron collisions (excitation and de-excitation), spontaneous emission,
photoexcitation by the star and the stimulated emission it drives,
photoionization by the star and radiative recombination. Collisional
ionization, three-body recombination, charge exchange and any optical depth
(tau = 0) are left out. H I ships no photoionization tables: its terms get
hydrogenic (Kramers) cross sections here.

Radiative recombination into each term is the photoionization rate of that
term under the field W_nu = (2 h nu^3 / c^2 + J_nu) exp(-h nu / kT), turned
into a recombination rate by radiative_recombination (the LTE ratio of the
two terms). The Wien part 2 h nu^3 / c^2 exp(-h nu / kT) gives spontaneous
recombination, J_nu exp(-h nu / kT) the recombination stimulated by the
field actually present (the star's, J_nu = F_nu / 4 pi); for J = B_nu(T),
W = B_nu and the Milne relation of LTE holds. W is laid on a band from the
term's threshold (I - E_k) to where its Wien part has fallen by e^-50, and
the cross sections on a frequency grid fixed for each term (see
RecombinationGrid). Photoionization under the Planck field at the local
temperature would count stimulated recombination at its LTE value instead,
which a gas lit by a dilute field does not get.

Cross-section tables that begin below their term's threshold (49 of O I's
51) are cut there, the value at the threshold read by the same log-log
interpolation, for photoionization and recombination alike: photons below
the threshold cannot ionize the term.

The script prints the ionized fractions and saves the picture
(photoionized_gas.png by default). Its functions build the rates of any
element at any point, or at many points at once (Element.rates_X), and serve
the other examples too."""
import bisect
import sys
from pathlib import Path

import numpy as np

from quorel import math as qm
from quorel import population, transition
from quorel.element import h_i, h_ii, o_i, o_ii
from quorel.spectrum import hd_189733_brannoch as star

sys.path.insert(0, str(Path(__file__).resolve().parent))
from steady_state import steady_state_X  # noqa: E402

AU_PLANET = 0.031                       # HD 189733 b, au
K_B = 8.617333262e-5                    # eV K-1
H_EV = 4.135667696e-15                  # eV s
HC_EV_NM = 1239.84197596064             # eV nm
C_NM = 2.99792458e17                    # nm s-1
H_SI, C_SI = 6.62607015e-34, 2.99792458e8

STEP_EV = 0.01          # step of a term's recombination grid just above its threshold, eV
STRETCH = 50            # steps per stretch of that grid; each next stretch has twice the step
DEPTH = 50.0            # the band ends where the Wien part of W has fallen by e^-DEPTH
LN_STEP_W = 1e-3        # step in ln nu of the frequencies on which W is laid
PER_DECADE = 60         # nodes per decade of T of the tabulated recombination coefficients


def star_at(d_au, spectrum=star):
    """The star's spectrum (given at 1 au) at d_au from it: F x (1 au / d)^2."""
    F = spectrum.F_lambda_vs_lambda()
    F[1] *= (1.0 / d_au) ** 2
    return F


def planck_field(T, n=4000):
    """4 pi B_lambda(T) in the spectrum format [wavelength nm; W m-2 nm-1]: the
    isotropic field of LTE at T. The grid stops where B_lambda would underflow."""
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
    functions read it: C I, C II, Mg I and Mg II store theirs descending (five
    of them with a last column out of order), so reverse, then sort stably."""
    step = np.diff(t[0])
    t = t[:, ::-1] if (step < 0).sum() > (step > 0).sum() else t
    return t[:, np.argsort(t[0], kind="stable")]


def cut_at_threshold(t, nu_th):
    """The ascending table t from the threshold nu_th up: the columns at or
    below it dropped, and a first column at nu_th whose cross section is read
    by the log-log interpolation the photoionization functions use
    (math.interp1d_log10xy). A table that begins above nu_th stays as it is;
    one that ends at or below it is empty."""
    if t.shape[1] == 0 or t[0, 0] >= nu_th:
        return t
    if t[0, -1] <= nu_th:
        return np.empty((2, 0))
    sigma = qm.interp1d_log10xy.f_X(t[0], t[1], np.array([nu_th]))[0]
    return np.hstack([[[nu_th], [sigma]], t[:, t[0] > nu_th]])


def sigma_vs_nu_K(ion, K):
    """An ion's photoionization tables, one per term (K of them), ascending in
    frequency and cut at each term's threshold; an ion that ships fewer
    tables than terms (Fe II: one empty table) gets empty ones, that is zero
    rates."""
    if ion is h_i:
        return kramers_sigma_vs_nu_K(ion)           # they begin at the thresholds
    tables = [ascending(t) for t in ion.sigma_vs_nu_K()]
    if len(tables) < K:
        return [np.empty((2, 0))] * K
    return [cut_at_threshold(t, (ion.I() - E) / H_EV) for t, E in zip(tables, ion.E_K())]


def _areas(nu0, s0, nu1, s1, x):
    """Integral over [nu0, x] of the power law through (nu0, s0) and (nu1, s1),
    the log-log interpolation of a table between two of its columns: 0 where
    either cross section is 0 or the columns share their frequency."""
    L, Lx = np.log(nu1 / nu0), np.log(x / nu0)
    with np.errstate(divide="ignore", invalid="ignore", over="ignore"):
        z = (np.log(s1 / s0) / L + 1.0) * Lx          # (power + 1) ln(x / nu0)
        phi = np.where(np.abs(z) > 1e-8, np.expm1(z) / z, 1.0 + 0.5 * z)
        area = s0 * nu0 * Lx * phi
    return np.where((s0 > 0) & (s1 > 0) & (L > 0), area, 0.0)


class RecombinationGrid:
    """One term's cross sections on the frequency grid of its recombination.

    The grid runs from the start of the (cut) table nu_0 in stretches of
    STRETCH steps: the first of step STEP_EV, each next one of twice the step
    of the one before, to the end of the table. A step is at most the larger
    of STEP_EV and 1/25 of its distance from nu_0, so that it resolves the
    fall of W by e per kT wherever W still counts, at any T above about
    1000 K (kT = 0.086 eV). The grid is the same at every temperature, so
    the coefficients it gives are smooth in T and can be tabulated.

    The cross section at each grid frequency is the table's average over
    that frequency's cell (the half steps on either side, exactly integrated
    over the log-log interpolation of the table): the trapezoid of the
    photoionization functions on this grid then holds the table's narrow
    resonances with their full strength, where reading the table at the
    grid frequencies would catch a resonance a tenth of a step wide or miss
    it."""

    def __init__(self, t):
        self.t = t
        self.nu_0, self.top = t[0, 0], t[0, -1]
        nu, s = t
        area = _areas(nu[:-1], s[:-1], nu[1:], s[1:], nu[1:])
        self.cumulative = np.concatenate([[0.0], np.cumsum(area)])
        self.stretches, self.starts = [], []

    def integral_to(self, x):
        """Integral of the table's cross section from nu_0 to each x."""
        nu, s = self.t
        k = np.clip(np.searchsorted(nu, x, side="right") - 1, 0, len(nu) - 2)
        return self.cumulative[k] + _areas(nu[k], s[k], nu[k + 1], s[k + 1], x)

    def _extend(self, nu_end):
        """Lays the stretches that begin below nu_end and are not laid yet."""
        h_0, new = STEP_EV / H_EV, []
        reach = self.stretches[-1][0, -1] if self.stretches else self.nu_0
        while reach < min(nu_end, self.top):
            j = len(self.stretches) + len(new)
            a, h = self.nu_0 + STRETCH * h_0 * (2**j - 1), h_0 * 2**j
            if a + STRETCH * h < self.top:
                nu = a + h * np.arange(STRETCH + 1)
            else:
                nu = np.linspace(a, self.top, max(2, int(np.ceil((self.top - a) / h)) + 1))
            new.append(nu)
            reach = nu[-1]
        if not new:
            return
        edges = [np.concatenate([[nu[0]], 0.5 * (nu[1:] + nu[:-1]), [nu[-1]]]) for nu in new]
        C = np.split(self.integral_to(np.concatenate(edges)), np.cumsum([len(e) for e in edges])[:-1])
        for nu, e, C_e in zip(new, edges, C):
            # A floor for cells where the table holds no cross section at all,
            # so that every value keeps a finite logarithm.
            mean = np.maximum(np.diff(C_e) / np.diff(e), 1e-300)
            self.stretches.append(np.vstack([nu, mean]))
            self.starts.append(nu[0])

    def tables(self, nu_end):
        """The stretches that reach to nu_end, the last one ending at its first
        frequency at or beyond nu_end: one table each for the photoionization
        functions, whose trapezoid runs on evenly spaced frequencies."""
        self._extend(nu_end)
        out = self.stretches[:bisect.bisect_left(self.starts, nu_end)]
        if out and out[-1][0, -1] > nu_end:
            out[-1] = out[-1][:, :np.searchsorted(out[-1][0], nu_end) + 1]
        return out


def band_end(nu_0, T):
    """The frequency where nu^3 exp(-h nu / kT), the Wien part of W, has fallen
    by e^-DEPTH from its value at nu_0 (Hz, one or many). The field's own
    part J_nu exp(-h nu / kT) falls as fast for any field whose photon
    occupation number does not grow with frequency (a Planck field, a star's
    light at a planet)."""
    x_0 = nu_0 * H_EV / (K_B * T)
    d = DEPTH
    for _ in range(8):                          # d = DEPTH + 3 ln(1 + d / x_0), converged
        d = DEPTH + 3.0 * np.log1p(d / x_0)
    return nu_0 + d * K_B * T / H_EV


def field_lattice(F, nu_lo, nu_hi):
    """The frequencies on which W is laid over [nu_lo, nu_hi] (Hz), evenly
    spaced in ln nu and descending (the wavelengths ascend), with 4 pi times
    what multiplies exp(-h nu / kT) in W there as a spectrum, in W m-2 nm-1:
    the Wien part 4 pi 2 h c^2 / lambda^5 plus the field F (the irradiance
    F_lambda = 4 pi J_lambda of a star), which counts only within its own
    wavelength range. The frequencies depend only on their index k."""
    k = np.arange(np.ceil(np.log(nu_hi) / LN_STEP_W) + 1, np.floor(np.log(nu_lo) / LN_STEP_W) - 2, -1)
    nu = np.exp(k * LN_STEP_W)
    lam = C_NM / nu
    J = np.zeros_like(lam)
    if F is not None and F.shape[1]:
        inside = (lam >= F[0].min()) & (lam <= F[0].max())
        J[inside] = qm.interp1d_log10xy.f_X(F[0], F[1], lam[inside])
    wien = 4.0 * np.pi * 2.0 * H_SI * C_SI**2 / (lam * 1e-9) ** 5 * 1e-9
    return nu, np.vstack([lam, wien + J])


def recombination_field(T, lattice, nu_lo, nu_hi):
    """4 pi W_lambda at T in the spectrum format [nm; W m-2 nm-1] from the
    lattice of field_lattice, over the frequencies that span [nu_lo, nu_hi]."""
    nu, base = lattice
    a = max(np.searchsorted(-nu, -nu_hi, side="right") - 1, 0)
    b = min(np.searchsorted(-nu, -nu_lo, side="left") + 1, len(nu))
    return np.vstack([base[0, a:b], base[1, a:b] * np.exp(-nu[a:b] * H_EV / (K_B * T))])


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
        self.sigma_ZK = [sigma_vs_nu_K(ion, len(g)) for ion, g in zip(ions[:-1], self.g_ZK)]
        self.sigma_ZK.append([np.empty((2, 0))])           # the last stage ionizes to nothing here
        # Every term's recombination grid, all stages end to end.
        self.grids = [RecombinationGrid(t) if t.shape[1] >= 2 else None
                      for tables in self.sigma_ZK[:-1] for t in tables]
        self.nu_0 = np.array([1.0 if grid is None else grid.nu_0 for grid in self.grids])

    def lte(self, T, N_e):
        """Saha-Boltzmann fractions of the whole element in every term."""
        n = population.boltzmann_distribution.n_ZK(T, self.g_ZK, self.E_ZK)
        return population.saha_ionization_equation.n_ZK(n, T, N_e, self.I_Z, self.g_ZK, self.E_ZK)

    def lte_X(self, T_X, N_e_X):
        """lte at every point (T_X[x], N_e_X[x])."""
        T_X, N_e_X = np.asarray(T_X, float), np.asarray(N_e_X, float)
        n = population.boltzmann_distribution.n_XZK(T_X, self.g_ZK, self.E_ZK)
        return population.saha_ionization_equation.n_XZK(n, T_X, N_e_X, self.I_Z, self.g_ZK, self.E_ZK)

    def photoionization(self, F):
        """Photoionization rates of every term under the field F (tau = 0)."""
        return transition.photoionization.R_ZK(self.sigma_ZK, F, 0.0)

    def bound_bound(self, F):
        """(photoexcitation, spontaneous plus stimulated emission) under the
        field F, the same at every point. photoexcitation_lorentz gives the
        absorption rates R_ij (upper triangle); the stimulated emission of the
        same line runs the other way at (g_i / g_j) R_ij."""
        B = transition.photoexcitation_lorentz.R_ZKK(self.g_ZK, self.E_ZK, self.A_ZKK, F, 0.0)
        down = [A + (g[:, None] / g[None, :] * b).T for A, b, g in zip(self.A_ZKK, B, self.g_ZK)]
        return B, down

    def _recombination_tables(self, T):
        """The tables of every term's recombination grid at T, the index of
        the term (all stages end to end) each belongs to, and the span of
        frequencies they cover."""
        tables, owner = [], []
        for k, (grid, nu_end) in enumerate(zip(self.grids, band_end(self.nu_0, T))):
            if grid is not None:
                t = grid.tables(nu_end)
                tables += t
                owner += [k] * len(t)
        lo = min((t[0, 0] for t in tables), default=1.0)
        hi = max((t[0, -1] for t in tables), default=1.0)
        return tables, np.array(owner, int), lo, hi

    def recombination(self, T, F, lattice=None):
        """Radiative recombination coefficients (cm3 s-1, to be multiplied by
        N_e) into every term of every stage but the last at T, with
        stimulated recombination by the field F (None: spontaneous only).
        lattice: a field_lattice of F that spans what T needs, if at hand."""
        tables, owner, lo, hi = self._recombination_tables(T)
        R = np.zeros(len(self.grids))
        if tables:
            W = recombination_field(T, lattice or field_lattice(F, lo, hi), lo, hi)
            R = np.bincount(owner, transition.photoionization.R_ZK([tables, []], W, 0.0)[0], len(R))
        R_ZK = np.split(R, np.cumsum([len(g) for g in self.g_ZK[:-1]])[:-1]) + [np.empty(0)]
        return transition.radiative_recombination.R_ZK(R_ZK, T, self.I_Z, self.g_ZK, self.E_ZK)

    def recombination_X(self, T_X, F):
        """recombination at every temperature of T_X: directly at each distinct
        temperature when there are few, else tabulated once on the nodes
        10^(k / PER_DECADE) K that span T_X and interpolated, cubic (four
        nodes) in log T and log of the coefficient. The nodes depend only on
        k, so a temperature gets the same coefficients whatever the other
        points of the grid. They are within 3e-4 of the direct ones (the tests
        hold them to 1e-3), furthest where a term's coefficient turns over
        from the continuum at its threshold to a strong resonance far above
        it: 60 nodes per decade resolve that turn."""
        T_X = np.asarray(T_X, float)
        u = np.log10(T_X) * PER_DECADE
        first, last = int(np.floor(u.min())) - 1, int(np.floor(u.max())) + 2
        distinct, index = np.unique(T_X, return_inverse=True)
        if len(distinct) <= last - first + 1:
            direct = [self.recombination(T, F) for T in distinct]
            return [direct[i] for i in index]
        T_k = 10.0 ** (np.arange(first, last + 1) / PER_DECADE)
        _, _, lo, _ = self._recombination_tables(T_k[0])
        _, _, _, hi = self._recombination_tables(T_k[-1])
        lattice = field_lattice(F, lo, hi)
        nodes = [np.concatenate(self.recombination(T, F, lattice)) for T in T_k]
        A = np.array(nodes)                                     # [node, term]
        positive = (A > 0).all(axis=0)
        Y = np.where(positive, np.log(np.where(positive, A, 1.0)), A)
        i = np.floor(u).astype(int)
        t = (u - i)[:, None]
        w = (-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2,
             -(t + 1) * t * (t - 2) / 2, (t + 1) * t * (t - 1) / 6)
        base = i - 1 - first
        Y_X = sum(w_m * Y[base + m] for m, w_m in enumerate(w))
        A_X = np.where(positive, np.exp(Y_X), Y_X)
        bounds = np.cumsum([0] + [len(g) for g in self.g_ZK[:-1]])
        return [[A_X[x, a:b] for a, b in zip(bounds[:-1], bounds[1:])] + [np.empty(0)] for x in range(len(T_X))]

    def rates_X(self, T_X, N_e_X, F, R_ik=None):
        """(R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK) at every point (T_X[x],
        N_e_X[x]) under the field F, built with the library's _X forms; what
        does not depend on the point (photoexcitation, emission,
        photoionization) once. R_ik, the photoionization rates under F, if
        already computed."""
        T_X, N_e_X = np.asarray(T_X, float), np.asarray(N_e_X, float)
        up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, self.g_ZK, self.E_ZK, self.f_vs_T_ZKK)
        down = transition.collisional_deexcitation.R_XZKK(T_X, up, self.g_ZK, self.E_ZK)
        B, emission = self.bound_bound(F)
        if R_ik is None:
            R_ik = self.photoionization(F)
        alpha = self.recombination_X(T_X, F)
        R_ij = [[u + b for u, b in zip(up_x, B)] for up_x in up]
        R_ji = [[d + e for d, e in zip(down_x, emission)] for down_x in down]
        R_ki = [[N_e * a for a in alpha_x] for N_e, alpha_x in zip(N_e_X, alpha)]
        return R_ij, R_ji, [R_ik] * len(T_X), R_ki

    def rates(self, T, N_e, F, R_ik=None):
        """(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK) at one point under the field F;
        R_ik, the photoionization rates under F, if already computed (they do
        not depend on the point)."""
        return tuple(R[0] for R in self.rates_X([T], [N_e], F, R_ik))

    def steady_state_X(self, T_X, N_e_X, F, **options):
        """NLTE populations at every point (T_X[x], N_e_X[x]) from LTE, with
        the residuals and the number of steps (examples/steady_state.py)."""
        return steady_state_X(self.lte_X(T_X, N_e_X), *self.rates_X(T_X, N_e_X, F), **options)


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

    from matplotlib.lines import Line2D

    fig, axes = plt.subplots(1, 2, figsize=(10, 5.0), sharey=True)
    colours = ("tab:blue", "tab:green", "tab:red")
    # The y range spans the NLTE fractions, which is where the gas changes;
    # the cool LTE fractions below it are named in the panel.
    bottom = min(results[name][0].min() for name in results) / 5
    for ax, (name, label) in zip(axes, (("O", "O II / (O I + O II)"), ("H", "H II / (H I + H II)"))):
        nlte, lte, _ = results[name]
        for T, a, b, c in zip(T_values, nlte, lte, colours):
            ax.loglog(N_e_values, a, "o-", color=c, ms=4, lw=1.2, alpha=0.8)
            # Saha on top, open squares and a thin dash, so that it shows where
            # it runs along an NLTE curve (6000 K at the highest densities).
            ax.loglog(N_e_values, b, "s--", color=c, ms=5, mfc="none", lw=1.0, zorder=3)
            if b.min() < bottom:
                ax.text(3 * N_e_values[1], bottom * 1.5, f"LTE at {T:g} K falls on to {b.min():.0e}",
                        color=c, fontsize=8)
        ax.set_xlabel("electron density $N_e$ (cm$^{-3}$)")
        ax.set_title(label, fontsize=10)
        ax.set_ylim(bottom, 2.0)
        ax.grid(True, which="major", alpha=0.3)
    axes[0].set_ylabel("ionized fraction")
    handles = [Line2D([], [], color=c, lw=3, label=f"T = {T:g} K") for T, c in zip(T_values, colours)]
    handles += [Line2D([], [], color="k", marker="o", ms=4, lw=1.2, label="NLTE"),
                Line2D([], [], color="k", marker="s", ms=5, mfc="none", ls="--", lw=1.0, label="LTE (Saha)")]
    fig.legend(handles=handles, loc="lower center", ncol=5, fontsize=8, frameon=False)
    fig.suptitle(f"Ionized fraction of O and H under HD 189733 at {AU_PLANET} au (its planet): photoionization "
                 "and radiative recombination\nleft out: collisional ionization, three-body recombination, "
                 "charge exchange, optical depth; H I with Kramers cross sections", fontsize=9)
    fig.tight_layout(rect=(0, 0.05, 1, 1))
    fig.savefig(out, dpi=110)
    print(f"saved {out}")
    return results


if __name__ == "__main__":
    results = main(Path(sys.argv[1] if len(sys.argv) > 1 else "photoionized_gas.png"))
