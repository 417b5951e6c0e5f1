"""The transcribed values of N I, as printed."""
