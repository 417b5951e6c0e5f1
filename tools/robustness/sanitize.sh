#!/bin/sh
# Builds the extension with AddressSanitizer and UndefinedBehaviorSanitizer
# in build-sanitize/ and runs the seeded odd-argument calls through it.
#   [JOBS=N] tools/robustness/sanitize.sh [SEED] [CALLS]
# The interpreter itself is not instrumented, so the sanitizer runtime is
# preloaded; leak detection is off (CPython keeps memory until exit).
set -e
cd "$(dirname "$0")/../.."
SEED=${1:-1}
CALLS=${2:-20000}
FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"
cmake -S . -B build-sanitize -G Ninja -DQUOREL_PYTHON=ON -DCMAKE_BUILD_TYPE=Release \
      -DCMAKE_CXX_FLAGS="$FLAGS" -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=address,undefined" \
      -Dpybind11_DIR="$(python3 -m pybind11 --cmakedir)" >/dev/null
cmake --build build-sanitize -j"${JOBS:-$(nproc)}"
ASAN_LIB=$(g++ -print-file-name=libasan.so)
UBSAN_LIB=$(g++ -print-file-name=libubsan.so)
LD_PRELOAD="$ASAN_LIB $UBSAN_LIB" \
ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=1:max_allocation_size_mb=4096 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
PYTHONPATH="$PWD/build-sanitize:$PWD/tools" \
    python3 -m robustness.oddargs "$SEED" "$CALLS" build-sanitize/calls.log
