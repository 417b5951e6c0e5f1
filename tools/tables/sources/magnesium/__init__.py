"""What the magnesium ions share: docstrings and getters (common.py) and their
transcribed texts and cooling rows (printed/)."""
