/*
 * Loads and saves the station's print settings as an INI file in the working folder. Loading trims
 * the text values and resolves paths against that folder, so later code can use them without
 * knowing it; saving writes the values as they are held, resolved paths included.
 */
#include "app/print/print_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
// An empty value stays empty because that means "not set", and an "lp:" target is a queue, not a
// path. "out" lands beneath the folder, while "/dev/usb/lp0" is kept.
QString underFolder(const WorkFolder& folder, const QString& p) {
  if (p.isEmpty() || p.startsWith(QLatin1String("lp:")) || QFileInfo(p).isAbsolute()) return p;
  return folder.path(p);
}
}  // namespace

PrintSettings PrintSettings::load(const WorkFolder& folder) {
  PrintSettings s;
  const QString file = folder.path(QLatin1String(kFileName));
  if (!QFileInfo::exists(file)) {
    // The default report name is relative too, so it needs the folder even without a settings
    // file.
    s.reportFile = folder.path(s.reportFile);
    return s;
  }
  QSettings ini(file, QSettings::IniFormat);
  s.printerName = ini.value(QStringLiteral("printer/name")).toString().trimmed();
  s.pdfFolder = underFolder(folder, ini.value(QStringLiteral("printer/pdf")).toString().trimmed());
  // "/data/out.pdf" becomes "/data"; the ending is compared without regard to case.
  if (s.pdfFolder.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) s.pdfFolder = QFileInfo(s.pdfFolder).path();
  s.rawTarget = underFolder(folder, ini.value(QStringLiteral("raw/target")).toString().trimmed());
  s.reportFile = underFolder(folder, ini.value(QStringLiteral("raw/report_file"), s.reportFile).toString().trimmed());
  s.page.paper = ini.value(QStringLiteral("page/paper")).toString().trimmed();
  // Only the exact lower-case word counts; a missing or different value means portrait.
  s.page.landscape = ini.value(QStringLiteral("page/orientation")).toString().trimmed() == QLatin1String("landscape");
  // QSettings splits an unquoted comma list, so 10,5,10,5 arrives as four strings. With any other
  // count the margins stay 0.
  const QStringList m = ini.value(QStringLiteral("page/margins")).toStringList();
  if (m.size() == 4) {
    double* out[] = {&s.page.marginLeft, &s.page.marginTop, &s.page.marginRight, &s.page.marginBottom};
    // Text that is not a number reads as 0, and values are held to 0..100 mm: -5 gives 0, 150
    // gives 100.
    for (int i = 0; i < 4; ++i) *out[i] = std::clamp(m[i].trimmed().toDouble(), 0.0, 100.0);
  }
  return s;
}

bool PrintSettings::save(const WorkFolder& folder, QString* error) const {
  QSettings ini(folder.path(QLatin1String(kFileName)), QSettings::IniFormat);
  ini.setValue(QStringLiteral("printer/name"), printerName);
  ini.setValue(QStringLiteral("printer/pdf"), pdfFolder);
  ini.setValue(QStringLiteral("raw/target"), rawTarget);
  ini.setValue(QStringLiteral("raw/report_file"), reportFile);
  ini.setValue(QStringLiteral("page/paper"), page.paper);
  ini.setValue(QStringLiteral("page/orientation"), page.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
  ini.setValue(QStringLiteral("page/margins"), QStringList{QString::number(page.marginLeft), QString::number(page.marginTop),
                                                            QString::number(page.marginRight),
                                                            QString::number(page.marginBottom)});
  // QSettings holds changes back, so they are written out here for status() to show whether that
  // worked.
  ini.sync();
  if (ini.status() != QSettings::NoError) {
    if (error) *error = QStringLiteral("%1: 저장할 수 없습니다").arg(ini.fileName());
    return false;
  }
  return true;
}

// The comparison minds case: "DOS1" asks for raw printing, "dos" does not.
bool rawPrinting(const QString& prt_use) { return prt_use.startsWith(QLatin1String("DOS")); }
