"""The builders of the C I photoionization table, gathered by ../sigma_vs_nu_K.py."""
