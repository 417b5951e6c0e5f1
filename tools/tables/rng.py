"""Deterministic randomness for the modelled parts of the tables.

Each table draws from its own stream, seeded from the table's name, so that
changing one table never moves the values of another. Python's Mersenne
Twister with an integer seed gives the same stream on every platform and
version, and no clock or hash randomisation is involved.
"""
from __future__ import annotations

import hashlib
import random


def stream(name: str) -> random.Random:
    seed = int.from_bytes(hashlib.sha256(name.encode()).digest()[:8], "little")
    return random.Random(seed)
