#!/usr/bin/python3
"""A first visit of the site, in headless Chromium with a fresh profile each round: the
bytes the server sends (gzip, as a host sends them) and the time from the navigation
until 80 check boxes are usable and until the rules module is ready, with Lighthouse's
mobile throttling (150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, the processor
slowed 4 times) and without. A benchmark, not a test: it prints, it judges nothing.

    bench/web_first_visit.py <site folder> [rounds]
"""

import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browsers import chromium, wait_until  # noqa: E402
from site_server import SiteServer  # noqa: E402

SITE = os.path.abspath(sys.argv[1])
ROUNDS = int(sys.argv[2]) if len(sys.argv) > 2 else 3
TIMES = """const boxes = document.querySelectorAll('input[type=checkbox]').length;
           const nav = performance.getEntriesByType('navigation')[0];
           return [boxes, nav.domInteractive, window.__rulesReady || null];"""
# Started with the page: notes when the rules module is ready.
MARK_READY = """const check = () => document.documentElement?.dataset.rules === 'ready'
                  ? (window.__rulesReady = performance.now()) : setTimeout(check, 5);
                check();"""


def visit(throttled):
    server = SiteServer(SITE)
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
        boxes, usable, ready = wait_until(lambda: (lambda t: t[2] and t)(browser.js(TIMES)),
                                          "the rules", 60)
        assert boxes == 80
        # The worker's own fetches belong to the first visit too.
        wait_until(lambda: browser.js("return navigator.serviceWorker.controller !== null"),
                   "the service worker", 60)
        sent = sum(size for _, _, size in server.sent)
        return usable, ready, sent
    finally:
        browser.quit()
        server.stop()


def main():
    for throttled in (True, False):
        rounds = [visit(throttled) for _ in range(ROUNDS)]
        usable = statistics.median(r[0] for r in rounds)
        ready = statistics.median(r[1] for r in rounds)
        sent = statistics.median(r[2] for r in rounds)
        print(f"{'mobile throttling' if throttled else 'unthrottled      '}: "
              f"80 check boxes usable at {usable:.0f} ms, rules ready at {ready:.0f} ms, "
              f"{sent / 1000:.1f} kB sent (medians of {ROUNDS})")


if __name__ == "__main__":
    main()
