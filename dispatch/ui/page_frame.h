#pragma once
// One page frame of the console: tabs with the pages' captions, each page a
// slot whose content another part may replace (installPage). Choosing a page
// (a click on its tab, also on the tab of the page shown) is reported with its
// number; showing a page from the program is not.

#include <QTabWidget>
#include <QVBoxLayout>

// A named place on the console that another part fills (the production-entry
// panel, the queue lists, ...): an empty widget with a layout.
QWidget* makeSlot(const QString& name, QWidget* parent);
// Puts content into a slot, replacing (and deleting) what it held.
void fillSlot(QWidget* slot, QWidget* content);

class PageFrame : public QTabWidget {
  Q_OBJECT
 public:
  PageFrame(int frame, const QStringList& captions, QWidget* parent = nullptr);

  int frame() const { return frame_; }
  // The page's slot; null for an unknown caption.
  QWidget* slot(const QString& caption) const;
  // The content shown in a page (null while it is empty).
  QWidget* content(const QString& caption) const;
  // Puts content into the page, replacing (and deleting) what it held.
  bool installPage(const QString& caption, QWidget* content);
  // Shows a page without it counting as the operator's choice.
  void showPage(int page);

 signals:
  void pageChosen(int frame, int page);

 private:
  int frame_;
  bool quiet_ = false;
};
