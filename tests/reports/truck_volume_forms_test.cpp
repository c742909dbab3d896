// The truck and volume report forms in a started station: the truck box with
// its picker and the list it narrows (on screen, in print and in the export),
// the truck period's coloured headings and totals row, the chart beside the
// by-mix grid, and a day too large for the old display picture.
#include "reports/ui/truck_volume_forms.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

#include "reports/ui/grid_totals_row.h"
#include "reports/ui/volume_chart.h"
#include "tests/reports/report_rig.h"

namespace {

using fixture::D;
using fixture::S;
using namespace reportrig;

bool exec(Station& s, const char* sql, const QVariantList& values) {
  QSqlQuery q(s.connections.database("nhnd1"));
  q.prepare(S(sql));
  for (const QVariant& v : values) q.addBindValue(v);
  if (q.exec()) return true;
  ADD_FAILURE() << q.lastError().text().toStdString();
  return false;
}

QStringList column(QAbstractItemModel* m, int c) {
  QStringList out;
  for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, c).data().toString();
  return out;
}

TEST(TruckVolumeForms, TruckBoxPicksWithinTheNumberAndNarrowsListPrintAndExport) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  for (const auto& [cno, belong] :
       {std::pair{"1001", "자차"}, std::pair{"1002", "용차"}, std::pair{"1003", "자차"}, std::pair{"2100", "자차"}})
    ASSERT_TRUE(exec(rig.station(), "INSERT INTO car (cno, name, belong) VALUES (?, ?, ?)",
                     {S(cno), S("기사") + S(cno), S(belong)}));
  auto* f = qobject_cast<TruckDetailForm*>(rig.open("차량별출하상세일"));
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->검색차번호->text(), " ");
  setPeriod(f, D(2026, 1, 31), D(2026, 2, 1));
  QAbstractItemModel* m = f->grid1->model();
  ASSERT_EQ(m->headerData(11, Qt::Horizontal).toString(), "구분");
  const QStringList all = column(m, 0);
  ASSERT_TRUE(all.contains("1002"));
  EXPECT_EQ(column(m, 2).first(), "01.31");  // "일자": month and day

  // "100" offers every truck whose number holds it; the second is taken.
  f->검색차번호->setText("100");
  rig.picks.picks = {1};
  QTest::keyClick(f->검색차번호, Qt::Key_Return);
  ASSERT_EQ(rig.picks.shown.size(), 1u);
  EXPECT_EQ(rig.picks.shown[0].제목, " >차량 자료  < ");
  QStringList offered;
  for (int r = 0; r < rig.picks.shownRows[0].rowCount(); ++r)
    offered << rig.picks.shownRows[0].value(r, "cno").toString();
  EXPECT_EQ(offered, (QStringList{"1001", "1002", "1003", "2100"}));
  EXPECT_EQ(f->검색차번호->text(), "1002");
  const QStringList one = column(m, 0);
  ASSERT_FALSE(one.isEmpty());
  EXPECT_EQ(one.count("1002"), one.size());
  EXPECT_EQ(one.count("1002"), all.count("1002"));
  for (const QString& belong : column(m, 11)) EXPECT_EQ(belong.trimmed(), "용차");

  // Print and export hold the lines on screen.
  EXPECT_EQ(int(f->frame().인쇄자료().rows.size()), one.size());
  f->chk미리보기->setChecked(false);
  QTest::mouseClick(f->인쇄, Qt::LeftButton);
  const QString text = withoutBlanks(pdfText(rig.report()));
  EXPECT_TRUE(text.contains("1002")) << text.toStdString();
  EXPECT_FALSE(text.contains("1003")) << text.toStdString();
  QTest::mouseClick(f->엑셀출력, Qt::LeftButton);
  ASSERT_EQ(rig.opener.opened.size(), 1);
  const QStringList sheet = sheetRows(rig.opener.opened[0]);
  ASSERT_EQ(sheet.size(), one.size() + 1);
  for (int r = 1; r < sheet.size(); ++r) EXPECT_EQ(sheet[r].split('\t').first(), "1002");

  // The filter stays when the end box is left; an emptied box shows every truck again.
  leave(f->끝일자1->Dpk1);
  EXPECT_EQ(column(m, 0), one);
  f->검색차번호->setText(" ");
  QTest::keyClick(f->검색차번호, Qt::Key_Return);
  EXPECT_EQ(rig.picks.shownRows.back().rowCount(), 0);
  EXPECT_EQ(f->검색차번호->text(), "");
  EXPECT_EQ(column(m, 0), all);
  f->close();
}

TEST(TruckVolumeForms, TruckPeriodHeadingsAreColouredAndTheTotalsRowAddsTheColumns) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  auto* f = qobject_cast<TruckPeriodForm*>(rig.open("차량별월별출하"));
  ASSERT_NE(f, nullptr);
  f->resize(1400, 760);
  const QDate from = D(2026, 1, 31), to = D(2026, 2, 1);
  setPeriod(f, from, to);
  QAbstractItemModel* m = f->grid1->model();
  ASSERT_EQ(m->columnCount(), 14);
  const QColor green(0, 255, 128), yellow(255, 255, 128), grey(212, 208, 200), orange(255, 128, 0);
  const std::vector<QColor> colours{green,  green, yellow, yellow, grey,   grey,   yellow,
                                    yellow, grey,  grey,   orange, orange, yellow, orange};
  for (int c = 0; c < 14; ++c)
    EXPECT_EQ(m->headerData(c, Qt::Horizontal, Qt::BackgroundRole).value<QBrush>().color(), colours[size_t(c)]) << c;
  EXPECT_TRUE(m->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString() == "차번호");
  EXPECT_TRUE(f->grid1->horizontalHeader()->font().bold());

  // The totals of the counted volume, trips and water trips, from the fixture.
  double volume = 0;
  int trips = 0, water = 0;
  for (const auto& t : fixture::tickets())
    if (fixture::counted(t.chek) && t.date >= from && t.date <= to) volume += t.lube, ++trips;
  for (const auto& w : fixture::trips())
    if (fixture::counted(w.chek) && w.date >= from && w.date <= to) ++water;
  GridTotalsRow* row = f->totals();
  ASSERT_TRUE(row->isVisible());
  EXPECT_EQ(row->label()->text(), "합   계");
  EXPECT_EQ(row->box(0), nullptr);
  EXPECT_EQ(row->box(1), nullptr);
  EXPECT_EQ(row->box(2)->text(), money(volume));
  EXPECT_EQ(row->box(3)->text(), QString::number(trips));
  EXPECT_EQ(row->box(12)->text(), QString::number(water));
  for (int c = 2; c < 14; ++c) {
    SCOPED_TRACE(c);
    ASSERT_NE(row->box(c), nullptr);
    EXPECT_EQ(row->box(c)->width(), f->grid1->columnWidth(c));
    double sum = 0;
    for (int r = 0; r < m->rowCount(); ++r) sum += m->index(r, c).data(Qt::EditRole).toDouble();
    EXPECT_EQ(row->box(c)->text().remove(',').toDouble(), sum);
  }
  // The box under a column stands under it.
  const QPoint cell = f->grid1->viewport()->mapTo(f, QPoint(f->grid1->columnViewportPosition(4), 0));
  EXPECT_EQ(row->box(4)->mapTo(f, QPoint(0, 0)).x(), cell.x());
  // An edited figure changes its total.
  ASSERT_TRUE(m->setData(m->index(0, 2), m->index(0, 2).data(Qt::EditRole).toDouble() + 100));
  EXPECT_EQ(row->box(2)->text(), money(volume + 100));
  f->close();
}

TEST(TruckVolumeForms, ByMixShowsTheChartOfItsRowsBesideTheGrid) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  auto* f = qobject_cast<MixReportForm*>(rig.open("규격별출하"));
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->chart()->isVisible());  // after the opening build
  setPeriod(f, D(2026, 1, 31), D(2026, 2, 1));
  QAbstractItemModel* m = f->grid1->model();
  ASSERT_EQ(m->columnCount(), 3);  // the admixture stays out of the grid
  ASSERT_GT(m->rowCount(), 1);
  EXPECT_TRUE(f->chart()->isVisible());
  EXPECT_EQ(f->chart()->objectName(), "Oleboundcontrol1");
  EXPECT_EQ(f->chart()->categories(), column(m, 1));
  QList<qreal> volumes;
  for (int r = 0; r < m->rowCount(); ++r) volumes << m->index(r, 2).data(Qt::EditRole).toDouble();
  EXPECT_EQ(f->chart()->values(), volumes);
  // Side by side: the chart stands right of the grid.
  EXPECT_GE(f->chart()->geometry().left(), f->grid1->geometry().right());
  // An empty period: no bars.
  setPeriod(f, D(2026, 3, 1), D(2026, 3, 1));
  EXPECT_TRUE(f->chart()->categories().isEmpty());
  f->close();
}

TEST(TruckVolumeForms, ADayAboveTheOldPictureWidensItsColumnsRatherThanCutting) {
  StationRig rig;
  ASSERT_TRUE(rig.started && rig.inserted);
  Station& s = rig.station();
  QSqlDatabase ship = s.connections.database("nhnd1");
  ASSERT_TRUE(ship.transaction());
  for (int i = 1; i <= 1300; ++i)
    ASSERT_TRUE(
        exec(s,
             "INSERT INTO songjang (date, cono, code, scode, saho, hcode, bcode, bhap, time, cno, name, lube, "
             "chek) VALUES (?, ?, 1, '100001', '동명건설', '0001', '2521', '25-21-120', '0800', '1001', 'k', 8, 0)",
             {D(2026, 3, 5), i}));
  ASSERT_TRUE(ship.commit());
  auto* f = rig.open("일자별출하");
  ASSERT_NE(f, nullptr);
  setPeriod(f, D(2026, 3, 1), D(2026, 3, 31));
  QAbstractItemModel* m = f->grid1->model();
  ASSERT_EQ(m->rowCount(), 1);
  EXPECT_EQ(m->index(0, 0).data().toString(), "05");
  const QFontMetrics fm = f->grid1->fontMetrics();
  for (int c : {2, 3}) {
    SCOPED_TRACE(c);
    EXPECT_EQ(m->index(0, c).data().toString(), "10,400.00");
    EXPECT_GT(f->grid1->columnWidth(c), fm.horizontalAdvance("10,400.00"));
  }
  // The day's total is the grid's: not edited there, not in the export.
  EXPECT_FALSE(m->flags(m->index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_EQ(f->frame().보고().결과열(), (QStringList{"일자", "관수량", "민수량"}));
  f->close();
}

}  // namespace
