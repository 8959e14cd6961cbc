"""Windows opened one after another with framebuffer hints of their own, on
real WGL contexts under Wine: each gets the pixel format of its own hints
(the library keeps its last choice for the next window with the same hints)."""
import os
import unittest

import harness


class FramebufferChoiceTest(unittest.TestCase):
    def test_every_window_gets_the_framebuffer_of_its_own_hints(self):
        with harness.WineSession() as session:
            code, output = session.run_check(os.environ["VELMARIS_FRAMEBUFFER_CHOICE_CHECK"])
            self.assertEqual(code, 0, output)
            self.assertEqual(output.count("ok: "), 8, output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
