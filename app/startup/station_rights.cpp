/*
 * Reads the station's view-only right from the installation settings and reduces whatever is found
 * to "Y" or "N".
 */
#include "app/startup/station_rights.h"

#include <QFileInfo>
#include <QSettings>

namespace stationrights {

QString viewOnly(const WorkFolder& folder) {
  const QString path = folder.path(QStringLiteral("connections.ini"));
  if (!QFileInfo::exists(path)) return QStringLiteral("N");
  const QSettings ini(path, QSettings::IniFormat);
  const QString v = ini.value(QLatin1String(kSection) + u'/' + QLatin1String(kViewOnlyKey)).toString().trimmed();
  // "y" gives "Y", while "yes", "1", or a missing key gives "N".
  return v.compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Y") : QStringLiteral("N");
}

}  // namespace stationrights
