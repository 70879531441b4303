#!/usr/bin/env python3
"""web_serve.py FOLDER [PORT]: serves FOLDER on 127.0.0.1 (PORT 0: any free
port), printing the address on the first line of standard output, as a
plain static web server does: the types the web version's files need,
gzip for browsers that take it (as most servers are set up to), and
"no-cache" so that a new build is seen at once."""
import functools
import gzip
import http.server
import os
import sys

COMPRESSED = (".html", ".js", ".wasm", ".data", ".json", ".webmanifest", ".svg")


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".webmanifest": "application/manifest+json",
                      ".js": "text/javascript", ".data": "application/octet-stream"}
    gzipped = {}  # path -> (mtime, bytes)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if (not path.endswith(COMPRESSED) or "gzip" not in self.headers.get("Accept-Encoding", "")
                or not os.path.isfile(path)):
            return super().send_head()
        mtime = os.path.getmtime(path)
        kept = self.gzipped.get(path)
        if not kept or kept[0] != mtime:
            with open(path, "rb") as f:
                kept = (mtime, gzip.compress(f.read(), 9))
            self.gzipped[path] = kept
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(kept[1])))
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        return _Body(kept[1])

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, *args):
        pass


class _Body:
    def __init__(self, data):
        self.data = data

    def read(self, *args):
        data, self.data = self.data, b""
        return data

    def close(self):
        pass


def main():
    folder = sys.argv[1]
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8080
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), functools.partial(Handler, directory=folder))
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
