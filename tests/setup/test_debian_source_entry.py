"""The GLFW source entry that setup writes: derived from the machine's own
Debian bookworm entry, in either of apt's two source formats."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = sys.argv.pop(1)


def entry(uris, key=None):
    lines = ["Types: deb-src", f"URIs: {uris}", "Suites: bookworm", "Components: main"]
    if key:
        lines.append(f"Signed-By: {key}")
    return "\n".join(lines) + "\n"


def derive(sources=None, one_line=None):
    """Runs the script on these files; returns (exit code, output)."""
    with tempfile.TemporaryDirectory() as folder:
        sources_dir = os.path.join(folder, "sources.list.d")
        os.mkdir(sources_dir)
        for name, text in (sources or {}).items():
            with open(os.path.join(sources_dir, name), "w") as out:
                out.write(text)
        sources_list = os.path.join(folder, "sources.list")
        if one_line is not None:
            with open(sources_list, "w") as out:
                out.write(one_line)
        env = dict(os.environ, SOURCES_DIR=sources_dir, SOURCES_LIST=sources_list)
        done = subprocess.run(["bash", SCRIPT], env=env, capture_output=True, text=True, timeout=30)
        return done.returncode, done.stdout


DEBIAN_SOURCES = """Types: deb
# a comment line
URIs: http://mirror.example/debian
Suites: bookworm bookworm-updates
Components: main contrib
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: http://mirror.example/debian-security
Suites: bookworm-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
"""


class DebianSourceEntryTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("deb822 entry: its mirror and key",
             dict(sources={"debian.sources": DEBIAN_SOURCES}),
             (0, entry("http://mirror.example/debian", "/usr/share/keyrings/debian-archive-keyring.gpg"))),
            ("the security suite alone is no bookworm entry",
             dict(sources={"debian.sources": DEBIAN_SOURCES.split("\n\n")[1]}),
             (1, "")),
            ("a disabled stanza is passed over for the next file's",
             dict(sources={"a.sources": "Enabled: no\n" + DEBIAN_SOURCES.split("\n\n")[0] + "\n",
                           "b.sources": "Types: deb deb-src\nURIs: http://other.example/debian\n"
                                        "Suites: bookworm\nComponents: main\n"}),
             (0, entry("http://other.example/debian"))),
            ("a deb-src stanza alone is not the binary entry",
             dict(sources={"src.sources": "Types: deb-src\nURIs: http://src.example/debian\n"
                                          "Suites: bookworm\nComponents: main\n"}),
             (1, "")),
            ("one-line entry with options and a key",
             dict(one_line="# deb http://commented.example/debian bookworm main\n"
                           "deb http://mirror.example/debian-security bookworm-security main\n"
                           "deb [arch=amd64 signed-by=/etc/apt/keys/debian.gpg] http://mirror.example/debian bookworm main\n"),
             (0, entry("http://mirror.example/debian", "/etc/apt/keys/debian.gpg"))),
            ("one-line entry without options",
             dict(one_line="deb http://plain.example/debian bookworm main non-free\n"),
             (0, entry("http://plain.example/debian"))),
            ("no files at all", dict(), (1, "")),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(derive(**files), expected)


if __name__ == "__main__":
    unittest.main()
