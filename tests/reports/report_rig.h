#pragma once
// A started dispatch station for the report form tests: the report forms
// registered with answering seams (pick lists, the spreadsheet opener, the
// preview, the layout editor), the shipment fixture on its embedded databases,
// the layouts installed and the printer going to a PDF file; and the helpers
// that leave a box, read a PDF's text and a spreadsheet's rows.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "app/core/clock.h"
#include "app/print/layout_folder.h"
#include "app/print/value_format.h"
#include "app/station.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/start_program.h"
#include "app/ui/start/station_application.h"
#include "reports/ui/register_reports.h"
#include "reports/ui/report_form.h"
#include "tests/reports/shipment_fixture.h"
#include "tests/support/fixtures.h"
#include "tests/support/scripted_pick_list.h"
#include "tests/support/test_doubles.h"

namespace reportrig {

using fixture::D;
using fixture::S;

inline StationApplication& app() { return *static_cast<StationApplication*>(QCoreApplication::instance()); }

class RecordingOpener final : public DesktopFileOpener {
 public:
  bool openFile(const QString& path) override {
    opened << path;
    return true;
  }
  QStringList opened;
};

// A started dispatch station with the report forms, the fixture on its
// embedded databases and its printer output going to a PDF file.
struct StationRig {
  StationRig() {
    StartProgram::Config c;
    c.variant = Variant::Dispatch;
    c.workFolder = wf.root();
    c.clock = &clock;
    c.dialogs = &dialogs;
    program = std::make_unique<StartProgram>(app(), std::move(c));
    ReportSeams seams;
    seams.pickList = &picks;
    seams.fileOpener = &opener;
    seams.previewer = [this](const PagePlan& p) { previews.push_back(p); };
    seams.layoutEditor = [this](const QString& f) { edited << f; };
    registerReportForms(*program, std::move(seams));
    started = program->start();
    dialogs.shown.clear();  // the start's own notes (no settings file in a bare folder)
    QString error;
    inserted = fixture::insert(program->station().connections, &error);
    LayoutFolder(program->station().folder).installMissing(CHULHA_PRINT_FOLDER, &error);
    wf.write("print.ini", "[printer]\npdf=PDF\n");
  }
  ~StationRig() { program->finish(); }

  Station& station() { return program->station(); }
  QString path(const QString& rel) { return station().folder.path(rel); }
  // The newest report printed (print.ini sends each print into a PDF of its own).
  QString report() { return lastPdf(path("PDF")); }

  ReportForm* open(const QString& form) {
    QAction* a = program->window().menuBar()->findChild<QAction*>(form);
    if (!a || !a->isEnabled()) return nullptr;
    a->trigger();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<ReportForm*>(w); f && f->isVisible()) return f;
    return nullptr;
  }

  TempWorkFolder wf;
  ManualClock clock{QDateTime(D(2026, 1, 31), QTime(18, 0))};
  ScriptedDialogs dialogs;
  ScriptedPickList picks;
  RecordingOpener opener;
  std::vector<PagePlan> previews;
  QStringList edited;
  std::unique_ptr<StartProgram> program;
  bool started = false, inserted = false;
};

// Leaving a date box, as a Tab away from it does.
inline void leave(QWidget* box) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

inline void setPeriod(ReportForm* f, const QDate& from, const QDate& to) {
  f->시작일자1->Dpk1->setDate(from);
  leave(f->시작일자1->Dpk1);
  f->끝일자1->Dpk1->setDate(to);
  leave(f->끝일자1->Dpk1);
}

inline QString money(double v) { return valueformat::applyNumber(v, "#,##0.00"); }

// Blanks and the control characters pdftotext puts for some blank glyphs.
inline QString withoutBlanks(QString s) {
  s.remove(QRegularExpression("[\\s\\x{0}-\\x{1f}]"));
  return s;
}

inline QString pdfText(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  // The PDF's text map may give Hangul as decomposed jamo.
  return QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
}

// The sheet's rows as text lines of tab-separated cells, read by openpyxl.
inline QStringList sheetRows(const QString& xlsx) {
  const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  QProcess p;
  p.start(python, {"-c",
                   "import sys, openpyxl\n"
                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                   "for r in ws.iter_rows(values_only=True):\n"
                   "    print('\\t'.join('' if v is None else str(v) for v in r))\n",
                   xlsx});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace reportrig
