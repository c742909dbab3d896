#pragma once
// Whether a reload may move the keyboard focus. A console's day load and poll
// run between the operator's keystrokes; they give the focus to the schedule
// grid only when that takes nothing from the operator: never while the focus
// is in a box that takes typing (on the console or on a form over it), and
// never into a window other than the one the operator works in.

class QWidget;

// The widget that takes typing and holds the focus now (a line edit that is
// not read-only, an editable combo box, a spin box or date box, a text edit
// that is not read-only); null when the focus is elsewhere or nowhere.
QWidget* typingFocus();

// True when a reload may give the focus to `target`: nothing holds the focus,
// or the focus is in target's own window outside any box that takes typing.
bool reloadMayFocus(const QWidget* target);
