"""The transcribed values of C I, as printed."""
