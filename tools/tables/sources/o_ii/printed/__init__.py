"""The transcribed values of O II, as printed."""
