"""The Win32 pixel read behind textures, under Wine: for every fixture bitmap,
24-bit rows with padding and 8-bit colours from a palette that is no grey
ramp included, platform::loadBitmapResource gives, texel for texel, what
GetPixel gives, and both are the picture the fixture was made from."""
import os
import sys
import unittest

import harness
import wine_programs

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures"))
import make_bitmaps  # noqa: E402

PROGRAM = wine_programs.program("VELMARIS_BITMAP_READ_CHECK")
PICTURES = {3101: make_bitmaps.PICTURE, 3102: make_bitmaps.PICTURE,
            3103: make_bitmaps.ODD_PICTURE, 3104: make_bitmaps.ODD_PICTURE}


def colour_ref(red, green, blue):
    return f"{blue << 16 | green << 8 | red:06x}"


def parse(output):
    """{id: {"size": (w, h), "getpixel": [rows], "read": [rows]}}"""
    bitmaps = {}
    current = None
    for line in output.splitlines():
        words = line.split()
        if words[:1] == ["bitmap"]:
            current = bitmaps.setdefault(int(words[1]), {"size": None, "getpixel": [], "read": []})
            if words[2] != "missing":
                current["size"] = tuple(int(v) for v in words[2].split("x"))
        elif words[:1] in (["getpixel"], ["read"]):
            current[words[0]].append(words[2:])
    return bitmaps


class BitmapReadTest(unittest.TestCase):
    def test_the_read_matches_getpixel_and_the_picture(self):
        with harness.WineSession() as session:
            code, output = wine_programs.run_to_end(session, PROGRAM)
        print(output)
        self.assertEqual(code, 0)
        bitmaps = parse(output)
        self.assertEqual(sorted(bitmaps), sorted(PICTURES))
        for bitmap_id, picture in PICTURES.items():
            with self.subTest(bitmap=bitmap_id):
                expected = [[colour_ref(*colour) for colour in row] for row in picture]
                self.assertEqual(bitmaps[bitmap_id]["size"], (len(picture[0]), len(picture)))
                self.assertEqual(bitmaps[bitmap_id]["getpixel"], expected)
                self.assertEqual(bitmaps[bitmap_id]["read"], expected)


if __name__ == "__main__":
    unittest.main(verbosity=2)
