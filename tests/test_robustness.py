"""A short seeded run of odd and bad arguments through every physics
function: each call returns or raises TypeError, ValueError or MemoryError,
and the process never dies."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[1]


@pytest.mark.parametrize("seed", [1, 2])
def test_odd_arguments(seed, tmp_path):
    log = tmp_path / "calls.log"
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(
        [str(ROOT / "tools")] + [p for p in os.environ.get("PYTHONPATH", "").split(os.pathsep) if p]))
    r = subprocess.run([sys.executable, "-m", "robustness.oddargs", str(seed), "4000", str(log)],
                       capture_output=True, text=True, env=env, timeout=600)
    if r.returncode < 0:
        last = log.read_text().splitlines()[-1:] if log.exists() else []
        pytest.fail(f"died with signal {-r.returncode} in {last}")
    assert r.returncode == 0, r.stdout[-4000:] + r.stderr[-2000:]
