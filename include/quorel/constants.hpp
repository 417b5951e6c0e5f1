// Every constant the library computes with, in one place: the physical
// constants in the units the formulas use, the factors derived from them, and
// the few mathematical constants stored as fixed doubles.
//
// Each value is the double the formulas were fixed with. A derived factor is
// stored as its own literal (not recomputed here) because the literal is what
// fixes the result bits; where the derivation is exact in double arithmetic a
// static_assert ties the two together.
#pragma once

namespace quorel::constants {

// ---- Mathematical constants

// pi.
inline constexpr double pi = 3.141592653589793;
// 2 pi.
inline constexpr double two_pi = 6.283185307179586;
// 8 pi.
inline constexpr double eight_pi = 25.132741228718345;
// 1 / pi.
inline constexpr double inv_pi = 0.3183098861837907;
// sqrt(pi) as stored: one unit in the last place above the rounded square
// root 1.7724538509055159.
inline constexpr double sqrt_pi = 1.772453850905516;
// sqrt(2 pi) as stored: two units in the last place above the rounded square
// root 2.5066282746310002.
inline constexpr double sqrt_two_pi = 2.506628274631001;

static_assert(two_pi == 2.0 * pi && eight_pi == 8.0 * pi, "multiples of pi are exact");

// ---- Physical constants

// Boltzmann constant, eV K-1 (source value 8.617333262e-5 eV K-1).
inline constexpr double k_B = 8.617333262e-5;
// Planck constant, eV s (source value 4.135667696e-15 eV s).
inline constexpr double h = 4.135667696e-15;
// Electron rest energy m_e c^2, eV (source value 510998.95 eV).
inline constexpr double m_e_c2 = 510998.95;
// Speed of light, cm s-1 (source value 2.99792458e10 cm s-1).
inline constexpr double c = 2.99792458e10;
// Speed of light, nm s-1 (source value 2.99792458e17 nm s-1).
inline constexpr double c_nm = 2.99792458e17;
// One electronvolt in erg (source value 1 eV = 1.602176634e-12 erg).
inline constexpr double erg_per_eV = 1.602176634e-12;
// h c, eV nm (source value 1239.84197596064 eV nm): a photon of energy E in
// eV has the wavelength hc / E in nm.
inline constexpr double hc = 1239.84197596064;
// Rest energy per dalton of the line-width formula, eV Da-1 (source value
// 9.3827e8 eV).
inline constexpr double rest_energy_per_Da = 9.3827e8;

static_assert(c_nm == c * 1e7, "the speed of light in nm s-1 is the one in cm s-1 times 1e7");

// ---- Derived factors

// 2 k_B, eV K-1.
inline constexpr double two_k_B = 1.7234666524e-4;
// 2 pi k_B, eV K-1.
inline constexpr double two_pi_k_B = 5.414430173886833e-4;

static_assert(two_k_B == 2.0 * k_B && two_pi_k_B == two_pi * k_B, "derived from k_B as stored");

// Coefficient of the Zevuroreze formula, cm3 s-1 K^0.5 (source value
// 8.62913210858377e-6): turns an effective collision strength into a rate
// coefficient.
inline constexpr double zevuroreze = 8.62913210858377e-6;

// 1 / (h 1e4) with h = 6.62607015e-34 J s, J-1 s-1 (value
// 1.5091901796421518e29): the factor 1/h of the photon flux F_nu / (h nu),
// with the cross section taken from cm2 to m2.
inline constexpr double photon_flux_factor = 1.5091901796421518e29;

// 1e-36 / (8 pi h c^2) with h = 6.62607015e-34 J s and c = 2.99792458e8 m s-1
// (value 6.681326651529935e-22): lambda^5 in nm^5 times A_ji in s-1 times a
// spectral irradiance in W m-2 nm-1 gives a rate in s-1.
inline constexpr double photoexcitation_factor = 6.681326651529935e-22;

// h c 1e14 with h = 6.62607015e-34 J s and c = 2.99792458e8 m s-1 (value
// 1.9864458571489286e-11): divided by a wavelength in nm it is the photon
// energy in J times the 1e5 that takes photons s-1 cm-2 A-1 to photons s-1
// m-2 nm-1.
inline constexpr double hc_1e14 = 1.9864458571489286e-11;

// 8 pi^2 e^2 / (m_e c^3 h^2) in Gaussian units with h in eV s, written
// 8 pi^2 r_e c / (h c)^2 with r_e = e^2 / (m_e c^2) the classical electron
// radius in cm and h c in eV cm, s-1 eV-2 (value 43391988.531763464): the
// coefficient C of the spontaneous emission rate A_ji = C E_ij^2 f_ij g_i / g_j,
// an energy gap E_ij in eV giving A_ji in s-1. The value is the one the rate
// was fixed with; r_e = 2.8179403262e-13 cm with c and h above gives
// 4.33919882584e7, 6.3e-9 lower.
inline constexpr double spontaneous_emission_factor = 43391988.531763464;

// ---- Unit factors

// au in one cm (source value 1 cm = 6.684587e-14 au).
inline constexpr double au_per_cm = 6.684587e-14;
// cm in one km.
inline constexpr double cm_per_km = 100000.0;
// nm in one angstrom: the double nearest to one tenth (a multiplication by it
// is not a division by 10, which differs in the last bit for some values).
inline constexpr double nm_per_angstrom = 0.1;

}  // namespace quorel::constants
