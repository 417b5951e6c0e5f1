"""Session set-up shared by the test modules."""
import subprocess
import sys
from pathlib import Path

import pytest

ROOT = Path(__file__).resolve().parents[1]
_REGENERATE = [sys.executable, str(ROOT / "tools/tables/generate.py"), "--check"]
_REGENERATION = pytest.StashKey[subprocess.Popen]()


def _start_regeneration(config):
    proc = subprocess.Popen(_REGENERATE, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    config.stash[_REGENERATION] = proc
    return proc


def pytest_collection_finish(session):
    # Regenerating every data header takes about half a minute of one core and
    # reads nothing the other tests write, so it starts as soon as the tests
    # are known and runs beside them; its test collects the result.
    if any(item.name == "test_headers_regenerate_identically" for item in session.items):
        _start_regeneration(session.config)


def pytest_unconfigure(config):
    proc = config.stash.get(_REGENERATION, None)
    if proc is not None and proc.poll() is None:
        proc.kill()
        proc.wait()


@pytest.fixture
def header_regeneration(pytestconfig):
    """The session's run of `generate.py --check` (started now if collection
    did not start it)."""
    proc = pytestconfig.stash.get(_REGENERATION, None)
    return proc if proc is not None else _start_regeneration(pytestconfig)
