"""Oxygen and hydrogen lit by HD 189733 at the distance of its planet
(0.031 au): the NLTE ionized fraction against the electron density, beside
the LTE (Saha) one.

    python3 examples/photoionized_gas.py [picture.png]

At every temperature and electron density of a small grid the term
populations of O I/O II and of H I/H II reach their steady state under
electron collisions (excitation and de-excitation, ionization and three-body
recombination), spontaneous emission, photoexcitation by the star and the
stimulated emission it drives, photoionization by the star and radiative
recombination, spontaneous and stimulated. Charge exchange and any optical
depth (tau = 0) are left out. H I ships no photoionization tables: its
terms get hydrogenic (Kramers) cross sections here.

Photoionization and radiative recombination are one integral over
frequency of the same cross sections, each term's table read as the
photoionization functions read it and cut at the term's threshold:
photoionization under the field J_nu, recombination under W_nu = (2 h nu^3 /
c^2 + J_nu) exp(-h nu / kT), turned into a recombination rate by
radiative_recombination (the LTE ratio of the two terms). The Wien part of W
gives spontaneous recombination, J_nu exp(-h nu / kT) the recombination
stimulated by the field actually present. For J = B_nu(T), W = B_nu: each
term recombines as fast as it is photoionized at LTE populations, and LTE is
the steady state of the whole rate set. Between consecutive frequencies of
the table and of the field both are power laws (their log-log
interpolation), so the integral is taken piece by piece in closed form
(RatePieces): exact for the tables as read, narrow resonances included.
W's exp(-h nu / kT) is laid on a lattice of frequencies fine enough that its
power-law pieces hold it to 1e-5.

Collisional ionization of each term has Lotz's cross section from the
term's own ionization energy, its rate from collisional_ionization with the
Maxwellian at T; three-body recombination is its LTE ratio
(three_body_recombination).

The script prints the ionized fractions and saves the picture
(photoionized_gas.png by default). Its functions build the rates of any
element at any point, or at many points at once (Element.rates_X), and serve
the other examples too."""
import re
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
PHOTONS = 1.5091901796421518e29         # 1 / (h 10^4): W m-2 Hz-1 over nu times cm2 -> s-1 per Hz
M_E = 510998.95 / 299792.458**2         # electron mass in eV s2 km-2: m v^2 in eV for v in km s-1

DEPTH = 50.0            # W is laid up to where its Wien part has fallen by e^-DEPTH
LN_STEP_W = 4e-3        # step in ln nu of the lattice on which W is laid
PER_DECADE = 60         # nodes per decade of T of the tabulated recombination coefficients
PER_DECADE_C = 10       # and of the collisional ionization coefficients (their exp(-P / kT) taken out)
VELOCITIES = 1000       # speeds of the Maxwellian the collisional ionization integrals read
LONGEST_NM = 1e10       # the Planck field reaches past the longest line of the shipped ions

# Lotz's cross section a q ln(E / P) / (E P) [1 - b exp(-c (E / P - 1))]:
# a in cm2 eV2. The simplified form (b = 0, a = 4.5e-14; Lotz 1967) for every
# term but the ground term of H I, which takes Lotz's fit to its measured
# cross section (Lotz 1968).
LOTZ = (4.5e-14, 0.0, 0.0)
LOTZ_H_1S = (4.0e-14, 0.60, 0.56)
# The energies of the Lotz tables above each threshold, in units of it: 0,
# then 1e-6 to 1e4 evenly in log.
LOTZ_E = np.concatenate([[0.0], np.geomspace(1e-6, 1e4, 799)])


def star_at(d_au, spectrum=star):
    """The star's spectrum (given at 1 au) at d_au from it: F x (1 au / d)^2."""
    F = spectrum.F_lambda_vs_lambda()
    F[1] *= (1.0 / d_au) ** 2
    return F


def planck_field(T, n=20000):
    """4 pi B_lambda(T) in the spectrum format [wavelength nm; W m-2 nm-1]: the
    isotropic field of LTE at T, on n wavelengths evenly spaced in log from
    where B_lambda would underflow to LONGEST_NM, beyond the longest line of
    the shipped ions (Mg I's, in the centimetre range), so that every line
    and every threshold sees it."""
    lam = np.geomspace(HC_EV_NM / (600.0 * K_B * T), LONGEST_NM, n)     # nm
    x = HC_EV_NM / (lam * K_B * T)
    B = 2.0 * H_SI * C_SI**2 / (lam * 1e-9) ** 5 / np.expm1(x) * 1e-9    # W m-2 nm-1 sr-1
    return np.vstack([lam, 4.0 * np.pi * B])


def kramers_sigma_vs_nu_K(ion=h_i, points=200):
    """Hydrogenic photoionization cross sections of each term, ascending in
    frequency: sigma = 7.91e-18 cm2 n / Z^2 x (nu_n / nu)^3 from the term's
    threshold to 100 times it, Z the charge the electron sees (ion.i() + 1;
    H I has no tables of its own)."""
    Z = ion.i() + 1.0
    tables = []
    for E, n in zip(ion.E_K(), ion.n_K()):
        nu_n = (ion.I() - E) / H_EV
        nu = np.geomspace(nu_n, 100.0 * nu_n, points)
        tables.append(np.vstack([nu, 7.91e-18 * n / Z**2 * (nu_n / nu) ** 3]))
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


def _power_laws(x, y):
    """ln y at the columns and the exponent of the power law between each
    column and the next (log-log interpolation): -inf and 0 where an interval
    touches a zero (or negative) value or has no width."""
    with np.errstate(divide="ignore", invalid="ignore"):
        ln_y = np.where(y > 0, np.log(np.where(y > 0, y, 1.0)), -np.inf)
        width = np.diff(np.log(x))
        p = np.diff(ln_y) / width
    ok = np.isfinite(ln_y[:-1]) & np.isfinite(ln_y[1:]) & (width > 0)
    return ln_y, np.where(ok, p, 0.0), ok


def _piece_integrals(owner, K, ln_a, s1, L):
    """Each term's sum over its pieces of the integral of a power law: on a
    piece of length L in ln nu from its start u, exp(ln_a) (nu / u)^(s1 - 1)
    d nu / u integrates to exp(ln_a) (e^(s1 L) - 1) / s1 (exp(ln_a) L where
    s1 = 0), ln_a the log of the integrand times u. The work runs in place
    in ln_a and s1, which the caller hands over."""
    area = s1 * L
    np.expm1(area, out=area)
    flat = s1 == 0
    s1[flat] = 1.0
    area /= s1
    area[flat] = L[flat]
    with np.errstate(under="ignore"):
        np.exp(ln_a, out=ln_a)
    area *= ln_a
    return np.bincount(owner, area, K)


class RatePieces:
    """Every term's cross sections against the frequencies of one field.

    The integral of sigma(nu) G(nu) over nu, G the field's photon flux per
    unit frequency F_nu / (h nu), is cut at every frequency of either the
    table or the field: on each piece both are power laws (their log-log
    interpolation between two columns), so their product is one, A (nu /
    u)^s from the piece's start u, and integrates in closed form, A u L
    phi((s + 1) L) with L = ln(w / u) over a piece [u, w] and phi(z) =
    (e^z - 1) / z. An interval of either that touches a zero holds 0. Each
    term's integral runs over the overlap of its table with the field, and
    below `top` (one upper frequency per term) where it is given.

    The pieces depend on the frequencies only: `rates` takes the field's
    values at its frequencies, and RecombinationField lays one set of pieces
    for a field whose values change with the temperature (W)."""

    def __init__(self, tables, nu_field, top=None):
        self.K, self.nu_field = len(tables), nu_field
        parts = []
        for k, t in enumerate(tables):
            if t.shape[1] < 2:
                continue
            a = max(t[0, 0], nu_field[0])
            b = min(t[0, -1], nu_field[-1], np.inf if top is None else top[k])
            if not a < b:
                continue
            nu_t = t[0]
            inner = np.concatenate([nu_t[(nu_t > a) & (nu_t < b)], nu_field[(nu_field > a) & (nu_field < b)]])
            edges = np.unique(np.concatenate([[a, b], inner]))
            u, w = edges[:-1], edges[1:]
            # the table's and the field's intervals that hold each piece: the
            # last column at or below u (of two equal frequencies, the second)
            i = np.clip(np.searchsorted(nu_t, u, side="right") - 1, 0, len(nu_t) - 2)
            j = np.clip(np.searchsorted(nu_field, u, side="right") - 1, 0, len(nu_field) - 2)
            ln_s, p, ok = _power_laws(nu_t, t[1])
            ln_sigma_u = np.where(ok[i], ln_s[i] + p[i] * np.log(u / nu_t[i]), -np.inf)
            parts.append((np.full(len(u), k), u, np.log(w / u), ln_sigma_u, p[i], j, np.log(u / nu_field[j])))
        if parts:
            cols = [np.concatenate(c) for c in zip(*parts)]
        else:
            cols = [np.empty(0, int), *[np.empty(0)] * 4, np.empty(0, int), np.empty(0)]
        self.owner, u, self.L, self.ln_sigma_u, self.p_sigma, self.j, self.ln_u_over_nu_j = cols
        self.ln_u = np.log(u)

    def rates(self, G):
        """Each term's integral of sigma G over nu, G the field's photon flux per
        unit frequency at its frequencies (s-1 Hz-1 cm-2)."""
        ln_G, p_G, ok = _power_laws(self.nu_field, G)
        j = self.j
        ln_a = np.where(ok[j], self.ln_sigma_u + ln_G[j] + p_G[j] * self.ln_u_over_nu_j + self.ln_u, -np.inf)
        s1 = np.where(np.isfinite(ln_a), self.p_sigma + p_G[j] + 1.0, 0.0)   # 0 where the piece holds nothing
        return _piece_integrals(self.owner, self.K, ln_a, s1, self.L)


def photon_flux(F):
    """The field F (spectrum format: wavelengths in nm ascending, W m-2 nm-1) as
    frequencies ascending (Hz) and its photon flux per unit frequency there,
    F_nu / (h nu) times 1e-4 m2 cm-2, in the photoionization functions' own
    constants: the log-log interpolation of F_lambda in lambda is that of this
    flux in nu."""
    nu = C_NM / F[0, ::-1]
    return nu, F[1, ::-1] * (C_NM / nu**2) * PHOTONS / nu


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


class RecombinationField:
    """W_nu = (2 h nu^3 / c^2 + J_nu) exp(-h nu / kT) of F (the irradiance
    F_lambda = 4 pi J_lambda of a star, which counts only within its own
    wavelength range; None for none) against every term's table.

    W is laid on a lattice of frequencies over [nu_lo, nu_hi], evenly spaced
    in ln nu by LN_STEP_W, and read as a power law between two of them, which
    holds exp(-h nu / kT) to x LN_STEP_W^2 / 8 (x = h nu / kT), 1e-4 where W
    counts. The lattice frequencies depend only on their index. The pieces
    of the tables against the lattice (RatePieces) are laid once; on a piece
    the integrand is then A exp(-beta D) (nu / u)^(S - beta E - 1) with beta =
    h / kT and A, D, S, E fixed, so each temperature costs one pass over the
    pieces. Each term's pieces end at `top`, its band end at the highest
    temperature wanted."""

    def __init__(self, F, tables, top):
        has = np.array([t.shape[1] >= 2 for t in tables], bool)
        nu_lo = min((t[0, 0] for t, h in zip(tables, has) if h), default=1.0)
        nu_hi = max(np.max(top, initial=1.0), nu_lo)
        k = np.arange(np.floor(np.log(nu_lo) / LN_STEP_W) - 1, np.ceil(np.log(nu_hi) / LN_STEP_W) + 2)
        nu = np.exp(k * LN_STEP_W)
        lam = C_NM / nu
        J = np.zeros_like(lam)
        if F is not None and F.shape[1]:
            inside = (lam >= F[0].min()) & (lam <= F[0].max())
            J[inside] = qm.interp1d_log10xy.f_X(F[0], F[1], lam[inside])
        wien = 4.0 * np.pi * 2.0 * H_SI * C_SI**2 / (lam * 1e-9) ** 5 * 1e-9
        base = (wien + J) * (C_NM / nu**2) * PHOTONS / nu        # photon flux of the bracket
        pieces = RatePieces(tables, nu, top)
        ln_b, p_b, ok = _power_laws(nu, base)
        j, r = pieces.j, pieces.ln_u_over_nu_j
        q = np.diff(nu) / np.diff(np.log(nu))       # nu is linear in ln nu: (nu_j+1 - nu_j) / width
        keep = ok[j] & np.isfinite(pieces.ln_sigma_u)
        j, r = j[keep], r[keep]
        self.K, self.owner, self.L = len(tables), pieces.owner[keep], pieces.L[keep]
        self.A = (pieces.ln_sigma_u[keep] + ln_b[j] + p_b[j] * r + pieces.ln_u[keep])
        self.D = nu[j] + q[j] * r                   # h nu / kT = beta D along the piece's start
        self.S = pieces.p_sigma[keep] + p_b[j] + 1.0
        self.E = q[j]

    def rates(self, T):
        """Each term's photoionization integral under W at T (s-1): the pieces'
        integrand times nu at their start is exp(A - beta D), their exponent
        plus 1 is S - beta E."""
        beta = H_EV / (K_B * T)
        return _piece_integrals(self.owner, self.K, self.A - beta * self.D, self.S - beta * self.E, self.L)


# A term's outermost subshell in its name: '2p4' (4 electrons), '3s' (1).
_ORBITAL = re.compile(r"^\d+[spdfghik](\d*)$")


def outer_electrons(name):
    """The number of electrons in the outermost subshell of a term, from the
    last orbital of its name (LS_He_2s2_2p4_3P: 4; LS_He_2s2_2p3_4So_3s_5So:
    1); 1 for a label outside that scheme (Rydberg terms such as _SL3o)."""
    for token in reversed(name.split("_")):
        m = _ORBITAL.match(token)
        if m:
            return int(m.group(1) or 1)
    return 1


def lotz_sigma_vs_v(P, q, a, b, c):
    """Lotz's collisional ionization cross section of a term of ionization
    energy P (eV) with q electrons in its outermost subshell, as a table [v
    in km s-1; sigma in cm2] at the energies E = P (1 + e) of LOTZ_E, from
    the threshold velocity (sigma = 0 there) up."""
    E = P * (1.0 + LOTZ_E)
    u = E / P
    sigma = a * q * np.log(u) / (E * P) * (1.0 - b * np.exp(-c * (u - 1.0)))
    return np.vstack([np.sqrt(2.0 * E / M_E), sigma])


def maxwellian_vs_v(T, v_lo, v_hi, points=None):
    """The Maxwell distribution of electron speeds at T, 4 pi v^2 times
    math.maxwell_boltzmann_distribution.P_v_X (km-1 s), as a table [v in km
    s-1; f] on `points` (VELOCITIES) speeds evenly spaced from v_lo to v_hi:
    its log-log interpolation is then off by about m dv^2 / 8 kT everywhere
    (dv the spacing), 5e-5 at 1000 K. Each value is at least 1e-300, so that
    every logarithm stays finite."""
    v = np.linspace(v_lo, v_hi, points or VELOCITIES)
    f = 4.0 * np.pi * v**2 * qm.maxwell_boltzmann_distribution.P_v_X(v, np.full(len(v), T), M_E)
    return np.vstack([v, np.maximum(f, 1e-300)])


def f_KK(ion):
    """An ion's oscillator strengths. H I's: each pair once from the union of
    its two sets: the Stark set (Lyman alpha to gamma, Balmer to n = 10,
    Paschen to n = 10, Brackett to n = 7), the Doppler set every other pair
    (and Lyman alpha again, with the same f)."""
    if ion is not h_i:
        return ion.f_KK()
    stark, doppler = h_i.oscillator_strengths_stark.f_KK(), h_i.oscillator_strengths_doppler.f_KK()
    return np.where(stark != 0, stark, doppler)


def _name(ion):
    return ion.__name__.rsplit(".", 1)[-1]


def check_stages(ions):
    """Raises ValueError unless ions are consecutive stages of one element in
    ascending order of charge."""
    names = ", ".join(_name(ion) for ion in ions) or "none"
    Z = [ion.Z() for ion in ions]
    i = [int(ion.i()) for ion in ions]
    if not ions or len(set(Z)) > 1 or i != list(range(i[0], i[0] + len(i))):
        raise ValueError(f"Element takes consecutive stages of one element in ascending order of charge; got {names}"
                         + (f" (atomic numbers {', '.join(f'{z:g}' for z in Z)}; ionization states "
                            f"{', '.join(map(str, i))})" if ions else ""))


def points(T, N_e):
    """T and N_e broadcast to one point each (NumPy's rules, the points of a
    shape of more than one axis in C order): two arrays of floats, checked
    finite and positive, and whether both were scalars."""
    T_a, N_a = np.asarray(T, dtype=float), np.asarray(N_e, dtype=float)
    try:
        T_X, N_X = np.broadcast_arrays(T_a, N_a)
    except ValueError:
        raise ValueError(f"T of shape {T_a.shape} and N_e of shape {N_a.shape} do not broadcast") from None
    T_X, N_X = T_X.ravel().copy(), N_X.ravel().copy()
    for name, a in (("T", T_X), ("N_e", N_X)):
        bad = ~(np.isfinite(a) & (a > 0))
        if bad.any():
            x = int(np.argmax(bad))
            raise ValueError(f"{name} must be finite and positive: {name}[{x}] = {float(a[x])!r}")
    return T_X, N_X, T_a.ndim == 0 and N_a.ndim == 0


def _cubic_in_log_T(T_X, first, per_decade, A, P=None):
    """Cubic interpolation in log10 T over four nodes 10^(k / per_decade),
    of the log of each column of A [node, entry] that is positive at every
    node (else of the column itself), with P / kT added to that log where
    the entries carry a factor exp(-P / kT) (P in eV, one per entry): the
    entries at every temperature of T_X."""
    u = np.log10(T_X) * per_decade
    i = np.floor(u).astype(int)
    T_k = 10.0 ** (np.arange(first, first + len(A)) / per_decade)
    boltzmann = 0.0 if P is None else P / (K_B * T_k[:, None])
    positive = (A > 0).all(axis=0)
    Y = np.where(positive, np.log(np.where(positive, A, 1.0)) + boltzmann, A)
    t = (u - i)[:, None]
    w = (-t * (t - 1) * (t - 2) / 6, (t + 1) * (t - 1) * (t - 2) / 2,
         -(t + 1) * t * (t - 2) / 2, (t + 1) * t * (t - 1) / 6)
    base = i - 1 - first
    Y_X = sum(w_m * Y[base + m] for m, w_m in enumerate(w))
    boltzmann = 0.0 if P is None else P / (K_B * T_X[:, None])
    return np.where(positive, np.exp(Y_X - boltzmann), Y_X)


class Element:
    """The tables of the stages of one element that the rates read, read once.

    Element(o_i, o_ii): the stages in ascending order of charge, consecutive
    stages of one element (ValueError otherwise). The methods that take T
    and N_e take a scalar or an array of each and broadcast them (NumPy's
    rules): one point per entry, ValueError for lengths that do not
    broadcast or a value that is not finite and positive."""

    def __init__(self, *ions):
        check_stages(ions)
        self.ions = ions
        self.g_ZK = [ion.g_K() for ion in ions]
        self.E_ZK = [ion.E_K() for ion in ions]
        self.I_Z = np.array([ion.I() for ion in ions])
        self.f_vs_T_ZKK = [ion.f_vs_T_KK() for ion in ions]
        self.A_ZKK = [transition.spontaneous_emission.R_KK(f_KK(ion), g, E)
                      for ion, g, E in zip(ions, self.g_ZK, self.E_ZK)]
        self.sigma_ZK = [sigma_vs_nu_K(ion, len(g)) for ion, g in zip(ions[:-1], self.g_ZK)]
        self.sigma_ZK.append([np.empty((2, 0))])           # the last stage ionizes to nothing here
        # Every term of every stage but the last, end to end.
        self.tables = [t for tables in self.sigma_ZK[:-1] for t in tables]
        self.nu_0 = np.array([t[0, 0] if t.shape[1] >= 2 else np.nan for t in self.tables])
        self.bounds = np.cumsum([0] + [len(g) for g in self.g_ZK[:-1]])
        self.P = np.concatenate([I - E for I, E in zip(self.I_Z[:-1], self.E_ZK[:-1])])
        self.lotz = []
        for z, ion in enumerate(ions[:-1]):
            for k, P in enumerate(self.I_Z[z] - self.E_ZK[z]):
                a, b, c = LOTZ_H_1S if ion is h_i and k == 0 else LOTZ
                self.lotz.append(lotz_sigma_vs_v(P, outer_electrons(ion.STRUCTURE(k).name), a, b, c))
        self._field = None

    def _stages(self, values):
        """A vector over the terms of every stage but the last as the _ZK list of
        the transition functions (the last stage's entry empty)."""
        return [values[a:b] for a, b in zip(self.bounds[:-1], self.bounds[1:])] + [np.empty(0)]

    def lte(self, T, N_e):
        """Saha-Boltzmann fractions of the whole element in every term: one
        list of stages for a scalar T and N_e, else one per point (lte_X)."""
        T_X, N_e_X, scalar = points(T, N_e)
        n = self.lte_X(T_X, N_e_X)
        return n[0] if scalar else n

    def lte_X(self, T_X, N_e_X):
        """lte at every point (T_X[x], N_e_X[x])."""
        T_X, N_e_X, _ = points(T_X, N_e_X)
        n = population.boltzmann_distribution.n_XZK(T_X, self.g_ZK, self.E_ZK)
        return population.saha_ionization_equation.n_XZK(n, T_X, N_e_X, self.I_Z, self.g_ZK, self.E_ZK)

    def _photoionization(self, F):
        """Photoionization rates of every term (all stages but the last end to
        end) under F (None: no field), and a place for what else depends on F
        alone (the line rates, the recombination field): made once for a
        field and kept for the next call with the same one."""
        F = None if F is None else np.asarray(F, dtype=float)
        key = b"" if F is None else F.tobytes()
        if self._field is None or self._field[0] != key:
            if F is None or not F.shape[1]:
                R = np.zeros(len(self.tables))
            else:
                nu, G = photon_flux(F)
                R = RatePieces(self.tables, nu).rates(G)
            self._field = key, R, {}
        return self._field

    def photoionization(self, F):
        """Photoionization rates of every term under the field F (tau = 0),
        as the _ZK list of the transition functions: the integral above each
        term's threshold over the overlap of its table with F."""
        return self._stages(self._photoionization(F)[1])

    def bound_bound(self, F):
        """(photoexcitation, spontaneous plus stimulated emission) under the
        field F, the same at every point. photoexcitation_lorentz gives the
        absorption rates R_ij (upper triangle); the stimulated emission of the
        same line runs the other way at (g_i / g_j) R_ij."""
        B = transition.photoexcitation_lorentz.R_ZKK(self.g_ZK, self.E_ZK, self.A_ZKK, F, 0.0)
        down = [A + (g[:, None] / g[None, :] * b).T for A, b, g in zip(self.A_ZKK, B, self.g_ZK)]
        return B, down

    def _recombination_field(self, F, T_hi):
        """The recombination field of F against every table, spanning what
        temperatures up to T_hi need; kept with F."""
        cache = self._photoionization(F)[2]
        if cache.get("T_hi", 0.0) < T_hi:
            has = np.isfinite(self.nu_0)
            top = np.where(has, band_end(np.where(has, self.nu_0, 1.0), T_hi), 0.0)
            cache.update(T_hi=T_hi, W=RecombinationField(F, self.tables, top))
        return cache["W"]

    def _recombination_direct(self, T_X, F):
        """Radiative recombination coefficients at each temperature of T_X, [T, term]."""
        W = self._recombination_field(F, T_X.max())
        R = np.array([W.rates(T) for T in T_X]).reshape(len(T_X), -1)
        alpha = transition.radiative_recombination.R_XZK([self._stages(r) for r in R], T_X, self.I_Z,
                                                          self.g_ZK, self.E_ZK)
        return np.array([np.concatenate(a[:-1]) for a in alpha]).reshape(len(T_X), -1)

    def recombination(self, T, F):
        """Radiative recombination coefficients (cm3 s-1, to be multiplied by
        N_e) into every term of every stage but the last at T, spontaneous and
        stimulated by the field F: the photoionization integral under W at T
        turned into recombination by radiative_recombination."""
        T_X, _, _ = points(T, 1.0)
        return self._stages(self._recombination_direct(T_X[:1], F)[0])

    def _collisional_direct(self, T_X):
        """Collisional ionization coefficients (per unit N_e, cm3 s-1) of every
        term at each temperature of T_X, [T, term]: collisional_ionization of
        the Lotz tables under the Maxwellian at T, each from its term's
        threshold velocity to where the Maxwellian has fallen by e^-DEPTH
        above that threshold (the table cut there)."""
        v_0 = np.array([t[0, 0] for t in self.lotz])
        out = np.empty((len(T_X), len(self.lotz)))
        for x, T in enumerate(T_X):
            n = np.searchsorted(LOTZ_E, DEPTH * K_B * T / self.P, side="right") + 1
            tables = [t[:, :m] for t, m in zip(self.lotz, np.clip(n, 2, len(LOTZ_E)))]
            f_vs_v = maxwellian_vs_v(T, v_0.min(), max(t[0, -1] for t in tables))
            out[x] = transition.collisional_ionization.R_K(tables, f_vs_v, v_0, 1.0)
        return out

    def _tabulated(self, T_X, direct, per_decade=PER_DECADE, P=None):
        """direct(T) [T, term] at every temperature of T_X: at each distinct
        temperature when there are few, else once on the nodes 10^(k /
        per_decade) K that span T_X and interpolated, cubic (four nodes) in
        log T and in the log of the value (times exp(P / kT) where given).
        The nodes depend only on k, so a temperature gets the same values
        whatever the other points of the grid."""
        u = np.log10(T_X) * per_decade
        first, last = int(np.floor(u.min())) - 1, int(np.floor(u.max())) + 2
        distinct, index = np.unique(T_X, return_inverse=True)
        if len(distinct) <= last - first + 1:
            return direct(distinct)[index.ravel()]
        T_k = 10.0 ** (np.arange(first, last + 1) / per_decade)
        return _cubic_in_log_T(T_X, first, per_decade, direct(T_k), P)

    def recombination_X(self, T_X, F):
        """recombination at every temperature of T_X (a list per point),
        tabulated in T where there are many: within 3e-4 of the direct
        coefficients (the tests hold them to 1e-3), furthest where a term's
        coefficient turns over from the continuum at its threshold to a
        strong resonance far above it: 60 nodes per decade resolve that turn."""
        T_X, _, _ = points(T_X, 1.0)
        A = self._tabulated(T_X, lambda T: self._recombination_direct(T, F)) if len(T_X) else np.empty((0, 0))
        return [self._stages(a) for a in A]

    def collisional_ionization_X(self, T_X):
        """Collisional ionization coefficients (cm3 s-1, to be multiplied by
        N_e) of every term of every stage but the last at each temperature of
        T_X (a list per point), tabulated in T like recombination_X."""
        T_X, _, _ = points(T_X, 1.0)
        A = (self._tabulated(T_X, self._collisional_direct, PER_DECADE_C, self.P) if len(T_X)
             else np.empty((0, 0)))
        return [self._stages(a) for a in A]

    def collisions_X(self, T_X, N_e_X):
        """The collisional rates at every point: (excitation R_ij_XZKK,
        de-excitation R_ji_XZKK, ionization R_ik_XZK, three-body
        recombination R_ki_XZK), the last multiplied by N_e for the balance
        equation. In detailed balance with each other: LTE is their steady
        state."""
        T_X, N_e_X, _ = points(T_X, N_e_X)
        up = transition.collisional_excitation.R_XZKK(T_X, N_e_X, self.g_ZK, self.E_ZK, self.f_vs_T_ZKK)
        down = transition.collisional_deexcitation.R_XZKK(T_X, up, self.g_ZK, self.E_ZK)
        C_ik = [[N_e * c for c in c_x] for N_e, c_x in zip(N_e_X, self.collisional_ionization_X(T_X))]
        C_ki = transition.three_body_recombination.R_XZK(C_ik, T_X, self.I_Z, self.g_ZK, self.E_ZK)
        return up, down, C_ik, [[N_e * c for c in c_x] for N_e, c_x in zip(N_e_X, C_ki)]

    def rates_X(self, T_X, N_e_X, F, R_ik=None):
        """(R_ij_XZKK, R_ji_XZKK, R_ik_XZK, R_ki_XZK) at every point (T_X[x],
        N_e_X[x]) under the field F, built with the library's _X forms: the
        collisions (collisions_X) plus photoexcitation and emission, the same
        at every point, photoionization by F and radiative recombination.
        R_ik, the photoionization rates under F, if already computed."""
        T_X, N_e_X, _ = points(T_X, N_e_X)
        up, down, C_ik, C_ki = self.collisions_X(T_X, N_e_X)
        cache = self._photoionization(F)[2]        # the line rates, like photoionization, once per field
        if "bound_bound" not in cache:
            cache["bound_bound"] = self.bound_bound(F)
        B, emission = cache["bound_bound"]
        if R_ik is None:
            R_ik = self.photoionization(F)
        alpha = self.recombination_X(T_X, F)
        R_ij = [[u + b for u, b in zip(up_x, B)] for up_x in up]
        R_ji = [[d + e for d, e in zip(down_x, emission)] for down_x in down]
        ionization = [[r + c for r, c in zip(R_ik, c_x)] for c_x in C_ik]
        recombination = [[N_e * a + c for a, c in zip(a_x, c_x)] for N_e, a_x, c_x in zip(N_e_X, alpha, C_ki)]
        return R_ij, R_ji, ionization, recombination

    def rates(self, T, N_e, F, R_ik=None):
        """(R_ij_ZKK, R_ji_ZKK, R_ik_ZK, R_ki_ZK) at one point under the field F
        for a scalar T and N_e (else rates_X); R_ik, the photoionization rates
        under F, if already computed (they do not depend on the point)."""
        T_X, N_e_X, scalar = points(T, N_e)
        R = self.rates_X(T_X, N_e_X, F, R_ik)
        return tuple(r[0] for r in R) if scalar else R

    def steady_state_X(self, T_X, N_e_X, F, **options):
        """NLTE populations at every point (T_X[x], N_e_X[x]) from LTE, with
        the residuals and the number of steps (examples/steady_state.py)."""
        T_X, N_e_X, _ = points(T_X, N_e_X)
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
    lte = np.array([ionized_fraction(n) for n in element.lte_X(T_X, N_e_X)]).reshape(nlte.shape)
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
            # it runs along an NLTE curve (at the highest densities).
            ax.loglog(N_e_values, b, "s--", color=c, ms=5, mfc="none", lw=1.0, zorder=3)
            if b.min() < bottom:
                ax.text(N_e_values[5], bottom * 1.2, f"LTE at {T:g} K falls on to {b.min():.0e}",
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
    fig.suptitle(f"Ionized fraction of O and H under HD 189733 at {AU_PLANET} au (its planet): photoionization, "
                 "radiative and three-body recombination, collisional ionization\nleft out: charge exchange, "
                 "optical depth; H I with Kramers cross sections", fontsize=9)
    fig.tight_layout(rect=(0, 0.05, 1, 1))
    fig.savefig(out, dpi=110)
    print(f"saved {out}")
    return results


if __name__ == "__main__":
    results = main(Path(sys.argv[1] if len(sys.argv) > 1 else "photoionized_gas.png"))
