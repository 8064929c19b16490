"""The web page in a real browser: the design on a desktop-sized page, one column on a
phone's, the design's keys, focus and rules, the marquee and the motto, the leave
prompt; in Chromium also touches, the accessibility tree, axe, a first visit's bytes
and the page offline.

    site_test.py <site folder> <chromium|firefox|webkit> [unittest arguments]

WebKitGTK needs an X display (DISPLAY); the others run headless. AXE names axe-core's
axe.min.js for the Chromium cases that run it.
"""

import itertools
import os
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

from browsers import ENGINES, STEP_LIMIT, wait_until
from screen_pixels import contrast, decode_png
from site_server import SiteServer

SITE = os.path.abspath(sys.argv[1])
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ENGINE = sys.argv[2]

AREA_STATEMENTS = {1: [7, 8, 9], 2: [12, 14, 16], 4: [1, 4, 10], 5: [5, 17], 6: [6, 13],
                   8: [2, 15, 20]}
# A word of each area's result text.
AREA_WORDS = {1: "artes", 2: "ciências exatas", 4: "Jornalismo", 5: "Psicologia",
              6: "Administração", 8: "Engenharia"}
KEYBOARD_ORDER = ([f"CheckBox{n}" for n in range(1, 81) if n != 58]
                  + ["BitBtn1", "BitBtn2", "CheckBox58"])
# The page lays the statements out in keyboard order: 41 above 42, and 58 closing the
# third column.
STATEMENT_ORDER = [name for name in KEYBOARD_ORDER if name.startswith("CheckBox")]
COLUMNS = [STATEMENT_ORDER[:27], STATEMENT_ORDER[27:54], STATEMENT_ORDER[54:]]
MOTTO = "O fracasso é o sucesso quando aprendemos com ele."
MEMO_VALUES = ("return ['Memo1', 'Memo2', 'Memo3'].map(id => "
               "document.getElementById(id).textContent)")
RECT = """const r = document.querySelector(arguments[0]).getBoundingClientRect();
          return [r.left, r.top, r.width, r.height];"""
# WCAG 2.2's text spacing (1.4.12), as its bookmarklets apply it; a sheet of the script's,
# as the page's security policy takes no other.
TEXT_SPACING = """const sheet = new CSSStyleSheet();
    sheet.replaceSync('* { line-height: 1.5 !important; letter-spacing: .12em !important;' +
      ' word-spacing: .16em !important } p { margin-bottom: 2em !important }');
    document.adoptedStyleSheets = [sheet];
    return getComputedStyle(document.getElementById('Label1')).letterSpacing;"""
# What fails reflow, text spacing or target size in the window in front: a sideways
# scroll, a text cut off, two texts or targets overlapping, a target under 24 × 24 CSS
# pixels (44 × 44 under a coarse pointer).
LAYOUT_PROBLEMS = """
    const page = document.documentElement, problems = [];
    if (page.scrollWidth > page.clientWidth + 1)
      problems.push('scrolls sideways: ' + page.scrollWidth + ' > ' + page.clientWidth);
    const root = document.querySelector('dialog[open]') || document.getElementById('Form1');
    const name = (e) => e.id || e.htmlFor || e.getAttribute('aria-label') ||
      (e.parentElement.htmlFor + ' ' + e.localName);
    for (const e of root.querySelectorAll('label, button, .client>p, .memo, .caption, .statusbar'))
      if (e.scrollWidth > e.clientWidth + 1 || e.scrollHeight > e.clientHeight + 1)
        problems.push('cut off: ' + name(e));
    // A bar that stays on screen covers what scrolls under it.
    const parts = Array.from(root.querySelectorAll(
      'label>span, label>input, button, .client>p, .memo, .statusbar'), e => e)
      .filter(e => !e.closest('.buttons') ||
                   getComputedStyle(e.closest('.buttons')).position !== 'sticky')
      .map(e => [name(e), e.getBoundingClientRect()]);
    parts.forEach(([a, ra], i) => parts.slice(i + 1).forEach(([b, rb]) => {
      if (ra.left < rb.right - 0.5 && rb.left < ra.right - 0.5 && ra.top < rb.bottom - 0.5 &&
          rb.top < ra.bottom - 0.5) problems.push('overlap: ' + a + ' / ' + b);
    }));
    const least = matchMedia('(pointer: coarse)').matches ? 44 : 24;
    for (const e of root.querySelectorAll('label, button, .statusbar')) {
      const r = e.getBoundingClientRect();
      if (r.width < least - 0.5 || r.height < least - 0.5)
        problems.push('small target: ' + name(e) + ' ' + r.width + ' x ' + r.height);
    }
    return problems;"""
# Whether an element's middle, brought into view, is clear of the window.
CLEAR_OF_WINDOW = """const e = document.getElementById(arguments[0]);
    e.scrollIntoView({block: 'center'});
    const r = e.getBoundingClientRect(), w = document.getElementById(arguments[1])
      .getBoundingClientRect(), x = r.left + r.width / 2, y = r.top + r.height / 2;
    return x < w.left || x > w.right || y < w.top || y > w.bottom;"""
# The statements as the eye meets them: column by column, top to bottom.
SEEN_ORDER = """const rows = Array.from(document.querySelectorAll('#Form1 label'), l => {
      const r = l.getBoundingClientRect(); return [l.htmlFor, r.left, r.top]; });
    const lefts = [...new Set(rows.map(r => Math.round(r[1])))].sort((a, b) => a - b);
    return rows.map(r => [lefts.indexOf(Math.round(r[1])), r[2], r[0]])
      .sort((a, b) => a[0] - b[0] || a[1] - b[1]).map(r => r[2]);"""


class PageCase(unittest.TestCase):
    """One browser and one server for the class; the page opened afresh for each case."""

    width, height, phone = 1280, 800, False

    @classmethod
    def setUpClass(cls):
        cls.server = SiteServer(SITE)
        try:
            cls.browser = ENGINES[ENGINE](cls.width, cls.height, cls.phone)
        except BaseException:
            cls.server.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()

    def setUp(self):
        self.open()

    def open(self):
        self.browser.open(self.server.url)
        self.wait_ready()

    def wait_ready(self):
        wait_until(lambda: self.js("return document.documentElement.dataset.rules") == "ready",
                   "the rules module")

    def js(self, script, *args):
        return self.browser.js(script, *args)

    def focused(self):
        return self.js("return document.activeElement.id")

    def checked(self, n):
        return self.js(f"return document.getElementById('CheckBox{n}').checked")

    def open_dialogs(self):
        return self.js("return Array.from(document.querySelectorAll('dialog[open]'), d => d.id)")

    def result(self):
        self.browser.click("BitBtn1")
        wait_until(lambda: self.open_dialogs() == ["Form2"], "the result window")
        wait_until(lambda: self.js("return document.activeElement.closest('#Form2')"),
                   "the focus in the result window")
        return self.js(MEMO_VALUES)

    def close_result(self):
        self.js("document.getElementById('Button1').focus()")
        self.browser.keys("Enter")
        wait_until(lambda: not self.open_dialogs(), "the result window to close")

    def tick(self, *numbers):
        for n in numbers:
            self.browser.click(f"CheckBox{n}")

    def viewport(self, width, height, scale=1):
        """The page's size in CSS pixels; a scale of 4 is a 400 % zoom."""
        if self.browser.name == "chromium":
            self.browser.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": scale,
                "mobile": self.phone})
        elif self.browser.name == "firefox":
            # Its window is never narrower than about 450 px: a zoom makes the page narrower.
            scale = max(scale, 2 if width < 450 else 1)
            self.browser.zoom(scale)
            self.browser.size(width * scale, height * scale)
        elif width < 450:
            raise unittest.SkipTest("WebKitGTK's window is never narrower than about 450 px")
        else:
            self.browser.size(width, height)
        wait_until(lambda: abs(self.js("return innerWidth") - width) <= 2,
                   f"a page {width} px wide")
        # The resize's own handlers have run.
        self.next_frame()

    def next_frame(self):
        """Returns once the page has drawn a frame of what it holds now: the second
        animation frame from here comes after the first one's paint."""
        self.js("return new Promise(done => requestAnimationFrame(() => "
                "requestAnimationFrame(() => done(true))))")

    def colours(self, scheme):
        """The system's light or dark colours, or forced colours (Chromium alone)."""
        if scheme == "forced":
            if self.browser.name != "chromium":
                raise unittest.SkipTest(f"{self.browser.name} emulates no forced colours")
            self.browser.cdp("Emulation.setEmulatedMedia", {
                "features": [{"name": "forced-colors", "value": "active"}]})
            self.addCleanup(self.browser.cdp, "Emulation.setEmulatedMedia", {"features": []})
        else:
            self.browser.colour_scheme(scheme)
            self.addCleanup(self.browser.colour_scheme, "light")

    def ring(self, element_id):
        """The focus ring around an element, from the screen's pixels: on each side, out
        from its middle, the widest run of pixels at 3:1 or more against the window's face
        just outside the element, in CSS pixels. Each look waits for a frame drawn since
        the focus moved: WebKitGTK's screenshot is the last frame it drew, which on a
        loaded machine may still be one from before. A ring too thin is looked at again
        until the step's deadline."""
        deadline = time.monotonic() + STEP_LIMIT
        while True:
            self.next_frame()
            widths = self.ring_once(element_id)
            if min(widths.values()) >= 2 or time.monotonic() > deadline:
                return widths

    def ring_once(self, element_id):
        pixels = decode_png(self.browser.screenshot())
        ratio = self.js("return devicePixelRatio")
        left, top, width, height = (v * ratio for v in self.js(RECT, "#" + element_id))
        middle_x, middle_y = round(left + width / 2), round(top + height / 2)
        steps = range(round(ratio), round(8 * ratio))
        sides = {"left": [(round(left) - 1 - d, middle_y) for d in steps],
                 "right": [(round(left + width) + d, middle_y) for d in steps],
                 "top": [(middle_x, round(top) - 1 - d) for d in steps],
                 "bottom": [(middle_x, round(top + height) + d) for d in steps]}
        widths = {}
        for side, points in sides.items():
            face = pixels[points[0][1]][points[0][0]]
            run = best = 0
            for x, y in points:
                run = run + 1 if contrast(pixels[y][x], face) >= 3 else 0
                best = max(best, run)
            widths[side] = best / ratio
        return widths

    def assert_layout_sound(self, what):
        """Reflow, text spacing and target sizes, in the questionnaire and the result."""
        self.js("[2, 15, 12, 5].forEach(n => document.getElementById('CheckBox' + n).click())")
        for spacing in (False, True):
            if spacing:
                self.assertNotEqual(self.js(TEXT_SPACING), "normal")
            with self.subTest(what, spacing=spacing):
                self.assertEqual(self.js(LAYOUT_PROBLEMS), [])
                self.result()
                self.assertEqual(self.js(LAYOUT_PROBLEMS), [])
                self.close_result()
        self.js("document.adoptedStyleSheets = []")


class DesktopPage(PageCase):
    def test_keeps_the_designs_arrangement_with_the_statements_in_keyboard_order(self):
        self.assertTrue(self.js("return matchMedia(document.body.dataset.design).matches"))
        self.assertEqual(self.js("return document.querySelectorAll('input[type=checkbox]').length"), 80)
        client = self.js(RECT, "#Form1>.client")
        page = self.js("return [innerWidth, innerHeight]")
        self.assertAlmostEqual(client[0] + client[2] / 2, page[0] / 2, delta=8)
        for column, names in enumerate(COLUMNS):
            with self.subTest(f"column {column + 1}"):
                rects = [self.js(RECT, f"[for={name}]") for name in names]
                self.assertEqual(len({round(r[0]) for r in rects}), 1)
                self.assertEqual([r[1] for r in rects], sorted(r[1] for r in rects))
                if column:
                    self.assertGreater(rects[0][0], previous + 100)
                previous = rects[0][0]
        # The buttons at the top right, above the statements; the status bar at the foot.
        first = self.js(RECT, "[for=CheckBox1]")
        third = self.js(RECT, "[for=CheckBox55]")
        for button in ("#BitBtn1", "#BitBtn2"):
            left, top, width, height = self.js(RECT, button)
            self.assertGreaterEqual(left, third[0])
            self.assertLessEqual(top + height, first[1] + 0.5)
        self.assertLess(self.js(RECT, "#BitBtn1")[0], self.js(RECT, "#BitBtn2")[0])
        bar = self.js(RECT, "#stb1")
        self.assertAlmostEqual(bar[1] + bar[3], client[1] + client[3], delta=1)
        self.assertGreaterEqual(bar[1], self.js(RECT, "[for=CheckBox27]")[1])
        # The browser's own text size, not the design's pixels.
        self.assertEqual(self.js("return getComputedStyle(document.querySelector("
                                 "'[for=CheckBox1]')).fontSize"), "16px")

    def test_what_is_seen_read_and_reached_by_tab_is_one_order(self):
        self.assertEqual(self.js(SEEN_ORDER), STATEMENT_ORDER)
        self.assertEqual(self.js("return Array.from(document.querySelectorAll("
                                 "'#Form1 label'), l => l.htmlFor)"), STATEMENT_ORDER)

    def test_reflows_and_takes_text_spacing_from_320_pixels_to_1920(self):
        self.addCleanup(self.viewport, self.width, self.height)
        for width, height, scale in ((320, 640, 1), (320, 200, 4), (959, 700, 1), (960, 700, 1),
                                     (1024, 768, 1), (1280, 800, 1), (1366, 768, 1),
                                     (1920, 1080, 1)):
            if self.browser.name == "webkit" and width < 450:
                continue  # its window is never narrower than about 450 px
            self.viewport(width, height, scale)
            self.assert_layout_sound(f"{width} x {height} at {scale * 100} %")

    def test_the_status_bar_is_the_last_stop_and_enter_or_space_there_shows_the_motto(self):
        for key in ("Enter", "Space"):
            with self.subTest(key):
                self.js("document.getElementById('CheckBox58').focus()")
                self.browser.keys("Tab")
                self.assertEqual(self.focused(), "stb1")
                self.browser.keys(key)
                wait_until(lambda: self.focused() == "MottoBoxOK", "the motto box")
                self.assertEqual(self.open_dialogs(), ["MottoBox"])
                self.browser.keys("Escape")
                wait_until(lambda: not self.open_dialogs(), "the motto box to close")
                wait_until(lambda: self.focused() == "stb1", "the focus back on the status bar")
        self.assertFalse(any(self.checked(n) for n in range(1, 81)))

    def test_the_credit_line_stands_still_while_the_status_bar_is_focused(self):
        still = """const bar = document.getElementById('stb1');
            return [getComputedStyle(bar.querySelector('.line')).opacity,
                    ...Array.from(bar.querySelectorAll('[id]'),
                                  e => getComputedStyle(e).visibility)];"""
        self.assertEqual(self.js(still), ["0", "visible", "visible"])
        self.js("document.getElementById('stb1').focus()")
        self.assertEqual(self.js(still), ["1", "hidden", "hidden"])
        self.js("document.getElementById('stb1').blur()")
        self.assertEqual(self.js(still), ["0", "visible", "visible"])

    def test_tab_and_shift_tab_go_round_the_result_window(self):
        self.result()
        self.assertEqual(self.focused(), "Memo1")
        seen = []
        for _ in range(4):
            self.browser.keys("Tab")
            seen.append(self.focused())
        self.assertEqual(seen, ["Memo2", "Memo3", "Button1", "Memo1"])
        if self.browser.name == "webkit":
            return  # WebKitWebDriver sends Tab with Shift held as an unidentified key
        self.browser.keys("Shift+Tab")
        self.assertEqual(self.focused(), "Button1")
        self.assertEqual(self.open_dialogs(), ["Form2"])

    def test_the_control_that_takes_the_keys_shows_a_ring_at_each_opening_and_tab(self):
        """2 CSS px at 3:1 or more on every side, on the black boxes too, whether the
        window was opened by a click, by a key or after "OK"."""
        self.addCleanup(self.viewport, self.width, self.height)
        for (width, height), scheme in itertools.product(((1280, 800), (390, 844)),
                                                         ("light", "dark", "forced")):
            with self.subTest(f"{width}x{height}", colours=scheme):
                self.colours(scheme)
                self.viewport(width, height)
                self.open()
                self.tick(1)
                rings = []

                def seen(how):
                    rings.append((how, self.focused(), self.ring(self.focused())))

                self.browser.click("BitBtn1")
                wait_until(lambda: self.focused() == "Memo1", "the first box's focus")
                seen("a click on Resultado")
                for _ in range(3):
                    self.browser.keys("Tab")
                    seen("Tab")
                self.browser.keys("Enter")
                wait_until(lambda: not self.open_dialogs(), "OK to close the window")
                self.browser.keys("Enter")
                wait_until(lambda: self.focused() == "Button1", "the focus back on OK")
                seen("Enter after OK")
                self.browser.keys("Tab")
                seen("Tab from OK")
                self.browser.keys("Escape")
                self.browser.double_click("stb1")
                wait_until(lambda: self.focused() == "MottoBoxOK", "the motto box")
                seen("a double click on the status bar")
                self.browser.keys("Enter")
                faint = [ring for ring in rings if min(ring[2].values()) < 2]
                self.assertEqual(faint, [])

    def test_starts_on_statement_1_and_follows_the_design_keyboard_order(self):
        wait_until(lambda: self.focused() == "CheckBox1", "the focus on statement 1")
        self.assertEqual(self.js("""return Array.from(document.querySelectorAll(
            '#Form1 input, #Form1 button'), e => e.id)"""), KEYBOARD_ORDER)
        self.browser.keys("Tab")
        self.assertEqual(self.focused(), "CheckBox2")

    def test_space_ticks_enter_shows_the_result_and_ok_closes_it(self):
        wait_until(lambda: self.focused() == "CheckBox1", "the focus on statement 1")
        self.browser.keys("Space")
        self.assertTrue(self.checked(1))
        self.browser.keys("Enter")
        wait_until(lambda: self.focused() == "Memo1", "the result window")
        self.assertIn(AREA_WORDS[4], self.js(MEMO_VALUES)[0])
        self.browser.keys("Enter")  # kept by the text box, which has the keys
        self.assertEqual(self.open_dialogs(), ["Form2"])
        self.browser.keys("Tab", "Tab", "Tab")
        self.assertEqual(self.focused(), "Button1")
        self.browser.keys("Enter")
        wait_until(lambda: not self.open_dialogs(), "OK to close the result window")
        self.assertEqual(self.js(MEMO_VALUES), ["", "", ""])
        self.assertTrue(self.checked(1))
        wait_until(lambda: self.focused() == "CheckBox1", "the focus back on statement 1")
        # The next opening gives the focus back to OK, where it was.
        self.browser.keys("Enter")
        wait_until(lambda: self.focused() == "Button1", "the result window again")
        self.assertEqual([v.count("\n") for v in self.js(MEMO_VALUES)], [0, 0, 0])
        self.browser.keys("Tab")
        self.assertEqual(self.focused(), "Memo1")

    def test_at_400_percent_no_focus_is_under_the_buttons(self):
        """A 1280 x 1024 screen zoomed to 400 %: the first focus, and each later one, stand
        whole in the page and clear of the buttons' row."""
        if self.browser.name != "chromium":
            # The page must load at that size: Firefox's zoom does not outlast a load under
            # Marionette, and WebKitGTK's window is never narrower than about 450 px.
            raise unittest.SkipTest("a first load at 400 % needs Chromium's device metrics")
        self.viewport(320, 256, 4)
        self.addCleanup(self.viewport, self.width, self.height)
        self.open()
        wait_until(lambda: self.focused() == "CheckBox1", "the focus on statement 1")
        for step in range(4):
            with self.subTest(self.focused()):
                _, top, _, height = self.js(RECT, f"[for={self.focused()}]")
                _, bar, _, _ = self.js(RECT, "#Form1Buttons")
                self.assertGreaterEqual(top, -0.5)
                self.assertLessEqual(top + height, bar + 0.5)
            self.browser.keys("Tab")

    def test_check_boxes_stand_on_whole_pixels_with_sharp_edges(self):
        """A box of a fractional size, or at a fractional place in its window, is drawn
        with blurred edges: two faint lines, not one."""
        boxes = """const window = document.getElementById('Form1').getBoundingClientRect();
            return Array.from(document.querySelectorAll('#Form1 input[type=checkbox]'), c => {
              const r = c.getBoundingClientRect();
              return [c.id, r.left, r.top, r.width, r.height, r.top - window.top]; });"""
        self.addCleanup(self.viewport, self.width, self.height)
        for width, height in ((1280, 1024), (1920, 1080), (640, 800)):
            self.viewport(width, height)
            for name, _, _, box_width, box_height, top in self.js(boxes):
                with self.subTest(f"{width} x {height}", box=name):
                    for length in (box_width, box_height, top):
                        self.assertAlmostEqual(length, round(length), delta=0.02)
        self.viewport(1280, 1024)
        pixels = decode_png(self.browser.screenshot())
        # A screenshot of the page's own pixels: one per CSS pixel, the scroll bar aside.
        self.assertEqual(self.js("return devicePixelRatio"), 1)
        self.assertLessEqual(abs(len(pixels[0]) - self.js("return innerWidth")), 20)
        for name, left, top, box_width, box_height, _ in self.js(boxes):
            if top + box_height > len(pixels) - 2:
                continue
            edges = {"left": [(round(left) + dx, round(top + box_height / 2)) for dx in (-1, 0, 1)],
                     "right": [(round(left + box_width) + dx, round(top + box_height / 2))
                               for dx in (-2, -1, 0)],
                     "top": [(round(left + box_width / 2), round(top) + dy) for dy in (-1, 0, 1)],
                     "bottom": [(round(left + box_width / 2), round(top + box_height) + dy)
                                for dy in (-2, -1, 0)]}
            window = pixels[round(top) - 3][round(left) - 3]
            for side, points in edges.items():
                with self.subTest(box=name, side=side):
                    self.assertGreaterEqual(max(contrast(pixels[y][x], window) for x, y in points), 3)

    def test_a_key_pressed_as_a_window_opens_acts_as_on_the_desktop(self):
        """A key pressed at once goes to the control the window opens on: Tab from the
        first box reaches the second; and Enter is the motto box's OK."""
        self.tick(1)
        self.browser.click("BitBtn1")
        wait_until(lambda: self.open_dialogs() == ["Form2"], "the result window")
        self.browser.keys("Tab")
        self.assertEqual(self.focused(), "Memo2")
        self.close_result()
        self.browser.double_click("stb1")
        wait_until(lambda: self.open_dialogs() == ["MottoBox"], "the motto box")
        self.browser.keys("Enter")
        wait_until(lambda: not self.open_dialogs(), "Enter to close the motto box")

    def test_escape_clears_and_enter_on_a_button_presses_that_button(self):
        self.tick(3, 30)
        self.browser.keys("Escape")
        self.assertEqual([self.checked(3), self.checked(30)], [False, False])
        self.tick(3)
        self.js("document.getElementById('BitBtn2').focus()")
        self.browser.keys("Enter")
        self.assertFalse(self.checked(3))
        self.assertEqual(self.open_dialogs(), [])

    def test_ranks_by_distinct_scores_with_ties_to_the_lowest_area(self):
        cases = {
            "three areas": ({8: 3, 2: 2, 5: 1}, [8, 2, 5]),
            "a tie at the top": ({4: 2, 6: 2, 1: 1}, [4, 1, None]),
            "nothing ticked": ({}, [None, None, None]),
        }
        for name, (scores, ranks) in cases.items():
            with self.subTest(name):
                for area, score in scores.items():
                    self.tick(*AREA_STATEMENTS[area][:score])
                memos = self.result()
                for memo, area in zip(memos, ranks):
                    if area is None:
                        self.assertEqual(memo, "")
                    else:
                        self.assertIn(AREA_WORDS[area], memo)
                        self.assertEqual(memo.count("\n"), 0)
                self.close_result()
                self.browser.click("BitBtn2")

    def test_the_close_box_escape_and_the_platforms_cancel_keep_the_lines(self):
        self.tick(7)
        first = self.result()[0]
        self.browser.keys("Escape")
        wait_until(lambda: not self.open_dialogs(), "Escape to close the result window")
        self.assertEqual(self.result()[0], first + "\n" + first)
        self.js("document.querySelector('#Form2 .close').click()")
        wait_until(lambda: not self.open_dialogs(), "the close box")
        self.assertEqual(self.js(MEMO_VALUES)[0], first + "\n" + first)
        # A phone's back gesture, say, which cancels the window as Escape does.
        self.assertEqual(self.result()[0], "\n".join([first] * 3))
        self.js("Form2.dispatchEvent(new Event('cancel', {cancelable: true}))")
        wait_until(lambda: not self.open_dialogs(), "the platform's cancel")
        self.assertEqual(self.js(MEMO_VALUES)[0], "\n".join([first] * 3))

    def test_counts_a_tick_made_before_the_rules_arrive_once(self):
        # A server of its own: an origin whose worker has kept nothing yet.
        server = SiteServer(SITE)
        self.addCleanup(server.stop)
        server.wasm_gate.clear()
        try:
            self.browser.open(server.url)
            wait_until(lambda: self.js("return document.getElementById('CheckBox7') !== null"),
                       "the page")
            self.tick(7)
            self.assertNotEqual(self.js("return document.documentElement.dataset.rules"), "ready")
        finally:
            server.wasm_gate.set()
        self.wait_ready()
        self.assertIn(AREA_WORDS[1], self.result()[0])
        self.close_result()
        self.browser.click("BitBtn2")
        self.assertEqual(self.result(), ["", "", ""])

    def test_types_the_credits_and_gives_readers_the_whole_line(self):
        spoken = self.js("return document.querySelector('#stb1 .line').textContent")
        self.assertTrue(spoken.startswith("Produzido por: "))
        credits, _, contact = spoken[len("Produzido por: "):].partition(" E-mail ")
        self.assertTrue(contact)
        self.assertEqual(self.js("""return Array.from(document.querySelectorAll('#stb1 [id]'),
            e => e.getAttribute('aria-hidden'))"""), ["true", "true"])
        panels = "return [stb1Panel0.textContent, stb1Panel1.textContent]"
        typed = wait_until(lambda: self.js(panels)[1], "the first character", 2)
        self.assertTrue(credits.startswith(typed))
        label, typed = wait_until(lambda: (lambda p: p[0] == "E-mail" and p)(self.js(panels)),
                                  "the contact phase", 8)
        self.assertTrue(contact.startswith(typed))

    def test_a_double_click_on_the_status_bar_shows_the_motto(self):
        wait_until(lambda: self.focused() == "CheckBox1", "the focus on statement 1")
        for key in ("Enter", "Escape"):
            with self.subTest(key):
                self.browser.double_click("stb1")
                wait_until(lambda: self.focused() == "MottoBoxOK", "the motto box")
                self.assertEqual(self.open_dialogs(), ["MottoBox"])
                self.assertEqual(self.js("return MottoBoxText.textContent"), MOTTO)
                typed = self.js("return stb1Panel1.textContent")
                wait_until(lambda: self.js("return stb1Panel1.textContent") != typed,
                           "the typing behind the box")
                self.browser.keys(key)
                wait_until(lambda: not self.open_dialogs(), "the motto box to close")
                # The status bar takes no focus: it comes back to where it was.
                wait_until(lambda: self.focused() == "CheckBox1", "the focus back on statement 1")

    def test_nothing_beneath_an_open_window_is_reached_by_pointer_keys_or_readers(self):
        """Both windows are modal: a real click on a statement or a button beneath does
        nothing, Tab stays in the window, and readers are given none of the page beneath
        (WebKitGTK's driver gives the roles it would have, inert or not)."""
        self.tick(1)
        for window, opening in (("Form2", lambda: self.browser.click("BitBtn1")),
                                ("MottoBox", lambda: self.browser.double_click("stb1"))):
            with self.subTest(window):
                opening()
                wait_until(lambda: self.open_dialogs() == [window], "the window")
                # Clicks where the window does not stand: nothing beneath may take them.
                clear = [name for name in ("CheckBox2", "CheckBox40", "CheckBox80", "BitBtn2",
                                           "stb1") if self.js(CLEAR_OF_WINDOW, name, window)]
                self.assertGreaterEqual(len(clear), 2, clear)
                for beneath in clear:
                    self.browser.pointer_clicks("#" + beneath)
                self.assertEqual([self.checked(n) for n in (1, 2)], [True, False])
                self.assertEqual(self.open_dialogs(), [window])
                for _ in range(6):
                    self.browser.keys("Tab")
                    self.assertTrue(self.js(f"return {window}.contains(document.activeElement)"))
                if self.browser.name != "webkit":
                    self.assertEqual({self.browser.role(name) for name in
                                      ("CheckBox1", "CheckBox58", "BitBtn1", "stb1")}, {"none"})
                self.browser.keys("Escape")
                wait_until(lambda: not self.open_dialogs(), "Escape to close the window")
            self.js("document.querySelector('dialog[open]')?.close()")
        self.assertEqual(self.browser.role("CheckBox2"), "checkbox")

    def test_a_double_click_soon_after_another_shows_the_motto_again(self):
        """Browsers count the clicks of a double click that closely follows another as a
        third and a fourth, with no double click; the desktop counts a second one."""
        for round_ in range(3):
            with self.subTest(round=round_):
                self.browser.double_click("stb1")
                wait_until(lambda: self.focused() == "MottoBoxOK", "the motto box")
                self.browser.keys("Enter")
                wait_until(lambda: not self.open_dialogs(), "the motto box to close")

    def test_asks_before_leaving_only_while_a_statement_is_ticked(self):
        leave = """const event = new Event('beforeunload', {cancelable: true});
                   dispatchEvent(event); return event.defaultPrevented;"""
        self.assertFalse(self.js(leave))
        self.tick(1)
        self.assertTrue(self.js(leave))
        self.browser.click("BitBtn2")
        self.assertFalse(self.js(leave))


class PhonePage(PageCase):
    width, height, phone = 390, 844, True

    def tick(self, *numbers):
        # As a finger does: on a row in view, not one under the buttons' bar.
        for n in numbers:
            self.js(f"document.getElementById('CheckBox{n}').scrollIntoView({{block: 'center'}})")
            self.browser.click(f"CheckBox{n}")

    def test_a_focused_statement_is_never_under_the_buttons(self):
        for n in (27, 57, 80):
            self.js(f"scrollTo(0, 0); document.getElementById('CheckBox{n}').focus()")
            _, top, _, height = self.js(RECT, f"[for=CheckBox{n}]")
            _, bar, _, _ = self.js(RECT, "#Form1Buttons")
            self.assertLessEqual(top + height, bar + 0.5, f"statement {n}")

    def rows(self):
        return self.js("""return Array.from(document.querySelectorAll('#Form1 label'), l => {
            const r = l.getBoundingClientRect();
            return [l.htmlFor, r.left, r.top, r.right, r.height,
                    parseFloat(getComputedStyle(l).fontSize), l.scrollWidth > l.clientWidth + 1];
        })""")

    def assert_one_column(self):
        self.assertFalse(self.js("return matchMedia(document.body.dataset.design).matches"))
        width = self.js("return document.documentElement.clientWidth")
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), width)
        rows = self.rows()
        self.assertEqual([row[0] for row in sorted(rows, key=lambda row: row[2])], STATEMENT_ORDER)
        for name, left, _, right, height, font, clipped in rows:
            with self.subTest(name):
                self.assertGreaterEqual(height, 44)
                self.assertGreaterEqual(font, 16)
                self.assertGreaterEqual(left, 0)
                self.assertLessEqual(right, width + 0.5)
                self.assertFalse(clipped)

    def assert_buttons_in_reach(self):
        for where in ("0", "document.documentElement.scrollHeight / 2",
                      "document.documentElement.scrollHeight"):
            self.js(f"scrollTo(0, {where})")
            for button in ("BitBtn1", "BitBtn2"):
                left, top, width, height = self.js(RECT, "#" + button)
                self.assertGreaterEqual(top, 0)
                self.assertLessEqual(top + height, self.js("return innerHeight") + 0.5)
                self.assertGreaterEqual(height, 44)

    def test_is_one_column_of_finger_sized_rows_in_reading_order(self):
        self.assert_one_column()
        self.assert_buttons_in_reach()

    def test_shows_the_result_within_the_width_and_ok_in_reach(self):
        self.tick(2, 15, 12, 5)
        memos = self.result()
        self.assertIn(AREA_WORDS[8], memos[0])
        width = self.js("return document.documentElement.clientWidth")
        for memo in ("#Memo1", "#Memo2", "#Memo3"):
            left, _, memo_width, _ = self.js(RECT, memo)
            self.assertLessEqual(left + memo_width, width + 0.5)
            self.assertLessEqual(self.js(f"const m = document.querySelector('{memo}');"
                                         "return m.scrollHeight - m.clientHeight"), 1)
        self.js("Button1.scrollIntoView()")
        _, top, _, height = self.js(RECT, "#Button1")
        self.assertLessEqual(top + height, self.js("return innerHeight") + 0.5)
        self.browser.click("Button1")
        wait_until(lambda: not self.open_dialogs(), "OK")
        self.assertTrue(all(self.checked(n) for n in (2, 15, 12, 5)))

    def test_keeps_the_ticks_when_turned_sideways(self):
        self.tick(80)
        self.addCleanup(self.turn, 390, 844)
        self.turn(844, 390)
        self.assertTrue(self.checked(80))
        self.assert_one_column()
        self.assert_buttons_in_reach()
        self.assertIn(AREA_WORDS[6], self.result()[0])
        # "OK" stays on the short screen, wherever the window is scrolled.
        for where in ("0", "Form2.scrollHeight"):
            self.js(f"Form2.scrollTo(0, {where})")
            _, top, _, height = self.js(RECT, "#Button1")
            self.assertGreaterEqual(top, 0)
            self.assertLessEqual(top + height, self.js("return innerHeight") + 0.5)
        self.close_result()

    def turn(self, width, height):
        if self.browser.name == "chromium":
            self.browser.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": 3, "mobile": True})
        else:
            self.browser.size(width, height)
        # Some browsers keep a window wider than a phone: the turn is its orientation.
        wait_until(lambda: self.js("return innerWidth > innerHeight") == (width > height),
                   "the turn")

    @unittest.skipUnless(ENGINE == "chromium", "touches are sent through Chromium's DevTools")
    def test_a_tap_ticks_one_statement_and_a_swipe_none(self):
        def touch(kind, x, y):
            points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
            self.browser.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

        def ticked():
            return self.js("return document.querySelectorAll('#Form1 input:checked').length")

        left, top, width, height = self.js(RECT, "[for=CheckBox3]")
        touch("touchStart", left + width / 2, top + height / 2)
        touch("touchEnd", 0, 0)
        wait_until(lambda: self.checked(3), "the tap")
        self.assertEqual(ticked(), 1)
        y = 600
        touch("touchStart", 200, y)
        for step in range(1, 11):
            touch("touchMove", 200, y - 30 * step)
        touch("touchEnd", 0, 0)
        self.assertEqual(ticked(), 1)


@unittest.skipUnless(ENGINE == "chromium", "touch is emulated through Chromium's DevTools")
class TabletPage(PageCase):
    """A touch tablet: held upright, one column of finger-sized rows; turned sideways, it
    has room for the design, with targets a finger can take."""

    width, height, phone = 820, 1180, True

    def test_gives_a_finger_targets_of_44_pixels_either_way_up(self):
        self.addCleanup(self.viewport, self.width, self.height)
        for way, (width, height), design in (("upright", (820, 1180), False),
                                             ("sideways", (1180, 820), True)):
            with self.subTest(way):
                # Turned, not opened anew: Chromium's driver sets its own size again on
                # each page it opens.
                self.viewport(width, height)
                self.browser.click("BitBtn2")
                self.assertTrue(self.js("return matchMedia('(pointer: coarse)').matches"))
                self.assertEqual(
                    self.js("return matchMedia(document.body.dataset.design).matches"), design)
                self.assert_layout_sound(way)


@unittest.skipUnless(ENGINE == "chromium", "Chromium's DevTools")
class ChromiumOnly(PageCase):
    def ax_nodes(self):
        return self.browser.cdp("Accessibility.getFullAXTree", {})["nodes"]

    def named(self, role):
        return [n.get("name", {}).get("value") for n in self.ax_nodes()
                if n.get("role", {}).get("value") == role and not n.get("ignored")]

    def test_readers_get_native_controls_named_by_their_texts(self):
        boxes = self.named("checkbox")
        self.assertEqual(len(boxes), 80)
        self.assertIn("Resumo das principais notícias do ano", boxes)
        self.assertEqual(sorted(self.named("button")), sorted(
            ["Resultado", "Limpar", self.js("return document.querySelector('#stb1 .line')"
                                            ".textContent")]))
        self.tick(1)
        self.result()
        self.assertIn("Resultado", self.named("dialog"))
        # The window alone: nothing of the page beneath it.
        self.assertEqual(self.named("checkbox"), [])
        self.assertEqual(self.named("button"), ["Fechar", "OK"])
        self.assertEqual(self.named("textbox"), ["1ª área de interesse", "2ª área de interesse",
                                                 "3ª área de interesse"])
        self.close_result()
        self.browser.double_click("stb1")
        wait_until(lambda: self.open_dialogs() == ["MottoBox"], "the motto box")
        self.assertEqual([self.named("checkbox"), self.named("button")], [[], ["OK"]])

    def test_holds_still_as_it_arrives_in_pieces(self):
        """A slow connection: the page comes a piece at a time and is painted as it comes;
        what is painted never moves (Chromium records each shift of the layout)."""
        server = SiteServer(SITE, pieces=True)
        self.addCleanup(server.stop)
        self.addCleanup(self.viewport, self.width, self.height)
        shifts = """const done = arguments[arguments.length - 1];
            new PerformanceObserver((list, observer) => { observer.disconnect();
              done(list.getEntries().map(e => e.value)); })
              .observe({type: 'layout-shift', buffered: true});
            requestAnimationFrame(() => requestAnimationFrame(() => done([])));"""
        for width, height in ((1280, 800), (390, 844)):
            with self.subTest(f"{width}x{height}"):
                self.viewport(width, height)
                self.browser.open(server.url)
                self.wait_ready()
                self.assertEqual(self.browser.driver.execute_async_script(shifts), [])

    @unittest.skipUnless(os.environ.get("AXE"), "AXE names axe.min.js")
    def test_axe_finds_nothing_on_either_arrangement_or_in_the_windows(self):
        with open(os.environ["AXE"], encoding="utf-8") as source:
            axe = source.read()
        run = """const done = arguments[arguments.length - 1];
                 axe.run(document).then(r => done(r.violations.map(v => v.id + ': ' +
                   v.nodes.map(n => n.target.join(' ')).join(', '))));"""
        self.addCleanup(self.browser.cdp, "Emulation.clearDeviceMetricsOverride", {})
        for width, height in ((1280, 800), (390, 844)):
            with self.subTest(f"{width}x{height}"):
                self.browser.cdp("Emulation.setDeviceMetricsOverride", {
                    "width": width, "height": height, "deviceScaleFactor": 1,
                    "mobile": width < 800})
                self.open()
                self.js(axe)
                self.assertEqual(self.browser.driver.execute_async_script(run), [])
                self.tick(1)
                self.result()
                self.assertEqual(self.browser.driver.execute_async_script(run), [])

    def test_keeps_one_column_640_pixels_wide_on_a_dense_screen(self):
        self.addCleanup(self.browser.cdp, "Emulation.clearDeviceMetricsOverride", {})
        self.browser.cdp("Emulation.setDeviceMetricsOverride", {
            "width": 640, "height": 600, "deviceScaleFactor": 2, "mobile": False})
        self.assertFalse(self.js("return matchMedia(document.body.dataset.design).matches"))
        self.assertLessEqual(self.js("return document.documentElement.scrollWidth"), 640)

    def media(self, *features, **kind):
        self.browser.cdp("Emulation.setEmulatedMedia", {
            **kind, "features": [{"name": n, "value": v} for n, v in features]})
        self.addCleanup(self.browser.cdp, "Emulation.setEmulatedMedia", {"features": []})

    def test_the_credit_line_stands_whole_and_still_with_reduced_motion(self):
        self.media(("prefers-reduced-motion", "reduce"))
        seen = """const bar = document.getElementById('stb1');
            return Array.from(bar.children).filter(e => getComputedStyle(e).visibility ===
              'visible' && getComputedStyle(e).opacity === '1').map(e => e.textContent);"""
        line = self.js("return document.querySelector('#stb1 .line').textContent")
        typed = self.js("return stb1Panel1.textContent")
        wait_until(lambda: self.js("return stb1Panel1.textContent") != typed, "a tick")
        self.assertEqual(self.js(seen), [line])

    def test_prints_the_result_window_alone_in_black_on_white(self):
        # Browsers leave backgrounds off paper: each text against white.
        colours = """return Array.from(document.querySelectorAll(arguments[0]), e =>
            getComputedStyle(e).color.match(/[\\d.]+/g).slice(0, 3).map(Number));"""
        self.tick(2, 15, 12)
        self.media(media="print")
        self.assertTrue(self.js("return matchMedia('print').matches"))
        self.assertFalse(self.js("return getComputedStyle(Form1).display === 'none'"))
        self.result()
        self.assertEqual(self.js("return getComputedStyle(Form1).display"), "none")
        ratios = [contrast(colour, (255, 255, 255))
                  for colour in self.js(colours, "#Form2 .memo, #Form2 p, #Button1")]
        self.assertEqual(len(ratios), 6)
        for ratio in ratios:
            self.assertGreaterEqual(ratio, 7)
        self.assertIn(AREA_WORDS[8], self.js(MEMO_VALUES)[0])

    def test_reflows_with_the_browsers_text_at_double_size(self):
        self.browser.cdp("Page.setFontSizes", {"fontSizes": {"standard": 32}})
        self.addCleanup(self.browser.cdp, "Page.setFontSizes", {"fontSizes": {"standard": 16}})
        self.addCleanup(self.viewport, self.width, self.height)
        for width, height in ((1280, 800), (1920, 1080), (640, 800)):
            with self.subTest(f"{width} x {height}"):
                self.viewport(width, height)
                self.open()
                self.assertEqual(self.js("return getComputedStyle(document.querySelector("
                                         "'[for=CheckBox1]')).fontSize"), "32px")
                self.assert_layout_sound(f"{width} x {height} at double text")

    def test_takes_the_systems_colours_in_forced_colours_mode(self):
        colour = "return getComputedStyle(document.getElementById('Memo2')).color"
        self.assertEqual(self.js(colour), "rgb(0, 255, 0)")
        self.browser.cdp("Emulation.setEmulatedMedia", {
            "features": [{"name": "forced-colors", "value": "active"}]})
        try:
            self.assertTrue(self.js("return matchMedia('(forced-colors: active)').matches"))
            self.assertNotEqual(self.js(colour), "rgb(0, 255, 0)")
            self.tick(1)
            self.assertIn(AREA_WORDS[4], self.result()[0])
        finally:
            self.browser.cdp("Emulation.setEmulatedMedia", {"features": []})

    def test_a_first_visit_fetches_each_file_once_and_then_works_offline(self):
        # A fresh origin for this browser: a server of its own, on another port.
        server = SiteServer(SITE)
        try:
            self.browser.open(server.url)
            self.wait_ready()
            wait_until(lambda: self.js("return navigator.serviceWorker.controller !== null"),
                       "the service worker", 20)
            fetched = [(path, status) for path, status, _ in server.sent if status == 200]
            paths = [path for path, _ in fetched]
            self.assertEqual(sorted(set(paths)), sorted(paths), "a file fetched twice")
            self.assertLessEqual(sum(size for _, _, size in server.sent), 50_000)
        finally:
            server.stop()
        self.browser.open(server.url)
        self.wait_ready()
        self.assertEqual(self.js("return document.querySelectorAll('input').length"), 80)
        self.tick(7)
        self.assertIn(AREA_WORDS[1], self.result()[0])


    def test_keeps_nothing_but_its_cache_and_asks_nothing_of_other_hosts(self):
        self.tick(1)
        self.result()
        self.close_result()
        wait_until(lambda: self.js("return navigator.serviceWorker.controller !== null"),
                   "the service worker", 20)
        kept = self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            Promise.all([caches.keys(), indexedDB.databases()]).then(([names, bases]) => done({
              cookie: document.cookie, local: localStorage.length,
              session: sessionStorage.length, bases: bases.length, caches: names,
              hosts: [...new Set(performance.getEntriesByType('resource').map(
                e => new URL(e.name).origin))]}));""")
        self.assertEqual([kept["cookie"], kept["local"], kept["session"], kept["bases"]],
                         ["", 0, 0, 0])
        self.assertEqual(len(kept["caches"]), 1)
        self.assertTrue(kept["caches"][0].startswith("quelvane-"))
        self.assertEqual(kept["hosts"], [self.server.url.rstrip("/")])

    def test_works_where_the_server_does_not_name_the_module_as_webassembly(self):
        server = SiteServer(SITE, wasm_type="application/octet-stream")
        self.addCleanup(server.stop)
        self.browser.open(server.url)
        self.wait_ready()
        self.tick(7)
        self.assertIn(AREA_WORDS[1], self.result()[0])

    def test_links_the_licences_of_what_the_module_carries(self):
        self.js("document.querySelector('footer a[href=\"licencas.html\"]').click()")
        wait_until(lambda: self.js("return location.pathname").endswith("/licencas.html"),
                   "the licences page")
        text = self.js("return document.body.textContent")
        for notice in ("quelvane.wasm", "musl", "Permission is hereby granted",
                       "University of Illinois"):
            self.assertIn(notice, text)


@unittest.skipUnless(ENGINE == "chromium", "one engine suffices for the worker's updates")
class SiteUpdates(PageCase):
    """Releases deployed over a site that a visitor has open."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="quelvane-sites-")
        self.addCleanup(shutil.rmtree, self.work, True)

    def copy(self, name, icon=None):
        folder = os.path.join(self.work, name)
        shutil.copytree(SITE, folder)
        if icon is not None:
            with open(os.path.join(folder, "quelvane-192.png"), "ab") as png:
                png.write(icon)
            subprocess.run(["cmake", f"-DSITE={folder}", f"-DFILES={os.environ['SITE_FILES']}",
                            f"-DTEMPLATE={SOURCE}/web/site/service-worker.js.in",
                            "-P", f"{SOURCE}/web/site/service_worker.cmake"], check=True)
        return folder

    def caches(self):
        return self.browser.driver.execute_async_script(
            "caches.keys().then(arguments[arguments.length - 1])")

    def update(self):
        """Asks the worker to look for a new release; the new worker's state, or None."""
        return self.browser.driver.execute_async_script("""
            const done = arguments[arguments.length - 1];
            navigator.serviceWorker.getRegistration().then(r => r.update().then(
              () => done(r.active && r.active.scriptURL), () => done(null)));""")

    def test_a_release_deployed_halfway_is_refused_and_then_taken_whole(self):
        old = self.copy("old")
        server = SiteServer(old)
        self.addCleanup(server.stop)
        self.browser.open(server.url)
        self.wait_ready()
        wait_until(lambda: self.js("return navigator.serviceWorker.controller !== null"),
                   "the first worker", 20)
        first = self.caches()
        self.assertEqual(len(first), 1)

        # The new worker is there, its new icon not yet.
        halfway = self.copy("halfway")
        shutil.copy(os.path.join(self.copy("new", icon=b"\0"), "service-worker.js"), halfway)
        server.root = halfway
        self.update()
        wait_until(lambda: self.js("return navigator.serviceWorker.getRegistration().then("
                                   "r => !r.installing)"), "the halfway install to end")
        self.assertEqual(self.caches(), first)

        server.root = os.path.join(self.work, "new")
        self.update()
        wait_until(lambda: (lambda names: len(names) == 1 and names != first)(self.caches()),
                   "the new release's cache alone", 20)

    def test_two_sites_on_one_origin_keep_their_own_caches(self):
        root = os.path.join(self.work, "root")
        os.makedirs(root)
        for name in ("a", "b"):
            shutil.copytree(SITE, os.path.join(root, name))
        server = SiteServer(root)
        self.addCleanup(server.stop)
        for name in ("a", "b"):
            self.browser.open(server.url + name + "/")
            self.wait_ready()
            wait_until(lambda: self.js("return navigator.serviceWorker.controller !== null"),
                       f"site {name}'s worker", 20)
        names = self.caches()
        self.assertEqual(len(names), 2)
        self.assertEqual(sorted(name.split(" ", 1)[1] for name in names),
                         [server.url + "a/", server.url + "b/"])


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]] + sys.argv[3:], verbosity=2)
