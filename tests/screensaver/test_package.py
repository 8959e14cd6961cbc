"""The Debian package: its name and fields, the three files at the paths the
screensavers read with the copyright notice and changelog Debian asks for,
lintian's verdict, the program's hardening, and Depends that bring every
library the program loads."""
import configparser
import gzip
import os
import re
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from debian import copyright as debian_copyright

import copyright_check
import x_session
from x_session import PACKAGE, VERSION, run, wait_until

PROGRAM = "usr/libexec/xscreensaver/velmaris-sky"
DESCRIPTION = "usr/share/xscreensaver/config/velmaris-sky.xml"
DESKTOP_ENTRY = "usr/share/applications/screensavers/velmaris-sky.desktop"
COPYRIGHT = "usr/share/doc/velmaris-sky/copyright"
CHANGELOG = "usr/share/doc/velmaris-sky/changelog.gz"
INSTALLED_FILES = [PROGRAM, DESCRIPTION, DESKTOP_ENTRY, COPYRIGHT, CHANGELOG]
GLFW_SOURCE = "third_party/glfw3-3.3.8"

OUR_HOLDERS = "2026 The Velmaris Sky developers"
# The MIT licence, which Debian calls Expat.
MIT_TEXT = """\
Permission is hereby granted, free of charge, to any person obtaining a copy
of this software and associated documentation files (the "Software"), to deal
in the Software without restriction, including without limitation the rights
to use, copy, modify, merge, publish, distribute, sublicense, and/or sell
copies of the Software, and to permit persons to whom the Software is
furnished to do so, subject to the following conditions:

The above copyright notice and this permission notice shall be included in all
copies or substantial portions of the Software.

THE SOFTWARE IS PROVIDED "AS IS", WITHOUT WARRANTY OF ANY KIND, EXPRESS OR
IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,
FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT. IN NO EVENT SHALL THE
AUTHORS OR COPYRIGHT HOLDERS BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER
LIABILITY, WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM,
OUT OF OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE
SOFTWARE."""


def field(name):
    return run(["dpkg-deb", "--field", PACKAGE, name]).strip()


def depends():
    """The package names Depends allows, alternatives included."""
    names = set()
    for clause in field("Depends").split(","):
        for alternative in clause.split("|"):
            names.add(alternative.split()[0].split(":")[0])
    return names


def field_paragraph(text):
    """The fields of a paragraph in Debian's control format, as (name, value)
    pairs; a continuation line's leading space is dropped and a line of a
    single dot stands for an empty line."""
    fields = []
    for line in text.strip("\n").splitlines():
        if line.startswith((" ", "\t")):
            name, value = fields[-1]
            continuation = line[1:]
            fields[-1] = (name, value + "\n" + ("" if continuation == "." else continuation))
        else:
            name, _, value = line.partition(":")
            fields.append((name, value.strip()))
    return fields


def glfw_notice():
    """GLFW's copyright holders and licence text, as its source gives them:
    the "Copyright (c)" lines, then the licence."""
    with open(os.path.join(x_session.SOURCE_DIR, GLFW_SOURCE, "LICENSE.md"), encoding="utf-8") as f:
        lines = f.read().splitlines()
    holders = [line.removeprefix("Copyright (c) ") for line in lines if line.startswith("Copyright (c) ")]
    text = "\n".join(lines[lines.index("Copyright (c) " + holders[-1]) + 1:]).strip()
    return holders, text


LICENSE_TEXTS = {"Expat": MIT_TEXT, "Zlib": glfw_notice()[1]}


def source_licenses():
    """{path: licence} for every file of the source tree: GLFW's under Zlib,
    the rest, ours, under Expat. Build folders and Git's are no source."""
    licenses = {}
    for folder, subfolders, names in os.walk(x_session.SOURCE_DIR):
        subfolders[:] = [name for name in subfolders if name not in (".git", "build")
                         and not os.path.exists(os.path.join(folder, name, "CMakeCache.txt"))]
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), x_session.SOURCE_DIR)
            licenses[path] = "Zlib" if path.startswith(GLFW_SOURCE + "/") else "Expat"
    return licenses


def field_pattern(name, value):
    """A field of a copyright file whose first line starts with `value`, with
    its continuation lines."""
    return re.compile(rf"^{name}: {re.escape(value)}.*\n(?: .*\n?)*", re.MULTILINE)


ZLIB_FIELD = field_pattern("License", "Zlib")


def zlib_text_on_its_own(text):
    """The other form Debian allows: the licence's name in the Files
    paragraph, its text in a License paragraph of its own."""
    return ZLIB_FIELD.sub("License: Zlib\n", text) + "\n" + ZLIB_FIELD.search(text)[0]


# Changes of the package's copyright file: (what, whether the result has
# faults, the change).
COPYRIGHT_CHANGES = [
    ("a blank line dropped, which joins the two Files paragraphs", True,
     lambda text: text.replace("\n\nFiles: third_party/", "\nFiles: third_party/")),
    ("a blank line dropped, which joins our Files paragraph to the header", True,
     lambda text: text.replace("\n\nFiles: *", "\nFiles: *")),
    ("the Expat text without its warranty paragraph", True,
     lambda text: re.sub(r"\n \.\n THE SOFTWARE IS PROVIDED.*?(?=\n\n)", "", text, flags=re.DOTALL)),
    ("the Zlib text cut after its second clause", True,
     lambda text: re.sub(r"\n \.\n 3\. This notice.*", "\n", text, flags=re.DOTALL)),
    ("GLFW's paragraph without its License field", True, lambda text: ZLIB_FIELD.sub("", text)),
    ("our paragraph without its Copyright field", True,
     lambda text: field_pattern("Copyright", OUR_HOLDERS).sub("", text)),
    ("Zlib named without its text", True, lambda text: ZLIB_FIELD.sub("License: Zlib\n", text)),
    ("the Format line dropped", True, lambda text: field_pattern("Format", "").sub("", text)),
    ("a Format line naming another version", True, lambda text: text.replace("format/1.0/", "format/0.9/")),
    ("GLFW's paragraph naming a folder that is not GLFW's", True,
     lambda text: text.replace(f"Files: {GLFW_SOURCE}/*", "Files: third_party/glfw/*")),
    ("Zlib's text moved to a License paragraph of its own", False, zlib_text_on_its_own),
]


def owning_package(library_path):
    """The installed package that holds a library file, found under the path
    as given and as the merged /usr tree also shows it."""
    real = os.path.realpath(library_path)
    candidates = {library_path, real, real.removeprefix("/usr"), library_path.removeprefix("/usr")}
    for path in candidates:
        result = subprocess.run(["dpkg", "-S", path], capture_output=True, text=True, timeout=60)
        if result.returncode == 0:
            return result.stdout.split(":")[0].strip()
    raise AssertionError(f"no installed package holds {library_path}")


def installed_dependency_closure(roots):
    """The installed packages reached from `roots` through Depends and
    Pre-Depends, every installed alternative and provider followed."""
    listing = run(["dpkg-query", "-W", "-f",
                   "${db:Status-Abbrev}\t${Package}\t${Provides}\t${Depends}, ${Pre-Depends}\n"])
    dependencies, providers = {}, {}
    for line in listing.splitlines():
        status, package, provides, relations = line.split("\t")
        if status.strip() != "ii":
            continue
        dependencies[package] = [alternative.split()[0].split(":")[0]
                                 for clause in relations.split(",") for alternative in clause.split("|")
                                 if alternative.strip()]
        for provided in provides.split(","):
            if provided.strip():
                providers.setdefault(provided.split()[0], []).append(package)
    reached, pending = set(), list(roots)
    while pending:
        name = pending.pop()
        for package in [name] * (name in dependencies) + providers.get(name, []):
            if package not in reached:
                reached.add(package)
                pending.extend(dependencies[package])
    return reached


class PackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not os.path.isfile(PACKAGE):
            raise AssertionError(f"no package at {PACKAGE!r}: the package build test makes it")
        cls.unpacked = tempfile.TemporaryDirectory()
        run(["dpkg-deb", "-x", PACKAGE, cls.unpacked.name])

    @classmethod
    def tearDownClass(cls):
        cls.unpacked.cleanup()

    def unpacked_path(self, path):
        return os.path.join(self.unpacked.name, path)

    def test_name_and_fields_carry_the_program_version_and_architecture(self):
        architecture = run(["dpkg", "--print-architecture"]).strip()
        self.assertEqual(os.path.basename(PACKAGE), f"velmaris-sky_{VERSION}_{architecture}.deb")
        self.assertEqual((field("Package"), field("Version"), field("Architecture")),
                         ("velmaris-sky", VERSION, architecture))

    def test_contents_are_the_program_its_description_desktop_entry_and_documentation(self):
        files = {}
        for line in run(["dpkg-deb", "--contents", PACKAGE]).splitlines():
            mode, owner, _, _, _, path = line.split(None, 5)
            if not mode.startswith("d"):
                files[path] = (mode, owner)
        self.assertEqual(files, {f"./{path}": ("-rwxr-xr-x" if path == PROGRAM else "-rw-r--r--", "root/root")
                                 for path in INSTALLED_FILES})

    def test_lintian_finds_no_error_no_warning_and_no_hardening_tag(self):
        # lintian leaves files in its temporary folder: one of the test's own.
        with tempfile.TemporaryDirectory(prefix="velmaris-lintian-") as temporary:
            result = subprocess.run(["lintian", "--no-cfg", "--display-info", "--display-experimental", "--pedantic",
                                     "--color", "never", PACKAGE], capture_output=True, text=True, timeout=600,
                                    env=dict(os.environ, TMPDIR=temporary))
        print(f"lintian's tags:\n{result.stdout}", end="")
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:", "I:", "P:", "X:")]
        self.assertTrue(tags or result.returncode == 0, result.stderr)
        self.assertEqual([tag for tag in tags if tag[:2] in ("E:", "W:")], [])
        # Informational, but each names a hardening flag the build lacks.
        self.assertEqual([tag for tag in tags if tag.split()[2].startswith("hardening-")], [])

    def test_the_program_and_glfws_library_are_built_with_debians_hardening_flags(self):
        # Control flow protection is no flag of Debian 12's dpkg-buildflags.
        result = subprocess.run(["hardening-check", "--nocfprotection", self.unpacked_path(PROGRAM)],
                                capture_output=True, text=True, timeout=60)
        report = dict(line.strip().split(": ", 1) for line in result.stdout.splitlines()[1:])
        features = ["Position Independent Executable", "Stack protected", "Fortify Source functions",
                    "Read-only relocations", "Immediate binding"]
        self.assertEqual({feature: report.get(feature, "")[:3] for feature in features},
                         dict.fromkeys(features, "yes"), result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # GLFW's objects, built in this tree, call the stack protector's and
        # the fortified functions' checks too.
        undefined = run(["nm", "--undefined-only", "--format=just-symbols",
                         os.path.join(x_session.BUILD_DIR, "glfw/src/libglfw3.a")]).split()
        checks = {name for name in undefined if re.fullmatch(r"__\w+_chk(_fail)?", name)}
        self.assertIn("__stack_chk_fail", checks, "GLFW's library calls no stack protector")
        self.assertTrue(checks - {"__stack_chk_fail"}, "GLFW's library calls no fortified function")

    def test_the_copyright_notice_is_debians_format_with_every_licence_in_full(self):
        with open(self.unpacked_path(COPYRIGHT), encoding="utf-8") as f:
            text = f.read()
        self.assertEqual(copyright_check.faults(text, LICENSE_TEXTS, source_licenses()), [])
        notice = debian_copyright.Copyright(text.splitlines(), strict=True)
        self.assertEqual((notice.header.upstream_name, notice.header.upstream_contact),
                         ("Velmaris Sky", (field("Maintainer"),)))
        self.assertEqual([(paragraph.files, [line.strip() for line in paragraph.copyright.splitlines()],
                           paragraph.license.synopsis) for paragraph in notice.all_files_paragraphs()],
                         [(("*",), [OUR_HOLDERS], "Expat"), ((f"{GLFW_SOURCE}/*",), glfw_notice()[0], "Zlib")])

    def test_the_copyright_check_rejects_each_broken_copy_of_the_notice(self):
        with open(self.unpacked_path(COPYRIGHT), encoding="utf-8") as f:
            text = f.read()
        sources = source_licenses()
        for fault, expected_faults, change in COPYRIGHT_CHANGES:
            with self.subTest(fault):
                changed = change(text)
                self.assertFalse(changed == text, "the change found nothing to change")
                found = copyright_check.faults(changed, LICENSE_TEXTS, sources)
                self.assertEqual(bool(found), expected_faults, found)

    def test_the_source_carries_the_mit_licence_of_the_developers(self):
        with open(os.path.join(x_session.SOURCE_DIR, "LICENSE"), encoding="utf-8") as f:
            self.assertEqual(f.read(), f"MIT License\n\nCopyright (c) {OUR_HOLDERS}\n\n{MIT_TEXT}\n")

    def test_the_changelog_names_this_version_and_is_compressed_as_debian_asks(self):
        with open(self.unpacked_path(CHANGELOG), "rb") as f:
            compressed = f.read()
        # gzip -9n: no file name and no time stamp in the header, best compression.
        self.assertEqual((compressed[:4], compressed[4:8], compressed[8]), (b"\x1f\x8b\x08\0", b"\0\0\0\0", 2))
        changelog = run(["dpkg-parsechangelog", "--file", "-"], input=gzip.decompress(compressed).decode())
        entry = dict(field_paragraph(changelog))
        self.assertEqual((entry["Source"], entry["Version"]), ("velmaris-sky", VERSION))
        self.assertEqual(entry["Maintainer"], field("Maintainer"))

    def test_the_description_offers_the_root_command_and_the_frame_rate_settings(self):
        screensaver = ElementTree.parse(self.unpacked_path(DESCRIPTION)).getroot()
        self.assertEqual(screensaver.tag, "screensaver")
        self.assertEqual(screensaver.get("name"), "velmaris-sky")
        self.assertEqual(screensaver.get("_label"), "Velmaris Sky")
        self.assertEqual(screensaver.get("gl"), "yes")
        self.assertEqual([child.tag for child in screensaver], ["command", "number", "boolean", "_description"])
        self.assertEqual(screensaver.find("command").attrib, {"arg": "--root"})
        # XScreenSaver's convention for GL hacks: a slider that sets the delay
        # between frames in microseconds, shown as a rate (convert="invert"),
        # and a checkbox that shows the rate.
        self.assertEqual(screensaver.find("number").attrib,
                         {"id": "delay", "type": "slider", "arg": "--delay %", "_label": "Frame rate",
                          "_low-label": "Low", "_high-label": "High", "low": "0", "high": "100000",
                          "default": "30000", "convert": "invert"})
        self.assertEqual(screensaver.find("boolean").attrib,
                         {"id": "showfps", "_label": "Show frame rate", "arg-set": "--fps"})
        paragraphs = [text for text in screensaver.find("_description").text.strip().split("\n\n") if text]
        self.assertEqual(len(paragraphs), 1, paragraphs)

    def test_the_desktop_entry_runs_the_installed_program_as_a_screensaver(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(self.unpacked_path(DESKTOP_ENTRY), encoding="utf-8")
        self.assertEqual(entry.sections(), ["Desktop Entry"])
        desktop = entry["Desktop Entry"]
        self.assertEqual(desktop["Type"], "Application")
        self.assertEqual(desktop["Name"], "Velmaris Sky")
        self.assertEqual(desktop["Exec"], f"/{PROGRAM} --root")
        self.assertEqual(desktop["TryExec"], f"/{PROGRAM}")
        self.assertIn("Screensaver", desktop["Categories"].split(";"))
        self.assertTrue(desktop["Comment"])
        # The category is reserved: an entry with it names the desktops that show it.
        self.assertLessEqual({"MATE", "XFCE"}, set(desktop["OnlyShowIn"].split(";")))
        validation = subprocess.run(["desktop-file-validate", self.unpacked_path(DESKTOP_ENTRY)],
                                    capture_output=True, text=True, timeout=60)
        self.assertEqual(validation.returncode, 0, validation.stdout + validation.stderr)
        problems = [line for line in validation.stdout.splitlines() if ": error: " in line or ": warning: " in line]
        self.assertEqual(problems, [])

    def test_depends_name_the_package_of_every_library_the_program_links(self):
        dynamic = run(["readelf", "--dynamic", self.unpacked_path(PROGRAM)])
        needed = [line.split("[")[1].rstrip("]") for line in dynamic.splitlines() if "(NEEDED)" in line]
        self.assertIn("libX11.so.6", needed)
        known = {line.split()[0]: line.split(" => ")[1] for line in run(["ldconfig", "-p"]).splitlines()
                 if " => " in line and "x86-64" in line}
        for library in needed:
            with self.subTest(library=library):
                self.assertIn(owning_package(known[library]), depends())

    def test_depends_bring_every_library_a_run_of_the_program_loads(self):
        """The program run full screen on Mesa: the libraries it maps once it
        draws, those that GLFW opens at run time included, all come from
        packages that the Depends bring."""
        with x_session.Display() as display:
            program = subprocess.Popen(x_session.as_user(None, display.environment(), [self.unpacked_path(PROGRAM), "/s"]),
                                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                wait_until(lambda: display.has_viewable_window("VelmarisSkyScreensaver"), 30,
                           what="the program's window")
                time.sleep(1)
                with open(f"/proc/{program.pid}/maps") as f:
                    libraries = {line.split()[5] for line in f if len(line.split()) == 6 and ".so" in line}
                self.assertIsNone(program.poll(), "the program ended by itself")
            finally:
                x_session.end_process(program)
        names = {os.path.basename(path) for path in libraries}
        for library in ["libGL.so.1", "libGLX_mesa.so.0", "libXrandr.so.2", "libXcursor.so.1", "libXi.so.6"]:
            self.assertTrue(any(name.startswith(library) for name in names), f"{library} is not in {sorted(names)}")
        reached = installed_dependency_closure(depends())
        for path in sorted(libraries):
            with self.subTest(library=path):
                self.assertIn(owning_package(path), reached)


class InstallTest(unittest.TestCase):
    def test_install_to_a_prefix_puts_the_three_files_there_and_the_entry_names_the_program_there(self):
        with tempfile.TemporaryDirectory() as prefix:
            run(["cmake", "--install", x_session.BUILD_DIR, "--prefix", prefix])
            installed = sorted(os.path.relpath(os.path.join(folder, name), prefix)
                               for folder, _, names in os.walk(prefix) for name in names)
            self.assertEqual(installed, sorted(path.removeprefix("usr/") for path in INSTALLED_FILES))
            program = os.path.join(prefix, PROGRAM.removeprefix("usr/"))
            self.assertTrue(os.access(program, os.X_OK))
            with open(os.path.join(prefix, DESKTOP_ENTRY.removeprefix("usr/")), encoding="utf-8") as f:
                lines = f.read().splitlines()
            self.assertIn(f"Exec={program} --root", lines)
            self.assertIn(f"TryExec={program}", lines)


if __name__ == "__main__":
    unittest.main(verbosity=2)
