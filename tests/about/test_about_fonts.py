"""The About window's fonts under Wine, read inside the window's own process
by about_fonts_check.exe: each control has its font with every field as
created (a face that Wine lacks, such as Arial, is still the one asked for)."""
import unittest

import harness
import wine_programs

FONTS_CHECK = wine_programs.program("ABOUT_FONTS_CHECK")

COMMON = {"face": "Arial", "escapement": "0", "orientation": "0", "italic": "0", "strikeout": "0",
          "charset": "1", "out": "8", "clip": "0", "quality": "5", "pitch": "2"}
TEXT_FONT = dict(COMMON, height="16", width="6", weight="400", underline="0")
HEADING_FONT = dict(COMMON, height="18", width="8", weight="700", underline="1")


def fonts(output):
    """{(class, id): {field: value}} from the check's lines."""
    found = {}
    for line in output.splitlines():
        words = line.split()
        if words[:1] == ["font"]:
            found[(words[1], words[2])] = dict(word.split("=", 1) for word in words[3:] if "=" in word)
    return found


class AboutFontsTest(unittest.TestCase):
    def test_each_control_has_its_font(self):
        with harness.WineSession() as session:
            code, output = wine_programs.run_to_end(session, FONTS_CHECK, timeout=60)
        print(output)
        self.assertEqual(code, 0)
        self.assertIn("constructor returned", output)
        self.assertEqual(fonts(output), {("Static", "30"): HEADING_FONT, ("Static", "10"): TEXT_FONT,
                                         ("Button", "10"): TEXT_FONT})


if __name__ == "__main__":
    unittest.main(verbosity=2)
