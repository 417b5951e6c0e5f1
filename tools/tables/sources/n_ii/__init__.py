"""N II: the ion record (ion.py) and its transcribed values (printed/)."""
