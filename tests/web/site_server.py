"""A static server for the site, as a host serves it: gzip where the browser takes it,
answers to If-Modified-Since, and a count of what it sent; or, for a slow connection, the
page in pieces, a while apart. It runs in a thread of the test, so it ends with it."""

import email.utils
import gzip
import http.server
import os
import threading
import time
import urllib.parse

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8",
         ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
         ".png": "image/png", ".ico": "image/x-icon"}


class SiteServer:
    # A slow connection's page: this many bytes at a time, this many seconds apart.
    PIECE, PIECE_GAP = 1500, 0.15

    def __init__(self, root, wasm_type="application/wasm", pieces=False):
        self.root = root
        self.wasm_type = wasm_type
        self.pieces = pieces
        self.sent = []  # (path, status, bytes of body sent)
        self.wasm_gate = threading.Event()
        self.wasm_gate.set()
        self.lock = threading.Lock()
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def log_message(self, *args):
                pass

            def do_GET(self):
                server.answer(self)

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.httpd.daemon_threads = True
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def answer(self, request):
        path = urllib.parse.urlsplit(request.path).path
        name = path.lstrip("/") or "index.html"
        if name.endswith("/"):
            name += "index.html"
        file = os.path.realpath(os.path.join(self.root, name))
        if not file.startswith(os.path.realpath(self.root) + os.sep) or not os.path.isfile(file):
            self.record(path, 404, 0)
            request.send_error(404)
            return
        if file.endswith(".wasm"):
            self.wasm_gate.wait(30)
        modified = int(os.path.getmtime(file))
        since = request.headers.get("If-Modified-Since")
        if since and email.utils.parsedate_to_datetime(since).timestamp() >= modified:
            self.record(path, 304, 0)
            request.send_response(304)
            request.end_headers()
            return
        with open(file, "rb") as handle:
            body = handle.read()
        extension = os.path.splitext(file)[1]
        kind = self.wasm_type if extension == ".wasm" else TYPES.get(extension, "text/plain")
        request.send_response(200)
        request.send_header("Content-Type", kind)
        request.send_header("Last-Modified", email.utils.formatdate(modified, usegmt=True))
        if self.pieces and extension == ".html":
            # No length: the page ends where the connection does.
            request.send_header("Cache-Control", "no-store")
            request.send_header("Connection", "close")
            request.end_headers()
            for at in range(0, len(body), self.PIECE):
                request.wfile.write(body[at:at + self.PIECE])
                request.wfile.flush()
                time.sleep(self.PIECE_GAP)
            self.record(path, 200, len(body))
            return
        if "gzip" in request.headers.get("Accept-Encoding", ""):
            body = gzip.compress(body, 9)
            request.send_header("Content-Encoding", "gzip")
        request.send_header("Content-Length", str(len(body)))
        request.end_headers()
        request.wfile.write(body)
        self.record(path, 200, len(body))

    def record(self, path, status, size):
        with self.lock:
            self.sent.append((path, status, size))

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()
        self.thread.join()
