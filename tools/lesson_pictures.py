#!/usr/bin/env python3
"""Makes the README's pictures of the lesson page: docs/lesson.png, docs/quiz.png and docs/handout.png.

    python3 tools/lesson_pictures.py build/debug/cli/velmar-cli docs

Needs Debian's chromium, chromium-driver, python3-selenium, python3-pil and poppler-utils (pdftoppm). The
lesson is Kruskal on the small sample map, seven steps in; the quiz is the same run answered for four steps,
the fourth wrongly; the handout is the first printed page of the lesson.
"""
import base64
import io
import os
import shutil
import subprocess
import sys
import tempfile

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import Select


def main():
    cli, out = sys.argv[1], sys.argv[2]
    data = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "short.aaa")
    folder = tempfile.mkdtemp(prefix="velmar-pictures-")
    lesson = os.path.join(folder, "kruskal.html")
    quiz = os.path.join(folder, "kruskal-quiz.html")
    subprocess.run([cli, "--start", "Boston", "--lesson", lesson, "--quiz", quiz, data, "kruskal"], check=True,
                   stdout=subprocess.DEVNULL)
    pauses = [line.split("\t")[1] for line in subprocess.run(
        [cli, "--trace", "--start", "Boston", data, "kruskal"], check=True, stdout=subprocess.PIPE,
        text=True).stdout.splitlines() if line.startswith("#pause")]
    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which("chromium") or "/usr/bin/chromium"
    for flag in ["--headless", "--disable-gpu", "--no-sandbox", "--window-size=1200,860",
                 "--force-device-scale-factor=1", "--user-data-dir=" + os.path.join(folder, "profile")]:
        options.add_argument(flag)
    driver = webdriver.Chrome(service=Service(shutil.which("chromedriver")), options=options)
    try:
        def page_shot(name):
            height = driver.execute_script("return document.querySelector('main').getBoundingClientRect().bottom")
            image = Image.open(io.BytesIO(driver.get_screenshot_as_png()))
            image.crop((0, 0, image.width, min(image.height, int(height) + 8))).save(os.path.join(out, name))

        driver.get("file://" + lesson)
        driver.execute_script("velmarLesson.goTo(7)")
        page_shot("lesson.png")

        driver.get("file://" + quiz)
        for number, pause in enumerate(pauses[:4]):
            words = pause.split(" ")
            wanted = (words[1] + "\u2013" + words[3] + ",", words[3] + "\u2013" + words[1] + ",")
            select = Select(driver.find_element("id", "quiz-choice"))
            texts = [o.text for o in select.options if o.get_attribute("value")]
            right = [t for t in texts if t.startswith(wanted)]
            choice = right[0] if number < 3 else next(t for t in texts if t not in right)
            select.select_by_visible_text(choice)
            driver.find_element("id", "quiz-answer").click()
        page_shot("quiz.png")

        driver.get("file://" + lesson)
        pdf = os.path.join(folder, "lesson.pdf")
        with open(pdf, "wb") as file:
            file.write(base64.b64decode(driver.print_page()))
        subprocess.run(["pdftoppm", "-r", "60", "-f", "1", "-l", "1", "-png", "-singlefile", pdf,
                        os.path.join(out, "handout")], check=True)
    finally:
        driver.quit()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
