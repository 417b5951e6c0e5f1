"""The transcribed values of C II, as printed."""
