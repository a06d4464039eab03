# Writes the settings panel into content/scenes/1.json, the main menu, which is otherwise authored
# by hand: the darkening overlay and the panel at the end of the menu's canvas, the object that
# runs them, the Settings button opening the panel, and the menu music left to the panel (it
# starts only when the saved "Music" says so). Run by `make content`, after the generators it
# builds on; it reads the hand-made menu from the repository.
import json
import os

import output
import settings_panel

SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "scenes", "1.json")
CANVAS = "Menu Canvas"
PANEL = "Settings Panel"

with open(SCENE) as f:
    scene = json.load(f)
objects = scene["objects"]


def named(children, name):
    return next(o for o in children if o["name"] == name)


def put(children, replacement, after=None):
    """Replaces the object of that name, or adds it (after `after`, else at the end)."""
    names = [o["name"] for o in children]
    if replacement["name"] in names:
        children[names.index(replacement["name"])] = replacement
    elif after in names:
        children.insert(names.index(after) + 1, replacement)
    else:
        children.append(replacement)


def put_last(children, replacement):
    """Moves the object of that name to the end, or adds it there: the overlay darkens every panel
    drawn before it, and the settings panel sits on top of it."""
    children[:] = [o for o in children if o["name"] != replacement["name"]]
    children.append(replacement)


canvas = named(objects, CANVAS)
overlay, panel = settings_panel.panel(CANVAS, PANEL, [
    {"target": "Menu Controller", "call": "Close", "arg": {"object": f"{CANVAS}/{PANEL}"}}])
put_last(canvas["children"], overlay)
put_last(canvas["children"], panel)
put(objects, settings_panel.controller(CANVAS, PANEL), after=CANVAS)

settings_button = named(named(canvas["children"], "Main Menu")["children"], "Settings Button")
settings_button.pop("active", None)
for c in settings_button["components"]:
    if c["type"] == "Button":
        c["onClick"] = [{"target": "Menu Controller", "call": "Open", "arg": {"object": f"{CANVAS}/{PANEL}"}}]

for c in named(objects, "BackgroundMusic")["components"]:
    if c["type"] == "AudioSource":
        c["playOnAwake"] = False

out = os.path.join(output.ROOT, "scenes", "1.json")
os.makedirs(os.path.dirname(out), exist_ok=True)
with open(out, "w") as f:
    json.dump(scene, f, indent=1)
    f.write("\n")
print("ok")
