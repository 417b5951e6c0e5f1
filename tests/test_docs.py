"""The Python blocks of README.md and docs/*.md, their quoted figures, their
links, the generated API reference and the examples, run against the
installed module."""
import contextlib
import importlib.util
import io
import re
import runpy
import sys
from pathlib import Path

import numpy as np
import pytest

ROOT = Path(__file__).resolve().parents[1]
PAGES = [ROOT / "README.md", *sorted((ROOT / "docs").glob("*.md"))]


def blocks(text):
    return list(re.finditer(r"```(\w+)\n(.*?)```", text, re.S))


def output_of(text, found, k):
    """The text block right after Python block k, or None: what it prints."""
    if k + 1 >= len(found) or found[k][1] != "python" or found[k + 1][1] != "text":
        return None
    return found[k + 1][2] if not text[found[k].end():found[k + 1].start()].strip() else None


def run(path, argv, monkeypatch, capsys):
    monkeypatch.setattr(sys, "argv", [str(path), *argv])
    monkeypatch.setattr(sys, "path", list(sys.path))
    ns = runpy.run_path(str(path), run_name="__main__")
    return ns, capsys.readouterr().out


@pytest.mark.parametrize("page", [p for p in PAGES if "```python" in p.read_text()], ids=lambda p: p.name)
def test_python_blocks_run_and_print_what_the_page_shows(page, monkeypatch):
    # The blocks of a page in docs/ run in order in one namespace, from the
    # root of the repository, as a reader pasting them into one session
    # would; each quick-start block of the README runs on its own.
    monkeypatch.chdir(ROOT)
    monkeypatch.setattr(sys, "path", list(sys.path))
    text = page.read_text()
    found = blocks(text)
    ns, shown = {}, 0
    for k, block in enumerate(found):
        if block[1] != "python":
            continue
        if page.name == "README.md":
            ns = {}
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            exec(compile(block[2], f"{page.name} block {k}", "exec"), ns)
        expected = output_of(text, found, k)
        if expected is not None:
            assert out.getvalue() == expected, f"{page.name} block {k}"
            shown += 1
    assert shown


def test_pages_quote_caveats_as_printed(monkeypatch, capsys):
    # The table rows and the text blocks that no Python block prints, on the
    # pages that quote examples/caveats.py.
    _, out = run(ROOT / "examples" / "caveats.py", [], monkeypatch, capsys)
    printed = set(out.splitlines())
    quoted = []
    for name in ("caveats.md", "physics.md"):
        text = (ROOT / "docs" / name).read_text()
        found = blocks(text)
        quoted += [line for line in text.splitlines() if line.startswith("| `")]
        for k, block in enumerate(found):
            if block[1] == "text" and (k == 0 or output_of(text, found, k - 1) is None):
                quoted += block[2].splitlines()
    quoted = [line for line in quoted if line]
    assert quoted and not [line for line in quoted if line not in printed]


def anchors(text):
    """GitHub's anchors of the headings of a page."""
    text = re.sub(r"```.*?```", "", text, flags=re.S)
    return {re.sub(r"[^\w\- ]", "", h.strip().lower()).replace(" ", "-")
            for h in re.findall(r"^#+ (.*)$", text, re.M)}


def test_links_between_pages_resolve():
    import quorel.element
    targets = []
    for page in PAGES:
        text = re.sub(r"```.*?```", "", page.read_text(), flags=re.S)
        targets += [(page, link) for link in re.findall(r"\]\(([^)#:]*(?:#[^)]*)?)\)", text)]
    # The ions' docstrings point into the README for the cooling efficiencies.
    for ion in vars(quorel.element).values():
        targets += [(ROOT / "README.md", link) for link in re.findall(r"\((README\.md#[\w-]+)\)", ion.__doc__ or "")]
    assert targets
    broken = []
    for page, link in targets:
        file, _, anchor = link.partition("#")
        target = (page.parent / file).resolve() if file else page
        if not target.exists() or (anchor and anchor not in anchors(target.read_text())):
            broken.append(f"{page.name}: {link}")
    assert not broken


def test_api_reference_is_generated_from_the_module():
    spec = importlib.util.spec_from_file_location("api_docs", ROOT / "tools" / "api_docs.py")
    api_docs = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(api_docs)
    assert (ROOT / "docs" / "api.md").read_text() == api_docs.render(), "run python3 tools/api_docs.py"


def test_readme_lists_every_ion_with_its_terms_and_every_spectrum():
    import quorel
    readme = (ROOT / "README.md").read_text()
    ions = readme[readme.index("- ions ("):readme.index("- spectra (")]
    spectra = readme[readme.index("- spectra ("):readme.index("## Setting up")]
    listed = {name: int(k) for name, k in re.findall(r"`(\w+)` (\d+)", ions)}
    shipped = {name: len(ion.g_K()) for name, ion in vars(quorel.element).items() if hasattr(ion, "g_K")}
    assert listed == shipped
    names = {k for k, v in vars(quorel.spectrum).items() if hasattr(v, "F_lambda_vs_lambda")}
    assert set(re.findall(r"`(\w+)`", spectra)) == names


def test_ci_runs_the_readme_test_command():
    readme = (ROOT / "README.md").read_text()
    command = re.search(r"^\./setup\.sh && (.*pytest.*?)\s+#", readme, re.M)[0].split("#")[0].strip()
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
