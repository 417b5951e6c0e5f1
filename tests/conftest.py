"""Session set-up shared by the test modules."""
import os
import subprocess
import sys
from pathlib import Path

import pytest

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


def pytest_configure(config):
    config.addinivalue_line(
        "markers", "baseline_path: the test compares with the bits of the balance step's baseline path; "
        "unless the session itself runs that path, the test runs in an interpreter of its own that loads "
        "the module with QUOREL_BALANCE_PATH=baseline")


@pytest.hookimpl(tryfirst=True)
def pytest_pyfunc_call(pyfuncitem):
    # The step's path is chosen once, when the module is loaded; the session
    # runs the one a user gets (AVX2 where the CPU has it). A test that pins
    # the baseline's bits is run again, alone, in a child pytest on the
    # baseline path, and passes or fails with it.
    forced = "baseline" in (os.environ.get("QUOREL_BALANCE_PATH"), os.environ.get("QUOREL_KERNEL_PATH"))
    if pyfuncitem.get_closest_marker("baseline_path") is None or forced:
        return None
    done = subprocess.run(
        [sys.executable, "-m", "pytest", "-q", "-p", "no:cacheprovider", pyfuncitem.nodeid],
        cwd=pyfuncitem.config.rootpath, env=dict(os.environ, QUOREL_BALANCE_PATH="baseline"),
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        pytest.fail(f"on the baseline path (QUOREL_BALANCE_PATH=baseline):\n{done.stdout}", pytrace=False)
    return True


def pytest_unconfigure(config):
    proc = config.stash.get(_REGENERATION, None)
    if proc is not None and proc.poll() is None:
        proc.kill()
        proc.wait()


@pytest.fixture
def header_regeneration(pytestconfig):
    """The session's run of `generate.py --check`, started at collection."""
    return pytestconfig.stash[_REGENERATION]
