"""The builders of the Mg I photoionization table, gathered by ../sigma_vs_nu_K.py."""
