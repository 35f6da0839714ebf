#!/usr/bin/env bash
# Installs what is missing, builds the game with its tests and runs every test.
#   ./test.sh             the whole suite
#   ./test.sh --sanitize  the same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# Other arguments go to ctest (for example -R Splash). KAMAR_JOBS sets how many jobs build and
# test at once (default: one a core).
set -euo pipefail
cd "$(dirname "$0")"
build=build-tests
flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DKAMAR_TESTS=ON -DKAMAR_SANITIZE=OFF)
if [[ "${1:-}" == "--sanitize" ]]; then
  shift
  build=build-asan
  flags=(-DCMAKE_BUILD_TYPE=Debug -DKAMAR_TESTS=ON -DKAMAR_SANITIZE=ON)
  export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
  # The sanitizers hold freed memory back on purpose, so the soak's memory check means nothing
  # there; a few rounds still show that playing again is sound.
  export KAMAR_SOAK_ROUNDS=3 KAMAR_SOAK_MEMORY=skip
  # The mix's loudness check records the story once, not once per group as well.
  export KAMAR_MIX_FULL_ONLY=1
  # A whole story takes a minute there: one story's replays, the others in the plain suite.
  export KAMAR_REPLAY_STORIES=story_desktop
  # A whole story in a window takes minutes under the sanitizers; the plain suite runs it.
  export KAMAR_LONG_WINDOW_RUNS=skip
  # The fuzz harnesses carry the sanitizers themselves: the plain suite runs them.
  export KAMAR_FUZZ=skip
  # The browser build has no sanitizers; the first suite plays it.
  export KAMAR_WEB_TESTS=skip
fi
bash scripts/setup.sh --tests
cmake -S . -B "$build" "${flags[@]}" >/dev/null
jobs=${KAMAR_JOBS:-$(nproc)}
# The tests run side by side, and the software GL would start a thread a core in each window;
# four each still lets the long window runs at the end of the suite finish in time.
export LP_NUM_THREADS=${LP_NUM_THREADS:-4}
cmake --build "$build" -j"$jobs"
cd "$build"
ctest --output-on-failure -j"$jobs" "$@"
