"""The installer as a file: what it imports, its icon and its version information."""
import os
import re
import subprocess
import unittest

import harness
import installer_session
import pe_resources

# The NSIS stub that the installer's compressor, solid LZMA, starts from.
NSIS_STUB = "/usr/share/nsis/Stubs/lzma_solid-x86-unicode"
ICON = os.environ.get("VELMARIS_ICON", "")


def imported_functions(path):
    """Every (DLL, function) pair of a program's import table."""
    text = subprocess.run(["i686-w64-mingw32-objdump", "-p", path], capture_output=True, check=True, text=True,
                          timeout=60).stdout
    pairs = set()
    dll = None
    for line in text.splitlines():
        named = re.match(r"\s*DLL Name: (\S+)", line)
        if named:
            dll = named.group(1).lower()
        elif not line.startswith((" ", "\t")):
            dll = None
        elif dll and re.match(r"\s*[0-9a-f]+\s+\d+\s+\S+$", line):
            pairs.add((dll, line.split()[-1]))
    return pairs


class InstallerFileTest(unittest.TestCase):
    def test_imports_exactly_what_the_nsis_stub_imports(self):
        stub = imported_functions(NSIS_STUB)
        self.assertIn(("kernel32.dll", "CreateFileW"), stub, "the stub's import table was not read")
        self.assertEqual(imported_functions(installer_session.INSTALLER), stub)

    def test_is_a_32_bit_gui_program(self):
        text = subprocess.run(["i686-w64-mingw32-objdump", "-p", installer_session.INSTALLER], capture_output=True,
                              check=True, text=True, timeout=60).stdout
        self.assertRegex(text, r"file format pei-i386")
        self.assertRegex(text, r"Subsystem\s+00000002\s+\(Windows GUI\)")

    def test_carries_every_image_of_the_program_icon(self):
        images = pe_resources.icon_file_images(ICON)
        self.assertTrue(images, f"no images in {ICON!r}")
        carried = pe_resources.resource_data(installer_session.INSTALLER, pe_resources.RT_ICON)
        for number, image in enumerate(images):
            with self.subTest(image=number):
                self.assertTrue(image in carried, f"the icon's image {number} ({len(image)} bytes) is not carried")

    def test_version_information_is_the_screensavers(self):
        scr_file_version, scr_product_version, scr_strings = pe_resources.version_info(harness.SCREENSAVER)
        file_version, product_version, strings = pe_resources.version_info(installer_session.INSTALLER)
        self.assertEqual(file_version, scr_file_version)
        self.assertEqual(product_version, scr_product_version)
        for name in ("FileVersion", "ProductName"):
            with self.subTest(name=name):
                self.assertEqual(strings.get(name), scr_strings[name])
        self.assertEqual(strings.get("ProductVersion"), scr_strings["FileVersion"])
        self.assertEqual(strings.get("CompanyName"), installer_session.PUBLISHER)
        self.assertEqual(strings.get("OriginalFilename"), os.path.basename(installer_session.INSTALLER))
        self.assertIn("Setup", strings.get("FileDescription", ""))


if __name__ == "__main__":
    unittest.main(verbosity=2)
