"""The transcribed values of Fe II, as printed."""
