#!/usr/bin/python3
"""A first visit of the site, in headless Chromium with a fresh profile each round: the
bytes the server sends (gzip, as a host sends them) and the time from the navigation
until 80 check boxes are usable (parsed and painted) and until the rules module is
ready, with Lighthouse's mobile throttling (150 ms round trip, 1.6 Mbit/s down,
750 kbit/s up, the processor slowed 4 times) and without; and, turn about with it, the
plain page of the same questionnaire (its 80 statements as bare check boxes, no style,
no script), the page's time to usable given as a multiple of the plain one's, with the
lowest and highest of the rounds' own. A benchmark, not a test: it prints, it judges
nothing.

    bench/web_first_visit.py <site folder> [rounds]
"""

import os
import re
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browsers import chromium, wait_until  # noqa: E402
from site_server import SiteServer  # noqa: E402

SITE = os.path.abspath(sys.argv[1])
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
# Usable: the boxes parsed and painted.
TIMES = """const boxes = document.querySelectorAll('input[type=checkbox]').length;
           const nav = performance.getEntriesByType('navigation')[0];
           const paint = performance.getEntriesByName('first-contentful-paint')[0];
           return [boxes, paint && nav.domInteractive && Math.max(paint.startTime,
                   nav.domInteractive), window.__rulesReady || null];"""
# Started with the page: notes when the rules module is ready.
MARK_READY = """const check = () => document.documentElement?.dataset.rules === 'ready'
                  ? (window.__rulesReady = performance.now()) : setTimeout(check, 5);
                check();"""


PLAIN = """<!doctype html>
<html lang="pt-BR"><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>{title}</title>
<h1>{title}</h1>
<form>
{boxes}
<p><button>Resultado</button> <button>Limpar</button></p>
</form>
"""


def plain_site(folder):
    """The plain page, from the site's own title and statements."""
    with open(os.path.join(SITE, "index.html"), encoding="utf-8") as page:
        source = page.read()
    title = re.search(r"<title>(.*?)</title>", source).group(1)
    texts = re.findall(r'<input type="checkbox"[^>]*>\s*<span>(.*?)</span>', source, re.S)
    assert len(texts) == 80, len(texts)
    boxes = "\n".join(f'<label><input type="checkbox"> {text}</label><br>' for text in texts)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as page:
        page.write(PLAIN.format(title=title, boxes=boxes))


def visit(site, throttled):
    server = SiteServer(site)
    browser = chromium(412, 823, phone=True)
    try:
        browser.cdp("Network.enable", {})
        if throttled:
            browser.cdp("Network.emulateNetworkConditions", {
                "offline": False, "latency": 150, "downloadThroughput": 1.6e6 / 8,
                "uploadThroughput": 750e3 / 8})
            browser.cdp("Emulation.setCPUThrottlingRate", {"rate": 4})
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": MARK_READY})
        browser.open(server.url)
        # The plain page has no rules to wait for, nor a worker.
        plain = site != SITE
        boxes, usable, ready = wait_until(
            lambda: (lambda t: t[1] and (plain or t[2]) and t)(browser.js(TIMES)), "the page", 60)
        assert boxes == 80
        if plain:
            return usable, None, sum(size for _, _, size in server.sent)
        # The worker's own fetches belong to the first visit too.
        wait_until(lambda: browser.js("return navigator.serviceWorker.controller !== null"),
                   "the service worker", 60)
        sent = sum(size for _, _, size in server.sent)
        return usable, ready, sent
    finally:
        browser.quit()
        server.stop()


def main():
    with tempfile.TemporaryDirectory(prefix="quelvane-plain-") as plain:
        plain_site(plain)
        for throttled in (True, False):
            rounds, plain_rounds = [], []
            # Each round visits both pages, by turns the one first, so that the machine's
            # drift over a run falls on both; the ratio is each round's own.
            pages = [(SITE, rounds), (plain, plain_rounds)]
            for round_number in range(ROUNDS):
                for site, times in pages[::-1] if round_number % 2 else pages:
                    times.append(visit(site, throttled))
            usable = statistics.median(r[0] for r in rounds)
            ready = statistics.median(r[1] for r in rounds)
            sent = statistics.median(r[2] for r in rounds)
            plain_usable = statistics.median(r[0] for r in plain_rounds)
            ratios = sorted(r[0] / p[0] for r, p in zip(rounds, plain_rounds))
            print(f"{'mobile throttling' if throttled else 'unthrottled      '}: "
                  f"80 check boxes usable at {usable:.0f} ms, rules ready at {ready:.0f} ms, "
                  f"{sent / 1000:.1f} kB sent; the plain page usable at {plain_usable:.0f} ms, "
                  f"the page {statistics.median(ratios):.2f} times as long (medians of {ROUNDS}; "
                  f"the rounds from {ratios[0]:.2f} to {ratios[-1]:.2f})")


if __name__ == "__main__":
    main()
