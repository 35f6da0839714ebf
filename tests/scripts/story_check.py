"""Checks a trace of a whole autoplayed story against the game's own texts.

    story_check.py TRACE TEXT_DIR LANG ANSWERS DEVICE

Reads the expected lines from the text files the game reads (assets/text/*.txt), works out
which version of each row the answers lead to, and checks that the trace shows them all, in
order, with their exact texts; and the questions, the comments, the attacks, the video, its
subtitles, the closing texts, "sudah_tamat" = 1 and the way back to the menu.
Prints what is missing and exits 1, or prints "ok".
"""
import json
import re
import sys

LANGS = ["en", "id", "pt"]
# The right answer of questions 1 to 3 (4 and 5 have one answer three times).
RIGHT = {1: "C", 2: "A", 3: "B"}
# The dialog that follows each question.
AFTER_QUESTION = {3: 1, 4: 2, 5: 3, 7: 4, 8: 5}


def sections(path):
    """[header] -> {key: value} in file order; '#' lines are comments."""
    out = []
    current = None
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = {"": line[1:-1]}
                out.append(current)
            elif current is not None and ": " in line:
                key, value = line.split(": ", 1)
                current[key] = value
            elif current is not None and line.endswith(":") and " " not in line:
                current[line[:-1]] = ""
    return out


def text_of(section, lang):
    if "all" in section:
        return section["all"]
    return section.get(LANGS[lang])


def main():
    trace_path, text_dir, lang, answers, device = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4], sys.argv[5]
    events = [json.loads(l) for l in open(trace_path, encoding="utf-8") if l.strip()]
    problems = []

    def values(obj, ev="text"):
        return [e.get("value") for e in events if e.get("ev") == ev and e.get("obj") == obj]

    def in_order(obj, expected, what):
        seen = values(obj)
        at = 0
        for i, want in enumerate(expected):
            while at < len(seen) and seen[at] != want:
                at += 1
            if at == len(seen):
                problems.append(f"{what} {i}: {want!r} never shown on {obj} (in order)")
                return
            at += 1

    # --- the quiz: the chosen labels and whether they were right ---
    quiz = {s[""]: s for s in sections(f"{text_dir}/quiz.txt")}
    chosen = {}
    right = {}
    for q in range(1, 6):
        labels = text_of(quiz[f"choices {q}"], lang).split(" | ")
        pick = "ABC".index(answers[q - 1])
        chosen[q] = labels[pick]
        right[q] = q not in RIGHT or RIGHT[q] == answers[q - 1]

    # --- every dialog row, the version the answers lead to ---
    lines = []
    for s in sections(f"{text_dir}/dialog.txt"):
        m = re.fullmatch(r"dialog (\d+) row (\d+)(?: (right|wrong))?", s[""])
        if not m:
            continue
        d, version = int(m.group(1)), m.group(3)
        if version:
            q = AFTER_QUESTION[d]
            if (version == "right") != right[q]:
                continue
            text = text_of(s, lang).replace("{jawabanku}", chosen[q])
        else:
            text = text_of(s, lang)
        lines.append(text)
    in_order("Text_dialognya", lines, "dialog line")

    # --- the questions and their choices ---
    question = text_of(quiz["question"], lang)
    if values("Text_pertanyaan").count(question) < 5:
        problems.append(f"the question {question!r} was not asked five times")
    # The keyed labels carry their key's hint (the game's own keys G, H and J); handheld devices
    # show the buttons' labels instead.
    hint = text_of(quiz["choice hint"], lang)
    for q in range(1, 6):
        labels = text_of(quiz[f"choices {q}"], lang).split(" | ")
        for k, abc in enumerate("ABC"):
            want = hint.replace("{key}", "GHJ"[k]).replace("{choice}", labels[k])
            if want not in values(f"Text_pilihan_{abc}"):
                problems.append(f"choice {abc} of question {q} ({want!r}) never shown")
            if device == "handheld" and labels[k] not in values(f"Text_button_pilihan_{abc}"):
                problems.append(f"button {abc} of question {q} ({labels[k]!r}) never shown")

    # --- the keepsakes' comments, and the prompt's names for what can be used ---
    for s in sections(f"{text_dir}/comments.txt"):
        want = text_of(s, lang).replace("{key}", "E")  # the game's own key to interact
        kind, _, key = s[""].partition(" ")
        if kind == "comment" and want not in values("Text_komentar"):
            problems.append(f"comment {s['']!r} ({want!r}) never shown")
        if kind == "name":
            if want not in values("nama_interaksinya"):
                problems.append(f"the prompt never named {key} as {want!r}")
            if key in values("nama_interaksinya"):
                problems.append(f"the prompt showed the scene's name {key!r}")
        if kind == "prompt" and key == device and want not in values("text_e_to_intract"):
            problems.append(f"the {device} prompt ({want!r}) never shown")

    # --- the attacks, the video and its subtitles ---
    clips = [e.get("clip") for e in events if e.get("ev") == "sound" and e.get("op") in ("play", "one_shot")]
    for attack in ("suara_serangan_1", "suara_serangan_2"):
        if attack not in clips:
            problems.append(f"the attack {attack} was never heard")
    if not any(e.get("ev") == "video" and e.get("op") == "play" for e in events):
        problems.append("the ending video never played")
    ending = sections(f"{text_dir}/ending.txt")
    subtitles = [text_of(s, lang) for s in ending if s[""].startswith("subtitle")]
    if lang != 0:
        in_order("text_terjemahan_video", [t for t in subtitles if t is not None], "subtitle")
    elif values("text_terjemahan_video"):
        problems.append("English has no subtitles, but some were shown")

    # --- the closing texts, the saved end and the way back ---
    messages = [text_of(s, lang) for s in ending if s[""].startswith("message")]
    in_order("Text_pesan_game_over", messages, "closing message")
    headline = text_of(next(s for s in ending if s[""] == "headline"), lang)
    if headline not in values("Text_game_over"):
        problems.append(f"the headline {headline!r} never shown")
    if not any(e.get("ev") == "store" and e.get("key") == "sudah_tamat" and e.get("value") == 1 for e in events):
        problems.append('"sudah_tamat" = 1 was never saved')
    scenes = [e.get("name") for e in events if e.get("ev") == "scene"]
    if "scene_game_utama" not in scenes or scenes[-1] != "scene_menu_utama":
        problems.append(f"the run did not end back in the menu after the game: scenes {scenes}")

    if problems:
        print("\n".join(problems))
        sys.exit(1)
    print(f"ok: {len(lines)} dialog lines")


if __name__ == "__main__":
    main()
