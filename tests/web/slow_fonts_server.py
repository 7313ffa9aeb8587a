"""The site served as python3 -m http.server serves it, but each font file
only after DELAY seconds, as over a line too slow for the fonts to come
within the browser's wait for them.

usage: slow_fonts_server.py SITE PORT DELAY"""

import functools
import http.server
import sys
import time


class SlowFontsHandler(http.server.SimpleHTTPRequestHandler):
    delay = 0.0

    def do_GET(self):
        if self.path.split("?")[0].endswith(".woff2"):
            time.sleep(self.delay)
        super().do_GET()


def main():
    site, port, delay = sys.argv[1], int(sys.argv[2]), float(sys.argv[3])
    SlowFontsHandler.delay = delay
    handler = functools.partial(SlowFontsHandler, directory=site)
    http.server.ThreadingHTTPServer(("127.0.0.1", port), handler).serve_forever()


if __name__ == "__main__":
    main()
