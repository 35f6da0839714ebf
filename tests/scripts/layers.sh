#!/usr/bin/env bash
# The build's check of the folders' order passes on the game as it is, and stops on each kind of
# include that crosses it, naming the file.
source "$(dirname "$0")/lib/common.bash"
top=$(cd "$(dirname "$0")/../.." && pwd)
layers=$(sed -n 's/^set(KAMAR_LAYERS \(.*\))$/\1/p' "$top/CMakeLists.txt" | tr ' ' ',')
free=$(sed -n 's/^set(KAMAR_LIBRARY_FREE \(.*\))$/\1/p' "$top/CMakeLists.txt" | tr ' ' ',')
[ -n "$layers" ] && [ -n "$free" ] || fail "no folder order found in CMakeLists.txt"
check() { cmake -DSOURCE="$1" -DLAYERS="$layers" -DLIBRARY_FREE="$free" -P "$top/cmake/check_layers.cmake"; }

check "$top" > "$work/out" 2>&1 || fail "the game's own includes cross the order: $(cat "$work/out")"

# Each case: a file, what it includes, and what the check must say.
while IFS='|' read -r file line want; do
  rm -rf "$work/tree"
  mkdir -p "$work/tree/platform" "$work/tree/common" "$work/tree/player" "$work/tree/story" "$work/tree/app"
  echo '#include <vector>' > "$work/tree/player/ok.h"
  mkdir -p "$work/tree/$(dirname "$file")"
  printf '%s\n' "$line" > "$work/tree/$file"
  if check "$work/tree" > "$work/out" 2>&1; then
    fail "$file with '$line' passed the check"
  fi
  grep -qF -- "$want" "$work/out" || fail "$file with '$line': expected '$want' in: $(cat "$work/out")"
done <<'CASES'
platform/Engine.h|#include "player/ok.h"|platform/Engine.h: platform/ may not include player/
common/a.cpp|#include "player/ok.h"|common/a.cpp: common/ may not include player/
player/b.cpp|#include "story/c.h"|player/b.cpp: player/ may not include story/
story/d.cpp|#include "app/Options.h"|story/d.cpp: story/ may not include app/
player/e.cpp|#include <SDL.h>|player/e.cpp: the game's code reaches libraries through platform/ only
story/f.cpp|  #  include <sqlite3.h>|story/f.cpp: the game's code reaches libraries through platform/ only
CASES

# What is allowed: downward includes, the standard library, GLM, and the program's own headers.
rm -rf "$work/tree"
mkdir -p "$work/tree/platform" "$work/tree/common" "$work/tree/player" "$work/tree/story" "$work/tree/app"
printf '#include "common/x.h"\n#include "platform/Engine.h"\n#include <vector>\n#include <glm/glm.hpp>\n' > "$work/tree/story/g.cpp"
printf '#include "story/g.h"\n#include <unistd.h>\n' > "$work/tree/app/main.cpp"
check "$work/tree" > "$work/out" 2>&1 || fail "allowed includes were refused: $(cat "$work/out")"
echo "layers: ok"
