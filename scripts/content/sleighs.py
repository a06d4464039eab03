# Generates content/Sleighs/<Team> Sleigh <N>.json, the twelve drivable sleighs, and the vehicle tests'
# sleigh content/Test/PhysicsSleigh.json (run by `make content`).
import output

teams = ["Female", "Male", "White"]
harness = {"Female": "#5A3A22", "Male": "#3B2B20", "White": "#8A8F9C"}

def stats(model):
    """The stat bars of a showroom model: power, speed, energy (and stamina, for a team)."""
    record = next(c for c in output.read(f"Showroom/{model}")["object"]["components"] if c["type"] == "UnlockableCharacter")
    return record["stats"]

# The vehicle's own values of what the stats change (VehicleController's, which the test sleigh keeps).
VEHICLE = {"wheelFriction": 2.0, "steerSpeed": 18.0, "brakeTorque": 600.0}

def handling(team, n):
    """What the showroom's stats change in the drive, within 15% either way of the vehicle's own
    values; the engine's tuning is the mission's and stays as it is. A strong team and sleigh grip
    better, fast ones steer quicker, and energy and stamina brake harder."""
    deer, sleigh = stats(f"{team} Reindeer"), stats(f"Sleigh {n}")
    def share(*values):  # a stat of 0.4 gives 85%, 0.65 the vehicle's own value, 0.9 115%
        mean = sum(values) / len(values)
        return 1 + 0.15 * max(-1.0, min(1.0, (mean - 0.65) / 0.25))
    return {"wheelFriction": round(VEHICLE["wheelFriction"] * share(deer[0], sleigh[0]), 2),
            "steerSpeed": round(VEHICLE["steerSpeed"] * share(deer[1], sleigh[1]), 2),
            "brakeTorque": round(VEHICLE["brakeTorque"] * share(deer[2], deer[3], sleigh[2]), 1)}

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

def collider(name, center, size):
    return {"name": name, "tag": "Player", "components": [{"type": "BoxCollider", "center": center, "size": size}]}

# The sleigh as the physics sees it: a 540 kg body on four runners, with the colliders of the body,
# the seat and the team. The team carries no weight of the body's: the turning inertia is the body's
# own (a 1.6 x 0.9 x 3.4 m box), not what the colliders' bounds, team included, would make of it.
BODY = {"type": "Rigidbody", "mass": 540, "centerOfMass": [0, 0.3, 0], "angularDrag": 0.5, "inertiaTensor": [560, 640, 150]}
BODY_COLLIDER = collider("Body", [0, 0.75, 0], [1.6, 0.9, 3.4])
SEAT_COLLIDER = collider("Seat", [0, 1.5, -0.6], [1.2, 0.6, 1.0])
# Up off the ground and short at the front: a team that reaches the curve of a loop before the
# runners do would stop the sleigh dead against it.
TEAM_COLLIDER = collider("Team", [0, 1.75, 3.0], [1.9, 0.7, 1.6])

for team in teams:
    for n in range(1, 5):
        h = harness[team]
        obj = {"name": "Sleigh", "tag": "Player", "components": [
            BODY,
            dict({"type": "VehicleController", "enabled": False}, **handling(team, n)),
            {"type": "GiftCollectorForSleigh"},
            {"type": "SleighSettings", "SantaSitting": "Sleigh/SantaSitting"}],
          "children": [
            BODY_COLLIDER,
            SEAT_COLLIDER,
            {"name": "Model", "template": f"Showroom/Meshes/Sleigh {n}", "position": [0, -0.25, -0.2], "scale": 1.8},
            dict(TEAM_COLLIDER, children=[
                reindeer("Left Reindeer", team, -0.55),
                reindeer("Right Reindeer", team, 0.55),
                box("Left Trace", [-0.55, 0.95, 1.9], [0.06, 0.06, 1.6], h, [-4, 0, 0]),
                box("Right Trace", [0.55, 0.95, 1.9], [0.06, 0.06, 1.6], h, [-4, 0, 0]),
                box("Yoke", [0, 1.05, 2.6], [1.5, 0.08, 0.08], h),
             ]),
            {"name": "SantaSitting", "template": "Props/Santa Seated", "position": [0, 0.95, -0.75]},
            lantern("Left Lantern", -0.78, True),
            lantern("Right Lantern", 0.78, False),
          ]}
        output.write(f"Sleighs/{team} Sleigh {n}", {"object": obj})

# The vehicle tests' sleigh: the same body and colliders with the vehicle's own handling, and nothing
# of the mission, so that what the test field measures is what the levels drive.
output.write("Test/PhysicsSleigh", {"object": {"name": "Sleigh", "tag": "Player", "components": [
    BODY, {"type": "VehicleController"}], "children": [BODY_COLLIDER, SEAT_COLLIDER, TEAM_COLLIDER]}})
print("ok")
