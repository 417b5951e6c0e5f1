"""The transcribed values of Mg I, as printed."""
