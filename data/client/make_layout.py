#!/usr/bin/env python3
"""Writes layout.xml, the demo client's product formats, beside this script.

The formats are described here in millimetres; every length in the file is
in layout pixels, pixels of the printed page at the format's dpi
(L mm = L / 25.4 * dpi, rounded). Run it again after changing a figure and
commit both files: the program reads only layout.xml, and its MD5 is the
layout hash every book records.

    python3 data/client/make_layout.py
"""

import os
from xml.sax.saxutils import escape, quoteattr


def px(mm, dpi):
    return int(mm / 25.4 * dpi + 0.5)


# ---- Content layouts -------------------------------------------------------
# Computed from the page size so that every format gets the same six
# arrangements. Each frame is (type, x, y, width, height).

def frame(kind, x, y, w, h):
    return (kind, int(round(x)), int(round(y)), int(round(w)), int(round(h)))


def mirrored(frames, page_width):
    return [(k, page_width - x - w, y, w, h) for (k, x, y, w, h) in frames]


def content_layouts(w, h, margin, snap, gutter):
    """`gutter` is the distance of the frames from the binding edge: at least
    the widest safe margin any cover of the format keeps there, so that no
    frame reaches past the blue safe line into the binding."""
    inner_h = h - 2 * snap
    gap = snap / 2
    full = [frame("image", -margin, -margin, w + 2 * margin, h + 2 * margin)]
    # Frames for all pages keep the gutter's distance on both sides, since
    # either side may be bound.
    even_w = w - 2 * gutter
    titled = [
        frame("image", gutter, snap, even_w, inner_h * 0.78),
        frame("text", gutter, snap + inner_h * 0.78 + gap, even_w, inner_h * 0.22 - gap),
    ]
    # Right page (bound at x = 0): a large picture at the binding side and a
    # narrow one at the outer edge; the left page mirrors it.
    inner_w = w - gutter - snap
    large_w = inner_w * 0.62
    two_right = [
        frame("image", gutter, snap, large_w, inner_h),
        frame("image", gutter + large_w + gap, snap, inner_w - large_w - gap, inner_h),
    ]
    two_left = mirrored(two_right, w)
    cell_w, cell_h = (inner_w - gap) / 2, (inner_h - gap) / 2
    four_right = [
        frame("image", gutter + col * (cell_w + gap), snap + row * (cell_h + gap), cell_w, cell_h)
        for row in range(2) for col in range(2)
    ]
    four_left = mirrored(four_right, w)
    text_only = [frame("text", max(snap * 2, gutter), h / 3, w - 2 * max(snap * 2, gutter), h / 3)]
    title = [
        frame("image", snap, snap, w - 2 * snap, inner_h * 0.7),
        frame("text", snap, snap + inner_h * 0.7 + gap, w - 2 * snap, inner_h * 0.3 - gap),
    ]
    return [
        ("Vollbild", "Ein Bild", [("all", full)]),
        ("Bild mit Titel", "Ein Bild", [("all", titled)]),
        ("Zwei Bilder", "Mehrere Bilder", [("content-left", two_left),
                                           ("content-right", two_right)]),
        ("Vier Bilder", "Mehrere Bilder", [("content-left", four_left),
                                           ("content-right", four_right)]),
        ("Nur Text", "", [("all", text_only)]),
        ("Titelseite", "", [("front", title), ("back", title)]),
    ]


# The automatic photo book picks content layouts by how many landscape (L) and
# portrait (P) pictures they hold: for one to four pictures all landscape, all
# portrait and one mix. They stay ungrouped; only ungrouped layouts fill the
# pages automatically.
AUTO_MIXES = [
    ("L",), ("P",),
    ("L", "L"), ("P", "P"), ("L", "P"),
    ("L", "L", "L"), ("P", "P", "P"), ("L", "L", "P"),
    ("L", "L", "L", "L"), ("P", "P", "P", "P"), ("L", "P", "P", "L"),
]


def auto_layout_frames(w, h, snap, gutter, mix):
    """One picture per row, centred between the binding's safe line and the
    outer edge's (a right page, bound at x = 0); a landscape frame is wider
    than high and a portrait frame higher than wide whatever the page's
    shape."""
    inner_w, inner_h = w - gutter - snap, h - 2 * snap
    gap = snap / 2
    row_h = (inner_h - gap * (len(mix) - 1)) / len(mix)
    frames = []
    for row, kind in enumerate(mix):
        if kind == "L":
            fw, fh = inner_w, min(row_h, inner_w * 0.75)
        else:
            fw, fh = min(inner_w, row_h * 0.75), row_h
        top = snap + row * (row_h + gap) + (row_h - fh) / 2
        frames.append(frame("image", gutter + (inner_w - fw) / 2, top, fw, fh))
    return frames


def auto_layouts(w, h, snap, gutter):
    names = {"L": "quer", "P": "hoch"}
    layouts = []
    for mix in AUTO_MIXES:
        kinds = set(mix)
        label = names[mix[0]] if len(kinds) == 1 else "gemischt"
        frames = auto_layout_frames(w, h, snap, gutter, mix)
        layouts.append(("Automatisch %d %s" % (len(mix), label), "",
                        [("content-left", mirrored(frames, w)), ("content-right", frames)]))
    return layouts


# ---- Options ---------------------------------------------------------------

PAPIER = ("Papier", "single", "Papier", "Die Oberfläche der Innenseiten.",
          [("matt", "Seidenmatt"), ("glanz", "Hochglanz")])
WIDMUNG = ("Widmung", "custom", "Widmung", "Ihr eigener Text auf der ersten Seite.", [])
VEREDELUNG = ("Veredelung", "single", "Veredelung", "Glänzender Schutzlack auf dem Einband.",
              [("nein", "Nein"), ("ja", "Ja")])
AUFHAENGUNG = ("Aufhängung", "multiple", "Aufhängung", "Was der Leinwand beiliegt.",
               [("zackenaufhaenger", "Zackenaufhänger"), ("schnur", "Aufhängeschnur")])


# ---- Formats ---------------------------------------------------------------
# Sizes in mm. A cover's "page" is the size of one cover page; covers without
# one (booklets, ring and folding bindings, no cover) get no cover pages.

def hardcover(page_w, page_h):
    # Cover pages 6 mm larger than the pages, 15 mm wrap, spine 10 mm from
    # 0 pages and wider from 40, 80 and 120 pages.
    return dict(name="Hardcover", display="Hardcover (fester Einband)", type="hard",
                page=(page_w + 6, page_h + 6), wrap=15, spine=10,
                spines=[(40, 12), (80, 16), (120, 20)],
                padding=(15, 5, 5, 5), cover_padding=(10, 5, 5, 5), options=[VEREDELUNG])


def photo_book(name, display, w, h, covers, **extra):
    return dict(product="Vellora", name=name, display=display, dpi=300, page=(w, h),
                covers=covers, variants=[("Standard", "Standard", "")],
                limits=(24, 120, 2), options=[PAPIER, WIDMUNG], leinen=True, **extra)


FORMATS = [
    photo_book("A4 hoch", "A4 Hochformat (21 × 29,7 cm)", 210, 297, [
        hardcover(210, 297),
        dict(name="Softcover", display="Softcover (flexibler Einband)", type="soft",
             page=(210, 297), spine=5, spines=[(60, 8)], padding=(10, 5, 5, 5),
             cover_padding=(5, 5, 5, 5)),
        dict(name="Layflat", display="Layflat (flach aufschlagend)", type="layflat",
             page=(216, 303), wrap=15, padding=(5, 5, 5, 5), cover_padding=(10, 5, 5, 5)),
        dict(name="Heft", display="Heft (geklammert)", type="pages", padding=(5, 5, 5, 5)),
    ]),
    photo_book("XL hoch", "XL Hochformat (24 × 33,9 cm)", 240, 339, [hardcover(240, 339)]),
    photo_book("Quadrat 21", "Quadrat (21 × 21 cm)", 210, 210, [hardcover(210, 210)]),
    dict(product="Vellora", name="A4 quer", display="A4 Querformat (29,7 × 21 cm)", dpi=300,
         page=(297, 210), limits=(24, 120, 2), draw_barcode=False,
         variants=[("Standard", "Standard", "")], options=[PAPIER, WIDMUNG], covers=[
             dict(name="Ringbindung oben", display="Ringbindung oben", type="vertical",
                  padding=(10, 5, 5, 5)),
             dict(name="Ohne Umschlag", display="Ohne Umschlag", type="none",
                  padding=(10, 5, 5, 5)),
         ]),
    dict(product="Kalender", name="Wandkalender A3", display="Wandkalender A3 (29,7 × 42 cm)",
         dpi=300, page=(297, 210), outer=(297, 420), limits=(12, 13, 1),
         # One style, "Standard", the one the calendar wizard makes every
         # calendar with (templates keep it too): no page of the designer
         # lets a customer pick another. The planner ("cal6") fills the
         # room below the photo with its 32 rows; the list of days ("cal1")
         # would need 31 rows of 9 mm, 48 cm in all, and lose days 21 to 31.
         variants=[("Standard", "Standard", "cal6")],
         # The wizards make every calendar with "Spiralbindung".
         covers=[
             dict(name="Spiralbindung", display="Spiralbindung", type="page", page=(297, 210),
                  outer=(297, 420)),
             dict(name="Deckblatt", display="Mit Deckblatt", type="page", page=(297, 210),
                  outer=(297, 420)),
             dict(name="Ohne Deckblatt", display="Ohne Deckblatt", type="none"),
         ]),
    # A standing calendar of duplex sheets: each month is a spread of two
    # 24 x 18 cm sheets one above the other, the photo above and the month
    # below. Only the month grid ("cal8") draws on such spreads: it takes the
    # lower sheet whole and counts months by spreads. The styles that draw
    # below a single page would count each spread as the cover page and
    # show the month before the start month. The grid's rows need about
    # 2.3 cm for a holiday name of three lines under the day
    # ("Tag der Deutschen Einheit"): 18 cm high, with 2 cm above and below.
    dict(product="Kalender", name="Tischkalender", display="Tischkalender (24 × 18 cm)",
         dpi=300, page=(240, 180), limits=(12, 13, 1),
         variants=[("Standard", "Standard", "cal8")],
         covers=[dict(name="Spiralbindung", display="Spiralbindung", type="duplex",
                      page=(240, 180)),
                 dict(name="Aufsteller", display="Aufsteller", type="duplex", page=(240, 180))]),
    # 147.9 mm gives 1747 pixels: cards up to that width carry the postage note.
    dict(product="Postkarte", name="Postkarte A6", display="Postkarte A6 (14,8 × 10,5 cm)",
         dpi=300, page=(147.9, 105), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Standard", display="Standard", type="pages", page=(147.9, 105))]),
    dict(product="Postkarte", name="Maxipostkarte", display="Maxipostkarte (21 × 14,8 cm)",
         dpi=300, page=(210, 148), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Standard", display="Standard", type="pages", page=(210, 148))]),
    dict(product="Grusskarte", name="Grußkarte A6", display="Grußkarte A6 (10,5 × 14,8 cm)",
         dpi=300, page=(105, 148), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Standard", display="Standard", type="pages", page=(105, 148))]),
    dict(product="Klappkarte", name="Klappkarte quer", display="Klappkarte quer (14,8 × 10,5 cm)",
         dpi=300, page=(148, 105), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Faltung links", display="Faltung links", type="facing")]),
    dict(product="Klappkarte", name="Klappkarte hoch", display="Klappkarte hoch (10,5 × 14,8 cm)",
         dpi=300, page=(105, 148), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Faltung oben", display="Faltung oben", type="vertical")]),
    dict(product="Flipchart", name="Flipchart A5", display="Flipchart A5 (21 × 14,8 cm)",
         dpi=300, page=(210, 148), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Spiralbindung", display="Spiralbindung", type="pages",
                      page=(210, 148))]),
    # Its "Spiralbindung" is named like the A5 cover, its "Ringbindung" is its
    # own: the flipchart page lists every format's covers as sizes.
    dict(product="Flipchart", name="Flipchart A4", display="Flipchart A4 (29,7 × 21 cm)",
         dpi=300, page=(297, 210), variants=[("Standard", "Standard", "")],
         covers=[dict(name="Spiralbindung", display="Spiralbindung", type="pages",
                      page=(297, 210)),
                 dict(name="Ringbindung", display="Ringbindung", type="pages",
                      page=(297, 210))]),
    # A canvas prints at 150 dpi; the 2 cm around the stretcher frame are
    # both wrap and bleed of its one cover page.
    # The product line reads "Leinwand <format>, Rahmen <cover>": the
    # display names leave out what it says already.
    dict(product="Leinwand", name="Leinwand 40x30", display="40 × 30 cm", dpi=150,
         page=(400, 300), max_scaling=3, variants=[("Standard", "Standard", "")],
         options=[AUFHAENGUNG],
         covers=[dict(name="Keilrahmen 2 cm", display="2 cm", type="none",
                      page=(400, 300), wrap=20, margin=20)]),
]

# The wizards of the "Kestrevia" skin make cards and canvases without a
# cover page: each such format also offers the cover "keine", last, of the
# type and sizes of its first cover.
NO_COVER_PRODUCTS = ("Postkarte", "Grusskarte", "Klappkarte", "Leinwand")
NO_COVER_KEYS = ("type", "page", "outer", "wrap", "margin", "spine", "spines", "padding",
                 "cover_padding")
for _fmt in FORMATS:
    if _fmt["product"] in NO_COVER_PRODUCTS:
        _first = _fmt["covers"][0]
        _fmt["covers"].append(dict(name="keine", display="keine",
                                   **{k: v for k, v in _first.items() if k in NO_COVER_KEYS}))

BLEED_MM = 3
SNAP_MM = 5


# ---- Writing ---------------------------------------------------------------

def tag(name, attrs, empty=False, indent=0):
    text = " ".join("%s=%s" % (k, quoteattr(str(v))) for k, v in attrs)
    return "%s<%s%s%s>" % ("  " * indent, name, " " + text if text else "", "/" if empty else "")


def write_frames(out, frames, indent):
    for kind, x, y, w, h in frames:
        out.append(tag("Frame", [("type", kind), ("positionX", x), ("positionY", y),
                                 ("width", w), ("height", h)], True, indent))


def write_options(out, options, indent):
    out.append("  " * indent + "<UserOptions>")
    for name, selection, heading, description, values in options:
        out.append(tag("Option", [("name", name), ("selection", selection)], False, indent + 1))
        for key, text in values:
            out.append(tag("Value", [("name", key)], False, indent + 2) + escape(text) + "</Value>")
        out.append("  " * (indent + 2) + "<Heading>%s</Heading>" % escape(heading))
        out.append("  " * (indent + 2) + "<Description>%s</Description>" % escape(description))
        out.append("  " * (indent + 1) + "</Option>")
    out.append("  " * indent + "</UserOptions>")


def write_cover(out, cover, dpi, margin, snap):
    attrs = [("name", cover["name"]), ("displayName", cover["display"]), ("type", cover["type"])]
    spine = cover.get("spine", 0)
    wrap = cover.get("wrap", 0)
    if "page" in cover:
        page_w, page_h = cover["page"]
        # The nominal size: the whole cover sheet, front, spine and back of a
        # bound cover with its wrap, one page for the others.
        bound = cover["type"] in ("hard", "soft", "layflat")
        sheet_w = 2 * page_w + spine if bound else page_w
        attrs += [("width", px(sheet_w + 2 * wrap, dpi)), ("height", px(page_h + 2 * wrap, dpi)),
                  ("pageWidth", px(page_w, dpi)), ("pageHeight", px(page_h, dpi))]
        if "outer" in cover:
            attrs += [("outerWidth", px(cover["outer"][0], dpi)),
                      ("outerHeight", px(cover["outer"][1], dpi))]
        cover_margin = px(cover["margin"], dpi) if "margin" in cover else margin
        attrs += [("margin", cover_margin), ("snap", snap)]
    if wrap:
        attrs.append(("wrap", px(wrap, dpi)))
    if spine:
        attrs.append(("spine", px(spine, dpi)))
    # A photo dropped on a cover page becomes its background: every cover
    # page of the demo lab takes one (the front of a card, a book or a
    # flipchart is where a customer puts the first photo), unless its cover
    # says otherwise. Covers without cover pages have nothing to allow.
    if "page" in cover and cover.get("background", True):
        attrs.append(("background", "true"))
    for prefix, values in (("padding", cover.get("padding")),
                           ("cover", cover.get("cover_padding"))):
        if values:
            for side, mm in zip(("Inside", "Outside", "Top", "Bottom"), values):
                attrs.append((prefix + side, px(mm, dpi)))
    children = []
    page_h = px(cover["page"][1], dpi) if "page" in cover else 0
    if spine:
        # The text on the spine of the "spine" attribute's variant.
        write_frames(children, [("text", 0, snap, px(spine, dpi), page_h - 2 * snap)], 4)
    for pages, width in cover.get("spines", []):
        children.append(tag("Spine", [("pages", pages), ("width", px(width, dpi))], False, 4))
        write_frames(children, [("text", 0, snap, px(width, dpi), page_h - 2 * snap)], 5)
        children.append("        </Spine>")
    if cover.get("options"):
        write_options(children, cover["options"], 4)
    if children:
        out.append(tag("Cover", attrs, False, 3))
        out.extend(children)
        out.append("      </Cover>")
    else:
        out.append(tag("Cover", attrs, True, 3))


def write_format(out, fmt):
    dpi = fmt["dpi"]
    margin, snap = px(BLEED_MM, dpi), px(SNAP_MM, dpi)
    page_w, page_h = (px(v, dpi) for v in fmt["page"])
    nominal = fmt.get("outer", fmt["page"])
    attrs = [("name", fmt["name"]), ("displayName", fmt["display"]), ("type", fmt["product"]),
             ("width", px(nominal[0], dpi)), ("height", px(nominal[1], dpi)),
             ("pageWidth", page_w), ("pageHeight", page_h)]
    if "outer" in fmt:
        attrs += [("outerWidth", px(fmt["outer"][0], dpi)),
                  ("outerHeight", px(fmt["outer"][1], dpi))]
    attrs += [("margin", margin), ("snap", snap), ("dpi", dpi)]
    if "max_scaling" in fmt:
        attrs.append(("maxScaling", fmt["max_scaling"]))
    if "limits" in fmt:
        attrs += list(zip(("minPages", "maxPages", "pageIncrement"), fmt["limits"]))
    if fmt.get("draw_barcode") is False:
        attrs.append(("drawBarcode", "false"))
    out.append(tag("PageLayout", attrs, False, 1))

    out.append("    <Pages>")
    out.append(tag("Page", [("positionX", 0), ("positionY", 0)], True, 3))
    out.append("    </Pages>")

    out.append("    <Covers>")
    for cover in fmt["covers"]:
        write_cover(out, cover, dpi, margin, snap)
    out.append("    </Covers>")

    out.append("    <ContentLayouts>")
    # The widest safe margin at the binding of the covers bound at the side
    # (the others keep their safe margins at the top or have none).
    gutter = max([snap] + [px(cover["padding"][0], dpi) for cover in fmt["covers"]
                           if "padding" in cover
                           and cover["type"] in ("hard", "soft", "layflat", "pages")])
    layouts = content_layouts(page_w, page_h, margin, snap, gutter)
    if fmt["product"] == "Vellora":
        # The title page serves the cover, not the content pages.
        layouts = [(n, "Titel" if n == "Titelseite" else g, sets) for n, g, sets in layouts]
        layouts += auto_layouts(page_w, page_h, snap, gutter)
    for name, group, sets in layouts:
        attrs = [("name", name)] + ([("groupName", group)] if group else [])
        out.append(tag("ContentLayout", attrs, False, 3))
        for range_name, frames in sets:
            out.append(tag("Frameset", [("for", range_name)], False, 4))
            write_frames(out, frames, 5)
            out.append("        </Frameset>")
        out.append("      </ContentLayout>")
    out.append("    </ContentLayouts>")

    out.append("    <Backgrounds>")
    backgrounds = [("Weiß", "color", "ffffff", "all"), ("Sand", "color", "e8dcc4", "content"),
                   ("Nacht", "color", "1b2a41", "all"),
                   ("Papier", "image", "backgrounds/papier.jpg", "content")]
    if fmt.get("leinen"):
        backgrounds.append(("Leinen", "image", "backgrounds/leinen.jpg", "cover"))
    for name, kind, content, range_name in backgrounds:
        out.append(tag("Background", [("name", name), ("type", kind), ("content", content),
                                      ("for", range_name)], True, 3))
    out.append("    </Backgrounds>")

    if fmt.get("options"):
        write_options(out, fmt["options"], 2)

    out.append("    <LayoutVariants>")
    for name, display, module in fmt["variants"]:
        out.append(tag("LayoutVariant", [("name", name), ("displayName", display),
                                         ("module", module)], True, 3))
    out.append("    </LayoutVariants>")
    out.append("  </PageLayout>")


def main():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           "<!-- The demo client's product formats. Generated by make_layout.py from",
           "     millimetre figures: change them there and generate again. -->",
           "<PageLayouts>"]
    for fmt in FORMATS:
        write_format(out, fmt)
    out.append("</PageLayouts>")
    target = os.path.join(os.path.dirname(os.path.abspath(__file__)), "layout.xml")
    with open(target, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
