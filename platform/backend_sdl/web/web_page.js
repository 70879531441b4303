// The page's side of the web backend (web_page.h): the windows' canvases,
// the DOM events turned into a queue the program takes them from, the
// hidden text field that keys, text and input methods go through, the
// browser's clipboard, new tabs and the message box. Events never call into
// the program: they are queued and wake its wait (web_page_wait), so the
// program runs only from its own loop.
mergeInto(LibraryManager.library, {
  $WebPage: {
    queue: [],
    waiter: null,
    woken: false,
    windows: {},
    text: null,
    pasted: null,
    composing: false,
    kinds: {mouseDown: 1, mouseMove: 2, mouseUp: 3, keyDown: 4, text: 5, composition: 6, pageFocus: 7,
            pageBlur: 8, scale: 9, clipboardText: 10, clipboardHasText: 11, messageBoxClosed: 12, restore: 13},
    // Virtual key codes of the keys the forms handle (platform/core/input.h).
    keys: {Backspace: 0x08, Tab: 0x09, Enter: 0x0D, Escape: 0x1B, ' ': 0x20, End: 0x23, Home: 0x24,
           ArrowLeft: 0x25, ArrowUp: 0x26, ArrowRight: 0x27, ArrowDown: 0x28, Insert: 0x2D, Delete: 0x2E,
           ContextMenu: 0x5D, F10: 0x79},
    push: function(event) {
      WebPage.queue.push(event);
      WebPage.wake();
    },
    // The program resumes from a task of its own, after the event's default
    // action (a paste into the text field) has happened.
    wake: function() {
      var waiter = WebPage.waiter;
      if (!waiter) return;
      WebPage.waiter = null;
      setTimeout(waiter, 0);
    },
    ratio: function() {
      return window.devicePixelRatio || 1;
    },
    shift: function(e) {
      var s = (e.shiftKey ? 1 : 0) | (e.altKey ? 2 : 0) | (e.ctrlKey || e.metaKey ? 4 : 0);
      if (e.buttons !== undefined)
        s |= (e.buttons & 1 ? 8 : 0) | (e.buttons & 2 ? 16 : 0) | (e.buttons & 4 ? 32 : 0);
      return s;
    },
    windowOf: function(target) {
      for (var node = target; node; node = node.parentNode)
        if (node.dataset && node.dataset.window) return Number(node.dataset.window);
      return 0;
    },
    mouse: function(kind, e) {
      var r = WebPage.ratio();
      var button = e.button === 0 ? 0 : e.button === 2 ? 1 : e.button === 1 ? 2 : -1;
      WebPage.push({kind: kind, window: WebPage.windowOf(e.target), x: Math.round(e.clientX * r),
                    y: Math.round(e.clientY * r), button: button, shift: WebPage.shift(e), clicks: e.detail || 1});
    },
    codePoints: function(s) {
      return Array.from(s).length;
    },
    start: function() {
      var text = document.getElementById('text-input');
      WebPage.text = text;
      document.addEventListener('mousedown', function(e) {
        if (!WebPage.windowOf(e.target)) return;
        // The text field keeps the focus; no text selection starts.
        e.preventDefault();
        text.focus({preventScroll: true});
        WebPage.mouse(WebPage.kinds.mouseDown, e);
      });
      document.addEventListener('mousemove', function(e) { WebPage.mouse(WebPage.kinds.mouseMove, e); });
      document.addEventListener('mouseup', function(e) { WebPage.mouse(WebPage.kinds.mouseUp, e); });
      document.addEventListener('contextmenu', function(e) {
        if (WebPage.windowOf(e.target)) e.preventDefault();
      });
      text.addEventListener('keydown', function(e) {
        if (e.isComposing || e.keyCode === 229) return;
        var key = WebPage.keys[e.key];
        if (key === undefined && e.key.length === 1) {
          var c = e.key.toUpperCase().charCodeAt(0);
          if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) key = c;
        }
        // AltGr (which Windows reports as Ctrl+Alt) types a character.
        var altGr = e.getModifierState && e.getModifierState('AltGraph');
        var command = (e.ctrlKey || e.metaKey) && !altGr;
        // Ctrl+letter keys by their physical key, whatever the layout types.
        if (command && /^Key[A-Z]$/.test(e.code)) key = e.code.charCodeAt(3);
        if (key === undefined) return;
        var shortcut = command && key >= 65 && key <= 90;
        var clipboardKey = shortcut && (key === 67 || key === 86 || key === 88);
        // What types text goes on to the field; the copy, cut and paste
        // keys to the browser's clipboard events; the rest stays here.
        var types = e.key.length === 1 && (altGr || (!e.ctrlKey && !e.metaKey && !e.altKey));
        if (!types && !clipboardKey) e.preventDefault();
        WebPage.push({kind: WebPage.kinds.keyDown, key: key, shift: altGr ? WebPage.shift(e) & ~6 : WebPage.shift(e)});
      });
      text.addEventListener('input', function(e) {
        if (e.isComposing || WebPage.composing) return;
        if (e.data && e.inputType.indexOf('insert') === 0)
          WebPage.push({kind: WebPage.kinds.text, text: e.data});
        text.value = '';
      });
      text.addEventListener('compositionstart', function() { WebPage.composing = true; });
      text.addEventListener('compositionupdate', function(e) {
        var data = e.data || '';
        WebPage.push({kind: WebPage.kinds.composition, text: data, cursor: WebPage.codePoints(data)});
      });
      text.addEventListener('compositionend', function(e) {
        WebPage.composing = false;
        WebPage.push({kind: WebPage.kinds.composition, text: '', cursor: 0});
        if (e.data) WebPage.push({kind: WebPage.kinds.text, text: e.data});
        text.value = '';
      });
      text.addEventListener('paste', function(e) {
        e.preventDefault();
        WebPage.pasted = {text: e.clipboardData ? e.clipboardData.getData('text/plain') : '', at: Date.now()};
      });
      text.addEventListener('copy', function(e) { e.preventDefault(); });
      text.addEventListener('cut', function(e) { e.preventDefault(); });
      window.addEventListener('focus', function() { WebPage.push({kind: WebPage.kinds.pageFocus}); });
      window.addEventListener('blur', function() { WebPage.push({kind: WebPage.kinds.pageBlur}); });
      // The browser's zoom or another screen: a media query on the ratio
      // and, where zooming resizes the page's viewport, its resize.
      var ratioSeen = WebPage.ratio();
      var ratioChanged = function() {
        if (WebPage.ratio() === ratioSeen) return;
        ratioSeen = WebPage.ratio();
        WebPage.push({kind: WebPage.kinds.scale});
      };
      var watchRatio = function() {
        var query = window.matchMedia('(resolution: ' + WebPage.ratio() + 'dppx)');
        query.addEventListener('change', function() {
          ratioChanged();
          watchRatio();
        }, {once: true});
      };
      watchRatio();
      window.addEventListener('resize', ratioChanged);
      document.getElementById('restore').addEventListener('click', function() {
        WebPage.push({kind: WebPage.kinds.restore});
      });
      text.focus({preventScroll: true});
    },
    place: function(canvas) {
      var r = WebPage.ratio();
      var b = canvas.bounds;
      canvas.style.left = (b.left / r) + 'px';
      canvas.style.top = (b.top / r) + 'px';
      canvas.style.width = (b.width / r) + 'px';
      canvas.style.height = (b.height / r) + 'px';
    }
  },

  web_page_start__deps: ['$WebPage'],
  web_page_start: function() {
    WebPage.start();
  },

  // Waits (the program's stack set aside) until an event is queued, the
  // timeout in milliseconds passes (-1: none) or the program woke itself.
  web_page_wait__deps: ['$WebPage'],
  web_page_wait: function(timeoutMs) {
    return Asyncify.handleSleep(function(wakeUp) {
      if (WebPage.queue.length) {
        wakeUp();
        return;
      }
      var timer = null;
      var done = false;
      WebPage.waiter = function() {
        if (done) return;
        done = true;
        WebPage.waiter = null;
        if (timer !== null) clearTimeout(timer);
        wakeUp();
      };
      if (timeoutMs >= 0) timer = setTimeout(WebPage.waiter, timeoutMs);
    });
  },

  // Takes the next event into fields[0..9] (kind, window, x, y, button,
  // shift, clicks, key, cursor, id) and its text, as UTF-8, into the
  // program's buffer `text` of `capacity` bytes; returns 0 when the queue is
  // empty, else the bytes the text needs (so a larger buffer can be offered
  // with web_page_event_text).
  web_page_next_event__deps: ['$WebPage'],
  web_page_next_event: function(fields, text, capacity) {
    var e = WebPage.queue.shift();
    if (!e) return 0;
    var values = [e.kind, e.window || 0, e.x || 0, e.y || 0, e.button || 0, e.shift || 0, e.clicks || 0,
                  e.key || 0, e.cursor || 0, e.id || 0];
    for (var i = 0; i < values.length; ++i) HEAP32[(fields >> 2) + i] = values[i];
    WebPage.last = e;
    var s = e.text || '';
    stringToUTF8(s, text, capacity);
    return lengthBytesUTF8(s) + 1;
  },
  web_page_event_text__deps: ['$WebPage'],
  web_page_event_text: function(text, capacity) {
    stringToUTF8((WebPage.last && WebPage.last.text) || '', text, capacity);
  },

  web_page_ratio__deps: ['$WebPage'],
  web_page_ratio: function() {
    return WebPage.ratio();
  },
  web_page_screen_width__deps: ['$WebPage'],
  web_page_screen_width: function() {
    return Math.round(document.documentElement.clientWidth * WebPage.ratio());
  },
  web_page_screen_height__deps: ['$WebPage'],
  web_page_screen_height: function() {
    return Math.round(document.documentElement.clientHeight * WebPage.ratio());
  },

  web_page_create_window__deps: ['$WebPage'],
  web_page_create_window: function(id) {
    var canvas = document.createElement('canvas');
    canvas.dataset.window = String(id);
    canvas.className = 'window';
    // Screen readers read the mirror (platform/a11y_web), not the pixels.
    canvas.setAttribute('aria-hidden', 'true');
    canvas.hidden = true;
    canvas.bounds = {left: 0, top: 0, width: 1, height: 1};
    document.getElementById('screen').appendChild(canvas);
    WebPage.windows[id] = canvas;
  },
  web_page_destroy_window__deps: ['$WebPage'],
  web_page_destroy_window: function(id) {
    var canvas = WebPage.windows[id];
    if (canvas) canvas.remove();
    delete WebPage.windows[id];
  },
  // Bounds in device pixels; the canvas holds one pixel per device pixel,
  // so nothing is scaled by the browser.
  web_page_set_bounds__deps: ['$WebPage'],
  web_page_set_bounds: function(id, left, top, width, height) {
    var canvas = WebPage.windows[id];
    if (!canvas) return;
    canvas.bounds = {left: left, top: top, width: width, height: height};
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
    }
    WebPage.place(canvas);
  },
  web_page_show_window__deps: ['$WebPage'],
  web_page_show_window: function(id, shown) {
    var canvas = WebPage.windows[id];
    if (!canvas) return;
    canvas.hidden = !shown;
    // The last one shown lies on top.
    if (shown) canvas.parentNode.appendChild(canvas);
  },
  // `rgba` holds width x height pixels for the rectangle at left, top.
  web_page_present__deps: ['$WebPage'],
  web_page_present: function(id, rgba, left, top, width, height) {
    var canvas = WebPage.windows[id];
    if (!canvas || width <= 0 || height <= 0) return;
    var context = canvas.getContext('2d', {alpha: false});
    var pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    context.putImageData(new ImageData(pixels, width, height), left, top);
  },
  web_page_set_cursor__deps: ['$WebPage'],
  web_page_set_cursor: function(id, name) {
    var canvas = WebPage.windows[id];
    if (canvas) canvas.style.cursor = UTF8ToString(name);
  },
  // Where the text being typed is, in device pixels of the page: the hidden
  // field lies there, so that an input method shows its candidates at the
  // caret.
  web_page_text_input_rect__deps: ['$WebPage'],
  web_page_text_input_rect: function(left, top, width, height) {
    var r = WebPage.ratio();
    var style = WebPage.text.style;
    style.left = (left / r) + 'px';
    style.top = (top / r) + 'px';
    style.height = (height / r) + 'px';
  },
  web_page_minimized__deps: ['$WebPage'],
  web_page_minimized: function(minimized) {
    document.getElementById('restore').hidden = !minimized;
  },

  web_page_open_url: function(address) {
    var opened = window.open(UTF8ToString(address), '_blank');
    if (!opened) return 0;
    opened.opener = null;
    return 1;
  },

  // Answers come as events: the text (clipboardText) or whether there is
  // any (clipboardHasText, button 1 for yes, 0 for no, -1 for unknown),
  // with the request's id. A paste the browser handed the text field just
  // now is the user's own: it is taken before asking for permission to read.
  web_page_request_clipboard__deps: ['$WebPage'],
  web_page_request_clipboard: function(id, textWanted) {
    var answer = function(text, known) {
      WebPage.push({kind: textWanted ? WebPage.kinds.clipboardText : WebPage.kinds.clipboardHasText, id: id,
                    text: text, button: known ? (text.length ? 1 : 0) : -1});
    };
    setTimeout(function() {
      var pasted = WebPage.pasted;
      if (pasted && Date.now() - pasted.at < 1000) {
        if (textWanted) WebPage.pasted = null;
        answer(pasted.text, true);
        return;
      }
      if (!navigator.clipboard || !navigator.clipboard.readText) {
        answer('', false);
        return;
      }
      navigator.clipboard.readText().then(function(text) { answer(text, true); },
                                          function() { answer('', false); });
    }, 0);
  },
  web_page_set_clipboard: function(text) {
    if (navigator.clipboard && navigator.clipboard.writeText)
      navigator.clipboard.writeText(UTF8ToString(text)).catch(function() {});
  },

  // A modal box in the page; its closing comes as messageBoxClosed.
  web_page_message_box__deps: ['$WebPage'],
  web_page_message_box: function(caption, text, icon) {
    var box = document.getElementById('message-box');
    box.querySelector('h2').textContent = UTF8ToString(caption);
    box.querySelector('p').textContent = UTF8ToString(text);
    box.dataset.icon = ['', 'error', 'warning', 'information'][icon] || '';
    box.addEventListener('close', function() {
      WebPage.push({kind: WebPage.kinds.messageBoxClosed});
      WebPage.text.focus({preventScroll: true});
    }, {once: true});
    box.showModal();
  },

  web_page_ended: function() {
    document.getElementById('screen').hidden = true;
    document.getElementById('ended').hidden = false;
  }
});
