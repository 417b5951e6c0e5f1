#!/bin/sh
# Installs what quorel needs on a fresh Debian machine, then quorel itself
# with its test extra. Eigen 3.4 comes from Debian; pybind11, NumPy and
# pytest from PyPI.
set -e
cd "$(dirname "$0")"
if [ ! -f /usr/include/eigen3/Eigen/Core ] && [ ! -f /usr/local/include/eigen3/Eigen/Core ]; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    $SUDO apt-get install -y -qq libeigen3-dev
fi
python3 -m pip install -q ".[test]"
