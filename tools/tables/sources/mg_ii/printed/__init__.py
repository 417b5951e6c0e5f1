"""The transcribed values of Mg II, as printed."""
