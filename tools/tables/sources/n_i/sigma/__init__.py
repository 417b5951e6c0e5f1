"""The builders of the N I photoionization table, gathered by ../sigma_vs_nu_K.py."""
