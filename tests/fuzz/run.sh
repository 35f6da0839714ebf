#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and libFuzzer and runs each one: first over its fixed
# cases (tests/fuzz/cases/NAME/: inputs that once went wrong, and good ones to start from), then
# for SECONDS of new inputs from there.
#   tests/fuzz/run.sh              every harness for 5 s (as CI runs them)
#   tests/fuzz/run.sh 600 store    the store reader for ten minutes (text, store, input)
# A case that goes wrong is kept as BUILD/crash-...; copy it into tests/fuzz/cases/NAME/ with a
# name that says what it is, once the fault is mended, so it stays found.
# KAMAR_FUZZ_BUILD sets the build folder (default build-fuzz beside tests/).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
seconds=${1:-5}
shift || true
names=("$@")
((${#names[@]})) || names=(text store input)
build=${KAMAR_FUZZ_BUILD:-$root/build-fuzz}

command -v clang++ >/dev/null || { echo "clang++ is missing (scripts/setup.sh --tests installs it)" >&2; exit 1; }
cmake -S "$here" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"${KAMAR_JOBS:-$(nproc)}" >/dev/null

# The text harness's first byte picks the file: the shipped files make its starting inputs.
seeds="$build/seeds/text"
mkdir -p "$seeds"
i=0
for f in dialog quiz ending presenter comments main_menu store; do
  { printf "\\x$(printf %02x $i)"; cat "$root/assets/text/$f.txt"; } > "$seeds/$f"
  i=$((i + 1))
done

for name in "${names[@]}"; do
  fuzzer="$build/${name}_fuzz"
  [ -x "$fuzzer" ] || { echo "no harness \"$name\"" >&2; exit 1; }
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  inputs=("$here/cases/$name")
  [ -d "$build/seeds/$name" ] && inputs+=("$build/seeds/$name")
  echo "fuzz $name: the fixed cases"
  "$fuzzer" -artifact_prefix="$build/" "$here/cases/$name"/* 2> "$build/$name.cases.log" ||
    { cat "$build/$name.cases.log" >&2; exit 1; }
  echo "fuzz $name: $seconds s of new inputs"
  "$fuzzer" -artifact_prefix="$build/" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    "$corpus" "${inputs[@]}" 2> "$build/$name.log" || { tail -n 40 "$build/$name.log" >&2; exit 1; }
  grep -E "^Done [0-9]+ runs" "$build/$name.log" || true
done
