"""Writing the generated headers: nothing is written before every header is
made, checked and rendered, and each header is replaced whole, so a run that
fails leaves every header with its old or its new content, and says how far
it came. The trees here are small ones under tmp_path, never the
repository's."""
import errno
import math
import os
import pickle
import subprocess
import sys
import types
from pathlib import Path

import pytest

import tables
from tables import emit, generate, ions

TOOLS = Path(tables.__file__).resolve().parents[1]


def _headers():
    """Five headers: two small ones, a large one (about 100 kB), a small one
    and one in a folder that does not exist yet."""
    def small(name, k):
        return emit.Header(path=f"include/quorel/t/{name}.hpp", namespace="t", items=[emit.Array("a", [k + 0.5])])
    big = emit.Header(path="include/quorel/t/big.hpp", namespace="t",
                      items=[emit.Array("a", [k / 7.0 for k in range(5000)])])
    new = emit.Header(path="include/quorel/u/new.hpp", namespace="u", items=[emit.Array("a", [1.0])])
    return [small("h0", 0), small("h1", 1), big, small("h2", 2), new]


def _files(root: Path) -> dict[str, bytes]:
    return {p.relative_to(root).as_posix(): p.read_bytes() for p in sorted(root.rglob("*")) if p.is_file()}


@pytest.fixture
def tree(tmp_path):
    """A tree holding an old content of every header but the new one:
    (root, headers, old contents, new contents)."""
    headers = _headers()
    old = {h.path: f"// old {h.path}\n".encode() for h in headers if not h.path.startswith("include/quorel/u/")}
    for p, data in old.items():
        (tmp_path / p).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / p).write_bytes(data)
    return tmp_path, headers, old, {h.path: h.render().encode() for h in headers}


def _rewritten(root, old, new) -> list[str]:
    """The headers holding their new content; every other one holds its old
    content whole (or is still absent), and no other file is left."""
    files = _files(root)
    assert set(files) <= set(new), sorted(set(files) - set(new))          # no temporary file left
    assert all(files.get(p) in (old.get(p), data) for p, data in new.items())
    return [p for p, data in new.items() if files.get(p) == data]


def test_write_replaces_what_differs_keeping_modes_and_sweeping_leftovers(tree):
    root, headers, old, new = tree
    (root / headers[1].path).write_bytes(new[headers[1].path])            # already up to date
    os.chmod(root / headers[0].path, 0o640)
    leftover = root / "include/quorel/t/.h2.hpp.k3x9q2ab.generating"     # from a run killed while writing
    leftover.write_bytes(b"// cut")
    differ = [h.path for h in headers if h is not headers[1]]
    before = _files(root)
    assert emit.write(headers, check=True, root=root) == differ
    assert _files(root) == before
    assert emit.write(headers, root=root) == differ
    assert _files(root) == new
    mask = os.umask(0)
    os.umask(mask)
    assert (root / headers[0].path).stat().st_mode & 0o777 == 0o640      # a rewritten header keeps its mode
    assert (root / headers[4].path).stat().st_mode & 0o777 == 0o666 & ~mask
    assert emit.write(headers, root=root) == []


def _disk_full_at_third(monkeypatch):
    real, calls = os.fsync, []

    def fsync(fd):
        calls.append(fd)
        if len(calls) == 3:
            raise OSError(errno.ENOSPC, os.strerror(errno.ENOSPC))
        real(fd)
    monkeypatch.setattr(os, "fsync", fsync)


def _interrupted_before_third_rename(monkeypatch):
    real, calls = os.replace, []

    def replace(a, b):
        calls.append(a)
        if len(calls) == 3:
            raise KeyboardInterrupt
        real(a, b)
    monkeypatch.setattr(os, "replace", replace)


@pytest.mark.parametrize("fault, raised", [
    (_disk_full_at_third, None),                      # generate.py reports it and exits 1
    (_interrupted_before_third_rename, KeyboardInterrupt),
], ids=["disk full while writing the third header", "interrupted before the third rename"])
def test_a_failure_while_writing_leaves_every_header_old_or_new(tree, monkeypatch, capsys, fault, raised):
    root, headers, old, new = tree
    monkeypatch.setattr(emit, "ROOT", root)
    monkeypatch.setattr(generate, "all_headers", lambda: headers)
    fault(monkeypatch)
    said = "Stopped at include/quorel/t/big.hpp, left as it was, after rewriting 2 of the 5 headers that differ"
    if raised is None:
        assert generate.main([]) == 1
        err = capsys.readouterr().err
        assert err.startswith("generate.py: writing the headers failed: [Errno 28] No space left on device\n")
        assert said in err and "`generate.py --check` lists the headers that still differ" in err
    else:
        with pytest.raises(raised) as e:
            generate.main([])
        assert said in e.value.__notes__[0]
    assert _rewritten(root, old, new) == [h.path for h in headers[:2]]


_UNDER_A_FILE_SIZE_LIMIT = """
import pickle, resource, sys
from pathlib import Path
from tables import emit, generate
root, headers, limit = Path(sys.argv[1]), pickle.loads(Path(sys.argv[2]).read_bytes()), int(sys.argv[3])
emit.ROOT, generate.all_headers = root, lambda: headers
hard = resource.getrlimit(resource.RLIMIT_FSIZE)[1]
resource.setrlimit(resource.RLIMIT_FSIZE, (limit if hard == resource.RLIM_INFINITY else min(limit, hard), hard))
sys.exit(generate.main([]))
"""


def test_a_file_size_limit_leaves_the_large_header_whole(tree):
    # As `ulimit -f` or a full disk would: the large header's file cannot
    # grow past the limit (Python ignores SIGXFSZ, so the write raises).
    root, headers, old, new = tree
    assert len(new["include/quorel/t/big.hpp"]) > 32768 > max(len(v) for p, v in new.items() if "big" not in p)
    (root.parent / "headers.pickle").write_bytes(pickle.dumps(headers))
    run = subprocess.run([sys.executable, "-c", _UNDER_A_FILE_SIZE_LIMIT, str(root), str(root.parent / "headers.pickle"),
                          "32768"], env=dict(os.environ, PYTHONPATH=str(TOOLS)), capture_output=True, text=True)
    assert run.returncode == 1, run.stderr
    assert run.stderr.startswith("generate.py: writing the headers failed: [Errno 27] File too large\n"), run.stderr
    assert "Stopped at include/quorel/t/big.hpp, left as it was, after rewriting 2 of the 5" in run.stderr
    assert _rewritten(root, old, new) == [h.path for h in headers[:2]]


# -- errors found before writing ------------------------------------------------

def _ion(*data):
    return ions.Ion(name="x", label="X", i=0.0, Z=1.0, M=1.0, I=13.6, A_H_sun=1.0, terms=["LS_1"],
                    getters=[ions.Getter("constants")] + [ions.Getter(g, "", g) for g in data])


def _refused():
    raise RuntimeError("x.Lambda_vs_T: no row meets its rules")


@pytest.mark.parametrize("data, row, in_a_unit, stars_match, error", [
    (["Lambda_vs_T"], None, True, True, (RuntimeError, "no row meets its rules")),
    (["Lambda_vs_T", "f_KK"], [1.0], True, True, (ValueError, "x: no source writes the data headers")),
    (["Lambda_vs_T"], [1.0], False, True, (ValueError, "ions and registration units differ")),
    (["Lambda_vs_T"], [1.0], True, False, (ValueError, "spectrum records and docstrings differ")),
    (["Lambda_vs_T"], [math.nan], True, True, (ValueError, "non-finite value")),
], ids=["a record's rules refuse its table", "an ion's data header written by no record",
        "an ion in no registration unit", "stars and their docstrings differ", "a value no header can hold"])
def test_an_error_before_writing_leaves_the_tree_as_it_was(tmp_path, monkeypatch, data, row, in_a_unit, stars_match,
                                                          error):
    # One record, of ion x, writing its cooling-efficiency header; each case
    # fails one check, in the order the run makes them: the record's rules,
    # the ion's data headers, the registration units, the spectrum
    # registration, the rendering of the headers.
    ion = _ion(*data)
    record = types.SimpleNamespace(ION=ion, headers=_refused if row is None else lambda: [ions.lambda_header(ion, row)])
    monkeypatch.setattr(generate.sources, "records", lambda: [("x.ion", record)])
    monkeypatch.setattr(emit, "ROOT", tmp_path)
    if in_a_unit:
        monkeypatch.setattr(ions, "UNITS", {"bindings/element_x.cpp": ["x"]})
    if stars_match:
        monkeypatch.setattr(generate.spectra, "registration_units", lambda written: [])
    for p in ("include/quorel/element/x/lambda_vs_t.hpp", "include/quorel/element/x.hpp", "bindings/element_x.cpp"):
        (tmp_path / p).parent.mkdir(parents=True, exist_ok=True)
        (tmp_path / p).write_text("// old\n")
    before = _files(tmp_path)
    with pytest.raises(error[0], match=error[1]):
        generate.main([])
    assert _files(tmp_path) == before
