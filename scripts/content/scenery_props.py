# Generates the roadside scenery's templates under content/Props/ (run by `make content`): firs,
# snow banks, fences, lamp posts, cottages with lit windows, yard snowmen and the village's
# Christmas tree. They are scenery only: no colliders, few meshes each, few facets per mesh, so
# that a level can stand hundreds of them. scenery.py places them along the roads.
import output

LAMP_GLOW = "#FFD58A"  # lit windows, lamp glass: glows at night, unlit by the scene's lights


def mesh(name, shape, pos, size, color, sides=None, rot=None, emissive=None, capped=True):
    c = {"type": "MeshRenderer", "shape": shape, "size": size, "color": color}
    if sides: c["sides"] = sides
    if not capped: c["capped"] = False  # its flat ends are never seen
    if emissive: c["emissive"] = emissive
    o = {"name": name, "position": pos, "components": [c]}
    if rot: o["rotation"] = rot
    return o


def lamp(name, pos, intensity=1.4, range_=11):
    """A warm point light: lamp posts and house doors carry one (windows glow without)."""
    return {"name": name, "position": pos, "components": [
        {"type": "Light", "lightType": "Point", "color": LAMP_GLOW, "intensity": intensity, "range": range_}]}


def prop(name, children):
    output.write(f"Props/{name}", {"object": {"name": name, "children": children}})


# Firs: a square trunk and two tiers of eight facets, 32 triangles: the trunk's ends (in the ground
# and in the lower tier) and the lower tier's underside (below any camera) are never seen and left
# out; the upper tier's underside shows from below, when a camera passes close.
def fir(name, low, high):
    prop(name, [
        mesh("Trunk", "cylinder", [0, 0.6, 0], [0.4, 1.2, 0.4], "#5A3A22", 4, capped=False),
        mesh("Low", "cone", [0, 2.5, 0], [3.4, 3.4, 3.4], low, 8, capped=False),
        mesh("High", "cone", [0, 4.6, 0], [2.3, 2.8, 2.3], high, 8)])


fir("Fir", "#1E5631", "#2C7A45")
fir("Snowy Fir", "#24603A", "#E6EEF7")  # the upper tier under snow

# A bank of ploughed snow, half sunk in the ground, 11 m long along its z axis: a dome, the half
# underground left out.
prop("Snow Bank", [mesh("Snow", "dome", [0, 0, 0], [1.6, 1.1, 11], "#D8E3F0", 6)])
# A drift or a snow-covered bush near the road, sunk likewise.
prop("Snow Drift", [mesh("Snow", "dome", [0, 0, 0], [2.4, 1.1, 1.8], "#E3EAF4", 6)])

# A split-rail fence, 4 m along its x axis, its post at the start: a run of them joins up.
prop("Fence", [
    mesh("Post", "box", [-2, 0.6, 0], [0.16, 1.2, 0.16], "#5B3E26"),
    mesh("Rail High", "box", [0, 0.95, 0], [4.1, 0.12, 0.08], "#7A5634"),
    mesh("Rail Low", "box", [0, 0.5, 0], [4.1, 0.12, 0.08], "#7A5634")])

# A street lamp, 3.8 m tall, its glass lit and a light under the head.
prop("Lamp Post", [
    mesh("Post", "cylinder", [0, 1.8, 0], [0.14, 3.6, 0.14], "#2F3540", 4),
    mesh("Head", "box", [0, 3.78, 0], [0.5, 0.14, 0.5], "#2F3540"),
    mesh("Glass", "box", [0, 3.5, 0], [0.34, 0.42, 0.34], LAMP_GLOW, emissive=LAMP_GLOW),
    lamp("Light", [0, 3.3, 0])])


# Cottages: the door and two windows face -Z, a window on each side; a light over the door.
def cottage(name, walls, roof="#F4F8FF"):
    glass = dict(color=LAMP_GLOW, emissive=LAMP_GLOW)
    prop(name, [
        mesh("Walls", "box", [0, 1.9, 0], [6, 3.8, 5], walls),
        mesh("Roof", "cone", [0, 4.9, 0], [8.8, 2.4, 8.8], roof, 4, [0, 45, 0]),
        mesh("Chimney", "box", [1.5, 5.3, 0.8], [0.8, 2.0, 0.8], "#7D3B2B"),
        mesh("Door", "box", [0, 1.0, -2.53], [1.1, 2.0, 0.08], "#4A2A17"),
        mesh("Window L", "box", [-1.8, 2.2, -2.53], [0.9, 0.9, 0.08], **glass),
        mesh("Window R", "box", [1.8, 2.2, -2.53], [0.9, 0.9, 0.08], **glass),
        mesh("Window Side L", "box", [-3.03, 2.2, 0], [0.08, 0.9, 1.1], **glass),
        mesh("Window Side R", "box", [3.03, 2.2, 0], [0.08, 0.9, 1.1], **glass),
        lamp("Door Light", [0, 2.6, -3.4], 1.3, 10)])


cottage("Cottage Red", "#B5523B")
cottage("Cottage Blue", "#4F6F9C")
cottage("Cottage Green", "#3F7757")
cottage("Cottage Ochre", "#C99A45")

# A snowman in a yard (the ones on the road are obstacles, Props/Snowman).
prop("Yard Snowman", [
    mesh("Base", "sphere", [0, 0.7, 0], [1.5, 1.35, 1.5], "#F4F8FF", 8),
    mesh("Middle", "sphere", [0, 1.75, 0], [1.05, 0.95, 1.05], "#F4F8FF", 8),
    mesh("Head", "sphere", [0, 2.5, 0], [0.7, 0.66, 0.7], "#F4F8FF", 8),
    mesh("Scarf", "cylinder", [0, 2.15, 0], [0.8, 0.16, 0.8], "#C8102E", 8),
    mesh("Nose", "cone", [0, 2.5, 0.42], [0.12, 0.4, 0.12], "#F07F1E", 4, [90, 0, 0]),
    mesh("Hat", "cylinder", [0, 2.95, 0], [0.5, 0.42, 0.5], "#202024", 6)])

# The village's Christmas tree: a tall fir with red baubles and a glowing star.
tree = [mesh("Trunk", "cylinder", [0, 0.8, 0], [0.7, 1.6, 0.7], "#5A3A22", 6, capped=False),
        mesh("Low", "cone", [0, 3.6, 0], [5.6, 5.0, 5.6], "#1E5631", 8, capped=False),
        mesh("Mid", "cone", [0, 6.4, 0], [4.0, 3.8, 4.0], "#24663A", 8),
        mesh("High", "cone", [0, 8.7, 0], [2.4, 3.0, 2.4], "#2C7A45", 8),
        mesh("Star", "sphere", [0, 10.4, 0], [0.7, 0.7, 0.7], LAMP_GLOW, 6, emissive=LAMP_GLOW)]
for i, (x, y, z) in enumerate([(1.9, 2.4, -1.2), (-1.6, 3.0, -1.5), (0.3, 2.2, 2.3), (1.2, 5.4, 1.0), (-1.3, 5.8, 0.6),
                               (0.2, 5.2, -1.6), (0.7, 8.0, -0.6)]):
    tree.append(mesh(f"Bauble {i + 1}", "sphere", [x, y, z], [0.36, 0.36, 0.36], "#D42A2A" if i % 2 else "#F5C542", 6))
tree.append(lamp("Light", [0, 4, -3.5], 1.2, 12))
prop("Christmas Tree", tree)
print("ok")
