"""The stellar spectra: one record per star, their transcribed docstrings
(printed/)."""
