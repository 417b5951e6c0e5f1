"""The transcribed values of spectra, as printed."""
