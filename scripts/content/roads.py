# Road geometry shared by the level generators: a smooth centre line and points along it.
import math

def length(pts):
    return sum(math.dist(pts[i], pts[i + 1]) for i in range(len(pts) - 1))

def smooth(pts, per=8):
    """Catmull-Rom through the control points: a road that bends instead of kinking."""
    out = []
    P = [pts[0]] + pts + [pts[-1]]
    for i in range(1, len(P) - 2):
        p0, p1, p2, p3 = P[i - 1], P[i], P[i + 1], P[i + 2]
        for k in range(per):
            t = k / per
            t2, t3 = t * t, t * t * t
            out.append(tuple(0.5 * ((2 * p1[j]) + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t2 +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t3) for j in range(2)))
    out.append(pts[-1])
    return out

def at(pts, s):
    """Point and heading (radians, 0 = +Z, positive towards +X) at arc length s."""
    for i in range(len(pts) - 1):
        d = math.dist(pts[i], pts[i + 1])
        if s <= d or i == len(pts) - 2:
            t = min(1.0, s / d) if d > 0 else 0
            x = pts[i][0] + (pts[i + 1][0] - pts[i][0]) * t
            z = pts[i][1] + (pts[i + 1][1] - pts[i][1]) * t
            return (x, z), math.atan2(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1])
        s -= d
    return pts[-1], 0.0

def offset(p, heading, side):
    """`side` metres to the right of the road at p."""
    return (p[0] + math.cos(heading) * side, p[1] - math.sin(heading) * side)

def r(v): return round(v, 2)

SPAWN_AHEAD = 4      # metres up the road from its start where the sleigh stands
START_STRAIGHT = 90  # every road opens with a straight about this long

def start_line(at_fn):
    """Where the sleigh starts and the heading it faces: looking at the road's centre at the end of
    the opening straight, so that a sleigh driven straight on runs through the first gifts."""
    start, _ = at_fn(0)
    spawn = (start[0], start[1] + SPAWN_AHEAD)
    end, _ = at_fn(START_STRAIGHT)
    return spawn, math.atan2(end[0] - spawn[0], end[1] - spawn[1])

def gift_spot(at_fn, line, s, side):
    """Where a gift `s` metres along the road and `side` metres right of its centre lies, and its
    heading; on the opening straight it lies on the start line instead."""
    if s > START_STRAIGHT:
        p, h = at_fn(s)
        return offset(p, h, side), h
    (x, z), h = line
    return (x + math.sin(h) * (s - SPAWN_AHEAD), z + math.cos(h) * (s - SPAWN_AHEAD)), h
