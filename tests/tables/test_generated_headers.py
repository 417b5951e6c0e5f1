"""The generated data headers: reproducible from their sources, and every
binding constraint of every table holding on the built module."""
import pytest

from tables import checks, sources


def _constraints():
    for name, mod in sources.records():
        for k, c in enumerate(getattr(mod, "CONSTRAINTS", [])):
            yield pytest.param(c, id=f"{name}-{k}-{checks.describe(c)}")


def test_headers_regenerate_identically(header_regeneration):
    out, _ = header_regeneration.communicate()
    assert header_regeneration.returncode == 0, out


CONSTRAINTS = list(_constraints())


@pytest.mark.skipif(not CONSTRAINTS, reason="no table sources yet")
@pytest.mark.parametrize("constraint", CONSTRAINTS)
def test_constraint_holds(constraint):
    assert checks.verify(constraint) == []
