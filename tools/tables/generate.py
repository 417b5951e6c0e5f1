"""Generates the data headers under include/quorel from the table sources.

Each source module in tools/tables/sources/ holds the printed values of its
tables, their binding constraints (as data, in CONSTRAINTS) and a function
headers() returning the emit.Header objects to write.

    python tools/tables/generate.py          # write the headers
    python tools/tables/generate.py --check  # exit 1 if any header differs
"""
from __future__ import annotations

import argparse
import importlib
import pkgutil
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
if str(HERE.parent) not in sys.path:
    sys.path.insert(0, str(HERE.parent))

from tables import emit, sources  # noqa: E402


def source_modules():
    names = sorted(m.name for m in pkgutil.iter_modules(sources.__path__) if not m.name.startswith("_"))
    return [importlib.import_module(f"tables.sources.{n}") for n in names]


def all_headers():
    for mod in source_modules():
        for h in mod.headers():
            h.generator = f"sources/{mod.__name__.rsplit('.', 1)[1]}.py"
            yield h


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    args = ap.parse_args(argv)
    differ = emit.write(all_headers(), check=args.check)
    for p in differ:
        print(("differs: " if args.check else "wrote: ") + p)
    return 1 if (args.check and differ) else 0


if __name__ == "__main__":
    sys.exit(main())
