"""The OpenGL entry-point loader on a real WGL context under Wine."""
import os
import unittest

import harness


class GLLoaderTest(unittest.TestCase):
    def test_loads_every_entry_point_the_context_offers(self):
        with harness.WineSession() as session:
            code, output = session.run_check(os.environ["VELMARIS_GL_LOADER_CHECK"])
            self.assertEqual(code, 0, output)
            self.assertIn("ok: the version read back is the context's", output)


if __name__ == "__main__":
    unittest.main(verbosity=2)
