#!/usr/bin/env python3
"""The lesson page in headless Chromium, scripts on and networking off.

The pictures the page draws at its steps are compared with the --steps pictures of the same pauses (the map
area, by colour, so that font differences in the labels do not count); the slider, Back, the arrow keys and
Play must reach the same steps; nothing may be fetched; names stay text.

Exits 77 (skipped, for ctest) when Chromium, its driver, Selenium or PIL is missing, saying which.
"""
import argparse
import io
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

SKIP = 77


def find_tools():
    missing = []
    chromium = os.environ.get("VELMAR_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    driver = os.environ.get("VELMAR_CHROMEDRIVER") or shutil.which("chromedriver")
    if not chromium:
        missing.append("chromium (Debian package chromium)")
    if not driver:
        missing.append("chromedriver (Debian package chromium-driver)")
    try:
        import selenium  # noqa: F401
    except ImportError:
        missing.append("selenium (Debian package python3-selenium)")
    try:
        import PIL  # noqa: F401
    except ImportError:
        missing.append("PIL (Debian package python3-pil)")
    return chromium, driver, missing


ARGS = None
TOOLS = None


def run_cli(*args):
    result = subprocess.run([ARGS.cli, *args], stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if result.returncode != 0:
        raise AssertionError("velmar-cli %s failed: %s" % (" ".join(args), result.stderr.decode()))
    return result.stdout.decode()


# ---- Comparing pictures by colour ----

def colour_masks(image):
    from PIL import Image, ImageChops
    r, g, b = image.convert("RGB").split()
    def where(band, test):
        return Image.eval(band, lambda v: 255 if test(v) else 0)
    return {
        # The roads and cities in the window's green, the highlighted roads and labels in black, the levels
        # in red. Each allows for the smoothing a browser gives its lines and text.
        "green": ImageChops.multiply(where(g, lambda v: v > 150), where(r, lambda v: v < 130)),
        "black": ImageChops.multiply(where(r, lambda v: v < 90), where(g, lambda v: v < 90)),
        "red": ImageChops.multiply(where(r, lambda v: v > 150), where(g, lambda v: v < 110)),
    }


def uncovered(mask, other, reach=2):
    """The pixels of `mask` farther than `reach` pixels from any pixel of `other`."""
    from PIL import ImageChops, ImageFilter
    grown = other.filter(ImageFilter.MaxFilter(2 * reach + 1))
    return ImageChops.subtract(mask, grown).histogram()[255]


# Measured on the sample maps, the browser's and the program's pictures differ by up to 10 pixels of green,
# none of red, and in black by the font's outlines: some 45 pixels on the small map, 0.7 % of the black on
# the crowded usa map. A highlighted road left green is a line of green where the program drew black.
LIMITS = {"green": 20, "black": 130, "red": 25}
# Labels are black and levels red: both are text, so their limits grow with the amount of it.
TEXT_SHARE = {"black": 0.012, "red": 0.03}


def picture_difference(shot, reference):
    """Per colour, the pixels of one picture with no pixel of that colour near them in the other, and the
    limit for the pair."""
    a = colour_masks(shot)
    b = colour_masks(reference)
    difference = {colour: max(uncovered(a[colour], b[colour]), uncovered(b[colour], a[colour])) for colour in a}
    limits = dict(LIMITS)
    for colour, share in TEXT_SHARE.items():
        limits[colour] = max(LIMITS[colour], int(share * b[colour].histogram()[255]))
    return difference, limits


class LessonInBrowser(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
        cls.folder = tempfile.mkdtemp(prefix="velmar-lesson-")
        options = webdriver.ChromeOptions()
        options.binary_location = TOOLS[0]
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update", "--disable-sync",
                 "--user-data-dir=" + os.path.join(cls.folder, "profile"), "--window-size=1200,950",
                 "--force-device-scale-factor=1",
                 # Networking off: no name resolves and every connection would go to a closed port.
                 "--host-resolver-rules=MAP * ~NOTFOUND", "--proxy-server=http://127.0.0.1:9"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        for flag in flags:
            options.add_argument(flag)
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        cls.driver = webdriver.Chrome(service=Service(TOOLS[1]), options=options)

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        shutil.rmtree(cls.folder, ignore_errors=True)

    # ---- Helpers ----

    def make(self, name, *args):
        """The lesson page and the step folder of one run, loaded in the browser."""
        steps = os.path.join(self.folder, name)
        page = os.path.join(self.folder, name + ".html")
        run_cli("--steps", steps, "--lesson", page, *args)
        self.driver.get_log("performance")  # what came before this page
        self.driver.get("file://" + page)
        self.assertEqual(self.js("return velmarLesson.step()"), 1)
        return steps

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click(self, element_id):
        self.driver.find_element("id", element_id).click()

    def press(self, key):
        from selenium.webdriver.common.action_chains import ActionChains
        ActionChains(self.driver).send_keys(key).perform()

    def shot(self):
        from PIL import Image
        return Image.open(io.BytesIO(self.driver.find_element("id", "map").screenshot_as_png))

    def assert_at(self, steps, step):
        """The page shows step `step`: its position, status, rows and map agree with the step's files."""
        from PIL import Image
        self.assertEqual(self.js("return velmarLesson.step()"), step)
        count = self.js("return velmarLesson.stepCount()")
        self.assertEqual(self.driver.find_element("id", "position").text, "Step %d of %d" % (step, count))
        with open(os.path.join(steps, "step-%04d.tsv" % step), encoding="utf-8") as table:
            lines = table.read().split("\n")
        self.assertEqual(self.driver.find_element("id", "status").text, lines[0].split("\t", 1)[1])
        rows = [line.split("\t") for line in lines[2:] if line]
        self.assertEqual(self.js("return velmarLesson.rows()"), rows)
        reference = Image.open(os.path.join(steps, "step-%04d.png" % step))
        shot = self.shot()
        self.assertEqual(shot.size, reference.size)
        difference, limits = picture_difference(shot, reference)
        for colour, limit in limits.items():
            self.assertLessEqual(difference[colour], limit, "%s pixels at step %d: %s" % (colour, step, difference))

    def fetched(self):
        """Every address the page asked for since it was loaded, but for the page itself."""
        import json
        page = self.driver.current_url
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                # The browser's own pages (its start page before the lesson) are no part of the lesson.
                if url != page and not url.startswith(("chrome:", "chrome-untrusted:", "devtools:")):
                    urls.append(url)
        return urls

    # ---- Tests ----

    def test_steps_by_next_keys_slider_back_and_play_match_the_step_pictures(self):
        for name, start, mileage, command in [("kruskal", "Boston", "short.aaa", "kruskal"),
                                              ("bfs", "Albany", "short.aaa", "bfs"),
                                              ("usa-dfs", "Ravenna", "usa.aaa", "dfs-pre")]:
            with self.subTest(command=name):
                steps = self.make(name, "--start", start, os.path.join(ARGS.data, mileage), command)
                count = self.js("return velmarLesson.stepCount()")
                self.assertEqual(count, len([f for f in os.listdir(steps) if f.endswith(".png")]))
                self.assert_at(steps, 1)
                self.click("next")
                self.click("next")
                self.assert_at(steps, 3)
                self.press("\ue014")  # the right arrow
                self.assert_at(steps, 4)
                self.click("back")
                self.assert_at(steps, 3)
                self.press("\ue012")  # the left arrow
                self.assert_at(steps, 2)
                middle = count // 2 + 1
                self.js("const s = document.getElementById('slider'); s.value = arguments[0];"
                        "s.dispatchEvent(new Event('input'))", middle)
                self.assert_at(steps, middle)
                self.click("last")
                self.assert_at(steps, count)
                self.click("back")
                self.assert_at(steps, count - 1)
                self.click("first")
                self.assert_at(steps, 1)
                # Play at the fastest speed runs to the end by itself and stops there.
                self.js("const s = document.getElementById('speed'); s.value = '100';"
                        "s.dispatchEvent(new Event('change'))")
                self.click("play")
                self.assertTrue(self.js("return velmarLesson.playing()"))
                deadline = time.time() + 30
                while self.js("return velmarLesson.playing()") and time.time() < deadline:
                    time.sleep(0.05)
                self.assertFalse(self.js("return velmarLesson.playing()"))
                self.assert_at(steps, count)
                self.assertEqual(self.fetched(), [])

    def test_a_missing_highlight_is_seen(self):
        # The comparison itself must notice a wrong step: step 2 of Kruskal is not step 3.
        from PIL import Image
        steps = self.make("check", "--start", "Boston", os.path.join(ARGS.data, "short.aaa"), "kruskal")
        self.js("velmarLesson.goTo(2)")
        difference, limits = picture_difference(self.shot(), Image.open(os.path.join(steps, "step-0003.png")))
        self.assertTrue(any(difference[c] > limits[c] for c in limits), difference)

    def test_zoom_and_pan_on_the_usa_map_and_fit_again(self):
        from selenium.webdriver.common.action_chains import ActionChains
        steps = self.make("usa-zoom", "--start", "Ravenna", os.path.join(ARGS.data, "usa.aaa"), "bfs")
        canvas = self.driver.find_element("id", "map")
        before = self.shot().tobytes()
        self.js("arguments[0].dispatchEvent(new WheelEvent('wheel', {deltaY: -300, clientX: 300, clientY: 300,"
                " bubbles: true, cancelable: true}))", canvas)
        zoomed = self.shot().tobytes()
        self.assertNotEqual(zoomed, before)
        ActionChains(self.driver).drag_and_drop_by_offset(canvas, 60, 40).perform()
        self.assertNotEqual(self.shot().tobytes(), zoomed)
        self.click("fit")
        self.assert_at(steps, 1)
        # Fewer names where not every one fits, and all of them again when asked.
        self.click("all-names")
        self.assertNotEqual(self.shot().tobytes(), before)
        self.click("all-names")
        self.assertEqual(self.shot().tobytes(), before)

    def test_names_are_shown_as_text(self):
        hostile = "<img/src=x/onerror=document.title='hit'>"
        mileage = os.path.join(self.folder, "hostile.aaa")
        with open(mileage, "w", encoding="utf-8") as out:
            out.write(hostile + " </script><b>bold</b> 5\n")
        self.make("hostile", "--start", "<img", mileage, "bfs")
        self.assertEqual(self.js("return document.querySelectorAll('img, b').length"), 0)
        self.assertEqual(self.js("return document.scripts.length"), 2)
        self.assertNotEqual(self.driver.title, "hit")
        cells = [c.text for c in self.driver.find_elements("css selector", "#list-body .cell")]
        self.assertIn(hostile, cells)
        self.assertEqual(self.fetched(), [])


def main():
    global ARGS, TOOLS
    parser = argparse.ArgumentParser()
    parser.add_argument("--cli", required=True)
    parser.add_argument("--data", required=True)
    ARGS, rest = parser.parse_known_args()
    TOOLS = find_tools()
    if TOOLS[2]:
        print("SKIPPED: the browser tests need " + ", ".join(TOOLS[2]))
        return SKIP
    program = unittest.main(argv=[sys.argv[0], *rest], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
