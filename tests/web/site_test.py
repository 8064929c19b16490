#!/usr/bin/python3
"""The web site in a real browser: Debian's Chromium, headless, driven through
ChromeDriver, against a server on 127.0.0.1 that the test starts and ends.

    site_test.py <site folder>

Each case reads the page as a person sees it, from screenshots: the questionnaire at
its design size, centred, with its blue instructions and 80 boxes; statement 1 ticked by
a click, Enter opening "Resultado" with its black boxes and white text, "OK" closing it,
"Limpar" unticking; the status bar typing. And what a person cannot see: no request
beyond the page's own server, nothing stored, the page working again with the server
gone once it has been opened."""

import functools
import http.server
import io
import shutil
import sys
import tempfile
import threading
import time
import unittest
from pathlib import Path

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = None
PAGE_SIZE = (1280, 900)
# The design's client areas, and the places in it that the cases use.
QUESTIONNAIRE = (792, 555)
STATEMENT_ONE = (8 + 9, 31 + 9)
STATUS_BAR_TOP = 536
BLUE = (0, 0, 255)
DEADLINE = 90  # seconds; software WebGL on a loaded machine is slow to start


def wait_until(condition, limit, what):
    deadline = time.monotonic() + limit
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise AssertionError(f"not within {limit} s: {what}")
        time.sleep(0.1)


class Server:
    """The site on 127.0.0.1, on a port of its own, noting every path asked for."""

    def __init__(self, folder):
        self.paths = []
        paths = self.paths

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": "application/wasm", ".webmanifest": "application/manifest+json"}

            def log_message(self, *args):
                pass

            def do_GET(self):
                paths.append(self.path)
                super().do_GET()

        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(Handler, directory=str(folder)))
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()


def start_browser(profile):
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    for flag in ("--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                 "--enable-unsafe-swiftshader", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--disable-default-apps", "--disable-extensions",
                 "--hide-scrollbars", f"--window-size={PAGE_SIZE[0]},{PAGE_SIZE[1]}",
                 f"--user-data-dir={profile}"):
        options.add_argument(flag)
    options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


class Screen:
    """One screenshot of the page's viewport."""

    def __init__(self, driver):
        self.image = Image.open(io.BytesIO(driver.get_screenshot_as_png())).convert("RGB")
        self.pixels = self.image.load()

    def count(self, colour, box=None):
        left, top, right, bottom = box or (0, 0, *self.image.size)
        return sum(1 for y in range(top, bottom) for x in range(left, right)
                   if self.pixels[x, y] == colour)

    def bounds(self, colour):
        """The smallest box holding every pixel of that colour, or None."""
        found = [(x, y) for y in range(self.image.size[1]) for x in range(self.image.size[0])
                 if self.pixels[x, y] == colour]
        if not found:
            return None
        xs, ys = zip(*found)
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def crop(self, box):
        return self.image.crop(box).tobytes()


class SiteTest(unittest.TestCase):
    """One browser and one server for all cases, in a profile of the test's own; the
    cases run in order, as a person's visit would."""

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="quelvane-chromium-")
        cls.server = Server(SITE)
        cls.driver = None
        try:
            cls.driver = start_browser(cls.profile)
            cls.driver.get(cls.server.url)
            cls.window = wait_until(lambda: cls.find_window(Screen(cls.driver)), DEADLINE,
                                    "the questionnaire drawn in the page")
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.driver is not None:
            cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    @staticmethod
    def find_window(screen):
        """The questionnaire's client area, (left, top), found from its blue instructions:
        Label1 starts at the client area's left edge plus 8, at its top."""
        blue = screen.bounds(BLUE)
        if blue is None or blue[2] - blue[0] < 400:
            return None
        return blue[0] - 8, blue[1] - 1

    def at(self, point):
        return self.window[0] + point[0], self.window[1] + point[1]

    def click(self, point):
        x, y = self.at(point)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def press(self, key, code):
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": code, "windowsVirtualKeyCode": code_of(key)})
