# Generates content/Ads/Flythrough.json: the scenery of the house video ad, a still copy of
# level 1 in its snowfield (the meshes and lights only: nothing in it plays, collides or
# counts), far off the game's own scenes, with the camera's way above the road.
# Run by `make content` after levels.py and scene2.py, whose output it reads.
import json, math, os

import output

CONTENT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content")
KEEP = {"MeshRenderer", "Light"}  # what a still picture needs
OFFSET = [10000, 0, 0]            # out of sight of every scene's own cameras

def load(path):
    with open(os.path.join(CONTENT, path + ".json")) as f:
        return json.load(f)

def still(o):
    """A copy of an object with its templates written out and only its visible parts kept."""
    if o.get("active", True) is False:
        return None
    if "template" in o:
        t = still(load(o["template"])["object"])
        if t is None:
            return None
        for k in ("name", "position", "rotation", "scale"):
            if k in o:
                t[k] = o[k]
        o = dict(t, children=t.get("children", []))
    out = {k: o[k] for k in ("name", "position", "rotation", "scale") if k in o}
    comps = [c for c in o.get("components", []) if c["type"] in KEEP]
    if comps:
        out["components"] = comps
    kids = [k for k in (still(c) for c in o.get("children", [])) if k is not None]
    if kids:
        out["children"] = kids
    return out if comps or kids else None

level = load("Levels/1")["object"]
parts = [still(c) for c in level["children"] if c["name"] in ("Road", "Poles", "Gifts", "Obstacles", "DropSpot", "CheckPoints", "Scenery")]
env = next(o for o in load("scenes/2")["objects"] if o["name"] == "EnvironmentStuff")
parts.append(still(env))

# The camera's way: above the road, then down towards the drop spot's house.
road = next(c for c in level["children"] if c["name"] == "Road")["components"][0]["points"]
drop = next(c for c in level["children"] if c["name"] == "DropSpot")
way = [[p[0], 9.0, p[2] - 14] for p in road[::8]]
hx, _, hz = drop["position"]
heading = math.radians(drop["rotation"][1])
way += [[round(hx - math.sin(heading) * 40, 1), 6.5, round(hz - math.cos(heading) * 40, 1)],
        [round(hx - math.sin(heading) * 24, 1), 4.5, round(hz - math.cos(heading) * 24, 1)]]

scenery = {"object": {"name": "Flythrough", "position": OFFSET, "components": [
    {"type": "SceneSettings", "skybox": "Sky/Day", "fog": True, "fogMode": "ExponentialSquared", "fogColor": "#DCE6F2",
     "fogDensity": 0.0022, "ambientMode": "Trilight", "ambientSkyColor": "#9FB4D4", "ambientEquatorColor": "#C3CFE0",
     "ambientGroundColor": "#78849A"}],
  "children": [
    {"name": "Sun", "rotation": [40, 25, 0], "components": [
        {"type": "Light", "lightType": "Directional", "color": "#FFF1DA", "intensity": 1.15}]},
    {"name": "Camera", "position": way[0], "components": [
        {"type": "Camera", "depth": 100, "fieldOfView": 55, "farClipPlane": 900}]},
    {"name": "Camera Path", "children": [{"name": f"Point {i + 1}", "position": p} for i, p in enumerate(way)]},
    {"name": "Music", "components": [
        {"type": "AudioSource", "clip": "Music/Jingle", "loop": True, "volume": 0.35, "ignoreListenerPause": True}]},
  ] + [p for p in parts if p]}}

output.write("Ads/Flythrough", scenery)

def count(o):
    return 1 + sum(count(c) for c in o.get("children", []))
print("Flythrough:", count(scenery["object"]), "objects,", len(way), "camera points")
