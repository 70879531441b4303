#!/usr/bin/env python3
"""The web version in headless Chromium, driven as a user drives it through
the DevTools protocol: keys, typed and composed text, clicks on the window's
canvas, the clipboard, new tabs, the screen readers' tree, high-density
drawing and working offline.

    web_test.py SITE CIPHERLET

SITE is the built site (build-web/site), CIPHERLET a native build of the
program, whose command line gives the expected ciphertexts. Ends with a
line "N% tests passed, N tests failed out of N", as ctest does."""
import base64
import json
import os
import shutil
import tempfile
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
from png_pixels import read_png  # noqa: E402

SITE = CIPHERLET = None
KEY = "Keltmere09"
SOURCE_PAGE = "http://www.keltmere.example/showsoft.asp?id=64"
HOME_PAGE = "http://www.keltmere.example/"
CTRL = 2


def serve(site):
    server = subprocess.Popen(["/usr/bin/python3", os.path.join(os.path.dirname(__file__), "..", "..", "tools",
                                                                 "web_serve.py"), site, "0"],
                              stdout=subprocess.PIPE, text=True)
    return server, server.stdout.readline().strip()


def cli(command, argument):
    result = subprocess.run([CIPHERLET, command, "--key", KEY, argument], capture_output=True, text=True)
    return result.stdout.rstrip("\n")


def brightness(pixel):
    r, g, b = pixel
    return (299 * r + 587 * g + 114 * b) // 1000


def mixed_blocks(picture):
    """Of the aligned 2x2 blocks where the picture is not flat (the block
    or its right or lower neighbour's first pixel differs), the share that
    holds more than one colour."""
    width, height, rows = picture
    edged = mixed = 0
    for y in range(0, height - 1, 2):
        for x in range(0, width - 1, 2):
            block = {rows[y][x], rows[y][x + 1], rows[y + 1][x], rows[y + 1][x + 1]}
            near = {rows[y][x], rows[y][min(x + 2, width - 1)], rows[min(y + 2, height - 1)][x]}
            if len(block) > 1 or len(near) > 1:
                edged += 1
                mixed += len(block) > 1
    return mixed / max(edged, 1)


def hard_edges(picture):
    """Pixels whose right neighbour is far brighter or darker."""
    width, height, rows = picture
    count = 0
    for row in rows:
        lights = [brightness(p) for p in row]
        count += sum(1 for a, b in zip(lights, lights[1:]) if abs(a - b) >= 160)
    return count


def ink_and_grey(picture):
    """Dark pixels, and the grey ones between dark and light."""
    lights = [brightness(p) for row in picture[2] for p in row]
    return sum(1 for v in lights if v < 64), sum(1 for v in lights if 64 <= v < 192)


class Cipherlet:
    """One page of the web version, and what a user does in it."""

    def __init__(self, browser, url, ratio=1):
        self.page = browser.new_page()
        self.page.call("Page.enable")
        self.page.call("Runtime.enable")
        self.page.call("Network.enable")
        self.page.call("Target.setDiscoverTargets", discover=True)
        self.page.call("Emulation.setFocusEmulationEnabled", enabled=True)
        self.page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=ratio,
                       mobile=False)
        self.url = url
        self.page.call("Page.navigate", url=url)
        self.wait_ready()

    def wait_ready(self):
        self.page.wait_for("document.querySelectorAll('#a11y input').length === 4"
                           " && document.querySelector('canvas.window:not([hidden])') !== null", timeout=20)

    def js(self, expression):
        return self.page.evaluate(expression)

    def box(self, selector):
        return self.js(f"(() => {{ const r = document.querySelector({selector!r}).getBoundingClientRect();"
                       " return [r.left, r.top, r.width, r.height]; })()")

    def field(self, name):
        return f'#a11y input[aria-label="{name}"]'

    def button(self, name):
        return self.js(f"[...document.querySelectorAll('#a11y button, #a11y a')].findIndex(e => e.textContent === {name!r})")

    def click_at(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button, clickCount=1)

    def click(self, selector):
        left, top, width, height = self.box(selector)
        self.click_at(left + width / 2, top + height / 2)

    def click_named(self, name):
        index = self.button(name)
        assert index >= 0, name
        left, top, width, height = self.js(
            f"(() => {{ const e = [...document.querySelectorAll('#a11y button, #a11y a')][{index}];"
            " const r = e.getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
        self.click_at(left + width / 2, top + height / 2)

    def key(self, key, code, key_code, modifiers=0, text=None):
        params = dict(key=key, code=code, windowsVirtualKeyCode=key_code, modifiers=modifiers)
        down = dict(params, type="keyDown")
        if text is not None:
            down.update(text=text, unmodifiedText=text)
        self.page.call("Input.dispatchKeyEvent", **down)
        self.page.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def ctrl(self, letter):
        self.key(letter, "Key" + letter.upper(), ord(letter.upper()), CTRL)

    def type(self, text):
        for c in text:
            self.key(c, "Key" + c.upper() if c.isalpha() else "", ord(c.upper()), text=c)

    def ink(self, selector):
        """Dark pixels the window's canvas shows under the element."""
        return self.js(f"""(() => {{
            const c = document.querySelector('canvas.window:not([hidden])');
            const cr = c.getBoundingClientRect(), r = document.querySelector({selector!r}).getBoundingClientRect();
            const k = c.width / cr.width;
            const d = c.getContext('2d').getImageData(Math.round((r.left - cr.left) * k), Math.round((r.top - cr.top) * k),
                                                      Math.round(r.width * k), Math.round(r.height * k)).data;
            let n = 0;
            for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] < 384) ++n;
            return n; }})()""")

    def picture(self, selector="canvas.window:not([hidden])"):
        """What the page shows of the element, in device pixels: (width,
        height, rows of (r, g, b))."""
        left, top, width, height = self.box(selector)
        shot = self.page.call("Page.captureScreenshot", format="png",
                              clip=dict(x=left, y=top, width=width, height=height, scale=1))
        return read_png(base64.b64decode(shot["data"]))

    def value(self, name):
        return self.js(f"document.querySelector({self.field(name)!r}).value")

    def wait_value(self, name, expected, timeout=10):
        try:
            self.page.wait_for(f"document.querySelector({self.field(name)!r}).value === {json.dumps(expected)}", timeout)
        except devtools.DevToolsError:
            raise AssertionError(f"{name} holds {self.value(name)!r}, not {expected!r}")

    def replace_text(self, name, text, typed=False):
        """Clicks the field, selects all its text and types or inserts `text`."""
        self.click(self.field(name))
        self.ctrl("a")
        if typed:
            self.type(text)
        else:
            self.page.call("Input.insertText", text=text)
        self.wait_value(name, text)

    def opened(self, seconds=1.0):
        """The addresses of the pages opened since the last call, each as
        soon as it has one, watched for `seconds`."""
        ids = []
        deadline = time.monotonic() + seconds
        urls = {}
        # Watched for `seconds` (a second page would show by then), and
        # longer while a page opened has not said its address yet.
        give_up = deadline + 10
        while time.monotonic() < deadline or (len(urls) < len(ids) and time.monotonic() < give_up):
            self.js("1")  # takes in the events that came meanwhile
            for e in self.page.c.events:
                info = e["params"].get("targetInfo", {}) if e["method"].startswith("Target.") else {}
                if e["method"] == "Target.targetCreated" and info.get("type") == "page" and info["targetId"] not in ids:
                    ids.append(info["targetId"])
                if info.get("targetId") in ids and info.get("url"):
                    urls[info["targetId"]] = info["url"]
            self.page.c.events = [e for e in self.page.c.events if not e["method"].startswith("Target.")]
            time.sleep(0.05)
        return [urls.get(i, "") for i in ids]

    def requested(self):
        """The addresses the page asked for so far."""
        self.js("1")
        return [e["params"]["request"]["url"] for e in self.page.c.events if e["method"] == "Network.requestWillBeSent"]

    def close(self):
        self.page.c.ws.close()


class WebTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server, cls.url = serve(SITE)
        cls.browser = devtools.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.terminate()
        cls.server.wait()
        cls.server.stdout.close()

    def open(self, ratio=1):
        app = Cipherlet(self.browser, self.url, ratio)
        self.addCleanup(app.close)
        return app

    def test_encrypt_and_decrypt_equal_the_command_line(self):
        app = self.open()
        cases = [("ASCII", "Hello, RC4"), ("Chinese", "你好世界"), ("euro", "€100"), ("emoji", "a😀b"),
                 ("512 bytes", "x" * 512), ("513 bytes", "y" * 513)]
        for what, text in cases:
            with self.subTest(what):
                app.replace_text("明文数据", text)
                expected = cli("encrypt", text)
                app.click_named("RC4加密")
                app.wait_value("密文数据", expected)
                if expected:
                    self.assertEqual(cli("decrypt", expected), text)
                    app.click_named("RC4解密")
                    app.wait_value("解密结果", text)
        self.assertEqual(len(app.value("密文数据")), 0, "513 bytes are refused")
        outside = [u for u in app.requested() if not u.startswith(self.url)]
        self.assertEqual(outside, [], "nothing but the page's own files")

    def test_characters_beyond_the_captions_come_from_the_whole_face(self):
        app = self.open()
        self.assertFalse(any("uming.ttc." in u for u in app.requested()), "the first paint needs no pieces")
        # Characters no face has are drawn as boxes, after a look in the whole face.
        app.replace_text("明文数据", "\U0010FFFD\U0010FFFD")
        time.sleep(0.5)
        boxes = app.ink(app.field("明文数据"))
        app.replace_text("明文数据", "你好")
        time.sleep(0.5)
        self.assertNotEqual(app.ink(app.field("明文数据")), boxes)
        pieces = [u for u in app.requested() if "/fonts/uming.ttc." in u]
        self.assertGreater(len(pieces), 1)
        self.assertLess(len(pieces), 60, "pieces, not the whole file")

    def test_keys_type_and_edit(self):
        app = self.open()
        app.replace_text("明文数据", "Keltmere", typed=True)
        app.click_named("RC4加密")
        app.wait_value("密文数据", "ACE38C9E2334E4C1")
        # Backspace and the arrows reach the field.
        app.click(app.field("密钥"))
        app.key("End", "End", 0x23)
        app.key("Backspace", "Backspace", 0x08)
        app.key("Backspace", "Backspace", 0x08)
        app.wait_value("密钥", "Keltmere")
        app.key("Home", "Home", 0x24)
        app.type("z")
        app.wait_value("密钥", "zKeltmere")
        # Tab stays in the window: the next field, its text selected.
        app.key("Tab", "Tab", 0x09)
        app.type("q")
        app.wait_value("密文数据", "q")
        self.assertEqual(app.value("密钥"), "zKeltmere")

    def test_input_method_composes_in_place(self):
        app = self.open()
        app.replace_text("明文数据", "ab")
        field = app.field("明文数据")
        before = app.ink(field)
        app.page.call("Input.imeSetComposition", text="zhong", selectionStart=5, selectionEnd=5)
        # Drawn in the field (a blinking caret is a dozen pixels at most),
        # with the candidates' field where the composition is.
        app.page.wait_for(f"WebPage.queue.length === 0")
        time.sleep(0.1)
        self.assertGreater(app.ink(field) - before, 40)
        left, top, width, height = app.box(field)
        input_left, input_top, _, _ = app.box("#text-input")
        self.assertTrue(left <= input_left <= left + width and top <= input_top <= top + height)
        self.assertEqual(app.value("明文数据"), "ab", "a composition is not text yet")
        app.page.call("Input.insertText", text="中")
        app.wait_value("明文数据", "ab中")

    def test_clipboard_both_ways(self):
        app = self.open()
        origin = self.url.rstrip("/")
        self.browser.browser.call("Browser.grantPermissions", origin=origin,
                                  permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        app.replace_text("明文数据", "复制 € copy")
        app.ctrl("a")
        app.ctrl("c")
        app.page.wait_for("navigator.clipboard.readText().then(t => t === '复制 € copy')")
        app.js("navigator.clipboard.writeText('粘贴😀paste')")
        app.click(app.field("密钥"))
        app.ctrl("a")
        app.ctrl("v")
        app.wait_value("密钥", "粘贴😀paste")

    def test_links_and_close_open_their_pages_once(self):
        app = self.open()
        app.opened()
        for name, address in (("点击获取源代码", SOURCE_PAGE), ("Keltmere", HOME_PAGE),
                              ("http://www.keltmere.example", HOME_PAGE)):
            with self.subTest(name):
                app.click_named(name)
                self.assertEqual(app.opened(), [address])
        app.click_named("关闭")
        self.assertEqual(app.opened(), [SOURCE_PAGE])
        app.page.wait_for("!document.getElementById('ended').hidden")
        self.assertFalse(app.js("document.querySelector('canvas.window') !== null"))
        app.click("#ended button")
        app.wait_ready()

    def test_accessibility_tree_names_values_and_a_press(self):
        app = self.open()
        nodes = [n for n in app.page.call("Accessibility.getFullAXTree")["nodes"] if not n.get("ignored")]

        def of(role):
            return [n for n in nodes if n.get("role", {}).get("value") == role]

        def name(n):
            return n.get("name", {}).get("value")

        boxes = {name(n): n.get("value", {}).get("value", "") for n in of("textbox") if name(n)}
        self.assertEqual(boxes, {"明文数据": "Keltmere", "密钥": KEY, "密文数据": "", "解密结果": ""})
        buttons = [name(n) for n in of("button")]
        self.assertIn("RC4加密", buttons)
        self.assertIn("RC4解密", buttons)
        self.assertEqual(sorted(name(n) for n in of("link")),
                         sorted(["点击获取源代码", "Keltmere", "http://www.keltmere.example"]))
        # Keys go to the program, an application to the reader, whose
        # active descendant is the control with the program's focus.
        def active_descendant():
            tree = app.page.call("Accessibility.getFullAXTree")["nodes"]
            application = next(n for n in tree if n.get("role", {}).get("value") == "application")
            properties = {p["name"]: p["value"] for p in application.get("properties", [])}
            self.assertTrue(properties.get("focused", {}).get("value"))
            target = properties["activedescendant"]["relatedNodes"][0]["backendDOMNodeId"]
            return next(name(n) for n in tree if n.get("backendDOMNodeId") == target)

        self.assertEqual(active_descendant(), "明文数据")
        app.click(app.field("密钥"))
        app.page.wait_for(f"document.querySelector({app.field('密钥')!r}).dataset.focused === 'true'")
        self.assertEqual(active_descendant(), "密钥")
        encrypt = next(n for n in of("button") if name(n) == "RC4加密")
        element = app.page.call("DOM.resolveNode", backendNodeId=encrypt["backendDOMNodeId"])["object"]
        app.page.call("Runtime.callFunctionOn", objectId=element["objectId"], functionDeclaration="function() { this.click(); }")
        app.wait_value("密文数据", cli("encrypt", "Keltmere"))
        # A reader's typing into a text box reaches the window's field.
        app.js(f"(() => {{ const e = document.querySelector({app.field('密钥')!r}); e.focus();"
               " e.value = '读者key'; e.dispatchEvent(new InputEvent('input', {inputType: 'insertText'})); })()")
        app.click_named("RC4加密")
        app.wait_value("密文数据", subprocess.run([CIPHERLET, "encrypt", "--key", "读者key", "Keltmere"],
                                                capture_output=True, text=True).stdout.strip())

    def test_caption_drag_moves_the_window(self):
        app = self.open()
        left, top = app.js("(() => { const r = document.querySelector('canvas.window:not([hidden])')"
                           ".getBoundingClientRect(); return [r.left, r.top]; })()")
        field_left, field_top, _, _ = app.box(app.field("明文数据"))
        x, y = left + 100, top + 15
        app.page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        for step in range(1, 6):
            app.page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x + 10 * step, y=y + 6 * step,
                          button="left", buttons=1)
        app.page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x + 50, y=y + 30, button="left")
        app.page.wait_for(f"(() => {{ const r = document.querySelector('canvas.window:not([hidden])')"
                          f".getBoundingClientRect(); return r.left === {left + 50} && r.top === {top + 30}; }})()")
        # The screen readers' boxes go with it.
        app.page.wait_for(f"(() => {{ const r = document.querySelector({app.field('明文数据')!r}).getBoundingClientRect();"
                          f" return r.left === {field_left + 50} && r.top === {field_top + 30}; }})()")

    def canvas_size(self, app):
        return app.js("(() => { const c = document.querySelector('canvas.window:not([hidden])');"
                      " const r = c.getBoundingClientRect(); return [c.width, c.height, r.width, r.height]; })()")

    def test_drawn_at_the_device_pixel_ratio(self):
        sizes, pictures, texts = {}, {}, {}
        for ratio in (1, 2, 3, 4):
            app = self.open(ratio)
            sizes[ratio] = self.canvas_size(app)
            if ratio <= 2:
                pictures[ratio] = app.picture()
                # The key field's text, inside its sunken border.
                app.js("(() => { const r = document.querySelector('#a11y input[aria-label=\"密钥\"]')"
                       ".getBoundingClientRect(); const d = document.createElement('div');"
                       " d.id = 'inside-key'; d.style.cssText = `position: fixed; left: ${r.left + 4}px;"
                       " top: ${r.top + 3}px; width: ${r.width - 8}px; height: ${r.height - 6}px`;"
                       " document.body.appendChild(d); })()")
                texts[ratio] = app.picture("#inside-key")
        width, height, css_width, css_height = sizes[1]
        self.assertEqual((width, height), (css_width, css_height))
        for ratio in (2, 3, 4):
            with self.subTest(ratio=ratio):
                # One canvas pixel per device pixel, drawn at the program's
                # own scale, and the window the same size on the page.
                self.assertEqual(sizes[ratio], [ratio * width, ratio * height, css_width, css_height])
        # Drawn at twice the size, not the picture at 1 enlarged: by
        # repeating pixels, every aligned 2x2 block would be one colour; by
        # smoothing, no hard edge (neighbours of far apart brightness) would
        # be left, and glyphs would be mostly grey fringe around little ink.
        self.assertEqual(pictures[2][:2], (2 * width, 2 * height))
        self.assertGreater(mixed_blocks(pictures[2]), 0.3)
        self.assertGreater(hard_edges(pictures[2]), 0.5 * hard_edges(pictures[1]))
        ink, grey = ink_and_grey(texts[2])
        self.assertGreater(ink, ink_and_grey(texts[1])[0] / 2)  # the text is there
        self.assertLess(grey, 3 * ink)

    def test_follows_a_change_of_zoom(self):
        app = self.open(1)
        width, height, css_width, css_height = self.canvas_size(app)
        app.page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768, deviceScaleFactor=2, mobile=False)
        # The emulated ratio changes without the resize a browser's zoom
        # brings; the page is given that one.
        app.js("window.dispatchEvent(new Event('resize'))")
        app.page.wait_for(f"document.querySelector('canvas.window:not([hidden])').width === {2 * width}")
        self.assertEqual(self.canvas_size(app), [2 * width, 2 * height, css_width, css_height])
        app.replace_text("明文数据", "zoomed")
        app.click_named("RC4加密")
        app.wait_value("密文数据", cli("encrypt", "zoomed"))

    def test_works_offline_once_loaded(self):
        server, url = serve(SITE)
        try:
            app = Cipherlet(self.browser, url)
            self.addCleanup(app.close)
            app.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)")
            app.page.wait_for("caches.keys().then(k => k.length === 1)")
        finally:
            server.terminate()
            server.wait()
            server.stdout.close()
        app.page.call("Page.reload", ignoreCache=False)
        app.wait_ready()
        app.replace_text("明文数据", "offline")
        app.click_named("RC4加密")
        app.wait_value("密文数据", cli("encrypt", "offline"))

    def test_a_new_build_replaces_the_cached_one(self):
        # The site under a link the test points at a "new build": the same
        # files with another build name in sw.js.
        root = tempfile.mkdtemp(prefix="cipherlet-sites-")
        self.addCleanup(shutil.rmtree, root, True)
        old, new = os.path.join(root, "old"), os.path.join(root, "new")
        shutil.copytree(SITE, old, ignore=shutil.ignore_patterns("uming.ttc.*"))
        shutil.copytree(old, new)
        with open(os.path.join(new, "sw.js")) as f:
            worker = f.read()
        with open(os.path.join(new, "sw.js"), "w") as f:
            f.write(worker.replace("const cacheName = 'cipherlet-", "const cacheName = 'cipherlet-new"))
        with open(os.path.join(new, "index.html"), "a") as f:
            f.write("<!-- the new build -->\n")
        current = os.path.join(root, "current")
        os.symlink(old, current)
        server, url = serve(root)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        app = Cipherlet(self.browser, url + "current/")
        self.addCleanup(app.close)
        app.page.wait_for("navigator.serviceWorker.ready.then(r => !!r.active)")
        app.page.wait_for("caches.keys().then(k => k.length === 1 && !k[0].startsWith('cipherlet-new'))")
        os.remove(current)
        os.symlink(new, current)
        # Opened again online: the new worker takes over and drops the old cache.
        app.page.call("Page.reload", ignoreCache=False)
        app.wait_ready()
        try:
            app.page.wait_for("caches.keys().then(k => k.length === 1 && k[0].startsWith('cipherlet-new'))", timeout=20)
        except devtools.DevToolsError:
            raise AssertionError(f"caches: {app.js('caches.keys()')}")
        app.page.call("Page.reload", ignoreCache=False)
        app.wait_ready()
        self.assertTrue(app.js("fetch('index.html').then(r => r.text()).then(t => t.includes('the new build'))"))

    def test_message_box_is_modal_and_the_page_keeps_running(self):
        pages = os.path.join(os.path.dirname(SITE), "test-pages")
        server, url = serve(pages)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait)
        self.addCleanup(server.terminate)
        page = self.browser.new_page()
        self.addCleanup(page.c.ws.close)
        page.call("Page.enable")
        page.call("Page.navigate", url=url)
        page.wait_for("document.title === 'waiting' && document.getElementById('message-box').open")
        self.assertEqual(page.evaluate("document.querySelector('#message-box p').textContent"), "第一行\nsecond line €")
        # The page answers while the program waits in the box, and stays there.
        time.sleep(0.3)
        self.assertEqual(page.evaluate("document.title"), "waiting")
        page.evaluate("document.querySelector('#message-box button').click()")
        page.wait_for("document.title === 'closed'")
        self.assertFalse(page.evaluate("document.getElementById('message-box').open"))


def main():
    global SITE, CIPHERLET
    SITE, CIPHERLET = sys.argv[1], sys.argv[2]
    result = unittest.main(argv=[sys.argv[0], "-v"] + sys.argv[3:], exit=False).result
    total = result.testsRun
    # A test with failing subtests counts once.
    failed = len({test.id().split(" ")[0] for test, _ in result.failures + result.errors})
    percent = 100 * (total - failed) // max(total, 1)
    print(f"{percent}% tests passed, {failed} tests failed out of {total}")
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
