"""Generates the data headers under include/quorel from the table sources,
and from the ion records the ion headers and their registration units.

Each source module in tools/tables/sources/ holds the printed values of its
tables, their rules (as data, in CONSTRAINTS) and a function headers()
returning the emit.Header objects to write; an ion's record module also
states the ion (ION, a tables.ions.Ion), from which the generator writes
include/quorel/element/<ion>.hpp, its STRUCTURE header and its part of the
registration units and of the registry (bindings/element_registry.hpp).

Nothing is written until every header is made, checked and rendered; then
each header that differs is replaced whole (written beside it, then renamed
over it), so a run that fails or is stopped leaves every header with its old
or its new content, and its message says how many it rewrote.

    python tools/tables/generate.py          # write the headers
    python tools/tables/generate.py --check  # exit 1 if any header differs
    python tools/tables/generate.py --check --source o_i.sigma_vs_nu_K   # one record's data headers
"""
from __future__ import annotations

import argparse
import importlib.util
import sys
from pathlib import Path

if not __package__:
    # Run as a script (python tools/tables/generate.py): this folder is the
    # package `tables`, which its modules import themselves from.
    _here = Path(__file__).resolve().parent
    _found = importlib.util.spec_from_file_location("tables", _here / "__init__.py",
                                                    submodule_search_locations=[str(_here)])
    sys.modules["tables"] = importlib.util.module_from_spec(_found)
    _found.loader.exec_module(sys.modules["tables"])

from tables import emit, ions, sources, spectra  # noqa: E402


def source_headers(names) -> list[emit.Header]:
    """The data headers of the named records only (a quick check while one
    record changes; the ion headers and registration units need them all)."""
    out = []
    for n in names:
        for h in getattr(sources.record(n), "headers", lambda: [])():
            h.generator = sources.path_of(n)
            out.append(h)
    return out


def all_headers() -> list[emit.Header]:
    """Every header the generator writes: the data headers of every record,
    then the ion headers, the registration units and the spectrum
    registration. All are made, and every check that can refuse them has
    passed (a record's rules, an ion's getters whose data headers no source
    writes, the ions of the registration units, the spectra of the
    docstrings), before the caller writes the first file."""
    records: dict[str, tuple] = {}
    data: list[emit.Header] = []
    for name, mod in sources.records():
        here = sources.path_of(name)
        for h in getattr(mod, "headers", lambda: [])():
            h.generator = here
            data.append(h)
        if hasattr(mod, "ION"):
            records[mod.ION.name] = (mod.ION, here)
    written = {h.path for h in data}
    for name, (ion, here) in sorted(records.items()):
        missing = [p for p in ion.data_paths() if p not in written]
        if missing:
            raise ValueError(f"{name}: no source writes the data headers {missing} of its getters")
    out = list(data)
    for name, (ion, here) in sorted(records.items()):
        for h in ions.ion_headers(ion):
            h.generator = here
            out.append(h)
    for h in ions.registration_units({n: r[0] for n, r in records.items()}):
        h.generator = "ions.py"
        out.append(h)
    for h in spectra.registration_units(written):
        h.generator = "spectra.py"
        out.append(h)
    return out


def main(argv=None) -> int:
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="compare instead of writing")
    ap.add_argument("--source", action="append", metavar="NAME",
                    help="only the data headers of this record, o_i.sigma_vs_nu_K (repeatable)")
    args = ap.parse_args(argv)
    headers = source_headers(args.source) if args.source else all_headers()
    try:
        differ = emit.write(headers, check=args.check)
    except OSError as e:  # a full disk, a file size limit, a folder not writable
        print(f"generate.py: {'checking' if args.check else 'writing'} the headers failed: {e}",
              *getattr(e, "__notes__", ()), sep="\n", file=sys.stderr)
        return 1
    for p in differ:
        print(("differs: " if args.check else "wrote: ") + p)
    return 1 if (args.check and differ) else 0


if __name__ == "__main__":
    sys.exit(main())
