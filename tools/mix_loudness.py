#!/usr/bin/python3
"""Loudness of the game's mix, moment by moment (EBU R128, through FFmpeg's ebur128 filter).

    mix_loudness.py record KAMAR OUT_DIR [--lang N] [--answers XXXXX] [--seed N] [--full-only] [--check]
    mix_loudness.py measure MIX.wav TRACE.jsonl [--check]

`record` plays the whole story with the built-in player, headless, and has the game mix its
sound off line through OpenAL Soft's loopback device on the game's own clock (`--mix`): once
in full, and once for each group of sources alone (music, voice, effects, ambience), so the
music under a laugh is measured as it is, not guessed from the mix. The runs are the same run:
same seed, same steps, the same trace.

`measure` reads one recording with its trace (a real-time recording through the wave driver,
for example). Without the groups alone, what lies under a moment can only be read from the mix
in the two seconds before it (before any ducking, other sounds included): those columns are
shown, but the margins over them are not held by `--check`.

The report lists the music under dialog, each laugh and each of Daddy's imitations with what
sounds under it, the attacks, the night ambience of the opening, the loudest moment outside the
attacks and the true peak. `--check` holds the mix to its levels and exits 1 if any is missed:

  - laughs and imitations at least 6 LU above the music under them;
  - the quiz sounds at least 10 LU above the ambience under them;
  - the attacks the loudest moments of the whole run (short-term loudness);
  - the true peak at most -1 dBTP;
  - the room never silent: a quiet night ambience from the game scene's start.

Only Python's standard library and FFmpeg: it runs wherever the tests run.
"""
import argparse
import json
import math
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
SOUNDS = os.path.join(HERE, "..", "assets", "sounds")
GROUPS = ("music", "voice", "effects", "ambience")

SPEECH_OVER_MUSIC = 6.0     # LU
QUIZ_OVER_AMBIENCE = 10.0   # LU
TRUE_PEAK_MAX = -1.0        # dBTP
SILENT = -70.0              # LUFS: the absolute gate of R128; below it counts as nothing
AMBIENCE_RANGE = (-55.0, -32.0)   # LUFS: heard in a quiet room, yet quiet

LAUGH = re.compile(r"^suara_ketawa_")
IMITATION_SOURCE = "audio_ss_tebak_suara"
ATTACK = re.compile(r"^suara_serangan_")
MUSIC_SOURCE = "audio_ss_musik"
AMBIENCE_CLIP = re.compile(r"^suara_suasana_")
MUSIC_CLIP = re.compile(r"^musik_")
GAME_SCENE = "scene_game_utama"


# --- loudness of a file ----------------------------------------------------------------------

class Loudness:
    """The ebur128 readings of one file, every 100 ms: momentary (400 ms), short-term (3 s)
    and the true peak of the 100 ms (the louder channel)."""

    LINE = re.compile(r"t:\s*([\d.]+)\s+TARGET:.*?M:\s*(-?[\d.]+|-inf)\s+S:\s*(-?[\d.]+|-inf)"
                      r".*?FTPK:\s*(-?[\d.]+|-inf)\s+(-?[\d.]+|-inf)")

    def __init__(self, path):
        out = subprocess.run(["ffmpeg", "-nostats", "-hide_banner", "-loglevel", "verbose", "-i", path,
                              "-af", "ebur128=peak=true:framelog=verbose", "-f", "null", "-"],
                             capture_output=True, text=True)
        if out.returncode != 0:
            sys.exit(f"ffmpeg could not read {path}: {out.stderr.strip().splitlines()[-1:]}")
        self.t, self.m, self.s, self.tp = [], [], [], []
        for line in out.stderr.splitlines():
            g = self.LINE.search(line)
            if not g:
                continue
            num = [float(x) if x != "-inf" else -math.inf for x in g.groups()]
            self.t.append(num[0])
            self.m.append(num[1])
            self.s.append(num[2])
            self.tp.append(max(num[3], num[4]))
        if not self.t:
            sys.exit(f"ffmpeg gave no loudness readings for {path}")

    def _span(self, a, b, block):
        """Indices of the readings whose whole block lies in [a, b] (at least the one ending at b)."""
        idx = [i for i, t in enumerate(self.t) if a + block - 0.05 <= t <= b + 0.05]
        if not idx:
            idx = [min(range(len(self.t)), key=lambda i: abs(self.t[i] - max(b, a + block)))]
        return idx

    def window(self, a, b):
        """Loudness of [a, b]: the energy mean of the momentary blocks in it above the gate."""
        vals = [self.m[i] for i in self._span(a, b, 0.4) if self.m[i] > SILENT]
        if not vals:
            return -math.inf
        return 10 * math.log10(sum(10 ** (v / 10) for v in vals) / len(vals))

    def max_momentary(self, a, b):
        return max(self.m[i] for i in self._span(a, b, 0.4))

    def min_momentary(self, a, b):
        return min(self.m[i] for i in self._span(a, b, 0.4))

    def max_short(self, a, b):
        return max(self.s[i] for i in self._span(a, b, 3.0))

    def short_readings(self, a, b):
        return [(self.t[i], self.s[i]) for i in range(len(self.t)) if a + 3.0 - 0.05 <= self.t[i] <= b + 0.05]

    def true_peak(self, a=0.0, b=math.inf):
        vals = [p for t, p in zip(self.t, self.tp) if a <= t <= b + 0.1]
        return max(vals) if vals else -math.inf

    def end(self):
        return self.t[-1]


def power_sum(*levels):
    total = sum(10 ** (v / 10) for v in levels if v > -math.inf)
    return 10 * math.log10(total) if total > 0 else -math.inf


# --- the story from its trace ----------------------------------------------------------------

_lengths = {}


def clip_length(clip):
    if clip not in _lengths:
        path = os.path.join(SOUNDS, clip + ".ogg")
        out = subprocess.run(["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path],
                             capture_output=True, text=True)
        try:
            _lengths[clip] = float(out.stdout.strip())
        except ValueError:
            sys.exit(f"no length for the clip {clip} ({path})")
    return _lengths[clip]


class Story:
    def __init__(self, trace):
        self.events = [json.loads(line) for line in open(trace, encoding="utf-8")]
        sounds = [e for e in self.events if e.get("ev") == "sound" and e.get("op") in ("play", "one_shot")]
        self.game_start = next(e["t"] for e in self.events if e.get("ev") == "scene" and e.get("name") == GAME_SCENE)
        self.game_end = next((e["t"] for e in self.events if e.get("ev") == "scene" and e["t"] > self.game_start),
                             self.events[-1]["t"])
        video = [e["t"] for e in self.events if e.get("ev") == "video" and e.get("op") in ("play", "end")]
        self.video = (video[0], video[-1]) if len(video) >= 2 else None
        in_game = [e for e in sounds if self.game_start <= e["t"] < self.game_end]

        def moments(pick):
            return [(e["t"], e["t"] + clip_length(e["clip"]), e["clip"]) for e in in_game if pick(e)]

        self.laughs = moments(lambda e: LAUGH.match(e["clip"]) and e["op"] == "one_shot")
        self.imitations = moments(lambda e: e["source"] == IMITATION_SOURCE)
        self.attacks = moments(lambda e: ATTACK.match(e["clip"]))
        # What the music source plays when: (from, clip), and its volume over time.
        self.music_clips = [(e["t"], e["clip"]) for e in in_game if e["source"] == MUSIC_SOURCE and e["op"] == "play"]
        self.music_volume = [(e["t"], e["value"]) for e in self.events
                             if e.get("ev") == "volume" and e.get("source") == MUSIC_SOURCE
                             and self.game_start <= e["t"] < self.game_end]
        firsts = [e["t"] for e in in_game if e["source"] == MUSIC_SOURCE]
        # The opening: from the room's first second to the first thing the music source plays.
        self.opening = (self.game_start + 1.0, firsts[0] if firsts else self.game_start + 30.0)

    def music_clip_at(self, t):
        clip = None
        for at, c in self.music_clips:
            if at <= t:
                clip = c
        return clip

    def music_volume_at(self, t):
        v = 0.0
        for at, value in self.music_volume:
            if at > t:
                break
            v = value
        return v

    def music_under_dialog(self):
        """Stretches of the game scene before the video in which music (not an ambience) plays at
        the volume its fade-in ends at, with no other sound of the story on top."""
        end = self.video[0] if self.video else self.game_end
        busy = self.laughs + self.imitations + self.attacks
        spans, a = [], None
        t = self.game_start
        while t < end:
            clip = self.music_clip_at(t)
            steady = clip and MUSIC_CLIP.match(clip) and self.music_volume_at(t) >= 0.6
            free = not any(s - 0.5 <= t <= e + 1.0 for s, e, _ in busy)
            if steady and free:
                a = t if a is None else a
            elif a is not None:
                if t - a >= 3.0:
                    spans.append((a, t))
                a = None
            t += 0.1
        if a is not None and end - a >= 3.0:
            spans.append((a, end))
        return spans


# --- the report ------------------------------------------------------------------------------

def fmt(v):
    return "  silent" if v == -math.inf else f"{v:7.1f}"


class Report:
    def __init__(self, story, full, stems):
        self.story, self.full, self.stems = story, full, stems
        self.problems = []
        self.rows = []
        self.figures = {}

    def under(self, a, b):
        """(music, ambience) under [a, b], in LUFS."""
        if self.stems:
            music_stem = self.stems["music"].window(a, b)
            amb = self.stems["ambience"].window(a, b)
            clip = self.story.music_clip_at(a) or ""
            if AMBIENCE_CLIP.match(clip):
                return -math.inf, power_sum(music_stem, amb)
            return music_stem, amb
        # One recording: what played in the two seconds before the moment.
        before = self.full.window(max(0.0, a - 2.0), a)
        clip = self.story.music_clip_at(a) or ""
        if clip and MUSIC_CLIP.match(clip):
            return before, -math.inf
        return -math.inf, before

    def moment(self, a, b):
        return (self.stems["voice"] if self.stems else self.full).window(a, b)

    def run(self):
        s = self.story
        add = self.rows.append
        add("moment                          at (s)   loudness  music under  ambience under  margin"
            if self.stems else
            "moment                          at (s)   loudness  mix before   mix before      margin")

        for kind, items, need_music, need_amb in (("laugh", s.laughs, SPEECH_OVER_MUSIC, None),
                                                  ("imitation", s.imitations, SPEECH_OVER_MUSIC, QUIZ_OVER_AMBIENCE)):
            for a, b, clip in items:
                level = self.moment(a, b)
                music, amb = self.under(a, b)
                margins = []
                if not self.stems:  # what came before the moment: shown, not held
                    music = amb = power_sum(music, amb)
                    need_music = need_amb = -math.inf
                if music > -math.inf:
                    margins.append(level - music)
                    if level - music < need_music:
                        self.problems.append(f"{kind} {clip} at {a:.1f} s: {level - music:.1f} LU over the music under it, "
                                             f"not {need_music:.0f}")
                if need_amb is not None and amb > -math.inf:
                    margins.append(level - amb)
                    if level - amb < need_amb:
                        self.problems.append(f"{kind} {clip} at {a:.1f} s: {level - amb:.1f} LU over the ambience under "
                                             f"it, not {need_amb:.0f}")
                margin = min(margins) if margins else math.inf
                add(f"{kind + ' ' + clip:30s} {a:7.1f}   {fmt(level)}   {fmt(music)}      {fmt(amb)}       "
                    f"{'   -' if margin == math.inf else f'{margin:5.1f}'}")
                self.figures.setdefault(kind, []).append({"clip": clip, "at": a, "lufs": level, "music": music,
                                                          "ambience": amb})

        spans = s.music_under_dialog()
        music_src = self.stems["music"] if self.stems else self.full
        if spans:
            levels = [music_src.window(a, b) for a, b in spans]
            shorts = [music_src.max_short(a, b) for a, b in spans]
            add(f"{'music under dialog':30s} {spans[0][0]:7.1f}   {fmt(power_sum(*levels) - 10 * math.log10(len(levels)))}"
                f"   (short-term at most {max(shorts):.1f})")
            self.figures["music_under_dialog"] = {"lufs": power_sum(*levels) - 10 * math.log10(len(levels)),
                                                  "short_term_max": max(shorts)}

        attack_max = []
        for a, b, clip in s.attacks:
            st = self.full.max_short(a, b)
            attack_max.append(st)
            add(f"{'attack ' + clip:30s} {a:7.1f}   {fmt(self.full.window(a, b))}   short-term at most {st:.1f}, "
                f"true peak {self.full.true_peak(a, b):.1f} dBTP")
            self.figures.setdefault("attack", []).append({"clip": clip, "at": a, "lufs": self.full.window(a, b),
                                                          "short_term_max": st})
        if not s.attacks:
            self.problems.append("no attack was heard")

        # The loudest short-term reading outside the attacks (3 s blocks touching an attack are its).
        spans_attack = [(a, b + 3.0) for a, b, _ in s.attacks]
        others = [(t, v) for t, v in zip(self.full.t, self.full.s)
                  if not any(a <= t <= b for a, b in spans_attack)]
        if others:
            t_loud, loud = max(others, key=lambda x: x[1])
            add(f"{'loudest outside the attacks':30s} {t_loud - 3.0:7.1f}   short-term {loud:.1f}")
            self.figures["loudest_elsewhere"] = {"at": t_loud - 3.0, "short_term": loud}
            if attack_max and min(attack_max) <= loud:
                self.problems.append(f"the attacks are not the loudest moments: {min(attack_max):.1f} LUFS short-term "
                                     f"at most, against {loud:.1f} at {t_loud - 3.0:.1f} s")

        # The opening: the ambience alone where the groups are apart, else the mix (steps and
        # clicks included); silence is looked for in the mix.
        a, b = s.opening
        amb = (self.stems["ambience"] if self.stems else self.full).window(a, b)
        quietest = self.full.min_momentary(a, b)
        add(f"{'ambience of the opening':30s} {a:7.1f}   {fmt(amb)}   (the mix's momentary at least "
            f"{fmt(quietest).strip()})")
        self.figures["opening_ambience"] = {"from": a, "to": b, "lufs": amb, "momentary_min": quietest}
        if quietest <= SILENT:
            self.problems.append(f"the room falls silent between {a:.1f} and {b:.1f} s (momentary {quietest:.1f})")
        lo, hi = AMBIENCE_RANGE
        if not lo <= amb <= hi:
            self.problems.append(f"the opening's ambience is {amb:.1f} LUFS, not between {lo:.0f} and {hi:.0f}")

        whole = self.full.window(s.game_start, s.game_end)
        add(f"{'the game scene, integrated':30s} {s.game_start:7.1f}   {fmt(whole)}")
        self.figures["game_scene"] = whole
        peak = self.full.true_peak()
        add(f"{'true peak':30s} {'':7s}   {peak:7.1f} dBTP")
        self.figures["true_peak"] = peak
        if peak > TRUE_PEAK_MAX:
            self.problems.append(f"the true peak is {peak:.1f} dBTP, above {TRUE_PEAK_MAX:.0f}")
        return self


def record(kamar, out_dir, lang, answers, seed, groups=GROUPS):
    os.makedirs(out_dir, exist_ok=True)
    runs = {}
    for name in ("full",) + groups:
        # A fresh store each time: a finished game starts the menu otherwise, later.
        shutil.rmtree(os.path.join(out_dir, "data-" + name), ignore_errors=True)
        cmd = [kamar, "--headless", "--autoplay", "--lang", str(lang), "--answers", answers, "--seed", str(seed),
               "--data-dir", os.path.join(out_dir, "data-" + name), "--mix", os.path.join(out_dir, name + ".wav"),
               "--trace", os.path.join(out_dir, name + ".jsonl"), "--max-seconds", "3600"]
        if name != "full":
            cmd += ["--mix-groups", name]
        runs[name] = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for name, p in runs.items():
        _, err = p.communicate()
        if p.returncode != 0:
            sys.exit(f"the {name} run failed ({p.returncode}): {err.strip()}")
    # The runs must be one run, or the groups do not line up with the mix.
    sounds = [[line for line in open(os.path.join(out_dir, n + ".jsonl"), encoding="utf-8") if '"ev":"sound"' in line]
              for n in ("full",) + groups]
    if any(s != sounds[0] for s in sounds[1:]):
        sys.exit("the runs of the groups played their sounds at other times than the full run")
    return os.path.join(out_dir, "full.wav"), os.path.join(out_dir, "full.jsonl"), {
        g: os.path.join(out_dir, g + ".wav") for g in groups}


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = ap.add_subparsers(dest="mode", required=True)
    r = sub.add_parser("record")
    r.add_argument("kamar")
    r.add_argument("out_dir")
    r.add_argument("--lang", type=int, default=0)
    r.add_argument("--answers", default="CABAA")
    r.add_argument("--seed", type=int, default=1)
    r.add_argument("--full-only", action="store_true",
                   help="one run, the whole mix only (as measure does: the margins are shown, not held)")
    m = sub.add_parser("measure")
    m.add_argument("mix")
    m.add_argument("trace")
    for p in (r, m):
        p.add_argument("--check", action="store_true")
        p.add_argument("--json", help="also write the figures to this file")
    args = ap.parse_args()

    if args.mode == "record":
        mix, trace, stem_paths = record(args.kamar, args.out_dir, args.lang, args.answers, args.seed,
                                        () if args.full_only else GROUPS)
    else:
        mix, trace, stem_paths = args.mix, args.trace, {}
    story = Story(trace)
    full = Loudness(mix)
    stems = {g: Loudness(p) for g, p in stem_paths.items()}
    rep = Report(story, full, stems).run()
    print("\n".join(rep.rows))
    if args.json:
        with open(args.json, "w", encoding="utf-8") as f:
            json.dump(rep.figures, f, indent=1, default=lambda v: None)
    if rep.problems:
        print("\nthe mix misses its levels:" if args.check else "\nmissed:")
        for p in rep.problems:
            print("  " + p)
        if args.check:
            sys.exit(1)
    elif args.check:
        print("\nthe mix holds its levels")


if __name__ == "__main__":
    main()
