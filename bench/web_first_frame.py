#!/usr/bin/python3
"""Measures how soon headless Chromium draws the questionnaire's first frame from two
builds of the site, side by side in one run: each round opens each site once, in turn,
in a fresh profile, from a server on 127.0.0.1 of its own. Prints each site's median, its
gzip-compressed size, and the ratio of the two medians.

    bench/web_first_frame.py <site> <reference site> [rounds]

Uses the browser, server and screenshot reading of tests/web/site_test.py."""

import gzip
import shutil
import statistics
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "web"))
import site_test  # noqa: E402


def first_frame(site):
    profile = tempfile.mkdtemp(prefix="quelvane-bench-")
    server = site_test.Server(site)
    driver = None
    try:
        driver = site_test.start_browser(profile)
        start = time.monotonic()
        driver.get(server.url)
        site_test.wait_until(lambda: site_test.Screen(driver).client_area(),
                             site_test.DEADLINE, f"the questionnaire drawn from {site}")
        return time.monotonic() - start
    finally:
        if driver is not None:
            driver.quit()
        server.stop()
        shutil.rmtree(profile, ignore_errors=True)


def compressed_bytes(site):
    """What a visitor's browser fetches, compressed: every file of the site but the
    relinking kit, which only a download asks for."""
    return sum(len(gzip.compress(path.read_bytes(), 9))
               for path in Path(site).iterdir()
               if path.is_file() and not path.name.endswith(".tar.gz"))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: web_first_frame.py <site> <reference site> [rounds]")
    sites = [Path(sys.argv[1]).resolve(), Path(sys.argv[2]).resolve()]
    rounds = int(sys.argv[3]) if len(sys.argv) == 4 else 5
    times = {site: [] for site in sites}
    for _ in range(rounds):
        for site in sites:
            times[site].append(first_frame(site))
    medians = {site: statistics.median(times[site]) for site in sites}
    for site in sites:
        print(f"{site}: first frame after {medians[site]:.2f} s (median of {rounds}), "
              f"{compressed_bytes(site) / 1e6:.2f} MB gzip-compressed")
    print(f"ratio: {medians[sites[0]] / medians[sites[1]]:.2f}")


if __name__ == "__main__":
    main()
