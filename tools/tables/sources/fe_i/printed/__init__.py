"""The transcribed values of Fe I, as printed."""
