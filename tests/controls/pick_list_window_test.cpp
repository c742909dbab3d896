// The pick list window as a lookup opens it on a station's screen: Enter in a
// box of a shown form opens the list of the running program, which must show
// every column, a sensible number of rows, stay on the screen and stand at the
// box. The shapes are the lookups' own (they set no window of their own).
#include <QApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "dispatch/ticketpages/manual_ticket_lookups.h"
#include "office/console/office_entry.h"
#include "tests/controls/qstring_print.h"

inline std::ostream& operator<<(std::ostream& os, const QRect& r) {
  return os << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Rows as a lookup fills them: every field of the shape, names as long as the
// seeded ones.
Cursor rowsFor(const 목록모양& shape, int count) {
  QStringList fields;
  for (const 열모양& c : shape.열) fields << c.필드;
  Cursor rows(fields);
  for (int r = 0; r < count; ++r) {
    QVariantMap values;
    for (const 열모양& c : shape.열)
      values[c.필드] = c.마스크.isEmpty() ? QVariant(S("세종특별자치시 도로 확포장")) : QVariant(123456.5);
    rows.appendRecord(values);
  }
  return rows;
}

struct Seen {
  QRect frame;
  int columnsWidth = 0, viewportWidth = 0, fullRows = 0;
  bool found = false;
};

// Presses Enter in the box; the lookup behind it opens the program's pick
// list, which is measured while it is up and then closed by Esc.
Seen openFrom(LookupBox* box, const 목록모양& shape, const Cursor& rows) {
  WidgetPickList list(box->window());
  box->setHandler([&](const QString&, int) { list.pick(shape, rows, 0); });
  Seen seen;
  QTimer::singleShot(0, [&] {
    auto* d = dynamic_cast<PickListDialog*>(QApplication::activeModalWidget());
    if (!d) return;
    seen.found = true;
    seen.frame = d->frameGeometry();
    QTableView* v = d->view();
    seen.columnsWidth = v->horizontalHeader()->length();
    seen.viewportWidth = v->viewport()->width();
    seen.fullRows = v->viewport()->height() / v->verticalHeader()->defaultSectionSize();
    QTest::keyClick(d, Qt::Key_Escape);
  });
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return);
  return seen;
}

TEST(PickListOnScreen, ShowsItsColumnsAndRowsAtTheCallingBox) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  ASSERT_GE(screen.width(), 1600) << "the test needs the station screen";
  struct Case {
    const char* what;
    목록모양 shape;
    int rows;
    QPoint boxAt;  // on the screen
  };
  const Case cases[] = {
      {"customer-site list, few rows", 수동송장조회::거래처현장모양(), 3, {300, 200}},
      {"customer-site list, many rows", 수동송장조회::거래처현장모양(), 60, {300, 200}},
      {"order-sheet list", 사무예정입력::주문서모양(), 8, {900, 300}},
      {"truck list near the bottom", 수동송장조회::차량모양(), 30, {1200, 900}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QWidget form;
    form.setGeometry(QRect(QPoint(0, 0), screen.size()));
    auto* box = new LookupBox(&form);
    box->setGeometry(QRect(c.boxAt, QSize(120, 24)));
    form.show();
    QApplication::setActiveWindow(&form);
    (void)QTest::qWaitForWindowActive(&form);
    const Seen seen = openFrom(box, c.shape, rowsFor(c.shape, c.rows));
    ASSERT_TRUE(seen.found);
    EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame;
    EXPECT_LE(seen.columnsWidth, seen.viewportWidth) << "columns hidden behind a scroll bar";
    EXPECT_GE(seen.fullRows, std::min(c.rows, PickListDialog::kMinRows));
    EXPECT_LE(seen.fullRows, std::max(c.rows, PickListDialog::kMinRows) + 1);
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    EXPECT_EQ(seen.frame.left(), boxOnScreen.left());
    // Under the box, or above it where the screen ends.
    EXPECT_TRUE(seen.frame.top() == boxOnScreen.bottom() + 1 || seen.frame.bottom() < boxOnScreen.top())
        << seen.frame << " box " << boxOnScreen;
  }
}

// A list wider than the screen keeps to the screen (and scrolls sideways).
TEST(PickListOnScreen, AWideListKeepsToTheScreen) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  목록모양 shape = 수동송장조회::배합모양(true);
  for (열모양& c : shape.열) c.폭 *= 2;
  QWidget form;
  form.setGeometry(QRect(QPoint(0, 0), screen.size()));
  auto* box = new LookupBox(&form);
  box->setGeometry(1400, 100, 100, 24);
  form.show();
  QApplication::setActiveWindow(&form);
  (void)QTest::qWaitForWindowActive(&form);
  const Seen seen = openFrom(box, shape, rowsFor(shape, 5));
  ASSERT_TRUE(seen.found);
  EXPECT_TRUE(screen.contains(seen.frame)) << seen.frame;
  EXPECT_GT(seen.frame.width(), screen.width() / 2);
}

}  // namespace
