#!/usr/bin/env python3
"""Writes pricelist.xml, the demo lab's price list, beside this script.

Every format and cover of the demo client's layout.xml is priced over its
page range; the figures below decide the prices. Run it again after a change
here or in layout.xml and commit both files: the build only copies
pricelist.xml into the served tree (server/prices/), where the demo client's
"priceURL" points.

    python3 data/server/prices/make_pricelist.py

Amounts are cents (gross), tax rates hundredths of a percent, weights grams.
"""

import os
import xml.etree.ElementTree as ET
from xml.sax.saxutils import escape, quoteattr

HERE = os.path.dirname(os.path.abspath(__file__))
LAYOUT = os.path.join(HERE, "..", "..", "client", "layout.xml")

# 2037-12-01 00:00:00, well inside the signed 32-bit field.
EXPIRES = 2143238400

# Product groups: books, calendars, cards and wall pictures ship apart.
BOOKS, CALENDARS, CARDS, WALL = "Buch", "Kalender", "Karte", "Wandbild"

# Per format: tax rate, group, and per cover (base price for the smallest
# page count, price per further page, weight of the smallest page count,
# weight per further page, packing). None for a cover: use "*".
FORMATS = {
    "A4 hoch": (700, BOOKS, {
        "Hardcover": (2995, 45, 780, 9, 150),
        "Softcover": (1995, 40, 520, 9, 120),
        "Layflat": (4495, 90, 980, 14, 150),
        "Heft": (995, 30, 260, 8, 80),
    }),
    "XL hoch": (700, BOOKS, {"Hardcover": (3995, 55, 980, 11, 180)}),
    "Quadrat 21": (700, BOOKS, {"Hardcover": (2495, 40, 560, 7, 150)}),
    "A4 quer": (700, BOOKS, {
        "Ringbindung oben": (1795, 35, 480, 9, 120),
        "Ohne Umschlag": (1495, 35, 420, 9, 100),
    }),
    "Wandkalender A3": (1900, CALENDARS, {
        "Spiralbindung": (2695, 0, 640, 40, 200),
        "Deckblatt": (2495, 0, 620, 40, 200),
        "Ohne Deckblatt": (2295, 0, 580, 40, 200),
    }),
    "Tischkalender": (1900, CALENDARS, {
        "Spiralbindung": (1595, 0, 300, 8, 120),
        "Aufsteller": (1495, 0, 280, 8, 120),
    }),
    "Postkarte A6": (1900, CARDS, {"Standard": (149, 0, 8, 0, 40)}),
    "Maxipostkarte": (1900, CARDS, {"Standard": (199, 0, 14, 0, 40)}),
    "Grußkarte A6": (1900, CARDS, {"Standard": (249, 0, 12, 0, 40)}),
    "Klappkarte quer": (1900, CARDS, {"Faltung links": (299, 0, 18, 0, 40)}),
    "Klappkarte hoch": (1900, CARDS, {"Faltung oben": (299, 0, 18, 0, 40)}),
    "Flipchart A5": (1900, CARDS, {"Spiralbindung": (1295, 0, 240, 0, 80)}),
    "Flipchart A4": (1900, CARDS, {
        "Spiralbindung": (1795, 0, 420, 0, 100),
        "Ringbindung": (1995, 0, 460, 0, 100),
    }),
    "Leinwand 40x30": (1900, WALL, {"Keilrahmen 2 cm": (3995, 0, 1150, 0, 450)}),
}

# Formats without a page range in layout.xml keep the page count their
# product is made with: cards and flipcharts front and back, folding cards
# their four fixed pages and the inner pair, canvases one.
FIXED_PAGES = {
    "Postkarte": [2],
    "Grusskarte": [2],
    "Flipchart": [2],
    "Klappkarte": [6],
    "Leinwand": [1],
}

# The cover "keine" of cards and canvases costs what the format's first
# cover costs.
for _format in ("Postkarte A6", "Maxipostkarte", "Grußkarte A6", "Klappkarte quer",
                "Klappkarte hoch", "Leinwand 40x30"):
    _covers = FORMATS[_format][2]
    _covers["keine"] = next(iter(_covers.values()))

# The quantities the wizards offer for cards and canvases without a cover
# page, for every card format's first cover (the card page makes cards with
# it) and for flipcharts, priced as that many single copies, at the page
# count the wizard's new product has.
QUANTITIES = [1, 5, 10, 25]
WIZARD_PAGES = {"Postkarte": 2, "Grusskarte": 2, "Klappkarte": 4, "Flipchart": 2, "Leinwand": 1}
CARD_TYPES = ("Postkarte", "Grusskarte", "Klappkarte")

# "Postkarte A6" is sold in sets only: (copies, price of the set, weight).
POSTCARD_SETS = [(10, 1290, 80), (25, 2750, 200), (50, 4990, 400)]

# Options. "Papier" of the photo books costs per page on every page count of
# "A4 hoch" (glossy paper grows with the book), a flat price elsewhere;
# "Veredelung" is the hardcovers' cover finish.
GLOSSY_FLAT = 600
GLOSSY_PER_PAGE = 25
FINISH = 990

DISCOUNTS = {
    "A4 hoch": [("percent", 5, 500), ("fixed", 10, 1500)],
    "Wandkalender A3": [("manual", 20, 1)],
}

# Where the lab delivers, with the payment methods it accepts there (those
# the client configuration allows, and Luxembourg, which only this list
# knows), the postcode length and what each weight class costs there.
COUNTRIES = [
    ("Deutschland", "Deutschland", 5,
     ["Bankeinzug", "Rechnung", "Vorauskasse", "Kreditkarte", "Nachnahme"], 0),
    ("Österreich", "Österreich", 4, ["Vorauskasse", "Kreditkarte"], 500),
    ("Schweiz", "Schweiz", 4, ["Rechnung"], 1200),
    ("Luxemburg", "Luxemburg", 4, ["Vorauskasse"], 700),
]

# (max grams, method, shipping fee for one product, for two or more of a group)
WEIGHT_CLASSES = [
    (1000, "Post", 395, 295),
    (2000, "Post", 495, 395),
    (5000, "DHL", 695, 595),
    (31500, "DHL", 995, 895),
    (100000, "DHL", 2495, 2295),
]

# Payment fees: net fees are taxed while the list is read; cash on delivery
# carries the courier's untaxed 2 euros on top.
PAYMENT_FEES = {
    "Nachnahme": ("paymentFee", 600),
    "Rechnung": ("paymentFee", 150),
    "Kreditkarte": ("paymentFeeInclTax", 99),
    "Bankeinzug": None,
    "Vorauskasse": None,
}

PRODUCT_TYPES = ["Vellora", "Kalender", "Postkarte", "Grusskarte", "Klappkarte",
                 "Flipchart", "Leinwand"]
SINGLE_PAYMENTS = ["Nachnahme", "Bankeinzug", "Rechnung", "Kreditkarte", "Vorauskasse"]

MESSAGE = ("Willkommen beim Vellora Musterlabor! Bis Jahresende drucken wir alle "
           "Fotobücher A4 mit Hochglanzpapier zum Vorteilspreis.")
ADDRESS = ("Vellora Musterlabor GmbH\nBeispielweg 12\n12345 Musterstadt\n"
           "Telefon 0123 456789\nservice@musterlabor.example")


def attributes(**values):
    return "".join(" %s=%s" % (name, quoteattr(str(value))) for name, value in values.items())


def page_counts(layout, cover):
    if layout.get("minPages") is None:
        return FIXED_PAGES[layout.get("type")]
    low, high = int(layout.get("minPages")), int(layout.get("maxPages"))
    step = int(layout.get("pageIncrement") or 1)
    # A standing calendar's sheet holds a month above and its fixed lower
    # half below: both count as pages of the product.
    factor = 2 if cover.get("type") == "duplex" else 1
    # Pages come in sheets: a product of an odd count gets one more page.
    counts = (factor * count for count in range(low, high + 1, step))
    return sorted({count + count % 2 for count in counts})


def fee_attributes(payment):
    fee = PAYMENT_FEES[payment]
    return attributes(**{fee[0]: fee[1]}) if fee else ""


def weight_lines(indent, payment, surcharge, group_table):
    lines = []
    for max_weight, method, fee, fee2 in WEIGHT_CLASSES:
        values = dict(shippingMethod=method, max=max_weight, shippingFee=fee + surcharge)
        if group_table:
            values["shippingFee2"] = fee2 + surcharge
        lines.append(indent + "<Weight%s%s/>" % (attributes(**values), fee_attributes(payment)))
    return lines


def layout_lines(layout):
    name = layout.get("name")
    tax, group, covers = FORMATS[name]
    lines = ["  <PageLayout%s>" % attributes(name=name, tax=tax, group=group), "    <Covers>"]
    first_cover = next(layout.iter("Cover")).get("name")
    for cover in layout.iter("Cover"):
        cover_name = cover.get("name")
        base, per_page, weight, weight_per_page, packing = covers[cover_name]
        counts = page_counts(layout, cover)
        lines += ["      <Cover%s>" % attributes(name=cover_name), "        <PageCounts>"]
        if name == "Postkarte A6":
            for copies, price, set_weight in POSTCARD_SETS:
                lines.append("          <CopyCount%s>" % attributes(count=copies))
                lines.append("            <PageCount%s/>" % attributes(
                    count=counts[0], price=price, weight=set_weight, packing=packing))
                lines.append("          </CopyCount>")
        else:
            card_cover = cover_name == first_cover and layout.get("type") in CARD_TYPES
            if cover_name == "keine" or card_cover or layout.get("type") == "Flipchart":
                # Folding cards are made with four pages by the wizards and
                # with their fixed six elsewhere: both are priced.
                wizard_pages = WIZARD_PAGES[layout.get("type")]
                for copies in QUANTITIES:
                    lines.append("          <CopyCount%s>" % attributes(count=copies))
                    for pages in sorted({wizard_pages, counts[0]}):
                        lines.append("            <PageCount%s/>" % attributes(
                            count=pages, price=base * copies, weight=weight * copies,
                            packing=packing))
                    lines.append("          </CopyCount>")
            for pages in counts:
                extra = pages - counts[0]
                values = attributes(count=pages, price=base + extra * per_page,
                                    weight=weight + extra * weight_per_page, packing=packing)
                if name == "A4 hoch":
                    lines.append("          <PageCount%s>" % values)
                    lines.append('            <Option name="Papier"><Value%s/></Option>'
                                 % attributes(name="glanz", price=pages * GLOSSY_PER_PAGE))
                    lines.append("          </PageCount>")
                else:
                    lines.append("          <PageCount%s/>" % values)
        lines.append("        </PageCounts>")
        if cover.get("type") == "hard":
            lines += ['        <Options><Option name="Veredelung">',
                      '          <Value name="nein" price="0"/><Value%s/>'
                      % attributes(name="ja", price=FINISH),
                      "        </Option></Options>"]
        lines.append("      </Cover>")
    lines.append("    </Covers>")
    if group == BOOKS:
        lines += ['    <Options><Option name="Papier">',
                  '      <Value name="matt" price="0"/><Value%s/>'
                  % attributes(name="glanz", price=GLOSSY_FLAT),
                  "    </Option></Options>"]
    if name in DISCOUNTS:
        lines.append("    <Discounts>")
        for kind, book_count, amount in DISCOUNTS[name]:
            lines.append("      <Discount%s/>" % attributes(type=kind, bookCount=book_count,
                                                           amount=amount))
        lines.append("    </Discounts>")
    lines.append("  </PageLayout>")
    return lines


def main():
    layouts = list(ET.parse(LAYOUT).getroot().iter("PageLayout"))
    missing = [l.get("name") for l in layouts if l.get("name") not in FORMATS]
    if missing:
        raise SystemExit("no prices for %s" % ", ".join(missing))
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             "<PriceList%s>" % attributes(currency="EUR", expires=EXPIRES)]
    for layout in layouts:
        lines += layout_lines(layout)
    for product_type in PRODUCT_TYPES:
        for payment in SINGLE_PAYMENTS:
            lines.append("  <PaymentMethod%s>" % attributes(name=payment, **{"for": product_type}))
            lines += weight_lines("    ", payment, 0, False)
            lines.append("  </PaymentMethod>")
    for group in (BOOKS, CALENDARS, CARDS, WALL):
        lines.append("  <ProductGroup%s>" % attributes(name=group))
        for country, _, _, payments, surcharge in COUNTRIES:
            lines.append("    <Country%s>" % attributes(name=country))
            for payment in payments:
                lines.append("      <PaymentMethod%s>" % attributes(name=payment))
                lines += weight_lines("        ", payment, surcharge, True)
                lines.append("      </PaymentMethod>")
            lines.append("    </Country>")
        lines.append("  </ProductGroup>")
    for country, display, zip_length, _, _ in COUNTRIES:
        lines.append("  <CountryDefinition%s/>" % attributes(
            name=country, displayName=display, zipLength=zip_length))
    lines.append("  <Message>%s</Message>" % escape(MESSAGE))
    lines.append("  <Address>%s</Address>" % escape(ADDRESS))
    lines.append("</PriceList>")
    with open(os.path.join(HERE, "pricelist.xml"), "w", encoding="utf-8", newline="\n") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
