"""The README's Python snippets, its quoted figures and the examples, run
against the installed module."""
import contextlib
import io
import re
import runpy
import sys
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[1]
README = (ROOT / "README.md").read_text()
BLOCKS = list(re.finditer(r"```(\w+)\n(.*?)```", README, re.S))


def follows_python(k):
    """Whether block k is a text block right after a Python block: its output."""
    prev = BLOCKS[k - 1] if k else None
    return (BLOCKS[k][1] == "text" and prev is not None and prev[1] == "python"
            and not README[prev.end():BLOCKS[k].start()].strip())


def run(path, argv, monkeypatch, capsys):
    monkeypatch.setattr(sys, "argv", [str(path), *argv])
    monkeypatch.setattr(sys, "path", list(sys.path))
    ns = runpy.run_path(str(path), run_name="__main__")
    return ns, capsys.readouterr().out


def test_readme_snippets_run_and_print_what_the_readme_shows():
    ns = {}
    shown = 0
    for k, block in enumerate(BLOCKS):
        if block[1] != "python":
            continue
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            exec(compile(block[2], f"README.md block {k}", "exec"), ns)
        if k + 1 < len(BLOCKS) and follows_python(k + 1):
            assert out.getvalue() == BLOCKS[k + 1][2], f"README.md block {k}"
            shown += 1
    assert shown


def test_readme_quotes_caveats_as_printed(monkeypatch, capsys):
    _, out = run(ROOT / "examples" / "caveats.py", [], monkeypatch, capsys)
    printed = set(out.splitlines())
    start, end = README.index("## What the numbers need"), README.index("## Where the data come from")
    quoted = [line for line in README[start:end].splitlines() if line.startswith("| `")]
    for k, block in enumerate(BLOCKS):
        if block[1] == "text" and not follows_python(k) and start < block.start() < end:
            quoted += block[2].splitlines()
    quoted = [line for line in quoted if line]
    assert quoted and not [line for line in quoted if line not in printed]


def test_ci_runs_the_readme_test_command():
    command = re.search(r"^\./setup\.sh && (.*pytest.*?)\s+#", README, re.M)[0].split("#")[0].strip()
    assert command in (ROOT / ".ci" / "run").read_text().splitlines()


def test_tour_reaches_nlte_steady_state(monkeypatch, capsys):
    ns, out = run(ROOT / "examples" / "tour.py", [], monkeypatch, capsys)
    assert "quorel.spectrum: gj_436_brannoch_2," in out
    n, n_LTE = ns["n_NLTE"], ns["n_LTE"]
    # Every term gets its line; populations stay normalised and positive; the
    # excited terms fall far below LTE in a tenuous gas where emission wins.
    assert all(f" LS_{k + 1} " in out for k in range(len(n)))
    assert ns["residual"] < 1e-10
    assert np.isclose(n.sum(), n_LTE.sum(), rtol=1e-12)
    assert (n > 0).all() and (n[1:5] < 1e-3 * n_LTE[1:5]).all()
    assert ns["L"] > ns["H"] > 0


def test_c_i_departure_picture_is_written(tmp_path, monkeypatch, capsys):
    pytest.importorskip("matplotlib")
    picture = tmp_path / "b.png"
    ns, out = run(ROOT / "examples" / "c_i_departure.py", [str(picture)], monkeypatch, capsys)
    assert picture.read_bytes()[:8] == b"\x89PNG\r\n\x1a\n"
    assert set(ns["residuals"]) == set(ns["N_e_values"])
    assert max(ns["residuals"].values()) < 1e-8
    assert f"saved {picture}" in out
