#!/usr/bin/env bash
# The fuzz harnesses of the text readers and the store reader (tests/fuzz/): their fixed cases,
# then a few seconds of new inputs each. Left out of the sanitizer suite: the harnesses carry
# the sanitizers themselves.
# Usage: fuzz.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
if [ "${KAMAR_FUZZ:-}" = skip ]; then
  echo "fuzzing left to the plain suite"
  exit 0
fi
KAMAR_FUZZ_BUILD="$(dirname "$kamar")/fuzz" KAMAR_JOBS="${KAMAR_JOBS:-2}" \
  bash "$(dirname "$0")/../fuzz/run.sh" "${KAMAR_FUZZ_SECONDS:-5}" || fail "a fuzz harness found a fault"
echo "fuzzing: ok"
