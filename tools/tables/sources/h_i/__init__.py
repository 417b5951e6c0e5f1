"""H I: the ion record (ion.py)."""
