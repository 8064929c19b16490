#!/usr/bin/python3
"""Lighthouse 12 on the site, with its mobile preset (a phone, throttled) and its desktop
preset, each on a fresh Chromium: the four category scores, and each audit that falls
short; with a number of runs, each run's and then how many of them scored performance 100
with no layout shift. A benchmark, not a test: it prints, it judges nothing. Lighthouse
comes from npm, into the cache, the first time.

    bench/lighthouse.py <site folder> [runs]
"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from site_server import SiteServer  # noqa: E402

SITE = os.path.abspath(sys.argv[1])
RUNS = int(sys.argv[2]) if len(sys.argv) > 2 else 1
# Into the project's cache folder, which scripts/lib/common.sh names.
COMMON = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "lib",
                      "common.sh")
CACHE = os.path.join(subprocess.run(["bash", "-c", 'source "$0" && echo "$CACHE_DIR"', COMMON],
                                    capture_output=True, text=True, check=True).stdout.strip(),
                     "lighthouse-12")
LIGHTHOUSE = os.path.join(CACHE, "node_modules", ".bin", "lighthouse")
FLAGS = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
         "--disable-background-networking", "--disable-component-update", "--disable-sync"]
if hasattr(os, "geteuid") and os.geteuid() == 0:
    FLAGS.append("--no-sandbox")  # Chromium refuses to start as root without it


def audit(url, preset):
    with tempfile.TemporaryDirectory(prefix="quelvane-lighthouse-") as work:
        report = os.path.join(work, "report.json")
        command = [LIGHTHOUSE, url, "--output=json", f"--output-path={report}", "--quiet",
                   "--only-categories=performance,accessibility,best-practices,seo",
                   f"--chrome-flags={' '.join(FLAGS + [f'--user-data-dir={work}/profile'])}"]
        if preset == "desktop":
            command.append("--preset=desktop")
        subprocess.run(command, check=True, env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"})
        with open(report, encoding="utf-8") as source:
            return json.load(source)


def report(result, preset):
    """Prints the run's scores and shortfalls; whether it scored 100 with no shift."""
    scores = {name: round(category["score"] * 100)
              for name, category in result["categories"].items()}
    print(f"{preset}: " + ", ".join(f"{name} {score}" for name, score in scores.items()))
    for name, category in result["categories"].items():
        for ref in category["auditRefs"]:
            found = result["audits"][ref["id"]]
            if ref["weight"] and found["score"] is not None and found["score"] < 1:
                print(f"  {name}: {ref['id']} {found['score']}: {found['title']}")
    metrics = result["audits"]
    print("  first paint {}, largest paint {}, blocking {}, layout shift {}".format(
        *(metrics[key]["displayValue"] for key in (
            "first-contentful-paint", "largest-contentful-paint",
            "total-blocking-time", "cumulative-layout-shift"))))
    return scores["performance"] == 100 and metrics["cumulative-layout-shift"]["numericValue"] == 0


def main():
    if not os.path.exists(LIGHTHOUSE):
        subprocess.run(["npm", "install", "--silent", "--no-audit", "--no-fund", "--prefix",
                        CACHE, "lighthouse@12"], check=True)
    server = SiteServer(SITE)
    try:
        best = {"mobile": 0, "desktop": 0}
        for _ in range(RUNS):
            for preset in best:
                best[preset] += report(audit(server.url, preset), preset)
        if RUNS > 1:
            for preset, count in best.items():
                print(f"{preset}: performance 100 and no layout shift in {count} of {RUNS}")
    finally:
        server.stop()


if __name__ == "__main__":
    main()
