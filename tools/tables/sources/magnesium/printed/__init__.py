"""The transcribed values of magnesium, as printed."""
