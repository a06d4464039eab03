# Generates content/Levels/1.json and content/Levels/Tutorial.json (run by `make content`).
import math

import output

from roads import at, gift_spot, offset, smooth, start_line
from roads import length as polyline_length, r as r1
from level_dressing import beacon, guide_star, plough, start_sparkle
from scenery import dress

def level(name, control, gifts, obstacles, limit, road_width=10, drop_extra=(), ploughs=()):
    pts = smooth(control)
    L = polyline_length(pts)
    children = []
    line = start_line(lambda s: at(pts, s))
    (sx, sz), h0 = line
    children.append({"name": "MissionController", "components": [
        {"type": "MissionController", "countdownTime": limit, "SpawnPoint": f"{name}/SpawnPoint"}]})
    children.append({"name": "SpawnPoint", "position": [r1(sx), 0.6, r1(sz)], "rotation": [0, r1(math.degrees(h0)), 0]})
    children.append(start_sparkle([r1(sx), 0.6, r1(sz)]))
    children.append({"name": "Road", "components": [
        {"type": "MeshRenderer", "shape": "road", "width": road_width, "color": "#8CA5CA",
         "points": [[r1(p[0]), 0.04, r1(p[1])] for p in pts]}]})
    # Snow banks and marker poles along both sides.
    poles = []
    for i, s in enumerate(range(10, int(L) - 20, 28)):
        p, h = at(pts, s)
        for side in (-1, 1):
            q = offset(p, h, side * (road_width / 2 + 1.2))
            poles.append({"name": f"Pole {i}{'L' if side < 0 else 'R'}", "position": [r1(q[0]), 0.8, r1(q[1])],
                          "components": [{"type": "MeshRenderer", "shape": "cylinder", "size": [0.15, 1.6, 0.15], "sides": 6,
                                          "color": "#D42A2A" if i % 2 else "#F4F8FF"}]})
    children.append({"name": "Poles", "children": poles})
    gift_objs = []
    for i, (s, side) in enumerate(gifts):
        q, h = gift_spot(lambda d: at(pts, d), line, s, side)
        gift_objs.append({"name": f"Gift {i + 1}", "template": "Props/Gift" if i % 3 else "Props/Green Gift",
                          "position": [r1(q[0]), 1.2, r1(q[1])], "rotation": [0, r1(math.degrees(h) + 25 * i), 0]})
    children.append({"name": "Gifts", "children": gift_objs})
    obs = []
    for i, (s, side, kind) in enumerate(obstacles):
        p, h = at(pts, s)
        q = offset(p, h, side)
        obs.append({"name": f"{kind} {i + 1}", "template": f"Props/{kind}", "position": [r1(q[0]), 0, r1(q[1])],
                    "rotation": [0, r1(math.degrees(h)), 0]})
    children.append({"name": "Obstacles", "children": obs})
    movers = []
    for i, (s, side) in enumerate(ploughs):
        p, h = at(pts, s)
        movers.append(plough(f"{name}/Ploughs/Snowplough {i + 1}", p, h, side, rest=road_width / 2 + 6.5, reach=road_width / 2 + 1.1))
    if movers:
        children.append({"name": "Ploughs", "children": movers})
    children.append(guide_star())

    # The drop spot: a house with a chimney past the end of the road, children waiting at the door.
    end, he = at(pts, L)
    hx, hz = end[0] + math.sin(he) * 16, end[1] + math.cos(he) * 16
    deg = r1(math.degrees(he))
    drop = f"{name}/DropSpot"
    children.append({"name": "DropSpot", "position": [r1(hx), 0, r1(hz)], "rotation": [0, deg, 0], "children": [
        {"name": "House", "template": "Props/House", "rotation": [0, 0, 0]},
        {"name": "Trigger", "position": [0, 0, -9], "components": [
            {"type": "DeliveryTrigger", "_dropSpot": f"{drop}/Marker", "_SantaStanding": f"{drop}/SantaStanding",
             "BackBlackImage": f"{name}/Cinema/Bars", "_directorVictory": f"{drop}/Victory"},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [9, 3, 5]}]},
        {"name": "Marker", "position": [0, 0.08, -9], "components": [
            {"type": "MeshRenderer", "shape": "cylinder", "size": [7, 0.12, 3.5], "sides": 24, "color": "#FFD54AC0"}],
         "children": [{"name": "Sparkle", "components": [
             {"type": "ParticleSystem", "emitShape": "Box", "boxSize": [6, 0.2, 3], "startSpeed": 1.2, "angle": 5,
              "startLifetime": 1.5, "startSize": 0.25, "rateOverTime": 25, "startColor": "#FFE14DFF", "additive": True}]}]},
        {"name": "Kids", "children": [
            {"name": "Child 1", "template": "Props/Child", "position": [-1.6, 0, -3.8], "rotation": [0, 180, 0]},
            {"name": "Child 2", "template": "Props/Child", "position": [1.5, 0, -3.9], "rotation": [0, 170, 0], "scale": 0.85},
            {"name": "Child 3", "template": "Props/Child", "position": [-2.6, 0, -4.5], "rotation": [0, 200, 0], "scale": 0.9}]},
        {"name": "SantaStanding", "template": "Props/Santa Standing", "active": False, "position": [1.8, 0, -9]},
        {"name": "Victory", "components": [
            {"type": "PlayableDirector", "playOnAwake": False, "wrapMode": "Hold", "duration": 5, "tracks": [
                {"type": "Animation", "target": f"{drop}/Victory/CineCam", "start": 0, "clip": {
                    "name": "victory camera", "length": 5, "curves": [{"path": "",
                        "position": [[0, [9, 3.2, -20]], [2.5, [6, 2.6, -13]], [5, [3, 2.2, -8.5]]],
                        "rotation": [[0, [6, -22, 0]], [2.5, [4, -20, 0]], [5, [2, -18, 0]]]}]}},
                {"type": "Animation", "target": f"{drop}/SantaStanding", "start": 0.8, "clip": {
                    "name": "santa to the door", "length": 3.6, "curves": [{"path": "",
                        "position": [[0, [1.8, 0, -9]], [1.2, [1.2, 0.15, -7]], [2.4, [0.6, 0, -5]], [3.6, [0, 0.1, -3.4]]],
                        "rotation": [[0, [0, -20, 0]], [3.6, [0, 0, 0]]]}]}},
            ]}],
         "children": [{"name": "CineCam", "position": [9, 3.2, -20], "components": [
             {"type": "Camera", "depth": 2, "fieldOfView": 50, "farClipPlane": 1500}]}]},
        beacon(),
    ] + list(drop_extra)})
    children.append({"name": "Cinema", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        {"name": "Bars", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                            "sizeDelta": [0, 90]}, {"type": "Image", "color": "#000000FF", "raycastTarget": False}]},
            {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                               "sizeDelta": [0, 90]}, {"type": "Image", "color": "#000000FF", "raycastTarget": False}]}]}]})
    # The autopilot's way: the road's centre line, then into the drop spot.
    way = [[r1(p[0]), 0, r1(p[1])] for p in pts[::2]]
    way.append([r1(end[0] + math.sin(he) * 8), 0, r1(end[1] + math.cos(he) * 8)])
    children.append({"name": "AutopilotRoute", "components": [{"type": "AutopilotRoute", "waypoints": way}]})
    return {"object": {"name": name, "children": children}}, L

def add_route_markers(doc, name, pts, checkpoints):
    """Checkpoints facing along the road and the chain of guide arrows (one past each checkpoint)."""
    kids = doc["object"]["children"]
    cps, arrows = [], []
    for i, s in enumerate(checkpoints):
        p, h = at(pts, s)
        cps.append({"name": f"CheckPoint {i + 1}", "template": "Route/CheckPoint", "position": [r1(p[0]), 0, r1(p[1])],
                    "rotation": [0, r1(math.degrees(h)), 0]})
    for i, s in enumerate([25] + [c + 25 for c in checkpoints]):
        p, h = at(pts, s)
        arrows.append({"name": f"Arrow {i + 1}", "template": "Route/Arrow", "position": [r1(p[0]), 0, r1(p[1])],
                       "rotation": [0, r1(math.degrees(h)), 0]})
    kids.append({"name": "CheckPoints", "children": cps})
    kids.append({"name": "RouteArrows", "components": [
        {"type": "AudioSource", "clip": "Arrow", "playOnAwake": False, "volume": 0.6},
        {"type": "arrowsProcessor", "arrowObject": f"{name}/RouteArrows/Arrows"}],
        "children": [{"name": "Arrows", "children": arrows}]})

def make_tutorial_end(doc):
    """The tutorial's drop spot ends the practice run instead of delivering: back to the menu."""
    drop = next(c for c in doc["object"]["children"] if c["name"] == "DropSpot")
    trigger = next(c for c in drop["children"] if c["name"] == "Trigger")
    trigger["name"] = "FinalTrigger"
    next(c for c in drop["children"] if c["name"] == "Victory")["active"] = False  # no delivery cinematic here
    trigger["components"] = [
        {"type": "AudioSource", "clip": "HoHoHo", "playOnAwake": False},
        {"type": "TutorialFinalTrigger", "AS": "Tutorial/DropSpot/FinalTrigger"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [12, 3, 6]}]

control1 = [(0, 0), (0, 120), (25, 200), (70, 265), (88, 345), (55, 425), (0, 490), (-35, 570), (-25, 650), (10, 720), (30, 780)]
pts = smooth(control1)
L1 = polyline_length(pts)
gifts1 = [(s, 0 if i % 3 else (1.5 if i % 2 else -1.5)) for i, s in enumerate(range(40, int(L1) - 20, 44))]
obst1 = [(95, 4.0, "Rock"), (165, -4.2, "Snowman"), (240, 4.2, "Log Pile"), (300, 0, "Snowman"), (370, -4.0, "Rock"),
         (450, 4.2, "Snowman"), (525, -4.2, "Log Pile"), (600, 0, "Rock"), (680, 4.0, "Snowman"), (745, -4.0, "Rock")]
# Ploughs off the shoulder, clear of the obstacles in the middle of the road.
doc, L = level("Level 1", control1, gifts1, obst1, 120, ploughs=[(62, 1), (410, -1), (640, 1)])
add_route_markers(doc, "Level 1", pts, [130, 330, 520, 700])
props = dress(doc, seed=1)
output.write("Levels/1", doc)
print("Level 1 road", round(L), "m,", len(gifts1), "gifts,", len(obst1), "obstacles,", props, "props of scenery")

controlT = [(0, 0), (0, 110), (20, 200), (20, 260)]
ptsT = smooth(controlT)
LT = polyline_length(ptsT)
giftsT = [(s, 0) for s in range(50, int(LT) - 20, 45)]
doc, L = level("Tutorial", controlT, giftsT, [], 300, road_width=12)
add_route_markers(doc, "Tutorial", ptsT, [120])
make_tutorial_end(doc)
props = dress(doc, seed=0)
output.write("Levels/Tutorial", doc)
print("Tutorial road", round(L), "m,", len(giftsT), "gifts,", props, "props of scenery")
