# The scenery along a level's road, shared by the level generators: snow banks and sleigh tracks
# that show where the road runs, drifts, fences and lamp posts close by to feel the speed, firs
# and farmsteads further out, hills that frame the road and a village round the drop spot.
#
# Everything here is scenery: templates from content/Props/ without colliders. A level says what
# must stay clear (the road, loops, checkpoints, camera zones, ploughs, a herd's path, the drop
# spot and its delivery camera) and every piece is placed only where it is clear. The same level
# always gets the same scenery: the random source is seeded by the level.
import math
import random

from roads import at, length, r

TRACK_COLOR = "#7489AD"  # the runners' grooves, darker than the road


class Clearance:
    """What the scenery keeps out of: the road (every stretch, so a piece by one bend is not on
    another) and circles round everything else that stands beside it."""
    def __init__(self, stretches, road_width):
        self.half = road_width / 2
        self.stretches = stretches
        self.segments = [(s[i], s[i + 1]) for s in stretches for i in range(len(s) - 1)]
        self.circles = []
        self.drop = None  # (x, z, heading) of the drop spot

    def keep(self, x, z, radius, banks_too=False):
        """Keeps scenery out of a circle; the low snow banks along the road only out of those
        marked `banks_too` (a loop), so that they run on past checkpoints, posts and ploughs."""
        self.circles.append((x, z, radius, banks_too))

    def road_distance(self, x, z):
        best = float("inf")
        for (ax, az), (bx, bz) in self.segments:
            dx, dz = bx - ax, bz - az
            d2 = dx * dx + dz * dz
            t = 0 if d2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (z - az) * dz) / d2))
            best = min(best, math.hypot(x - ax - t * dx, z - az - t * dz))
        return best

    def in_drop_spot(self, x, z, radius):
        """Inside the drop spot's yard: the house, the marker, Santa's walk, the children and
        the delivery camera's path, which runs in from 9 m to the right and 20 m before the house."""
        if not self.drop:
            return False
        hx, hz, he = self.drop
        dx, dz = x - hx, z - hz
        lx = dx * math.cos(he) - dz * math.sin(he)
        lz = dx * math.sin(he) + dz * math.cos(he)
        return -9 - radius < lx < 15 + radius and -30 - radius < lz < 7 + radius

    def free(self, x, z, radius, road_gap, bank=False):
        """Whether a piece of `radius` metres at (x, z) keeps `road_gap` metres off the road's
        edge and out of every circle (a bank: out of the circles that bar banks)."""
        if any(math.hypot(x - cx, z - cz) < cr + radius for cx, cz, cr, b in self.circles if b or not bank):
            return False
        if self.in_drop_spot(x, z, radius):
            return False
        return self.road_distance(x, z) >= self.half + road_gap + radius


def yaw(dx, dz):
    return r(math.degrees(math.atan2(dx, dz)))


def side_point(p, h, offset):
    """`offset` metres to the right of the road at p (negative: to the left)."""
    return p[0] + math.cos(h) * offset, p[1] - math.sin(h) * offset


class Scenery:
    def __init__(self, clear, seed):
        self.stretches = clear.stretches
        self.w = clear.half * 2
        self.clear = clear
        self.rng = random.Random(seed)
        self.groups = {}

    def add(self, group, template, x, z, rot=0.0, scale=None, y=0.0):
        kids = self.groups.setdefault(group, [])
        o = {"name": f"{template.split('/')[-1]} {len(kids) + 1}", "template": f"Props/{template}",
             "position": [r(x), r(y), r(z)], "rotation": [0, r(rot), 0]}
        if scale is not None:
            o["scale"] = scale
        kids.append(o)

    def place(self, group, template, x, z, radius, road_gap, rot=0.0, scale=None, y=0.0):
        """Adds the piece if it is clear, and keeps others out of its room."""
        if not self.clear.free(x, z, radius, road_gap):
            return False
        self.add(group, template, x, z, rot, scale, y)
        self.clear.keep(x, z, radius)
        return True

    def walk(self, step, start=0.0, end_gap=0.0):
        """(stretch, arc length, point, heading) every `step` metres along each stretch."""
        for st in self.stretches:
            L = length(st)
            s = start
            while s < L - end_gap:
                p, h = at(st, s)
                yield st, s, p, h
                s += step

    def uniform(self, a, b):
        return a + (b - a) * self.rng.random()

    # --- by the road ------------------------------------------------------------------------------
    def tracks(self):
        """Two runner grooves down the middle of every stretch."""
        strips = []
        for i, st in enumerate(self.stretches):
            for side in (-1, 1):
                pts = []
                for k, p in enumerate(st):
                    a, b = st[max(k - 1, 0)], st[min(k + 1, len(st) - 1)]
                    h = math.atan2(b[0] - a[0], b[1] - a[1])
                    q = side_point(p, h, side * 0.85)
                    pts.append([r(q[0]), 0.06, r(q[1])])
                strips.append({"name": f"Track {i + 1}{'L' if side < 0 else 'R'}", "components": [
                    {"type": "MeshRenderer", "shape": "road", "width": 0.3, "color": TRACK_COLOR, "points": pts}]})
        return strips

    def banks(self):
        """Ploughed snow along both edges: long mounds, overlapping, following the bends."""
        for st, s, p, h in self.walk(8, 3, 3):
            for side in (-1, 1):
                x, z = side_point(p, h, side * (self.w / 2 + 1.0))
                # A bank is long: only its ends need to stay off the road (tight bends, loops).
                if not all(self.clear.free(x + d * math.sin(h), z + d * math.cos(h), 0.3, 0.1, bank=True)
                           for d in (-5, 0, 5)):
                    continue
                sy = r(self.uniform(0.8, 1.2))
                self.add("Banks", "Snow Bank", x, z, math.degrees(h), [r(self.uniform(0.9, 1.2)), sy, 1], -0.1)

    def near_detail(self):
        """Drifts, fence runs and lamp posts within a few metres: what flashes past at speed."""
        for i, (st, s, p, h) in enumerate(self.walk(55, 30)):
            side = 1 if i % 2 else -1
            x, z = side_point(p, h, side * (self.w / 2 + 2.6))
            self.place("Lamps", "Lamp Post", x, z, 0.8, 1.5, math.degrees(h))
        # Fence runs of 6 to 12 rails, now on one side, now on the other, with gaps between.
        gap, left, fence_side = int(self.uniform(2, 8)), 0, 1
        for st, s, p, h in self.walk(4.1, 20, 10):
            if left == 0:
                gap -= 1
                if gap <= 0:
                    left, fence_side = int(self.uniform(6, 13)), 1 if self.rng.random() < 0.5 else -1
                continue
            left -= 1
            if left == 0:
                gap = int(self.uniform(4, 14))
            x, z = side_point(p, h, fence_side * (self.w / 2 + 4.2))
            self.place("Fences", "Fence", x, z, 1.2, 2.0, math.degrees(h) - 90)
        for st, s, p, h in self.walk(11, 6):
            side = 1 if self.rng.random() < 0.5 else -1
            x, z = side_point(p, h, side * (self.w / 2 + self.uniform(3.0, 7.0)))
            sc = r(self.uniform(0.6, 1.3))
            self.place("Drifts", "Snow Drift", x, z, 1.4 * sc, 1.5, self.uniform(0, 360), sc, -0.2)

    # --- further out --------------------------------------------------------------------------------
    def trees(self):
        """Firs in groves: thick near the road in places, thinning out towards the hills."""
        for st, s, p, h in self.walk(5):
            for side in (-1, 1):
                grove = 0.5 + 0.5 * math.sin(s / 37.0 + side * 1.7 + len(st))  # groves and clearings
                for near, far, chance in ((9, 22, 0.22), (22, 45, 0.25), (45, 85, 0.18)):
                    if self.rng.random() > chance * (0.3 + grove):
                        continue
                    d = self.uniform(near, far)
                    q = side_point(p, h, side * (self.w / 2 + d))
                    q = (q[0] + self.uniform(-2, 2), q[1] + self.uniform(-2, 2))
                    sc = r(self.uniform(0.75, 1.5))
                    kind = "Snowy Fir" if self.rng.random() < 0.45 else "Fir"
                    self.place("Trees", kind, q[0], q[1], 1.6 * sc, 5.0, self.uniform(0, 360), sc)

    def farmsteads(self):
        """Now and then a cottage set back from the road, facing it, with a fence and a snowman."""
        for i, (st, s, p, h) in enumerate(self.walk(190, 70, 60)):
            side = 1 if i % 2 else -1
            d = self.w / 2 + self.uniform(17, 24)
            x, z = side_point(p, h, side * d)
            out = (side * math.cos(h), -side * math.sin(h))  # away from the road
            kind = ["Cottage Red", "Cottage Blue", "Cottage Green", "Cottage Ochre"][i % 4]
            if not self.place("Farmsteads", kind, x, z, 5.5, 10, yaw(*out)):
                continue
            # The yard between house and road: a fence along it and a snowman.
            for k in (-1, 0, 1):
                fx, fz = side_point((p[0] + k * 4.1 * math.sin(h), p[1] + k * 4.1 * math.cos(h)), h, side * (d - 8))
                self.place("Farmsteads", "Fence", fx, fz, 1.5, 3.0, math.degrees(h) - 90)
            sx, sz = side_point((p[0] + 5 * math.sin(h), p[1] + 5 * math.cos(h)), h, side * (d - 4.5))
            self.place("Farmsteads", "Yard Snowman", sx, sz, 1.0, 4.0, yaw(-out[0], -out[1]) + 20)

    def hills(self):
        """Hills on both sides, far enough out that the road runs between them."""
        for i, (st, s, p, h) in enumerate(self.walk(70, 20)):
            side = 1 if i % 2 else -1
            sc = [r(self.uniform(1.0, 1.8)), r(self.uniform(0.45, 0.9)), r(self.uniform(0.8, 1.4))]
            radius = 30 * max(sc[0], sc[2])
            x, z = side_point(p, h, side * (self.w / 2 + radius + self.uniform(35, 70)))
            if self.clear.free(x, z, radius, 25):
                self.add("Hills", "Hill", x, z, self.uniform(0, 360), sc, -5)
                self.clear.keep(x, z, radius * 0.8)  # no firs buried in it

    # --- the drop spot ------------------------------------------------------------------------------
    def village(self, street=80):
        """Cottages round the drop spot, a lit street on the last stretch of road, the tree."""
        hx, hz, he = self.clear.drop
        fwd, right = (math.sin(he), math.cos(he)), (math.cos(he), -math.sin(he))
        world = lambda lx, lz: (hx + lx * right[0] + lz * fwd[0], hz + lx * right[1] + lz * fwd[1])
        deg = math.degrees(he)
        houses = [(-20, -34, 90), (19, -44, -90), (-21, -10, 90), (24, -18, -90), (-17, 18, 150), (15, 21, 200),
                  (-38, -22, 90), (34, 4, -110), (-36, 8, 120), (0, 34, 180)]
        kinds = ["Cottage Blue", "Cottage Ochre", "Cottage Green", "Cottage Red"]
        for i, (lx, lz, turn) in enumerate(houses):
            self.place("Village", kinds[i % 4], *world(lx, lz), 5.5, 7, deg + turn)
        self.place("Village", "Christmas Tree", *world(-16, 4), 3.0, 6, deg)
        # A lamp at the left of the marker (the delivery camera comes in on the right).
        self.add("Village", "Lamp Post", *world(-(self.w / 2 + 1.8), -17), deg)
        for lx, lz, turn in [(-13, 1, 30), (12, 8, -40), (-27, 22, 160)]:
            self.place("Village", "Yard Snowman", *world(lx, lz), 1.0, 4, deg + turn)
        # Fences round the yards behind the house.
        for k in range(5):
            self.place("Village", "Fence", *world(-8 + 4.1 * k, 12), 1.5, 3, deg + 90)
        # The street: lamps on both sides of the road's last metres.
        st = self.stretches[-1]
        L = length(st)
        for s in range(int(L) - 4, int(L) - street, -15):
            p, h = at(st, s)
            for side in (-1, 1):
                x, z = side_point(p, h, side * (self.w / 2 + 2.6))
                self.place("Village", "Lamp Post", x, z, 0.8, 1.8, math.degrees(h))
        # Firs behind the village.
        for k in range(26):
            a = k / 26 * math.tau
            d = self.uniform(48, 70)
            lx, lz = math.cos(a) * d, math.sin(a) * d + 5
            sc = r(self.uniform(0.9, 1.6))
            self.place("Village", "Snowy Fir" if k % 3 else "Fir", *world(lx, lz), 1.6 * sc, 6, self.uniform(0, 360), sc)

    def objects(self):
        order = ["Banks", "Drifts", "Fences", "Lamps", "Trees", "Farmsteads", "Hills", "Village"]
        kids = [{"name": "Tracks", "children": self.tracks()}]
        kids += [{"name": g, "children": self.groups[g]} for g in order if g in self.groups]
        return {"name": "Scenery", "children": kids}


def turned(yaw_deg, lx, lz):
    """A local offset (x right, z forward) of an object turned `yaw_deg` about Y, in world axes."""
    a = math.radians(yaw_deg)
    return lx * math.cos(a) + lz * math.sin(a), -lx * math.sin(a) + lz * math.cos(a)


def clearance_of(kids):
    """The road and what stands by it, read from the level's own objects, so that the scenery
    follows wherever the level puts them."""
    by_name = {k["name"]: k for k in kids}
    road = by_name["Road"]
    meshes = [road["components"][0]] if "components" in road else [c["components"][0] for c in road["children"]]
    stretches = [[(q[0], q[2]) for q in m["points"]] for m in meshes]
    clear = Clearance(stretches, meshes[0]["width"])
    pos = lambda o: (o["position"][0], o["position"][2])
    yaw_of = lambda o: o.get("rotation", [0, 0, 0])[1]
    clear.keep(*pos(by_name["SpawnPoint"]), 8)
    for cp in by_name.get("CheckPoints", {}).get("children", []):
        clear.keep(*pos(cp), 8)
    for o in by_name.get("Obstacles", {}).get("children", []):
        clear.keep(*pos(o), 3)
    for loop in by_name.get("Loops", {}).get("children", []):
        x, z = pos(loop)
        clear.keep(x + 4.5, z, 24, banks_too=True)  # the loop rises from its entry, its exit 9 m to the right
    if "CameraZone" in by_name:
        zone = by_name["CameraZone"]
        (x, z), a = pos(zone), yaw_of(zone)
        cam = next(c for c in zone["children"] if c["name"] == "Fixed")["position"]
        dx, dz = turned(a, cam[0], cam[2])
        clear.keep(x + dx / 2, z + dz / 2, math.hypot(dx, dz) / 2 + 8)  # the camera's view of the road
    for plough in by_name.get("Ploughs", {}).get("children", []):
        (x, z), move = pos(plough), plough["components"][0]["_FowardMovement"]
        for t in (0, 0.5, 1):
            clear.keep(x + move[0] * t, z + move[2] * t, 4)
    for deer in by_name.get("Herd", {}).get("children", []):
        (x, z), a = pos(deer), math.radians(yaw_of(deer))
        for k in range(45):  # the way the herd wanders through a mission
            clear.keep(x + math.sin(a) * 8 * k, z + math.cos(a) * 8 * k, 6)
    drop = by_name["DropSpot"]
    clear.drop = (*pos(drop), math.radians(yaw_of(drop)))
    return clear


def mark_drop_spot(drop):
    """A dark red rim round the drop spot's golden marker, so that it stands out on white snow;
    it goes when the marker goes, at the delivery."""
    marker = next(c for c in drop["children"] if c["name"] == "Marker")
    marker.setdefault("children", []).insert(0, {"name": "Rim", "position": [0, -0.03, 0], "components": [
        {"type": "MeshRenderer", "shape": "cylinder", "size": [8.4, 0.1, 4.9], "sides": 24, "color": "#A3122A"}]})


def dress(doc, seed):
    """Adds the level's "Scenery" object to the level `doc`: everything above, placed round what
    the level has already put in place. The village goes first (the drop spot is what the level
    is about) and the hills (big, they need the room), then the road's own dressing, the detail
    by it and what stands further out."""
    kids = doc["object"]["children"]
    mark_drop_spot(next(k for k in kids if k["name"] == "DropSpot"))
    clear = clearance_of(kids)
    sc = Scenery(clear, seed)
    sc.village()
    sc.hills()
    sc.banks()
    sc.near_detail()
    sc.farmsteads()
    sc.trees()
    kids.append(sc.objects())
    return sum(len(g) for g in sc.groups.values())
