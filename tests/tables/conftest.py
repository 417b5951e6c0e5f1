"""Set-up shared by the table generator's tests: the generator's package,
`tables` under tools/, is importable through pytest's `pythonpath`
(pyproject.toml). The session settings of tests/conftest.py apply here as
well."""
