"""Table sources: one module per ion or spectrum (see ../generate.py)."""
