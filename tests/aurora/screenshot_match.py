"""A screenshot of the full-screen aurora against the CPU reference: the
native match_screenshot tool searches the frame time, and a match is held to
the band limits of the aurora tests, which the tool reports."""
import subprocess


class MatchError(Exception):
    pass


def match(tool, screenshot_path, latest, *fault, earliest=0.0):
    """The figures of the best match of the screenshot with the reference for
    a time from `earliest` to `latest` seconds."""
    result = subprocess.run([tool, screenshot_path, f"{earliest:.3f}", f"{latest:.3f}", *fault],
                            capture_output=True, text=True, timeout=300)
    if result.returncode != 0:
        raise MatchError(f"match_screenshot failed: {result.stderr}")
    figures = dict(field.split("=") for field in result.stdout.split())
    return {name: float(value) for name, value in figures.items()}


def assert_matches(test, figures):
    test.assertEqual(figures["matches"], 1, figures)
    test.assertLessEqual(figures["band_mean"], figures["band_mean_limit"], figures)
    test.assertLessEqual(figures["band_max"], figures["band_max_limit"], figures)
    test.assertGreater(figures["band_pixels"], 0.9 * figures["pixels"], figures)
