"""The transition area from Python: topics, functions, keywords and docstrings."""
import re

import numpy as np
import pytest

import quorel
from quorel import transition

TOPICS = {
    "collisional_deexcitation": "Collisional deexcitation transitions rates from LTE (using Boltzmann\n"
                                "distribution).\n",
    "collisional_excitation": "Collisional excitation transitions rates using Zevuroreze formula.\n",
    "collisional_ionization": "Collisional ionization transition.\n",
    "photoexcitation_lorentz": "Photoexcitation transitions rates using Lorentz line\nshape.\n",
    "photoionization": "Photoionization transition.\n",
    "radiative_recombination": "Radiative recombination transition.\n",
    "spontaneous_emission": "Spontaneous emission transitions rates using oscillator strengths.\n",
    "three_body_recombination": "Three-body recombination transition.\n",
}

KEYWORDS = {
    "collisional_deexcitation": {
        "R_x_z_ji": ["T", "R_ij", "g_i", "g_j", "E_ij"],
        "R_KK": ["T", "R_KK", "g_K", "E_K"],
        "R_ZKK": ["T", "R_ZKK", "g_ZK", "E_ZK"],
        "R_XZKK": ["T_X", "R_XZKK", "g_ZK", "E_ZK"],
    },
    "collisional_excitation": {
        "R_ij": ["T", "N_e", "g_i", "E_ij", "f_vs_T"],
        "R_KK": ["T", "N_e", "g_K", "E_K", "f_vs_T_KK"],
        "R_ZKK": ["T", "N_e", "g_ZK", "E_ZK", "f_vs_T_ZKK"],
        "R_XZKK": ["T_X", "N_e_X", "g_ZK", "E_ZK", "f_vs_T_ZKK"],
    },
    "collisional_ionization": {
        "R_ik": ["sigma_vs_v", "f_vs_v", "v_ij", "N_e"],
        "R_K": ["sigma_vs_v_K", "f_vs_v", "v_K", "N_e"],
        "R_ZK": ["sigma_vs_v_ZK", "f_vs_v", "v_ZK", "N_e"],
        "R_XZK": ["sigma_vs_v_ZK", "f_vs_v", "v_ZK", "N_e_X"],
    },
    "photoexcitation_lorentz": {
        "R_ij": ["g_i", "g_j", "E_ij", "A_ji", "F_lambda_vs_lambda", "tau"],
        "R_KK": ["g_K", "E_K", "A_KK", "F_lambda_vs_lambda", "tau"],
        "R_ZKK": ["g_ZK", "E_ZK", "A_ZKK", "F_lambda_vs_lambda", "tau"],
        "R_XZKK": ["x_X", "g_ZK", "E_ZK", "A_ZKK", "F_lambda_vs_lambda", "tau_X"],
    },
    "photoionization": {
        "R_ik": ["sigma_vs_nu", "F_lambda_vs_lambda", "tau"],
        "R_K": ["sigma_vs_nu_K", "F_lambda_vs_lambda", "tau"],
        "R_ZK": ["sigma_vs_nu_ZK", "F_lambda_vs_lambda", "tau"],
        "R_XZK": ["x_X", "sigma_vs_nu_ZK", "F_lambda_vs_lambda", "tau_X"],
    },
    "radiative_recombination": {
        "R_ZK": ["R_ZK", "T", "I_Z", "g_ZK", "E_ZK"],
        "R_XZK": ["R_XZK", "T_X", "I_Z", "g_ZK", "E_ZK"],
    },
    "spontaneous_emission": {
        "R_ji": ["f_ij", "g_i", "g_j", "E_ij"],
        "R_KK": ["f_KK", "g_K", "E_K"],
        "R_ZKK": ["f_ZKK", "g_ZK", "E_ZK"],
        "R_XZKK": ["x_X", "f_ZKK", "g_ZK", "E_ZK"],
    },
    "three_body_recombination": {
        "R_ZK": ["R_ZK", "T", "I_Z", "g_ZK", "E_ZK"],
        "R_XZK": ["R_XZK", "T_X", "I_Z", "g_ZK", "E_ZK"],
    },
}

DOCS = {
    ('collisional_deexcitation', 'R_x_z_ji'): (
        'Collisional deexcitation transitions rates from LTE (using Boltzmann',
        'distribution).',
        '',
        ':param T: Temperature in K.',
        ':param R_ij: Collisional excitation rate in s-1.',
        ':param g_i: Statistical weight of term i in 1.',
        ':param g_j: Statistical weight of term j in 1.',
        ':param E_ij: Energy differenece between terms i and j in eV.',
        ':return: Transition rate in s-1.',
    ),
    ('collisional_deexcitation', 'R_KK'): (
        'Collisional deexcitation transitions rates from LTE (using Boltzmann',
        'distribution).',
        '',
        ':param T: Temperature in K.',
        ':param R_KK: Collisional excitation rate in s-1.',
        ':param g_K: Statistical weights in 1.',
        'Must be sorted in ascending order over energies!',
        ':param E_K: Energies in eV.',
        'Must be sorted in ascending order!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_deexcitation', 'R_ZKK'): (
        'Collisional deexcitation transitions rates from LTE (using Boltzmann',
        'distribution).',
        '',
        ':param T: Temperature in K.',
        ':param R_ZKK: Collisional excitation rates in s-1.',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_deexcitation', 'R_XZKK'): (
        'Collisional deexcitation transitions rates from LTE (using Boltzmann',
        'distribution).',
        '',
        ':param T_X: Temperatures in K.',
        ':param R_XZKK: Collisional excitation rates in s-1.',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_excitation', 'R_ij'): (
        'Collisional excitation transitions rate using Zevuroreze formula.',
        '',
        ':param T: Temperature in K.',
        ':param N_e: Electron number density in cm-3.',
        ':param g_i: Statistical weight of term i in 1.',
        ':param E_ij: Energy differenece between terms i and j in eV.',
        ':param f_vs_T: Effective collision strengths.',
        'Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:',
        'Effective collision strength in 1.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies!',
        ':return: Transitions rate in s-1.',
    ),
    ('collisional_excitation', 'R_KK'): (
        'Collisional excitation transitions rates using Zevuroreze formula.',
        '',
        ':param T: Temperature in K.',
        ':param N_e: Electron number density in cm-3.',
        ':param g_K: Statistical weights in 1.',
        'Axis 0: Term.',
        'Must be sorted in ascending order over energies!',
        ':param E_K: Energies in eV.',
        'Axis 0: Term.',
        'Must be sorted in ascending order!',
        ':param f_vs_T_KK: Effective collision strengths.',
        'Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:',
        'Effective collision strength in 1.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_excitation', 'R_ZKK'): (
        'Collisional excitation transitions rates using Zevuroreze formula.',
        '',
        ':param T: Temperature in K.',
        ':param N_e: Electron number density in cm-3.',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':param f_vs_T_ZKK: Effective collision strengths.',
        'Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:',
        'Effective collision strength in 1.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_excitation', 'R_XZKK'): (
        'Collisional excitation transitions rates using Zevuroreze formula.',
        '',
        ':param T_X: Temperature in K.',
        ':param N_e_X: Electron number densities in cm-3.',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':param f_vs_T_ZKK: Effective collision strengths.',
        'Axis 0: Bivariate data (row). Row 0: Temperature in K. Row 1:',
        'Effective collision strength in 1.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies!',
        ':return: Transitions rates in s-1.',
    ),
    ('collisional_ionization', 'R_ik'): (
        'Collisional ionization transition rate.',
        '',
        ':param sigma_vs_v: Collisional ionization cross section.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross',
        'section in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param f_vs_v: Velocities distribution.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities',
        'distribution in km-1 s.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param v_ij: Velocity corresponding to line center in km s-1.',
        ':param N_e: Electrons number density in cm-3.',
        ':return: Transition rates in s-1.',
    ),
    ('collisional_ionization', 'R_K'): (
        'Collisional ionization transition rates.',
        '',
        ':param sigma_vs_v_K: Collisional ionization cross section.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross',
        'section in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param f_vs_v: Velocities distribution.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities',
        'distribution in km-1 s.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param v_K: Velocities corresponding to line centers in km s-1.',
        ':param N_e: Electrons number density in cm-3.',
        ':return: Transition rates in s-1.',
    ),
    ('collisional_ionization', 'R_ZK'): (
        'Collisional ionization transition rate.',
        '',
        ':param sigma_vs_v_ZK: Collisional ionization cross section.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross',
        'section in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param f_vs_v: Velocities distribution.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities',
        'distribution in km-1 s.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param v_ZK: Velocities corresponding to line centers in km s-1.',
        ':param N_e: Electrons number density in cm-3.',
        ':return: Transition rates in s-1.',
    ),
    ('collisional_ionization', 'R_XZK'): (
        'Collisional ionization transition rate.',
        '',
        ':param sigma_vs_v_ZK: Collisional ionization cross section.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Cross',
        'section in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param f_vs_v: Velocities distribution.',
        'Axis 0: Bivariate data (row). Row 0: Velocities in km s-1. Row 1: Velocities',
        'distribution in km-1 s.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over velocities.',
        ':param v_ZK: Velocities corresponding to line centers in km s-1.',
        ':param N_e_X: Electrons number densities in cm-3.',
        ':return: Transition rates in s-1.',
    ),
    ('photoexcitation_lorentz', 'R_ij'): (
        'Photoexcitation transition rate using Lorentz line shape.',
        '',
        ':param g_i: Statistical weight term i in 1.',
        ':param g_j: Statistical weight of term j in 1.',
        ':param E_ij: Energies differenece between terms i and j in eV.',
        ':param A_ji: Spontaneous emission rate for j->i transition in s-1.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoexcitation_lorentz', 'R_KK'): (
        'Photoexcitation transition rates using Lorentz line shape.',
        '',
        ':param g_K: Statistical weights in 1.',
        'Must be sorted in ascending order over energies!',
        ':param E_K: Energies in eV.',
        'Must be sorted in ascending order!',
        ':param A_KK: Spontaneous emission rates in s-1.',
        'Must be sorted in ascending order over energies for both axes.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row).',
        'Row 0: Wavelength in nm. Row 1: Spectral irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoexcitation_lorentz', 'R_ZKK'): (
        'Photoexcitation transition rates using Lorentz line shape.',
        '',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':param A_ZKK: Spontaneous emission rates in s-1.',
        'Must be sorted in ascending order over energies for both axes for each',
        'element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoexcitation_lorentz', 'R_XZKK'): (
        'Photoexcitation transition rates using Lorentz line shape.',
        '',
        ':param x_X: Any vector with shape corresponding to spatial points.',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':param A_ZKK: Spontaneous emission rates in s-1.',
        'Must be sorted in ascending order over energies for both axes for each',
        'element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau_X: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoionization', 'R_ik'): (
        'Photoionization transition rate.',
        '',
        ':param sigma_vs_nu: Photoionization cross section.',
        'Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section',
        'in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies of the source element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoionization', 'R_K'): (
        'Photoionization transition rates.',
        '',
        ':param sigma_vs_nu_K: Photoionization cross sections.',
        'Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section',
        'in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies of the source element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoionization', 'R_ZK'): (
        'Photoionization transition rates.',
        '',
        ':param sigma_vs_nu_ZK: Photoionization cross sections.',
        'Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section',
        'in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies of the source element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('photoionization', 'R_XZK'): (
        'Photoionization transition rates.',
        '',
        ':param x_X: Any vector with shape corresponding to spatial points.',
        ':param sigma_vs_nu_ZK: Photoionization cross sections in cm2.',
        'Axis 0: Bivariate data (row). Row 0: Frequency in s-1. Row 1: Cross section',
        'in cm2.',
        'Axis 1: Bivariate pair index (column).',
        'Must be sorted in ascending order over energies of the source element.',
        ':param F_lambda_vs_lambda: Spectrum.',
        'Axis 0: Bivariate data (row). Row 0: Wavelength in nm. Row 1: Spectral',
        'irradiance in W m-2 nm-1.',
        'Axis 1: Bivariate pair index (column).',
        ':param tau_X: Optical depth in 1.',
        ':return: Transition rate in s-1.',
    ),
    ('radiative_recombination', 'R_ZK'): (
        'Radiative recombination transition rates calculation using LTE.',
        '',
        ':param R_ZK: Photoionization rates in s-1.',
        ':param T: Temperature in K.',
        ':param I_Z: Ionization energies in eV.',
        ':param g_ZK: Statistical weights in 1.',
        ':param E_ZK: Energies in eV.',
        ':return: Transition rates in s-1.',
    ),
    ('radiative_recombination', 'R_XZK'): (
        'Radiative recombination transition rates calculation using LTE.',
        '',
        ':param R_XZK: Photoionization rates in s-1.',
        ':param T_X: Temperatures in K.',
        ':param I_Z: Ionization energies in eV.',
        ':param g_ZK: Statistical weights in 1.',
        ':param E_ZK: Energies in eV.',
        ':return: Transition rates in s-1.',
    ),
    ('spontaneous_emission', 'R_ji'): (
        'Spontaneous emission transitions rates using oscillator strengths.',
        '',
        ':param f_ij: Oscillator strengths in 1.',
        ':param g_i: Statistical weight of term i in 1.',
        ':param g_j: Statistical weight of term j in 1.',
        ':param E_ij: Energy differenece between terms i and j in eV.',
        ':return: Transitions rate in s-1.',
    ),
    ('spontaneous_emission', 'R_KK'): (
        'Spontaneous emission transitions rates using oscillator strengths.',
        '',
        ':param f_KK: Oscillator strengths in 1.',
        'Must be sorted in ascending order over energies!',
        ':param g_K: Statistical weights in 1.',
        'Must be sorted in ascending order over energies!',
        ':param E_K: Energies in eV.',
        'Must be sorted in ascending order!',
        ':return: Transitions rates in s-1.',
    ),
    ('spontaneous_emission', 'R_ZKK'): (
        'Spontaneous emission transitions rates using oscillator strengths.',
        '',
        ':param f_ZKK: Oscillator strengths in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':return: Transitions rates in s-1.',
    ),
    ('spontaneous_emission', 'R_XZKK'): (
        'Spontaneous emission transitions rates using oscillator strengths.',
        '',
        ':param x_X: Any vector with shape corresponding to spatial points.',
        ':param f_ZKK: Oscillator strengths in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param g_ZK: Statistical weights in 1.',
        'Must be sorted in ascending order over energies per element!',
        ':param E_ZK: Energies in eV.',
        'Must be sorted in ascending order per element!',
        ':return: Transitions rates in s-1.',
    ),
    ('three_body_recombination', 'R_ZK'): (
        'Three-body recombination transition rates calculation using LTE.',
        '',
        ':param R_ZK: Photoionization rates in s-1.',
        ':param T: Temperature in K.',
        ':param I_Z: Ionization energies in eV.',
        ':param g_ZK: Statistical weights in 1.',
        ':param E_ZK: Energies in eV.',
        ':return: Transition rates in s-1.',
    ),
    ('three_body_recombination', 'R_XZK'): (
        'Three-body recombination transition rates calculation using LTE.',
        '',
        ':param R_XZK: Photoionization rates in s-1.',
        ':param T_X: Temperatures in K.',
        ':param I_Z: Ionization energies in eV.',
        ':param g_ZK: Statistical weights in 1.',
        ':param E_ZK: Energies in eV.',
        ':return: Transition rates in s-1.',
    ),
}

STANDARD = {"__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"}


def doc(f):
    """The docstring without the signature line that pybind11 puts in front."""
    head, sep, rest = f.__doc__.partition("\n\n")
    assert sep and rest.endswith("\n")
    return rest[:-1]


def keywords(f):
    signature = f.__doc__.partition("\n")[0]
    return re.findall(r"[(,] ?(\w+):", signature)


def test_area_has_no_docstring():
    assert transition.__doc__ is None


@pytest.mark.parametrize("topic", TOPICS)
def test_topic_docstring_and_contents(topic):
    mod = getattr(transition, topic)
    assert mod.__doc__ == TOPICS[topic]
    assert list(k for k in vars(mod) if k not in STANDARD) == list(KEYWORDS[topic])
    assert len(DOCS) == 28


@pytest.mark.parametrize("topic, name", list(DOCS))
def test_function_docstring(topic, name):
    f = getattr(getattr(transition, topic), name)
    assert doc(f) == "\n".join(DOCS[topic, name]) + "\n"


@pytest.mark.parametrize("topic, name", list(DOCS))
def test_keywords_without_defaults_or_overloads(topic, name):
    f = getattr(getattr(transition, topic), name)
    assert keywords(f) == KEYWORDS[topic][name]
    assert "=" not in f.__doc__.partition("\n")[0]
    assert "Overloaded function" not in f.__doc__


def test_keywords_in_any_order_and_errors():
    se = transition.spontaneous_emission
    assert se.R_ji(E_ij=2.0, g_j=3.0, g_i=1.0, f_ij=0.5) == se.R_ji(0.5, 1.0, 3.0, 2.0)
    with pytest.raises(TypeError):
        se.R_ji(0.5, 1.0, 3.0)
    with pytest.raises(TypeError):
        se.R_ji(0.5, 1.0, 3.0, E=2.0)


def test_signature_annotations():
    sig = transition.photoionization.R_XZK.__doc__.partition("\n")[0]
    table = 'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[2, n]"]'
    vector = 'typing.Annotated[numpy.typing.ArrayLike, numpy.float64, "[m, 1]"]'
    assert f"x_X: {vector}" in sig
    assert f"sigma_vs_nu_ZK: collections.abc.Sequence[collections.abc.Sequence[{table}]]" in sig
    assert f"F_lambda_vs_lambda: {table}" in sig
    assert sig.endswith('-> list[list[typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, 1]"]]]')
    sig = transition.collisional_excitation.R_KK.__doc__.partition("\n")[0]
    assert sig.endswith('-> typing.Annotated[numpy.typing.NDArray[numpy.float64], "[m, n]"]')


def test_recombination_topics_are_distinct_functions_with_equal_results():
    rr, tb = transition.radiative_recombination, transition.three_body_recombination
    assert rr.R_ZK is not tb.R_ZK and rr.R_XZK is not tb.R_XZK
    assert doc(rr.R_ZK) != doc(tb.R_ZK)
    g = [np.array([1.0, 3.0]), np.array([2.0, 6.0]), np.array([1.0])]
    E = [np.array([0.0, 2.0]), np.array([0.0, 5.0]), np.array([0.0])]
    I = np.array([11.26, 24.38, 47.89])
    R = [np.array([1e-3, 2e-3]), np.array([3e-4, 5e-4]), np.array([7.0])]
    for T in (5e3, 2e4):
        a, b = rr.R_ZK(R, T, I, g, E), tb.R_ZK(R, T, I, g, E)
        assert len(a) == len(b) == 3
        for x, y in zip(a, b):
            assert np.array_equal(x, y)
    T_X = np.array([5e3, 2e4])
    a, b = rr.R_XZK([R, R], T_X, I, g, E), tb.R_XZK([R, R], T_X, I, g, E)
    for p, q in zip(a, b):
        for x, y in zip(p, q):
            assert np.array_equal(x, y)
