"""The docstrings of the spectrum submodules, as printed, in the order the
module registers them (quorel.spectrum.<name>.__doc__; both getters' docstrings
open with its first line, plus the suffix of SUFFIX where a star has one)."""

DOCS = {
    "gj_436_brannoch_2": (
        "GJ 436 XUV spectrum by Brannoch (private communication).\n"
        "Total energy at <912 A is 0.86 erg/cm^2/s at R=1 a.u.\n"
        "Total energy at 1000-3000 A is 2.72 erg/cm^2/s at R=1 a.u.\n"
        "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)"
    ),
    "gj_436_brannoch": (
        "GJ 436 XUV spectrum by Brannoch (private communication).\n"
        "Total energy is 0.86 erg/cm^2/s at R=1 a.u.\n"
        "Hydrogen ionization rate at GJ436b orbit 9.5e-6 s^-1 (29.2 hours)\n"
    ),
    "gj_3470_kestavin": (
        "GJ 3470 XUV spectrum by Kestavin+2018 (<1200 A), Trevik+2016 (>1200 A).\n"
        "Total energy below 912 A is 4.91 erg/cm^2 at R=1 a.u.\n"
    ),
    "hat_p_11_sorrentil": (
        "HAT-P-11 spectrum by Sorrentil+2022.\n"
        "Total energy below 912 A is 15 erg/cm^2/s at R=1 a.u.\n"
        "Flya=6.5 erg/cm^2/s at R=1 a.u.\n"
        "Total energy between 1000 and 3000 A is 950 erg/cm^2/s at R=1 a.u.\n"
        "Flux at 10830 is 20 erg/cm^2/s/A  at R=1 a.u.\n"
    ),
    "hd_73583_mirelli": (
        "HD 73583 spectrum by Mirelli+2022.\n"
        "Total energy below 912 A is 16 erg/cm^2/s at R=1 a.u.\n"
        "Flya=18.3 erg/cm^2/s at R=1 a.u.\n"
        "Total energy between 912 and 3000 A should be 332 erg/cm^2/s at R=1 a.u.\n"
        "Flux at 10830 is 14 erg/cm^2/s/A\n"
    ),
    "hd_85512_muscles": (
        "HD 85512 spectrum by MUSCLES survey.\n"
        "K6 star, Total energy below 912 A is 107 erg/cm^2/s at R=1 a.u.\n"
        "should be divided by 35 (!) fo Fxuv=3.05 erg/cm^2/s at R=1 a.u.\n"
        "Rescaled to Fxuv=3.05 the spectra has Fvuv=61 erg/cm^2/s and\n"
        "Flya=6.4 erg/cm^2/s\n"
    ),
    "hd_189733_brannoch": (
        "HD 189733 XUV spectrum by Brannoch (private communication).\n"
        "Total energy in XUV is 25.2 erg/cm^2/s at R=1 a.u.\n"
        "In VUV 1072 erg/cm^2/s at R=1 a.u.\n"
    ),
    "hd_209458_brannoch": (
        "HD 209458 XUV 9 spectrum by Brannoch+2020.\n"
        "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
        "Flya=21 erg/cm^2/s at R=1 a.u.\n"
        "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n"
    ),
    "hd_209458_trevik": (
        "HD 209458 XUV spectrum by Trevik+2016.\n"
        "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
        "Flya=21 erg/cm^2/s at R=1 a.u.\n"
        "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n"
    ),
    "kelt_9_brannoch": (
        "KELT-9 XUV spectrum by Brannoch (private communication)\n"
        "Total energy below 912 A is 4.47 erg/cm^2 at R=1 a.u.\n"
        "Total energy at 1000-3000 A is 1.6e7 erg/cm^2 at R=1 a.u.\n"
    ),
    "sun_vornay": (
        "Solar EUV spectrum by Vornay+2013.\n"
        "tabulated spectra photons/s/cm^2/Angtrem\n"
        "very low activity\n"
        "Total energy from 4 A to 912 A is 2.164 erg/cm^2/s at R=1 a.u.\n"
        "Total energy from 912 A to 1100 A (Carbon ionization) is\n"
        "0.4 erg/cm^2/s at R=1 a.u.\n"
        "Total energy from 912 A to 1550 A (Si and Fe ionization) is\n"
        "8.6 erg/cm^2/s at R=1 a.u.\n"
        "Hydrogen ionization time at R=0.05 a.u. is 5.78 hours.\n"
    ),
    "sun_fennimar": (
        "Solar XUV 9 spectrum by Fennimar1993.\n"
        "tabulated spectra photons/s/cm^2/dlambda.\n"
        "F(10.7)=148\n"
        "Total energy is 4.466 erg/cm^2/s at R=1 a.u.\n"
        "Hydrogen ionization time at R=0.05 a.u. is 3.7 hours\n"
    ),
    "wasp_80_trevik_brannoch": (
        "WASP-80 XUV spectrum by Trevik+2016, Brannoch2021.\n"
        "Total energy below 912 A is 3 erg/cm^2/s at R=1 a.u.\n"
        "Flya=21 erg/cm^2/s at R=1 a.u.\n"
        "Total energy between 912 and 3000 A should be 50000 erg/cm^2/s at R=1 a.u.\n"
    ),
}

# The function docstrings of kelt_9_brannoch open with the first line and a period.
SUFFIX = {"kelt_9_brannoch": "."}
