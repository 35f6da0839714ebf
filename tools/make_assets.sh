#!/bin/sh
# Regenerates every file under assets/ (except the fonts, which come from Debian as they are).
# The game's build and tests never run this: the outputs are committed.
#   tools/make_assets.sh            all of it
set -eu
cd "$(dirname "$0")/.."

PACKAGES="python3-numpy python3-scipy python3-pil sox libsox-fmt-all vorbis-tools fluidsynth fluid-soundfont-gm ffmpeg blender gltfpack"
PY=/usr/bin/python3
SOUNDFONT=/usr/share/sounds/sf2/FluidR3_GM.sf2

missing=""
$PY -c "import numpy, scipy.signal, PIL" 2>/dev/null || missing="yes"
for tool in sox oggenc fluidsynth ffmpeg blender gltfpack; do
    command -v "$tool" >/dev/null 2>&1 || missing="yes"
done
[ -f "$SOUNDFONT" ] || missing="yes"
if [ -n "$missing" ]; then
    if [ "$(id -u)" = 0 ]; then
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $PACKAGES
    else
        echo "The generators need: sudo apt-get install $PACKAGES" >&2
        exit 1
    fi
fi

cd tools
$PY make_sounds.py ../assets/sounds
$PY make_music.py ../assets/sounds "$SOUNDFONT"
$PY make_images.py ../assets
mkdir -p ../assets/video
$PY make_video.py ../assets/sounds ../assets/fonts/DejaVuSans.ttf ../assets/video/videoPlayer.webm
# The models: each script builds one in Blender (headless, from its factory settings) and exports
# it through gltfpack. The loader's small test model goes with the tests.
mkdir -p ../assets/models
$PY make_room_textures.py ../assets
for model in daddy kasur tirai lampu lemari; do
    blender -b --factory-startup --python models/$model.py -- ../assets/models/$model.glb >/dev/null
done
for toy in beruang kelinci; do
    blender -b --factory-startup --python models/boneka.py -- $toy ../assets/models/boneka_$toy.glb >/dev/null
done
blender -b --factory-startup --python models/fixture_skin.py -- ../tests/data/skin_fixture.glb >/dev/null
# The light maps: our baker, built from this tree, lights the room as the game builds it.
cmake -S .. -B ../build-bake -DKAMAR_TESTS=OFF -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build ../build-bake -j4 --target kamar_bake >/dev/null
mkdir -p ../assets/lightmaps
../build-bake/kamar_bake ../assets/lightmaps
$PY make_manifest.py ..
echo "assets regenerated"
