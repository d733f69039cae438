#!/usr/bin/env python3
"""Writes examples/realistic_layout.mrv: an HO layout of a few hundred items
laid out as a track planner writes them.

Track is laid by a turtle (position and heading, degrees clockwise from
north), piece by piece, so that every joined end is written by both of its
items at the same place. The layout holds a double oval with a hidden
stretch, sectional track, easements, a branch into a two-turn helix up to an
upper level laid with Cornu track, a turntable with a roundhouse fan, a yard,
structures, benchwork and drawings, and the records and lines a planner's
file carries beside them (VERSION, LAYERS CURRENT and LINK, T4/E4 end lines,
SUBSEGS/SUBSEND/W3 lines, CAR, TEXT, NOTE, TABLEEDGE, MAPSCALE, comments).

Run it from the repository root: scripts/make_realistic_layout.py
"""

import math
import os

SCALE = "HO"


def fmt(v):
    return "%.6f" % v


def point_at(cx, cy, r, a):
    a = math.radians(a)
    return (cx + r * math.sin(a), cy + r * math.cos(a))


class End:
    def __init__(self, pos, angle):
        self.pos = pos
        self.angle = angle % 360.0
        self.partner = None  # item number
        self.height = None
        self.newer = False  # written as T4/E4

    def line(self):
        x, y = self.pos
        letter = "T" if self.partner else "E"
        if self.newer:
            letter += "4"
        head = "%s %d" % (letter, self.partner) if self.partner else letter
        text = "%s %s %s %s" % (head, fmt(x), fmt(y), fmt(self.angle))
        if self.height is not None:
            text += " 9 0.000000 0.000000 %s" % fmt(self.height)
        elif self.newer:
            text += " 0 0.000000"
        return text


class Item:
    def __init__(self, layout, keyword, layer, visible=1):
        self.number = layout.next_number()
        self.keyword = keyword
        self.layer = layer
        self.visible = visible
        self.ends = []
        layout.items.append(self)

    def head(self):
        return "%s %d %d 0 0 0 %s %d" % (self.keyword, self.number, self.layer, SCALE, self.visible)

    def end_lines(self):
        return ["\t" + e.line() for e in self.ends]


class Straight(Item):
    def lines(self):
        return [self.head()] + self.end_lines() + ["\tEND"]


class Joint(Straight):
    def head(self):
        return Item.head(self) + " 0.000000 0.000000 0.000000 0 0.000000 0.000000"


class Curve(Item):
    def __init__(self, layout, layer, centre, radius, turns=0, visible=1):
        super().__init__(layout, "CURVE", layer, visible)
        self.centre = centre
        self.radius = radius
        self.turns = turns

    def lines(self):
        cx, cy = self.centre
        head = "%s %s %s 0 %s %d" % (self.head(), fmt(cx), fmt(cy), fmt(self.radius), self.turns)
        return [head] + self.end_lines() + ["\tEND"]


class Turnout(Item):
    def __init__(self, layout, layer, origin, rotation, title, visible=1):
        super().__init__(layout, "TURNOUT", layer, visible)
        self.origin = origin
        self.rotation = rotation
        self.title = title
        self.pieces = []  # body lines in turnout coordinates

    def lines(self):
        x, y = self.origin
        head = '%s %s %s 0 %s "%s"' % (self.head(), fmt(x), fmt(y), fmt(self.rotation), self.title)
        return [head] + ["\t" + p for p in self.pieces] + self.end_lines() + ["\tD 2 0", "\tEND$SEGS"]


class Cornu(Item):
    def __init__(self, layout, layer, visible=1):
        super().__init__(layout, "CORNU", layer, visible)
        self.pieces = []

    def lines(self):
        (x0, y0), (x1, y1) = self.ends[0].pos, self.ends[1].pos
        head = "%s %s %s %s 0.000000 %s %s %s 0.000000" % (
            self.head(), fmt(x0), fmt(y0), fmt(self.ends[0].angle), fmt(x1), fmt(y1), fmt(self.ends[1].angle))
        body = self.end_lines() + ["\tSUBSEGS"] + ["\t" + p for p in self.pieces] + ["\tSUBSEND"]
        body += ["\tW3 0 0.000000 %s %s 0.000000" % (fmt(x0), fmt(y0))]
        return [head] + body + ["\tEND$SEGS"]


class TurnTable(Item):
    def __init__(self, layout, layer, centre, radius):
        super().__init__(layout, "TURNTABLE", layer)
        self.centre = centre
        self.radius = radius

    def lines(self):
        x, y = self.centre
        head = "%s %s %s 0 %s" % (self.head(), fmt(x), fmt(y), fmt(self.radius))
        return [head] + self.end_lines() + ["\tEND"]


def join(a, ea, b, eb):
    a.ends[ea].partner = b.number
    b.ends[eb].partner = a.number


class Turtle:
    """Lays pieces one after the other, each joined to the one before."""

    def __init__(self, layout, pos, heading, layer, joined_to=None):
        self.layout = layout
        self.pos = pos
        self.heading = heading % 360.0
        self.layer = layer
        self.last = joined_to  # (item, end index) the next piece joins
        self.visible = 1

    def _attach(self, item, near_index, far_index):
        if self.last:
            join(self.last[0], self.last[1], item, near_index)
        self.last = (item, far_index)
        return item

    def _ahead(self, length):
        h = math.radians(self.heading)
        return (self.pos[0] + length * math.sin(h), self.pos[1] + length * math.cos(h))

    def straight(self, length, kind=Straight):
        item = kind(self.layout, "JOINT" if kind is Joint else "STRAIGHT", self.layer, self.visible)
        end = self._ahead(length)
        item.ends = [End(self.pos, self.heading + 180), End(end, self.heading)]
        self.pos = end
        return self._attach(item, 0, 1)

    def easement(self, length):
        return self.straight(length, Joint)

    def sectional(self, length, title):
        item = Turnout(self.layout, self.layer, self.pos, self.heading, title, self.visible)
        item.pieces = ["S 0 0.000000 0.000000 0.000000 0.000000 %s" % fmt(length)]
        end = self._ahead(length)
        item.ends = [End(self.pos, self.heading + 180), End(end, self.heading)]
        self.pos = end
        return self._attach(item, 0, 1)

    def _arc(self, radius, degrees, right):
        """Centre, start angle and end angle of the next arc around its centre."""
        side = 90.0 if right else -90.0
        h = math.radians(self.heading + side)
        centre = (self.pos[0] + radius * math.sin(h), self.pos[1] + radius * math.cos(h))
        start = (self.heading - side) % 360.0
        end = start + degrees if right else start - degrees
        return centre, start, end

    def curve(self, radius, degrees, right=True, turns=0):
        centre, a0, a1 = self._arc(radius, degrees, right)
        item = Curve(self.layout, self.layer, centre, radius, turns, self.visible)
        far = point_at(centre[0], centre[1], radius, a1)
        near_end = End(self.pos, self.heading + 180)
        self.heading = (self.heading + (degrees if right else -degrees)) % 360.0
        far_end = End(far, self.heading)
        # The arc runs clockwise from its first end to its second.
        item.ends = [near_end, far_end] if right else [far_end, near_end]
        self.pos = far
        return self._attach(item, 0 if right else 1, 1 if right else 0)

    def cornu(self, steps):
        """A Cornu chain of (length, 0) straights and (radius, degrees) arcs,
        positive degrees to the right."""
        item = Cornu(self.layout, self.layer, self.visible)
        near = End(self.pos, self.heading + 180)
        for radius, degrees in steps:
            if degrees == 0:
                end = self._ahead(radius)
                item.pieces.append("S 0 0.000000 %s %s %s %s" % (
                    fmt(self.pos[0]), fmt(self.pos[1]), fmt(end[0]), fmt(end[1])))
                self.pos = end
                continue
            right = degrees > 0
            centre, a0, a1 = self._arc(radius, abs(degrees), right)
            first = min(a0, a1)
            item.pieces.append("C 0 0.000000 %s %s %s %s %s" % (
                fmt(radius), fmt(centre[0]), fmt(centre[1]), fmt(first % 360.0), fmt(abs(degrees))))
            self.pos = point_at(centre[0], centre[1], radius, a1)
            self.heading = (self.heading + degrees) % 360.0
        item.ends = [near, End(self.pos, self.heading)]
        return self._attach(item, 0, 1)

    def turnout(self, length, radius, degrees, right, title):
        """Points: the straight road goes on, the diverging road is returned
        as the turnout's end index 2."""
        item = Turnout(self.layout, self.layer, self.pos, self.heading, title, self.visible)
        item.pieces.append("S 0 0.000000 0.000000 0.000000 0.000000 %s" % fmt(length))
        t = math.radians(degrees)
        if right:
            item.pieces.append("C 0 0.000000 %s %s 0.000000 270.000000 %s" % (fmt(radius), fmt(radius), fmt(degrees)))
            lx, ly = radius - radius * math.cos(t), radius * math.sin(t)
        else:
            item.pieces.append("C 0 0.000000 %s %s 0.000000 %s %s" % (
                fmt(radius), fmt(-radius), fmt(90.0 - degrees), fmt(degrees)))
            lx, ly = -(radius - radius * math.cos(t)), radius * math.sin(t)
        r = math.radians(self.heading)
        diverging = (self.pos[0] + lx * math.cos(r) + ly * math.sin(r),
                     self.pos[1] - lx * math.sin(r) + ly * math.cos(r))
        straight_end = self._ahead(length)
        turn = degrees if right else -degrees
        item.ends = [End(self.pos, self.heading + 180), End(straight_end, self.heading),
                     End(diverging, self.heading + turn)]
        branch = Turtle(self.layout, diverging, self.heading + turn, self.layer, (item, 2))
        self.pos = straight_end
        self._attach(item, 0, 1)
        return item, branch

    def close_to(self, first):
        """Joins the last piece to the first piece's near end."""
        join(self.last[0], self.last[1], first, 0 if first.ends[0].partner is None else 1)


class Layout:
    def __init__(self):
        self.items = []
        self.others = []
        self.number = 0

    def next_number(self):
        self.number += 1
        return self.number


LAYERS = [
    (0, 1, 0, "Main line"),
    (1, 1, 0x808080, "Inner loop"),
    (2, 1, 0x0000FF, "Branch & helix"),
    (3, 1, 0x00A000, "Upper level / Mountain"),
    (4, 1, 0x804000, "Engine terminal"),
    (5, 1, 0xA0A0A0, "Yard"),
    (6, 1, 0xFF0000, 'Town of ""Millbrook""'),
    (7, 1, 0x008080, "Industries & Spurs"),
    (8, 1, 0x000000, "Benchwork"),
    (9, 2, 0xC0C0C0, "Room outline"),
    (10, 1, 0x400040, "Labels"),
    (11, 1, 0xFFFF00, "Scenery / Trees"),
    (12, 2, 0x00FFFF, "Wiring"),
    (13, 1, 0x202020, "Roads"),
    (14, 1, 0x606000, "Water & Bridges"),
    (15, 2, 0x000080, "Future ""Phase 2"""),
    (16, 1, 0x008000, "Farm"),
    (17, 1, 0x800000, "Station area"),
    (18, 2, 0x404040, "Notes"),
    (19, 1, 0x000000, "Fascia"),
]


def lay_track(layout):
    # Main line: a double oval, 360 inches by 170. The outer loop runs east
    # along the south side and turns left round both ends.
    main = Turtle(layout, (70.0, 20.0), 90.0, 0)
    first = main.straight(10.0)
    first.ends[0].height = 0.0
    main.sectional(9.0, "Maker\tStraight 9in\t20-010")
    branch_points, branch = main.turnout(10.0, 60.0, 22.5, True, "Maker\tRight 22.5\t20-220")
    branch_points.ends[1].height = 0.0
    for i in range(10):
        main.straight(10.0)
    main.easement(4.0)
    for i in range(12):
        main.curve(70.0, 15.0, right=False)
    main.easement(4.0)
    north = main.straight(10.0)
    north.ends[1].newer = True
    north.ends[1].height = 0.0
    helix_points, helix_branch = main.turnout(10.0, 60.0, 22.5, True, "Maker\tRight 22.5\t20-220")
    helix_points.ends[1].height = 0.0
    main.visible = 0  # the north side runs through a tunnel for a while
    for i in range(6):
        main.straight(10.0)
    main.visible = 1
    for i in range(6):
        main.sectional(9.0, "Maker\tStraight 9in\t20-010")
    main.straight(4.0)
    main.easement(4.0)
    for i in range(12):
        main.curve(70.0, 15.0, right=False)
    main.easement(4.0)
    closing = main.straight(70.0 - main.pos[0]) if main.pos[0] < 69.0 else main.straight(1.0)
    closing.ends[1].newer = True
    main.close_to(first)

    # Inner loop, 8 inches inside, clockwise, with a hidden stretch.
    inner = Turtle(layout, (203.0, 28.0), 270.0, 1)
    ifirst = inner.straight(10.0)
    ifirst.ends[0].height = 0.0
    for i in range(13):
        inner.straight(10.0)
    inner.easement(6.0)
    for i in range(18):
        inner.curve(62.0, 10.0, right=True)
    inner.easement(6.0)
    inner.visible = 0
    for i in range(8):
        inner.straight(10.0)
    inner.visible = 1
    for i in range(5):
        inner.straight(10.0)
    inner.easement(10.0)
    for i in range(18):
        inner.curve(62.0, 10.0, right=True)
    inner.close_to(ifirst)

    # Branch to the engine terminal: south, then a turntable with a fan.
    branch.easement(4.0)
    branch.curve(60.0, 67.5, right=True)  # now heading south
    yard_points, yard = branch.turnout(10.0, 50.0, 15.0, False, "Maker\tLeft 15\t20-150")
    for i in range(3):
        branch.straight(10.0)
    lead = branch.straight(10.0)
    table = TurnTable(layout, 4, (branch.pos[0], branch.pos[1] - 9.0), 9.0)
    table.ends = [End(branch.pos, 0.0)]
    join(lead, 1, table, 0)
    for k in range(9):
        angle = 140.0 + 10.0 * k
        rim = point_at(table.centre[0], table.centre[1], 9.0, angle)
        stall = Turtle(layout, rim, angle, 4)
        track = stall.straight(16.0)
        table.ends.append(End(rim, angle))
        join(table, len(table.ends) - 1, track, 0)
        track.ends[1].newer = True
    # Yard: a ladder of three tracks off the left-hand road, heading east.
    yard.layer = 5
    yard.curve(50.0, 60.0, right=False)
    yard.straight(10.0)
    ladder = yard
    for track in range(3):
        ladder_points, siding = ladder.turnout(8.0, 40.0, 15.0, False, "Maker\tLeft 15\t20-150")
        ladder_points.layer = 5
        siding.layer = 5
        for i in range(5 - track):
            siding.straight(10.0)
        ladder.straight(4.0)
    for i in range(3):
        ladder.straight(10.0)

    # Helix branch: north off the main line, round a two-turn helix up to an
    # upper level 10 inches above the main line, laid with Cornu track.
    helix_branch.layer = 2
    helix_branch.easement(4.0)
    helix_branch.curve(60.0, 67.5, right=True)  # now heading north
    helix_branch.straight(10.0)
    helix_branch.visible = 0
    helix = helix_branch.curve(25.0, 270.0, right=True, turns=2)
    helix.ends[1].height = 10.0
    helix_branch.visible = 1
    helix_branch.layer = 3
    helix_branch.cornu([(12.0, 0), (80.0, 12.0), (20.0, 0), (80.0, -12.0)])
    for i in range(4):
        helix_branch.straight(10.0)
    helix_branch.cornu([(60.0, -20.0), (15.0, 0)])
    for i in range(3):
        helix_branch.straight(10.0)
    helix_branch.last[0].ends[helix_branch.last[1]].newer = True


def container_lines(header, body):
    return [header] + ["\t" + b for b in body] + ["\tEND"]


def house(number, layer, x, y, angle, title, w, d):
    body = ["F4 16744448 0.000000 4 0", "0.000000 0.000000 0", "%s 0.000000 0" % fmt(w), "%s %s 0" % (fmt(w), fmt(d)),
            "0.000000 %s 0" % fmt(d), "Y4 0 0.020000 4 0", "0.000000 0.000000 0", "%s 0.000000 0" % fmt(w),
            "%s %s 0" % (fmt(w), fmt(d)), "0.000000 %s 0" % fmt(d),
            "L3 0 0.020000 0.000000 %s 0 %s %s 0 0" % (fmt(d / 2), fmt(w), fmt(d / 2)),
            "G3 8421504 0.000000 0.500000 %s %s 0" % (fmt(w / 4), fmt(d / 4))]
    header = 'STRUCTURE %d %d 0 0 0 %s 1 %s %s 0 %s "%s"' % (number, layer, SCALE, fmt(x), fmt(y), fmt(angle), title)
    return container_lines(header, body)


def roundhouse(number, centre):
    cx, cy = centre
    points = []
    for k in range(10):
        points.append(point_at(0, 0, 22.0, 135.0 + 10.0 * k))
    for k in range(10):
        points.append(point_at(0, 0, 42.0, 225.0 - 10.0 * k))
    body = ["F4 12632256 0.000000 %d 0" % len(points)] + ["%s %s 0" % (fmt(x), fmt(y)) for x, y in points]
    body += ["A3 0 0.100000 22.000000 0.000000 0.000000 0 135.000000 90.000000 0",
             "A3 0 0.100000 42.000000 0.000000 0.000000 0 135.000000 90.000000 0"]
    header = 'STRUCTURE %d 4 0 0 0 %s 1 %s %s 0 0.000000 "Roundhouse\t9 stalls"' % (number, SCALE, fmt(cx), fmt(cy))
    return container_lines(header, body)


def drawing(number, layer, x, y, angle, body):
    return container_lines("DRAW %d %d 0 0 0 %s %s 0 %s 0" % (number, layer, fmt(x), fmt(y), fmt(angle)), body)


def write(path):
    layout = Layout()
    lay_track(layout)
    out = []
    out.append("VERSION 12 Morvane 5.2")
    out.append('TITLE1 "Millbrook & Western"')
    out.append('TITLE2 "HO double oval with helix, engine terminal and yard"')
    out.append("MAPSCALE 64")
    out.append("ROOMSIZE 420.000000 x 300.000000")
    out.append("SCALE HO")
    for n, vis, colour, name in LAYERS:
        out.append('LAYERS %d %d 0 0 %d 0 0 0 0 "%s"' % (n, vis, colour, name))
    out.append("LAYERS CURRENT 0")
    out.append('LAYERS LINK 0 "6;7;8"')
    out.append("# Track as laid on the benchwork, main line first.")
    out.append("This layout was planned for a basement of 35 by 25 feet.")
    for item in layout.items:
        out.extend(item.lines())
        if item.number % 40 == 0:
            out.append("NOTE %d 10 0 0 %s %s 0 \"Check clearance here\"" % (
                900 + item.number, fmt(item.ends[0].pos[0]), fmt(item.ends[0].pos[1])))
            out.append("END")
    out.append("END$TRACKS")
    # Structures: a town of houses, industries along the spurs, the roundhouse.
    number = 1000
    table = next(i for i in layout.items if i.keyword == "TURNTABLE")
    out.extend(roundhouse(number, table.centre))
    for row in range(5):
        for col in range(8):
            number += 1
            x = 110.0 + col * 17.0
            y = 55.0 + row * 14.0
            title = 'House ""%s"" %d' % ("Millbrook", number) if (row + col) % 3 == 0 else "House %d" % number
            out.extend(house(number, 6, x, y, (row * 8 + col) * 11.25 % 90, title, 8.0, 6.0))
    for k in range(12):
        number += 1
        out.extend(house(number, 7, 330.0 + 12.0 * (k % 4), -60.0 - 20.0 * (k // 4), 0.0,
                         "Industry\t%d" % k, 7.0, 12.0))
    out.append("CAR 1 0 \"Boxcar\" 0 0 0 0")
    out.append("TEXT 7 0 10.000000 10.000000 0 \"A text of the planner\"")
    # Drawings: benchwork, fascia, room outline, roads, water, labels.
    number = 2000
    bench = ["B3 12632256 0.750000 -30.000000 -150.000000 0 430.000000 -150.000000 0 1",
             "B3 12632256 0.750000 430.000000 -150.000000 0 430.000000 290.000000 0 1",
             "B3 12632256 0.750000 430.000000 290.000000 0 -30.000000 290.000000 0 1",
             "B3 12632256 0.750000 -30.000000 290.000000 0 -30.000000 -150.000000 0 1"]
    for k in range(12):
        bench.append("B3 12632256 0.750000 %s -150.000000 0 %s 290.000000 0 2" % (fmt(-30 + 38 * k), fmt(-30 + 38 * k)))
    number += 1
    out.extend(drawing(number, 8, 0.0, 0.0, 0.0, bench))
    number += 1
    out.extend(drawing(number, 19, 0.0, 0.0, 0.0, [
        "Q 0 0.750000 -30.000000 -150.000000 0 430.000000 -150.000000 0",
        "L3 0 0.500000 430.000000 -150.000000 0 430.000000 290.000000 0 0"]))
    out.append("TABLEEDGE 1 19 0 0 -30.000000 -150.000000 430.000000 -150.000000 0.750000")
    for k in range(40):
        number += 1
        x = -20.0 + (k % 10) * 45.0
        y = -140.0 + (k // 10) * 95.0
        body = ["L3 0 0.000000 0.000000 0.000000 0 10.000000 0.000000 0 0",
                "L3 8421504 0.250000 0.000000 2.000000 0 10.000000 2.000000 0 0",
                "A3 255 0.000000 3.000000 5.000000 5.000000 0 0.000000 270.000000 0",
                "A3 255 0.500000 2.000000 5.000000 5.000000 0 90.000000 -90.000000 0",
                "G3 32768 0.000000 1.500000 12.000000 3.000000 0",
                "Y3 0 0.050000 3 0", "0.000000 6.000000 0", "4.000000 9.000000 0", "8.000000 6.000000 0",
                "F3 16776960 0.000000 4 0", "0.000000 -4.000000 0", "3.000000 -4.000000 0",
                "3.000000 -1.000000 0", "0.000000 -1.000000 0",
                'Z 0 0.000000 10.000000 0.000000 0 18.000000 "Area %d"' % k,
                'Z 8388608 4.000000 -6.000000 90.000000 0 12.000000 """Spot"" %d"' % k]
        out.extend(drawing(number, 10 + k % 9, x, y, (k * 15) % 360, body))
    out.append("# End of the planner's file.")
    with open(path, "w", newline="\n") as f:
        f.write("\n".join(out) + "\n")
    track = len(layout.items)
    print("%s: %d track items, %d structures, %d drawings" % (path, track, 1 + 40 + 12, number - 2000))


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    write(os.path.join(here, "..", "examples", "realistic_layout.mrv"))
