#!/usr/bin/env python3
"""Writes data/side1.json, the page template `ar8710` of side 1 of
FAA Form 8710-1 (4-00).

The program reads only the JSON; this script exists so the template can be
regenerated and reviewed. Every position is in twips (1/1440 inch) measured
from the top-left corner of the Detail band; the band starts 90 twips below
the top of the sheet.

Usage: tools/make-side1-template.py [OUT.json]   (default: data/side1.json)
"""

import json
import os
import sys

# --------------------------------------------------------------------------
# Text styles
STYLES = {
    "mark":    {"font": "Arial",        "size": 9,   "bold": True},
    "data":    {"font": "Arial Narrow", "size": 8,   "bold": False},
    "heading": {"font": "Arial",        "size": 6,   "bold": True},
    "section": {"font": "Arial",        "size": 7,   "bold": True},
    "item":    {"font": "Arial",        "size": 8,   "bold": False},
    "column":  {"font": "Arial Narrow", "size": 6,   "bold": True},
    "small":   {"font": "Arial",        "size": 6,   "bold": False},
    "agency":  {"font": "Arial",        "size": 5.5, "bold": True},
    "title":   {"font": "Arial",        "size": 13,  "bold": True},
}
# Height of a one-line caption box per style.
LINE_HEIGHT = {"heading": 150, "section": 165, "item": 190, "column": 150, "small": 150, "agency": 135}
# Distance between stacked caption lines.
STACK = 135

RIGHT_EDGE = 11550   # right end of the full-width rules
GAP = 30             # captions stand this far inside their cell

boxes = []      # border, shaded cells, check boxes
lines = []
pictures = []
captions = []
marks = []
fields = []
hours = []


def box(left, top, width, height, weight=1, fill=None):
    boxes.append({"kind": "box", "left": left, "top": top, "width": width, "height": height,
                  "weight": weight, "fill": fill})


def line(x1, y1, x2, y2, weight=2):
    lines.append({"kind": "line", "x1": x1, "y1": y1, "x2": x2, "y2": y2, "weight": weight})


def caption(text, left, top, right, style="heading", align="left", height=None):
    """A printed caption whose box runs from `left` to `right`."""
    assert right > left, text
    captions.append({"kind": "label", "role": "caption", "left": left, "top": top, "width": right - left,
                     "height": height or LINE_HEIGHT[style], "style": style, "align": align, "text": text})


def centred(text, left, width, top, style, height=None):
    caption(text, left, top, left + width, style, "center", height)


# --------------------------------------------------------------------------
# Data fields (positions fixed by the form)

# X marks: name, left, top, side of the check box (None: the mark sits on a
# blank), caption text to its right (or None), right limit of that caption.
MARKS = [
    ("I_1", 2850, 1650, 150), ("I_2", 4020, 1650, 150), ("I_3", 5550, 1650, 150),
    ("I_4", 6630, 1650, 150), ("I_5", 7890, 1650, 150), ("I_6", 9600, 1650, 150),
    ("I_7", 840, 1860, 150), ("I_8", 2850, 1860, 150), ("I_9", 4860, 1860, 150),
    ("I_10", 6630, 1860, 150), ("I_11", 7890, 1860, 150), ("I_12", 8790, 1860, 150),
    ("I_13", 9600, 1860, 150), ("I_14", 10350, 1860, 150),
    ("I_15", 840, 2070, 150), ("I_16", 2280, 2070, None), ("I_17", 3030, 2070, None),
    ("I_18", 4020, 2070, None), ("I_19", 5460, 2070, 150), ("I_20", 7890, 2070, 150),
    ("I_21", 840, 2280, 150), ("I_22", 2850, 2280, 150), ("I_23", 4830, 2280, 150),
    ("I_25", 8790, 2280, 150),
    ("Label279", 5730, 3210, 180), ("Label280", 6870, 3210, 180),
    ("Label281", 10350, 3210, 180), ("Label282", 11040, 3210, 180),
    ("Label283", 10860, 3540, 150), ("Label284", 10860, 3690, 150),
    ("Label285", 3720, 4170, 180), ("Label286", 4560, 4170, 180),
    ("Label287", 2490, 4410, 180), ("Label289", 2490, 4620, 180),
    ("Label290", 6600, 5130, 180), ("Label291", 7920, 5130, 180),
    ("Label303", 870, 5670, 180), ("Label304", 870, 6120, 180), ("Label305", 870, 7050, 180),
    ("Label306", 870, 7950, 180), ("Label307", 870, 8910, 180),
    ("Label308", 8010, 9330, 180), ("Label309", 9120, 9330, 180), ("Label310", 10260, 9330, 180),
    ("Label311", 5160, 13740, 180), ("Label312", 6510, 13740, 180),
]

FIELDS = [
    ("I_24", 6090, 2280, 1230, 180, "left"), ("I_26", 9450, 2280, 2070, 180, "left"),
    ("Label297", 870, 2760, 4680, 180, "left"), ("Label298", 5700, 2760, 1920, 180, "center"),
    ("Label299", 7740, 2760, 1740, 180, "center"), ("Label300", 9540, 2760, 1980, 180, "center"),
    ("Label301", 870, 3240, 4680, 180, "left"), ("Label408", 7440, 3210, 1350, 180, "left"),
    ("Label302", 870, 3690, 4650, 180, "left"), ("Label315", 5730, 3690, 780, 180, "right"),
    ("Label316", 6960, 3690, 660, 180, "right"), ("Label317", 8040, 3690, 1080, 180, "center"),
    ("Label318", 9210, 3690, 1020, 180, "center"), ("Label319", 5700, 4200, 2310, 180, "center"),
    ("Label320", 8070, 4200, 1860, 180, "center"), ("Label321", 10050, 4200, 1380, 180, "center"),
    ("Label322", 3330, 4650, 2280, 180, "center"), ("Label323", 5760, 4650, 2190, 180, "center"),
    ("Label324", 8100, 4650, 3330, 180, "center"), ("Label325", 10020, 5160, 1500, 180, "center"),
    ("Label327", 2640, 5910, 2940, 180, "left"), ("Label328", 5790, 5910, 2430, 180, "right"),
    ("Label329", 9210, 5910, 1470, 180, "right"), ("Label330", 2670, 6390, 2910, 180, "left"),
    ("Label331", 5760, 6390, 2100, 180, "center"), ("Label332", 9210, 6390, 2250, 180, "left"),
    ("Label333", 2640, 6810, 4290, 180, "left"), ("Label444", 7050, 6810, 4380, 180, "left"),
    ("Label334", 2670, 7290, 7140, 180, "left"), ("Label335", 9960, 7290, 1470, 180, "center"),
    ("Label336", 2670, 7740, 7140, 180, "left"), ("Label337", 9960, 7740, 1500, 180, "center"),
    ("Label338", 2670, 8250, 2850, 180, "left"), ("Label339", 5790, 8250, 2790, 180, "left"),
    ("Label340", 8820, 8250, 2580, 180, "left"), ("Label342", 2670, 8700, 8700, 180, "left"),
    ("Label343", 2640, 9240, 3000, 180, "left"), ("Label344", 5880, 9240, 1770, 180, "center"),
    ("Label345", 8010, 9120, 3450, 210, "left"), ("Label500", 8700, 14670, 2520, 180, "center"),
]

# Hours cells: (name, left, top, width, height, align)
HOURS = []


# Airplane, rotorcraft and powered-lift rows share their shape; only the Tops
# differ (base = Top of the full-height cells of column 1).
def split_row(letter, t1, t8, tp, ts):
    row = [
        ("1", 1410, t1, 1080, 270, "center"), ("2", 2580, t1, 540, 270, "center"),
        ("3", 3180, t1, 510, 240, "center"), ("4p", 3810, tp, 540, 240, "right"),
        ("4s", 3810, ts, 540, 240, "right"), ("5", 4440, t1, 390, 240, "center"),
        ("6", 5040, t1, 390, 300, "center"), ("7p", 5610, tp, 540, 240, "right"),
        ("7s", 5610, ts, 540, 240, "right"), ("8", 6180, t8, 540, 270, "center"),
        ("9", 6810, t8, 510, 270, "center"), ("10", 7410, t8, 480, 270, "center"),
        ("11p", 8010, tp - 30, 540, 240, "right"), ("11s", 8010, ts - 30, 540, 240, "right"),
        ("12p", 8610, tp - 30, 540, 240, "right"), ("12s", 8610, ts - 30, 540, 240, "right"),
    ]
    for cell in row:
        HOURS.append((letter + cell[0],) + cell[1:])


split_row("a", 10590, 10560, 10470, 10740)
split_row("r", 11160, 11130, 11040, 11310)
split_row("p", 11730, 11700, 11610, 11880)
for cell in [
    ("g1", 1410, 12180, 1080, 270, "center"), ("g2", 2580, 12180, 540, 270, "center"),
    ("g3", 3180, 12180, 510, 240, "center"), ("g4", 3780, 12210, 540, 240, "right"),
    ("g5", 4440, 12180, 390, 240, "center"), ("g6", 5040, 12180, 390, 300, "center"),
    ("g7", 5580, 12210, 540, 240, "right"), ("g13", 9180, 12180, 540, 270, "center"),
    ("g14", 9810, 12180, 510, 270, "center"), ("g15", 10410, 12180, 480, 270, "center"),
    ("g16", 11010, 12180, 480, 270, "center"),
    ("l1", 1410, 12570, 1080, 270, "center"), ("l2", 2580, 12540, 540, 270, "center"),
    ("l3", 3180, 12540, 510, 240, "center"), ("l4", 3780, 12570, 540, 240, "right"),
    ("l5", 4440, 12540, 390, 240, "center"), ("l6", 5040, 12540, 390, 300, "center"),
    ("l7", 5580, 12570, 540, 240, "right"), ("l8", 6180, 12570, 540, 270, "center"),
    ("l9", 6810, 12570, 510, 270, "center"), ("l10", 7410, 12570, 480, 270, "center"),
    ("l13", 9180, 12540, 510, 270, "center"),
    ("s2", 2580, 12900, 540, 270, "center"), ("s8", 6180, 12930, 540, 270, "center"),
    ("d2", 2580, 13200, 540, 270, "center"), ("d8", 6180, 13230, 540, 270, "center"),
    ("c2", 2580, 13470, 540, 270, "center"), ("c8", 6180, 13500, 540, 270, "center"),
]:
    HOURS.append(cell)

for name, left, top, side in MARKS:
    marks.append({"kind": "label", "role": "mark", "name": name, "left": left, "top": top, "width": 180,
                  "height": 180, "style": "mark", "align": "left", "text": "X"})
for name, left, top, width, height, align in FIELDS:
    fields.append({"kind": "label", "role": "field", "name": name, "left": left, "top": top, "width": width,
                   "height": height, "style": "data", "align": align, "text": name})
for name, left, top, width, height, align in HOURS:
    hours.append({"kind": "label", "role": "hours", "name": name, "left": left, "top": top, "width": width,
                  "height": height, "style": "data", "align": align, "text": name})

MARK_AT = {name: (left, top, side) for name, left, top, side in MARKS}


def after_mark(name, text, right, style="heading", gap=45):
    """A caption to the right of a check box, centred on the box's height."""
    left, top, side = MARK_AT[name]
    side = side or 180
    if style == "item":
        ctop = top                          # the item captions share the mark's Top
    elif side == 150:
        ctop = top + 40
    else:
        ctop = top + 60
    caption(text, left + side + gap, ctop, right, style)


# --------------------------------------------------------------------------
# Static drawing

# Outer border
box(750, 840, 10830, 14220, weight=2)

# Shaded cells of section III
DARK = "#404040"
for top in (10410, 10980, 11550):
    for left in (9150, 9750, 10350, 10950):
        box(left, top, 600, 560, fill=DARK)
for left in (6150, 6750, 7350, 7950, 8550):
    box(left, 12090, 600, 390, fill=DARK)
for left in (7950, 8550, 9750, 10350, 10950):
    box(left, 12480, 600, 390, fill=DARK)
box(1350, 12870, 1200, 870, fill=DARK)
for left in (3150, 3750, 4350, 4950, 5550, 6750, 7350, 7950, 8550, 9150, 9750, 10350, 10950):
    box(left, 12870, 600, 870, fill=DARK)

# Check boxes under the marks that are not on a blank
for name, left, top, side in MARKS:
    if side:
        box(left, top + 30, side, side)

# Full-width rules
for y in (1590, 2520, 2970, 3450, 3900, 4410, 4860, 5370, 5670, 6120, 7050, 7950, 8910, 9570, 9810,
          10970, 11530, 12090, 12480, 12870, 13170, 13470, 13740, 13980, 14520):
    line(750, y, 11550, y)
line(780, 10410, 11580, 10410)
line(780, 9810, 11520, 9810, weight=1)
for y in (6600, 7500, 8460):
    line(2520, y, 11550, y)
for y in (10680, 11250, 11820):
    for x1, x2 in ((3750, 4350), (5550, 6150), (7950, 9150)):
        line(x1, y, x2, y)
# Thin underlines of the blanks
for x1, x2 in ((2190, 2520), (2970, 3270), (3930, 4260)):
    line(x1, 2250, x2, 2250, weight=1)
line(6090, 2460, 7440, 2460, weight=1)
line(9450, 2460, 11370, 2460, weight=1)
line(7410, 3420, 8370, 3420, weight=1)
# Section III columns
for x in (1350, 2550, 3150, 3750, 4350, 4950, 5550, 6150, 6750, 7350, 7950, 8550, 9150, 9750, 10350, 10950):
    line(x, 9840 if x == 4950 else 9810, x, 13740)
# Personal block
line(5670, 2520, 5670, 4860)
line(7710, 2520, 7710, 2970)
line(9510, 2520, 9510, 2970)
line(8790, 2970, 8790, 3450)
line(8010, 3450, 8010, 4860)
line(9180, 3450, 9180, 3900)
line(10320, 3450, 10320, 3900)
line(6930, 3450, 6930, 3900, weight=1)
line(9990, 3900, 9990, 4410)
line(3240, 4410, 3240, 4860, weight=1)
line(9960, 4860, 9960, 5370)
# Section II
line(2520, 5670, 2520, 9540)
line(2520, 5670, 2520, 9570, weight=1)
line(5670, 5670, 5670, 6120)
line(5670, 6090, 5670, 6600)
line(9150, 5670, 9150, 6600)
line(6990, 6600, 6990, 7050)
line(9870, 7050, 9870, 7950)
line(5670, 7950, 5670, 8460)
line(8700, 7950, 8700, 8460)
line(5730, 8910, 5730, 9570)
line(7800, 8910, 7800, 9570)
# Signature row
line(8100, 14520, 8100, 15060)

# Emblem
pictures.append({"kind": "picture", "name": "Image1", "left": 840, "top": 960, "width": 600, "height": 510,
                 "image": ":/data/art/emblem.png"})

# --------------------------------------------------------------------------
# Printed captions

# Above the border
caption("TYPE OR PRINT ALL ENTRIES IN INK", 750, 690, 5550)
caption("Form Approved OMB No: 2120-0021", 8550, 690, 8550 + 3030, align="right")

# Title block
centred("DEPARTMENT OF TRANSPORTATION", 1320, 2610, 1080, "agency")
centred("FEDERAL AVIATION ADMINISTRATION", 1320, 2610, 1200, "agency")
centred("Airman Certificate and/or Rating Application", 3600, 6150, 1050, "title", height=420)

# Section I
caption("I Application Information", 810, 1650, 2850 - 45, "section")
after_mark("I_1", "Student", 4020 - 45, "item")
after_mark("I_2", "Recreational", 5550 - 45, "item")
after_mark("I_3", "Private", 6630 - 45, "item")
after_mark("I_4", "Commercial", 7890 - 45, "item")
after_mark("I_5", "Airline Transport", 9600 - 45, "item")
after_mark("I_6", "Instrument", RIGHT_EDGE, "item")
after_mark("I_7", "Additional Rating", 2850 - 45, "item")
after_mark("I_8", "Airplane Single-Engine", 4860 - 45, "item")
after_mark("I_9", "Airplane Multiengine", 6630 - 45, "item")
after_mark("I_10", "Rotorcraft", 7890 - 45, "item")
after_mark("I_11", "Balloon", 8790 - 45, "item")
after_mark("I_12", "Airship", 9600 - 45, "item")
after_mark("I_13", "Glider", 10350 - 45, "item")
after_mark("I_14", "Powered-Lift", RIGHT_EDGE, "item")
after_mark("I_15", "Flight Instructor", 2190 - 15, "item")
caption("Initial", 2520 + 30, 2070, 2970 - 30, "item")
caption("Renewal", 3270 + 20, 2070, 3930 - 10, "item")
caption("Reinstatement", 4260 + 30, 2070, 5460 - 45, "item")
after_mark("I_19", "Additional Instructor Rating", 7890 - 45, "item")
after_mark("I_20", "Ground Instructor", RIGHT_EDGE, "item")
after_mark("I_21", "Medical Flight Test", 2850 - 45, "item")
after_mark("I_22", "Reexamination", 4830 - 45, "item")
after_mark("I_23", "Reissuance of", 6090 - 30, "item")
caption("Certificate", 7440 + 30, 2280, 8790 - 45, "item")
after_mark("I_25", "Other", 9450 - 30, "item")

# Personal block: one heading 30 twips inside the top-left corner of each cell
caption("A. Name (Last, First, Middle)", 780, 2550, 5670 - GAP)
caption("B. SSN (US Only)", 5700, 2550, 7710 - GAP)
caption("C. Date of Birth", 7740, 2550, 9510 - GAP)
caption("Month", 7800, 2665, 8460)
caption("Day", 8490, 2665, 9030)
caption("Year", 9060, 2665, 9510 - GAP)
caption("D. Place of Birth", 9540, 2550, RIGHT_EDGE)

caption("E. Address", 780, 3000, 5670 - GAP)
caption("F. Citizenship", 5700, 3000, 7440 - GAP)
caption("Specify", 7440, 3000, 8790 - GAP)
caption("G. Do you read, speak, write, & understand", 8820, 3000, RIGHT_EDGE)
caption("the English language?", 8820, 3135, 10350 - 30)
after_mark("Label279", " USA", 6870 - 30)
after_mark("Label280", "Other", 7410, gap=30)
after_mark("Label281", "Yes", 11040 - 30)
after_mark("Label282", "No", RIGHT_EDGE)

caption("City, State, Zip Code", 780, 3480, 5670 - GAP)
caption("H. Height", 5700, 3480, 6930 - GAP)
caption("In.", 6540, 3725, 6930 - GAP, "small")
caption("I. Weight", 6960, 3480, 8010 - GAP)
caption("Lbs.", 7650, 3725, 8010 - GAP, "small")
caption("J. Hair", 8040, 3480, 9180 - GAP)
caption("K. Eyes", 9210, 3480, 10320 - GAP)
caption("L. Sex", 10350, 3480, 10860 - 30)
after_mark("Label283", "Male", RIGHT_EDGE)
after_mark("Label284", "Female", RIGHT_EDGE)

caption("M. Do you now hold, or have you ever held an FAA Pilot Certificate?", 780, 3930, 5670 - GAP)
after_mark("Label285", "Yes", 4560 - 30)
after_mark("Label286", "No", 5670 - GAP)
caption("N. Grade Pilot Certificate", 5700, 3930, 8010 - GAP)
caption("O. Certificate Number", 8040, 3930, 9990 - GAP)
caption("P. Date Issued", 10020, 3930, RIGHT_EDGE)

caption("Q. Do you hold a", 780, 4440, 2490 - 30)
caption("Medical Certificate?", 780, 4440 + STACK, 2490 - 30)
after_mark("Label287", "Yes", 3240 - GAP)
after_mark("Label289", "No", 3240 - GAP)
caption("R. Class of Certificate", 3270, 4440, 5670 - GAP)
caption("S. Date Issued", 5700, 4440, 8010 - GAP)
caption("T. Name of Examiner", 8040, 4440, RIGHT_EDGE)

caption("U. Have you been convicted for violation of any Federal or State statutes relating to narcotic drugs, "
        "marijuana, or depressant or stimulant drugs or substances?", 780, 4920, 780 + 9240)
after_mark("Label290", "Yes", 7920 - 30)
after_mark("Label291", "No", 9960 - GAP)
caption("V. Date of Final Conviction", 9990, 4890, RIGHT_EDGE)

# Section II
caption("II.  Certificate or Rating Applied For on Basis of:", 780, 5460, RIGHT_EDGE, "section")
BASIS = [
    ("Label303", "A.", ["Completion of", "Required Test"]),
    ("Label304", "B.", ["Military", "Competence", "Obtained In"]),
    ("Label305", "C.", ["Graduate of", "Approved", "Course"]),
    ("Label306", "D.", ["Holder of", "Foreign License", "Issued By"]),
    ("Label307", "E.", ["Completion of Air", "Carrier's Approved", "Training Program"]),
]


def basis_block(mark, letter, names):
    left, top, side = MARK_AT[mark]
    caption(letter, 1140, top + 60, 1380 - 15)
    for i, name in enumerate(names):
        caption(name, 1380, top + 60 + i * STACK, 2520 - 15)


# Block A
basis_block(*BASIS[0])
caption("1. Aircraft to be used (if flight test required)", 2550, 5700, 5670 - GAP)
caption("2a. Total time in this aircraft / SIM / FTD", 5700, 5700, 9150 - GAP)
caption("hours", 8250, 5945, 9150 - GAP)
caption("2b. Pilot in command", 9180, 5700, RIGHT_EDGE)
caption("hours", 10710, 5945, RIGHT_EDGE)
# Block B
basis_block(*BASIS[1])
caption("1. Service", 2550, 6150, 5670 - GAP)
caption("2. Date Rated", 5700, 6150, 9150 - GAP)
caption("3. Rank or Grade and Service Number", 9180, 6150, RIGHT_EDGE)
caption("4a. Flown 10 hours PIC in last 12 months in the following Military Aircraft", 2550, 6630, 6990 - GAP)
caption("4b. US Military PIC & instrument check in last 12 months (list aircraft)", 7020, 6630, RIGHT_EDGE)
# Block C
basis_block(*BASIS[2])
caption("1. Name and Location of Training Agency or Training Center", 2550, 7080, 9870 - GAP)
caption("1a Certification Number", 9900, 7080, RIGHT_EDGE)
caption("2. Curriculum From Which Graduated", 2550, 7530, 9870 - GAP)
caption("3. Date", 9900, 7530, RIGHT_EDGE)
# Block D
basis_block(*BASIS[3])
caption("1. Country", 2550, 7980, 5670 - GAP)
caption("2. Grade or License", 5700, 7980, 8700 - GAP)
caption("3. Number", 8730, 7980, RIGHT_EDGE)
caption("4. Ratings", 2550, 8490, RIGHT_EDGE)
# Block E
basis_block(*BASIS[4])
caption("1. Name of Air Carrier", 2550, 8940, 5730 - GAP)
caption("2. Date", 5760, 8940, 7800 - GAP)
caption("3. Which Curriculum", 7830, 8940, RIGHT_EDGE)
after_mark("Label308", "Initial", 9120 - 30)
after_mark("Label309", "Upgrade", 10260 - 30)
after_mark("Label310", "Transition", RIGHT_EDGE)

# Section III
caption("III. RECORD OF PILOT TIME (Do not write in the shaded areas.)", 780, 9630, RIGHT_EDGE, "section")
COLUMN_X = [1350, 2550, 3150, 3750, 4350, 4950, 5550, 6150, 6750, 7350, 7950, 8550, 9150, 9750, 10350, 10950,
            11580]
COLUMN_HEADINGS = [
    ["Total"], ["Instruction", "Received"], ["Solo"], ["Pilot", "in", "Command", "(PIC)"],
    ["Cross", "Country", "Instruction", "Received"], ["Cross", "Country Solo", "Solo"], ["Cross", "Country PIC"],
    ["Instrument"], ["Night", "Instruction", "Received"], ["Night", "Take-off/", "Landing"], ["Night PIC"],
    ["Night", "Take-off/", "Landing PIC"], ["Number of", "Flights"], ["Number of", "Aero-Tows"],
    ["Number of", "Ground", "Launches"], ["Number of", "Powered", "Launches"],
]
HEAD_TOP, HEAD_BOTTOM = 9810, 10410
# Cap height and ascent of a 6-point face, in twips (Arial: 0.716 and 0.905 em).
CAP6, ASC6 = 86, 109


def stack_tops(n, top, bottom):
    """Tops of n stacked 6-point lines whose letters are centred between top and bottom."""
    block = STACK * (n - 1) + CAP6
    first_cap = (top + bottom - block) // 2
    return [first_cap - (ASC6 - CAP6) + i * STACK for i in range(n)]


for i, heading in enumerate(COLUMN_HEADINGS):
    left, right = COLUMN_X[i], COLUMN_X[i + 1]
    if i == 15:
        right = RIGHT_EDGE
    for text, top in zip(heading, stack_tops(len(heading), HEAD_TOP, HEAD_BOTTOM)):
        centred(text, left + 15, right - left - 30, top, "column")

ROWS = [
    (["Airplanes"], 10410, 10970), (["Rotor-", "craft"], 10970, 11530), (["Powered", "Lift"], 11530, 12090),
    (["Gliders"], 12090, 12480), (["Lighter", "Than Air"], 12480, 12870), (["Simulator"], 12870, 13170),
    (["Training", "Device"], 13170, 13470), (["PCATD"], 13470, 13740),
]
for names, top, bottom in ROWS:
    for text, t in zip(names, stack_tops(len(names), top, bottom)):
        centred(text, 750, 630, t, "heading")

for row_top, divider in ((10410, 10680), (10970, 11250), (11530, 11820)):
    for col in (3750, 5550, 7950, 8550):
        caption("PIC", col + 30, row_top + 15, col + 300)
        caption("SIC", col + 30, divider + 15, col + 300)

# Section IV
caption("IV. Have you failed a test for this certificate or rating?", 780, 13770, 5160 - 45, "section")
after_mark("Label311", "Yes", 6510 - 30, "section")
after_mark("Label312", "No", RIGHT_EDGE, "section")

# Section V
caption("V. Applicant's Certification - I certify that all statements and answers provided by me on this "
        "application form are complete and true to the best of my knowledge", 780, 14010, RIGHT_EDGE, "section")
caption("and I agree that they are to be considered as part of the basis for issuance of any FAA certificate "
        "to me.  I have also read and understand the Privacy Act", 780, 14190, RIGHT_EDGE, "section")
caption("statement that accompanies this form.", 780, 14340, RIGHT_EDGE, "section")
caption("Signature of Applicant", 780, 14550, 8100 - GAP, "small")
caption("Date", 8130, 14550, RIGHT_EDGE, "small")

# Below the border
caption("FAA Form 8710-1 (4-00) Supersedes Previous Edition", 780, 15060, 9690)
centred("NSN: 0052-00-682-5007", 9690, 1860, 15060, "small")

# --------------------------------------------------------------------------
# The mark-adjacent captions of section IV use the section heading style and
# the Top of the section's row.
for c in captions:
    if c["style"] == "section" and c["text"] in ("Yes", "No"):
        c["top"] = 13770


def named(prefix, items):
    for i, item in enumerate(items, 1):
        item.setdefault("name", f"{prefix}{i}")
    return items


named("Shape", boxes)
named("Line", lines)
named("Label", captions)

elements = boxes + lines + pictures + captions + marks + fields + hours
for e in elements:
    e["visible"] = True

template = {
    "name": "ar8710",
    "title": "FAA Form 8710-1 (4-00), side 1",
    "page": {"size": "Letter", "orientation": "portrait", "margins": [0, 0, 0, 0]},
    "width": 11730,
    "bands": [{"name": "PageHeader", "height": 90}, {"name": "Detail", "height": 15525},
              {"name": "PageFooter", "height": 0}],
    "thinLine": 10,
    "styles": STYLES,
    "elements": elements,
}


def check():
    kinds = {}
    for e in elements:
        key = e["kind"] if e["kind"] != "label" else "label/" + e["role"]
        kinds[key] = kinds.get(key, 0) + 1
    expected = {"label/caption": 203, "label/mark": 46, "label/field": 40, "label/hours": 76,
                "line": 84, "box": 80, "picture": 1}
    assert kinds == expected, kinds
    names = [e["name"] for e in elements]
    assert len(set(names)) == len(names), "names are not unique"


def write(path):
    check()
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
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "side1.json")
    write(target)
