# Generates content/Sleighs/<Team> Sleigh <N>.json: the twelve drivable sleighs (run by `make content`).
import output

teams = ["Female", "Male", "White"]
harness = {"Female": "#5A3A22", "Male": "#3B2B20", "White": "#8A8F9C"}

def box(name, pos, size, color, rot=None):
    o = {"name": name, "position": pos, "components": [{"type": "MeshRenderer", "shape": "box", "size": size, "color": color}]}
    if rot: o["rotation"] = rot
    return o

def reindeer(name, team, x):
    """One of the team: its gait follows the sleigh's speed."""
    return {"name": name, "template": f"Showroom/Meshes/{team} Reindeer", "position": [x, -0.25, 3.1], "scale": 1.35,
            "components": [{"type": "Animator", "controller": "Reindeer Gait"},
                           {"type": "StagRunning", "_playerRigidbody": "Sleigh", "anim": f"Sleigh/Team/{name}"}]}

def lantern(name, x, lit):
    """A lantern on a post at the front of the sleigh, glowing red and gold; one of them lights the way."""
    glass = {"name": "Glass", "position": [0, 0.42, 0], "components": [
        {"type": "MeshRenderer", "shape": "box", "size": [0.16, 0.2, 0.16], "color": "#FF0000"}, {"type": "flasher", "speed": 0.6}]}
    if lit:
        glass["components"].insert(1, {"type": "Light", "lightType": "Point", "color": "#FF0000", "intensity": 1.3, "range": 7})
    return {"name": name, "position": [x, 1.05, 1.55], "children": [
        {"name": "Post", "position": [0, 0.16, 0], "components": [
            {"type": "MeshRenderer", "shape": "cylinder", "size": [0.04, 0.32, 0.04], "sides": 6, "color": "#3B2B20"}]},
        {"name": "Cap", "position": [0, 0.55, 0], "components": [
            {"type": "MeshRenderer", "shape": "cone", "size": [0.22, 0.08, 0.22], "sides": 6, "color": "#2B2B2B"}]},
        glass]}

for team in teams:
    for n in range(1, 5):
        h = harness[team]
        obj = {"name": "Sleigh", "tag": "Player", "components": [
            {"type": "Rigidbody", "mass": 600, "centerOfMass": [0, 0.3, 0], "angularDrag": 0.5},
            {"type": "VehicleController", "enabled": False},
            {"type": "GiftCollectorForSleigh"},
            {"type": "SleighSettings", "SantaSitting": "Sleigh/SantaSitting"}],
          "children": [
            {"name": "Body", "tag": "Player", "components": [
                {"type": "BoxCollider", "center": [0, 0.75, 0], "size": [1.6, 0.9, 3.4]}]},
            {"name": "Seat", "tag": "Player", "components": [
                {"type": "BoxCollider", "center": [0, 1.5, -0.6], "size": [1.2, 0.6, 1.0]}]},
            {"name": "Model", "template": f"Showroom/Meshes/Sleigh {n}", "position": [0, -0.25, -0.2], "scale": 1.8},
            {"name": "Team", "tag": "Player", "components": [
                # Up off the ground and short at the front: a team that reaches the curve of a loop
                # before the runners do would stop the sleigh dead against it.
                {"type": "BoxCollider", "center": [0, 1.75, 3.0], "size": [1.9, 0.7, 1.6]}],
             "children": [
                reindeer("Left Reindeer", team, -0.55),
                reindeer("Right Reindeer", team, 0.55),
                box("Left Trace", [-0.55, 0.95, 1.9], [0.06, 0.06, 1.6], h, [-4, 0, 0]),
                box("Right Trace", [0.55, 0.95, 1.9], [0.06, 0.06, 1.6], h, [-4, 0, 0]),
                box("Yoke", [0, 1.05, 2.6], [1.5, 0.08, 0.08], h),
             ]},
            {"name": "SantaSitting", "template": "Props/Santa Seated", "position": [0, 0.95, -0.75]},
            lantern("Left Lantern", -0.78, True),
            lantern("Right Lantern", 0.78, False),
          ]}
        output.write(f"Sleighs/{team} Sleigh {n}", {"object": obj})
print("ok")
