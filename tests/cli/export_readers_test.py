#!/usr/bin/python3
"""`tolescope-cli export` read back by the programs people open its files with.

DXF: ezdxf's recover reader and auditor find nothing to mend, and every circle's centre and
radius and every polyline's vertices (and bulges) equal what `hits` says, to 1e-6 mm.
SVG: rsvg-convert renders it without a word, and at one pixel per millimetre the picture has
the fill of every hit at its centre where `render`'s PNG shows it.

usage: export_readers_test.py TOLESCOPE_CLI EXAMPLES_DIR FIXTURES_DIR
"""

import json
import math
import os
import re
import subprocess
import sys
import tempfile

import shutil

try:
    import ezdxf
    from ezdxf import recover
except ImportError:  # scripts/setup installs python3-ezdxf; without it the test is skipped
    print("python3-ezdxf is not installed")
    sys.exit(77)

TOLERANCE = 1e-6
CLAMP_MARK_WIDTH = 60
CLAMP_MARK_HEIGHT = 15
COLOURS = {"white": (255, 255, 255), "yellow": (255, 255, 0), "red": (255, 0, 0),
           "silver": (192, 192, 192), "green": (0, 128, 0), "black": (0, 0, 0), "blue": (0, 0, 255)}
INDEXED = {"white": 7, "yellow": 2, "silver": 9, "red": 1, "green": 94, "black": 250, "blue": 5}

failures = []


def fail(case, text):
    failures.append(f"{case}: {text}")


def run(args):
    done = subprocess.run(args, capture_output=True)
    return done.returncode, done.stdout, done.stderr.decode("utf-8", "replace")


# ---- what the hits say the file must hold -------------------------------------------------

def box(x1, y1, x2, y2):
    return [(x1, y1, 0), (x2, y1, 0), (x2, y2, 0), (x1, y2, 0)]


def turned(record, corners):
    a = math.radians(record["angle"])
    c, s = math.cos(a), math.sin(a)
    return [(record["x"] + c * x - s * y, record["y"] + s * x + c * y, bulge) for x, y, bulge in corners]


def expected_entities(records):
    """(type, layer or None, colour name, geometry) in drawing order."""
    out = []
    for r in records:
        op = r["op"]
        if op == "sheet":
            out.append(("LWPOLYLINE", "TOLE", "silver", box(0, 0, r["length"], r["width"])))
            for clamp in (r["clamp1"], r["clamp2"]):
                left = clamp - CLAMP_MARK_WIDTH / 2
                out.append(("LWPOLYLINE", "PINCES", "black", box(left, 0, left + CLAMP_MARK_WIDTH, CLAMP_MARK_HEIGHT)))
        elif op == "clamps":
            for clamp in (r["clamp1"], r["clamp2"]):
                left = clamp - CLAMP_MARK_WIDTH / 2
                out.append(("LWPOLYLINE", "PINCES", r["colour"], box(left, 0, left + CLAMP_MARK_WIDTH, CLAMP_MARK_HEIGHT)))
        elif op == "round":
            if r["diameter"] > 0:
                layer = "DEPLACEMENTS" if r["fill"] == "red" else None
                out.append(("CIRCLE", layer, r["fill"], (r["x"], r["y"], r["diameter"] / 2)))
        elif op == "rect":
            hx, hy = r["length"] / 2, r["width"] / 2
            out.append(("LWPOLYLINE", None, r["fill"], turned(r, [(hx, hy, 0), (hx, -hy, 0), (-hx, -hy, 0), (-hx, hy, 0)])))
        elif op == "obround":
            h = r["width"] / 2
            e = r["length"] / 2 - h
            if h == 0:
                continue
            corners = [(0, -h, 1), (0, h, 1)] if e == 0 else [(e, -h, 1), (e, h, 0), (-e, h, 1), (-e, -h, 0)]
            out.append(("LWPOLYLINE", None, r["fill"], turned(r, corners)))
        elif op == "origin":
            x, y = r["x"], r["y"]
            out.append(("CIRCLE", "ORIGINES", "red", (x, y, 6)))
            out.append(("LINE", "ORIGINES", "red", ((x - 18, y), (x + 18, y))))
            out.append(("LINE", "ORIGINES", "red", ((x, y - 18), (x, y + 18))))
    return out


def close(a, b):
    return abs(a - b) <= TOLERANCE


def check_dxf(case, path, records):
    doc, auditor = recover.readfile(path)
    if auditor.has_errors or auditor.has_fixes:
        fail(case, "ezdxf recover: " + "; ".join(e.message for e in auditor.errors + auditor.fixes))
    audit = doc.audit()
    if audit.has_errors or audit.has_fixes:
        fail(case, "ezdxf audit: " + "; ".join(e.message for e in audit.errors + audit.fixes))
    if doc.dxfversion != "AC1015":
        fail(case, f"version {doc.dxfversion}")
    if doc.header.get("$INSUNITS") != 4:
        fail(case, f"$INSUNITS {doc.header.get('$INSUNITS')}")
    entities = list(doc.modelspace())
    expected = expected_entities(records)
    if len(entities) != len(expected):
        fail(case, f"{len(entities)} entities, the hits give {len(expected)}")
        return
    for k, (entity, (kind, layer, colour, geometry)) in enumerate(zip(entities, expected)):
        where = f"entity {k} ({kind})"
        if entity.dxftype() != kind:
            fail(case, f"{where}: is a {entity.dxftype()}")
            continue
        if layer is not None and entity.dxf.layer != layer:
            fail(case, f"{where}: on layer {entity.dxf.layer}, not {layer}")
        if layer is None and not re.fullmatch(r"(T\d+ )?(RO|RE|SQ|OB) [0-9.x]+", entity.dxf.layer):
            fail(case, f"{where}: on layer {entity.dxf.layer}, not a tool's")
        if entity.dxf.color != INDEXED[colour]:
            fail(case, f"{where}: colour {entity.dxf.color}, not {colour}")
        if kind == "CIRCLE":
            x, y, radius = geometry
            centre = entity.dxf.center
            if not (close(centre.x, x) and close(centre.y, y) and close(entity.dxf.radius, radius)):
                fail(case, f"{where}: centre {centre} radius {entity.dxf.radius}, hits say {geometry}")
        elif kind == "LINE":
            (x1, y1), (x2, y2) = geometry
            s, e = entity.dxf.start, entity.dxf.end
            if not all(close(a, b) for a, b in ((s.x, x1), (s.y, y1), (e.x, x2), (e.y, y2))):
                fail(case, f"{where}: {s} {e}, hits say {geometry}")
        else:
            points = entity.get_points("xyb")
            if not entity.closed or len(points) != len(geometry):
                fail(case, f"{where}: {len(points)} vertices (closed: {entity.closed}), hits say {len(geometry)}")
                continue
            for (x, y, b), (ex, ey, eb) in zip(points, geometry):
                if not (close(x, ex) and close(y, ey) and close(b, eb)):
                    fail(case, f"{where}: vertex {(x, y, b)}, hits say {(ex, ey, eb)}")
                    break


# ---- the SVG against render's picture ------------------------------------------------------

def read_ppm(png):
    """RGB rows of a PNG, through ImageMagick's PPM."""
    ppm = subprocess.run(["convert", png, "-alpha", "remove", "-depth", "8", "ppm:-"], capture_output=True,
                         check=True).stdout
    fields = re.match(rb"P6\s+(\d+)\s+(\d+)\s+(\d+)\s", ppm)
    width, height = int(fields.group(1)), int(fields.group(2))
    pixels = ppm[fields.end():]
    return width, height, lambda col, row: tuple(pixels[3 * (row * width + col): 3 * (row * width + col) + 3])


def check_svg(case, svg, records, rendered_png, scratch):
    png = os.path.join(scratch, "svg.png")
    code, _, err = run(["rsvg-convert", "-d", "25.4", "-p", "25.4", svg, "-o", png])
    if code != 0 or err:
        fail(case, f"rsvg-convert exit {code}: {err}")
        return
    text = open(svg, encoding="utf-8").read()
    min_x, neg_max_y, _, _ = (float(v) for v in re.search(r'viewBox="([^"]+)"', text).group(1).split())
    max_y = -neg_max_y
    svg_width, svg_height, svg_pixel = read_ppm(png)
    _, render_height, render_pixel = read_ppm(rendered_png)
    compared = 0
    for r in records:
        if r["op"] not in ("round", "rect", "obround"):
            continue
        size = r["diameter"] if r["op"] == "round" else min(r["length"], r["width"])
        x, y = r["x"], r["y"]
        if size < 6 or not (10 <= x <= 600 and 10 <= y <= 600):
            continue
        col, row = math.floor(x - min_x), math.floor(max_y - y)
        if not (1 <= col < svg_width - 1 and 1 <= row < svg_height - 1):
            fail(case, f"hit at {x}, {y} lies outside the SVG's picture")
            continue
        # Where the picture shows the hit's own fill at its centre (not the outline of a hit
        # punched over it), the SVG shows that fill there too: on the pixel or, past the
        # smoothing of a neighbouring outline, beside it.
        fill = COLOURS[r["fill"]]
        if render_pixel(math.trunc(x), math.trunc(render_height - y)) != fill:
            continue
        around = [svg_pixel(col + dc, row + dr) for dr in (-1, 0, 1) for dc in (-1, 0, 1)]
        if fill not in around:
            fail(case, f"hit at {x}, {y}: the SVG shows {around[4]}, not its fill {fill}")
        compared += 1
    return compared


# ---- the cases -----------------------------------------------------------------------------

def check(cli, case, program, extra, scratch, expect_hits_compared):
    code, out, err = run([cli, "hits", program] + extra)
    if code != 0:
        fail(case, f"hits exit {code}: {err}")
        return
    records = [json.loads(line) for line in out.decode("utf-8").splitlines()]
    dxf = os.path.join(scratch, "out.dxf")
    svg = os.path.join(scratch, "out.svg")
    for fmt, path in (("dxf", dxf), ("svg", svg)):
        code, out, err = run([cli, "export", program, "--format", fmt, "-o", path] + extra)
        if code != 0 or out:
            fail(case, f"export --format {fmt} exit {code}: {err}")
            return
    check_dxf(case, dxf, records)
    rendered = os.path.join(scratch, "render.png")
    code, _, err = run([cli, "render", program, "-o", rendered] + extra)
    if code != 0:
        fail(case, f"render exit {code}: {err}")
        return
    compared = check_svg(case, svg, records, rendered, scratch)
    if expect_hits_compared and not compared:
        fail(case, "no hit of the picture to compare")


def main():
    cli, examples, fixtures = sys.argv[1:4]
    for tool in ("rsvg-convert", "convert"):
        if shutil.which(tool) is None:
            print(f"{tool} is not installed")
            return 77
    cases = [(name, os.path.join(examples, name), [], True)
             for name in sorted(os.listdir(examples)) if name.endswith(".NC")]
    shapes = os.path.join(fixtures, "export", "SHAPES.NC")
    cases += [("SHAPES.NC", shapes, [], True),
              ("SHAPES.NC --last-block 4", shapes, ["--last-block", "4"], True),
              ("EMPTY.NC", os.path.join(fixtures, "export", "EMPTY.NC"), [], False)]
    with tempfile.TemporaryDirectory() as scratch:
        for case, program, extra, expect in cases:
            check(cli, case, program, extra, scratch, expect)
        # --last-block exports the step drawing alone: fewer figures than the whole.
        counts = []
        for extra in ([], ["--last-block", "4"]):
            out = os.path.join(scratch, "count.dxf")
            run([cli, "export", shapes, "--format", "dxf", "-o", out] + extra)
            counts.append(len(ezdxf.readfile(out).modelspace()))
        if not counts[1] < counts[0]:
            fail("--last-block", f"{counts[1]} entities against {counts[0]} for the whole drawing")
    for line in failures:
        print(line)
    print(f"{len(cases)} programs, {len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
