"""The builders of the C II photoionization table, gathered by ../sigma_vs_nu_K.py.

Importing any of them registers first the rule kinds that only this table
uses (kinds.py), so that its rules hold wherever they are read."""
from tables.sources.c_ii.sigma import kinds  # noqa: F401
