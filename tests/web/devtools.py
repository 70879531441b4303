"""A headless Chromium driven through the DevTools protocol, for the web
version's tests and benchmark: starts the browser with a fresh profile,
opens one page target and sends commands to it, keeping the events that
come meanwhile."""
import json
import os
import re
import shutil
import subprocess
import tempfile
import time
import urllib.request

import websocket

CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--remote-debugging-port=0",
    "--window-size=1024,768",
]


class DevToolsError(Exception):
    pass


class Browser:
    def __init__(self, extra_flags=()):
        self.profile = tempfile.mkdtemp(prefix="cipherlet-chromium-")
        flags = list(CHROMIUM_FLAGS) + ["--user-data-dir=" + self.profile] + list(extra_flags)
        # Chromium's sandbox cannot start as root; elsewhere it stays on.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([shutil.which("chromium") or "chromium"] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        address = None
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            m = re.search(r"DevTools listening on (ws://\S+)", line)
            if m:
                address = m.group(1)
                break
        if not address:
            self.close()
            raise DevToolsError("Chromium did not start its DevTools server")
        self.http = "http://" + address.split("/")[2]
        self.browser = Connection(address)

    def new_page(self):
        target = self.browser.call("Target.createTarget", url="about:blank")["targetId"]
        with urllib.request.urlopen(self.http + "/json/list") as r:
            pages = json.load(r)
        page = next(p for p in pages if p["id"] == target)
        return Page(Connection(page["webSocketDebuggerUrl"]), target)

    def close(self):
        try:
            if getattr(self, "browser", None):
                self.browser.ws.close()
            if self.process.poll() is None:
                self.process.terminate()
                self.process.wait(timeout=10)
        finally:
            if self.process.poll() is None:
                self.process.kill()
            self.process.stderr.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class Connection:
    def __init__(self, address):
        self.ws = websocket.create_connection(address, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.ws.send(json.dumps({"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("id") == wanted:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def wait_event(self, method, timeout=10, where=lambda params: True):
        """The first event `method` (kept or coming) whose params satisfy
        `where`, taken out of the kept ones."""
        deadline = time.monotonic() + timeout
        while True:
            for i, e in enumerate(self.events):
                if e["method"] == method and where(e.get("params", {})):
                    return self.events.pop(i)["params"]
            left = deadline - time.monotonic()
            if left <= 0:
                raise DevToolsError(f"no {method} within {timeout} s")
            self.ws.settimeout(left)
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            finally:
                self.ws.settimeout(60)
            if "method" in message:
                self.events.append(message)


class Page:
    def __init__(self, connection, target_id):
        self.c = connection
        self.target_id = target_id

    def call(self, method, **params):
        return self.c.call(method, **params)

    def evaluate(self, expression, await_promise=True):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise DevToolsError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=10, interval=0.02):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise DevToolsError(f"still false after {timeout} s: {expression}")
            time.sleep(interval)
