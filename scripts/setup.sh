#!/usr/bin/env bash
# On a fresh Debian machine: installs what is missing, builds, and runs the example.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)"
./scripts/example.sh
