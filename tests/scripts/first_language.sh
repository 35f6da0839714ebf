#!/usr/bin/env bash
# A first start speaks the system's language when the game has it: headless from the locale
# settings of the environment, in a window from what SDL reads of the system. The six defaults
# are written first, in their order, then the language once more only when it is not English;
# a later start keeps the player's language whatever the system says.
# Usage: first_language.sh path/to/kamar
source "$(dirname "$0")/lib/common.bash"
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
unset LC_ALL LC_MESSAGES LANG LANGUAGE

# check TRACE ID_BAHASA NEW_GAME_LABEL: the splash's writes and the menu's first label.
check() {
  $py - "$@" <<'PY'
import json, sys
trace, language, label = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ev = [json.loads(l) for l in open(trace)]
writes = [(e["key"], e["value"]) for e in ev if e["ev"] == "store" and e["scene"] == "splash_screen"]
six = [("id_player", "asd"), ("id_bahasa", 0), ("sudah_tamat", 0), ("sudah_rating", 0), ("lanjut", 0),
       ("mouse_sensitivity", 25)]
assert writes == six + ([("id_bahasa", language)] if language else []), writes
shown = [e["value"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_tombol_new_game"]
assert shown and shown[-1] == label, shown
PY
}

run() {  # run NAME ENV...: a headless first start on a fresh folder
  local name=$1
  shift
  env "$@" "$kamar" --headless --data-dir "$work/$name" --max-seconds 5.5 --trace "$work/$name.jsonl" ||
    fail "$name: exited $?"
}
run id LC_ALL=id_ID.UTF-8 LANG=en_US.UTF-8
check "$work/id.jsonl" 1 "Mulai Baru" || fail "Indonesian from LC_ALL"
run pt LANG=C.UTF-8 LANGUAGE=fr:pt_BR:en
check "$work/pt.jsonl" 2 "Novo Jogo" || fail "Portuguese from LANGUAGE's list"
run de LANG=de_DE.UTF-8
check "$work/de.jsonl" 0 "New Game" || fail "English for a language the game does not have"
run none
check "$work/none.jsonl" 0 "New Game" || fail "English with no locale set"

# A later start on the Indonesian folder under a Portuguese system keeps Indonesian.
LANG=pt_BR.UTF-8 "$kamar" --headless --data-dir "$work/id" --max-seconds 5.5 --trace "$work/again.jsonl" ||
  fail "second start exited $?"
$py - "$work/again.jsonl" <<'PY' || fail "a later start changed the language"
import json, sys
ev = [json.loads(l) for l in open(sys.argv[1])]
assert not [e for e in ev if e["ev"] == "store" and e["key"] == "id_bahasa"]
shown = [e["value"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_tombol_new_game"]
assert shown[-1] == "Mulai Baru", shown
PY

# In a window the system is asked through SDL, which reads the same settings on Linux.
SDL_VIDEODRIVER=offscreen LANG=pt_BR.UTF-8 timeout 60 "$kamar" --fixed-step --data-dir "$work/w" --max-seconds 5.5 \
  --trace "$work/w.jsonl" 2> "$work/w.err" || fail "window run exited $?: $(cat "$work/w.err")"
check "$work/w.jsonl" 2 "Novo Jogo" || fail "Portuguese in a window"
echo "first language: ok"
