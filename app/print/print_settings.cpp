#include "print_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace {
QString underFolder(const WorkFolder& folder, const QString& p) {
  if (p.isEmpty() || p.startsWith(QLatin1String("lp:")) || QFileInfo(p).isAbsolute()) return p;
  return folder.path(p);
}
}  // namespace

PrintSettings PrintSettings::load(const WorkFolder& folder) {
  PrintSettings s;
  const QString file = folder.path(QLatin1String(kFileName));
  if (!QFileInfo::exists(file)) {
    s.reportFile = folder.path(s.reportFile);
    return s;
  }
  QSettings ini(file, QSettings::IniFormat);
  s.printerName = ini.value(QStringLiteral("printer/name")).toString().trimmed();
  s.printerPdf = underFolder(folder, ini.value(QStringLiteral("printer/pdf")).toString().trimmed());
  s.rawTarget = underFolder(folder, ini.value(QStringLiteral("raw/target")).toString().trimmed());
  s.reportFile = underFolder(folder, ini.value(QStringLiteral("raw/report_file"), s.reportFile).toString().trimmed());
  return s;
}

bool PrintSettings::save(const WorkFolder& folder, QString* error) const {
  QSettings ini(folder.path(QLatin1String(kFileName)), QSettings::IniFormat);
  ini.setValue(QStringLiteral("printer/name"), printerName);
  ini.setValue(QStringLiteral("printer/pdf"), printerPdf);
  ini.setValue(QStringLiteral("raw/target"), rawTarget);
  ini.setValue(QStringLiteral("raw/report_file"), reportFile);
  ini.sync();
  if (ini.status() != QSettings::NoError) {
    if (error) *error = QStringLiteral("%1: 저장할 수 없습니다").arg(ini.fileName());
    return false;
  }
  return true;
}

bool rawPrinting(const QString& prt_use) { return prt_use.startsWith(QLatin1String("DOS")); }
