"""The transcribed values of Mg III, as printed."""
