"""Mg I: the record of the ion; no table holds data yet, and the
submodule defines no getter."""
from tables import ions

ION = ions.Ion(name="mg_i", label="Mg I")
