#!/usr/bin/python3
"""The web site in a real browser: Debian's Chromium, headless, driven through
ChromeDriver, against a server on 127.0.0.1 that the test starts and ends.

    site_test.py <site folder> [case ...]

Each case reads the page as a person sees it, from screenshots, first on a desktop: the questionnaire at
its design size, centred, with its blue instructions and 80 boxes; statement 1 ticked by
a click, Enter opening "Resultado" with its black boxes and white text, "OK" closing it,
"Limpar" unticking; the status bar typing; leaving the page asking first while a
statement is ticked, and only then; the same page from a server that does not
name the program as WebAssembly. And what a person cannot see: no request
beyond the page's own server, nothing stored, the licences page linked from the page with the
kit for relinking the program; a new release that changes one file replacing the old
whole, and one half copied to the server refused; a second site on the same origin
keeping its cache; the page working again with the server gone once it has been
opened. Then on a phone, upright and sideways, and on a tablet (PhoneTest); and as a
screen reader gets the page, from the tree Chromium hands it (ReaderTest)."""

import base64
import functools
import json
import http.server
import io
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import threading
import time
import unittest
import urllib.request
from pathlib import Path

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

SITE = None
ROOT = Path(__file__).resolve().parents[2]
PAGE_SIZE = (1280, 900)
PHONE = (390, 844)
TABLET = (820, 1180)
# Black pixels that show the result's three boxes on a phone: narrower, a line or two each.
PHONE_BOXES = 3 * 250 * 40
# The design's client area, and the places in it that the cases use.
QUESTIONNAIRE = (792, 555)
STATEMENT_ONE = (8 + 9, 31 + 9)
STATEMENT_ONE_BOX = (8 + 1, 31 + 3, 8 + 14, 31 + 16)
STATUS_BAR = (0, 536, 792, 555)
LIMPAR = (632 + 42, 4 + 12)
# A row of the client area that no control covers: under the buttons, over the boxes.
FREE_ROW = 30
DEADLINE = 90  # seconds; software WebGL on a loaded machine is slow to start
KEYS = {"Enter": 13, "Tab": 9, "Escape": 27}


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
    """The site on 127.0.0.1, on a port of its own, noting every path asked for. It names
    the program as WebAssembly unless told another type, as some servers do."""

    def __init__(self, folder, wasm_type="application/wasm"):
        self.paths = []
        paths = self.paths

        class Handler(http.server.SimpleHTTPRequestHandler):
            extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                              ".wasm": wasm_type, ".webmanifest": "application/manifest+json"}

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
        """Ends the server; once ended, does nothing."""
        if self.thread.is_alive():
            self.httpd.shutdown()
            self.httpd.server_close()
            self.thread.join()


def start_browser(profile, phone=None):
    """Chromium, as a desktop's or, given a size, as a phone's: that many CSS pixels,
    three device pixels to each, touch."""
    options = webdriver.ChromeOptions()
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": phone[0], "height": phone[1], "pixelRatio": 3, "touch": True}})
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

    def __init__(self, driver, fine=False):
        """In the page's own pixels, whatever the screen's density; `fine` keeps every
        device pixel too."""
        width, height, density = driver.execute_script(
            "return [innerWidth, innerHeight, devicePixelRatio]")
        self.density = round(density)
        if fine or self.density == 1:
            png = driver.get_screenshot_as_png()
        else:
            # Drawn small by the browser itself: a fraction of the pixels to send and read.
            png = base64.b64decode(driver.execute_cdp_cmd("Page.captureScreenshot", {
                "format": "png", "clip": {"x": 0, "y": 0, "width": width, "height": height,
                                          "scale": 1 / density}})["data"])
        self.fine = Image.open(io.BytesIO(png)).convert("RGB")
        self.image = self.fine
        if self.image.size != (width, height):
            self.image = self.image.resize((width, height), Image.NEAREST)
        self.pixels = self.image.load()

    def fine_bounds(self, test, box):
        """As bounds, but looking at every device pixel, where lines a device pixel thin
        show: in the page's pixels."""
        left, top, right, bottom = (value * self.density for value in box)
        pixels = self.fine.load()
        found = [(x, y) for y in range(top, bottom) for x in range(left, right)
                 if test(pixels[x, y])]
        if not found:
            return None
        xs, ys = zip(*found)
        return tuple(value // self.density for value in
                     (min(xs), min(ys), max(xs) + self.density, max(ys) + self.density))

    def where(self, test, box=None):
        left, top, right, bottom = box or (0, 0, *self.image.size)
        return [(x, y) for y in range(top, bottom) for x in range(left, right)
                if test(self.pixels[x, y])]

    def bounds(self, test, box=None):
        """The smallest box holding every pixel that passes the test, or None."""
        found = self.where(test, box)
        if not found:
            return None
        xs, ys = zip(*found)
        return min(xs), min(ys), max(xs) + 1, max(ys) + 1

    def crop(self, box):
        return self.image.crop(box).tobytes()

    def client_area(self):
        """The questionnaire's client area as (left, top, width, height), found from its
        blue instructions (Label1 starts 8 pixels in, at the top) and measured along the
        background around them; None while it is not drawn."""
        blue = self.bounds(is_blue)
        if blue is None or blue[2] - blue[0] < 400:
            return None
        background = self.pixels[blue[0] - 4, blue[1] + FREE_ROW]
        y = blue[1] + FREE_ROW - 2
        same = lambda x, y: self.pixels[x, y] == background
        left = blue[0] - 4
        while left > 0 and same(left - 1, y):
            left -= 1
        right = left
        while right < self.image.size[0] and same(right, y):
            right += 1
        top = bottom = y
        while top > 0 and same(left + 3, top - 1):
            top -= 1
        while bottom < self.image.size[1] and same(left + 3, bottom):
            bottom += 1
        return left, top, right - left, bottom - top

    def white_squares(self, box):
        """How many check boxes' white squares the box holds: white regions 10 to 16
        pixels on a side, found by flood fill."""
        return len(self.squares(box))

    def squares(self, box=None, empty=False):
        """The centres of the check boxes' white squares within the box, top to bottom;
        only those of unticked boxes (wholly white) if `empty`."""
        white = set(self.where(lambda p: p == (255, 255, 255), box))
        squares = []
        while white:
            seen = [white.pop()]
            region = list(seen)
            while seen:
                x, y = seen.pop()
                for neighbour in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if neighbour in white:
                        white.remove(neighbour)
                        seen.append(neighbour)
                        region.append(neighbour)
            xs, ys = zip(*region)
            width, height = max(xs) - min(xs) + 1, max(ys) - min(ys) + 1
            if 10 <= width <= 16 and 10 <= height <= 16 and (
                    not empty or len(region) == width * height):
                squares.append(((min(xs) + max(xs)) // 2, (min(ys) + max(ys)) // 2))
        return sorted(squares, key=lambda centre: centre[1])


def result_boxes(screen, least=3 * 300 * 80):
    """The bounds of the black text boxes of "Resultado", if it is open: at least `least`
    black pixels."""
    black = screen.bounds(lambda p: p == (0, 0, 0))
    if black is None or len(screen.where(lambda p: p == (0, 0, 0), black)) < least:
        return None
    return black


def is_blue(pixel):
    return pixel[2] >= 200 and pixel[0] < 80 and pixel[1] < 80




def rewrite_page(site):
    """Writes the page, manifest and service worker of a site folder again, as the build
    does, from the files now in it."""
    page = (site / "index.html").read_text()
    name = re.search(r"<title>([^<]*)</title>", page).group(1)
    description = re.search(r'name="description" content="([^"]*)"', page).group(1)
    subprocess.run(["cmake", f"-DSITE={site}", f"-DWEB={ROOT / 'app' / 'web'}", f"-DNAME={name}",
                    f"-DDESCRIPTION={description}", "-P",
                    str(ROOT / "cmake" / "QuelvaneWebPage.cmake")], check=True)


class BrowserCase(unittest.TestCase):
    """One browser and one server for all of a class's cases, in a profile of its own;
    the browser a phone's if the class names one. The cases run in the order of their
    names, as a person's visit would."""

    phone = None

    @staticmethod
    def drawn(screen):
        """What the screen shows once the program is drawn, or None before."""
        return screen.client_area()

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="quelvane-chromium-")
        cls.server = Server(SITE)
        cls.driver = None
        try:
            cls.driver = start_browser(cls.profile, phone=cls.phone)
            start = time.monotonic()
            cls.driver.get(cls.server.url)
            cls.client = wait_until(lambda: cls.drawn(Screen(cls.driver)), DEADLINE,
                                    "the questionnaire drawn in the page")
            print(f"{cls.__name__}: first drawn frame after {time.monotonic() - start:.1f} s",
                  file=sys.stderr)
        except BaseException:
            cls.tearDownClass()
            raise

    @classmethod
    def tearDownClass(cls):
        if cls.driver is not None:
            cls.driver.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def at(self, point):
        return self.client[0] + point[0], self.client[1] + point[1]

    def box(self, box):
        return (*self.at(box[:2]), *self.at(box[2:]))

    def click(self, point):
        x, y = self.at(point)
        for kind in ("mousePressed", "mouseReleased"):
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": kind, "x": x, "y": y, "button": "left", "clickCount": 1})

    def press(self, key):
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": key, "windowsVirtualKeyCode": KEYS[key]})



class SiteTest(BrowserCase):
    """The page on a desktop, as a visit goes; the last case takes the server away."""

    def test_1_page_is_the_portuguese_questionnaire_at_its_design_size(self):
        self.assertEqual(self.driver.title, "Quelvane")
        self.assertEqual(self.driver.execute_script(
            "return document.documentElement.lang"), "pt-BR")
        self.assertTrue(self.driver.execute_script(
            "return document.querySelector('link[rel=icon]').href.endsWith('favicon.ico')"))
        self.assertEqual(self.client[2:], QUESTIONNAIRE)
        width, height = self.driver.execute_script(
            "return [window.innerWidth, window.innerHeight]")
        centre = (self.client[0] + QUESTIONNAIRE[0] / 2, self.client[1] + QUESTIONNAIRE[1] / 2)
        # The caption bar above the client area shifts it down by its height.
        self.assertLessEqual(abs(centre[0] - width / 2), 8)
        self.assertLessEqual(abs(centre[1] - height / 2), 20)
        screen = Screen(self.driver)
        self.assertEqual(screen.white_squares(self.box((0, 31, 792, 536))), 80)

    def test_2_statement_one_result_ok_and_limpar(self):
        unticked = Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX))
        self.click(STATEMENT_ONE)
        wait_until(lambda: Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)) != unticked,
                   10, "statement 1 ticked by a click")
        ticked = Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX))

        # Enter runs "Resultado"; it is pressed again until the window opens, since the
        # click may not have given the page the keyboard yet.
        boxes = None
        deadline = time.monotonic() + 20
        while boxes is None and time.monotonic() < deadline:
            self.press("Enter")
            try:
                boxes = wait_until(lambda: result_boxes(Screen(self.driver)), 3, "")
            except AssertionError:
                pass
        self.assertIsNotNone(boxes, "Enter opened no result window with black boxes")
        screen = Screen(self.driver)
        self.assertGreater(len(screen.where(lambda p: p == (255, 255, 255), boxes)), 100,
                           "no white text in the first box")
        # "OK" after the three boxes; Enter in a box stays there.
        for _ in range(3):
            self.press("Tab")
        self.press("Enter")
        wait_until(lambda: result_boxes(Screen(self.driver)) is None, 10,
                   '"OK" closing the result window')
        self.assertEqual(Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)), ticked,
                         "the tick did not outlast the result window")
        # The keyboard is the questionnaire's again: Escape runs "Limpar".
        self.press("Escape")
        wait_until(lambda: Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)) == unticked,
                   10, 'Escape ("Limpar") unticking statement 1 after the result window closed')
        self.click(STATEMENT_ONE)
        wait_until(lambda: Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)) == ticked,
                   10, "statement 1 ticked again")
        self.click(LIMPAR)
        wait_until(lambda: Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)) == unticked,
                   10, 'a click on "Limpar" unticking statement 1')

    def test_3_status_bar_types_within_a_second(self):
        before = Screen(self.driver).crop(self.box(STATUS_BAR))
        wait_until(lambda: Screen(self.driver).crop(self.box(STATUS_BAR)) != before, 1,
                   "the status bar changing")

    def test_3a_leaving_the_page_asks_first_while_a_statement_is_ticked(self):
        def leaving_is_held():
            return self.driver.execute_script("""
                const event = new Event("beforeunload", {cancelable: true});
                window.dispatchEvent(event);
                return event.defaultPrevented;""")

        def reload_asks():
            """Reloads the page; whether the browser asked first (ChromeDriver answers its
            prompt by leaving)."""
            self.driver.get_log("performance")
            self.driver.execute_script("window.leftBehind = true; setTimeout(() => location.reload())")
            wait_until(lambda: self.driver.execute_script("return window.leftBehind === undefined"),
                       DEADLINE, "the page reloaded")
            self.client = wait_until(lambda: Screen(self.driver).client_area(), DEADLINE,
                                     "the questionnaire drawn again")
            return any(message["method"] == "Page.javascriptDialogOpening"
                       and message["params"]["type"] == "beforeunload"
                       for message in (json.loads(entry["message"])["message"]
                                       for entry in self.driver.get_log("performance")))

        self.assertFalse(leaving_is_held(), "leaving held with nothing ticked")
        self.click(STATEMENT_ONE)
        wait_until(lambda: leaving_is_held(), 10, "leaving held once statement 1 is ticked")
        self.assertTrue(reload_asks(), "leaving with statement 1 ticked did not ask first")
        self.assertFalse(reload_asks(), "leaving with nothing ticked asked first")

    def test_4_no_request_beyond_the_server_and_nothing_stored(self):
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                url = message["params"]["request"]["url"]
                # The browser's own pages (chrome:) are not the network's.
                if url.startswith(("http:", "https:", "ws:", "wss:", "ftp:")):
                    self.assertTrue(url.startswith(self.server.url),
                                    f"a request beyond the page's server: {url}")
        self.assertTrue(self.server.paths, "the server saw no request")
        stored = self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            (async () => {
                const databases = indexedDB.databases ? await indexedDB.databases() : [];
                done({cookies: document.cookie, local: localStorage.length,
                      session: sessionStorage.length, databases: databases.length,
                      caches: await caches.keys()});
            })();""")
        self.assertEqual((stored["cookies"], stored["local"], stored["session"],
                          stored["databases"]), ("", 0, 0, 0), stored)
        self.assertTrue(all(name.startswith("quelvane-") for name in stored["caches"]), stored)

    def in_new_tab(self, test):
        """Runs test in a tab of its own, closed afterwards; returns what it returns."""
        first = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        try:
            return test()
        finally:
            self.driver.close()
            self.driver.switch_to.window(first)

    def test_5_opens_from_a_server_that_does_not_name_the_program_as_webassembly(self):
        other = Server(SITE, wasm_type="application/octet-stream")

        def visit():
            self.driver.get(other.url)
            drawn = wait_until(lambda: Screen(self.driver).client_area(), DEADLINE,
                               "the questionnaire drawn from a server without application/wasm")
            self.assertEqual(drawn[2:], QUESTIONNAIRE)
        try:
            self.in_new_tab(visit)
        finally:
            other.stop()
        self.assertIn("/quelvane.wasm", other.paths)

    def test_6_licences_page_linked_from_the_page_with_the_relinking_kit(self):
        href = self.driver.execute_script(
            "const a = document.getElementById('licencas'); return a && a.href")
        self.assertEqual(href, self.server.url + "licencas.html")

        def read():
            self.driver.get(href)
            self.assertEqual(self.driver.title, "Licenças do Quelvane")
            return self.driver.execute_script("""
                return [document.body.innerText,
                        [...document.links].map(a => a.href).find(h => h.endsWith('.tar.gz'))]""")
        text, kit = self.in_new_tab(read)
        for notice in ("GNU LESSER GENERAL PUBLIC LICENSE", "pacote Debian qt6-base",
                       "LiberationSans-Regular.ttf", "Data Compression Library (zlib)"):
            self.assertIn(notice, text)
        self.assertTrue(kit and kit.startswith(self.server.url), kit)
        with urllib.request.urlopen(kit) as response:
            archive = tarfile.open(fileobj=io.BytesIO(response.read()), mode="r:gz")
        names = archive.getnames()
        self.assertIn("religar.sh", names)
        self.assertTrue(any(name.startswith("objetos/") and name.endswith(".o")
                            for name in names), names)
        script = archive.extractfile("religar.sh").read().decode()
        self.assertIn('"$QT"/lib/libQt6Widgets.a', script)

    def wait_for_worker(self):
        """Waits until the service worker controls the page in the current tab."""
        self.driver.set_script_timeout(60)
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.ready.then(() => done());""")
        wait_until(lambda: self.driver.execute_script(
            "return navigator.serviceWorker.controller !== null || (location.reload(), false)"),
            30, "the service worker controlling the page")

    def caches(self):
        return sorted(self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            caches.keys().then(done);"""))

    def update_worker(self):
        """Has the worker look for a new build, and waits until any new one has installed
        or failed to."""
        self.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then(r => r.update()).then(() => done());""")
        wait_until(lambda: self.driver.execute_script("""
            return navigator.serviceWorker.getRegistration().then(
                r => r.installing === null && r.waiting === null)"""),
            60, "the new build installed or refused")

    def test_7_a_new_release_arrives_whole_and_a_half_copied_one_not_at_all(self):
        with tempfile.TemporaryDirectory() as folder:
            site = Path(folder, "quelvane")
            shutil.copytree(SITE, site)
            server = Server(folder)

            def visit():
                self.driver.get(server.url + "quelvane/")
                self.wait_for_worker()
                before = self.caches()
                # The next release changes one file, the icon; its first copy to the server
                # brings the new page and worker, but the icon is still the old one.
                icon = (site / "favicon.ico").read_bytes()
                (site / "favicon.ico").write_bytes(icon + b"\0")
                rewrite_page(site)
                (site / "favicon.ico").write_bytes(icon)
                self.update_worker()
                self.assertEqual(self.caches(), before, "a half-copied release was kept")
                (site / "favicon.ico").write_bytes(icon + b"\0")
                self.update_worker()
                # Installed, it activates, and the old build's cache goes.
                wait_until(lambda: (lambda names: len(names) == 1 and names != before)(
                    self.caches()), 30, "the new release's cache in place of the old")
                served = self.driver.execute_async_script("""
                    const done = arguments[arguments.length - 1];
                    fetch("favicon.ico").then(r => r.arrayBuffer()).then(b => done(b.byteLength));""")
                self.assertEqual(served, len(icon) + 1)
            try:
                self.in_new_tab(visit)
            finally:
                server.stop()

    def test_8_a_second_site_on_the_same_origin_keeps_its_cache(self):
        with tempfile.TemporaryDirectory() as folder:
            for name in ("a", "b"):
                shutil.copytree(SITE, Path(folder, name))
            server = Server(folder)

            def visit():
                for name in ("a", "b"):
                    self.driver.get(server.url + name + "/")
                    self.wait_for_worker()
                names = self.caches()
                for name in ("a", "b"):
                    self.assertTrue(any(cache.endswith(f" {server.url}{name}/") for cache in names),
                                    names)
            try:
                self.in_new_tab(visit)
            finally:
                server.stop()

    def test_9_works_offline_after_the_first_visit(self):
        self.wait_for_worker()
        wait_until(lambda: Screen(self.driver).client_area(), DEADLINE, "the reloaded page")
        self.server.stop()
        self.driver.refresh()
        self.assertEqual(wait_until(lambda: Screen(self.driver).client_area(), DEADLINE,
                                    "the questionnaire drawn with the server gone")[2:],
                         QUESTIONNAIRE)


class ReaderTest(BrowserCase):
    """What a screen reader gets from the page: the tree that Chromium hands it
    (Accessibility.getFullAXTree), and the page's elements operated as a reader does,
    by their own click, focus and keys."""

    def nodes(self, role=None, under=None):
        """The tree's nodes below `under` (the root), in reading order, of `role` if given;
        each with its role, name, value and properties as a dict."""
        tree = {node["nodeId"]: node for node in
                self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]}
        start = under["nodeId"] if under else next(
            node["nodeId"] for node in tree.values() if "parentId" not in node)
        found, stack = [], [start]
        while stack:
            node = tree[stack.pop()]
            if not node.get("ignored"):
                found.append({"role": node["role"]["value"],
                              "name": node.get("name", {}).get("value", ""),
                              "value": node.get("value", {}).get("value", ""),
                              "nodeId": node["nodeId"],
                              **{p["name"]: p["value"].get("value")
                                 for p in node.get("properties", [])}})
            stack.extend(reversed(node.get("childIds", [])))
        return [node for node in found[1:] if role is None or node["role"] == role]

    def focused(self):
        return next((node for node in self.nodes() if node.get("focused")), None)

    def element(self, role, index=0):
        return self.driver.execute_script(
            "return document.querySelectorAll('#acessivel [role=' + arguments[0] + ']')[arguments[1]]",
            role, index)

    def activate(self, element):
        """What a screen reader's "activate" does: the element's own click."""
        self.driver.execute_script("arguments[0].click()", element)

    def test_1_every_control_named_in_keyboard_order_and_the_credit_line(self):
        boxes = self.nodes("checkbox")
        self.assertEqual(len(boxes), 80)
        self.assertEqual(boxes[0]["name"], "Resumo das principais notícias do ano")
        self.assertEqual(len({box["name"] for box in boxes}), 80, "statements without a name of their own")
        self.assertTrue(all(box["checked"] == "false" for box in boxes))
        self.assertEqual([button["name"] for button in self.nodes("button")], ["Resultado", "Limpar"])
        region = self.nodes("region")
        self.assertEqual([node["name"] for node in region], ["Quelvane"])
        texts = " ".join(node["name"] for node in self.nodes("StaticText"))
        self.assertIn("Este teste ajuda você", texts)
        self.assertIn("Produzido por: Equipe de Orientação", texts)
        # Statement 58 is the last stop of the keyboard, after the buttons.
        names = [node["name"] for node in self.nodes() if node["role"] in ("checkbox", "button")]
        self.assertEqual(names[-3:-1], ["Resultado", "Limpar"])

    def test_2_each_element_lies_over_its_control(self):
        # Statement 1's element: where its box and caption take a click, within its
        # design place.
        left, top, width, height = self.driver.execute_script(
            "const r = arguments[0].getBoundingClientRect(); return [r.x, r.y, r.width, r.height]",
            self.element("checkbox"))
        design = self.box((8, 31, 8 + 230, 31 + 18))
        square = self.box(STATEMENT_ONE_BOX)
        self.assertTrue(design[0] <= left <= square[0] and design[1] <= top <= square[1]
                        and square[2] <= left + width <= design[2]
                        and square[3] <= top + height <= design[3] + 1,
                        (left, top, width, height, design))

    def test_3_activating_a_statement_ticks_it_and_tab_moves_the_focus(self):
        unticked = Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX))
        self.activate(self.element("checkbox"))
        wait_until(lambda: self.nodes("checkbox")[0]["checked"] == "true", 10,
                   "the tree saying statement 1 is checked")
        wait_until(lambda: Screen(self.driver).crop(self.box(STATEMENT_ONE_BOX)) != unticked,
                   10, "statement 1 drawn ticked")
        self.driver.execute_script("arguments[0].focus()", self.element("checkbox"))
        wait_until(lambda: (self.focused() or {}).get("name") == self.nodes("checkbox")[0]["name"],
                   10, "statement 1 focused")
        self.press("Tab")
        wait_until(lambda: (self.focused() or {}).get("name") == self.nodes("checkbox")[1]["name"],
                   10, "Tab moving the focus to statement 2")

    def test_4_enter_opens_the_result_as_a_dialog_and_ok_closes_it(self):
        self.press("Enter")
        dialog = wait_until(lambda: next(iter(self.nodes("dialog")), None), 10,
                            "Enter opening a dialog")
        self.assertEqual(dialog["name"], "Resultado")
        self.assertEqual(dialog.get("modal"), True)
        inside = self.nodes(under=dialog)
        text = " ".join(node["name"] + " " + node["value"] for node in inside)
        self.assertRegex(text, "Você (tem|mostra)")
        self.assertIn("Sentir atração por áreas muito diferentes", text)
        focused = self.focused()
        self.assertIn(focused["nodeId"], [node["nodeId"] for node in inside], "the focus stayed outside")
        ok = self.driver.execute_script(
            "return [...document.querySelectorAll('#acessivel [role=dialog] [role=button]')].pop()")
        self.activate(ok)
        wait_until(lambda: not self.nodes("dialog"), 10, '"OK" taking the dialog away')
        wait_until(lambda: (self.focused() or {}).get("role") == "checkbox", 10,
                   "the focus back in the questionnaire")
        self.assertEqual(self.nodes("checkbox")[0]["checked"], "true", "the tick did not outlast it")

    def test_5_limpar_unticks_all(self):
        self.activate(self.element("button", 1))
        wait_until(lambda: all(box["checked"] == "false" for box in self.nodes("checkbox")), 10,
                   '"Limpar" unticking every statement in the tree')

    def test_6_a_double_click_on_the_status_bar_gives_an_alert_with_the_motto(self):
        x, y = self.at((300, 545))
        for count in (1, 2):
            for kind in ("mousePressed", "mouseReleased"):
                self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                    "type": kind, "x": x, "y": y, "button": "left", "clickCount": count})
        alert = wait_until(lambda: next(iter(self.nodes("alertdialog")), None), 10,
                           "an alert dialog")
        self.assertIn("O fracasso é o sucesso quando aprendemos com ele.",
                      " ".join(node["name"] for node in self.nodes(under=alert)))
        self.activate(self.driver.execute_script(
            "return document.querySelector('#acessivel [role=alertdialog] [role=button]')"))
        wait_until(lambda: not self.nodes("alertdialog"), 10, "the alert closed")


def is_icon_green(pixel):
    return pixel[1] - pixel[0] > 15 and pixel[1] - pixel[2] > 25


def is_icon_red(pixel):
    return pixel[0] - pixel[1] > 60 and pixel[0] - pixel[2] > 50


def is_default_button_border(pixel):
    return pixel[2] > 140 and pixel[0] < 70 and 90 < pixel[1] < 130


class PhoneTest(BrowserCase):
    """The site on a phone, upright and then sideways, and on a tablet: Chromium's own
    emulation of each screen, with taps and swipes sent as touches. The program tells
    the page how many statements are ticked (data-ticked), which the cases count on."""

    phone = PHONE

    @staticmethod
    def drawn(screen):
        return screen.squares()

    def ticked(self):
        return int(self.driver.execute_script("return document.body.dataset.ticked") or 0)

    def page_width(self):
        return self.driver.execute_script("return innerWidth")

    def touch(self, kind, point=None):
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": point[0], "y": point[1]}] if point else []})

    def tap(self, point):
        self.touch("touchStart", point)
        self.touch("touchEnd")

    def settled(self, box):
        """The box once two screenshots in a row show it the same."""
        last = [None]

        def same():
            now = Screen(self.driver).crop(box)
            result, last[0] = now == last[0], now
            return result
        wait_until(same, 20, "the drawing settling")
        return last[0]

    def turn(self, size, density=3):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": size[0], "height": size[1], "deviceScaleFactor": density, "mobile": True,
            "screenOrientation": {"type": "landscapePrimary" if size[0] > size[1]
                                  else "portraitPrimary", "angle": 90 if size[0] > size[1] else 0}})
        wait_until(lambda: self.driver.execute_script("""
            const canvas = document.querySelector("#tela canvas");
            return innerWidth === arguments[0] && canvas.width === arguments[0] * arguments[1]""",
            size[0], density),
            20, f"the page at {size}")

    def column(self, screen):
        """The part of the screen that the statements' column takes, from its rows."""
        rows = screen.squares()
        return 0, rows[0][1] - 20, self.page_width() - 24, rows[-1][1] + 20

    def swipe(self, box, upwards):
        """Drags the column within its box by the box's height less a row, starting on a
        row's caption, and lifts the finger at once."""
        left, top, right, bottom = box
        x, start = right // 2, bottom - 30 if upwards else top + 30
        travel = (bottom - top - 60) * (-1 if upwards else 1)
        self.touch("touchStart", (x, start))
        for step in range(1, 11):
            self.touch("touchMove", (x, start + travel * step // 10))
        self.touch("touchEnd")

    def tap_every_unticked_statement_in_view(self, screen):
        """Taps each wholly white box in view, on its caption; each tap ticks exactly one.
        How many it tapped."""
        empty = screen.squares(empty=True)
        before = self.ticked()
        for square in empty:
            self.tap((square[0] + 40, square[1]))
        wait_until(lambda: self.ticked() == before + len(empty), 10,
                   f"{len(empty)} taps ticking as many statements")
        if empty:
            wait_until(lambda: not Screen(self.driver).squares(empty=True), 10, "the ticks drawn")
        return len(empty)

    def tick_every_statement_by_a_tap(self):
        """Taps every unticked statement in view; where none is left in view, swipes, up
        until the column ends, then down. Each swipe ticks none, and the column stops
        where the finger lifts."""
        upwards, swipes, ends = True, 0, 0
        while self.ticked() < 80:
            screen = Screen(self.driver)
            if self.tap_every_unticked_statement_in_view(screen):
                continue
            self.assertLess(swipes, 80, "statements out of reach: swiping brings no new ones")
            before, box = self.ticked(), self.column(screen)
            unmoved = screen.crop(box)
            self.swipe(box, upwards)
            swipes += 1
            try:
                lifted = wait_until(lambda: (lambda crop: crop != unmoved and crop)(
                    Screen(self.driver).crop(box)), 5, "")
            except AssertionError:
                ends += 1
                self.assertLess(ends, 3, "the column follows no swipe")
                upwards = not upwards
                continue
            self.assertEqual(self.settled(box), lifted, "the column moved on after the finger lifted")
            self.assertEqual(self.ticked(), before, "a swipe ticked a statement")
        self.assertGreater(swipes, 0)

    def press_icon(self, test, what):
        """Taps the button whose glyph passes the test, in the button row at the bottom
        (the window's own icon, above, has both colours)."""
        width, height = self.driver.execute_script("return [innerWidth, innerHeight]")
        icon = Screen(self.driver).bounds(test, (0, height * 3 // 5, width, height))
        self.assertIsNotNone(icon, f"no {what} on the screen")
        self.tap(((icon[0] + icon[2]) // 2, (icon[1] + icon[3]) // 2))

    def result_then_ok(self):
        """Taps "Resultado"; the result opens within the width, its first box holding white
        text; "OK" closes it and leaves the ticks."""
        ticked = self.ticked()
        self.press_icon(is_icon_green, '"Resultado"')
        width = self.page_width()
        boxes = wait_until(lambda: result_boxes(Screen(self.driver), PHONE_BOXES), 10,
                           "the result opened by a tap")
        self.assertTrue(boxes[0] >= 0 and boxes[2] <= width, boxes)
        screen = Screen(self.driver, fine=True)
        self.assertGreater(len(screen.where(lambda p: p == (255, 255, 255), boxes)), 100)
        self.assertEqual(self.driver.execute_script("return document.body.scrollWidth"), width)
        # Pinned to the bottom, below the boxes (whose first one may show the same colour
        # round it while it has the keyboard).
        height = screen.image.size[1]
        ok = screen.fine_bounds(is_default_button_border, (0, height * 3 // 5, width, height))
        self.assertIsNotNone(ok, '"OK" not on the screen')
        self.assertGreaterEqual(ok[3] - ok[1], 40, '"OK" smaller than a finger')
        self.tap(((ok[0] + ok[2]) // 2, (ok[1] + ok[3]) // 2))
        wait_until(lambda: result_boxes(Screen(self.driver), PHONE_BOXES) is None, 10,
                   '"OK" closing the result')
        self.assertEqual(self.ticked(), ticked)

    def limpar(self):
        self.press_icon(is_icon_red, '"Limpar"')
        wait_until(lambda: self.ticked() == 0, 10, '"Limpar" unticking every statement')

    def test_1_upright_every_statement_ticked_by_a_tap_result_and_limpar(self):
        self.assertEqual(self.driver.execute_script("return document.body.scrollWidth"), PHONE[0])
        self.tick_every_statement_by_a_tap()
        self.result_then_ok()
        self.limpar()

    def test_2_sideways_keeps_the_ticks_and_reaches_the_last_statement_and_ok(self):
        self.tap(tuple(Screen(self.driver).squares(empty=True)[0]))
        wait_until(lambda: self.ticked() == 1, 10, "a statement ticked upright")
        self.turn(PHONE[::-1])
        screen = wait_until(lambda: (lambda shot: shot.squares() and shot)(Screen(self.driver)),
                            20, "the statements drawn sideways")
        self.assertEqual(self.ticked(), 1, "turning the phone lost the tick")
        self.assertEqual(self.driver.execute_script("return document.body.scrollWidth"), PHONE[1])
        # Swiped up, ten at a time, until the column no longer moves: its end.
        box, last = self.column(screen), None
        for _ in range(20):
            for _ in range(10):
                self.swipe(box, upwards=True)
            now = self.settled(box)
            if now == last:
                break
            last = now
        self.assertEqual(now, last, "the column never reached its end")
        self.assertEqual(self.ticked(), 1, "a swipe ticked a statement")
        # The last rows, the last statement among them, all unticked.
        screen = Screen(self.driver)
        self.assertEqual(self.tap_every_unticked_statement_in_view(screen), len(screen.squares()))
        self.result_then_ok()
        self.limpar()

    def test_3_a_tablet_has_the_design(self):
        # At its own density, so that the screenshot has the design's pixels one for one.
        self.turn(TABLET, density=1)
        client = wait_until(lambda: Screen(self.driver).client_area(), 20,
                            "the questionnaire's design on a tablet")
        self.assertEqual(client[2:], QUESTIONNAIRE)
        self.assertEqual(self.driver.execute_script("return document.body.dataset.compact"), "")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: site_test.py <site folder> [case ...]")
    SITE = Path(sys.argv.pop(1)).resolve()
    unittest.main(verbosity=2)
