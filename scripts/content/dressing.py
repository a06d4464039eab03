# Generates the scene dressing's shared content: the reindeer gait clips (content/Clips/Reindeer/),
# the reindeer gait and menu button animators (content/Animators/), and the templates under
# content/Dressing/ (the night sky of the start and menu scenes, its snow crystals, the tap
# marker) and content/Props/Snowplough.json (run by `make content`).
import json, math, os, random

import output
CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")

def write(path, doc):
    output.write(path.removesuffix(".json"), doc)

def r(v): return round(v, 3)

# ---- reindeer gaits --------------------------------------------------------------------------
# The three reindeer models share their legs, hooves, tail and ears: the clips fit all of them.
MESH = json.load(open(os.path.join(CONTENT, "Showroom/Meshes/Male Reindeer.json")))["object"]
PARTS = {c["name"]: c for c in MESH["children"]}
for kind in ("Female", "White"):
    other = {c["name"]: c for c in json.load(open(os.path.join(CONTENT, f"Showroom/Meshes/{kind} Reindeer.json")))["object"]["children"]}
    for name in ("Tail", "Left Ear", "Right Ear") + tuple(n for n in PARTS if "Leg" in n or "Hoof" in n):
        assert other[name].get("position") == PARTS[name].get("position"), (kind, name)

HIP = 0.66  # legs hang from here: a swing turns leg and hoof about the hip

def leg_curves(leg, swing):
    """Curves for one leg and its hoof swinging by swing(t) degrees (t in clip seconds)."""
    lp = PARTS[f"{leg} Leg"]["position"]
    hp = PARTS[f"{leg} Hoof"]["position"]
    keys_leg, keys_hoof, rot = [], [], []
    for t, a in swing:
        th = math.radians(a)
        dl, dh = HIP - lp[1], HIP - hp[1]
        keys_leg.append([r(t), [lp[0], r(HIP - dl * math.cos(th)), r(lp[2] - dl * math.sin(th))]])
        keys_hoof.append([r(t), [hp[0], r(HIP - dh * math.cos(th)), r(hp[2] - dh * math.sin(th))]])
        rot.append([r(t), [r(a), 0, 0]])
    return [{"path": f"{leg} Leg", "position": keys_leg, "rotation": rot},
            {"path": f"{leg} Hoof", "position": keys_hoof, "rotation": rot}]

def wave(length, amplitude, phase, keys=8, bias=0.0):
    return [(length * k / keys, bias + amplitude * math.sin(2 * math.pi * (k / keys + phase))) for k in range(keys + 1)]

def gait(name, length, amplitude, phases, tail=0.0):
    curves = []
    for leg, phase in phases.items():
        curves += leg_curves(leg, wave(length, amplitude, phase))
    if tail:
        p = PARTS["Tail"]["position"]
        curves.append({"path": "Tail", "position": [[r(t), [r(p[0] + v), p[1], p[2]]] for t, v in wave(length, tail, 0.0)]})
    return {"clip": {"name": name, "length": length, "wrapMode": "Loop", "curves": curves}}

def ear_flick(side, at, length):
    p = PARTS[f"{side} Ear"]
    z = p["rotation"][2]
    sign = 1 if z > 0 else -1
    keys = [[0, [0, 0, z]], [r(at), [0, 0, z]], [r(at + 0.1), [0, 0, z + sign * 30]], [r(at + 0.25), [0, 0, z]], [r(length), [0, 0, z]]]
    return {"path": f"{side} Ear", "rotation": keys}

def tail_swish(at, length, width=0.05):
    p = PARTS["Tail"]["position"]
    keys = [[0, p], [r(at), p], [r(at + 0.15), [width, p[1], p[2]]], [r(at + 0.3), [-width, p[1], p[2]]],
            [r(at + 0.45), p], [r(length), p]]
    return {"path": "Tail", "position": keys}

def idle(name, length, curves):
    return {"clip": {"name": name, "length": length, "wrapMode": "Loop", "curves": curves}}

REST = {leg: [(0, 0)] for leg in ("Front Left", "Front Right", "Back Left", "Back Right")}

def rest_legs():
    out = []
    for leg in REST:
        out += leg_curves(leg, [(0, 0)])
    return out

clips = {
    # Four beats: each leg in turn.
    "walk": gait("walk", 1.0, 18, {"Back Left": 0.0, "Front Left": 0.25, "Back Right": 0.5, "Front Right": 0.75}, 0.02),
    # Diagonal pairs together.
    "trot": gait("trot", 0.6, 24, {"Front Left": 0.0, "Back Right": 0.0, "Front Right": 0.5, "Back Left": 0.5}, 0.03),
    # Front pair, then back pair, reaching far.
    "run": gait("run", 0.45, 34, {"Front Left": 0.0, "Front Right": 0.08, "Back Left": 0.5, "Back Right": 0.58}, 0.04),
    # Each model has an idle of its own: ears, tail and a shift of weight.
    "idle1 for forth": idle("idle1 for forth", 3.0, rest_legs() + [ear_flick("Left", 0.6, 3.0), ear_flick("Right", 2.0, 3.0), tail_swish(1.2, 3.0)]),
    "idle1": idle("idle1", 2.6, [c for leg in ("Front Left", "Front Right") for c in leg_curves(leg, [(0, 0), (0.8, 0), (1.2, -6), (1.8, -6), (2.2, 0), (2.6, 0)])]
                  + leg_curves("Back Left", [(0, 0)]) + leg_curves("Back Right", [(0, 0)]) + [tail_swish(0.4, 2.6, 0.04)]),
    "idle 1 for second": idle("idle 1 for second", 3.4, rest_legs() + [ear_flick("Right", 0.5, 3.4), ear_flick("Left", 0.8, 3.4), tail_swish(2.2, 3.4, 0.06)]),
}
for name, doc in clips.items():
    write(f"Clips/Reindeer/{name}.json", doc)

# The animated gait of the mission team: "Speed" 0 stands, 1 walks, 2 trots, 3 gallops.
gaits = [("Idle", "Reindeer/idle1", 1.0), ("Walk", "Reindeer/walk", 1.0), ("Trot", "Reindeer/trot", 1.0), ("Gallop", "Reindeer/run", 1.1)]
write("Animators/Reindeer Gait.json", {"controller": {
    "parameters": [{"name": "Speed", "type": "Int", "default": 0}],
    "states": [{"name": n, "clip": c, "speed": s} for n, c, s in gaits],
    "anyState": [{"to": n, "when": [f"Speed == {i}"], "duration": 0.15} for i, (n, _, _) in enumerate(gaits)],
    "default": "Idle"}})

# ---- menu buttons ------------------------------------------------------------------------------
def scale_clip(name, keys, wrap="Once"):
    return {"name": name, "length": keys[-1][0], "wrapMode": wrap, "curves": [{"path": "", "scale": [[t, [s, s, 1]] for t, s in keys]}]}

write("Animators/Menu Button.json", {"controller": {
    "parameters": [{"name": "Pressed", "type": "Trigger"}, {"name": "Release", "type": "Trigger"}],
    "states": [
        {"name": "Normal", "clip": scale_clip("normal", [[0, 1], [1, 1]], "Loop")},
        {"name": "Pressed", "clip": scale_clip("pressed", [[0, 1], [0.08, 0.92]])},
        {"name": "Released", "clip": scale_clip("released", [[0, 0.92], [0.1, 1.05], [0.2, 1]]),
         "transitions": [{"to": "Normal", "exitTime": 1.0}]}],
    "anyState": [{"to": "Pressed", "when": ["Pressed"]}, {"to": "Released", "when": ["Release"]}],
    "default": "Normal"}})

# ---- the night sky of the start and menu scenes --------------------------------------------------
write("Dressing/Snow Crystal.json", {"object": {"name": "Snow Crystal", "components": [
    {"type": "SpriteRenderer", "sprite": "Star", "color": "#D8E6FFE0", "size": [0.9, 0.9], "billboard": True, "additive": True},
    {"type": "AsteroidBeltOrbit", "spriteRenderer": "Snow Crystal"}]}})

rng = random.Random(12)
# A belt of crystals wheeling round a centre high over the forest, tilted towards the viewer so
# that it reads as a band across the sky.
belt_centre = [0, 12, 42]
belt = [
    {"name": "Crystal Belt", "position": belt_centre, "rotation": [-78, 0, 0], "components": [
        {"type": "AsteroidBelt", "asteroidCount": 110, "asteroids": ["Star", "Spark", "Star", "Snowflake", "Spark"],
         "asteroidTemplate": "Dressing/Snow Crystal", "startPoint": "Night Sky/Belt Start",
         "minSpeed": 3, "maxSpeed": 6, "minSpread": [-3, -1.2], "maxSpread": [3, 1.2]}]},
    {"name": "Belt Start", "position": [belt_centre[0] + 24, belt_centre[1], belt_centre[2]]},
]
# Soft clouds far off, drifting either way; big snowflakes hanging nearer, turning slowly.
clouds = []
for i in range(12):
    x = -60 + i * 11 + rng.uniform(-4, 4)
    clouds.append({"name": f"Cloud {i + 1}", "position": [r(x), r(rng.uniform(8, 15)), r(rng.uniform(45, 60))], "components": [
        {"type": "SpriteRenderer", "sprite": "Soft", "color": "#B4C4E458", "size": [r(rng.uniform(14, 22)), r(rng.uniform(4, 6.5))], "billboard": True},
        {"type": "ParralaxItem", "minDirection": [-0.35, 0, 0], "maxDirection": [0.35, 0.02, 0], "rotationAxis": [0, 0, 1], "rotationSpeed": 0}]})
flakes = []
for i in range(22):
    flakes.append({"name": f"Flake {i + 1}", "position": [r(rng.uniform(-11, 11)), r(rng.uniform(1.5, 7.5)), r(rng.uniform(4, 14))],
                   "rotation": [0, 0, r(rng.uniform(0, 360))], "components": [
        {"type": "SpriteRenderer", "sprite": "Snowflake", "color": "#FFFFFFB0", "size": [r(rng.uniform(0.25, 0.6))] * 2, "billboard": False},
        {"type": "ParralaxItem", "minDirection": [-0.12, -0.1, 0], "maxDirection": [0.12, 0.05, 0], "rotationAxis": [0, 0, 1],
         "rotationSpeed": r(rng.choice([-1, 1]) * rng.uniform(12, 40))}]})
write("Dressing/Night Sky.json", {"object": {"name": "Night Sky", "children": belt + [
    {"name": "Clouds", "children": clouds}, {"name": "Flakes", "children": flakes}]}})

# ---- the tap marker of the walk-around ----------------------------------------------------------
write("Dressing/Tap Marker.json", {"object": {"name": "Tap Marker", "children": [
    {"name": "Ring", "position": [0, 0.03, 0], "rotation": [90, 0, 0], "components": [
        {"type": "SpriteRenderer", "sprite": "Ring", "color": "#FFE14DFF", "size": [0.9, 0.9], "billboard": False, "additive": True}]},
    {"name": "Sparkle", "components": [
        {"type": "ParticleSystem", "looping": False, "duration": 0.3, "burstCount": 12, "rateOverTime": 0, "startLifetime": 0.45,
         "startSpeed": 1.6, "startSize": 0.18, "emitShape": "Sphere", "radius": 0.2, "startColor": "#FFE14DFF",
         "endColor": "#FFFFFF00", "additive": True, "simulationSpace": "World"}]}]}})

# ---- the shuttling snowplough -------------------------------------------------------------------
# It runs out from the roadside and back (the level gives it its ObjectMover); a sleigh that
# touches its blade is shoved along the plough's forward axis. Its trigger is low, so only the
# sleigh's runners meet it.
def box(name, pos, size, color, rot=None):
    o = {"name": name, "position": pos, "components": [{"type": "MeshRenderer", "shape": "box", "size": size, "color": color}]}
    if rot: o["rotation"] = rot
    return o

def plough_clip(name, length, curves, wrap="Loop"):
    return {"name": name, "length": length, "wrapMode": wrap, "curves": curves}

body_y = 0.75
for clip_name, clip in {
        "idle": plough_clip("plough idle", 0.5, [{"path": "Body", "position": [[0, [0, body_y, 0]], [0.25, [0, body_y + 0.03, 0]], [0.5, [0, body_y, 0]]]}]),
        "blade up": plough_clip("plough blade up", 2.0, [{"path": "Blade", "position": [[0, [0, 0.45, 1.1]], [0.4, [0, 0.7, 1.1]], [1.6, [0, 0.7, 1.1]], [2.0, [0, 0.45, 1.1]]]}]),
        "drive": plough_clip("plough drive", 0.4, [
            {"path": "Body", "position": [[0, [0, body_y, 0]], [0.1, [0.02, body_y + 0.05, 0]], [0.2, [0, body_y, 0]], [0.3, [-0.02, body_y + 0.05, 0]], [0.4, [0, body_y, 0]]]},
            {"path": "Blade", "position": [[0, [0, 0.45, 1.1]], [0.4, [0, 0.45, 1.1]]]}]),
    }.items():
    write(f"Clips/Plough/{clip_name}.json", {"clip": clip})
# The level adds the ObjectMover: where each plough runs to depends on the road beside it.
write("Props/Snowplough.json", {"object": {"name": "Snowplough", "components": [
    {"type": "Rigidbody", "isKinematic": True, "useGravity": False},
    {"type": "BoxCollider", "isTrigger": True, "center": [0, 0.5, 0.4], "size": [2.4, 1.0, 2.2]},
    {"type": "Animation", "playAutomatically": False}],
    "children": [
        {"name": "Body", "position": [0, body_y, 0], "children": [
            box("Cab", [0, 0.45, -0.35], [1.3, 0.8, 1.1], "#E8A317"),
            box("Chassis", [0, -0.15, 0], [1.6, 0.45, 2.0], "#C98A10"),
            box("Window", [0, 0.55, 0.21], [1.1, 0.4, 0.02], "#9FC7E8"),
            box("Left Track", [-0.72, -0.5, 0], [0.3, 0.4, 2.1], "#2B2B2B"),
            box("Right Track", [0.72, -0.5, 0], [0.3, 0.4, 2.1], "#2B2B2B"),
            {"name": "Beacon", "position": [0, 0.93, -0.35], "components": [
                {"type": "MeshRenderer", "shape": "sphere", "size": [0.22, 0.18, 0.22], "sides": 8, "color": "#FF0000"},
                {"type": "flasher", "speed": 1.5}]}]},
        {"name": "Blade", "position": [0, 0.45, 1.1], "children": [
            box("Plate", [0, 0, 0], [2.4, 0.7, 0.12], "#C8322D", [-12, 0, 0]),
            box("Edge", [0, -0.32, 0.05], [2.4, 0.08, 0.16], "#3C3F45")]},
        {"name": "Snow Spray", "position": [0, 0.2, 1.3], "components": [
            {"type": "ParticleSystem", "emitShape": "Box", "boxSize": [2.2, 0.2, 0.2], "startSpeed": 1.5, "angle": 30,
             "startLifetime": 0.6, "startSize": 0.25, "rateOverTime": 18, "gravityModifier": 0.5, "startColor": "#FFFFFFD0",
             "simulationSpace": "World"}]}]}})
print("ok")
