"""Set-up shared by the table generator's tests: the generator's package,
`tables` under tools/, is importable by every test module here. The session
settings of tests/conftest.py apply here as well."""
import sys
from pathlib import Path

TOOLS = str(Path(__file__).resolve().parents[2] / "tools")
if TOOLS not in sys.path:
    sys.path.insert(0, TOOLS)
