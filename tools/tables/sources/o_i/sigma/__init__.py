"""The builders of the O I photoionization table, gathered by ../sigma_vs_nu_K.py."""
