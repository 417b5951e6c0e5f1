"""The transcribed values of O I, as printed."""
