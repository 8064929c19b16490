"""The three browser engines the page is tested in, behind one small interface.

Chromium and WebKitGTK are driven through their WebDriver servers (chromedriver,
WebKitWebDriver) with Selenium; Firefox, for which Debian has no geckodriver, through its
own Marionette protocol, which takes the same WebDriver commands over a socket.
"""

import base64
import inspect
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import unittest

ELEMENT = "element-6066-11e4-a52e-4f735466cecf"
KEYS = {"Enter": "\ue007", "Escape": "\ue00c", "Tab": "\ue004", "Space": " ",
        "Shift": "\ue008"}
AS_ROOT = hasattr(os, "geteuid") and os.geteuid() == 0


# How long one step of a user's may take, on a slow machine too.
STEP_LIMIT = 10.0


def wait_until(condition, what, timeout=STEP_LIMIT):
    """The condition's value once it is true; fails after the deadline."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Browser:
    """What the tests ask of a browser: open a page, run a script, click, press keys."""

    name = ""

    def open(self, url):
        raise NotImplementedError

    def js(self, script, *args):
        raise NotImplementedError

    def click(self, element_id):
        raise NotImplementedError

    def double_click(self, element_id):
        """Two clicks of a real mouse in the element's middle."""
        self.pointer_clicks("#" + element_id, 2)

    def pointer_clicks(self, selector, count=1):
        """Clicks of a real mouse in the middle of the element that the CSS selector
        names, wherever they land: unlike click, it never refuses an element that
        something covers."""
        x, y = self.js("""const e = document.querySelector(arguments[0]);
            e.scrollIntoView({block: 'center'});
            const r = e.getBoundingClientRect();
            return [Math.round(r.left + r.width / 2), Math.round(r.top + r.height / 2)];""",
                       selector)
        press = [{"type": "pointerDown", "button": 0}, {"type": "pointerUp", "button": 0}]
        self.perform([{"type": "pointer", "id": "mouse", "parameters": {"pointerType": "mouse"},
                       "actions": [{"type": "pointerMove", "duration": 0, "x": x, "y": y,
                                    "origin": "viewport"}] + press * count}])

    def role(self, element_id):
        """The element's role as the browser gives it to readers: "none" where they do
        not reach it."""
        raise NotImplementedError

    def colour_scheme(self, scheme):
        """Emulates the system's light or dark colours, where the engine can."""
        raise NotImplementedError

    def keys(self, *names):
        """Presses and releases each key in turn, sent to the focused element."""
        self.perform(self.key_actions(names))

    def perform(self, actions):
        """WebDriver's input actions, then every key and button released."""
        raise NotImplementedError

    def size(self, width, height):
        raise NotImplementedError

    def screenshot(self):
        """The viewport as PNG bytes."""
        raise NotImplementedError

    def quit(self):
        raise NotImplementedError

    def key_actions(self, names):
        steps = []
        for name in names:
            # "Shift+Tab": the keys down in turn, then up the other way round.
            values = [KEYS.get(part, part) for part in name.split("+")]
            steps += [{"type": "keyDown", "value": value} for value in values]
            steps += [{"type": "keyUp", "value": value} for value in reversed(values)]
        return [{"type": "key", "id": "keyboard", "actions": steps}]


class SeleniumBrowser(Browser):
    def __init__(self, driver):
        self.driver = driver

    def open(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click(self, element_id):
        self.driver.find_element("id", element_id).click()

    def role(self, element_id):
        return self.driver.find_element("id", element_id).aria_role

    def colour_scheme(self, scheme):
        if self.name != "chromium":
            if scheme != "light":
                raise unittest.SkipTest(f"{self.name}'s driver emulates no colour scheme")
            return
        self.cdp("Emulation.setEmulatedMedia", {
            "features": [{"name": "prefers-color-scheme", "value": scheme}]})

    def perform(self, actions):
        self.driver.execute("actions", {"actions": actions})
        self.driver.execute("clearActionState")

    def size(self, width, height):
        self.driver.set_window_size(width, height)

    def screenshot(self):
        return self.driver.get_screenshot_as_png()

    def quit(self):
        self.driver.quit()


def chromedriver():
    """Chromium's WebDriver server, named: Selenium would otherwise look for one online."""
    from selenium.webdriver.chrome.service import Service

    return Service(shutil.which(os.environ.get("CHROMEDRIVER", "chromedriver")))


def chromium(width=1280, height=800, phone=False):
    from selenium import webdriver

    options = webdriver.ChromeOptions()
    options.binary_location = shutil.which(os.environ.get("CHROMIUM", "chromium"))
    for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--force-renderer-accessibility",
                     f"--window-size={width},{height}"):
        options.add_argument(argument)
    if AS_ROOT:
        options.add_argument("--no-sandbox")
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": width, "height": height, "pixelRatio": 3, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    browser = SeleniumBrowser(webdriver.Chrome(service=chromedriver(), options=options))
    browser.name = "chromium"
    browser.cdp = browser.driver.execute_cdp_cmd
    return browser


def webkit(width=1280, height=800, phone=False):
    """WebKitGTK's MiniBrowser, on the X display of the caller (it has no headless mode)."""
    from selenium import webdriver
    from selenium.webdriver.webkitgtk.options import Options

    options = Options()
    options.binary_location = os.environ.get(
        "MINIBROWSER", "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser")
    options.add_argument("--automation")
    driver = shutil.which("WebKitWebDriver")
    # Selenium 4.8 (Debian 12) takes the driver's path; from 4.10 on, only a Service.
    if "service" in inspect.signature(webdriver.WebKitGTK.__init__).parameters:
        from selenium.webdriver.webkitgtk.service import Service
        session = webdriver.WebKitGTK(service=Service(driver), options=options)
    else:
        session = webdriver.WebKitGTK(executable_path=driver, options=options)
    browser = SeleniumBrowser(session)
    browser.name = "webkit"
    browser.size(width, height)
    return browser


class Marionette(Browser):
    """Firefox through Marionette: length-prefixed JSON commands on a local socket."""

    name = "firefox"

    def __init__(self, width, height, headless=True):
        self.profile = tempfile.mkdtemp(prefix="quelvane-firefox-")
        port = free_port()
        with open(os.path.join(self.profile, "user.js"), "w", encoding="utf-8") as prefs:
            for pref, value in (("marionette.port", port),
                                ("browser.shell.checkDefaultBrowser", False),
                                ("datareporting.policy.dataSubmissionEnabled", False),
                                ("toolkit.telemetry.reportingpolicy.firstRun", False),
                                ("app.update.disabledForTesting", True),
                                ("browser.startup.homepage_override.mstone", "ignore"),
                                ("network.dns.disablePrefetch", True),
                                ("browser.safebrowsing.update.enabled", False),
                                ("extensions.update.enabled", False),
                                ("dom.disable_beforeunload", False)):
                prefs.write(f"user_pref({json.dumps(pref)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [shutil.which(os.environ.get("FIREFOX", "firefox-esr"))]
            + (["--headless"] if headless else [])
            + ["--marionette", "-remote-allow-system-access", "--no-remote", "--profile",
               self.profile,
               f"--width={width}", f"--height={height}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.socket = wait_until(lambda: self.connect(port), "Firefox's Marionette", 60)
        self.buffer = b""
        self.next_id = 0
        self.read_message()  # the server's greeting
        self.command("WebDriver:NewSession", {"capabilities": {"alwaysMatch": {
            "acceptInsecureCerts": False}}})
        self.size(width, height)

    def connect(self, port):
        if self.process.poll() is not None:
            raise AssertionError("Firefox ended before Marionette answered")
        try:
            return socket.create_connection(("127.0.0.1", port), timeout=60)
        except OSError:
            return None

    def read_message(self):
        while b":" not in self.buffer:
            self.buffer += self.receive()
        length, _, rest = self.buffer.partition(b":")
        while len(rest) < int(length):
            rest += self.receive()
        self.buffer = rest[int(length):]
        return json.loads(rest[:int(length)])

    def receive(self):
        data = self.socket.recv(65536)
        if not data:
            raise AssertionError("Firefox closed Marionette's connection")
        return data

    def command(self, name, parameters=None):
        self.next_id += 1
        message = json.dumps([0, self.next_id, name, parameters or {}]).encode()
        self.socket.sendall(str(len(message)).encode() + b":" + message)
        while True:
            kind, message_id, error, result = self.read_message()
            if kind == 1 and message_id == self.next_id:
                break
        if error:
            raise AssertionError(f"{name}: {error.get('error')}: {error.get('message')}")
        return result.get("value") if isinstance(result, dict) and "value" in result else result

    def open(self, url):
        self.command("WebDriver:Navigate", {"url": url})

    def js(self, script, *args):
        return self.command("WebDriver:ExecuteScript", {"script": script, "args": list(args)})

    def click(self, element_id):
        self.command("WebDriver:ElementClick", {"id": self.find("#" + element_id)})

    def find(self, selector):
        return self.command("WebDriver:FindElement", {"using": "css selector",
                                                      "value": selector})[ELEMENT]


    def role(self, element_id):
        return self.command("WebDriver:GetComputedRole", {"id": self.find("#" + element_id)})

    def colour_scheme(self, scheme):
        # 0 is dark, 1 light, 2 the system's.
        self.chrome("Services.prefs.setIntPref('layout.css.prefers-color-scheme.content-override',"
                    " arguments[0])", {"dark": 0, "light": 1}[scheme])

    def perform(self, actions):
        self.command("WebDriver:PerformActions", {"actions": actions})
        self.command("WebDriver:ReleaseActions")

    def size(self, width, height):
        self.command("WebDriver:SetWindowRect", {"width": width, "height": height})

    def screenshot(self):
        return base64.b64decode(self.command("WebDriver:TakeScreenshot", {"full": False}))

    def zoom(self, factor):
        """The page's zoom, as Ctrl and + set it."""
        self.chrome("gBrowser.selectedBrowser.fullZoom = arguments[0]", factor)

    def chrome(self, script, *args):
        """A script in the browser's own context, not the page's."""
        self.command("Marionette:SetContext", {"value": "chrome"})
        try:
            self.js(script, *args)
        finally:
            self.command("Marionette:SetContext", {"value": "content"})

    def quit(self):
        try:
            self.command("Marionette:Quit", {"flags": ["eForceQuit"]})
        except (AssertionError, OSError):
            pass
        self.socket.close()
        try:
            self.process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


def firefox(width=1280, height=800, phone=False):
    return Marionette(width, height)


ENGINES = {"chromium": chromium, "firefox": firefox, "webkit": webkit}
