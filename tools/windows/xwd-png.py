#!/usr/bin/env python3
"""A 24/32-bit ZPixmap XWD picture (as xwd writes it of an Xvfb screen) as PNG, cut to what differs
from the colours of its corners (the screen, a virtual desktop on it). Usage: xwd-png.py IN.xwd OUT.png"""
import struct
import sys
import zlib


def lies(pfad):
    daten = open(pfad, "rb").read()
    kopf = struct.unpack(">25I", daten[:100])
    kopfgroesse, breite, hoehe = kopf[0], kopf[4], kopf[5]
    byteordnung, bpp, zeile, farben = kopf[7], kopf[11], kopf[12], kopf[19]
    if bpp not in (24, 32):
        sys.exit("xwd-png.py: %d bits per pixel not supported" % bpp)
    pixel = daten[kopfgroesse + farben * 12:]
    schritt = bpp // 8
    bild = []
    for y in range(hoehe):
        z = pixel[y * zeile:y * zeile + breite * schritt]
        reihe = []
        for x in range(breite):
            p = z[x * schritt:x * schritt + schritt]
            b, g, r = (p[0], p[1], p[2]) if byteordnung == 0 else (p[-1], p[-2], p[-3])
            reihe.append((r, g, b))
        bild.append(reihe)
    return bild


def zuschneiden(bild):
    grund = {bild[0][0], bild[0][-1], bild[-1][0], bild[-1][-1]}
    zeilen = [y for y, r in enumerate(bild) if any(p not in grund for p in r)]
    spalten = [x for x in range(len(bild[0])) if any(r[x] not in grund for r in bild)]
    if not zeilen:
        return bild
    return [r[spalten[0]:spalten[-1] + 1] for r in bild[zeilen[0]:zeilen[-1] + 1]]


def schreibe(bild, pfad):
    roh = b"".join(b"\0" + bytes(c for p in r for c in p) for r in bild)

    def stueck(art, inhalt):
        return (struct.pack(">I", len(inhalt)) + art + inhalt +
                struct.pack(">I", zlib.crc32(art + inhalt) & 0xFFFFFFFF))

    with open(pfad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(stueck(b"IHDR", struct.pack(">IIBBBBB", len(bild[0]), len(bild), 8, 2, 0, 0, 0)))
        f.write(stueck(b"IDAT", zlib.compress(roh, 9)))
        f.write(stueck(b"IEND", b""))


schreibe(zuschneiden(lies(sys.argv[1])), sys.argv[2])
