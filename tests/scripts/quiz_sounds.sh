#!/usr/bin/env bash
# Daddy's five quiz sounds as committed: quick onsets, a breathing, wavering meow, a quack with
# its high band, the jet's Doppler drop and the blast's punch (quiz_check.py measures each).
source "$(dirname "$0")/lib/common.bash"
here="$(cd "$(dirname "$0")" && pwd)"
command -v ffmpeg >/dev/null || fail "ffmpeg is missing (scripts/setup.sh --tests installs it)"
$py -c "import numpy" 2>/dev/null || fail "NumPy is missing (scripts/setup.sh --tests installs python3-numpy)"
if ! $py "$here/quiz_check.py" "$here/../../assets/sounds" > "$work/faults"; then
  cat "$work/faults" >&2
  fail "the quiz sounds"
fi
echo "quiz sounds: ok"
