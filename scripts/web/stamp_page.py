#!/usr/bin/env python3
"""Finishes the web build's folder once the code is linked: names the build by what it ships and
writes the page, the web app manifest and the service worker that keeps the game offline.

usage: stamp_page.py SHELL_FOLDER APP_FOLDER

The build's identity is a digest of every file the player downloads (and of the page and worker
templates), so two builds differ in name exactly when they differ in content. The page asks for its
code as coin-carnival.js?v=BUILD (and the wasm and data likewise), and the worker lists each file
with its SHA-256: it caches a build only when the server holds that build's very bytes.
"""
import hashlib
import json
import pathlib
import shutil
import sys

CODE = ["coin-carnival.js", "coin-carnival.wasm", "coin-carnival.data"]
MANIFEST = "coin-carnival.webmanifest"
ICONS = ["icon-192.png", "icon-512.png"]
PAGE = "coin-carnival.html"
WORKER = "service-worker.js"


def digest(data):
    return hashlib.sha256(data).hexdigest()


def write_if_changed(path, text):
    # An unchanged page keeps its date, so nothing downstream rebuilds for nothing.
    if not path.exists() or path.read_text(encoding="utf-8") != text:
        path.write_text(text, encoding="utf-8")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__.strip().splitlines()[2])
    shell, app = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    shutil.copyfile(shell / "manifest.webmanifest", app / MANIFEST)
    page_template = (shell / "index.html").read_text(encoding="utf-8")
    worker_template = (shell / "service-worker.js").read_text(encoding="utf-8")

    files = {name: digest((app / name).read_bytes()) for name in CODE + [MANIFEST] + ICONS}
    identity = hashlib.sha256()
    for name in sorted(files):
        identity.update(f"{name} {files[name]}\n".encode())
    identity.update(page_template.encode())
    identity.update(worker_template.encode())
    build = identity.hexdigest()[:16]

    page = page_template.replace("@CC_BUILD@", build)
    write_if_changed(app / PAGE, page)
    files = {PAGE: digest(page.encode("utf-8")), **files}
    worker = worker_template.replace("@CC_BUILD@", build).replace("@CC_FILES@", json.dumps(files, indent=2))
    write_if_changed(app / WORKER, worker)
    print(f"web build: {build}")


if __name__ == "__main__":
    main()
