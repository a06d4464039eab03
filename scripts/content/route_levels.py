# Generates content/Levels/2.json .. 5.json: roads with boost loops, checkpoints, route arrows,
# a camera zone, obstacles, gifts and a drop spot (levels 3 and 5 with DeliveryTriggerNew and
# their own level-complete panel, levels 4 and 5 with troublemakers). Run by `make content`.
import math

import output

LOOP = {"radius": 10, "width": 8, "shift": 9, "segments": 96}
# Where a loop's boost zone reaches, in the loop's frame (entry at the origin heading +Z): metres of
# run-up before it, and its sides.
BOOST = {"runup": 8, "left": -6, "right": 2}

from roads import at, gift_spot, length, offset, r, smooth, start_line
from level_dressing import beacon, guide_star, herd, plough, start_sparkle
from scenery import dress
def mesh(shape, color, **kw): return dict({"type": "MeshRenderer", "shape": shape, "color": color}, **kw)

class Route:
    """The road as pieces: smooth stretches joined by loops (each loop heads +Z; its exit lane runs
    `shift` metres to the right of its entry)."""
    def __init__(self, stretches):
        self.stretches = [smooth(s) for s in stretches]
        self.loops = []  # entry points
        for a, b in zip(self.stretches, self.stretches[1:]):
            entry, exit_ = a[-1], b[0]
            assert abs(exit_[0] - entry[0] - LOOP["shift"]) < 1e-6 and abs(exit_[1] - entry[1]) < 1e-6, (entry, exit_)
            self.loops.append(entry)
        self.line = [p for s in self.stretches for p in s]  # the loops are jumps in the flat line
        self.L = sum(length(s) for s in self.stretches)
        # Arc length (along the stretches) at which each loop is entered.
        self.loop_s, acc = [], 0
        for st in self.stretches[:-1]:
            acc += length(st)
            self.loop_s.append(acc)

    def clear_of_loops(self, s, before=75, after=40):
        return all(not (ls - before < s < ls + after) for ls in self.loop_s)

    def at(self, s):
        for st in self.stretches:
            l = length(st)
            if s <= l: return at(st, s)
            s -= l
        return at(self.stretches[-1], length(self.stretches[-1]))

def level(n, stretches, limit, gifts, obstacles, checkpoints, camera_at, new_trigger=False, troublemakers=0, ploughs=(), herd_at=None):
    name = f"Level {n}"
    route = Route(stretches)
    kids = []
    line = start_line(route.at)
    (sx, sz), h0 = line
    kids.append({"name": "MissionController", "components": [
        {"type": "MissionController", "countdownTime": limit, "SpawnPoint": f"{name}/SpawnPoint"}]})
    kids.append({"name": "SpawnPoint", "position": [r(sx), 0.6, r(sz)], "rotation": [0, r(math.degrees(h0)), 0]})
    kids.append(start_sparkle([r(sx), 0.6, r(sz)]))
    kids.append({"name": "Road", "children": [
        {"name": f"Stretch {i + 1}", "components": [mesh("road", "#8CA5CA", width=9, points=[[r(p[0]), 0.04, r(p[1])] for p in st])]}
        for i, st in enumerate(route.stretches)]})
    # Poles along both sides.
    poles = []
    for i, s in enumerate(range(10, int(route.L) - 20, 30)):
        p, h = route.at(s)
        if any(abs(p[0] - e[0]) < 25 and -25 < p[1] - e[1] < 25 for e in route.loops): continue
        for side in (-1, 1):
            q = offset(p, h, side * 5.8)
            poles.append({"name": f"Pole {i}{'L' if side < 0 else 'R'}", "position": [r(q[0]), 0.8, r(q[1])],
                          "components": [mesh("cylinder", "#D42A2A" if i % 2 else "#F4F8FF", size=[0.15, 1.6, 0.15], sides=6)]})
    kids.append({"name": "Poles", "children": poles})
    # Loops: the track itself and, from 18 m before it to just past its exit, the boost zone.
    loops = []
    for i, e in enumerate(route.loops):
        loops.append({"name": f"Loop {i + 1}", "position": [r(e[0]), 0, r(e[1])], "children": [
            {"name": "Track", "components": [dict(mesh("loop", "#B8C7DD"), **LOOP), dict({"type": "MeshCollider"}, shape="loop", **LOOP)]},
            # The boost zone: from a short run-up to about three quarters of the way up, where the
            # loop has drifted past its right side. The sleigh goes over the top and comes out on
            # the normal tuning instead of being shot out at three times its top speed.
            {"name": "Boost", "components": [
                {"type": "SpeedChangerForLoop"},
                {"type": "BoxCollider", "isTrigger": True, "center": [(BOOST["right"] + BOOST["left"]) / 2, 11, (11 - BOOST["runup"]) / 2],
                 "size": [BOOST["right"] - BOOST["left"], 24, 11 + BOOST["runup"]]}]},
            {"name": "Glow", "position": [0, 0.06, -BOOST["runup"] / 2], "components": [mesh("box", "#FF7A1AC0", size=[6, 0.04, BOOST["runup"]])]}]})
    kids.append({"name": "Loops", "children": loops})
    # Checkpoints facing along the road, with one route arrow each past the first.
    cps, arrows = [], []
    # One just past each loop, so that a crash after it does not mean going round again.
    checkpoints = sorted([c for c in checkpoints if route.clear_of_loops(c, 130, 60)] + [ls + 45 for ls in route.loop_s])
    for i, s in enumerate(checkpoints):
        p, h = route.at(s)
        cps.append({"name": f"CheckPoint {i + 1}", "template": "Route/CheckPoint", "position": [r(p[0]), 0, r(p[1])],
                    "rotation": [0, r(math.degrees(h)), 0]})
    for i, s in enumerate([25] + [c + 25 for c in checkpoints]):
        p, h = route.at(min(s, route.L - 5))
        arrows.append({"name": f"Arrow {i + 1}", "template": "Route/Arrow", "position": [r(p[0]), 0, r(p[1])],
                       "rotation": [0, r(math.degrees(h)), 0]})
    kids.append({"name": "CheckPoints", "children": cps})
    kids.append({"name": "RouteArrows", "components": [
        {"type": "AudioSource", "clip": "Arrow", "playOnAwake": False, "volume": 0.6},
        {"type": "arrowsProcessor", "arrowObject": f"{name}/RouteArrows/Arrows"}],
        "children": [{"name": "Arrows", "children": arrows}]})
    # The camera zone: a fixed camera beside a stretch of road that watches the sleigh go by.
    p, h = route.at(camera_at)
    q = offset(p, h, 16)
    cam = f"{name}/CameraZone"
    kids.append({"name": "CameraZone", "position": [r(p[0]), 0, r(p[1])], "rotation": [0, r(math.degrees(h)), 0], "components": [
        {"type": "CameraPosChange", "_VMainCamera": f"{cam}/ZoneCamera", "_VirtualCamera": f"{cam}/Fixed"},
        {"type": "BoxCollider", "isTrigger": True, "center": [0, 2, 0], "size": [14, 5, 50]}], "children": [
        {"name": "ZoneCamera", "active": False, "components": [
            {"type": "Camera", "depth": 1, "fieldOfView": 55, "farClipPlane": 1500}, {"type": "CameraBrain", "blendTime": 0.4}]},
        {"name": "Fixed", "active": False, "position": [16, 7, 10], "components": [{"type": "VirtualCamera", "priority": 20}]},
        {"name": "Post", "position": [16, 3, 10], "components": [mesh("cylinder", "#555A66", size=[0.3, 6, 0.3], sides=6)]}]})
    gobjs = []
    gifts = [g for g in gifts if route.clear_of_loops(g[0], 25, 15)]
    for i, (s, side) in enumerate(gifts):
        q, h = gift_spot(route.at, line, s, side)
        gobjs.append({"name": f"Gift {i + 1}", "template": "Props/Gift" if i % 3 else "Props/Green Gift",
                      "position": [r(q[0]), 1.2, r(q[1])], "rotation": [0, r(math.degrees(h) + 25 * i), 0]})
    kids.append({"name": "Gifts", "children": gobjs})
    obs = []
    obstacles = [o for o in obstacles if route.clear_of_loops(o[0], 90, 40)]
    for i, (s, side, kind) in enumerate(obstacles):
        p, h = route.at(s)
        q = offset(p, h, side)
        obs.append({"name": f"{kind} {i + 1}", "template": f"Props/{kind}", "position": [r(q[0]), 0, r(q[1])],
                    "rotation": [0, r(math.degrees(h)), 0]})
    kids.append({"name": "Obstacles", "children": obs})
    movers = []
    for i, (s, side) in enumerate(p for p in ploughs if route.clear_of_loops(p[0], 90, 40)):
        p, h = route.at(s)
        movers.append(plough(f"{name}/Ploughs/Snowplough {i + 1}", p, h, side))
    if movers:
        kids.append({"name": "Ploughs", "children": movers})
    kids.append(guide_star())
    if herd_at:
        kids.append(herd(*herd_at))
    end, he = route.at(route.L)
    kids.append(drop_spot(name, end, he, new_trigger, troublemakers))
    kids.append({"name": "Cinema", "components": [{"type": "Canvas", "sortingOrder": 5}], "children": [
        {"name": "Bars", "active": False, "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}], "children": [
            {"name": "Top", "components": [{"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 90]},
                                           {"type": "Image", "color": "#000000FF", "raycastTarget": False}]},
            {"name": "Bottom", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 90]},
                                              {"type": "Image", "color": "#000000FF", "raycastTarget": False}]}]}]})
    if troublemakers:
        kids.append(fight_ui(name))
    if new_trigger:
        kids.append(complete_panel(name, last=(n == 5)))
    # The autopilot's way: each stretch's centre line; a loop is the jump between two stretches.
    way = []
    for st in route.stretches:
        way += [[r(p[0]), 0, r(p[1])] for p in st[::2]] + [[r(st[-1][0]), 0, r(st[-1][1])]]
    way.append([r(end[0] + math.sin(he) * 8), 0, r(end[1] + math.cos(he) * 8)])
    kids.append({"name": "AutopilotRoute", "components": [{"type": "AutopilotRoute", "waypoints": way}]})
    return {"object": {"name": name, "children": kids}}, route, len(gifts), len(obstacles), len(checkpoints)

def santa_on_foot():
    return {"name": "SantaStanding", "template": "Route/Santa On Foot", "active": False, "position": [1.8, 0, -9]}

def drop_spot(name, end, he, new_trigger, troublemakers):
    hx, hz = end[0] + math.sin(he) * 16, end[1] + math.cos(he) * 16
    drop = f"{name}/DropSpot"
    # A drop spot of the newer kind switches its own camera on; the older kind shows the whole
    # timeline object (camera included) only for the delivery.
    cine = f"{drop}/CineCam" if new_trigger else f"{drop}/Victory/CineCam"
    victory_tracks = [
        {"type": "Animation", "target": cine, "start": 0, "clip": {
            "name": "victory camera", "length": 5, "curves": [{"path": "",
                "position": [[0, [9, 3.2, -20]], [2.5, [6, 2.6, -13]], [5, [3, 2.2, -8.5]]],
                "rotation": [[0, [6, -22, 0]], [2.5, [4, -20, 0]], [5, [2, -18, 0]]]}]}},
        {"type": "Animation", "target": f"{drop}/SantaStanding", "start": 0.8, "clip": {
            "name": "santa to the door", "length": 3.6, "curves": [{"path": "",
                "position": [[0, [1.8, 0, -9]], [1.2, [1.2, 0.15, -7]], [2.4, [0.6, 0, -5]], [3.6, [0, 0.1, -3.4]]],
                "rotation": [[0, [0, -20, 0]], [3.6, [0, 0, 0]]]}]}},
        {"type": "Signal", "at": 0.8, "events": [{"target": f"{drop}/SantaStanding", "call": "Running"}]},
        {"type": "Signal", "at": 4.4, "events": [{"target": f"{drop}/SantaStanding", "call": "Idle"}]}]
    if troublemakers:
        victory_tracks.append({"type": "Activation", "target": f"{name}/FightUi", "active": [[1.0, 6.0]], "postPlayback": "Inactive"})
    duration = 6 if troublemakers else 5
    camera = {"name": "CineCam", "position": [9, 3.2, -20], "components": [
        {"type": "Camera", "depth": 2, "fieldOfView": 50, "farClipPlane": 1500}]}
    children = [
        {"name": "House", "template": "Props/House"},
        {"name": "Marker", "position": [0, 0.08, -9], "components": [mesh("cylinder", "#FFD54AC0", size=[7, 0.12, 3.5], sides=24)],
         "children": [{"name": "Sparkle", "components": [
             {"type": "ParticleSystem", "emitShape": "Box", "boxSize": [6, 0.2, 3], "startSpeed": 1.2, "angle": 5,
              "startLifetime": 1.5, "startSize": 0.25, "rateOverTime": 25, "startColor": "#FFE14DFF", "additive": True}]}]},
        {"name": "Kids", "active": not new_trigger, "children": [
            {"name": "Child 1", "template": "Props/Child", "position": [-1.6, 0, -3.8], "rotation": [0, 180, 0]},
            {"name": "Child 2", "template": "Props/Child", "position": [1.5, 0, -3.9], "rotation": [0, 170, 0], "scale": 0.85},
            {"name": "Child 3", "template": "Props/Child", "position": [-2.6, 0, -4.5], "rotation": [0, 200, 0], "scale": 0.9}]},
        santa_on_foot(),
        beacon(),
        {"name": "Victory", "components": [
            {"type": "PlayableDirector", "playOnAwake": False, "wrapMode": "Hold", "duration": duration, "tracks": victory_tracks}],
         "children": [] if new_trigger else [camera]}]
    if new_trigger:
        children.append(dict(camera, active=False))
    if troublemakers:
        bad = []
        for i in range(troublemakers):
            # Within reach of Santa all along his walk to the door (last one processed decides).
            x = [-1.5, 3.5, 2.2][i % 3]
            z = [-6.5, -5.5, -4.2][i % 3]
            bad.append({"name": f"Troublemaker {i + 1}", "template": "Route/Troublemaker", "position": [x, 0, z],
                        "rotation": [0, [120, 240, 0][i % 3], 0],
                        "components": [{"type": "BadBoyController", "_SantaStanding": f"{drop}/SantaStanding"}]})
        children.append({"name": "Troublemakers", "children": bad})
    if new_trigger:
        children.append({"name": "Gift", "active": False, "template": "Props/Gift", "position": [0.4, 0.5, -3.2]})
        children.append({"name": "Trigger", "position": [0, 0, -9], "components": [
            {"type": "DeliveryTriggerNew", "_dropSpot": f"{drop}/Marker", "_gameCompleted": f"{name}/Complete/Panel",
             "_SantaStanding": f"{drop}/SantaStanding", "_Gift": f"{drop}/Gift", "CineMAINcam": cine,
             "_Kids": f"{drop}/Kids", "BackBlackImage": f"{name}/Cinema/Bars", "_directorVictory": f"{drop}/Victory"},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [9, 3, 5]}]})
    else:
        children.append({"name": "Trigger", "position": [0, 0, -9], "components": [
            {"type": "DeliveryTrigger", "_dropSpot": f"{drop}/Marker", "_SantaStanding": f"{drop}/SantaStanding",
             "BackBlackImage": f"{name}/Cinema/Bars", "_directorVictory": f"{drop}/Victory"},
            {"type": "BoxCollider", "isTrigger": True, "center": [0, 1.5, 0], "size": [9, 3, 5]}]})
    return {"name": "DropSpot", "position": [r(hx), 0, r(hz)], "rotation": [0, r(math.degrees(he)), 0], "children": children}

def rect(amin, amax, pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(amin), "anchorMax": list(amax), "anchoredPosition": list(pos),
            "sizeDelta": list(size), "pivot": list(pivot)}

def button(bname, label, pos, calls, color="#2FA84FFF", size=(300, 70), press=None, release=None):
    b = {"type": "Button"}
    if calls: b["onClick"] = calls
    if press: b["onPress"] = press
    if release: b["onRelease"] = release
    return {"name": bname, "components": [rect((0.5, 0.5), (0.5, 0.5), pos, size), {"type": "Image", "color": color}, b],
            "children": [{"name": "Label", "components": [rect((0, 0), (1, 1)),
                          {"type": "Text", "text": label, "fontSize": 30, "color": "#FFFFFFFF", "alignment": "MiddleCenter"}]}]}

def fight_ui(name):
    santa = f"{name}/DropSpot/SantaStanding"
    return {"name": "FightUi", "active": False, "components": [{"type": "Canvas", "sortingOrder": 6}], "children": [
        {"name": "Holder", "components": [rect((1, 0), (1, 0), (-170, 170), (220, 220))], "children": [
            button("FightButton", "FIGHT!", (0, 0), None, "#C8102EFF", (200, 200),
                   press=[{"target": santa, "call": "ButtonPressed"}], release=[{"target": santa, "call": "ButtonUnpressed"}])]}]}

def complete_panel(name, last):
    menus = f"{name}/Complete"
    btns = []
    y = 40
    if not last:
        btns.append(button("NextButton", "Next level", (0, y), [{"target": menus, "call": "Next"}])); y -= 90
    btns.append(button("RestartButton", "Play again", (0, y), [{"target": menus, "call": "_Restart"}], "#1E88E5FF")); y -= 90
    btns.append(button("MenuButton", "Main menu", (0, y), [{"target": menus, "call": "_mainmenu"}], "#8E24AAFF")); y -= 90
    btns.append(button("RateButton", "Rate us", (0, y), [{"target": menus, "call": "OnClickRatesUs"}], "#F9A825FF", (220, 60)))
    title = "All gifts delivered!" if last else "Delivered!"
    message = "Merry Christmas! That was the last house." if last else "The children got their gifts."
    return {"name": "Complete", "components": [{"type": "Canvas", "sortingOrder": 20},
                                               {"type": "utilityButtons", "RateButton": f"{menus}/Panel/Box/RateButton"}], "children": [
        {"name": "Panel", "active": False, "components": [rect((0, 0), (1, 1)), {"type": "Image", "color": "#00000099"}, {"type": "Modal"}], "children": [
            {"name": "Box", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (560, 560)), {"type": "Image", "color": "#16324FEE"}], "children": [
                {"name": "Title", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 220), (520, 60)),
                                                 {"type": "Text", "text": title, "fontSize": 44, "color": "#FFD54AFF", "alignment": "MiddleCenter"}]},
                {"name": "Message", "components": [rect((0.5, 0.5), (0.5, 0.5), (0, 150), (520, 50)),
                                                   {"type": "Text", "text": message, "fontSize": 26, "color": "#FFFFFFFF", "alignment": "MiddleCenter"}]}] + btns}]}]}

def straight_to(x, z): return [(x, z - 90), (x, z - 60), (x, z - 30), (x, z)]
def straight_from(x, z): return [(x, z), (x, z + 30), (x, z + 60), (x, z + 90)]
S = LOOP["shift"]

LEVELS = {
    2: dict(stretches=[[(0, 0), (0, 90), (25, 170), (35, 230)] + straight_to(35, 340),
                       straight_from(35 + S, 340) + [(20, 470), (-30, 560), (-45, 650), (-15, 740), (15, 820), (20, 880)]],
            limit=130, checkpoints=[150, 330, 560, 760], camera_at=470, ploughs=[(190, 1), (600, -1)], herd_at=(-35, 60),
            obstacles=[(120, 4.0, "Rock"), (230, -4.0, "Snowman"), (470, 4.0, "Log Pile"), (540, -4.0, "Rock"),
                       (640, 4.0, "Snowman"), (720, 0, "Rock"), (820, -4.0, "Log Pile")]),
    3: dict(stretches=[[(0, 0), (0, 80), (-30, 160), (-40, 220)] + straight_to(-40, 320),
                       straight_from(-40 + S, 320) + [(0, 450), (40, 540), (45, 600)] + straight_to(45, 700),
                       straight_from(45 + S, 700) + [(40, 830), (0, 920), (-20, 1000), (-15, 1050)]],
            limit=150, checkpoints=[140, 310, 500, 690, 880], camera_at=520, new_trigger=True, ploughs=[(160, -1), (520, 1)],
            obstacles=[(110, 4.0, "Rock"), (200, -4.2, "Snowman"), (420, 4.0, "Log Pile"), (480, -4.0, "Rock"),
                       (560, 0, "Snowman"), (780, 4.0, "Rock"), (860, -4.0, "Log Pile"), (950, 4.0, "Snowman")]),
    4: dict(stretches=[[(0, 0), (0, 100), (35, 190), (40, 250)] + straight_to(40, 350),
                       straight_from(40 + S, 350) + [(10, 480), (-50, 560), (-80, 650), (-75, 710)] + straight_to(-75, 810),
                       straight_from(-75 + S, 810) + [(-40, 940), (0, 1030), (10, 1120), (0, 1200)]],
            limit=165, checkpoints=[150, 340, 540, 800, 980, 1100], camera_at=620, troublemakers=2, herd_at=(-40, 100),
            obstacles=[(100, 4.0, "Rock"), (190, -4.2, "Snowman"), (260, 4.0, "Log Pile"), (440, -4.0, "Rock"),
                       (520, 4.0, "Snowman"), (600, 0, "Log Pile"), (680, -4.0, "Rock"), (890, 4.0, "Snowman"),
                       (960, -4.0, "Rock"), (1050, 4.0, "Log Pile"), (1130, 0, "Snowman")]),
    5: dict(stretches=[[(0, 0), (0, 90), (-35, 170), (-45, 230)] + straight_to(-45, 330),
                       straight_from(-45 + S, 330) + [(0, 450), (50, 530), (60, 600)] + straight_to(60, 700),
                       straight_from(60 + S, 700) + [(40, 820), (-10, 900), (-30, 960)] + straight_to(-30, 1060),
                       straight_from(-30 + S, 1060) + [(0, 1180), (30, 1270), (25, 1350)]],
            limit=200, checkpoints=[140, 320, 500, 690, 860, 1050, 1220], camera_at=900, new_trigger=True, troublemakers=3,
            obstacles=[(100, 4.0, "Rock"), (170, -4.2, "Snowman"), (250, 4.0, "Log Pile"), (420, -4.0, "Rock"),
                       (480, 4.0, "Snowman"), (560, 0, "Log Pile"), (620, -4.0, "Rock"), (800, 4.0, "Snowman"),
                       (870, -4.0, "Rock"), (940, 4.0, "Log Pile"), (1150, -4.0, "Snowman"), (1230, 4.0, "Rock"),
                       (1300, 0, "Log Pile")]),
}

for n, plan in LEVELS.items():
    route = Route(plan["stretches"])
    gifts = [(s, 0 if i % 3 else (1.5 if i % 2 else -1.5)) for i, s in enumerate(range(40, int(route.L) - 20, 45))]
    # No gift inside a loop's reach (the sleigh flies past at boost speed).
    doc, route, ng, no, nc = level(n, plan["stretches"], plan["limit"], gifts, plan["obstacles"], plan["checkpoints"], plan["camera_at"],
                       plan.get("new_trigger", False), plan.get("troublemakers", 0), plan.get("ploughs", ()), plan.get("herd_at"))
    props = dress(doc, seed=n)
    output.write(f"Levels/{n}", doc)
    print(f"Level {n}: road {round(route.L)} m, {len(route.loops)} loops at {[round(x) for x in route.loop_s]}, {ng} gifts, "
          f"{no} obstacles, {nc} checkpoints, limit {plan['limit']} s, {props} props of scenery")
