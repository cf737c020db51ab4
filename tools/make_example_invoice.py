#!/usr/bin/env python3
"""Writes examples/fattura.prn: the invoice of an invented firm, as an ESC/P job.

The logo, the large letters and the rules are bit images; everything else is text in
code page 850. Lengths are pixels at 600 dpi from the corner of the printable area of an A4 sheet.
"""

import math
from collections import defaultdict
from decimal import ROUND_HALF_UP, Decimal
from pathlib import Path

ESC = b"\x1b"

# Where VOLTARIX puts a job on the page.
MARGIN = 3  # The parameter of ESC l: the left edge of graphics in pixels, of text in 1.1 / 80 of the page.
GRAPHICS_TOP = 200
DOT_STEP_X = 600 / 120
DOT_STEP_Y = 600 / 216  # Three interleaved passes of pins that are 1/72 inch apart.
TEXT_LEFT = MARGIN * 1.1 * 4758 / 80
CHARACTER_WIDTH = 60
LINE_HEIGHT = 0.99 * 6816 / 66
COLUMNS = 73

ITEMS = [  # code, description, unit, quantity, price, VAT rate
    ("CF-101", "Caffè Gran Miscela in grani", "kg", 24, "18.50", 22),
    ("CF-114", "Caffè arabica del Perù", "kg", 12, "24.80", 22),
    ("CF-120", "Caffè decaffeinato, macinato", "kg", 6, "21.40", 22),
    ("CF-205", "Cialde Qualità Bar, 150 pezzi", "cf", 8, "27.90", 22),
    ("TE-310", "Tè nero al bergamotto", "cf", 10, "6.75", 10),
    ("TE-322", "Tè verde al gelsomino", "cf", 6, "7.20", 10),
    ("DL-402", "Cioccolata in tazza, 50 buste", "cf", 4, "19.00", 10),
    ("DL-417", "Biscotti al tiramisù", "cf", 15, "4.35", 10),
    ("DL-430", "Zucchero di canna in bustine", "kg", 20, "2.60", 10),
    ("AC-508", "Tazzine con piattino, 6 pezzi", "cf", 5, "16.90", 22),
    ("AC-521", "Filtri addolcitori", "nr", 2, "38.00", 22),
    ("SV-900", "Revisione del macinacaffè", "nr", 1, "65.00", 22),
]


def arc(x, y, radius_x, radius_y, start, end):
    """Points along an ellipse; degrees run clockwise from three o'clock."""
    angles = (math.radians(start + (end - start) * step / 24) for step in range(25))
    return [(x + radius_x * math.cos(angle), y + radius_y * math.sin(angle)) for angle in angles]


# Capitals as pen strokes, one unit high: the width, then the strokes.
LETTERS = {
    "A": (0.8, [[(0, 1), (0.4, 0), (0.8, 1)], [(0.13, 0.7), (0.67, 0.7)]]),
    "B": (0.62, [[(0, 0.47), (0, 0), *arc(0.32, 0.235, 0.24, 0.235, -90, 90)],
                 [(0, 0.47), *arc(0.35, 0.735, 0.27, 0.265, -90, 90), (0, 1), (0, 0.47)]]),
    "F": (0.5, [[(0, 1), (0, 0), (0.56, 0)], [(0, 0.48), (0.46, 0.48)]]),
    "L": (0.42, [[(0, 0), (0, 1), (0.54, 1)]]),
    "M": (0.86, [[(0, 1), (0, 0), (0.43, 0.72), (0.86, 0), (0.86, 1)]]),
    "R": (0.62, [[(0, 1), (0, 0), *arc(0.33, 0.27, 0.27, 0.27, -90, 90), (0, 0.54)],
                 [(0.3, 0.54), (0.62, 1)]]),
    "T": (0.66, [[(0, 0), (0.7, 0)], [(0.35, 0), (0.35, 1)]]),
    "U": (0.68, [[(0, 0), *arc(0.34, 0.66, 0.34, 0.34, 180, 0), (0.68, 0)]]),
}


class Picture:
    """The dots of the page, 120 an inch across and 216 an inch down."""

    def __init__(self):
        self.dots = set()

    def fill(self, left, top, right, bottom, inside=lambda x, y: True):
        """Sets the dots of a rectangle whose position satisfies `inside`."""
        for column in range(self._column(left), self._column(right) + 1):
            for row in range(self._row(top), self._row(bottom) + 1):
                if inside(MARGIN + column * DOT_STEP_X, GRAPHICS_TOP + row * DOT_STEP_Y):
                    self.dots.add((column, row))

    def stroke(self, points, thickness):
        """Draws through the points with a round pen."""
        radius = thickness / 2
        for start, end in zip(points, points[1:]):
            steps = math.ceil(math.dist(start, end) / 2) + 1
            for step in range(steps + 1):
                x, y = (a + (b - a) * step / steps for a, b in zip(start, end))
                self.fill(x - radius, y - radius, x + radius, y + radius,
                          lambda *dot, centre=(x, y): math.dist(dot, centre) <= radius)

    def write(self, word, left, top, height, thickness):
        for letter in word:
            width, strokes = LETTERS[letter]
            for stroke in strokes:
                self.stroke([(left + x * height, top + y * height) for x, y in stroke], thickness)
            left += (width + 0.32) * height

    def encode(self):
        """One ESC L for each pass of the eight pins that has dots, with ESC J between them."""
        passes = defaultdict(lambda: defaultdict(int))
        for column, row in self.dots:
            pin = row % 24 // 3
            passes[row - 3 * pin][column] |= 0x80 >> pin
        job, position = b"", 0
        for row, columns in sorted(passes.items()):
            while position < row:
                advance = min(row - position, 255)
                job += ESC + b"J" + bytes([advance])
                position += advance
            data = bytes(columns[column] for column in range(max(columns) + 1))
            job += b"\r" + ESC + b"L" + len(data).to_bytes(2, "little") + data
        return job + b"\r"

    @staticmethod
    def _column(x):
        return round((x - MARGIN) / DOT_STEP_X)

    @staticmethod
    def _row(y):
        return round((y - GRAPHICS_TOP) / DOT_STEP_Y)


class Page:
    """Text on the character grid, and graphics placed by the same lines and columns."""

    def __init__(self):
        self.picture = Picture()
        self.lines = defaultdict(str)

    def put(self, line, column, *texts):
        """Writes each text on a line of its own. A line is filled from left to right."""
        for number, text in enumerate(texts, line):
            self.lines[number] = self.lines[number].ljust(column) + text

    def rule(self, line, first=0, last=COLUMNS, thickness=0):
        self.picture.fill(self._x(first), self._y(line), self._x(last), self._y(line) + thickness)

    def band(self, line, first=0, last=COLUMNS):
        """Sets one text line between two rules."""
        self.rule(line - 0.3, first, last)
        self.rule(line + 1.3, first, last)

    def encode(self):
        text = "".join(self.lines[number] + "\r\n" for number in range(1, max(self.lines) + 1))
        set_up = ESC + b"@" + ESC + b"8" + ESC + b"l" + bytes([MARGIN])
        return set_up + self.picture.encode() + ESC + b"A\x0c" + text.encode("cp850") + b"\f"

    @staticmethod
    def _x(column):
        return TEXT_LEFT + column * CHARACTER_WIDTH

    @staticmethod
    def _y(line):
        return line * LINE_HEIGHT


def draw_logo(picture, x, y):
    """A steaming cup in a ring, centred on the point."""
    picture.stroke(arc(x, y, 340, 340, 0, 180) + arc(x, y, 340, 340, 180, 360), 26)
    picture.fill(x - 175, y - 10, x + 135, y + 175,
                 lambda a, b: math.hypot((a - x + 20) / 155, (b - y + 10) / 185) <= 1)
    picture.stroke(arc(x + 140, y + 55, 62, 48, -110, 130), 24)
    picture.stroke([(x - 170, y + 205), (x + 150, y + 205)], 22)
    for offset in (-95, -20, 55):
        picture.stroke([(x + offset + 18 * math.sin(rise / 27), y - 60 - rise) for rise in range(0, 175, 5)], 18)


def cents(amount):
    return amount.quantize(Decimal("0.01"), ROUND_HALF_UP)


def money(amount):
    return f"{amount:,.2f}".translate(str.maketrans(",.", ".,"))


def put_letterhead(page):
    draw_logo(page.picture, 570, 600)
    page.picture.write("BRUMALTA", 1110, 280, 230, 44)
    page.put(6, 15,
             "Torrefazione Brumalta S.r.l. - caffè e tè dal 1962",
             "Via dei Tostatori 18 - 47121 Forlì (FC)",
             "Tel. 0543 000000 - ordini@brumalta.example",
             "Partita IVA 01234560405")
    page.rule(11, thickness=12)


def put_parties(page):
    page.picture.write("FATTURA", 270, 1330, 140, 26)
    page.put(16, 1, "Numero    42/2025", "Data      14/03/2025", "Ordine    118 del 10/03/2025", "Cliente   C-0317")
    page.band(13, first=38)
    page.put(13, 39, "DESTINATARIO")
    page.put(15, 39, "Caffè della Libertà S.n.c.", "di Niccolò Ferrandi & C.", "Piazza dell'Unità 7",
             "22063 Cantù (CO)", "Partita IVA 07654320139")
    page.rule(20.5, first=38)


def put_items(page):
    """Returns the taxable amount at each VAT rate."""
    row = "{:<7} {:<30} {:<2} {:>5} {:>8} {:>9} {:>4}".format
    page.band(23)
    page.put(23, 1, row("Codice", "Descrizione", "UM", "Q.tà", "Prezzo", "Importo", "IVA"))
    taxable = defaultdict(Decimal)
    for line, (code, description, unit, quantity, price, rate) in enumerate(ITEMS, 25):
        amount = quantity * Decimal(price)
        taxable[rate] += amount
        figures = quantity, money(Decimal(price)), money(amount), f"{rate}%"
        page.put(line, 1, row(code, description, unit, *figures))
    page.put(39, 9, "Merce consegnata lunedì 10/03/2025 con DDT n. 96.", "Il trasporto è a nostro carico.")
    page.rule(42.5)
    return taxable


def put_totals(page, taxable):
    taxes = {rate: cents(amount * rate / 100) for rate, amount in taxable.items()}
    row = "{:<8} {:>11} {:>10}".format
    page.put(45, 1, row("Aliquota", "Imponibile", "Imposta"))
    page.rule(46.4, last=33)
    page.put(47, 1, *(row(f"IVA {rate}%", money(taxable[rate]), money(taxes[rate])) for rate in sorted(taxes)))
    total = "{:<20} {:>12}".format
    net, tax = sum(taxable.values()), sum(taxes.values())
    page.put(45, 39, total("Totale imponibile", money(net)), total("Totale IVA", money(tax)))
    page.band(48, first=38)
    page.put(48, 39, total("TOTALE FATTURA EUR", money(net + tax)))


def put_terms(page):
    page.put(53, 1,
             "Pagamento  Bonifico bancario a 30 giorni fine mese",
             "Scadenza   mercoledì 30/04/2025",
             "IBAN       IT00 X000 0000 0000 0000 0000 042")
    page.rule(60, thickness=12)
    page.put(61, 0, "Grazie per la fiducia: la qualità è il nostro mestiere.".center(COLUMNS).rstrip(),
             "Documento di esempio: ditte, persone e dati sono inventati.".center(COLUMNS).rstrip())


def main():
    page = Page()
    put_letterhead(page)
    put_parties(page)
    put_totals(page, put_items(page))
    put_terms(page)
    (Path(__file__).resolve().parent.parent / "examples" / "fattura.prn").write_bytes(page.encode())


if __name__ == "__main__":
    main()
