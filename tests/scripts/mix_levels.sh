#!/usr/bin/env bash
# The mix of the whole story, as the autoplay plays it: recorded off line through the loopback
# device (in full and one group at a time) and measured with EBU R128 loudness. The laughs and
# Daddy's imitations stand 6 LU over the music under them, the quiz sounds 10 LU over the
# ambience, the attacks are the loudest moments, the true peak stays under -1 dBTP and the room
# is never silent (tools/mix_loudness.py says how each is measured).
source "$(dirname "$0")/lib/common.bash"
here="$(cd "$(dirname "$0")" && pwd)"
command -v ffmpeg >/dev/null || fail "ffmpeg is missing (scripts/setup.sh --tests installs it)"
# Under the sanitizers (KAMAR_MIX_FULL_ONLY=1) one run of the whole mix is enough to try the
# off-line mixing; the levels between the groups are held by the plain suite.
only=()
[ "${KAMAR_MIX_FULL_ONLY:-}" = 1 ] && only=(--full-only)
if ! $py "$here/../../tools/mix_loudness.py" record "$kamar" "$work/mix" "${only[@]}" --check > "$work/report" 2>&1; then
  cat "$work/report" >&2
  fail "the mix misses its levels"
fi
cat "$work/report"
