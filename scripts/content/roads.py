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
