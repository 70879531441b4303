// The page's half of the accessibility mirror (dom_mirror.h): elements in
// #a11y, one per node, and the reader's actions on them queued for the
// program, whose loop is woken as for any event of the page.
mergeInto(LibraryManager.library, {
  $DomMirror: {
    nodes: {},
    actions: [],
    last: null,
    // a11y::Role: Application, Frame, Panel, Label, Link, Entry, PushButton.
    make: function(role) {
      var e;
      switch (role) {
        case 1: e = document.createElement('div'); e.setAttribute('role', 'dialog'); break;
        case 2: e = document.createElement('div'); e.setAttribute('role', 'group'); break;
        case 3: e = document.createElement('span'); break;
        case 4: e = document.createElement('a'); e.href = '#'; break;
        case 5: e = document.createElement('input'); e.type = 'text'; break;
        case 6: e = document.createElement('button'); e.type = 'button'; break;
        default: e = document.createElement('div'); break;
      }
      e.className = 'a11y-node';
      return e;
    },
    act: function(action) {
      DomMirror.actions.push(action);
      // Any event wakes the program's loop; this one carries nothing.
      WebPage.push({kind: 0});
    },
    listen: function(e, id, role) {
      if (role === 4 || role === 6) {
        e.addEventListener('click', function(event) {
          event.preventDefault();
          DomMirror.act({kind: 1, id: id, index: 0, text: ''});
        });
      }
      e.addEventListener('focus', function() { DomMirror.act({kind: 2, id: id, index: 0, text: ''}); });
      if (role === 5) {
        e.addEventListener('input', function() { DomMirror.act({kind: 3, id: id, index: 0, text: e.value}); });
      }
    }
  },

  web_a11y_sync__deps: ['$DomMirror', '$WebPage'],
  web_a11y_sync: function(id, parentId, role, name, value, left, top, width, height, flags) {
    var e = DomMirror.nodes[id];
    if (!e || e.mirrorRole !== role) {
      if (e) e.remove();
      e = DomMirror.make(role);
      e.mirrorRole = role;
      DomMirror.listen(e, id, role);
      DomMirror.nodes[id] = e;
    }
    var parent = DomMirror.nodes[parentId] || document.getElementById('a11y');
    if (e.parentNode !== parent) parent.appendChild(e);
    var label = UTF8ToString(name);
    if (role === 5) {
      e.setAttribute('aria-label', label);
      var text = UTF8ToString(value);
      if (e.value !== text && document.activeElement !== e) e.value = text;
      e.readOnly = !(flags & 16);
    } else if (role === 3 || role === 4 || role === 6) {
      if (e.textContent !== label) e.textContent = label;
    } else if (label) {
      e.setAttribute('aria-label', label);
    }
    e.disabled = !(flags & 1);
    if (!(flags & 1)) e.setAttribute('aria-disabled', 'true'); else e.removeAttribute('aria-disabled');
    e.hidden = !(flags & 2);
    e.dataset.focused = flags & 8 ? 'true' : 'false';
    e.id = 'a11y-' + id;
    if (flags & 8) WebPage.text.setAttribute('aria-activedescendant', e.id);
    if (role === 1) e.dataset.active = flags & 32 ? 'true' : 'false';
    var r = WebPage.ratio();
    e.style.left = (left / r) + 'px';
    e.style.top = (top / r) + 'px';
    e.style.width = (width / r) + 'px';
    e.style.height = (height / r) + 'px';
  },
  web_a11y_remove__deps: ['$DomMirror'],
  web_a11y_remove: function(id) {
    var e = DomMirror.nodes[id];
    if (e) e.remove();
    delete DomMirror.nodes[id];
  },
  web_a11y_next_action__deps: ['$DomMirror'],
  web_a11y_next_action: function(fields, text, capacity) {
    var a = DomMirror.actions.shift();
    if (!a) return 0;
    HEAP32[fields >> 2] = a.kind;
    HEAP32[(fields >> 2) + 1] = a.id;
    HEAP32[(fields >> 2) + 2] = a.index;
    DomMirror.last = a;
    stringToUTF8(a.text, text, capacity);
    return lengthBytesUTF8(a.text) + 1;
  },
  web_a11y_action_text__deps: ['$DomMirror'],
  web_a11y_action_text: function(text, capacity) {
    stringToUTF8((DomMirror.last && DomMirror.last.text) || '', text, capacity);
  }
});
