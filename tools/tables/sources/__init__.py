"""Table sources: one folder per ion (c_i/, o_i/, ...), the stellar spectra
(spectra/), what the ions of one element share (magnesium/) and what every
ion shares (common/).

The records are the modules directly in one of these folders whose names do
not start with "_": an ion's record `ion.py` (ION) and one record per table
with data of its own (`<getter>.py`). Their subfolders hold what the records
use: `printed/` the transcribed values, `sigma/` the builders of a
photoionization table. generate.py runs `headers()` of every record and the
tests check its `CONSTRAINTS`.
"""
from __future__ import annotations

import importlib
import pkgutil
from pathlib import Path

HERE = Path(__file__).resolve().parent


def record_names() -> list[str]:
    """The dotted names of the records under sources/ ("o_i.sigma_vs_nu_K"), in name order."""
    names = []
    for folder in sorted(p for p in HERE.iterdir() if (p / "__init__.py").is_file()):
        names += [f"{folder.name}.{m.name}" for m in pkgutil.iter_modules([str(folder)])
                  if not m.ispkg and not m.name.startswith("_")]
    return sorted(names)


def record(name: str):
    """The record module of a dotted name ("o_i.sigma_vs_nu_K", or "o_i/sigma_vs_nu_K")."""
    return importlib.import_module(f"{__name__}.{name.replace('/', '.')}")


def records():
    """(name, module) of every record, in name order."""
    return [(n, record(n)) for n in record_names()]


def path_of(name: str) -> str:
    """The file of a record relative to tools/tables ("sources/o_i/sigma_vs_nu_K.py")."""
    return "sources/" + name.replace(".", "/") + ".py"
