#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors (gcc),
# and runs every test through CTest; then builds the core, the CLI and the
# tests without widgets once more with clang under the address and
# undefined-behaviour sanitizers (in <build>-asan), the fuzz targets linked
# with libFuzzer, and runs those tests again, the fuzz corpus replay included.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${ZIRCON_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh"

run_tests() {
  (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --no-tests=error -j"$(nproc)" --timeout 600)
}

# Every option is set here, whatever an earlier run.sh left in the cache:
# the tests are always built, and a run that finds none fails.
ZIRCON_BUILD_DIR="$build" "$root/scripts/build.sh" -DZIRCON_WERROR=ON -DZIRCON_BUILD_GUI=ON \
  -DZIRCON_BUILD_TESTS=ON -DZIRCON_BUILD_BENCH=ON
run_tests "$build"

# A memory error, undefined behaviour or a leak in our code halts the test
# that met it. Qt is not instrumented; nothing of ours is suppressed. This
# build uses clang: the second compiler keeps the sources portable (its
# warnings are errors too), and the fuzz targets are built as scripts/fuzz.sh
# builds them, linked with libFuzzer, so neither can break unseen; there the
# targets replay their corpus through libFuzzer's own main.
asan="$build-asan"
# A folder configured with another compiler starts afresh: on a change of
# compiler CMake reconfigures without the options given with it.
if [ -f "$asan/CMakeCache.txt" ] && ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++$' "$asan/CMakeCache.txt"; then
  rm -rf "$asan/CMakeCache.txt" "$asan/CMakeFiles"
fi
ZIRCON_BUILD_DIR="$asan" "$root/scripts/build.sh" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZIRCON_WERROR=ON -DZIRCON_SANITIZE=ON -DZIRCON_FUZZ=ON -DZIRCON_FUZZ_COVERAGE=OFF \
  -DZIRCON_BUILD_GUI=OFF -DZIRCON_BUILD_TESTS=ON -DZIRCON_BUILD_BENCH=OFF
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
  run_tests "$asan"
