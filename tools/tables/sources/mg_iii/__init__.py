"""Mg III: the ion record (ion.py) and its transcribed values (printed/)."""
