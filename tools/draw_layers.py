#!/usr/bin/env python3
"""Draws the game's folders and what each links, from the build's own target graph.

    tools/draw_layers.py      writes docs/layers.dot and docs/layers.svg (needs Graphviz's dot)

CMake's --graphviz output lists every target and library; this keeps the game's libraries (one a
folder), the program, and the libraries the engine links, named plainly, and leaves out the
tests and the paths of the library files.
"""
import os
import re
import subprocess
import sys
import tempfile

top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

with tempfile.TemporaryDirectory() as build:
    subprocess.run(["cmake", "-S", top, "-B", build, "-DKAMAR_TESTS=OFF", f"--graphviz={build}/t.dot"],
                   check=True, stdout=subprocess.DEVNULL)
    text = open(f"{build}/t.dot").read()

labels = dict(re.findall(r'"(node\d+)" \[ label = "([^"]+)"', text))
edges = re.findall(r'"(node\d+)" -> "(node\d+)"', text)


def name(label):
    if label.startswith("PkgConfig::"):
        return label[len("PkgConfig::"):].lower().replace("_", "-")
    if label.startswith("/"):
        return None  # the file under an imported target
    if label.startswith("kamar_") or label == "kamar":
        return label
    return label.split("::")[-1].lower()


def ours(n):
    return n == "kamar" or (n.startswith("kamar_") and n not in ("kamar_bake", "kamar_video"))


kept = set()
links = set()
for a, b in edges:
    na, nb = name(labels[a]), name(labels[b])
    if not na or not nb or not ours(na):
        continue
    links.add((na, nb))
    kept.update((na, nb))

lines = ["digraph layers {", "  rankdir=TB; node [fontname=\"DejaVu Sans\", fontsize=11];",
         "  edge [color=\"#555555\"];"]
for n in sorted(kept):
    if ours(n):
        shape = "box, style=\"rounded,filled\", fillcolor=\"#f3e3c3\"" if n != "kamar_platform" else \
            "box, style=\"rounded,filled\", fillcolor=\"#c9dcf0\""
        label = n if n == "kamar" else n[len("kamar_"):] + "/"
    else:
        shape = "ellipse, style=filled, fillcolor=\"#eeeeee\""
        label = n
    lines.append(f'  "{n}" [label="{label}", shape={shape}];')
for a, b in sorted(links):
    lines.append(f'  "{a}" -> "{b}";')
lines.append("}")
dot_text = "\n".join(lines) + "\n"

docs = os.path.join(top, "docs")
open(os.path.join(docs, "layers.dot"), "w").write(dot_text)
try:
    subprocess.run(["dot", "-Tsvg", "-o", os.path.join(docs, "layers.svg")], input=dot_text, text=True, check=True)
except FileNotFoundError:
    sys.exit("draw_layers: Graphviz's dot is missing (apt-get install graphviz); docs/layers.dot is written")
print("wrote docs/layers.dot and docs/layers.svg")
