#!/bin/bash
# Builds the program twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test against both builds; then
# builds the tests of threaded code with ThreadSanitizer and runs them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAIRON_SANITIZE=ON
cmake --build build-asan -j"$jobs"
ctest --test-dir build-asan --output-on-failure -j"$jobs"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAIRON_TSAN=ON
cmake --build build-tsan -j"$jobs" --target kairon_threaded_tests
ctest --test-dir build-tsan --output-on-failure -j"$jobs" -L threaded
