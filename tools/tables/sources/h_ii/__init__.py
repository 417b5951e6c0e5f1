"""H II: the ion record (ion.py)."""
