#!/usr/bin/env python3
"""The lesson page in headless Chromium, scripts on and networking off.

The pictures the page draws at its steps are compared with the --steps pictures of the same pauses (the map
area, by colour, so that font differences in the labels do not count); the slider, Back, the arrow keys and
Play must reach the same steps and bring the changed row into view; the step's marks are drawn; a quiz
scores its answers; the page prints as a handout of whole steps and fits a phone's width; nothing may be
fetched; names stay text.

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
    return result.stdout.decode(errors="replace")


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
        """The lesson page and the step folder of one run, loaded in the browser, drawn as the --steps
        pictures are: every name, no marks of the current step."""
        steps = os.path.join(self.folder, name)
        page = os.path.join(self.folder, name + ".html")
        run_cli("--steps", steps, "--lesson", page, *args)
        self.load(page)
        self.assertEqual(self.js("return velmarLesson.step()"), 1)
        self.tick("all-names", True)
        self.tick("show-step", False)
        return steps

    def load(self, page):
        self.driver.get_log("performance")  # what came before this page
        self.driver.get("file://" + page)

    def tick(self, element_id, on):
        self.js("const box = document.getElementById(arguments[0]); if (box.checked !== arguments[1]) box.click()",
                element_id, on)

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
                # The browser's own pages (its start page before the lesson) are no part of the lesson, nor are
                # the pictures it makes itself (the printed handout's).
                if url != page and not url.startswith(("chrome:", "chrome-untrusted:", "devtools:", "data:")):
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
                # The folder and the lesson show the same steps: the end is never the last pause again.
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
        long_name = "L" * 10000
        names = [hostile.encode(), b"</script><b>bold</b>", b"<script>alert(1)</script>", b"\"quoted'", b"&amp;",
                 b"nul\x00byte", b"cr\rreturn", b"bad\xff\xfeutf8", long_name.encode()]
        mileage = os.path.join(self.folder, "hostile.aaa")
        with open(mileage, "wb") as out:
            for a, b in zip(names, names[1:]):
                out.write(a + b" " + b + b" 5\n")
        self.make("hostile", "--start", "<img", mileage, "bfs")
        quiz = os.path.join(self.folder, "hostile-quiz.html")
        run_cli("--quiz", quiz, "--start", "<img", mileage, "bfs")
        for page in ("lesson", "quiz"):
            with self.subTest(page=page):
                if page == "quiz":
                    self.load(quiz)
                else:
                    self.js("velmarLesson.goTo(velmarLesson.stepCount())")
                # Printed, the lesson shows every step; the quiz only those answered so far: none yet.
                self.js("velmarLesson.buildHandout()")
                self.assertEqual(self.js("return document.querySelectorAll('.handout-step').length > 0"),
                                 page == "lesson")
                self.assertEqual(self.js("return document.querySelectorAll('b, script:not([id]) ~ script').length"), 0)
                self.assertEqual(self.js("return document.querySelectorAll('img:not(#handout img)').length"), 0)
                self.assertEqual(self.js("return document.scripts.length"), 2)
                self.assertNotEqual(self.driver.title, "hit")
                self.assertIn(hostile, self.driver.find_element("id", "commands").text)
                if page == "lesson":
                    cells = self.js("return Array.from(document.querySelectorAll('#list-body .cell'), c => c.title)")
                    for name in (hostile, "<script>alert(1)</script>", "\"quoted'", "&amp;", long_name):
                        self.assertIn(name, cells)
                    self.assertIn("nul\x00byte", self.js("return velmarLesson.rows().map(r => r[0])"))
                else:
                    options = self.js("return Array.from(document.querySelectorAll('#quiz-choice option'), o => o.textContent)")
                    self.assertIn(hostile, options)
                    self.assertIn(long_name, options)
                self.assertEqual(self.fetched(), [])

    # ---- The changed row, the step's marks and the header ----

    def test_the_changed_row_is_in_view_at_every_step_however_it_is_reached(self):
        page = os.path.join(self.folder, "usa-kruskal.html")
        run_cli("--lesson", page, os.path.join(ARGS.data, "usa.aaa"), "kruskal")
        self.load(page)
        count = self.js("return velmarLesson.stepCount()")
        self.assertGreater(count, 100)
        # Each way of reaching a step, driven inside the page, returns the steps whose changed row is not
        # wholly in sight.
        hidden = self.js("""
            const body = document.getElementById('list-body');
            const slider = document.getElementById('slider');
            const count = velmarLesson.stepCount();
            const hidden = [];
            const check = (how) => {
              const rows = body.querySelectorAll('.row.changed');
              const top = body.scrollTop, bottom = top + body.clientHeight;
              const seen = rows.length > 0 && Array.from(rows).every(
                  (r) => r.offsetTop >= top && r.offsetTop + r.offsetHeight <= bottom);
              if (!seen) hidden.push(how + ' ' + velmarLesson.step());
            };
            document.getElementById('first').click();
            check('first');
            for (let s = 2; s <= count; ++s) { document.getElementById('next').click(); check('next'); }
            for (let s = count - 1; s >= 1; --s) { document.getElementById('back').click(); check('back'); }
            // The slider in a scattered order, far jumps both ways.
            for (let k = 0; k < count; ++k) {
              slider.value = String(1 + (k * 37) % count);
              slider.dispatchEvent(new Event('input'));
              check('slider');
            }
            return hidden;""")
        self.assertEqual(hidden, [])
        for key, step in [("\ue010", count), ("\ue011", 1), ("\ue010", count)]:  # End, Home, End
            self.press(key)
            self.assertEqual(self.js("return velmarLesson.step()"), step)
            self.assertTrue(self.js("""
                const body = document.getElementById('list-body');
                const row = body.querySelector('.row.changed');
                return row !== null && row.offsetTop >= body.scrollTop &&
                       row.offsetTop + row.offsetHeight <= body.scrollTop + body.clientHeight;"""))

    def marks_at(self, name):
        """The colours at a city's square and the count of queued-blue pixels on the map now."""
        shot = self.shot().convert("RGB")
        x, y = self.js("return velmarLesson.cityPoint(arguments[0])", name)
        blue = sum(1 for p in shot.getdata() if p[2] > 200 and p[0] < 60 and p[1] < 60)
        return shot.getpixel((int(x), int(y))), blue

    def test_the_current_steps_city_road_and_queue_are_marked_with_a_legend(self):
        steps = self.make("bfs-marks", "--start", "Albany", os.path.join(ARGS.data, "short.aaa"), "bfs")
        self.js("velmarLesson.goTo(3)")
        trace = [line.split("\t")[1] for line in run_cli(
            "--trace", "--start", "Albany", os.path.join(ARGS.data, "short.aaa"), "bfs").splitlines()
            if line.startswith("#pause")]
        city = trace[2].split(" ")[1]  # "Visited Burlington from Albany"
        plain, plain_blue = self.marks_at(city)
        self.assertEqual(plain_blue, 0)
        self.tick("show-step", True)
        marked, blue = self.marks_at(city)
        self.assertEqual(marked, (255, 140, 0), "the step's city in orange, not %s" % (plain,))
        self.assertGreater(blue, 16 * self.js("return velmarLesson.focus().queued") - 1)
        self.assertGreater(self.js("return velmarLesson.focus().queued"), 0)
        # Back shows the earlier step's city marked.
        self.click("back")
        earlier, _ = self.marks_at(trace[1].split(" ")[1])
        self.assertEqual(earlier, (255, 140, 0))
        self.assertNotEqual(self.marks_at(city)[0], (255, 140, 0))
        # The line under the status says what the step did.
        self.assertIn("Breadth-first takes the city that has waited longest in the queue",
                      self.driver.find_element("id", "explain").text)
        self.assertEqual(self.driver.find_element("id", "title").text, "Traverse > Breadth-first")
        self.assertEqual(self.driver.find_element("id", "commands").text, "Network: short \u00b7 Start: Albany")
        self.assertEqual(self.fetched(), [])
        del steps

    def test_a_chain_shows_each_commands_result_and_where_it_begins(self):
        page = os.path.join(self.folder, "chain.html")
        run_cli("--start", "Boston", "--dest", "Portland", "--lesson", page,
                os.path.join(ARGS.data, "short.aaa"), "prim+dijkstra+topo")
        self.load(page)
        # On the small map every name fits: all of them are shown at first.
        self.assertTrue(self.driver.find_element("id", "all-names").is_selected())
        count = self.js("return velmarLesson.stepCount()")
        prim = len([line for line in run_cli("--trace", "--start", "Boston", os.path.join(ARGS.data, "short.aaa"),
                                             "prim").splitlines() if line.startswith("#pause")])
        self.assertEqual(count, prim + 2)
        self.assertEqual(self.driver.find_element("id", "title").text,
                         "Minimum Spanning Tree > Prim + Shortest Path > Dijkstra + Topological Sort")
        self.assertEqual(self.driver.find_element("id", "commands").text,
                         "Network: short \u00b7 Start: Boston \u00b7 Destination: Portland")
        self.assertEqual(self.driver.find_element("id", "part").text, "Prim \u2014 step 1 of %d" % prim)
        self.assertEqual(len(self.driver.find_elements("css selector", "#slider-marks span")), 2)
        self.click("next")
        self.assertEqual(self.driver.find_element("id", "position").text, "Step 2 of %d" % count)
        self.js("velmarLesson.goTo(arguments[0])", prim + 1)
        self.assertEqual(self.driver.find_element("id", "part").text, "Dijkstra \u2014 step 1 of 1")
        dijkstra = run_cli("--start", "Boston", "--dest", "Portland", os.path.join(ARGS.data, "short.aaa"), "dijkstra")
        self.assertEqual(self.js("return velmarLesson.rows()"),
                         [line.split("\t") for line in dijkstra.splitlines()[1:]])
        self.click("next")
        self.assertEqual(self.driver.find_element("id", "part").text, "Topological Sort \u2014 step 1 of 1")
        self.assertTrue(self.driver.find_element("id", "next").get_attribute("disabled"))

    def test_space_ticks_a_focused_checkbox_and_long_names_have_a_tooltip(self):
        long_name = "Steubenville_" + "x" * 60
        mileage = os.path.join(self.folder, "long.aaa")
        with open(mileage, "w", encoding="utf-8") as out:
            out.write("Albany %s 5\n%s Boston 7\n" % (long_name, long_name))
        self.make("long", "--start", "Albany", mileage, "bfs")
        box = self.driver.find_element("id", "all-names")
        before = box.is_selected()
        box.send_keys(" ")
        self.assertNotEqual(box.is_selected(), before)
        self.assertFalse(self.js("return velmarLesson.playing()"))
        self.click("last")
        titles = [c.get_attribute("title") for c in self.driver.find_elements("css selector", "#list-body .cell")]
        self.assertIn(long_name, titles)

    def test_a_big_networks_map_drawn_step_by_step_is_the_map_drawn_whole(self):
        # A grid of more roads than the page draws whole at every step: it draws only what a step changed.
        side = 50
        mileage = os.path.join(self.folder, "grid.aaa")
        with open(mileage, "w", encoding="utf-8") as roads, \
                open(os.path.join(self.folder, "grid.lat"), "w", encoding="utf-8") as places:
            for i in range(side):
                for j in range(side):
                    places.write("G%d_%d %d %d\n" % (i, j, 4000000 + 900 * i, -9000000 + 1100 * j))
                    if j + 1 < side:
                        roads.write("G%d_%d G%d_%d %d\n" % (i, j, i, j + 1, 5 + (i * 7 + j * 13) % 90))
                    if i + 1 < side:
                        roads.write("G%d_%d G%d_%d %d\n" % (i, j, i + 1, j, 5 + (i * 11 + j * 3) % 90))
        page = os.path.join(self.folder, "grid.html")
        run_cli("--lesson", page, mileage, "kruskal")
        self.load(page)
        for show_step in (False, True):
            self.tick("show-step", show_step)
            for how in ["next", "jump", "back", "slider-back"]:
                with self.subTest(how=how, marks=show_step):
                    if how == "next":
                        for _ in range(20):
                            self.js("document.getElementById('next').click()")
                    elif how == "jump":
                        self.js("velmarLesson.goTo(velmarLesson.step() + 400)")
                    elif how == "back":
                        for _ in range(5):
                            self.js("document.getElementById('back').click()")
                    else:
                        self.js("velmarLesson.goTo(velmarLesson.step() - 100)")
                    stepped = self.shot()
                    self.js("velmarLesson.redraw(true)")
                    whole = self.shot()
                    difference, limits = picture_difference(stepped, whole)
                    for colour, limit in limits.items():
                        self.assertLessEqual(difference[colour], limit, "%s: %s" % (how, difference))

    # ---- The quiz ----

    def quiz_page(self, name, *args):
        page = os.path.join(self.folder, name + "-quiz.html")
        run_cli("--quiz", page, *args)
        self.load(page)
        return [line.split("\t")[1] for line in run_cli("--trace", *args).splitlines() if line.startswith("#pause")]

    def choose(self, text_of):
        """Picks the first offered answer whose text passes the test, and answers it."""
        options = self.js("return Array.from(document.getElementById('quiz-choice').options,"
                          " o => [o.value, o.textContent])")
        matching = [value for value, text in options if value and text_of(text)]
        self.assertTrue(matching, options)
        self.js("const s = document.getElementById('quiz-choice'); s.value = arguments[0];"
                "s.dispatchEvent(new Event('change')); document.getElementById('quiz-answer').click()", matching[0])

    def test_a_quiz_answered_as_the_trace_goes_scores_every_answer_right(self):
        for command, start in [("kruskal", "Boston"), ("bfs", "Albany"), ("prim", "Portland"), ("dfs-pre", "Boston")]:
            with self.subTest(command=command):
                pauses = self.quiz_page(command, "--start", start, os.path.join(ARGS.data, "short.aaa"), command)
                for pause in pauses:
                    self.assertTrue(self.js("return velmarLesson.quiz().asking"), pause)
                    words = pause.split(" ")  # "Adding A to B -- 52 miles" or "Visited A from B"
                    if command in ("kruskal", "prim"):
                        a, b = words[1], words[3]
                        self.choose(lambda o: o.startswith((a + "\u2013" + b + ",", b + "\u2013" + a + ",")))
                    else:
                        self.choose(lambda o: o == words[1])
                    self.assertEqual(self.driver.find_element("id", "status").text, pause)
                    self.assertEqual(self.driver.find_element("id", "quiz-verdict").get_attribute("class"), "right")
                quiz = self.js("return velmarLesson.quiz()")
                self.assertEqual(quiz["right"], len(pauses))
                self.assertEqual(quiz["score"], "%d of %d right" % (len(pauses), len(pauses)))

    def test_a_wrong_click_counts_wrong_and_a_tie_counts_right(self):
        from selenium.webdriver.common.action_chains import ActionChains
        self.quiz_page("bfs-wrong", "--start", "Albany", os.path.join(ARGS.data, "short.aaa"), "bfs")
        canvas = self.driver.find_element("id", "map")
        x, y = self.js("return velmarLesson.cityPoint('Boston')")
        width, height = canvas.size["width"], canvas.size["height"]
        ActionChains(self.driver).move_to_element_with_offset(canvas, x - width / 2, y - height / 2).click().perform()
        verdict = self.driver.find_element("id", "quiz-verdict")
        self.assertEqual(verdict.get_attribute("class"), "wrong")
        self.assertIn("the program took Albany", verdict.text)
        self.assertEqual(self.js("return velmarLesson.quiz().score"), "0 of 1 right")
        self.assertEqual(self.js("return velmarLesson.step()"), 1)
        # Kruskal on the small map meets two roads of 52 miles together: the one the program did not take
        # first counts as well, and the page says why it chose its own.
        pauses = self.quiz_page("kruskal-tie", "--start", "Boston", os.path.join(ARGS.data, "short.aaa"), "kruskal")
        tie = next(i for i, p in enumerate(pauses) if p.endswith("-- 52 miles"))
        for pause in pauses[:tie]:
            words = pause.split(" ")
            self.choose(lambda o, a=words[1], b=words[3]: o.startswith((a + "\u2013" + b + ",", b + "\u2013" + a + ",")))
        taken = set(pauses[tie].split(" ")[1:4:2])
        self.choose(lambda o: o.endswith(", 52") and set(o.split(",")[0].split("\u2013")) != taken)
        verdict = self.driver.find_element("id", "quiz-verdict")
        self.assertEqual(verdict.get_attribute("class"), "right", verdict.text)
        self.assertIn("Any of these was right", verdict.text)
        self.assertIn("heap", verdict.text)

    # ---- Print and fit ----

    def test_printed_the_lesson_and_the_steps_page_give_pages_of_whole_steps(self):
        import base64
        if not shutil.which("pdftotext"):
            self.skipTest("pdftotext (Debian package poppler-utils) is missing")
        steps = self.make("print", "--start", "Boston", os.path.join(ARGS.data, "short.aaa"), "prim")
        count = self.js("return velmarLesson.stepCount()")
        for name, url, headings in [("lesson", None, count),
                                    ("index", "file://" + os.path.join(steps, "index.html"), count)]:
            with self.subTest(page=name):
                if url:
                    self.driver.get(url)
                pdf = os.path.join(self.folder, name + ".pdf")
                with open(pdf, "wb") as out:
                    out.write(base64.b64decode(self.driver.print_page()))
                pages = subprocess.run(["pdftotext", "-layout", pdf, "-"], stdout=subprocess.PIPE,
                                       check=True).stdout.decode().split("\f")
                pages = [p for p in pages if p.strip()]
                found = {}
                for number, text in enumerate(pages):
                    for step in range(1, headings + 1):
                        if ("Step %d of %d" % (step, headings)) in text:
                            found.setdefault(step, []).append(number)
                # Every step once, several a page, and each step's status on its heading's page.
                self.assertEqual(sorted(found), list(range(1, headings + 1)))
                self.assertTrue(all(len(p) == 1 for p in found.values()), found)
                self.assertLessEqual(len(pages), (headings + 1) // 2)
                with open(os.path.join(steps, "step-%04d.tsv" % 3), encoding="utf-8") as table:
                    status = table.readline().split("\t", 1)[1].strip()
                self.assertIn(status.split(" -- ")[0], " ".join(pages[found[3][0]].split()))
                if not url:
                    self.assertEqual(self.fetched(), [])

    def test_the_steps_page_loads_only_the_pictures_near_what_is_shown(self):
        import time
        steps = os.path.join(self.folder, "lazy")
        run_cli("--steps", steps, "--start", "Ravenna", os.path.join(ARGS.data, "usa.aaa"), "bfs")
        count = len([f for f in os.listdir(steps) if f.endswith(".png")])
        self.load(os.path.join(steps, "index.html"))
        loaded = "const i = document.images[arguments[0]]; return i.complete && i.naturalWidth > 0"
        self.assertTrue(self.js(loaded, 0))
        # Laid out at their size before they load: the page is as long as with every picture there.
        self.assertEqual(self.js("return document.images[arguments[0]].getBoundingClientRect().height", count - 1),
                         567 + 2)
        self.assertFalse(self.js(loaded, count - 1))
        self.js("document.images[arguments[0]].scrollIntoView()", count - 1)
        for _ in range(100):
            if self.js(loaded, count - 1):
                break
            time.sleep(0.05)
        self.assertTrue(self.js(loaded, count - 1))
        self.assertFalse(self.js(loaded, count // 2))

    def test_a_phone_wide_window_scrolls_no_sideways_and_shows_the_map_below_the_list(self):
        page = os.path.join(self.folder, "phone.html")
        run_cli("--start", "Ravenna", "--lesson", page, os.path.join(ARGS.data, "usa.aaa"), "bfs")
        try:
            self.driver.set_window_size(400, 800)
            self.load(page)
            # On the crowded usa map names overlap: only those that fit are shown at first.
            self.assertFalse(self.driver.find_element("id", "all-names").is_selected())
            width = self.js("return window.innerWidth")
            self.assertLessEqual(width, 400)
            self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width)
            box = self.js("return document.getElementById('map').getBoundingClientRect().toJSON()")
            listed = self.js("return document.getElementById('list').getBoundingClientRect().toJSON()")
            self.assertGreaterEqual(box["top"], listed["bottom"])
            self.assertLessEqual(box["right"], width)
            # Dragged far at Fit or zoomed in, the map still fills its area.
            from selenium.webdriver.common.action_chains import ActionChains
            canvas = self.driver.find_element("id", "map")
            self.js("arguments[0].scrollIntoView()", canvas)
            box = self.js("return arguments[0].getBoundingClientRect().toJSON()", canvas)
            ActionChains(self.driver).drag_and_drop_by_offset(canvas, 80, 60).perform()
            self.assertEqual(self.js("return velmarLesson.view()")["panX"], 0)
            self.js("arguments[0].dispatchEvent(new WheelEvent('wheel', {deltaY: -300, clientX: arguments[1],"
                    " clientY: arguments[2], bubbles: true, cancelable: true}))", canvas, box["left"] + 20, box["top"] + 20)
            ActionChains(self.driver).drag_and_drop_by_offset(canvas, 80, 60).perform()
            view = self.js("return velmarLesson.view()")
            self.assertGreater(view["zoom"], 1)
            self.assertLessEqual(view["panX"], 0)
            self.assertGreaterEqual(view["panX"], view["width"] * (1 - view["zoom"]))
            self.assertLessEqual(view["panY"], 0)
        finally:
            self.driver.set_window_size(1200, 950)

    def test_touch_pinch_zooms_about_the_fingers(self):
        page = os.path.join(self.folder, "touch.html")
        run_cli("--start", "Boston", "--lesson", page, os.path.join(ARGS.data, "short.aaa"), "bfs")
        self.load(page)
        self.js("""
            const map = document.getElementById('map');
            const box = map.getBoundingClientRect();
            const at = (id, type, x, y) => map.dispatchEvent(new PointerEvent(type, {pointerId: id, pointerType: 'touch',
                clientX: box.left + x, clientY: box.top + y, bubbles: true, isPrimary: id === 1}));
            at(1, 'pointerdown', 300, 280); at(2, 'pointerdown', 340, 280);
            at(2, 'pointermove', 420, 280);
            at(1, 'pointerup', 300, 280); at(2, 'pointerup', 420, 280);""")
        view = self.js("return velmarLesson.view()")
        self.assertAlmostEqual(view["zoom"], 3.0, places=3)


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
