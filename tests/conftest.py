"""Session set-up shared by the test modules."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

# The balance step's LU and inverse take a path compiled for AVX2 where the
# CPU has it, which may differ from the baseline build in the last bits. The
# tests pin the baseline's bits, so the module is loaded with the baseline
# path here (before any test imports it); test_balance_paths.py runs the
# other path in interpreters of its own.
os.environ["QUOREL_BALANCE_PATH"] = "baseline"

ROOT = Path(__file__).resolve().parents[1]
_REGENERATE = [sys.executable, str(ROOT / "tools/tables/generate.py"), "--check"]
_REGENERATION = pytest.StashKey[subprocess.Popen]()


def pytest_collection_finish(session):
    # Regenerating every data header takes one to two minutes of one core and
    # reads nothing the other tests write, so it starts as soon as the tests
    # are known and runs beside them; the test that asks for it collects the
    # result.
    if any("header_regeneration" in getattr(item, "fixturenames", ()) for item in session.items):
        session.config.stash[_REGENERATION] = subprocess.Popen(
            _REGENERATE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)


def pytest_unconfigure(config):
    proc = config.stash.get(_REGENERATION, None)
    if proc is not None and proc.poll() is None:
        proc.kill()
        proc.wait()


@pytest.fixture
def header_regeneration(pytestconfig):
    """The session's run of `generate.py --check`, started at collection."""
    return pytestconfig.stash[_REGENERATION]
