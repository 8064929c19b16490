#!/usr/bin/env python3
"""What a blind student hears. Drives the program, or the page in Chromium or Firefox, with
real keys under Orca on the throwaway desktop of reader_session, and compares what Orca
speaks (the SPEECH OUTPUT lines of its debug log) with the program's own texts, step by
step. Every wait has a deadline; none is a fixed sleep.

  reader_session orca_test.py desktop <program> <speech_texts>
  reader_session orca_test.py web-chromium|web-firefox <site folder> <speech_texts>
  reader_session orca_test.py keypad-enter <program> <speech_texts> <rounds>

Not compared, as they depend on timing: what Orca says while the page loads (its say-all
of the document races the first focus), and anything spoken between steps.
"""

import json
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import threading
import time
import tty
from pathlib import Path

STEP_LIMIT = 15.0
START_LIMIT = 30.0
# A spoken text that holds a line break takes several lines of the log; its voice closes it.
SPEECH = re.compile(r" - SPEECH OUTPUT: '(.*)")
# Orca 48's voice holds dicts of its own ('family': {...}), Orca 43's does not.
SPEECH_END = re.compile(r"(.*)' ?\{(?:[^{}]|\{[^{}]*\})*\}\s*$")
BRAILLE = re.compile(r" - BRAILLE LINE: +'(.*)'")
NAME_CHANGE = re.compile(r"EVENT MANAGER: object:property-change:accessible-name for (\[[^]]*\])")
UNPROCESSED = re.compile(r"ERROR: Could not process (.*)")

# Orca's own words, in its Portuguese.
UNCHECKED = "caixa de seleção não selecionada"
CHECKED = "selecionada"
NOT_CHECKED = "não selecionada"
CHECKED_BOX = "caixa de seleção selecionada"
FRAME = "quadro"
DIALOG = "diálogo"
BUTTON = "botão"
READ_ONLY_TEXT = "apenas leitura texto"


def _orca_release() -> int:
    """Orca's major version ("43.1" is 43); 0 where there is no Orca."""
    if not shutil.which("orca"):
        return 0
    found = re.search(r"(\d+)\.", subprocess.run(["orca", "--version"], capture_output=True,
                                                  text=True).stdout)
    return int(found.group(1)) if found else 0


ORCA_RELEASE = _orca_release()


# The page's boxes, which cannot be edited: Orca 43 calls read-only any box that is not
# editable, Orca 48 only one whose browser sets the read-only state (Chromium does for
# these, Firefox does not).
def page_box(name: str) -> list[str]:
    return [f"{name} apenas leitura entrada"] if ORCA_RELEASE < 48 else [name, "entrada"]


BROWSE_MODE = "Modo de navegação"
FOCUS_MODE = "Modo de foco"


class Failure(Exception):
    pass


class Unheard(Exception):
    pass


class OtherOrca(Exception):
    pass


SKIP_CODE = 77


class Orca:
    """Orca with a preferences folder of the session's own. Its debug log goes to a
    terminal that this test reads: Orca writes a file in blocks, and a terminal a line at
    a time, as it speaks. The log is kept in the session's folder too."""

    def __init__(self, folder: Path, layout: int = 2):
        (folder / "prefs").mkdir(exist_ok=True)
        settings = json.loads(json.dumps(SETTINGS))
        settings["general"]["keyboardLayout"] = layout
        (folder / "prefs" / "user-settings.conf").write_text(json.dumps(settings))
        master, terminal = pty.openpty()
        tty.setraw(terminal)
        self.said: list[str] = []
        self.braille: list[str] = []
        self.changes: list[str] = []
        self.errors: list[str] = []
        # QUELVANE_ORCA_LOG keeps the log after the session, for a look at a failure.
        self.copy = open(os.environ.get("QUELVANE_ORCA_LOG", folder / "orca.log"), "w",
                         buffering=1)
        threading.Thread(target=self._read, args=(master,), daemon=True).start()
        self.process = subprocess.Popen(
            ["orca", "-u", str(folder / "prefs"), "--debug-file", os.ttyname(terminal)],
            stdout=subprocess.DEVNULL, stderr=open(folder / "orca.err", "w"))
        # Held open until the end, so that the terminal outlives Orca's opening of it.
        self.terminal = terminal
        self.wait_for(lambda: self.spoken() or self.process.poll() is not None, START_LIMIT,
                      "Orca to speak")
        if self.process.poll() is not None:
            # Orca starts only where no other Orca of the same user runs, and this test
            # never ends one (a user's own reader, or another test's).
            raise OtherOrca((folder / "orca.err").read_text().strip())

    def _read(self, master: int):
        pending = b""
        speech = None  # the lines of a spoken text not yet closed
        while True:
            try:
                chunk = os.read(master, 65536)
            except OSError:  # the terminal's last writer is gone
                return
            if not chunk:
                return
            *lines, pending = (pending + chunk).split(b"\n")
            for line in lines:
                text = line.decode(errors="replace").rstrip("\r")
                self.copy.write(text + "\n")
                if speech is None and (m := SPEECH.search(text)):
                    speech, text = [], m.group(1)
                if speech is not None:
                    if m := SPEECH_END.match(text):
                        self.said.append("\n".join(speech + [m.group(1)]))
                        speech = None
                    else:
                        speech.append(text)
                elif m := BRAILLE.search(text):
                    self.braille.append(m.group(1))
                elif m := NAME_CHANGE.search(text):
                    self.changes.append(m.group(1))
                elif m := UNPROCESSED.search(text):
                    self.errors.append(m.group(1))

    def spoken(self) -> list[str]:
        return list(self.said)

    def brailled(self) -> list[str]:
        return list(self.braille)

    def name_changes(self) -> list[str]:
        return list(self.changes)

    def unprocessed(self) -> list[str]:
        """The events Orca's log says it could not process."""
        return list(self.errors)

    @staticmethod
    def wait_for(condition, limit: float, what: str):
        deadline = time.monotonic() + limit
        while not (result := condition()):
            if time.monotonic() > deadline:
                raise Failure(f"no {what} within {limit:.0f} s")
            time.sleep(0.05)
        return result

    def close(self):
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self.terminal)
        self.copy.close()


def keys(*names: str):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


# Orca's commands by its laptop layout, Insert with "/" for the title, twice for the status
# bar. The desktop layout's Insert with keypad Enter races: Qt gives a key to the program
# when the reader has not claimed it within 100 ms, and keypad Enter is "Resultado" there.
# The keypad-enter mode of this script measures how often that happens.
# No say-all of a page as it loads: it would race the keys that follow.
SETTINGS = {"general": {"keyboardLayout": 2, "orcaModifierKeys": ["Insert", "KP_Insert"],
                        "sayAllOnLoad": False},
            "pronunciations": {}, "keybindings": {},
            "profiles": {"default": {"profile": ["Padrão", "default"]}}}


def orca_command(presses: int, key: str = "slash"):
    """Insert (Orca's key) held with another, pressed once or twice at a typist's pace."""
    subprocess.run(["xdotool", "keydown", "Insert", "key", "--delay", "100", *[key] * presses,
                    "keyup", "Insert"], check=True)


class Scenario:
    def __init__(self, orca: Orca, texts: dict):
        self.orca = orca
        self.texts = texts
        self.failures: list[str] = []

    def step(self, name: str, action, expected: list[str], unexpected: list[str] = ()):
        """Runs action, then waits until Orca has said each expected text, in order, each
        within one utterance or spread across the utterances that follow. A step unheard
        ends the scenario: the steps after it start from where it should have led."""
        mark = len(self.orca.spoken())
        action()

        def heard():
            said = self.orca.spoken()[mark:]
            joined = "\n".join(said)
            at = 0
            for text in expected:
                found = joined.find(text, at)
                if found < 0:
                    return None
                at = found + len(text)
            return said

        try:
            said = self.orca.wait_for(heard, STEP_LIMIT, "speech")
        except Failure:
            self.failures.append(f"{name}: expected {expected!r}, Orca said "
                                 f"{self.orca.spoken()[mark:]!r}")
            raise Unheard from None
        for text in unexpected:
            if any(text in line for line in said):
                self.failures.append(f"{name}: Orca said {text!r}: {said!r}")
        print(f"ok  {name}: {said!r}")
        return said

    def each_said(self, name: str, said: list[str], texts: list[str], times: int = 1):
        """Each text said exactly `times` times, once unless given, in what a step heard."""
        for text in texts:
            if (count := sum(line.count(text) for line in said)) != times:
                self.failures.append(f"{name}: {text!r} was said {count} times, not {times}")


def desktop(program: str, s: Scenario):
    orca, texts = s.orca, s.texts
    first, second, third = texts["statements"][:3]
    memos, instructions = texts["memos"], texts["instructions"]
    app = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        s.step("start", lambda: None,
               [f"{texts['title']} {FRAME}", f"{first['caption']} {UNCHECKED}", instructions])
        s.step("Tab", lambda: keys("Tab"), [f"{second['caption']} {UNCHECKED}"])
        s.step("Space", lambda: keys("space"), [CHECKED])

        # The window's title, its heading and the advice, each once; the first box's
        # lines when the focus is there: at the first opening, and after Tab from "OK".
        result = [f"{texts['result_title']} {DIALOG}", texts["result_heading"]]
        around = [texts["result_heading"], texts["advice"]]

        def opening(name, expected):
            s.each_said(name, s.step(name, lambda: keys("Return"), result + expected),
                        around)

        def first_box(statement):
            return [f"{memos[0]} {READ_ONLY_TEXT}", statement["area_text"]]

        def to_ok_and_back(first_tab: str):
            s.step(first_tab, lambda: keys("Tab"), [memos[1]])
            s.step("Tab to the third box", lambda: keys("Tab"), [memos[2]])
            s.step("Tab to OK", lambda: keys("Tab"), [f"{texts['ok']} {BUTTON}"])
            s.step("OK", lambda: keys("Return"),
                   [f"{texts['title']} {FRAME}", f"{second['caption']} {CHECKED_BOX}"],
                   unexpected=[instructions])

        opening("Enter opens the result", first_box(second))
        to_ok_and_back("Tab to the second box")
        s.step("read title", lambda: orca_command(1), [texts["title"]],
               unexpected=[texts["result_title"]])
        # The typing goes on meanwhile; the status bar's line is read whole, once.
        s.step("read status bar", lambda: orca_command(2), [texts["credit_line"]],
               unexpected=[texts["result_title"]])
        # Later openings give the focus back to "OK", where it was.
        opening("a second opening", [f"{texts['ok']} {BUTTON}"])
        s.step("Tab to the first box", lambda: keys("Tab"), first_box(second))
        to_ok_and_back("Tab to the second box again")

        window = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                 f"^{texts['title']}$"], capture_output=True, text=True,
                                check=True).stdout.split()[0]
        height = int(dict(line.split("=") for line in subprocess.run(
            ["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
            text=True, check=True).stdout.split())["HEIGHT"])
        s.step("a double click on the status bar",
               lambda: subprocess.run(["xdotool", "mousemove", "--window", window, "100",
                                       str(height - 8), "click", "--repeat", "2", "--delay",
                                       "80", "1"], check=True),
               [f"{texts['ok']} {BUTTON}", texts["motto"]])
        # Back in the window, and on which statement: Orca 43 names the window with its
        # role, Orca 48, coming from an alert, by its title alone.
        s.step("the motto's OK", lambda: keys("Return"),
               [texts["title"], f"{second['caption']} {CHECKED_BOX}"], unexpected=[instructions])
        opening("a third opening", [f"{texts['ok']} {BUTTON}"])
        s.step("Enter at once is OK", lambda: keys("Return"),
               [f"{texts['title']} {FRAME}", f"{second['caption']} {CHECKED_BOX}"])
        # The boxes refilled with another statement's area after "Limpar".
        s.step("Limpar", lambda: keys("Escape"), [NOT_CHECKED])
        s.step("Tab to a third statement", lambda: keys("Tab"),
               [f"{third['caption']} {UNCHECKED}"])
        s.step("tick it", lambda: keys("space"), [CHECKED])
        opening("a fourth opening", [f"{texts['ok']} {BUTTON}"])
        s.step("Tab after the fourth opening", lambda: keys("Tab"), first_box(third))
        s.step("Shift+Tab to OK", lambda: keys("shift+Tab"), [f"{texts['ok']} {BUTTON}"])
        s.step("OK once more", lambda: keys("Return"),
               [f"{texts['title']} {FRAME}", f"{third['caption']} {CHECKED_BOX}"])

        said = orca.spoken()
        if (count := sum(instructions in line for line in said)) != 1:
            s.failures.append(f"the instructions were said {count} times, not once")
        # The status bar types a character every 100 ms; none of it may reach the reader.
        typing = [change for change in orca.name_changes() if change.startswith("[label | ")
                  and change[9:-1] and any(text.startswith(change[9:-1]) for text in texts["typed"])]
        if typing:
            s.failures.append(f"the status bar's typing reached Orca: {typing[:5]}")
    finally:
        app.terminate()
        app.wait(10)


class ChromiumWindow:
    """The page in Chromium, its accessibility on, in a window of the session's display;
    real clicks through the DevTools port it was started with."""

    def __init__(self, url: str):
        self.profile = Path(os.environ["READER_DIR"]) / "chromium"
        command = [shutil.which(os.environ.get("CHROMIUM", "chromium")),
                   "--force-renderer-accessibility", "--no-first-run",
                   "--no-default-browser-check", "--disable-gpu", "--disable-quic",
                   "--disable-background-networking", "--disable-component-update",
                   "--disable-sync", "--password-store=basic", f"--user-data-dir={self.profile}",
                   "--window-position=0,0", "--window-size=1280,1000",
                   "--remote-debugging-port=0", f"--app={url}"]
        # A Brazilian student's browser: Portuguese among its languages, so no offer to
        # translate the page, which Debian 13's Chromium otherwise makes as it opens.
        (self.profile / "Default").mkdir(parents=True, exist_ok=True)
        (self.profile / "Default" / "Preferences").write_text(json.dumps(
            {"intl": {"accept_languages": "pt-BR,pt"}, "translate": {"enabled": False}}))
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            command.append("--no-sandbox")  # Chromium refuses to start as root without it
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL, start_new_session=True)

    def clicks(self, selector: str, count: int):
        from selenium import webdriver
        from browsers import SeleniumBrowser, chromedriver

        active = self.profile / "DevToolsActivePort"
        port = Orca.wait_for(lambda: active.exists() and active.read_text().split()[0],
                             STEP_LIMIT, "DevTools port")
        options = webdriver.ChromeOptions()
        options.debugger_address = f"127.0.0.1:{port}"
        driver = webdriver.Chrome(service=chromedriver(), options=options)
        try:
            SeleniumBrowser(driver).pointer_clicks(selector, count)
        finally:
            driver.service.stop()  # detaches; the browser goes on

    def close(self):
        os.killpg(self.process.pid, signal.SIGTERM)
        self.process.wait(10)


class FirefoxWindow:
    """The page in Firefox on the session's display, driven through Marionette as the
    browser tests drive it; Firefox turns its accessibility on for the running reader."""

    def __init__(self, url: str):
        from browsers import Marionette

        self.browser = Marionette(1280, 1000, headless=False)
        try:
            self.browser.open(url)
        except BaseException:
            self.browser.quit()
            raise

    def clicks(self, selector: str, count: int):
        self.browser.pointer_clicks(selector, count)

    def close(self):
        self.browser.quit()


def web(site: str, s: Scenario, engine: str):
    """The page in a browser. Orca's page-load messages (and the browser's own prompts)
    are not compared; the first statement and the instructions with it are."""
    sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "web"))
    from site_server import SiteServer

    orca, texts = s.orca, s.texts
    first, second, third = texts["statements"][:3]
    instructions = texts["instructions"]
    server = SiteServer(site)
    try:
        browser = (FirefoxWindow if engine == "firefox" else ChromiumWindow)(server.url)
    except BaseException:
        server.stop()
        raise
    try:
        s.step("the page opens", lambda: None,
               [f"{first['caption']} {UNCHECKED}", instructions])
        s.step("Tab", lambda: keys("Tab"), [f"{second['caption']} {UNCHECKED}"])
        s.step("Space", lambda: keys("space"), [CHECKED])

        # Each opening says the window's heading, each line of its first box and its
        # advice, each once, with the control that the focus is on: the first box at the
        # first opening, later the one where it was. Chromium keeps the page in its tree,
        # and Orca says the window, its text, then the control. Firefox takes the page out
        # as the window opens, and Orca 43 there says the control alone, the window's text
        # as its description. Orca 48 says the window's whole text as it opens, the boxes'
        # among it, so a box with the focus has its lines said once more, as its own.
        # In Firefox Orca 48 then says the control with the description that Orca 43
        # needs: each of the window's texts twice, no markup found that both say once
        # (docs/accessibility.md). The braille line shows the control.
        ok, memos, advice = f"{texts['ok']} {BUTTON}", texts["memos"], texts["advice"]
        window_times = 2 if engine == "firefox" and ORCA_RELEASE >= 48 else 1
        beneath = [texts["credit_line"], instructions, first["caption"], third["caption"]]

        def opening(name, statement, lines, focus, action=lambda: keys("Return")):
            box = page_box(memos[0]) if focus == "first box" else [ok]
            window = [texts["result_heading"], statement["area_text"], advice]
            if engine == "chromium":
                expected = [texts["result_title"]] + window + box
            elif ORCA_RELEASE >= 48:
                expected = [texts["result_title"]] + window + box + window
            else:
                expected = box + window
            if ORCA_RELEASE >= 48 and focus == "first box" and engine == "chromium":
                expected.append(statement["area_text"])  # the box's own lines
                lines *= 2
            lines *= window_times
            braille_mark = len(orca.brailled())
            said = s.step(name, action, expected)
            s.each_said(name, said, [texts["result_heading"], advice], window_times)
            if (count := sum(line.count(statement["area_text"]) for line in said)) != lines:
                s.failures.append(f"{name}: the first box's line was said {count} times, "
                                  f"not {lines}")
            shown = [texts["ok"]] if focus == "OK" else [memos[0], statement["area_text"][:30]]
            if not any(all(part in line for part in shown)
                       for line in orca.brailled()[braille_mark:]):
                s.failures.append(f"{name}: braille showed {orca.brailled()[braille_mark:]!r}")

        def first_box(statement):
            return page_box(memos[0]) + [statement["area_text"]]

        opening("Enter opens the result", second, 1, "first box")
        # Tab leads from the first box, as on the desktop, and goes round the window,
        # never out to the browser's own.
        s.step("Tab to the second box", lambda: keys("Tab"), [memos[1]])
        s.step("Tab to the third box", lambda: keys("Tab"), [memos[2]])
        s.step("Tab to OK", lambda: keys("Tab"), [ok])
        s.step("Tab from OK to the first box", lambda: keys("Tab"), first_box(second))
        s.step("Shift+Tab back to OK", lambda: keys("shift+Tab"), [ok])
        s.step("OK", lambda: keys("Return"), [f"{second['caption']} {CHECKED_BOX}"],
               unexpected=[instructions])
        s.step("read title", lambda: orca_command(1), [texts["title"]],
               unexpected=[texts["result_title"]])
        # Not compared: Orca looks for a status bar in the browser's window, not in pages.
        # After "OK" the window opens on "OK", where the focus was.
        opening("a second opening, after OK", second, 1, "OK")
        s.step("Tab after the second opening", lambda: keys("Tab"), first_box(second))
        # Escape and the close box keep the lines, and the focus comes back to the box.
        s.step("Escape", lambda: keys("Escape"), [f"{second['caption']} {CHECKED_BOX}"])
        opening("a third opening, after Escape", second, 2, "first box")
        s.step("Tab after the third opening", lambda: keys("Tab"), [memos[1]])
        s.step("Shift+Tab to the first box", lambda: keys("shift+Tab"), first_box(second))
        s.step("the close box", lambda: browser.clicks("#Form2 .close", 1),
               [f"{second['caption']} {CHECKED_BOX}"])
        opening("a fourth opening, after the close box", second, 3, "first box")
        s.step("Tab after the fourth opening", lambda: keys("Tab"), [memos[1]])
        s.step("Shift+Tab twice to OK", lambda: keys("shift+Tab", "shift+Tab"), [ok])
        s.step("OK again", lambda: keys("Return"), [f"{second['caption']} {CHECKED_BOX}"])
        # The motto box opens on its "OK", the motto said once, as the window's text is.
        name = "a double click on the status bar"
        said = s.step(name, lambda: browser.clicks("#stb1", 2),
                      [texts["motto"], ok] if engine == "chromium" else [ok, texts["motto"]])
        s.each_said(name, said, [texts["motto"]], window_times)
        s.step("the motto's OK", lambda: keys("Return"), [f"{second['caption']} {CHECKED_BOX}"],
               unexpected=[instructions])
        opening("a fifth opening, after the motto", second, 1, "OK")
        s.step("Enter at once is OK", lambda: keys("Return"),
               [f"{second['caption']} {CHECKED_BOX}"])
        # The boxes refilled with another statement's area after "Limpar".
        s.step("Limpar", lambda: keys("Escape"), [NOT_CHECKED])
        s.step("Tab to a third statement", lambda: keys("Tab"),
               [f"{third['caption']} {UNCHECKED}"])
        s.step("tick it", lambda: keys("space"), [CHECKED])
        opening("a sixth opening, after Limpar", third, 1, "OK")
        s.step("Tab after the sixth opening", lambda: keys("Tab"), first_box(third))
        # Browse mode's arrows reach the window's top and bottom, and nothing beneath it.
        # "Read title" marks the end of what the arrows made Orca say.
        s.step("browse mode", lambda: orca_command(1, "a"), [BROWSE_MODE])
        s.step("Up past the window's top", lambda: (keys(*["Up"] * 6), orca_command(1)),
               [texts["result_heading"], texts["title"]], unexpected=beneath)
        s.step("focus mode", lambda: orca_command(1, "a"), [FOCUS_MODE])
        # Orca leaves a text box's focus mode for a button's browse mode by itself.
        s.step("Shift+Tab to OK at the bottom", lambda: keys("shift+Tab"), [ok, BROWSE_MODE])
        s.step("Down past the window's bottom", lambda: (keys(*["Down"] * 4), orca_command(1)),
               [texts["title"]], unexpected=beneath)
        s.step("Escape closes it", lambda: keys("Escape"), [f"{third['caption']} {CHECKED_BOX}"])
        if (count := sum(instructions in line for line in orca.spoken())) != 1:
            s.failures.append(f"the instructions were said {count} times, not once")
        if unprocessed := orca.unprocessed():
            s.failures.append(f"Orca could not process {len(unprocessed)} events: {unprocessed[:3]}")
    finally:
        browser.close()
        server.stop()


def keypad_enter(program: str, s: Scenario, rounds: int):
    """Not a test: how often Orca's "read status bar" by the desktop layout (Insert with
    keypad Enter, twice) opens "Resultado" as well, the key having reached the program
    before Orca claimed it."""
    texts = s.texts
    app = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    opened = 0
    try:
        s.step("start", lambda: None, [texts["statements"][0]["caption"]])
        for _ in range(rounds):
            s.step("read status bar", lambda: orca_command(2, "KP_Enter"), [texts["credit_line"]])
            visible = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                      f"^{texts['result_title']}$"], capture_output=True)
            if visible.returncode == 0:
                opened += 1
                s.step("close the result", lambda: keys("Escape"), [texts["title"]])
    finally:
        app.terminate()
        app.wait(10)
    print(f"keypad Enter opened the result in {opened} of {rounds} rounds")


def main() -> int:
    sys.stdout.reconfigure(line_buffering=True)  # each step's line, even on a timeout
    mode, target, texts_tool = sys.argv[1:4]
    texts = json.loads(subprocess.run([texts_tool], capture_output=True, check=True).stdout)
    folder = Path(os.environ["READER_DIR"])
    try:
        orca = Orca(folder, layout=1 if mode == "keypad-enter" else 2)
    except OtherOrca as refusal:
        print(f"SKIP: another Orca of this user is running, and Orca refuses to start: {refusal}")
        return SKIP_CODE
    s = Scenario(orca, texts)
    try:
        if mode == "desktop":
            desktop(target, s)
        elif mode == "keypad-enter":
            keypad_enter(target, s, int(sys.argv[4]))
        else:
            web(target, s, mode.removeprefix("web-"))
    except Unheard:
        pass
    except Failure as failure:
        s.failures.append(str(failure))
    finally:
        orca.close()
    for failure in s.failures:
        print(f"FAIL: {failure}")
    return 1 if s.failures else 0


if __name__ == "__main__":
    sys.exit(main())
