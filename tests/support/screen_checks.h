#pragma once
// What an operator can read on the station's screen: a window that fits the
// screen with room for the window manager's caption, and lists whose columns
// and texts show without scrolling or being cut ("12…").

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStringList>
#include <QTableView>
#include <QWidget>

namespace screencheck {

// The caption bar and border a window manager adds around a window.
inline constexpr int kCaption = 30;

inline QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// The window, with a caption bar over it, on the screen.
inline bool fitsScreen(const QWidget* window) {
  const QRect area = screenArea();
  const QRect frame = window->frameGeometry();
  return frame.width() <= area.width() && frame.height() + kCaption <= area.height();
}

// Whether a widget shows whole inside its window (not cut off at an edge).
inline bool wholeInWindow(const QWidget* w) {
  if (!w->isVisible()) return false;
  const QWidget* win = w->window();
  const QRect r(w->mapTo(win, QPoint(0, 0)), w->size());
  return win->rect().contains(r);
}

// The texts of the list that do not show whole: columns beyond the view, or
// captions and figures wider than their column ("column: text"). Names (cells
// aligned left) may be cut; with namesToo they count as well.
inline QStringList cutTexts(const QTableView* view, bool namesToo = false, int firstRows = 50) {
  QStringList out;
  const QAbstractItemModel* m = view->model();
  const QHeaderView* h = view->horizontalHeader();
  const int viewWidth = view->viewport()->width();
  for (int c = 0; c < m->columnCount(); ++c) {
    if (view->isColumnHidden(c) || h->sectionSize(c) == 0) continue;
    const QString caption = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    const int right = h->sectionPosition(c) + h->sectionSize(c);
    if (right > viewWidth + h->offset()) out << caption + QStringLiteral(": beyond the view");
    const int room = h->sectionSize(c) - 6;
    const QVariant headFont = m->headerData(c, Qt::Horizontal, Qt::FontRole);
    const QFontMetrics hf(headFont.canConvert<QFont>() ? headFont.value<QFont>() : h->font());
    if (hf.horizontalAdvance(caption) > room) out << caption + QStringLiteral(": caption");
    for (int r = 0; r < std::min(firstRows, m->rowCount()); ++r) {
      const QModelIndex i = m->index(r, c);
      const int align = i.data(Qt::TextAlignmentRole).toInt();
      if (!namesToo && (align == 0 || (align & Qt::AlignLeft))) continue;
      const QString text = i.data(Qt::DisplayRole).toString();
      const QVariant cellFont = i.data(Qt::FontRole);
      const QFontMetrics fm(cellFont.canConvert<QFont>() ? cellFont.value<QFont>() : view->font());
      if (fm.horizontalAdvance(text) > room) out << caption + QStringLiteral(": ") + text;
    }
  }
  return out;
}

}  // namespace screencheck
