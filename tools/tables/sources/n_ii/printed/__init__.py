"""The transcribed values of N II, as printed."""
