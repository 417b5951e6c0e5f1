"""The builders of the Fe I photoionization table, gathered by ../sigma_vs_nu_K.py.

Importing any of them registers first the rule kinds that only this table
uses (kinds.py), so that its rules hold wherever they are read."""
from tables.sources.fe_i.sigma import kinds  # noqa: F401
