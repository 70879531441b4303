#!/usr/bin/env python3
"""web_bench.py CIPHERLET-SITE BARE-SITE [RUNS]

The web version beside a bare SDL2 program built the same way (bare_sdl.c),
each served on loopback (gzip, as tools/web_serve.py serves) to headless
Chromium with its cache and service workers bypassed, the runs of the two
interleaved, in turns that change which goes first. Per program, the median over the runs of:
  first frame    ms from navigation to the first pixels put on a canvas
  transferred    bytes over the wire (gzipped) until then
  key press      ms from a key's keydown to the next pixels put (20 keys)
  idle CPU       the page's main-thread busy time over 3 s of nothing
"""
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "web"))
import devtools  # noqa: E402

# Every putImageData (SDL's and Cipherlet's way of drawing) and every
# keydown, timed from the navigation's start.
PROBE = """
window.__frames = [];
window.__keys = [];
const put = CanvasRenderingContext2D.prototype.putImageData;
CanvasRenderingContext2D.prototype.putImageData = function(...args) {
  window.__frames.push(performance.now());
  return put.apply(this, args);
};
addEventListener('keydown', () => window.__keys.push(performance.now()), true);
"""


def serve(site):
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "..", "..", "tools",
                                                                 "web_serve.py"), site, "0"],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def run_once(browser, url, path):
    page = browser.new_page()
    try:
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        page.call("Network.setBypassServiceWorker", bypass=True)
        page.call("Page.enable")
        page.call("Performance.enable")
        page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=1, mobile=False)
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PROBE)
        page.call("Page.navigate", url=url + path)
        first = page.wait_for("window.__frames.length ? window.__frames[0] : 0", timeout=20, interval=0.005)
        transferred = sum(e["params"]["encodedDataLength"] for e in page.c.events
                          if e["method"] == "Network.loadingFinished")
        time.sleep(0.5)
        latencies = []
        for _ in range(20):
            frames = page.evaluate("window.__frames.length")
            page.call("Input.dispatchKeyEvent", type="keyDown", key="a", code="KeyA", windowsVirtualKeyCode=65, text="a")
            page.call("Input.dispatchKeyEvent", type="keyUp", key="a", code="KeyA", windowsVirtualKeyCode=65)
            page.wait_for(f"window.__frames.length > {frames}", timeout=5, interval=0.002)
            key, drawn = page.evaluate(f"[window.__keys[window.__keys.length - 1], window.__frames[{frames}]]")
            latencies.append(drawn - key)
            time.sleep(0.05)
        time.sleep(1)

        def busy():
            metrics = {m["name"]: m["value"] for m in page.call("Performance.getMetrics")["metrics"]}
            return metrics["TaskDuration"]

        start, at = busy(), time.monotonic()
        time.sleep(3)
        idle = (busy() - start) / (time.monotonic() - at) * 100
        return first, transferred, statistics.median(latencies), idle
    finally:
        browser.browser.call("Target.closeTarget", targetId=page.target_id)
        page.c.ws.close()


def main():
    cipherlet_site, bare_site = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 5
    servers = {}
    results = {"Cipherlet": [], "bare SDL2": []}
    browser = devtools.Browser()
    try:
        servers["Cipherlet"] = serve(cipherlet_site) + ("",)
        servers["bare SDL2"] = serve(bare_site) + ("bare.html",)
        # Each run in the other order than the last, so that neither
        # program always comes first.
        for run in range(runs):
            order = list(servers.items())
            for name, (server, url, path) in order if run % 2 == 0 else reversed(order):
                results[name].append(run_once(browser, url, path))
    finally:
        browser.close()
        for server, _, _ in servers.values():
            server.terminate()
            server.wait()
            server.stdout.close()
    print(f"{'median of ' + str(runs) + ' runs':<16}{'first frame':>14}{'transferred':>14}{'key press':>12}{'idle CPU':>10}")
    medians = {}
    for name, rows in results.items():
        first, transferred, key, idle = (statistics.median(column) for column in zip(*rows))
        medians[name] = first
        print(f"{name:<16}{first:>11.0f} ms{transferred / 1e6:>11.2f} MB{key:>9.1f} ms{idle:>8.2f} %")
    print(f"first frame: Cipherlet / bare SDL2 = {medians['Cipherlet'] / medians['bare SDL2']:.2f}")


if __name__ == "__main__":
    main()
