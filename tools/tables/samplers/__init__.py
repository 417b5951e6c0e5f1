"""One sampler per table family: each draws modelled values from a physical
model (stated in its module docstring) and accepts a candidate only when the
table's rules (tables.checks) hold for it."""
