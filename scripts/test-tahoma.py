#!/usr/bin/python3
# test-tahoma.py OUT.ttf: Wine's Tahoma with the Greek and Hebrew outlines of DejaVu Sans,
# the Latin letters it lacks (Latvian's l with cedilla, Vietnamese) and the directional
# marks and embeddings (U+200E, U+200F, U+202A to U+202E, of no width) from DejaVu Sans too,
# and the Thai ones of Loma (all three 2048 units per em), for the test prefixes only,
# never shipped: Windows' own Tahoma has these letters, Wine's has not. Wine's own
# glyphs, metrics, names and embedded bitmaps stay as they are; the added glyphs carry no
# hinting. The OS/2 code-page bits for 1253, 1255, 874 and 1258 are set so that GDI counts
# the face as having those charsets.
import sys
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._g_l_y_f import Glyph

# Nothing of Wine's Tahoma is computed anew: its Latin letters must come out as they were.
base = TTFont('/usr/share/wine/fonts/tahoma.ttf', recalcBBoxes=False, recalcTimestamp=False)
flags = base['head'].flags
donors = [
    ('/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf', [(0x0370, 0x03FF), (0x0590, 0x05FF),
                                                        (0x0100, 0x024F), (0x1E00, 0x1EFF),
                                                        (0x200E, 0x200F), (0x202A, 0x202E)]),
    ('/usr/share/fonts/truetype/tlwg/Loma.ttf', [(0x0E00, 0x0E7F)]),
]
glyf, hmtx = base['glyf'], base['hmtx']
order = base.getGlyphOrder()
cmap_tables = [t for t in base['cmap'].tables if t.isUnicode()]
have = base.getBestCmap()

for tag, (path, ranges) in enumerate(donors):
    donor = TTFont(path)
    dglyf, dhmtx, dcmap = donor['glyf'], donor['hmtx'], donor.getBestCmap()
    renamed = {}

    def take(name):
        if name in renamed:
            return renamed[name]
        new = 'm%d_%s' % (tag, name)
        renamed[name] = new
        g = dglyf[name]
        g.expand(dglyf)
        copy = Glyph()
        copy.__dict__.update(g.__dict__)
        if g.isComposite():
            copy.components = []
            for c in g.components:
                c2 = type(c)()
                c2.__dict__.update(c.__dict__)
                c2.glyphName = take(c.glyphName)
                copy.components.append(c2)
        if hasattr(copy, 'program'):
            from fontTools.ttLib.tables import ttProgram
            copy.program = ttProgram.Program()
            copy.program.fromBytecode(b'')
        glyf.glyphs[new] = copy
        order.append(new)
        hmtx.metrics[new] = dhmtx.metrics[name]
        return new

    for lo, hi in ranges:
        for cp in range(lo, hi + 1):
            if cp in dcmap and cp not in have:
                g = take(dcmap[cp])
                for t in cmap_tables:
                    t.cmap[cp] = g

base.setGlyphOrder(order)
glyf.glyphOrder = order
os2 = base['OS/2']
os2.ulCodePageRange1 |= (1 << 3) | (1 << 5) | (1 << 8) | (1 << 16)
base['head'].flags = flags
base.save(sys.argv[1])
