#!/usr/bin/env python3
"""Checks the trace of one short replay of a path off the autoplay's way.

    replay_check.py NAME TRACE [STORE_VALUES]

NAME is the replay's file name under tests/replays/ without .jsonl; each has one check below,
on the trace's pose events and on what the game shows. Exit status 1, with the reason, when the
fault the replay walks into is there."""
import json
import math
import os
import sys


def load(path):
    with open(path, encoding="utf-8") as f:
        return [json.loads(line) for line in f if line.strip()]


def poses(ev, obj, t0=0.0, t1=1e9):
    return [e for e in ev if e["ev"] == "pose" and e["obj"] == obj and t0 <= e["t"] <= t1]


def actives(ev, obj):
    return [(e["t"], e["value"]) for e in ev if e["ev"] == "active" and e["obj"] == obj]


def fail(why):
    print("FAIL: " + why)
    sys.exit(1)


def check_door(ev):
    body = poses(ev, "PlayerGame_HP", 9.5)
    if not body:
        fail("the body never moved")
    west = min(p["pos"][0] for p in body)
    low = min(p["pos"][1] for p in body)
    if west < -2.3 or low < -0.1:
        fail(f"the body left the room through the doorway (x down to {west:.2f}, y down to {low:.2f})")


def check_two_thumbs(ev):
    cam = poses(ev, "Camera_HP", 9.9, 11)
    before = poses(ev, "Camera_HP", 0, 9.95)
    if not before:
        fail("no camera pose before the stick thumb lifts")
    yaw0 = before[-1]["yaw"]
    for p in cam:
        turn = abs((p["yaw"] - yaw0 + 180) % 360 - 180)
        if turn > 20 or abs(p["pitch"]) > 40:
            fail(f"lifting the stick thumb swung the view: yaw {p['yaw']} (from {yaw0}), pitch {p['pitch']} at {p['t']}")
    if not cam or abs((cam[-1]["yaw"] - yaw0 + 180) % 360 - 180) < 0.5:
        fail("the look thumb stopped turning the view once the stick thumb lifted")


def check_jump(ev):
    body = poses(ev, "PlayerGame_PC", 9.5)
    if not body:
        fail("the body never moved")
    top = max(p["pos"][1] for p in body)
    if not 0.9 <= top <= 1.35:
        fail(f"a jump of 1.2 m peaked at {top:.2f} m")
    held = [p["pos"][1] for p in body if 10.6 <= p["t"] <= 11.5]
    if held and min(held) > 0.5:
        fail(f"holding Space kept the body up (at least {min(held):.2f} m from 10.6 s to 11.5 s)")
    second = [p["pos"][1] for p in body if 12.0 <= p["t"] <= 13.5]
    if not second or max(second) < 0.5 or max(second) > 1.35:
        fail(f"the press at 12 s did not jump once to about 1.2 m (top {max(second or [0]):.2f})")
    if body[-1]["pos"][1] > 0.05:
        fail(f"the body did not land (y {body[-1]['pos'][1]:.2f} at the end)")


def check_pause(ev):
    shown = actives(ev, "panel_pause")
    opened = [t for t, v in shown if v and t >= 9]
    closed = [t for t, v in shown if not v and t >= 9]
    if not any(9.5 <= t < 9.7 for t in opened):
        fail("the first Escape did not open the pause panel")
    if not any(10.5 <= t < 10.7 for t in closed):
        fail("the second Escape did not close the pause panel")
    if not any(11.5 <= t < 11.7 for t in opened):
        fail("losing the focus did not pause the game")


def check_slider(ev):
    saved = [e["value"] for e in ev if e["ev"] == "store" and e.get("key") == "mouse_sensitivity"]
    if not saved:
        fail("Resume saved no sensitivity")
    if saved[-1] < 1:
        fail(f"a click at the slider's left end saved {saved[-1]}")
    shown = [e["value"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_sensitivity_value" and e["t"] >= 10]
    if not shown or shown[-1] != str(saved[-1]):
        fail(f"the slider's number shows {shown[-1:] or 'nothing'}, the saved value is {saved[-1]}")


def check_settings(ev):
    # The two presses on the music's - and one on the voices' -, each reported and saved at once;
    # the volumes left alone are reported at their default at the start and never written.
    changes = [(e["key"], e["value"]) for e in ev if e["ev"] == "setting" and e["t"] > 0]
    if changes != [("vol_music", 90), ("vol_music", 80), ("vol_voice", 90)]:
        fail(f"the settings reported {changes}")
    saved = {e["key"]: e["value"] for e in ev if e["ev"] == "store" and e.get("key", "").startswith("vol_")}
    if saved != {"vol_music": 80, "vol_voice": 90}:
        fail(f"the store got {saved}")
    first = {e["key"]: e["value"] for e in ev if e["ev"] == "setting" and e["t"] == 0}
    if first != {"vol_master": 100, "vol_music": 100, "vol_voice": 100, "vol_effects": 100}:
        fail(f"the start reported {first}")
    back = [v for t, v in actives(ev, "panel_tombol_utama_main_menu") if t >= 4.5]
    if back != [True]:
        fail(f"Back did not bring the main panel back: {back}")


def check_pause_settings(ev):
    # From the pause panel: Settings, the effects' - once, Back to the pause panel, Escape.
    changes = [(e["key"], e["value"]) for e in ev if e["ev"] == "setting" and e["t"] > 1]
    if changes != [("vol_effects", 90)]:
        fail(f"the settings reported {changes}")
    saved = {e["key"]: e["value"] for e in ev if e["ev"] == "store" and e.get("key", "").startswith("vol_")}
    if saved != {"vol_effects": 90}:
        fail(f"the store got {saved}")
    def changes_of(obj):
        # A panel hidden again while hidden is reported too: only the changes count here.
        seen = []
        for t, v in actives(ev, obj):
            if t > 1 and (not seen or seen[-1][1] != v):
                seen.append((round(t, 1), v))
        return seen

    settings = changes_of("panel_pengaturan")
    pause = changes_of("panel_pause")
    if [v for _, v in settings] != [True, False]:
        fail(f"the settings panel went {settings}")
    if [v for _, v in pause] != [True, False, True, False]:
        fail(f"the pause panel went {pause}")


def check_footsteps(ev):
    steps = [(e["t"], e["op"]) for e in ev if e["ev"] == "sound" and e.get("source") == "audio_s_melangkah_HP"]
    if not any(op == "play" and 9.5 <= t <= 9.7 for t, op in steps):
        fail("walking with the stick played no footsteps")
    if not any(op == "stop" and 10.0 <= t <= 10.2 for t, op in steps):
        fail("the footsteps went on after the stick was let go")


def check_fps_overlay(ev):
    texts = [e["t"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_fps"]
    if not any(1.0 <= t < 2.0 for t in texts):
        fail("F3 did not show the frame rate")
    if any(t > 2.1 for t in texts):
        fail("a second F3 did not hide the frame rate")


def check_fps_overlay_flag(ev):
    texts = [e["t"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_fps"]
    if not any(t < 0.5 for t in texts):
        fail("--fps-overlay did not show the frame rate from the start")


def check_wedge(ev):
    body = poses(ev, "PlayerGame_HP", 9.5)
    high = max(p["pos"][1] for p in body)
    if high > 0.05:
        fail(f"walking into the gap by the bed lifted the body to {high:.2f} m")


def check_cutscene(ev):
    first = next((i for i, e in enumerate(ev) if e["ev"] == "pose" and e["obj"] == "camera_cutscene"), None)
    if first is None:
        fail("no cut to the cutscene camera")
    cut = ev[first]
    player = [e for e in ev[:first] if e["ev"] == "pose" and e["obj"] == "Camera_HP"]
    if math.dist(cut["pos"], player[-1]["pos"]) > 0.02:
        fail(f"the cut started at {cut['pos']}, not at the player's view {player[-1]['pos']}")
    for e in poses(ev, "camera_cutscene", cut["t"], cut["t"] + 1.0):
        if math.dist(e["pos"], cut["pos"]) > 0.05:
            fail(f"the cutscene camera jumped to {e['pos']} at {e['t']}, from {cut['pos']}")


def check_flash_warning(ev):
    # The first start's warning by its keys: up to the choice, Enter turns reduced flashes on,
    # down to Continue, Space goes on; the menu is there behind it all along.
    changes = [(e["key"], e["value"]) for e in ev if e["ev"] == "setting" and e["key"] == "reduce_flashes"]
    if changes != [("reduce_flashes", 1)]:
        fail(f"the warning reported {changes}")
    writes = [(e["key"], e["value"]) for e in ev if e["ev"] == "store" and e["scene"] == "scene_menu_utama"
              and e["key"] in ("reduce_flashes", "flash_warning_seen")]
    if writes != [("reduce_flashes", 1), ("flash_warning_seen", 1)]:
        fail(f"the warning saved {writes}")
    # (A menu after the story hides it at its start: seen already.)
    shown = [(round(t, 2), v) for t, v in actives(ev, "Panel_peringatan_kilat")]
    if [v for _, v in shown[:2]] != [True, False] or not 5.7 <= shown[1][0] <= 5.8 or any(v for _, v in shown[2:]):
        fail(f"the warning went {shown}")


def check_settings_flashes(ev):
    # The settings panel's Picture page: reduced flashes on, the camera's shake off, Back.
    changes = [(e["key"], e["value"]) for e in ev if e["ev"] == "setting" and 5.1 < e["t"] < 6]
    if changes != [("reduce_flashes", 1), ("camera_shake", 0)]:
        fail(f"the settings reported {changes}")
    saved = [(e["key"], e["value"]) for e in ev if e["ev"] == "store" and e["key"] in ("reduce_flashes", "camera_shake")]
    if saved != changes:
        fail(f"the store got {saved}")
    back = [v for t, v in actives(ev, "panel_tombol_utama_main_menu") if 5.1 < t < 5.8]
    if back != [False, True]:
        fail(f"the main panel went {back}")


def check_settings_flashes_story(ev):
    # The whole story after it: reduced flashes, and the camera still through the shake at STOP.
    check_settings_flashes(ev)
    check_gentle_story(ev)
    stop = [e["t"] for e in ev if e["ev"] == "sound" and e.get("clip") == "suara_stop"]
    if not stop:
        fail("no shake at STOP")
    at = [e["pos"] for e in poses(ev, "camera_cutscene", stop[0], stop[0] + 1.0)]
    if len(at) < 2 or max(math.dist(p, at[0]) for p in at) > 0.01:
        fail(f"the camera on screen moved through the shake: {at[:4]}")


def check_flash_warning_story(ev):
    # The whole story after the warning's reduced flashes.
    check_flash_warning(ev)
    check_gentle_story(ev)


def check_gentle_story(ev):
    # No light changes by more than a tenth more than three times in any second, and the white
    # flash is slow and at half.
    here = os.path.dirname(os.path.abspath(__file__))
    sys.path.insert(0, here)
    import flash_limit
    for (scene, obj), samples in flash_limit.trace_lights_of(ev).items():
        n, at = flash_limit.worst_second(flash_limit.changes(samples, flash_limit.LIGHT_FLOOR))
        if n > 3:
            fail(f"{obj} changed by more than a tenth {n} times in the second from {at}")
    white = [(e["t"], e["intensity"]) for e in ev if e["ev"] == "light" and e["obj"] == "panel_putih"]
    if not white or max(v for _, v in white) > 0.5:
        fail(f"the white flash: {white[-1:] if white else 'none'}")


def texts(ev, obj):
    return [(e["t"], e["value"]) for e in ev if e["ev"] == "text" and e["obj"] == obj]


def check_dialog(ev, skipped, history_at, earlier_after):
    """Each press of next while a line types ((line, when, its delay) in `skipped`) shows it
    whole at once, and its next control still waits the line's delay; the history opened at
    `history_at` pauses the game, lists the lines said so far, each whole, the latest at the
    foot, goes back to earlier ones when scrolled after `earlier_after`, and closes with the
    game going on."""
    typed = texts(ev, "Text_dialognya")
    for line, pressed, delay in skipped:
        whole = next((t for t, v in typed if v == line), None)
        if whole is None:
            fail(f"the line {line!r} was never shown whole")
        before = [v for t, v in typed if t < whole and v and line.startswith(v)]
        if not before or len(before[-1]) > len(line) * 2 // 3 or abs(whole - pressed) > 0.05:
            fail(f"{line!r} did not come whole at the press at {pressed}: whole at {whole}, {before[-1:]!r} before it")
        shown = [t for t, v in actives(ev, "Text_next_dialog") + actives(ev, "Button_next_dialog") if v and t > whole]
        if not shown or abs(min(shown) - whole - delay) > 0.05:
            fail(f"the next control of {line!r} did not come its {delay} s after the whole line")
    opened = [t for t, v in actives(ev, "panel_riwayat") if v]
    closed = [t for t, v in actives(ev, "panel_riwayat") if not v and opened and t > opened[0]]
    if not opened or abs(opened[0] - history_at) > 0.1 or not closed:
        fail(f"the history opened at {opened} and closed at {closed}")
    scales = [(e["t"], e["value"]) for e in ev if e["ev"] == "time_scale"]
    if (opened[0], 0) not in scales or (closed[0], 1) not in scales:
        fail(f"the game did not stand still while the history was open: {scales[-3:]}")
    # The lines said so far, whole, in order: each line the dialog emptied its label after.
    said = []
    for i, (t, v) in enumerate(typed):
        if t > opened[0]:
            break
        if v and (i + 1 == len(typed) or typed[i + 1][1] == "" or typed[i + 1][0] > opened[0]):
            said.append(v)
    rows = {}
    for e in ev:
        if e["ev"] == "text" and e["obj"].startswith("Text_riwayat_baris_") and e["t"] == opened[0]:
            rows[int(e["obj"].rsplit("_", 1)[1])] = e["value"]
    listed = [rows[k] for k in sorted(rows)]
    if not listed or listed != said[len(said) - len(listed):]:
        fail(f"the history listed {listed}, not the last of the lines said {said}")
    later = [e["value"] for e in ev if e["ev"] == "text" and e["obj"] == "Text_riwayat_baris_0"
             and earlier_after < e["t"] < closed[0]]
    if not later or said.index(later[-1]) >= said.index(listed[0]):
        fail(f"scrolling back did not bring earlier lines: {later}")


def setting_changes(ev, after):
    return [(e["key"], e["value"]) for e in ev if e["ev"] == "setting" and e["t"] > after]


def saved_values(ev, keys):
    return {e["key"]: e["value"] for e in ev if e["ev"] == "store" and e.get("key") in keys}


def check_menu_settings_visit(ev, after, wanted, press, back):
    # The menu's settings opened, changed as `wanted` (reported and saved, nothing else), and
    # left again for the main panel; `press` and `back` name the controls for the messages.
    changes = setting_changes(ev, after)
    if changes != wanted:
        fail(f"the settings reported {changes}")
    saved = saved_values(ev, {k for k, _ in wanted})
    if saved != dict(wanted):
        fail(f"the store got {saved}")
    settings = [v for t, v in actives(ev, "panel_pengaturan") if t > after]
    if True not in settings or settings[-1] is not False:
        fail(f"{press} did not open the settings, or {back} did not close them: {settings}")
    main = actives(ev, "panel_tombol_utama_main_menu")
    if not main or main[-1][1] is not True:
        fail(f"{back} did not bring the main panel back")


def check_settings_keys(ev):
    # The keyboard alone: the arrows to Settings, Enter, the Picture page, camera shake off with
    # Space, brightness up, the frame rate on, Escape back to the main panel.
    check_menu_settings_visit(ev, 0, [("camera_shake", 0), ("brightness", 60), ("fps_overlay", 1)], "Enter", "Escape")


def check_settings_text(ev):
    # The mouse in the menu's settings: the Text page, text speed down to slow, text size up
    # twice to large, Back; then New Game and the first line of the story, as dialog_desktop
    # plays it. The line types at half the game's own pace (two frames a letter there, four
    # here) in the large letters.
    changes = [(k, v) for k, v in setting_changes(ev, 5.1) if k.startswith("text_")]
    if changes != [("text_speed", 1), ("text_size", 1), ("text_size", 2)]:
        fail(f"the settings reported {changes}")
    saved = saved_values(ev, {"text_speed", "text_size"})
    if saved != {"text_speed": 1, "text_size": 2}:
        fail(f"the store got {saved}")
    game = next(e["t"] for e in ev if e["ev"] == "scene" and e.get("name") == "scene_game_utama")
    fonts = {e["obj"]: e["value"] for e in ev if e["ev"] == "font" and e["t"] >= game}
    for obj in ("Text_dialognya", "text_terjemahan_video"):
        if fonts.get(obj) != 70:
            fail(f"{obj} got letters of {fonts.get(obj)} px, not the large 70")
    typed = [e for e in ev if e["ev"] == "text" and e["obj"] == "Text_dialognya" and e["t"] > game]
    start = next(i for i, e in enumerate(typed) if e["value"] == "")
    line = []
    for e in typed[start + 1:]:
        if e["value"] == "":
            break
        line.append(e)
    if len(line) < 5 or any(not b["value"].startswith(a["value"]) for a, b in zip(line, line[1:])):
        fail(f"the first line did not type letter by letter: {[e['value'] for e in line]}")
    gaps = sorted(b["t"] - a["t"] for a, b in zip(line, line[1:]))
    median = gaps[len(gaps) // 2]
    if not 0.06 <= median <= 0.075:
        fail(f"the first line typed a letter every {median:.3f} s, not every 0.067 s (slow)")


def check_settings_pad(ev):
    # The pad alone in the menu: the D-pad to Settings and A, the Text page, text speed up to
    # fast, text size up to medium, B back to the main panel.
    kinds = {k for e in replay_events("settings_pad_desktop") for k in e if k not in ("t", "down", "value")}
    if kinds - {"pad", "controller", "end"}:
        fail(f"the replay is not the pad alone: {sorted(kinds)}")
    check_menu_settings_visit(ev, 1, [("text_speed", 3), ("text_size", 1)], "A", "B")


def check_pause_keys(ev):
    # The keyboard alone in the pause panel: the frame rate on; walking forward on I (walking
    # back asked for a key too, and Escape cancelled it); then I walks and W no longer does.
    changes = setting_changes(ev, 1)
    if changes != [("fps_overlay", 1), ("key_walk_forward", "I")]:
        fail(f"the settings reported {changes}")
    saved = saved_values(ev, {"fps_overlay", "key_walk_forward", "key_walk_back"})
    if saved != {"fps_overlay": 1, "key_walk_forward": "I"}:
        fail(f"the store got {saved}")
    on = next(e["t"] for e in ev if e["ev"] == "setting" and e["key"] == "fps_overlay")
    if not any(e["ev"] == "text" and e["obj"] == "Text_fps" and on <= e["t"] < on + 0.5 for e in ev):
        fail("the frame rate did not show once its option was on")
    pause = [v for t, v in actives(ev, "panel_pause") if t > 1]
    if not pause or pause[-1] is not False:
        fail(f"Escape did not close the pause panel at the end: {pause}")
    i_down, i_up, w_down, w_up = [t for t, _ in key_times(ev)]
    def moved(t0, t1):
        body = poses(ev, "PlayerGame_PC", t0, t1)
        return math.dist(body[0]["pos"], body[-1]["pos"]) if len(body) > 1 else 0.0
    if moved(i_down, i_up + 0.3) < 0.5:
        fail(f"holding I walked {moved(i_down, i_up + 0.3):.2f} m")
    # (Once the walk on I has slowed to a stop.)
    if moved(w_down + 0.5, w_up) > 0.02:
        fail(f"W still walks: {moved(w_down + 0.5, w_up):.2f} m")


def key_times(ev):
    # The last hold of I and the hold of W, from the replay's own file.
    import os
    path = os.path.join(os.path.dirname(__file__), "..", "replays", "pause_keys_desktop.jsonl")
    with open(path, encoding="utf-8") as f:
        lines = [json.loads(line) for line in f if line.strip()][1:]
    holds = [(e["t"], e["down"]) for e in lines if e.get("key") in ("I", "W")]
    return holds[-4:]


def replay_events(name):
    here = os.path.dirname(os.path.abspath(__file__))
    return load(os.path.join(here, "..", "replays", name + ".jsonl"))[1:]


def check_pad_story(ev):
    # The whole game scene with a controller alone: each turn of the view by the right stick,
    # each interaction, line and answer by its buttons, back to the menu at the end.
    others = [e for e in replay_events("pad_story_desktop") if not ({"pad", "axis", "controller", "end"} & set(e))]
    if others:
        fail(f"the pad story has other input: {others[0]}")
    used = [e["value"] for e in ev if e["ev"] == "log" and e["value"].startswith("Q21-")]
    if used != ["Q21-ayah", "Q21-ayah", "Q21-Cube_pemuncul_ayah", "Q21-Cube_pemuncul_ayah", "Q21-ayah"]:
        fail(f"talked to and used {used}")
    asked = [t for t, v in actives(ev, "Panel_pilihan_jawaban") if v]
    if len(asked) != 5:
        fail(f"{len(asked)} questions came up, not 5")
    turns = [abs((b["yaw"] - a["yaw"] + 180) % 360 - 180) for a, b in zip(poses(ev, "Camera_PC"), poses(ev, "Camera_PC")[1:])]
    if not turns or max(turns) < 5:
        fail("the right stick never turned the view")
    if not any(e["ev"] == "text" and e["obj"] == "Text_game_over" for e in ev):
        fail("the story did not reach its headline")
    if [e for e in ev if e["ev"] == "scene"][-1]["name"] != "scene_menu_utama":
        fail("the south button at the end did not lead back to the menu")
    shakes = [e["t"] for e in ev if e["ev"] == "log" and e["value"].startswith("pad rumble ")]
    if len(shakes) < 3:
        fail(f"the bombs shook the pad {len(shakes)} times")


def check_pad_unplug(ev):
    # A controller pulled out while playing pauses; put back, its Start goes on.
    opened = [t for t, v in actives(ev, "panel_pause") if v and t > 0]
    closed = [t for t, v in actives(ev, "panel_pause") if not v and t > 0]
    if not any(10.0 <= t < 10.1 for t in opened):
        fail(f"pulling the controller out did not pause (the panel opened at {opened})")
    if not any(11.5 <= t < 11.6 for t in closed):
        fail(f"Start on the controller put back did not go on (the panel closed at {closed})")
    scales = [(e["t"], e["value"]) for e in ev if e["ev"] == "time_scale"]
    if not any(v == 0 and 10.0 <= t < 10.1 for t, v in scales):
        fail(f"the game did not stand still: {scales}")
    before = poses(ev, "Camera_PC", 9.1, 10.0)
    if len({p["yaw"] for p in before}) < 2:
        fail("the right stick did not turn the view before the controller went")
    after = poses(ev, "Camera_PC", 10.05, 12.5)
    if len({p["yaw"] for p in after}) > 1:
        fail("the stick held as the controller went still turns the view once the game goes on")



def scenes(ev):
    return [(e["t"], e["name"]) for e in ev if e["ev"] == "scene"]


def shown_in_turn(ev, names, after):
    # Each of the objects shown, one after the other, after `after`; the times they came.
    at, times = after, []
    for name in names:
        t = next((t for t, v in actives(ev, name) if v and t > at), None)
        if t is None:
            fail(f"{name} was not shown after {at:.2f} s (in turn: {names})")
        times.append(t)
        at = t
    return times


def check_offpath(ev):
    # A handheld session off the story's path: the stick and a look drag at once with Run held,
    # into the wardrobe and then the bed; the history opened and closed; the pause panel, every
    # page of its settings, a volume step, Back, Reset and Resume; then the pause panel's Main
    # Menu and New Game again.
    body = poses(ev, "PlayerGame_HP", 9.5, 16)
    if not body or max(p["pos"][0] for p in body) < 1.5:
        fail("the stick with Run held did not carry the body across to the wardrobe")
    if max(p["pos"][1] for p in body) > 0.05 or min(p["pos"][0] for p in body) < -2.3:
        fail("walking into the wardrobe and the bed lifted the body or let it out of the room")
    look = [p["yaw"] for p in poses(ev, "Camera_HP", 9.6, 11.8)]
    if len(set(look)) < 3:
        fail("the look thumb did not turn the view while the other thumb walked")
    history = [(round(t, 2), v) for t, v in actives(ev, "panel_riwayat") if t > 9]
    if [v for _, v in history] != [True, False]:
        fail(f"the history went {history}")
    pause = shown_in_turn(ev, ["panel_pause", "panel_pengaturan", "panel_page_text", "panel_page_picture",
                               "panel_page_controls", "panel_page_sound"], 17)
    if setting_changes(ev, pause[0]) [:1] != [("vol_master", 90)]:
        fail(f"the volume's minus reported {setting_changes(ev, pause[0])[:1]}")
    back = next((t for t, v in actives(ev, "panel_pause") if v and t > pause[-1]), None)
    scales = [(e["t"], e["value"]) for e in ev if e["ev"] == "time_scale" and e["t"] > 17]
    if back is None or not any(v == 1 and back < t < 23 for t, v in scales):
        fail(f"Back and Resume did not bring the game back: {scales}")
    if [n for t, n in scenes(ev) if t > 9] != ["scene_menu_utama", "scene_game_utama"]:
        fail(f"Main Menu and New Game went {scenes(ev)}")


def check_pad_menus(ev):
    # A controller alone through every menu: the language panel and back, the support panel and
    # back, New Game; in the game Start, Settings, its Controls page, B, Resume; Start again and
    # Main Menu.
    kinds = {k for e in replay_events("pad_menus_desktop") for k in e if k not in ("t", "down", "value")}
    if kinds - {"pad", "controller", "end"}:
        fail(f"the replay is not the pad alone: {sorted(kinds)}")
    shown_in_turn(ev, ["panel_tombol_pilih_bahasa", "panel_tombol_utama_main_menu", "panel_tombol_pilihan_support_me",
                       "panel_tombol_utama_main_menu"], 0)
    if [n for t, n in scenes(ev) if t > 0] != ["scene_game_utama", "scene_menu_utama"]:
        fail(f"New Game and the pause panel's Main Menu went {scenes(ev)}")
    game = scenes(ev)[1][0]
    shown_in_turn(ev, ["panel_pause", "panel_pengaturan", "panel_page_controls", "panel_pause"], game)
    scales = [v for e in ev if e["ev"] == "time_scale" and e["t"] > game + 1 for v in [e["value"]]]
    if scales[:4] != [0, 1, 0, 1]:
        fail(f"Start, Resume, Start and Main Menu stopped and started the game as {scales}")

CHECKS = {
    "pad_story_desktop": check_pad_story,
    "pad_unplug_desktop": check_pad_unplug,
    "pad_menus_desktop": check_pad_menus,
    "door_handheld": check_door,
    "two_thumbs_handheld": check_two_thumbs,
    "offpath_handheld": check_offpath,
    "jump_desktop": check_jump,
    "pause_desktop": check_pause,
    "slider_desktop": check_slider,
    "footsteps_handheld": check_footsteps,
    "settings_desktop": check_settings,
    "pause_settings_desktop": check_pause_settings,
    "settings_keys_desktop": check_settings_keys,
    "settings_text_desktop": check_settings_text,
    "settings_pad_desktop": check_settings_pad,
    "pause_keys_desktop": check_pause_keys,
    "fps_overlay_desktop": check_fps_overlay,
    "fps_overlay_flag": check_fps_overlay_flag,
    "wedge_handheld": check_wedge,
    "cutscene_handheld": check_cutscene,
    "flash_warning_desktop": check_flash_warning,
    "flash_warning_story": check_flash_warning_story,
    "settings_flashes_desktop": check_settings_flashes,
    "settings_flashes_story": check_settings_flashes_story,
    # Space and then a click while a line types; the history with L, the wheel and Escape.
    "dialog_desktop": lambda ev: check_dialog(
        ev, [("Tudo bem, querida, desculpe-me por ter gritado com você", 69.9, 2.5), ("Eu não conseguia dormir", 75.7, 0.5)],
        78.0, 78.45),
    # A tap on the box while a line types; the history with its button, a drag and Close.
    "dialog_handheld": lambda ev: check_dialog(
        ev, [("It's okay honey, I'm sorry for yelling at you", 70.55, 2.5)], 78.05, 78.45),
}

if __name__ == "__main__":
    CHECKS[sys.argv[1]](load(sys.argv[2]))
    print("ok " + sys.argv[1])
