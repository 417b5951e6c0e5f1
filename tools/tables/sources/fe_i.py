"""Fe I: the record of the ion; no table holds data yet, and the
submodule defines no getter."""
from tables import ions

ION = ions.Ion(name="fe_i", label="Fe I")
