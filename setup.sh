#!/bin/sh
# Sets quorel up in a virtual environment inside this clone, .venv:
#  1. installs with apt-get what the build needs and the machine lacks (a C++
#     compiler, the Python headers, venv support, Eigen 3.4), updating the
#     package lists once first;
#  2. creates .venv with the first python3 on PATH (or $PYTHON), unless it
#     exists;
#  3. builds quorel and installs it with its test extra into .venv (pybind11,
#     NumPy, pytest and matplotlib come from PyPI).
# Running it again installs nothing twice and rebuilds quorel from the clone.
set -e
cd "$(dirname "$0")"

PYTHON=${PYTHON:-python3}
missing=""
command -v "$PYTHON" >/dev/null 2>&1 || { missing="$missing python3"; PYTHON=/usr/bin/python3; }
if [ -z "$missing" ]; then
    "$PYTHON" -c 'import sys; sys.exit(sys.version_info[:2] != (3, 11))' || {
        echo "setup.sh: quorel needs CPython 3.11; $PYTHON is $("$PYTHON" -V 2>&1)." >&2
        echo "setup.sh: name another interpreter with PYTHON=/path/to/python3.11 ./setup.sh" >&2
        exit 1
    }
    "$PYTHON" -c 'import sysconfig, os, sys; sys.exit(not os.path.exists(os.path.join(sysconfig.get_paths()["include"], "Python.h")))' ||
        missing="$missing python3-dev"
    "$PYTHON" -c 'import ensurepip, venv' 2>/dev/null || missing="$missing python3-venv"
else
    missing="$missing python3-dev python3-venv"
fi
command -v c++ >/dev/null 2>&1 || missing="$missing g++"
[ -f /usr/include/eigen3/Eigen/Core ] || [ -f /usr/local/include/eigen3/Eigen/Core ] || missing="$missing libeigen3-dev"

if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    echo "setup.sh: installing$missing with apt-get" >&2
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
fi

[ -x .venv/bin/python ] || "$PYTHON" -m venv .venv
.venv/bin/python -m pip install -q ".[test]"
