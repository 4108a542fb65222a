#!/usr/bin/env python3
"""A tiny static server for the web build, with the MIME types browsers insist on (application/wasm
for streaming compilation, the manifest's own) and no HTTP caching. The page's service worker keeps
its own copy of each build: after a rebuild, the first reload plays the old build while the new one
is fetched, and the reload after that starts the new one.

usage: serve.py FOLDER [--port N] [--host ADDRESS]
Serves on 127.0.0.1 unless told otherwise; "/" opens the game's page.
"""
import argparse
import functools
import http.server
import socketserver

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
}


class GameHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def do_GET(self):
        if self.path == "/" or self.path.startswith("/?"):
            self.path = "/coin-carnival.html" + self.path[1:]
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        super().end_headers()

    def log_message(self, fmt, *args):
        pass  # quiet: a frame loop's page makes no requests after loading, errors still raise


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def make_server(folder, host="127.0.0.1", port=8080):
    handler = functools.partial(GameHandler, directory=folder)
    return Server((host, port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--host", default="127.0.0.1")
    args = parser.parse_args()
    server = make_server(args.folder, args.host, args.port)
    print(f"coin-carnival: serving {args.folder} at http://{args.host}:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
