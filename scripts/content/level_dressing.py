# Scene dressing placed in the levels, shared by the level generators: snowploughs that shuttle
# out from the roadside, the guide star, a herd of wild reindeer, the drop spot's beacon and the
# sparkle at the start line.
import math

from roads import offset, r

def yaw_towards(dx, dz):
    """Yaw in degrees that turns the forward axis (+Z) towards (dx, dz)."""
    return r(math.degrees(math.atan2(dx, dz)))

def plough(path, p, heading, side, rest=11.0, reach=5.6):
    """A snowplough waiting `rest` metres to one side of the road (side +1 right, -1 left) that
    runs in to `reach` metres from the centre and back; `path` is its object path in the level.
    Its blade, and so its shove, faces the road."""
    q = offset(p, heading, side * rest)
    inward = (-side * math.cos(heading), side * math.sin(heading))
    travel = rest - reach
    return {"name": path.rsplit("/", 1)[-1], "template": "Props/Snowplough", "position": [r(q[0]), 0, r(q[1])],
            "rotation": [0, yaw_towards(*inward), 0],
            "components": [{"type": "ObjectMover", "_Anim": path, "_FowardMovement": [r(inward[0] * travel), 0, r(inward[1] * travel)],
                            "animationClips": [{"__Animation": "Plough/idle", "_ClipSpeed": 1},
                                               {"__Animation": "Plough/blade up", "_ClipSpeed": 1},
                                               {"__Animation": "Plough/drive", "_ClipSpeed": 1.5}]}]}

def guide_star():
    """A bright star high in the north that keeps its distance ahead of the sleigh."""
    return {"name": "Guide Star", "position": [-60, 35, 260], "components": [
        {"type": "SpriteRenderer", "sprite": "Star", "color": "#FFF2B0FF", "size": [14, 14], "billboard": True, "additive": True},
        {"type": "ObjectPusher", "offset": 260}],
        "children": [{"name": "Halo", "components": [
            {"type": "SpriteRenderer", "sprite": "Soft", "color": "#FFE7A060", "size": [40, 40], "billboard": True, "additive": True}]}]}

def herd(x, z, heading_deg=0, count=4, seed=3):
    """Wild reindeer wandering north across the snowfield, well clear of the road."""
    kinds = ["Female", "Male", "White", "Male", "Female"]
    deer = []
    for i in range(count):
        dx = ((i * 37 + seed * 11) % 9) - 4
        dz = -i * 3.5 + ((i * 53 + seed) % 5) * 0.5
        deer.append({"name": f"Reindeer {i + 1}", "template": f"Showroom/Meshes/{kinds[i % len(kinds)]} Reindeer",
                     "position": [r(x + dx), 0, r(z + dz)], "rotation": [0, heading_deg + (i % 3 - 1) * 4, 0], "scale": 1.4,
                     "components": [{"type": "Animation", "clip": "Reindeer/walk"},
                                    {"type": "ObjMoveFront", "MoveSpeed": 2}]})
    return {"name": "Herd", "children": deer}

def beacon():
    """A lamp beside the drop spot, clear of the delivery camera, flashing red and gold: this house is the one."""
    return {"name": "Beacon", "position": [-4.6, 0, -10], "children": [
        {"name": "Post", "position": [0, 1.4, 0], "components": [
            {"type": "MeshRenderer", "shape": "cylinder", "size": [0.16, 2.8, 0.16], "sides": 8, "color": "#2F3540"}]},
        {"name": "Lamp", "position": [0, 3.0, 0], "components": [
            {"type": "MeshRenderer", "shape": "sphere", "size": [0.6, 0.6, 0.6], "sides": 10, "color": "#FF0000"},
            {"type": "Light", "lightType": "Point", "color": "#FF0000", "intensity": 2.2, "range": 12},
            {"type": "flasher", "speed": 0.8}]}]}

def start_sparkle(spawn):
    """A one-shot burst of sparkles on the start line; it removes itself once it has played."""
    return {"name": "Start Sparkle", "position": [spawn[0], 1.0, spawn[2]], "components": [
        {"type": "ParticleSystem", "looping": False, "duration": 0.5, "burstCount": 60, "rateOverTime": 0,
         "startLifetime": 1.4, "startSpeed": 5, "startSize": 0.35, "emitShape": "Sphere", "radius": 1.2,
         "gravityModifier": 0.4, "startColor": "#FFE14DFF", "endColor": "#FFFFFF00", "additive": True,
         "simulationSpace": "World"},
        {"type": "DestorySelf", "destoryTime": 2.5}]}
