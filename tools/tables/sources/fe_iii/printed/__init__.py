"""The transcribed values of Fe III, as printed."""
