"""The README's Python snippets and the example run against the built module."""
import re
import runpy
from pathlib import Path

import numpy as np

ROOT = Path(__file__).resolve().parents[1]


def test_readme_snippets_run():
    text = (ROOT / "README.md").read_text()
    blocks = re.findall(r"```python\n(.*?)```", text, re.S)
    assert blocks
    exec(compile("\n".join(blocks), "README.md", "exec"), {})


def test_example_reaches_nlte_steady_state(capsys):
    ns = runpy.run_path(str(ROOT / "examples" / "tour.py"), run_name="__main__")
    out = capsys.readouterr().out
    assert "quorel.spectrum: gj_436_brannoch_2," in out
    n = ns["n_NLTE"]
    # Populations stay normalised and positive; the excited terms fall far
    # below LTE in a tenuous gas where spontaneous emission wins.
    assert np.isclose(n.sum(), ns["n_LTE"].sum(), rtol=1e-9)
    assert (n > 0).all() and (n[1:5] < 1e-3 * ns["n_LTE"][1:5]).all()
    assert ns["L"] > ns["H"] > 0
