#!/usr/bin/python3
"""Writes assets/manifest.md: one row per asset file with what it is, who uses it and its
duration or size, measured from the files themselves.

    make_manifest.py REPO_DIR
"""
import glob
import os
import subprocess
import sys

from PIL import Image

SCRIPT = "`sc_script_utama`"
DIALOG = "`sc_isi_dialognya`"
MENU = "`sc_main_menu`"

# file (under assets/), what it is, who uses it
# As many light maps as the baker wrote for the room (it packs the charts into as many as needed).
LIGHT_MAPS = len(glob.glob(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "lightmaps", "dark_*_color.png")))

ENTRIES = [
    ("sounds/suara_klik.ogg", "soft click", f"`suara_klik` of {SCRIPT} (next control) and of {MENU} (every button)"),
    ("sounds/clip_suara_tebak_1.ogg", "Daddy imitates a cat: two meows", f"`clip_suara_tebak_1` of {SCRIPT}, question 1"),
    ("sounds/clip_suara_tebak_2.ogg", "Daddy imitates a duck: five quacks", f"`clip_suara_tebak_2` of {SCRIPT}, question 2"),
    ("sounds/clip_suara_tebak_3.ogg", "Daddy imitates a dog: four barks", f"`clip_suara_tebak_3` of {SCRIPT}, question 3"),
    ("sounds/suara_pesawat.ogg", "a fighter jet flying low over the house", f"`suara_pesawat` of {SCRIPT}, question 4"),
    ("sounds/suara_bom.ogg", "falling whistle, then a bomb blast (at 1.5 s) and its rumble", f"`suara_bom` of {SCRIPT}, question 5"),
    ("sounds/suara_serangan_1.ogg", "first attack: jets, far bombs, a close one at 12.25 s (when the bomb light flashes)", f"`suara_serangan_1` of {SCRIPT}"),
    ("sounds/suara_serangan_2.ogg", "second attack: jets, bombs coming closer, the last at 17.25 s (the white flash)", f"`suara_serangan_2` of {SCRIPT}"),
    ("sounds/suara_suasana_tegang_1.ogg", "tense night ambience: wind, drone, far bombs; loops", f"`suara_suasana_tegang_1` of {DIALOG}"),
    ("sounds/suara_suasana_tenang_1.ogg", "calm night ambience: breeze and crickets; loops", f"`suara_suasana_tenang_1` of {DIALOG}"),
    ("sounds/suara_suasana_malam.ogg", "the room at night, very quiet: still air, a far cricket, soft gusts, once a far-off blast; loops", "the game scene's source `audio_ss_suasana_malam` (ambience group), from the scene's start"),
    ("sounds/suara_ketawa_anak_1.ogg", "the girl giggles (hi-hi-hi)", f"`suara_ketawa_anak_1` of {DIALOG}"),
    ("sounds/suara_ketawa_anak_2.ogg", "the girl laughs (ha-ha-ha)", f"`suara_ketawa_anak_2` of {DIALOG}"),
    ("sounds/suara_ketawa_anak_3.ogg", "the girl laughs long", f"`suara_ketawa_anak_3` of {DIALOG}"),
    ("sounds/suara_ketawa_anak_4.ogg", "the girl laughs brightly", f"`suara_ketawa_anak_4` of {DIALOG}"),
    ("sounds/suara_ketawa_ayah_1.ogg", "Daddy laughs (ha-ha-ha)", f"`suara_ketawa_ayah_1` of {DIALOG}"),
    ("sounds/suara_ketawa_ayah_2.ogg", "Daddy laughs heartily (ho-ho)", f"`suara_ketawa_ayah_2` of {DIALOG}"),
    ("sounds/suara_ketawa_ayah_3.ogg", "Daddy chuckles (heh-heh)", f"`suara_ketawa_ayah_3` of {DIALOG}"),
    ("sounds/musik_tegang_1.ogg", "tense music, C minor ostinato, strings, timpani, horn (stereo)", f"`musik_tegang_1` of {DIALOG}"),
    ("sounds/musik_sedih_1.ogg", "sad piece 1, piano and strings in A minor (stereo)", f"`musik_sedih_1` of {DIALOG} (ending) and `suara_musik_sedih` of {MENU} (finished menu)"),
    ("sounds/musik_sedih_2.ogg", "sad piece 2, cello, strings and harp in D minor (stereo)", f"`musik_sedih_2` of {DIALOG}"),
    ("sounds/suara_lagu_main_menu.ogg", "menu song, a lullaby in F major: celesta, music box, harp, strings (stereo)", f"`suara_lagu_main_menu` of {MENU}"),
    ("sounds/suara_lampu.ogg", "the lamp's switch", "`suara_lampu` of `sc_gerakan_ayah`"),
    ("sounds/suara_langkah.ogg", "four footsteps on a wooden floor, 0.5 s apart; loops", "`suara_langkah` of `FirstPersonController` (its source `audio_s_melangkah`)"),
    ("sounds/suara_pintu.ogg", "the bedroom door: latch and a slow creak", "the door object, with its animation controller `anim_cc_pintu` of `sc_skenario` (\"aksi\" 1 and 2)"),
    ("sounds/suara_stop.ogg", "low impact and dark stab under Daddy's \"STOP !\"", "`suara_stop` of `sc_gerakan_camera_cutscene`"),
    ("textures/ui_stick_ring.png", "the touch stick's ring, white, tinted by the game", "`analog` of the touch controls (`scenes/TouchControls`)"),
    ("textures/ui_stick_knob.png", "the touch stick's knob, a disc lit from above", "`analog_knob` of the touch controls"),
    ("textures/ui_disc.png", "a plain round button face, tinted by the game", "`Button_run` of the touch controls"),
    ("textures/gambar_1.png", "crayon drawing: a cat and a dog", "object \"gambar_1\" on the wall (keepsake)"),
    ("textures/gambar_2.png", "crayon drawing: me and my mom", "object \"gambar_2\" on the wall (keepsake)"),
    ("textures/gambar_3.png", "crayon drawing: a house with a rainbow", "object \"gambar_3\" on the wall (keepsake)"),
    ("textures/mat_ayah_nyala.png", "Daddy's face, lit, neutral (eyes at 42 %, mouth at 72 % of the height; fills the front of the head)", "`mat_ayah_nyala` of `sc_gerakan_ayah`"),
    ("textures/mat_ayah_mulut_buka.png", "Daddy's face, mouth open", "`mat_ayah_mulut_buka` of `sc_gerakan_ayah`"),
    ("textures/mat_mulut_senyum.png", "Daddy's face, smiling", "`mat_mulut_senyum` of `sc_gerakan_ayah`"),
    ("textures/mat_mulut_ketawa.png", "Daddy's face, laughing, eyes squeezed", "`mat_mulut_ketawa` of `sc_gerakan_ayah`"),
    ("textures/mesh_lampu.png", "the bedside lamp's linen shade, unlit", "`mesh_lampu` of `sc_gerakan_ayah`, its first material before the lamp is lit"),
    ("textures/mat_lampu_nyala.png", "the lamp's shade, lit: warm glow (use unlit or emissive)", "`mat_lampu_nyala` of `sc_gerakan_ayah`"),
    ("textures/boneka_beruang.png", "teddy bear plush, tiles", "object \"boneka_beruang\" (game scene keepsake, menu scenery)"),
    ("textures/boneka_beruang_wajah.png", "teddy bear's face on its plush", "object \"boneka_beruang\", the front of its head"),
    ("textures/boneka_kelinci.png", "bunny plush, tiles", "object \"boneka_kelinci\" (game scene keepsake, menu scenery)"),
    ("textures/boneka_kelinci_wajah.png", "bunny's face on its plush", "object \"boneka_kelinci\", the front of its head"),
]

PHOTOS = [
    "a family of four holding hands in front of their house",
    "a father and his daughter hand in hand before the city",
    "a mother holding her baby by a bright window",
    "a street of houses at sunset",
    "the city's skyline at dusk",
    "two children playing ball under a tree",
    "an old couple on a bench under a tree",
    "a family walking home along a road to the city",
    "a girl flying a kite on a hill",
    "a house with a swing on a hill",
    "birds over the roofs of the city",
    "a mother and daughter at the door of their home",
    "blocks of flats with lit windows",
    "a family portrait of five",
    "a father and daughter looking out of their window at the city",
]
ENTRIES += [(f"textures/mat_foto_{i:02d}.png", f"sepia photo: {text}",
             f"`mat_foto`[{i}] of `sc_gerakan_foto_abis_tamat`") for i, text in enumerate(PHOTOS)]
ENTRIES += [
    ("video/videoPlayer.webm", "ending video: the night city through the window, a jet, bombs, smoke; English captions burned in at the subtitle times; sound mixed from the game's sounds", f"`videoPlayer` of {SCRIPT}, shown on `layar_video` (layer \"Water\")"),
    ("icon/kamar_256.png", "the game's icon: a night window with curtains and a teddy bear", "the program's window and launcher icon"),
    ("icon/kamar_512.png", "the game's icon, large", "store and launcher icon"),
    ("icon/kamar_128.png", "the game's icon, middle size", "launcher icon (hicolor 128x128)"),
    ("icon/kamar_64.png", "the game's icon, small", "launcher icon (hicolor 64x64)"),
    ("icon/kamar_48.png", "the game's icon, smallest", "menus and task bars (hicolor 48x48)"),
    ("icon/kamar.svg", "the game's icon as vector drawing (solid background)", "launchers that take SVG"),
    ("fonts/DejaVuSans.ttf", "DejaVu Sans, from Debian", "every text label"),
    ("fonts/DejaVuSans-Bold.ttf", "DejaVu Sans Bold, from Debian", "headlines and buttons"),
    ("fonts/DejaVu-LICENSE.txt", "the fonts' licence", "-"),
    ("sounds/FluidR3-LICENSE.txt", "the licence of the soundfont whose instruments play in the music", "-"),
    ("LICENSE", "the licence of our own assets (CC BY 4.0) and of the files under other licences", "-"),
    ("text/links.txt", "the pages the menu's link buttons open, filled in by whoever publishes the game", "`sc_main_menu` (through `frontend/MenuLinks`)"),
    ("text/dialog.txt", "the ten dialogs in three languages: rows, speakers, timings, right/wrong versions, actions", "`sc_isi_dialognya` (through `story/StoryTexts`)"),
    ("text/quiz.txt", "the choice panel of the sound-guessing game, in three languages", "`sc_script_utama` (through `story/StoryTexts`)"),
    ("text/ending.txt", "the closing messages, the headline and the video subtitles", "`sc_script_utama` (through `story/StoryTexts`)"),
    ("text/presenter.txt", "speaker names and the date on the black panel", "`sc_script_utama` (through `story/StoryTexts`)"),
    ("text/comments.txt", "what the child says about her keepsakes", "`sc_raycast` (through `story/StoryTexts`)"),
    ("text/store.txt", "the notice that progress cannot be saved, and its reasons, in three languages", "`StoreNotice` (main menu and pause panel)"),
    ("text/main_menu.txt", "the main menu's texts in three languages", "`sc_main_menu`"),
    ("text/interface.txt", "the labels the scenes set up themselves, in three languages: the splash, the touch buttons, the hints, the end, the pause panel, the language names", "`LabelTexts` (splash and game scene), the main menu's scene"),
    ("text/settings.txt", "the settings panel's labels in three languages", "`VolumeSettings` (main menu and pause panel, `scenes/SettingsPanel`)"),
    ("text/flash_warning.txt", "the first start's flashing-lights warning in three languages", "`FlashWarning` (main menu)"),
    ("text/pad.txt", "the names of a game controller's buttons, as the hints show them while a pad is used", "`PadHints` (the hints of the game scene)"),
    ("text/keys.txt", "the keyboard's keys by their names in three languages, as the Keys page and the hints show them", "`KeyNames` (the settings' Keys page, the hints of the game scene)"),
    ("text/web_page.txt", "the browser page's own texts in three languages: loading, tap to start, the end, an error", "the page of the browser build (`app/web/index.html`)"),
    ("shaders/Emboss.frag", "image shader: a grey relief lit from the top left (GLSL, written by hand)", "the emboss image effect of `effects/`"),
    ("shaders/Posterize.frag", "image shader: each channel cut to even steps (GLSL, written by hand)", "the posterize image effect of `effects/`"),
    ("shaders/RGBShift.frag", "image shader: red and blue pulled apart on a turning line (GLSL, written by hand)", "the colour-shift image effect of `effects/`"),
    ("shaders/TraceEdges.frag", "image shader: outlines on black (GLSL, written by hand)", "the edge-tracing image effect of `effects/`"),
    ("models/daddy.glb", "Daddy: a skinned figure (sweater, trousers, hair, hands with a thumb, the face on the front of his head) with a clip for each thing he does in the story", "`build_daddy` (`scenes/Daddy`); his renderer `mesh_body_ayah` takes the faces of `sc_gerakan_ayah`"),
    ("models/kasur.glb", "the girl's bed: wooden frame and headboard, the sheet, a quilt draped in folds, a plumped pillow", "the bed `kasur` of the room (`build_room`)"),
    ("models/tirai.glb", "the window's curtain in folds, two panels, on a rod with rings", "the trigger `Cube_pemuncul_ayah` (its folds) and `rel_tirai`"),
    ("models/lampu.glb", "the bedside lamp: turned foot, linen shade, bulb", "`kaki_lampu` and the shade `mesh_lampu` of the room"),
    ("models/lemari.glb", "a wardrobe with panelled doors and brass knobs", "`lemari` by the room's west wall"),
    ("models/boneka_beruang.glb", "the teddy bear, sitting, of melted metaballs; its face on the front of its head", "`build_plush` (the room's keepsake and the menu's toy)"),
    ("models/boneka_kelinci.glb", "the bunny with its long ears, sitting, of melted metaballs", "`build_plush` (the room's keepsake and the menu's toy)"),
    ("textures/tapet.png", "lilac wallpaper with soft stripes and small flowers, tiles", "the room's walls (repeated every 0.9 m)"),
    ("textures/lantai_kayu.png", "floor boards, four across, ends staggered, tiles", "the room's and the hallway's floors (every 1.2 m)"),
    ("textures/kayu.png", "wood grain, tiles", "the door, the shelf, the bedside table, the bed and the wardrobe"),
    ("textures/karpet.png", "a woven rug: red field, mustard border with a zig-zag, a diamond", "`karpet`"),
    ("textures/kain_tirai.png", "blue woven cloth, tiles", "the curtain"),
    ("textures/kain_selimut.png", "pink woven cloth, tiles", "the bed's quilt"),
    ("lightmaps/layout.txt", "where each still renderer of the room lies in the light maps (map, texel rectangle), with the unwrap's density and gutter", "the room (`scenes/RoomLightmaps`), which hands the maps to `sc_matiin_lampu_baked`"),
    ("lightmaps/dark_probes.txt", "light probes of the dark room: a grid over the room and the doorway, at each point the light a surface facing each of the six axis directions gets", "`darkProbes` of `sc_matiin_lampu_baked`: what moves (Daddy, the door, the toys) at the start"),
    ("lightmaps/bright_probes.txt", "light probes of the lit room, the same grid with the lamp's light", "`brightProbes` of `sc_matiin_lampu_baked`, on from `menyalakan_lampu`"),
    *[entry for n in range(LIGHT_MAPS) for entry in [
        (f"lightmaps/dark_{n}_color.png", f"baked light of the dark room, map {n}: the moon through the curtain, its bounce, the ambient darker in corners", f"`darkLightmapColor`[{n}] of `sc_matiin_lampu_baked`; the scene's light maps at the start"),
        (f"lightmaps/dark_{n}_dir.png", f"the way the dark room's light comes (xyz) and its weight (alpha), map {n}", f"`darkLightmapDir`[{n}] of `sc_matiin_lampu_baked`"),
        (f"lightmaps/bright_{n}_color.png", f"baked light with the bedside lamp lit, map {n}: its warm pool and soft shadows, with the moon", f"`brightLightmapColor`[{n}] of `sc_matiin_lampu_baked`, on from `menyalakan_lampu`"),
        (f"lightmaps/bright_{n}_dir.png", f"the way the lit room's light comes (xyz) and its weight (alpha), map {n}", f"`brightLightmapDir`[{n}] of `sc_matiin_lampu_baked`"),
        (f"lightmaps/bomb_{n}_color.png", f"the bombs' light through the window alone at its peak, map {n}, with its bounce", f"the room's flash maps (`RenderSettings::flash`), added as `BombFlash` flares"),
    ]],
]


def media_length(path):
    out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration",
                          "-of", "default=nw=1:nk=1", path], capture_output=True, text=True, check=True)
    return float(out.stdout.strip())


def describe(path):
    ext = os.path.splitext(path)[1]
    if ext == ".ogg":
        probe = subprocess.run(["ffprobe", "-v", "error", "-select_streams", "a:0", "-show_entries",
                                "stream=channels,sample_rate", "-of", "csv=p=0", path],
                               capture_output=True, text=True, check=True).stdout.strip()
        rate, channels = probe.split(",")[:2]
        kind = "mono" if channels == "1" else "stereo"
        return f"{media_length(path):.2f} s, {kind}, {int(rate) // 1000}.{int(rate) % 1000 // 100} kHz"
    if ext == ".glb":
        import json
        import struct
        with open(path, "rb") as f:
            head = f.read(20)
            doc = json.loads(f.read(struct.unpack("<I", head[12:16])[0]))
        anims = len(doc.get("animations", []))
        return f"{len(doc.get('meshes', []))} meshes, {len(doc.get('nodes', []))} nodes" + (f", {anims} clips" if anims else "")
    if ext == ".webm":
        return f"{media_length(path):.2f} s, 640x360 VP9 + Opus"
    if ext == ".png":
        w, h = Image.open(path).size
        return f"{w}x{h}"
    return "-"


def main():
    root = sys.argv[1]
    assets = os.path.join(root, "assets")
    rows, total = [], 0
    listed = set()
    for rel, what, used in ENTRIES:
        path = os.path.join(assets, rel)
        size = os.path.getsize(path)
        total += size
        listed.add(rel)
        rows.append(f"| `{rel}` | {what} | {used} | {describe(path)} | {size / 1024:.0f} KB |")
    for folder, _, files in os.walk(assets):
        for f in files:
            rel = os.path.relpath(os.path.join(folder, f), assets)
            if rel not in listed and rel not in ("manifest.md", "CREDITS.md"):
                sys.exit(f"not in the manifest: {rel}")
    with open(os.path.join(assets, "manifest.md"), "w") as out:
        out.write("# Assets\n\nEvery file under `assets/`, what it is and what uses it. All of them "
                  "but the fonts are made by `tools/make_assets.sh` (origins in `CREDITS.md`).\n"
                  "This file is written by `tools/make_manifest.py`.\n\n")
        out.write("| File | What it is | Used by | Length or size | File size |\n|---|---|---|---|---|\n")
        out.write("\n".join(rows) + "\n")
        out.write(f"\nTotal: {len(rows)} files, {total / 1024 / 1024:.1f} MB.\n")


if __name__ == "__main__":
    main()
