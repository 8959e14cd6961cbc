"""The program's own full-screen start, proven in-process:
full_screen_path_test.exe runs the entry point with "/s" and checks the
icon its window received (see full_screen_path_test.cpp); the icon of a
preview's host is checked by preview_path_test.exe."""
import unittest

import harness
import wine_programs

PROGRAM = wine_programs.program("VELMARIS_FULL_SCREEN_PATH_TEST")


class FullScreenPathTest(unittest.TestCase):
    def test_the_full_screen_window_receives_the_program_icon(self):
        with harness.WineSession() as session:
            code, output = wine_programs.run_to_end(session, PROGRAM, timeout=120)
        print(output)
        self.assertIn("[   OK ] the full-screen window has the program's icon\n", output)
        self.assertIn("ALL PASSED", output)
        self.assertEqual(code, 0)


if __name__ == "__main__":
    unittest.main(verbosity=2)
