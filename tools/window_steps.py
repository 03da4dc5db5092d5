#!/usr/bin/python3
"""The real window on an X display, driven as a user drives it, for a check by hand.

Opens data/usa.aaa with File > Open, runs Kruskal, takes a picture of the map at each of the first pauses,
goes Back through them and forward again, and compares the pictures pixel for pixel; then File > Export
Lesson... during the pause, and Play at 4 steps a second to the end, timed from the window title.

Needs an X display without a window manager (e.g. `Xvfb :57 -screen 0 1280x1024x24 &`), xdotool,
ImageMagick's import, xwininfo and Python's PIL (python3-pil). Not part of the test suite, which checks the
same pictures on the offscreen platform.

It prints the map's place on the screen, how many of the Back and forward-again pictures differ from the
first run's, the exported lesson's size and commands, and the steps, rate and length of the Play. The exit
status is 1 if a picture differs or the lesson is missing or names another command. The pictures stay in
OUT_FOLDER (forward-, back-, again- and end-step-NNN.png).

usage: DISPLAY=:57 tools/window_steps.py BUILD/desktop/velmar OUT_FOLDER [PAUSES]
"""
import os
import re
import subprocess
import sys
import time

from PIL import Image, ImageChops

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "data")
BARE = "usa.aaa \u2014 Velmar"


def run(*args):
    return subprocess.run(args, check=True, capture_output=True, text=True).stdout


def keys(*names):
    for name in names:
        run("xdotool", "key", name)
        time.sleep(0.25)


def window():
    """The main window's title, position and size, from the X server."""
    found = ("", 0, 0, 0, 0)
    for line in run("xwininfo", "-root", "-tree").splitlines():
        if '("velmar"' in line and "Velmar" in line.split('"')[1]:
            geometry = line.split(")")[-1].split()[0]  # WxH+X+Y
            size, x, y = geometry.split("+")
            width, height = size.split("x")
            # The menus' pop-ups are named "Velmar" too, and stay in the tree once shown: the largest wins.
            if int(width) * int(height) > found[3] * found[4]:
                found = (line.split('"')[1], int(x), int(y), int(width), int(height))
    return found


def type_into(dialog, text):
    """Types the text into the file dialog's name field, which has the focus, and presses Return."""
    for _ in range(50):
        found = subprocess.run(["xdotool", "search", "--name", dialog], capture_output=True, text=True).stdout
        if found.split():
            break
        time.sleep(0.1)
    else:
        sys.exit("no dialog " + dialog)
    # Keys go to the focused dialog as a keyboard's do: sent to the dialog's window id instead (xdotool
    # --window), Return reached the main window, where it is OK and quits.
    time.sleep(0.3)
    run("xdotool", "key", "ctrl+a")
    run("xdotool", "type", "--delay", "10", text)
    time.sleep(0.2)
    run("xdotool", "key", "Return")


def wait_title(want, seconds=10):
    deadline = time.time() + seconds
    while time.time() < deadline:
        if window()[0] == want:
            return
        time.sleep(0.05)
    sys.exit("the title is %r, not %r" % (window()[0], want))


def step_title(step):
    return "%s \u2014 step %d" % (BARE, step)


def screen(path):
    run("import", "-window", "root", path)
    return Image.open(path).convert("RGB")


def map_area(image, x0, y0, width, height):
    """The map's one-pixel black frame: its longest black row inside the window, and the column below."""
    pixels = image.load()
    best = (0, 0, 0)
    # Only inside the window: the bare screen around it is black too.
    for y in range(y0, min(image.height, y0 + height)):
        length = 0
        for x in range(x0, min(image.width, x0 + width)):
            length = length + 1 if pixels[x, y] == (0, 0, 0) else 0
            if length > best[0]:
                best = (length, x - length + 1, y)
    length, left, top = best
    bottom = top
    while pixels[left, bottom + 1] == (0, 0, 0):
        bottom += 1
    return left, top, left + length, bottom + 1


def continue_button(box):
    """The Continue button's middle, placed from the map's frame: both are laid out in dialog units."""
    left, top, right, bottom = box
    across, down = (right - left) / 437, (bottom - top) / 349  # the map area is 437 x 349 units at 200, 14
    return round(left + (60 + 33 - 200) * across), round(top + (165 + 8 - 14) * down)


def main():
    program, out = sys.argv[1], sys.argv[2]
    pauses = int(sys.argv[3]) if len(sys.argv) > 3 else 8
    os.makedirs(out, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="xcb")
    velmar = subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        for _ in range(100):
            if window()[0]:
                break
            time.sleep(0.1)
        _, wx, wy, width, height = window()
        # A click on the window's bottom edge gives it the keyboard, outside every text field.
        run("xdotool", "mousemove", str(wx + 300), str(wy + 640), "click", "1")
        time.sleep(0.5)
        keys("F10", "Down", "Return")  # File > Open: F10 opens the first menu with no entry chosen
        type_into("^Open$", os.path.abspath(os.path.join(DATA, "usa.aaa")))
        wait_title(BARE)
        box = map_area(screen(os.path.join(out, "opened.png")), wx, wy, width, height)
        print("map area", box, "of", (box[2] - box[0], box[3] - box[1]), "pixels")
        # Without a window manager nobody hands the keyboard back to the window when the dialog closes.
        run("xdotool", "mousemove", str(wx + 300), str(wy + 640), "click", "1")
        time.sleep(0.3)
        # A menu reached with Right opens at its first entry, unlike the one F10 opens.
        keys("F10", "Right", "Right", "Right", "Return")  # Minimum Spanning Tree > Kruskal
        wait_title(step_title(1))

        def picture(step, tag):
            time.sleep(0.4)
            image = screen(os.path.join(out, "screen.png")).crop(box)
            image.save(os.path.join(out, "%s-step-%03d.png" % (tag, step)))
            return image

        forward = {1: picture(1, "forward")}
        for step in range(2, pauses + 1):
            if step == 2:
                # The start picker has the keyboard after Open, and the Step keys do nothing while it has:
                # a click on Continue takes step 2 and gives Continue the keyboard, as a user would.
                run("xdotool", "mousemove", *map(str, continue_button(box)), "click", "1")
            else:
                keys("space")
            wait_title(step_title(step))
            forward[step] = picture(step, "forward")
        seen = []
        for step in range(pauses - 1, 0, -1):
            keys("Left")
            wait_title(step_title(step))
            seen.append((step, "back", picture(step, "back")))
        for step in range(2, pauses + 1):
            keys("space")
            wait_title(step_title(step))
            seen.append((step, "again", picture(step, "again")))
        differ = [(s, tag, ImageChops.difference(forward[s], image).getbbox()) for s, tag, image in seen]
        differ = [d for d in differ if d[2] is not None]
        changed = sum(ImageChops.difference(forward[s], forward[s + 1]).getbbox() is not None
                      for s in range(1, pauses))
        print("pauses %d: %d of %d forward pictures differ from the one before; %d of %d back and again "
              "pictures differ from the forward one%s" % (pauses, changed, pauses - 1, len(differ), len(seen),
                                                          "".join("\n  step %d %s: %s" % d for d in differ)))

        lesson = os.path.abspath(os.path.join(out, "usa-kruskal.html"))
        if os.path.exists(lesson):
            os.remove(lesson)
        keys("F10", "Up", "Return")  # File > Export Lesson...
        type_into("^Save", lesson)
        time.sleep(1)
        print("lesson", lesson, os.path.getsize(lesson) if os.path.exists(lesson) else "NOT WRITTEN", "bytes")
        # Prim's first step on this map is Kruskal's too: the page names the command that ran.
        named = None
        if os.path.exists(lesson):
            with open(lesson, encoding="utf-8") as page:
                named = re.search(r'"commands":(\[[^]]*\])', page.read())
            print("lesson's commands", named.group(1) if named else "NOT FOUND")
        lesson_ok = named is not None and named.group(1) == '["kruskal"]'

        run("xdotool", "mousemove", str(wx + 300), str(wy + 640), "click", "1")
        keys("F10", "Left", "Up", "Right", "Return")  # Step > Speed > 4 steps a second
        start = time.time()
        keys("p")
        first_seen, bare_since, bare_between = {}, None, 0
        while time.time() - start < 200:
            title, now = window()[0], time.time() - start
            if title.startswith(step_title(0)[:-1]):
                first_seen.setdefault(int(title.rsplit(" ", 1)[1]), now)
                bare_between += bare_since is not None
                bare_since = None
            elif bare_since is None:
                bare_since = now
            elif now - bare_since > 1.5:
                break
            time.sleep(0.02)
        steps = sorted(first_seen)
        rate = (steps[-1] - steps[1]) / (first_seen[steps[-1]] - first_seen[steps[1]]) if len(steps) > 2 else 0
        print("play: steps %d to %d, %.2f steps a second, ended %.1f s after P; bare titles between steps: %d"
              % (steps[0], steps[-1], rate, bare_since, bare_between))
        picture(steps[-1] + 1, "end")
        return 1 if differ or not lesson_ok else 0
    finally:
        velmar.terminate()
        velmar.wait(10)


if __name__ == "__main__":
    sys.exit(main())
