"""What every ion shares: the temperature grid of the cooling-efficiency
tables."""
