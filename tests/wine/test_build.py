"""The .scr as a file: a 32-bit GUI executable that imports only Windows system
DLLs, and that Windows may load at a random address with its data not executable."""
import re
import subprocess
import unittest

import harness

SYSTEM_DLLS = {"kernel32.dll", "user32.dll", "gdi32.dll", "shell32.dll", "opengl32.dll", "msvcrt.dll",
               "advapi32.dll", "comdlg32.dll", "ole32.dll", "oleaut32.dll", "winmm.dll", "ws2_32.dll",
               "imm32.dll", "version.dll", "dwmapi.dll", "uxtheme.dll", "shlwapi.dll", "comctl32.dll"}
# Flags of the PE header: IMAGE_FILE_RELOCS_STRIPPED in Characteristics, and
# IMAGE_DLLCHARACTERISTICS_DYNAMIC_BASE and _NX_COMPAT in DllCharacteristics.
RELOCS_STRIPPED = 0x0001
DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100


def headers():
    return subprocess.run(["i686-w64-mingw32-objdump", "-p", harness.SCREENSAVER], capture_output=True,
                          check=True, text=True, timeout=60).stdout


class ExecutableTest(unittest.TestCase):
    def test_imports_only_windows_system_dlls(self):
        imported = {name.lower() for name in re.findall(r"DLL Name: (\S+)", headers())}
        self.assertIn("opengl32.dll", imported)
        self.assertFalse(imported - SYSTEM_DLLS, f"non-system DLLs imported: {imported - SYSTEM_DLLS}")

    def test_is_a_32_bit_gui_program(self):
        text = headers()
        self.assertRegex(text, r"file format pei-i386")
        self.assertRegex(text, r"Subsystem\s+00000002\s+\(Windows GUI\)")

    def test_loads_at_a_random_address_with_its_data_not_executable(self):
        text = headers()
        dll_characteristics = int(re.search(r"^DllCharacteristics\s+([0-9a-f]+)$", text, re.MULTILINE)[1], 16)
        self.assertEqual(dll_characteristics & (DYNAMIC_BASE | NX_COMPAT), DYNAMIC_BASE | NX_COMPAT,
                         f"DllCharacteristics {dll_characteristics:#06x}")
        # Windows moves the image only by its base relocations.
        characteristics = int(re.search(r"^Characteristics 0x([0-9a-f]+)$", text, re.MULTILINE)[1], 16)
        self.assertFalse(characteristics & RELOCS_STRIPPED, f"Characteristics {characteristics:#06x}")
        relocations = re.search(r"^Entry 5 [0-9a-f]+ ([0-9a-f]+) Base Relocation Directory", text, re.MULTILINE)
        self.assertGreater(int(relocations[1], 16), 0, "no base relocations")

    def test_is_named_as_a_screensaver(self):
        self.assertTrue(harness.SCREENSAVER.endswith("VelmarisSkyScreensaver.scr"))


if __name__ == "__main__":
    unittest.main(verbosity=2)
