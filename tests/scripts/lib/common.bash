# What every script test starts with: the program under test (the first argument), a scratch
# folder removed on exit, the Python that has numpy, and the ways to fail with a reason.
# Source it: source "$(dirname "$0")/lib/common.bash"
set -euo pipefail
kamar=$1
py=/usr/bin/python3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# expect_in FILE TEXT...: each TEXT must appear in FILE, as it stands.
expect_in() {
  local file=$1
  shift
  local want
  for want in "$@"; do
    grep -qF -- "$want" "$file" || fail "missing from $(basename "$file"): $want"
  done
}
