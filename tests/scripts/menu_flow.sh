#!/usr/bin/env bash
# The splash scene leads to the main menu, which comes up with its English labels, its song and
# no rating prompt on a fresh store.
source "$(dirname "$0")/lib/common.bash"

"$kamar" --headless --max-seconds 8 --data-dir "$work/data" --trace "$work/t.jsonl" --seed 3
t="$work/t.jsonl"
refuse() {
  if grep -qF -- "$1" "$t"; then fail "should not be in the trace: $1"; fi
}
expect_in "$t" '"ev":"scene","name":"scene_menu_utama"' \
  '"obj":"Text_tombol_new_game","value":"New Game"' \
  '"obj":"Text_tombol_exit_game","value":"Exit Game"' \
  '"obj":"Text_reset_data_kah","value":"Reset Data\nAre you sure ?"' \
  '"obj":"Text_suka_gamenya","value":"Do you like this game ? Please give me rating. Thanks"' \
  '"source":"audio_ss_suara_panjang","op":"play","clip":"suara_lagu_main_menu","volume":0' \
  '"source":"audio_ss_suara_panjang","op":"one_shot","clip":"suara_lagu_main_menu"' \
  '"ev":"active","obj":"Panel_minta_rating","value":false'
refuse '"ev":"active","obj":"Panel_minta_rating","value":true'
refuse 'main menu texts:'

echo "menu flow: ok"
