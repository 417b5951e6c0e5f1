"""Mg II: the ion record (ion.py), the records of its sigma_vs_nu_K tables and
its transcribed values (printed/)."""
