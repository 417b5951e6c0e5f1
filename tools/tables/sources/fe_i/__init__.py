"""Fe I: the ion record (ion.py), the records of its f_vs_T_KK and
sigma_vs_nu_K tables, its transcribed values (printed/) and the builders of
its photoionization table (sigma/)."""
