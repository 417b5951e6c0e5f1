"""Fe II: the record of the ion; no table holds data yet, and the
submodule defines no getter."""
from tables import ions

ION = ions.Ion(name="fe_ii", label="Fe II")
