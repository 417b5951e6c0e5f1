"""The builders of the C II photoionization table, gathered by ../sigma_vs_nu_K.py."""
