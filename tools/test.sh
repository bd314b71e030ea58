#!/usr/bin/env bash
# Builds and runs every test (the normal build; "asan" runs the sanitizer build).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh --test
preset="${1:-default}"
bash tools/build.sh "$preset"
export SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=dummy
ctest --preset "$preset"
