/*
 * Gives the console tab pages whose content can be swapped, and tells a tab chosen by the operator
 * from a page change made by the program. Pages and free slots are both filled through fillSlot,
 * so they replace content in the same way. Page numbers start at 1 for callers, while Qt's tab
 * indexes start at 0.
 */
#include "dispatch/ui/page_frame.h"

#include <QTabBar>

QWidget* makeSlot(const QString& name, QWidget* parent) {
  auto* slot = new QWidget(parent);
  slot->setObjectName(name);
  auto* layout = new QVBoxLayout(slot);
  layout->setContentsMargins(0, 0, 0, 0);
  return slot;
}

void fillSlot(QWidget* slot, QWidget* content) {
  // takeAt frees neither the item nor its widget, so both are deleted here. The new content must
  // not be the widget already held: it would be gone before it is added.
  while (QLayoutItem* old = slot->layout()->takeAt(0)) {
    delete old->widget();
    delete old;
  }
  if (!content) return;
  content->setParent(slot);
  slot->layout()->addWidget(content);
  content->show();
}

PageFrame::PageFrame(int frame, const QStringList& captions, QWidget* parent) : QTabWidget(parent), frame_(frame) {
  setObjectName(QStringLiteral("pf%1").arg(frame));
  for (const QString& c : captions) {
    auto* page = new QWidget(this);
    page->setObjectName(c);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    addTab(page, c);
  }
  QFont f = tabBar()->font();
  f.setBold(true);
  tabBar()->setFont(f);
  // Connected after the tabs are added, so the first page becoming current is not reported as a
  // choice.
  connect(this, &QTabWidget::currentChanged, this, [this](int index) {
    if (!quiet_ && index >= 0) emit pageChosen(frame_, index + 1);
  });
  // A click on the tab of the page already shown chooses it again, as a
  // click on any other tab does (the schedule page reloads its grid).
  connect(this, &QTabWidget::tabBarClicked, this, [this](int index) {
    if (index >= 0 && index == currentIndex()) emit pageChosen(frame_, index + 1);
  });
}

QWidget* PageFrame::slot(const QString& caption) const {
  for (int i = 0; i < count(); ++i)
    if (tabText(i) == caption) return widget(i);
  return nullptr;
}

QWidget* PageFrame::content(const QString& caption) const {
  QWidget* s = slot(caption);
  if (!s || s->layout()->count() == 0) return nullptr;
  return s->layout()->itemAt(0)->widget();
}

bool PageFrame::installPage(const QString& caption, QWidget* content) {
  QWidget* s = slot(caption);
  if (!s) return false;
  fillSlot(s, content);
  return true;
}

void PageFrame::showPage(int page) {
  // currentChanged is emitted inside setCurrentIndex, so the flag needs to hold only for that
  // call. Page 1 becomes index 0.
  quiet_ = true;
  setCurrentIndex(page - 1);
  quiet_ = false;
}
