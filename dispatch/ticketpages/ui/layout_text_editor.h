#pragma once
// The editor the layout editing opens: a layout file in a text window, saved
// only when it still reads as a layout, so a slip never leaves the station
// with a ticket layout it cannot print. Returns when the operator closes it.

#include <QString>

class QWidget;

// Opens the file modally; false when it cannot be read.
bool editLayoutFile(const QString& path, QWidget* parent);
