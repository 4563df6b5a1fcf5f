#!/bin/bash
# Builds the program twice, normally and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test against both builds; then
# builds the tests of threaded code with ThreadSanitizer and runs them. The
# sanitizer trees build what their tests need and nothing more (no
# benchmarks) and skip the checks that read only the sources. They compile
# with clang, whose precompiled header of the test code's common headers
# makes test files cheap (gcc's are not worth building); the normal tree
# compiles with the system's compiler, as the program ships. All three
# compile through ccache. The ThreadSanitizer tree compiles every library
# file on its own, not in the batches of the others, so a file that leans on
# what a batch-mate included fails there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
source scripts/ccache-env.sh
jobs=$(nproc)
# A running test averages a third of a core (its display server, window
# manager and program mostly wait for real seconds to pass), so twice as many
# run at once as there are cores.
test_jobs=$((2 * jobs))
clang_tree=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++)
configure_normal() { cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${ccache_flags[@]}"; }
configure_normal
cmake --build build -j"$jobs"
# Configured and built again, as scripts/run.sh does at every start, the
# unchanged tree has nothing to build (ninja's dry run can't tell: it always
# plans the glob check).
configure_normal >/dev/null
again=$(cmake --build build -j"$jobs")
if ! grep -q '^ninja: no work to do' <<<"$again"; then
  echo "test.sh: a second build of the unchanged tree did work:" >&2
  echo "$again" >&2
  exit 1
fi
ctest --test-dir build --output-on-failure -j"$test_jobs"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAIRON_SANITIZE=ON "${clang_tree[@]}" "${ccache_flags[@]}"
cmake --build build-asan -j"$jobs" --target kairon_tests
ctest --test-dir build-asan --output-on-failure -j"$test_jobs" -LE source
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKAIRON_TSAN=ON -DKAIRON_UNITY_BUILD=OFF \
  "${clang_tree[@]}" "${ccache_flags[@]}"
cmake --build build-tsan -j"$jobs" --target kairon_threaded_tests
ctest --test-dir build-tsan --output-on-failure -j"$test_jobs" -L threaded
