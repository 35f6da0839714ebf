#!/usr/bin/env bash
# The built-in player chooses the language in the menu and starts a new game through the
# menu's buttons; a run that ends before the story is over ends with a status not 0 and says
# where the player was.
source "$(dirname "$0")/lib/common.bash"

status=0
"$kamar" --headless --autoplay --lang 2 --max-seconds 20 --data-dir "$work/data" --trace "$work/t.jsonl" \
  2> "$work/err" || status=$?
[ "$status" -ne 0 ] || fail "a run cut short by --max-seconds should not end with status 0"
grep -q 'autoplay: the story did not get back to the menu, in scene "scene_game_utama"' "$work/err" ||
  fail "no reason given for the unfinished run: $(cat "$work/err")"
expect_in "$work/t.jsonl" '"ev":"store","key":"id_bahasa","value":2' \
  '"ev":"scene","name":"scene_game_utama"' \
  '"obj":"Text_tombol_new_game","value":"Novo Jogo"'
echo "autoplay limits: ok"
