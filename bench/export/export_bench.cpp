// The spreadsheet export of a year of tickets as a report hands it over:
// 60,000 rows of 20 columns (dates, numbers, codes, Korean names and sites,
// times as text), from the table in memory to the finished file in the
// working folder's MADBF, replaced on every round. The figure to hold is
// well under 3 s a round.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/cursor.h"
#include "reports/export/excel_export.h"

namespace {

constexpr int kRows = 60000;

// Each row must give its 20 values in the order of `columns`. All of them follow from the row
// number, so every run exports the same table.
Cursor yearOfTickets() {
  const QStringList columns = {"date", "cono", "code", "scode", "saho",  "hcode", "hyun", "bcode", "bhap", "time",
                               "cno",  "name", "lube", "nuge1", "nuge2", "bno",   "chek", "gol",   "remk", "danga"};
  const QString customers[] = {QStringLiteral("세종건설(주)"), QStringLiteral("대한토건"),
                               QStringLiteral("한빛산업개발")};
  // The third site starts with an equals sign, so a third of the rows carry text that a
  // spreadsheet could take for a formula.
  const QString sites[] = {QStringLiteral("조치원 신흥리 아파트 3공구"), QStringLiteral("금남면 물류센터"),
                           QStringLiteral("=시청 별관 증축")};
  const QString drivers[] = {QStringLiteral("김기사"), QStringLiteral("남궁민수"), QStringLiteral("이철수")};
  Cursor c(columns);
  c.reserve(kRows);
  const QDate first(2025, 1, 1);
  for (int i = 0; i < kRows; ++i) {
    // One index picks customer, site, driver and price together: k = 2 gives the third of each and
    // 68000 + 2 * 1500 = 71000.
    const int k = i % 3;
    // Each date gets 165 tickets and the number restarts at 1: row 165 is ticket 1 of 2 January.
    // 60,000 rows reach 30 December, whose last ticket is 105.
    c.appendRow({first.addDays(i / 165),
                 i % 165 + 1,
                 i % 40 + 1,
                 QStringLiteral("1%1").arg(i % 200, 5, 10, QChar('0')),
                 customers[k],
                 QStringLiteral("%1").arg(i % 9 + 1, 4, 10, QChar('0')),
                 sites[k],
                 QStringLiteral("1240"),
                 QStringLiteral("25-24-150"),
                 QStringLiteral("%1%2").arg(7 + i % 12, 2, 10, QChar('0')).arg(i % 60, 2, 10, QChar('0')),
                 QStringLiteral("%1").arg(1001 + i % 60),
                 drivers[k],
                 6.0 - (i % 4) * 0.5,
                 i % 30 + 1,
                 (i % 30 + 1) * 6.0,
                 QString::number(i % 2 + 1),
                 i % 50 == 0 ? 1 : 0,
                 QStringLiteral("25mm 쇄석"),
                 QString(),
                 68000.0 + k * 1500});
  }
  return c;
}

void BM_ExportYearOfTickets(benchmark::State& state) {
  QTemporaryDir dir;
  WorkFolder folder(dir.path());
  // The target folder is made before the loop, so creating it is not part of the first round.
  folder.ensureFolder(QStringLiteral("MADBF"));
  HeadlessDialogs dialogs;
  ExcelExport excel(folder, dialogs);
  // The table is built once outside the loop; the rounds time the export alone.
  const Cursor table = yearOfTickets();
  // Lives outside the loop because the finished file's name is needed after it, to look up the
  // size.
  QString ExcelFileName;
  for (auto _ : state) {
    const 엑셀결과 r =
        excel.make_excel(table, QStringLiteral("차량별출하일보"), QStringLiteral("CAR_SON1"), ExcelFileName);
    // SkipWithError marks the run as failed, and no further round begins.
    if (!r.ok) state.SkipWithError(r.메시지.toUtf8().constData());
  }
  state.counters["rows"] = double(table.rowCount());
  state.counters["columns"] = double(table.columns().size());
  // The size is that of the file left by the last round, in units of 1,048,576 bytes.
  state.counters["file_MB"] = double(QFileInfo(folder.path(ExcelFileName)).size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_ExportYearOfTickets)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
