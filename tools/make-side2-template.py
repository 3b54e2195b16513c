#!/usr/bin/env python3
"""Writes data/side2.json, the page template of the generic reverse side
(side 2) of FAA Form 8710-1 (4-00).

Side 2 carries no applicant data: it is the form's own printing only, ruled
blocks top to bottom, each with its check boxes and its signature and date
cells. It uses the page, border, fonts and line weights of side 1 so the two
sides look alike when printed back to back.

The program reads only the JSON; this script exists so the template can be
regenerated and reviewed. Positions are in twips (1/1440 inch) measured from
the top-left corner of the Detail band, which starts 90 twips below the top
of the sheet. Caption widths are measured with the Liberation fonts the
program prints with, so every caption is given a box it fits in.

Usage: tools/make-side2-template.py [OUT.json]   (default: data/side2.json)
"""

import json
import os
import struct
import sys

FONT_DIR = os.environ.get("VELARIN_FONT_DIR", "/usr/share/fonts/truetype/liberation")

# --------------------------------------------------------------------------
# Text styles: the ones side 1 uses for the same kinds of printing.
STYLES = {
    "heading": {"font": "Arial", "size": 6,   "bold": True},   # cell headings
    "section": {"font": "Arial", "size": 7,   "bold": True},   # block headings
    "item":    {"font": "Arial", "size": 8,   "bold": False},  # statements, check-box captions
    "small":   {"font": "Arial", "size": 6,   "bold": False},  # notes
}
LINE_HEIGHT = {"heading": 150, "section": 165, "item": 190, "small": 150}


class FontWidths:
    """Advance widths of a TrueType font, read from its cmap and hmtx tables."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        num_tables = struct.unpack(">H", data[4:6])[0]
        tables = {}
        for i in range(num_tables):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i: 28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18: head + 20])[0]
        hhea = tables["hhea"][0]
        num_metrics = struct.unpack(">H", data[hhea + 34: hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i: hmtx + 4 * i + 2])[0] for i in range(num_metrics)]
        self.cmap = self._cmap(data, tables["cmap"][0])

    @staticmethod
    def _cmap(data, base):
        count = struct.unpack(">H", data[base + 2: base + 4])[0]
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[base + 4 + 8 * i: base + 12 + 8 * i])
            sub = base + offset
            if (platform, encoding) in ((3, 1), (0, 3)) and struct.unpack(">H", data[sub: sub + 2])[0] == 4:
                seg2 = struct.unpack(">H", data[sub + 6: sub + 8])[0]
                ends = struct.unpack(f">{seg2 // 2}H", data[sub + 14: sub + 14 + seg2])
                starts_at = sub + 16 + seg2
                starts = struct.unpack(f">{seg2 // 2}H", data[starts_at: starts_at + seg2])
                deltas = struct.unpack(f">{seg2 // 2}h", data[starts_at + seg2: starts_at + 2 * seg2])
                ranges_at = starts_at + 2 * seg2
                ranges = struct.unpack(f">{seg2 // 2}H", data[ranges_at: ranges_at + seg2])
                table = {}
                for s, (start, end, delta, rng) in enumerate(zip(starts, ends, deltas, ranges)):
                    for c in range(start, end + 1):
                        if c == 0xFFFF:
                            continue
                        if rng == 0:
                            glyph = (c + delta) & 0xFFFF
                        else:
                            at = ranges_at + 2 * s + rng + 2 * (c - start)
                            glyph = struct.unpack(">H", data[at: at + 2])[0]
                            if glyph:
                                glyph = (glyph + delta) & 0xFFFF
                        table[c] = glyph
                return table
        raise ValueError("no Unicode cmap")

    def width(self, text, size):
        """Width of `text` at `size` points, in twips (no kerning)."""
        units = 0
        for ch in text:
            glyph = self.cmap.get(ord(ch), 0)
            units += self.advances[min(glyph, len(self.advances) - 1)]
        return units * size * 20.0 / self.units_per_em


FONTS = {
    False: FontWidths(os.path.join(FONT_DIR, "LiberationSans-Regular.ttf")),
    True: FontWidths(os.path.join(FONT_DIR, "LiberationSans-Bold.ttf")),
}


def text_width(text, style):
    s = STYLES[style]
    return FONTS[s["bold"]].width(text, s["size"])


# --------------------------------------------------------------------------
# Page geometry: the border and margins of side 1.
LEFT, RIGHT = 750, 11580        # the heavy border's left and right edges
TOP, BOTTOM = 840, 15060        # its top and bottom edges
GAP = 30                        # captions stand this far inside their cell
CHECK = 150                     # side of a check box

boxes = []
lines = []
captions = []


def box(left, top, width, height, weight=1):
    boxes.append({"kind": "box", "left": left, "top": top, "width": width, "height": height, "weight": weight})


def line(x1, y1, x2, y2, weight=2):
    lines.append({"kind": "line", "x1": x1, "y1": y1, "x2": x2, "y2": y2, "weight": weight})


def caption(text, left, top, right, style="heading", align="left"):
    """A printed caption whose box runs from `left` to `right`; it must fit."""
    width = right - left
    needed = text_width(text, style)
    assert needed <= width - 10, f"{text!r} needs {needed:.0f} twips, has {width}"
    captions.append({"kind": "label", "role": "caption", "left": left, "top": top, "width": width,
                     "height": LINE_HEIGHT[style], "style": style, "align": align, "text": text})
    return left + needed


def check(left, top, text, right, style="item"):
    """A check box with its caption to the right; returns where the caption ends."""
    box(left, top + 20, CHECK, CHECK)
    return caption(text, left + CHECK + 60, top, right, style)


def blank(text, left, top, right, style="heading"):
    """A caption followed by a thin underline to write on, up to `right`."""
    end = caption(text, left, top, right, style)
    line(int(end) + 60, top + LINE_HEIGHT[style] - 10, right, top + LINE_HEIGHT[style] - 10, weight=1)


# --------------------------------------------------------------------------
# The page is a stack of rows. Each row is a function drawing itself at a
# Top with a height; a cell row's height grows with the room that is left,
# so the blocks fill the border.

HEADING_ROW = 240     # a block heading
TEXT_ROW = 240        # one line of 8-point text
CHECK_ROW = 250       # one line of check boxes
CELL_ROW = 540        # a row of ruled cells to write in
SIGN_ROW = 660        # a row that holds a signature


def block_heading(text, note=None):
    def draw(top, height):
        line(LEFT, top, RIGHT, top)
        end = caption(text, LEFT + GAP, top + GAP, RIGHT - GAP, "section")
        if note:
            caption(note, int(end) + 90, top + GAP + 15, RIGHT - GAP, "small")
    return HEADING_ROW, False, draw


def statement(text):
    def draw(top, height):
        caption(text, LEFT + GAP, top + 20, RIGHT - GAP, "item")
    return TEXT_ROW, False, draw


def checks(*items, left=LEFT + GAP):
    """Check boxes on one line: (caption, left) pairs; the last runs to the border."""
    def draw(top, height):
        for i, (text, x) in enumerate(items):
            right = items[i + 1][1] - 60 if i + 1 < len(items) else RIGHT - GAP
            check(x, top + 30, text, right)
    return CHECK_ROW, False, draw


def cells(*columns, sign=False, extra=None):
    """A row of ruled cells: (left, heading) pairs; the first starts at the border.

    `extra(top, height)` draws more inside the row."""
    def draw(top, height):
        line(LEFT, top, RIGHT, top)
        for i, (x, text) in enumerate(columns):
            right = columns[i + 1][0] if i + 1 < len(columns) else RIGHT
            if i > 0:
                line(x, top, x, top + height)
            caption(text, x + GAP, top + GAP, right - GAP)
        if extra:
            extra(top, height)
    return (SIGN_ROW if sign else CELL_ROW), True, draw


def duration_cell(x):
    """Inside the "Duration of Test" cell: ground, simulator/FTD and flight blanks."""
    def draw(top, height):
        third = (RIGHT - x) // 3
        y = top + height - 240
        for i, text in enumerate(("Ground", "Simulator/FTD", "Flight")):
            left = x + i * third + GAP
            blank(text, left, y, x + (i + 1) * third - 90)
    return draw


def attachments(rows):
    """Columns of check boxes, one document each."""
    def draw(top, height):
        columns = (LEFT + GAP, 4350, 7950)
        for r, row in enumerate(rows):
            for c, text in enumerate(row):
                if text is None:
                    continue
                left = columns[c]
                right = columns[c + 1] - 60 if c + 1 < len(columns) else RIGHT - GAP
                y = top + 30 + r * CHECK_ROW
                if text == "Other":
                    box(left, y + 20, CHECK, CHECK)
                    blank(text, left + CHECK + 60, y, right - 120, "item")
                else:
                    check(left, y, text, right)
    return CHECK_ROW * len(rows) + 60, False, draw


def evaluator_results(top, height):
    """Oral and flight results side by side."""
    y = top + 60
    for label, x in (("Oral", LEFT + GAP), ("Flight", 5700)):
        end = caption(label, x, y + 20, x + 600, "section")  # on the baseline of the 8-point captions
        first = int(end) + 150
        check(first, y, "Approved", first + 1400)
        check(first + 1500, y, "Disapproved", first + 3300)


# Columns shared by the two test reports
LOCATION = [(LEFT, "Location of Test (Facility, City, State)"), (6150, "Duration of Test")]
TESTED = [(LEFT, "Certificate or Rating for Which Tested"), (4950, "Type(s) of Aircraft Used"),
          (8550, "Registration No.(s)")]
RESULT = checks(("Approved - Temporary Certificate Issued (Original Attached)", LEFT + GAP),
                ("Disapproved - Disapproval Notice Issued (Original Attached)", 6180))

ROWS = [
    # For the sheet that is not the back of side 1
    block_heading("Applicant Identification",
                  "Fill in only when this side is not printed on the back of side 1 of the application."),
    cells((LEFT, "Name (Last, First, Middle)"), (6150, "Date of Birth"), (8550, "Pilot Certificate Number (if any)")),

    block_heading("Instructor's Recommendation"),
    statement("The instructor signing below has personally trained the applicant and judges the applicant "
              "prepared to take the test."),
    cells((LEFT, "Date"), (2550, "Instructor's Signature (Print Name & Sign)"), (6900, "Certificate No."),
          (9300, "Certificate Expires"), sign=True),

    block_heading("Air Agency's Recommendation"),
    statement("The school signing below states that the applicant has finished its approved course and "
              "recommends the applicant for the certificate or rating."),
    (TEXT_ROW + 30, False,
     lambda top, height: blank("Approved Course Completed", LEFT + GAP, top + 60, RIGHT - 180)),
    cells((LEFT, "Date"), (2550, "Agency Name and Number"), (6900, "Official's Signature"), (9300, "Title"),
          sign=True),

    block_heading("Designated Examiner or Airman Certification Representative Report"),
    checks(("Student Pilot Certificate Issued (Copy Attached)", LEFT + GAP)),
    checks(("Logbook or training record reviewed: the applicant meets the requirements for the certificate "
            "or rating sought.", LEFT + GAP)),
    statement("Result of the test given to the applicant, or of the check of the applicant's qualifications:"),
    RESULT,
    cells(*LOCATION, extra=duration_cell(6150)),
    cells(*TESTED),
    cells((LEFT, "Date"), (2550, "Examiner's Signature (Print Name & Sign)"), (6300, "Certificate No."),
          (7950, "Designation No."), (9600, "Designation Expiration Date"), sign=True),

    block_heading("Aviation Safety Inspector or Technician Report"),
    statement("The inspector or technician signing below tested the applicant, or otherwise checked that the "
              "applicant meets the requirements, with this result:"),
    RESULT,
    cells(*LOCATION, extra=duration_cell(6150)),
    cells(*TESTED),
    cells((LEFT, "Date"), (2550, "Inspector's Signature (Print Name & Sign)"), (6900, "Certificate No."),
          (8550, "FAA District Office"), sign=True),

    block_heading("Evaluator's Record (Use For All Approved Flight Tests)"),
    (CHECK_ROW + 60, False, evaluator_results),
    cells((LEFT, "Evaluator's Name (Print)"), (4950, "Signature"), (8100, "Certificate No."), (9750, "Date"),
          sign=True),

    block_heading("Attachments", "Mark each document sent in with this application."),
    attachments([
        ("Student Pilot Certificate", "Knowledge Test Report", "Temporary Airman Certificate"),
        ("Notice of Disapproval", "Superseded Pilot Certificate", "Letter of Discontinuance"),
        ("Medical Certificate", "Training Course Graduation Certificate", "Other"),
    ]),
]


def lay_out():
    natural = sum(height for height, _, _ in ROWS)
    growing = sum(1 for _, grows, _ in ROWS if grows)
    # Room left inside the border goes to the rows people write in, in
    # steps of 30 twips.
    extra = (BOTTOM - TOP - natural) // growing // 30 * 30
    assert extra >= 0, f"the rows need {natural - (BOTTOM - TOP)} twips more than the border holds"
    y = TOP
    for height, grows, draw in ROWS:
        h = height + (extra if grows else 0)
        draw(y, h)
        y += h
    # The last row ends on the border's bottom edge.
    return y


# --------------------------------------------------------------------------
# Outside the border: the same places side 1 uses.
box(LEFT, TOP, RIGHT - LEFT, BOTTOM - TOP, weight=2)
end_of_rows = lay_out()
assert end_of_rows <= BOTTOM
caption("TYPE OR PRINT ALL ENTRIES IN INK", LEFT, 690, 5550)
caption("GENERIC REVERSE SIDE - NO APPLICANT DATA", 6600, 690, RIGHT, align="right")
caption("FAA Form 8710-1 (4-00) Side 2 - generic reverse side; compare with the current FAA edition before "
        "submitting", 780, 15060, 9690)
caption("Print on the back of side 1", 8100, 15060, RIGHT, "small", align="right")


def named(prefix, items):
    for i, item in enumerate(items, 1):
        item.setdefault("name", f"{prefix}{i}")
    return items


named("Shape", boxes)
named("Line", lines)
named("Label", captions)

elements = boxes + lines + captions
for e in elements:
    e["visible"] = True

template = {
    "name": "side2",
    "title": "FAA Form 8710-1 (4-00), side 2 (generic reverse side)",
    "page": {"size": "Letter", "orientation": "portrait", "margins": [0, 0, 0, 0]},
    "width": 11730,
    "bands": [{"name": "PageHeader", "height": 90}, {"name": "Detail", "height": 15525},
              {"name": "PageFooter", "height": 0}],
    "thinLine": 10,
    "styles": STYLES,
    "elements": elements,
}


def write(path):
    names = [e["name"] for e in elements]
    assert len(set(names)) == len(names), "names are not unique"
    order = ["kind", "name", "role", "left", "top", "width", "height", "x1", "y1", "x2", "y2", "style", "align",
             "weight", "fill", "image", "visible", "text"]
    out = ["{"]
    head = {k: v for k, v in template.items() if k != "elements"}
    for k, v in head.items():
        out.append(f"  {json.dumps(k)}: {json.dumps(v, ensure_ascii=False)},")
    out.append('  "elements": [')
    rows = []
    for e in elements:
        ordered = {k: e[k] for k in order if k in e and e[k] is not None}
        rows.append("    " + json.dumps(ordered, ensure_ascii=False, separators=(",", ":")))
    out.append(",\n".join(rows))
    out.append("  ]")
    out.append("}")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "side2.json")
    write(target)
