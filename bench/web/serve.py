#!/usr/bin/env python3
"""The site served as a real host serves it, for the benchmark only (the
tests use python's plain http.server):

- compressed: brotli when the browser accepts it, else gzip, for every file
  that shrinks (the WOFF2 fonts and PNG icons are compressed already and go
  as they are), packed once when first asked for;
- the right media types (application/wasm, so that the browser compiles the
  program while it arrives);
- HTTP/1.1 with keep-alive, one thread per connection;
- Cache-Control: no-cache with an ETag: the site's names carry no version,
  so a browser must ask again each time, and gets 304 when nothing changed;
- each request noted, with the bytes of its body on the wire and its
  referrer.

Usage (alone): bench/web/serve.py SITE [PORT]
"""

import gzip
import hashlib
import http.server
import os
import sys
import threading
import urllib.parse

import brotli  # Debian's python3-brotli

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
}
# Already compressed: packing them again only costs time.
PACKED_ALREADY = {".woff2", ".png"}


class Site:
    """The site's files, read and packed once each, and what was served."""

    def __init__(self, root):
        self.root = os.path.realpath(root)
        self.lock = threading.Lock()
        self.files = {}  # path -> {"": raw, "br": ..., "gzip": ..., "etag": ...}
        self.served = []  # (path, encoding, body bytes, status, referrer)

    def file(self, path):
        with self.lock:
            if path in self.files:
                return self.files[path]
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        if not full.startswith(self.root + os.sep) or not os.path.isfile(full):
            return None
        with open(full, "rb") as source:
            raw = source.read()
        entry = {"": raw, "etag": '"%s"' % hashlib.sha256(raw).hexdigest()[:20]}
        if os.path.splitext(full)[1] not in PACKED_ALREADY:
            entry["br"] = brotli.compress(raw, quality=11)
            entry["gzip"] = gzip.compress(raw, 9, mtime=0)
        with self.lock:
            self.files[path] = entry
        return entry

    def note(self, path, encoding, size, status, referrer):
        with self.lock:
            self.served.append((path, encoding, size, status, referrer or ""))

    def take_served(self):
        with self.lock:
            served, self.served = self.served, []
        return served


def accepted(header):
    """The codings the request's Accept-Encoding allows."""
    codings = set()
    for part in (header or "").split(","):
        name, _, parameters = part.strip().partition(";")
        if parameters.strip().replace(" ", "") in ("q=0", "q=0.0", "q=0.00", "q=0.000"):
            continue
        codings.add(name.strip().lower())
    return codings


def handler_for(site):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def do_GET(self):
            self.answer(with_body=True)

        def do_HEAD(self):
            self.answer(with_body=False)

        def answer(self, with_body):
            path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
            if path.endswith("/"):
                path += "index.html"
            entry = site.file(path)
            if entry is None:
                body = b"not found\n"
                self.send_response(404)
                self.send_header("Content-Type", "text/plain; charset=utf-8")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                if with_body:
                    self.wfile.write(body)
                site.note(path, "", len(body), 404, self.headers.get("Referer"))
                return
            codings = accepted(self.headers.get("Accept-Encoding"))
            encoding = next((c for c in ("br", "gzip") if c in entry and c in codings), "")
            common = [("Cache-Control", "no-cache"), ("ETag", entry["etag"]),
                      ("Vary", "Accept-Encoding")]
            if self.headers.get("If-None-Match") == entry["etag"]:
                self.send_response(304)
                for name, value in common:
                    self.send_header(name, value)
                self.end_headers()
                site.note(path, encoding, 0, 304, self.headers.get("Referer"))
                return
            body = entry[encoding]
            self.send_response(200)
            self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1],
                                                       "application/octet-stream"))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            self.send_header("Content-Length", str(len(body)))
            for name, value in common:
                self.send_header(name, value)
            self.end_headers()
            if with_body:
                self.wfile.write(body)
            site.note(path, encoding, len(body), 200, self.headers.get("Referer"))

        def log_message(self, *_):
            pass

    return Handler


class CompressedServer:
    """The site on a port of 127.0.0.1, in a thread of this process."""

    def __init__(self, root, port=0):
        self.site = Site(root)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler_for(self.site))
        self.httpd.daemon_threads = True
        self.thread = None

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def start(self):
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        print(__doc__, file=sys.stderr)
        return 2
    server = CompressedServer(sys.argv[1], int(sys.argv[2]) if len(sys.argv) == 3 else 0)
    print("serving %s at %s" % (server.site.root, server.url), flush=True)
    server.httpd.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main())
