"""Fe II: the ion record (ion.py), the records of its f_vs_T_KK tables and its
transcribed values (printed/)."""
