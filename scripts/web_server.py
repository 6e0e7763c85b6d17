#!/usr/bin/env python3
"""Serves build/web/ on 127.0.0.1 as a static host serves it: every file
compressed with gzip for a browser that takes it (Content-Encoding and Vary
set), the right types (application/wasm, so the browser compiles the
program while it streams), and caching by validation: each answer carries an
ETag and `no-cache`, so a browser asks again and gets 304 for what it holds.

    scripts/web_server.py [--port PORT] [--directory DIR]
"""
import argparse
import gzip
import hashlib
import http.server
import os
import threading

TYPES = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".png": "image/png", ".wav": "audio/wav", ".json": "application/json",
    ".webmanifest": "application/manifest+json",
}
# Already compressed: gzip would only cost time.
STORED = {".png"}


class Files:
    """The site's files, read and compressed once per version of each."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.cache = {}

    def get(self, rel):
        path = os.path.realpath(os.path.join(self.root, rel))
        if not path.startswith(self.root + os.sep) or not os.path.isfile(path):
            return None
        stat = os.stat(path)
        key = (stat.st_mtime_ns, stat.st_size)
        with self.lock:
            entry = self.cache.get(path)
            if entry is None or entry["key"] != key:
                with open(path, "rb") as f:
                    raw = f.read()
                ext = os.path.splitext(path)[1]
                entry = {
                    "key": key, "raw": raw, "type": TYPES.get(ext, "application/octet-stream"),
                    "gzip": None if ext in STORED else gzip.compress(raw, 9, mtime=0),
                    "etag": '"%s"' % hashlib.sha256(raw).hexdigest()[:20],
                }
                self.cache[path] = entry
            return entry


class Handler(http.server.BaseHTTPRequestHandler):
    files = None
    protocol_version = "HTTP/1.1"

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def answer(self, body):
        rel = self.path.split("?", 1)[0].split("#", 1)[0].lstrip("/") or "index.html"
        if rel.endswith("/"):
            rel += "index.html"
        entry = self.files.get(rel)
        if entry is None:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        zipped = entry["gzip"] is not None and "gzip" in self.headers.get("Accept-Encoding", "")
        etag = entry["etag"][:-1] + ('-gz"' if zipped else '"')
        self.send_response(304 if self.headers.get("If-None-Match") == etag else 200)
        self.send_header("Content-Type", entry["type"])
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", etag)
        if entry["gzip"] is not None:
            self.send_header("Vary", "Accept-Encoding")
        if self.headers.get("If-None-Match") == etag:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        data = entry["gzip"] if zipped else entry["raw"]
        if zipped:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--directory", default=os.path.join(os.path.dirname(__file__), "..", "build", "web"))
    args = parser.parse_args()
    Handler.files = Files(args.directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print("serving on http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
