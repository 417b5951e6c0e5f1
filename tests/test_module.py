"""The module frame: start-up, the submodule tree and its order."""
import subprocess
import sys
import textwrap

import pytest

import quorel

AREAS = ["element", "math", "optics", "population", "spectrum", "thermodynamics", "transition"]
TREE = {
    "element": ["c_i", "c_ii", "c_iii", "fe_i", "fe_ii", "fe_iii", "h_i", "h_ii",
                "mg_i", "mg_ii", "mg_iii", "n_i", "n_ii", "o_i", "o_ii"],
    "math": ["cauchy_lorentz_distribution", "interp1d_linear", "interp1d_log10x",
             "interp1d_log10xy", "interp1d_log10y", "interp1d_nearest",
             "maxwell_boltzmann_distribution", "normal_distribution", "trapezoid",
             "voigt_function_tasitsiomi", "voigt_function", "voigt_profile"],
    "optics": ["absorption_coefficient", "doppler_line_width", "natural_line_width", "optical_depth"],
    "population": ["balance_equation", "boltzmann_distribution", "saha_ionization_equation"],
    "spectrum": ["gj_436_brannoch_2", "gj_436_brannoch", "gj_3470_kestavin", "hat_p_11_sorrentil",
                 "hd_73583_mirelli", "hd_85512_muscles", "hd_189733_brannoch",
                 "hd_209458_brannoch", "hd_209458_trevik", "kelt_9_brannoch", "sun_vornay",
                 "sun_fennimar", "wasp_80_trevik_brannoch"],
    "thermodynamics": ["cooling_function", "cooling_rate_approximation", "cooling_rate", "heating_rate"],
    "transition": ["collisional_deexcitation", "collisional_excitation", "collisional_ionization",
                   "photoexcitation_lorentz", "photoionization", "radiative_recombination",
                   "spontaneous_emission", "three_body_recombination"],
}
STANDARD = ["__name__", "__doc__", "__package__", "__loader__", "__spec__", "__file__"]


def run(code):
    return subprocess.run([sys.executable, "-c", textwrap.dedent(code)],
                          capture_output=True, text=True)


def submodules(mod):
    return [k for k, v in vars(mod).items() if type(v) is type(quorel)]


def test_package_docstring_and_contents():
    assert quorel.__doc__ == "Statistical equilibrium (LTE and NLTE) calculation header-only library."
    assert list(vars(quorel)) == STANDARD + AREAS


def test_tree_order_and_count():
    assert sum(len(v) for v in TREE.values()) + len(TREE) == 66
    assert submodules(quorel) == AREAS
    for area, topics in TREE.items():
        assert submodules(getattr(quorel, area)) == topics, area


def test_every_submodule_in_sys_modules_with_file():
    for area, topics in TREE.items():
        a = getattr(quorel, area)
        assert sys.modules[f"quorel.{area}"] is a
        assert a.__file__ == quorel.__file__
        for t in topics:
            s = sys.modules[f"quorel.{area}.{t}"]
            assert getattr(a, t) is s
            assert s.__name__ == f"quorel.{area}.{t}"
            assert s.__file__ == quorel.__file__


def test_submodule_docstrings():
    assert quorel.math.__doc__ is None
    assert quorel.element.__doc__ is None
    assert quorel.math.trapezoid.__doc__ is None
    assert quorel.optics.doppler_line_width.__doc__ == "Doppler line width.\n"
    assert quorel.thermodynamics.cooling_rate_approximation.__doc__ == "Cooling rate approximation.\n"


def test_dotted_import_needs_no_further_loading():
    import quorel.spectrum.sun_vornay as sv
    assert sv is quorel.spectrum.sun_vornay


def test_import_does_not_load_numpy():
    r = run("""
        import sys, quorel
        print('numpy' in sys.modules)
    """)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "False"


def test_second_import_returns_cached_module():
    r = run("""
        import sys, importlib, quorel
        first, sub, F = quorel, quorel.math.trapezoid, quorel.math.trapezoid.F
        doc = F.__doc__
        del sys.modules['quorel']
        import quorel as again
        assert again is first
        assert again.math.trapezoid is sub
        importlib.reload(again)
        # Registering again would chain a second overload onto a new function.
        assert again.math.trapezoid.F is F and F.__doc__ == doc
        assert "Overloaded" not in doc
        print('ok')
    """)
    assert r.returncode == 0, r.stderr
    assert r.stdout.strip() == "ok"


def test_spec_without_name_is_refused():
    # CPython's own loader refuses such a spec before the module is asked, so
    # call the create slot of the module definition directly.
    r = run("""
        import ctypes, quorel, types
        lib = ctypes.PyDLL(quorel.__file__)
        lib.PyInit_quorel.restype = ctypes.c_void_p
        mdef = lib.PyInit_quorel()
        # PyModuleDef: base (5 words), m_name, m_doc, m_size, m_methods, m_slots
        slots = ctypes.cast(mdef + 9 * ctypes.sizeof(ctypes.c_void_p),
                            ctypes.POINTER(ctypes.c_void_p))[0]
        assert ctypes.cast(slots, ctypes.POINTER(ctypes.c_int))[0] == 1  # Py_mod_create
        fn = ctypes.cast(slots, ctypes.POINTER(ctypes.c_void_p))[1]
        create = ctypes.PYFUNCTYPE(ctypes.py_object, ctypes.py_object, ctypes.c_void_p)(fn)
        for spec in (types.SimpleNamespace(name=None), types.SimpleNamespace()):
            try:
                create(spec, mdef)
            except ImportError as e:
                print(e)
        print(create(types.SimpleNamespace(name='quorel'), mdef) is quorel)
    """)
    assert r.returncode == 0, r.stderr
    assert r.stdout.split("\n")[:3] == ["module spec is missing a name"] * 2 + ["True"]


# A stale entry in sys.modules that def_submodule takes over makes the
# registration fail: a module refusing __file__ raises a Python error, one that
# already holds "STRUCTURE" makes the enumeration raise a C++ exception.
FAILING_REGISTRATIONS = {
    "python error": ("""
        class Refusing(types.ModuleType):
            def __setattr__(self, name, value):
                raise KeyError("refused " + name)
        sys.modules["quorel.element"] = Refusing("quorel.element")
    """, "quorel.element"),
    "std::exception": ("""
        sys.modules["quorel.element.c_i"] = types.ModuleType("quorel.element.c_i")
        sys.modules["quorel.element.c_i"].STRUCTURE = 0
    """, "quorel.element.c_i"),
}


@pytest.mark.parametrize("case", FAILING_REGISTRATIONS)
def test_failing_registration_is_import_error_and_not_cached(case):
    setup, stale = FAILING_REGISTRATIONS[case]
    r = run(f"""
        import sys, types
        {textwrap.indent(textwrap.dedent(setup), " " * 8).strip()}
        try:
            import quorel
        except ImportError as e:
            print(repr(e))
            print(repr(e.__cause__), e.__cause__ is e.__context__)
            print(e.__cause__ is None or e.__cause__.__traceback__ is not None)
        assert "quorel" not in sys.modules
        del sys.modules["{stale}"]
        import quorel
        print(quorel.__doc__, type(quorel.element.c_i.STRUCTURE).__name__)
    """)
    assert r.returncode == 0, r.stderr
    out = r.stdout.split("\n")
    if case == "python error":
        assert out[:3] == ["ImportError('initialization failed')",
                           "KeyError('refused __file__') True", "True"]
    else:
        assert out[:3] == ["ImportError('generic_type: cannot initialize type \"STRUCTURE\": "
                           "an object with that name is already defined')", "None True", "True"]
    assert out[3] == ("Statistical equilibrium (LTE and NLTE) calculation header-only library. "
                      "pybind11_type")


EMBEDDING = r"""
#include <Python.h>
#include <stdio.h>

/* The interpreter and every extension module it loads resolve Py_GetVersion
   to this program's own definition (exported by -rdynamic), ahead of
   libpython's: both then see the version string given as argv[1]. */
static const char* fake_version = "";
const char* Py_GetVersion(void) { return fake_version; }

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    fake_version = argv[1];
    PyConfig config;
    PyConfig_InitPythonConfig(&config);
    PyStatus status = PyConfig_SetBytesString(&config, &config.program_name, argv[2]);
    if (!PyStatus_Exception(status)) status = Py_InitializeFromConfig(&config);
    PyConfig_Clear(&config);
    if (PyStatus_Exception(status)) Py_ExitStatusException(status);
    int failed = PyRun_SimpleString(argv[3]);
    fflush(stdout);
    return Py_FinalizeEx() < 0 || failed ? 1 : 0;
}
"""


@pytest.fixture(scope="module")
def fake_version(tmp_path_factory):
    """Builds a small program that embeds this interpreter's libpython and
    defines its own Py_GetVersion: the interpreter it starts and the module
    it imports then both see the version string it is given. It works
    whether the python executable links libpython statically or not."""
    import shutil
    import sysconfig
    cc = shutil.which("c++") or shutil.which("cc")
    assert cc is not None, "the build of quorel needs a C++ compiler: none is on PATH"
    v = sysconfig.get_config_var
    d = tmp_path_factory.mktemp("fakever")
    src, exe = d / "embed.c", d / "embed"
    src.write_text(EMBEDDING)
    if v("Py_ENABLE_SHARED"):
        lib = [f"-L{v('LIBDIR')}", f"-lpython{v('LDVERSION')}", f"-Wl,-rpath,{v('LIBDIR')}"]
    else:
        lib = [f"{v('LIBPL')}/{v('LIBRARY')}"]
    command = [cc, "-x", "c++" if cc.endswith("++") else "c", str(src), "-o", str(exe),
               f"-I{sysconfig.get_paths()['include']}", "-rdynamic", *lib,
               *(v("LIBS") or "").split(), *(v("SYSLIBS") or "").split()]
    r = subprocess.run(command, capture_output=True, text=True)
    assert r.returncode == 0, r.stderr
    return str(exe)


def run_as_version(exe, version, code):
    return subprocess.run([exe, version, sys.executable, code], capture_output=True, text=True, timeout=120)


def test_the_version_faker_reaches_extension_modules(fake_version):
    # What an extension module finds by dynamic lookup (libpython's own calls
    # may stay bound inside it, as Debian's are, so sys.version can differ).
    r = run_as_version(fake_version, "3.11.99 (faked)",
                       "import ctypes; f = ctypes.pythonapi.Py_GetVersion; f.restype = ctypes.c_char_p; "
                       "print(f().decode())")
    assert r.returncode == 0 and r.stdout.strip() == "3.11.99 (faked)", r.stderr


@pytest.mark.parametrize("version, accepted", [
    ("3.11.0 (main)", True), ("3.11.9", True), ("3.11 (custom)", True),
    ("3.12.0 (main)", False), ("3.10.13", False), ("3.1 (old)", False), ("3.110", False),
])
def test_interpreter_version_check(fake_version, version, accepted):
    r = run_as_version(fake_version, version, "import quorel; print(quorel.__doc__)")
    if accepted:
        assert r.returncode == 0 and r.stdout.startswith("Statistical equilibrium"), r.stderr
    else:
        assert r.returncode != 0
        assert ("ImportError: Python version mismatch: module was compiled for Python 3.11, "
                f"but the interpreter version is incompatible: {version}.") in r.stderr
