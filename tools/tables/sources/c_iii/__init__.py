"""C III: the ion record (ion.py)."""
