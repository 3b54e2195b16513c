#!/usr/bin/python3
"""The side-1 page drawn with ReportLab, as a yardstick for velarin's own
generation (velarin-bench-print).

Reads the same page template (data/side1.json) and a record in the side-1
tool's JSON form (velarin-bench-print --record FILE writes the record that
benchmark fills), fills the page the way the program does (the same fields,
marks, date, number and name forms, blank zeros, levelled rows), then draws
the boxes, lines, texts and the emblem with ReportLab's canvas into a
one-page US Letter PDF with the Liberation fonts embedded.

The template, the fonts and the emblem are read once, as the program keeps
them after its first page; each measured generation fills a fresh copy of
the texts, draws and writes the file. Prints the median wall-clock and CPU
time of a generation as "peer NAME VALUE ms" lines (bench/run-all sets them
against the program's figures).

Usage: side1-reportlab.py TEMPLATE RECORD OUTPUT [RUNS]
Needs Debian's python3-reportlab (run it with /usr/bin/python3).
"""
import datetime
import json
import os
import statistics
import sys
import time

from reportlab.lib.colors import HexColor, black
from reportlab.lib.pagesizes import letter
from reportlab.lib.utils import ImageReader
from reportlab.pdfbase import pdfmetrics
from reportlab.pdfbase.ttfonts import TTFont
from reportlab.pdfgen import canvas

FONT_DIR = "/usr/share/fonts/truetype/liberation"
FACES = {
    ("Arial", False): ("LiberationSans", "LiberationSans-Regular.ttf"),
    ("Arial", True): ("LiberationSans-Bold", "LiberationSans-Bold.ttf"),
    ("Arial Narrow", False): ("LiberationSansNarrow", "LiberationSansNarrow-Regular.ttf"),
    ("Arial Narrow", True): ("LiberationSansNarrow-Bold", "LiberationSansNarrow-Bold.ttf"),
}
MIN_SCALE_X = 0.5  # narrower than half its width, a text is cut at its box

SECTION_ONE_MARKS = [
    ("I_1", "isStudent"), ("I_2", "isRecreational"), ("I_3", "isPrivate"), ("I_4", "isCommercial"),
    ("I_5", "isAirlineTransport"), ("I_6", "isInstrument"), ("I_7", "isAdditionalAircraftRating"),
    ("I_8", "isAirplaneSingleEngine"), ("I_9", "isAirplaneMultiEngine"), ("I_10", "isRotorcraft"),
    ("I_11", "isBalloon"), ("I_12", "isAirship"), ("I_13", "isGlider"), ("I_14", "isPoweredLift"),
    ("I_15", "isFlightInstructor"), ("I_16", "isFlightInstructorInitial"),
    ("I_17", "isFlightInstructorRenewal"), ("I_18", "isFlightInstructorReinstatement"),
    ("I_19", "isAdditionalInstructorRating"), ("I_20", "isGroundInstructor"),
    ("I_21", "isMedicalFlightTest"), ("I_22", "isReexamination"), ("I_23", "isReissueanceofSomeCertificate"),
]
PLAIN_TEXTS = [
    ("I_24", "SomeCertificate"), ("I_26", "OtherIs"), ("Label298", "SSN"), ("Label300", "PlaceOfBirth"),
    ("Label301", "Address"), ("Label302", "CityStateZip"), ("Label317", "Hair"), ("Label318", "Eyes"),
    ("Label319", "PilotCertificateGrade"), ("Label320", "PilotCertificateNumber"),
    ("Label324", "MedicalCertificateExaminer"), ("Label327", "A_AircraftToBeUsed"),
    ("Label328", "A_TotalTimeInThisAircraft"), ("Label329", "A_PilotInCommand"), ("Label330", "B_Service"),
    ("Label332", "B_RankAndServiceNumber"), ("Label333", "B_MilitaryTypesPIC"),
    ("Label444", "B_MilitaryTypesInstrument"), ("Label334", "C_TrainingAgency"),
    ("Label335", "C_CertificationNumber"), ("Label336", "C_Curriculum"), ("Label338", "D_Country"),
    ("Label339", "D_Grade"), ("Label340", "D_Number"), ("Label342", "D_Ratings"),
    ("Label343", "E_AirCarrier"), ("Label345", "E_WhichCurriculum"),
]
DATES = [
    ("Label299", "DateOfBirth"), ("Label321", "PilotCertificateDateIssued"),
    ("Label323", "MedicalCertificateDateIssued"), ("Label325", "ConvictedDrugsFinalDate"),
    ("Label331", "B_DateRated"), ("Label337", "C_DateGraduated"), ("Label344", "E_Date"),
]
# (label, member, shown when the member is false)
MARKS = [
    ("I_25", "isOther", False), ("Label281", "English", False), ("Label282", "English", True),
    ("Label283", "isFemale", True), ("Label284", "isFemale", False),
    ("Label285", "PilotCertificateHold", False), ("Label286", "PilotCertificateHold", True),
    ("Label287", "MedicalCertificateHold", False), ("Label289", "MedicalCertificateHold", True),
    ("Label290", "ConvictedDrugs", False), ("Label291", "ConvictedDrugs", True),
    ("Label303", "isA", False), ("Label304", "isB", False), ("Label305", "isC", False),
    ("Label306", "isD", False), ("Label307", "isE", False), ("Label308", "E_isInitial", False),
    ("Label309", "E_isUpgrade", False), ("Label310", "E_isTransition", False),
    ("Label311", "HaveFailed", False), ("Label312", "HaveFailed", True),
]


def split_row(letter_, cls):
    cells = [("1", "_Total"), ("2", "_Instructio"), ("3", "_Solo"), ("4p", "_PIC"), ("4s", "_SIC"),
             ("5", "_XC_Instruction"), ("6", "_XC_Solo"), ("7p", "_XC_PIC"), ("7s", "_XC_SIC"),
             ("8", "_Instrument"), ("9", "_NightInstruction"), ("10", "_NightTakeOffLanding"),
             ("11p", "_NightPIC"), ("11s", "_NightSIC"), ("12p", "_NightTakeOffLandingPIC"),
             ("12s", "_NightTakeOffLandingSIC")]
    return [(letter_ + c, cls + m) for c, m in cells]


HOURS_ROWS = [
    split_row("a", "Airplane"), split_row("r", "Rotorcraft"), split_row("p", "PoweredLift"),
    [("g1", "Glider_Total"), ("g2", "Glider_Instructio"), ("g3", "Glider_Solo"), ("g4", "Glider_PIC"),
     ("g5", "Glider_XC_Instruction"), ("g6", "Glider_XC_Solo"), ("g7", "Glider_XC_PIC"),
     ("g13", "Glider_NumberFlights"), ("g14", "Glider_NumberAeroTows"),
     ("g15", "Glider_NumberGroundLaunches"), ("g16", "Glider_NumberPoweredLaunches")],
    [("l1", "LighterThanAir_Total"), ("l2", "LighterThanAir_Instructio"), ("l3", "LighterThanAir_Solo"),
     ("l4", "LighterThanAir_PIC"), ("l5", "LighterThanAir_XC_Instruction"), ("l6", "LighterThanAir_XC_Solo"),
     ("l7", "LighterThanAir_XC_PIC"), ("l8", "LighterThanAir_Instrument"),
     ("l9", "LighterThanAir_NightInstruction"), ("l10", "LighterThanAir_NightTakeOffLanding"),
     ("l13", "LighterThanAir_NumberFlights")],
    [("s2", "Simulator_Instructio"), ("s8", "Simulator_Instrument"), ("d2", "TrainingDevice_Instructio"),
     ("d8", "TrainingDevice_Instrument"), ("c2", "PCATD_Instructio"), ("c8", "PCATD_Instrument")],
]
LEVEL_GROUPS = [
    ["a1", "a2", "a3", "a5", "a6", "a8", "a9", "a10"], ["a4p", "a7p", "a11p", "a12p"],
    ["a4s", "a7s", "a11s", "a12s"], ["r1", "r2", "r3", "r5", "r6", "r8", "r9", "r10"],
    ["r4p", "r7p", "r11p", "r12p"], ["r4s", "r7s", "r11s", "r12s"],
    ["p1", "p2", "p3", "p5", "p6", "p8", "p9", "p10"], ["p4p", "p7p", "p11p", "p12p"],
    ["p4s", "p7s", "p11s", "p12s"],
    ["g1", "g2", "g3", "g4", "g5", "g6", "g7", "g13", "g14", "g15", "g16"],
    ["l1", "l2", "l3", "l4", "l5", "l6", "l7", "l13", "l8", "l9", "l10"],
    ["s2", "s8"], ["d2", "d8"], ["c2", "c8"],
]
USA = {"US", "USA", "U.S.A.", "UNITED STATES", "UNITED STATES OF AMERICA", "AMERICA"}


def form_date(iso):
    if not iso:  # null: no date
        return ""
    y, m, d = iso.split("-")
    return f"{m}-{d}-{y}"


def whole_number(v):
    return "" if v < 1 else str(v)


def hours(v):
    return format(v + 0.0, ".15g") if v != 0 else "0"


def medical_class(c):
    return {1: "FIRST", 2: "SECOND", 3: "THIRD"}.get(c, "")


def fill(record, labels, today):
    """Sets text, visibility and top of the label copies in `labels`."""
    def text(name, value):
        labels[name]["text"] = value

    def mark(name, shown):
        labels[name]["visible"] = shown

    r = record
    for name, member in SECTION_ONE_MARKS:
        mark(name, r[member])
    for name, member, negated in MARKS:
        mark(name, r[member] != negated)
    for name, member in PLAIN_TEXTS:
        text(name, r[member])
    for name, member in DATES:
        text(name, form_date(r[member]))
    last, first, middle = r["LastName"].strip(), r["FirstName"].strip(), r["MiddleName"].strip()
    text("Label297", f"{last}, {first}".strip() + " " + middle)
    nationality = r["Nationality"].upper().strip()
    usa = nationality in USA
    mark("Label279", usa)
    mark("Label280", not usa)
    text("Label408", "" if usa else nationality)
    text("Label315", whole_number(r["Height"]))
    text("Label316", whole_number(r["Weight"]))
    text("Label322", medical_class(r["MedicalCertificateClass"]))
    text("Label500", today)
    for row in HOURS_ROWS:
        for name, member in row:
            shown = hours(r[member])
            text(name, "" if shown == "0" else shown)
    for group in LEVEL_GROUPS:
        top = labels[group[0]]["top"]
        for name in group[1:]:
            labels[name]["top"] = top


class Page:
    """The template as read once: elements, styles and faces."""

    def __init__(self, template_path):
        with open(template_path, encoding="utf-8") as f:
            t = json.load(f)
        self.elements = t["elements"]
        self.thin = t.get("thinLine", 10)
        bands = t["bands"]
        self.detail = sum(b["height"] for b in bands[: [b["name"] for b in bands].index("Detail")])
        self.styles = {}
        for key, s in t["styles"].items():
            name, file = FACES[(s["font"], s["bold"])]
            if name not in pdfmetrics.getRegisteredFontNames():
                pdfmetrics.registerFont(TTFont(name, os.path.join(FONT_DIR, file)))
            self.styles[key] = (name, s["size"], pdfmetrics.getAscent(name, s["size"]))
        self.images = {}
        base = os.path.dirname(os.path.dirname(os.path.abspath(template_path)))
        for e in self.elements:
            if e["kind"] == "picture":
                path = os.path.join(base, e["image"].replace(":/", "", 1))
                self.images[e["image"]] = ImageReader(path)

    def draw(self, labels, output):
        H = letter[1]
        oy = self.detail
        c = canvas.Canvas(output, pagesize=letter, pageCompression=1)
        for e in self.elements:
            kind = e["kind"]
            if kind == "label":
                e = labels[e["name"]]
                if not e["visible"] or not e["text"]:
                    continue
                font, size, ascent = self.styles[e["style"]]
                left, top, width = e["left"] / 20, (oy + e["top"]) / 20, e["width"] / 20
                advance = pdfmetrics.stringWidth(e["text"], font, size)
                scale, clip = 1.0, False
                if advance > width > 0:
                    scale = width / advance
                    if scale < MIN_SCALE_X:
                        scale, clip = MIN_SCALE_X, True
                drawn = advance * scale
                x = left
                if e["align"] == "center":
                    x += (width - drawn) / 2
                elif e["align"] == "right":
                    x += width - drawn
                c.saveState()
                if clip:
                    p = c.beginPath()
                    p.rect(left, H - top - e["height"] / 20, width, e["height"] / 20)
                    c.clipPath(p, stroke=0, fill=0)
                t = c.beginText(x, H - top - ascent)
                t.setFont(font, size)
                t.setHorizScale(scale * 100)
                t.textOut(e["text"])
                c.drawText(t)
                c.restoreState()
            elif kind == "line":
                w = e["weight"] * self.thin / 20
                if w <= 0:
                    continue
                c.setLineWidth(w)
                c.setStrokeColor(black)
                c.line(e["x1"] / 20, H - (oy + e["y1"]) / 20, e["x2"] / 20, H - (oy + e["y2"]) / 20)
            elif kind == "box":
                w = e.get("weight", 0) * self.thin / 20
                fill_colour = e.get("fill")
                if fill_colour:
                    c.setFillColor(HexColor(fill_colour))
                c.setLineWidth(w)
                c.rect(e["left"] / 20, H - (oy + e["top"] + e["height"]) / 20, e["width"] / 20,
                       e["height"] / 20, stroke=1 if w > 0 else 0, fill=1 if fill_colour else 0)
                if fill_colour:
                    c.setFillColor(black)  # texts are drawn in the fill colour
            elif kind == "picture":
                c.drawImage(self.images[e["image"]], e["left"] / 20,
                            H - (oy + e["top"] + e["height"]) / 20, e["width"] / 20, e["height"] / 20)
        c.showPage()
        c.save()


def generate(page, record, output, today):
    labels = {e["name"]: dict(e) for e in page.elements if e["kind"] == "label"}
    fill(record, labels, today)
    page.draw(labels, output)


def main():
    if len(sys.argv) < 4:
        sys.exit(__doc__)
    template, record_path, output = sys.argv[1:4]
    runs = int(sys.argv[4]) if len(sys.argv) > 4 else 41
    with open(record_path, encoding="utf-8") as f:
        record = json.load(f)
    today = datetime.date.today().strftime("%m-%d-%Y")
    page = Page(template)
    generate(page, record, output, today)  # warm-up, as the program's first page
    wall, cpu = [], []
    for _ in range(runs):
        w0, c0 = time.perf_counter(), time.thread_time()
        generate(page, record, output, today)
        wall.append((time.perf_counter() - w0) * 1e3)
        cpu.append((time.thread_time() - c0) * 1e3)
    print(f"# ReportLab {__import__('reportlab').Version}, {os.path.getsize(output) / 1024:.1f} KB")
    print(f"peer reportlab_side1_median {statistics.median(wall):.2f} ms")
    print(f"peer reportlab_side1_cpu_median {statistics.median(cpu):.2f} ms")


if __name__ == "__main__":
    main()
