#!/usr/bin/env bash
# The splash scene leads to the main menu, which comes up with its English labels, its song and
# no rating prompt on a fresh store.
set -euo pipefail
kamar="$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

"$kamar" --headless --max-seconds 8 --data-dir "$dir/data" --trace "$dir/t.jsonl" --seed 3
t="$dir/t.jsonl"
expect() {
  if ! grep -qF -- "$1" "$t"; then
    echo "missing from the trace: $1" >&2
    exit 1
  fi
}
refuse() {
  if grep -qF -- "$1" "$t"; then
    echo "should not be in the trace: $1" >&2
    exit 1
  fi
}
expect '"ev":"scene","name":"scene_menu_utama"'
for label in '"obj":"Text_tombol_new_game","value":"New Game"' \
             '"obj":"Text_tombol_exit_game","value":"Exit Game"' \
             '"obj":"Text_reset_data_kah","value":"Reset Data\nAre you sure ?"' \
             '"obj":"Text_suka_gamenya","value":"Do you like this game ? Please give me rating. Thanks"'; do
  expect "$label"
done
expect '"source":"audio_ss_suara_panjang","op":"play","clip":"suara_lagu_main_menu","volume":0'
expect '"source":"audio_ss_suara_panjang","op":"one_shot","clip":"suara_lagu_main_menu"'
expect '"ev":"active","obj":"Panel_minta_rating","value":false'
refuse '"ev":"active","obj":"Panel_minta_rating","value":true'
refuse 'main menu texts:'

echo "menu flow: ok"
