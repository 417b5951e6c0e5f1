#!/bin/sh
# Sets quorel up in a virtual environment inside this clone, .venv, in four
# steps, each announced on one line:
#  1. system packages: installs with apt-get what the build needs and the
#     machine lacks (a C++ compiler, the Python headers, venv support,
#     Eigen 3.4, SLEEF), updating the package lists once first;
#  2. environment: creates .venv with the first python3 on PATH (or $PYTHON),
#     unless it exists, and installs into it the build tools and the test
#     dependencies that pyproject.toml names (from PyPI);
#  3. build: compiles quorel into a wheel, keeping the build directory
#     build/python in the clone (ignored by git), so that a rerun recompiles
#     only what changed since;
#  4. install: installs that wheel into .venv.
# Running it again installs nothing twice and rebuilds only what changed.
set -e
cd "$(dirname "$0")"

step() { echo "setup.sh: $*" >&2; }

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
# SLEEF, the vector math library of the rate kernels: Debian puts its header
# in the architecture's include directory.
sleef=""
for header in /usr/include/sleef.h /usr/include/*/sleef.h /usr/local/include/sleef.h; do
    [ -f "$header" ] && sleef=yes
done
[ -n "$sleef" ] || missing="$missing libsleef-dev"

if [ -n "$missing" ]; then
    step "1/4 system packages: installing$missing with apt-get"
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO=sudo
    $SUDO apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $missing
else
    step "1/4 system packages: all present"
fi

step "2/4 environment: .venv with the build tools and test dependencies"
[ -x .venv/bin/python ] || "$PYTHON" -m venv .venv
# The build runs in .venv itself (no isolated build environment), so that the
# kept build directory always sees the same pybind11 and compiler settings.
# The lists come from pyproject.toml; pip installs only what is missing.
requirements=$(.venv/bin/python -c '
import tomllib
with open("pyproject.toml", "rb") as f:
    p = tomllib.load(f)
print("\n".join(p["build-system"]["requires"] + ["cmake>=3.24", "ninja"]
                + p["project"]["dependencies"] + p["project"]["optional-dependencies"]["test"]))')
echo "$requirements" > .venv/requirements-setup.txt
.venv/bin/python -m pip install -q -r .venv/requirements-setup.txt

if [ -d build/python ]; then
    step "3/4 build: recompiling what changed in build/python (seconds when nothing did)"
else
    step "3/4 build: compiling quorel into build/python (about 3 minutes on 2 cores)"
fi
rm -rf build/wheel
.venv/bin/python -m pip wheel -q --no-build-isolation --no-deps -w build/wheel \
    --config-settings=build-dir=build/python .

step "4/4 install: quorel into .venv"
.venv/bin/python -m pip install -q --no-deps --force-reinstall build/wheel/quorel-*.whl
