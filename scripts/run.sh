#!/bin/bash
# Builds Kairon's programs and starts it. Without a display it starts a
# virtual X display with a window manager first.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/ccache-env.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ccache_flags[@]}"
# The programs the README names (kairon brings libTMPRHook.so and its data).
cmake --build build -j"$(nproc)" --target kairon kairon_hook brindex tmprloader
if [[ -z "${DISPLAY:-}" ]]; then
  echo "No display: starting Kairon on a virtual X display (Xvfb) with the openbox window manager."
  exec tests/with-xvfb.sh build/bin/kairon "$@"
fi
exec build/bin/kairon "$@"
