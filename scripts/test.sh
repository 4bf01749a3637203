#!/usr/bin/env bash
# Configures, builds and runs the whole test suite. Extra arguments go to ctest.
#   SANITIZE=address,undefined or SANITIZE=thread builds with those sanitizers;
#   BUILD_DIR chooses the build folder (default: build, or build-<sanitizer>);
#   WARNINGS_AS_ERRORS=ON fails the build on any compiler warning (CI sets it).
# Sanitizer builds are Debug builds, so that the asserts run too.
set -euo pipefail
cd "$(dirname "$0")/.."
sanitize=${SANITIZE:-}
build=${BUILD_DIR:-build${sanitize:+-${sanitize//,/-}}}
# A sanitizer report must never pass for an ordinary failure status.
export ASAN_OPTIONS=${ASAN_OPTIONS:-exitcode=86:abort_on_error=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:exitcode=87:print_stacktrace=1}
export TSAN_OPTIONS=${TSAN_OPTIONS:-halt_on_error=1:exitcode=88}
build_type=Release
[ -n "$sanitize" ] && build_type=Debug
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE="$build_type" -DSANITIZE="$sanitize" \
  -DCMAKE_COMPILE_WARNING_AS_ERROR="${WARNINGS_AS_ERRORS:-OFF}" >/dev/null
cmake --build "$build" -j"$(nproc)"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@"
