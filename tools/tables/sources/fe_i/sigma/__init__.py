"""The builders of the Fe I photoionization table, gathered by ../sigma_vs_nu_K.py."""
