#!/usr/bin/env bash
# Installs the build as a packager does (cmake --install into a staging folder) and checks the
# tree: every file in place, no path of the build machine in what is installed, the desktop
# file and the AppStream metainfo valid, the manual page listing every option of --help, and
# the installed program running the menu from the installed assets.
# Usage: install_tree.sh path/to/kamar (in its build folder)
source "$(dirname "$0")/lib/common.bash"
build=$(cd "$(dirname "$kamar")" && pwd)
cache() { sed -n "s/^$1:[A-Z]*=//p" "$build/CMakeCache.txt"; }
source_dir=$(cache CMAKE_HOME_DIRECTORY)
app_id=$(cache KAMAR_APP_ID)
system_fonts=$(cache KAMAR_SYSTEM_FONTS)
bindir=$(cache CMAKE_INSTALL_BINDIR)
[[ -n "$source_dir" && -n "$app_id" ]] || fail "cannot read the build's settings from $build/CMakeCache.txt"

stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr > "$work/install.log" || fail "cmake --install: $(tail -3 "$work/install.log")"
usr=$stage/usr

# --- every file in place ---
for f in $bindir/kamar share/man/man6/kamar.6 share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/kamar.svg share/kamar/assets/LICENSE share/kamar/assets/text/links.txt \
         share/kamar/assets/text/main_menu.txt share/kamar/assets/video/videoPlayer.webm; do
  [[ -f "$usr/$f" ]] || fail "not installed: /usr/$f"
done
for size in 48 64 128 256 512; do
  icon=$usr/share/icons/hicolor/${size}x${size}/apps/kamar.png
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  got=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3*256+$4 "x" $7*256+$8}')
  [[ "$got" == "${size}x${size}" ]] || fail "the ${size}x${size} icon is $got"
done
for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
  f=$usr/share/kamar/assets/fonts/$font
  if [[ -n "$system_fonts" ]]; then
    [[ -L "$f" && "$(readlink "$f")" == "$system_fonts/$font" ]] || fail "$font is not a link to $system_fonts/$font"
  else
    [[ -f "$f" && ! -L "$f" ]] || fail "$font is not carried"
  fi
done

# --- no path of the build machine in anything installed ---
# (A sanitizer build keeps its source files' paths for its reports; nobody installs one.)
if [[ "$(cache KAMAR_SANITIZE)" != ON ]]; then
  for path in "$source_dir" "$build"; do
    found=$(grep -rlaF -- "$path" "$stage" || true)
    [[ -z "$found" ]] || fail "the path $path is written into: ${found//$stage/}"
  done
fi

# --- the desktop file and the metainfo ---
desktop-file-validate "$usr/share/applications/$app_id.desktop" > "$work/desktop.out" 2>&1 || true
[[ ! -s "$work/desktop.out" ]] || fail "desktop-file-validate: $(cat "$work/desktop.out")"
appstreamcli validate --no-net "$usr/share/metainfo/$app_id.metainfo.xml" > "$work/appstream.out" 2>&1 ||
  fail "appstreamcli validate: $(cat "$work/appstream.out")"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$usr/share/metainfo/$app_id.metainfo.xml" ||
  fail "the metainfo does not launch $app_id.desktop"

# --- the manual page has every option of --help ---
"$usr/$bindir/kamar" --help > "$work/help.txt"
while read -r option; do
  grep -qF -- "\\fB${option//-/\\-}\\fR" "$usr/share/man/man6/kamar.6" || fail "the manual page has no $option"
done < <(grep -oE '^  --[a-z-]+' "$work/help.txt" | tr -d ' ')

# --- the installed program: its licence, and the menu from the installed assets ---
"$usr/$bindir/kamar" --version > "$work/version.txt"
expect_in "$work/version.txt" "MIT licence" "Creative Commons Attribution 4.0 International (CC BY 4.0)"
"$usr/$bindir/kamar" --headless --data-dir "$work/d" --max-seconds 6 --trace "$work/t.jsonl" 2> "$work/err.txt" ||
  fail "the installed program exited $?: $(cat "$work/err.txt")"
expect_in "$work/t.jsonl" '"ev":"scene","name":"scene_menu_utama"'
! grep -q "missing asset\|cannot read" "$work/err.txt" || fail "the installed program lacks a file: $(cat "$work/err.txt")"
echo "install tree ok"
