// Moving the keyboard focus with Tab: the windowed controls of a tree in tab
// order, depth first (each control before its children, siblings by
// TabOrder).
#pragma once

class TWinControl;

// The tab stop after (or, going back, before) `from` among the controls in
// `root` that are tab stops and can take the focus, wrapping around; the
// first (or last) when `from` is none of them; null when there is none.
TWinControl* NextTabStop(const TWinControl& root, const TWinControl* from, bool forward);
