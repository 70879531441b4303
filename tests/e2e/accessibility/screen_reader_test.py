"""The program under a screen reader's eyes, through pyatspi.

Run by screen_reader_test.sh inside a private session bus. Checks, in one
run of the program:
- with the accessibility bus up but no assistive technology (IsEnabled
  false), no ATK, atspi or GLib library is mapped into the program;
- once IsEnabled turns true the program appears in the tree without a
  restart: roles, names, states and the labels' relations; its window,
  active before, is announced as a window that became active, with the
  focused field;
- calls with hostile lengths, offsets, indexes and points (a length
  past the string, INT_MIN/INT_MAX, reversed ranges) leave the program
  running and the text as each call defines it; the box of a text of
  104,000 characters is answered;
- plaintext and key set through EditableText, RC4加密 pressed through
  Action: the ciphertext read through Text equals `cipherlet encrypt` for
  the same input, and its text-changed event arrives; RC4解密 brings the
  plaintext back;
- Tab moves the focus and the focus event arrives; a typed key arrives as a
  text-changed event (the time from key to event is printed);
- the links' action opens their page, and the close button's action closes
  the window;
- started again with only the desktop's screen-reader switch on
  (ScreenReaderEnabled), the program is in the tree as well.
Prints the tree as pyatspi shows it into OUTPUT/tree.txt.

Arguments: PROGRAM OPENED-FILE OUTPUT [ENV...]. With environment settings
(screen_reader_test.sh passes weston's), the program runs on Wayland: its
extents are then window-relative, the window at 0, 0, and keys go through
XTest to weston's window on $DISPLAY.
"""
import os
import subprocess
import sys
import time

import dbus
import pyatspi
from gi.repository import GLib

program, opened_file, out = sys.argv[1:4]
program_env = sys.argv[4:]
on_wayland = bool(program_env)
run_program = ["env", *program_env, program] if on_wayland else [program]
failures = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what)
    if not condition:
        failures.append(what)


def pump(seconds, until=lambda: False):
    """Runs pyatspi's main context until `until()` or the time is up."""
    context = GLib.MainContext.default()
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        if until():
            return True
        time.sleep(0.01)
    return until()


def mapped_toolkit_libraries(pid):
    with open(f"/proc/{pid}/maps") as maps:
        names = {line.split()[-1] for line in maps if "/" in line}
    return sorted(n for n in names if any(k in os.path.basename(n) for k in ("libatk", "libatspi", "libglib", "libgobject")))


session = dbus.SessionBus()
# The accessibility bus starts (as a desktop session starts it), switched off.
a11y_bus = session.get_object("org.a11y.Bus", "/org/a11y/bus")
a11y_bus.GetAddress(dbus_interface="org.a11y.Bus")
status = dbus.Interface(a11y_bus, "org.freedesktop.DBus.Properties")
status.Set("org.a11y.Status", "IsEnabled", False)

log = open(os.path.join(out, "cipherlet.err"), "w")
proc = subprocess.Popen(run_program, stderr=log)
try:
    if on_wayland:
        window = None  # no X window: weston's own window takes the keys
        time.sleep(2.0)  # for the first frame
    else:
        found = subprocess.run(["xdotool", "search", "--sync", "--pid", str(proc.pid)], capture_output=True,
                               text=True, timeout=20)
        window = found.stdout.split()[0]
    # Time for the watch to ask the bus (it does so after the first frame).
    time.sleep(1.0)
    check(mapped_toolkit_libraries(proc.pid) == [], "no toolkit library mapped while no one listens: %s"
          % mapped_toolkit_libraries(proc.pid))
    if on_wayland:
        with open(f"/proc/{proc.pid}/maps") as maps:
            check("libwayland-client" in maps.read(), "the program talks Wayland")

    # An assistive technology starts while the window is active (on Wayland
    # weston activates the window it maps).
    if not on_wayland:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)
        time.sleep(0.5)
    start_events = []
    pyatspi.Registry.registerEventListener(start_events.append, "window:activate", "object:state-changed:focused")
    status.Set("org.a11y.Status", "IsEnabled", True)
    desktop = pyatspi.Registry.getDesktop(0)

    def cipherlet():
        for app in desktop:
            if app is not None and app.name == "Cipherlet":
                return app
        return None

    appeared = pump(15, lambda: cipherlet() is not None)
    check(appeared, "the program appears in the tree once an assistive technology listens")
    if not appeared:
        sys.exit(1)
    check(mapped_toolkit_libraries(proc.pid) != [], "the bridge is loaded now")
    app = cipherlet()

    def started(kind, role, name):
        return any(str(e.type).startswith(kind) and e.source.getRole() == role and e.source.name == name and
                   (kind != "object:state-changed:focused" or e.detail1 == 1) for e in start_events)

    # A screen reader that starts later hears what a window that just became
    # active tells: its activation, then its focused field.
    check(pump(5, lambda: started("window:activate", pyatspi.ROLE_FRAME, "Cipherlet") and
               started("object:state-changed:focused", pyatspi.ROLE_ENTRY, "明文数据")),
          "the active window and its focused field are announced when the bridge starts: %s"
          % [(str(e.type), e.source.name) for e in start_events])
    pyatspi.Registry.deregisterEventListener(start_events.append, "window:activate", "object:state-changed:focused")

    def walk(node, depth=0, lines=None):
        lines = [] if lines is None else lines
        states = sorted(pyatspi.stateToString(s) for s in node.getState().getStates())
        try:
            actions = node.queryAction()
            names = [actions.getName(i) for i in range(actions.nActions)]
        except NotImplementedError:
            names = []
        relations = []
        for r in node.getRelationSet():
            relations += ["%s '%s'" % (pyatspi.relationToString(r.getRelationType()), r.getTarget(i).name)
                          for i in range(r.getNTargets())]
        lines.append("  " * depth + "%s '%s' [%s]%s%s" % (node.getRoleName(), node.name, ", ".join(states),
                                                        " (action %s)" % ", ".join(names) if names else "",
                                                        " " + "; ".join(relations) if relations else ""))
        for child in node:
            walk(child, depth + 1, lines)
        return lines

    tree = walk(app)
    with open(os.path.join(out, "tree.txt"), "w") as f:
        f.write("\n".join(tree) + "\n")
    print("\n".join(tree))

    def find(role, name):
        return pyatspi.findDescendant(app, lambda n: n.getRole() == role and n.name == name)

    frame = app.getChildAtIndex(0)
    check(app.childCount == 1 and frame.getRole() == pyatspi.ROLE_FRAME and frame.name == "Cipherlet",
          "one frame named by the caption")
    entries = pyatspi.findAllDescendants(app, lambda n: n.getRole() == pyatspi.ROLE_ENTRY)
    check(sorted(e.name for e in entries) == sorted(["明文数据", "密钥", "密文数据", "解密结果"]),
          "four entries named by their labels: %s" % [e.name for e in entries])
    plain, key, cipher, result = (find(pyatspi.ROLE_ENTRY, n) for n in ("明文数据", "密钥", "密文数据", "解密结果"))
    for entry in entries:
        states = entry.getState()
        check(all(states.contains(s) for s in (pyatspi.STATE_EDITABLE, pyatspi.STATE_SINGLE_LINE, pyatspi.STATE_FOCUSABLE,
                                               pyatspi.STATE_SHOWING, pyatspi.STATE_ENABLED)),
              "entry '%s' is an editable single-line field" % entry.name)
        labelled = [r for r in entry.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
        label = labelled[0].getTarget(0) if labelled else None
        check(label is not None and label.getRole() == pyatspi.ROLE_LABEL and label.name.startswith(entry.name),
              "entry '%s' is labelled by its label" % entry.name)
        back = [r for r in label.getRelationSet() if r.getRelationType() == pyatspi.RELATION_LABEL_FOR] if label else []
        check(back and back[0].getTarget(0).name == entry.name, "that label is the label for '%s'" % entry.name)
    encrypt = find(pyatspi.ROLE_PUSH_BUTTON, "RC4加密")
    decrypt = find(pyatspi.ROLE_PUSH_BUTTON, "RC4解密")
    close = find(pyatspi.ROLE_PUSH_BUTTON, "关闭")
    check(None not in (encrypt, decrypt, close), "push buttons RC4加密, RC4解密 and 关闭")
    check(encrypt.queryAction().getName(0) == "click", "a button's action is click")
    links = pyatspi.findAllDescendants(app, lambda n: n.getRole() == pyatspi.ROLE_LINK)
    check(len(links) == 3 and all(l.queryAction().getName(0) == "jump" for l in links), "three links that jump")
    x, y, w, h = plain.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    wx, wy, ww, wh = frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(w > 0 and h > 0 and wx <= x and x + w <= wx + ww and wy <= y and y + h <= wy + wh,
          "the plaintext field lies inside the window on the screen")
    if on_wayland:
        check((wx, wy) == (0, 0) and (ww, wh) == frame.queryComponent().getSize() and x > 0 and y > 0,
              "Wayland tells no window position: extents are window-relative, the frame at 0, 0 (%d, %d)" % (wx, wy))

    events = []
    pyatspi.Registry.registerEventListener(events.append, "object:text-changed:insert", "object:state-changed:focused")

    def arrived(kind, source, detail=None):
        # A type may carry a detail after the kind ("...:insert:system").
        return any(str(e.type).startswith(kind) and e.source == source and (detail is None or e.detail1 == detail) for e in events)

    plaintext = "你好, RC4 ✓"
    plain.queryEditableText().setTextContents(plaintext)
    key.queryEditableText().setTextContents("Key")
    text = lambda entry: entry.queryText().getText(0, -1)
    check(pump(5, lambda: text(plain) == plaintext and text(key) == "Key"), "plaintext and key set through EditableText")
    check(plain.queryText().characterCount == len(plaintext), "the text counts characters, not code page bytes")
    # Screen readers speak a text by its attribute runs: one covers it all.
    runs = [tuple(plain.queryText().getAttributeRun(i)[1:]) for i in (0, len(plaintext) - 1)]
    check(runs == [(0, len(plaintext))] * 2, "one attribute run covers the text: %s" % runs)
    # Words as Ctrl+Left/Right step: Chinese and letters, the comma with its
    # space, a word with its space.
    words = [tuple(plain.queryText().getTextAtOffset(i, pyatspi.TEXT_BOUNDARY_WORD_START)) for i in (1, 2, 6)]
    check(words == [("你好", 0, 2), (", ", 2, 4), ("RC4 ", 4, 8)], "words at offsets 1, 2, 6: %s" % words)
    cx, cy, cw, ch = plain.queryText().getCharacterExtents(1, pyatspi.DESKTOP_COORDS)
    check(cw > 0 and x <= cx and cx + cw <= x + w and y <= cy and cy + ch <= y + h,
          "the second character lies inside the field on the screen")
    check(plain.queryText().getOffsetAtPoint(cx + cw // 2, cy + ch // 2, pyatspi.DESKTOP_COORDS) == 1,
          "and the character at its middle is the second one")

    # A client on the bus may pass any length, offset, index or point: each
    # call leaves the program running and the text as the call defines it.
    INT_MAX, INT_MIN = 2**31 - 1, -2**31
    editable = plain.queryEditableText()
    edits = [
        ("insertText(0, 'ab', 10000000)", lambda: editable.insertText(0, "ab", 10000000), "ab明文数据"),
        ("insertText(INT_MAX, '你好', 4): 4 bytes end inside 好",
         lambda: editable.insertText(INT_MAX, "你好", 4), "明文数据你"),
        ("insertText(-5, 'x', -1): at the end", lambda: editable.insertText(-5, "x", -1), "明文数据x"),
        ("insertText(1, 'xyz', INT_MIN)", lambda: editable.insertText(1, "xyz", INT_MIN), "明xyz文数据"),
        ("deleteText(3, 1)", lambda: editable.deleteText(3, 1), "明文数据"),
        ("deleteText(2, -1): to the end", lambda: editable.deleteText(2, -1), "明文"),
        ("deleteText(100, 200)", lambda: editable.deleteText(100, 200), "明文数据"),
        ("cutText(INT_MAX, INT_MIN)", lambda: editable.cutText(INT_MAX, INT_MIN), "明文数据"),
        ("copyText(INT_MIN, 1), pasteText(INT_MAX)",
         lambda: (editable.copyText(INT_MIN, 1), editable.pasteText(INT_MAX)), "明文数据明"),
    ]
    queries = [
        ("getText(INT_MIN, INT_MAX)", lambda: plain.queryText().getText(INT_MIN, INT_MAX)),
        ("getText(INT_MAX, -1)", lambda: plain.queryText().getText(INT_MAX, -1)),
        ("getCharacterAtOffset(INT_MAX)", lambda: plain.queryText().getCharacterAtOffset(INT_MAX)),
        ("getTextAtOffset(INT_MAX, word)", lambda: plain.queryText().getTextAtOffset(INT_MAX, pyatspi.TEXT_BOUNDARY_WORD_START)),
        ("getStringAtOffset(INT_MIN, char)", lambda: plain.queryText().getStringAtOffset(INT_MIN, pyatspi.TEXT_GRANULARITY_CHAR)),
        ("getAttributeRun(INT_MIN)", lambda: plain.queryText().getAttributeRun(INT_MIN)),
        ("getCharacterExtents(INT_MAX)", lambda: plain.queryText().getCharacterExtents(INT_MAX, pyatspi.DESKTOP_COORDS)),
        ("getRangeExtents(-1, INT_MAX)", lambda: plain.queryText().getRangeExtents(-1, INT_MAX, pyatspi.DESKTOP_COORDS)),
        ("getRangeExtents(3, 1)", lambda: plain.queryText().getRangeExtents(3, 1, pyatspi.DESKTOP_COORDS)),
        ("getOffsetAtPoint(INT_MAX, INT_MIN)",
         lambda: plain.queryText().getOffsetAtPoint(INT_MAX, INT_MIN, pyatspi.WINDOW_COORDS)),
        ("getBoundedRanges(INT_MIN, INT_MIN, INT_MAX, INT_MAX)",
         lambda: plain.queryText().getBoundedRanges(INT_MIN, INT_MIN, INT_MAX, INT_MAX, pyatspi.DESKTOP_COORDS,
                                                     pyatspi.TEXT_CLIP_NONE, pyatspi.TEXT_CLIP_BOTH)),
        ("getSelection(INT_MAX)", lambda: plain.queryText().getSelection(INT_MAX)),
        ("setSelection(INT_MAX, 0, 1)", lambda: plain.queryText().setSelection(INT_MAX, 0, 1)),
        ("setSelection(0, INT_MIN, INT_MAX)", lambda: plain.queryText().setSelection(0, INT_MIN, INT_MAX)),
        ("removeSelection(-1)", lambda: plain.queryText().removeSelection(-1)),
        ("setCaretOffset(INT_MIN)", lambda: plain.queryText().setCaretOffset(INT_MIN)),
        ("doAction(-1) on RC4加密", lambda: encrypt.queryAction().doAction(-1)),
        ("doAction(INT_MAX) on RC4加密", lambda: encrypt.queryAction().doAction(INT_MAX)),
        ("getName(INT_MAX) of RC4加密's actions", lambda: encrypt.queryAction().getName(INT_MAX)),
        ("getChildAtIndex(INT_MAX) of the frame", lambda: frame.getChildAtIndex(INT_MAX)),
        ("getChildAtIndex(-1) of the frame", lambda: frame.getChildAtIndex(-1)),
    ]

    def hostile(what, call):
        try:
            call()
        except Exception as e:  # a refusal is fine; the program must live on
            print("     (%s: %s)" % (what, type(e).__name__))
        return proc.poll() is None

    for what, call, after in edits:
        plain.queryEditableText().setTextContents("明文数据")
        pump(5, lambda: text(plain) == "明文数据")
        alive = hostile(what, call)
        check(alive and pump(5, lambda: text(plain) == after),
              "%s: the program runs on and the text is %r (%r)" % (what, after, text(plain) if alive else "ended"))
    plain.queryEditableText().setTextContents("明文数据")
    pump(5, lambda: text(plain) == "明文数据")
    for what, call in queries:
        alive = hostile(what, call)
        check(alive and text(plain) == "明文数据", "%s: the program runs on and the text is intact" % what)
    # The box of a long text, asked at once: the bridge answers it from two
    # positions, where asking each character's box kept the program busy
    # past the bus's timeout.
    long_text = "abc中文def 123 " * 8000
    plain.queryEditableText().setTextContents(long_text)
    check(pump(10, lambda: plain.queryText().characterCount == len(long_text)), "a text of %d characters" % len(long_text))
    bx, by, bw, bh = plain.queryText().getRangeExtents(0, len(long_text), pyatspi.DESKTOP_COORDS)
    fx, fy, fw, fh = plain.queryText().getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    check(bw > w and (bx, by, bh) == (fx, fy, fh),
          "its range extents reach from the first character far past the field: %s" % ((bx, by, bw, bh),))
    plain.queryEditableText().setTextContents(plaintext)
    check(pump(5, lambda: text(plain) == plaintext), "the plaintext is set again")

    expected = subprocess.run([program, "encrypt", "--key", "Key", plaintext], capture_output=True, text=True,
                              check=True).stdout.strip()
    del events[:]
    encrypt.queryAction().doAction(0)
    check(pump(5, lambda: text(cipher) == expected), "RC4加密 through Action writes `cipherlet encrypt`'s ciphertext")
    check(pump(5, lambda: arrived("object:text-changed:insert", cipher)), "and the text-changed event arrives")
    decrypt.queryAction().doAction(0)
    check(pump(5, lambda: text(result) == plaintext), "RC4解密 through Action gives the plaintext back")

    # The keyboard: the window takes the focus; Tab moves on from the plaintext.
    # On Wayland weston's window (the whole screen) takes the keys: without
    # an X window manager the X focus follows the pointer.
    if on_wayland:
        subprocess.run(["xdotool", "mousemove", "512", "384"], check=True)
    else:
        subprocess.run(["xdotool", "windowfocus", "--sync", window], check=True)

    def keys(command, *args):
        subprocess.run(["xdotool", command, *([] if on_wayland else ["--window", window]), *args], check=True)

    plain.queryComponent().grabFocus()
    check(pump(5, lambda: plain.getState().contains(pyatspi.STATE_FOCUSED)), "grabFocus puts the focus on the plaintext")
    del events[:]
    keys("key", "Tab")
    check(pump(5, lambda: arrived("object:state-changed:focused", result, 1)),
          "Tab moves the focus to the next field and the focus event arrives")
    del events[:]
    pressed = time.monotonic()
    keys("type", "z")
    typed = pump(5, lambda: arrived("object:text-changed:insert", result))
    check(typed, "a typed key arrives as a text-changed event")
    if typed:
        print("key press to text-changed event: %.1f ms (includes starting xdotool)" % ((time.monotonic() - pressed) * 1000))

    for link in links:
        link.queryAction().doAction(0)
    check(pump(5, lambda: os.path.exists(opened_file) and len(open(opened_file).read().split()) == 3),
          "each link's action opens its page")
    close.queryAction().doAction(0)
    try:
        code = proc.wait(timeout=10)
        check(code == 0, "the close button's action closes the window (exit status %d)" % code)
    except subprocess.TimeoutExpired:
        check(False, "the close button's action closes the window")

    check(pump(10, lambda: cipherlet() is None), "the closed program has left the tree")
    status.Set("org.a11y.Status", "IsEnabled", False)
    status.Set("org.a11y.Status", "ScreenReaderEnabled", True)
    proc = subprocess.Popen(run_program, stderr=log)
    check(pump(15, lambda: cipherlet() is not None), "with ScreenReaderEnabled alone the program is in the tree")
finally:
    if proc.poll() is None:
        proc.kill()
        proc.wait()
    log.close()

if failures:
    print("--- cipherlet stderr:")
    print(open(os.path.join(out, "cipherlet.err")).read())
    sys.exit(1)
