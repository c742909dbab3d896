/*
 * Fills the start-up settings from a fixed-position file and from one settings row. Missing or
 * blank values fall back to defaults, so neither function reports an error; an unopened file shows
 * only in the opened flag.
 */
#include "process/control/process_settings.h"

#include <QFile>

#include "app/core/text.h"

namespace process {

ConfigVa readConfigVa(const WorkFolder& folder, const QString& hogi) {
  ConfigVa c;
  QFile f(folder.path(QStringLiteral("config.va") + hogi));
  if (!f.open(QIODevice::ReadOnly)) return c;
  c.opened = true;
  // Positions count code page 949 bytes, as the file was written.
  const QByteArray line = f.read(60);
  if (line.size() < 37) return c;
  const QString letter = QString::fromLatin1(line.mid(36, 1)).trimmed();
  if (!letter.isEmpty()) c.PSHA_D = letter + u':';
  // Bytes are cut before decoding, because a two-byte Korean character becomes one QChar and would
  // shift the positions.
  const QString dir = text::fromCp949(line.mid(39, 20)).trimmed();
  if (!dir.isEmpty()) c.PDef_dir = dir + u'\\';
  return c;
}

void applyEtc(const QVariantMap& row, Globals& g) {
  auto value = [&](const char* field) {
    for (auto it = row.begin(); it != row.end(); ++it)
      if (it.key().compare(QLatin1String(field), Qt::CaseInsensitive) == 0) return it.value().toString().trimmed();
    return QString();
  };
  auto orDefault = [](const QString& v, const QString& d) { return v.isEmpty() ? d : v; };
  // A blank drive name still gives a single space, so these two never end up empty.
  g.Def_drv = value("fdrv_name") + u' ';
  g.Sec_drv = value("sdrv_name") + u' ';
  g.PCOM_NAME = orDefault(value("COM_NAME"), QStringLiteral("출하"));
  g.PSHA_NAME = orDefault(value("SHA_NAME"), QStringLiteral("C"));
  g.Qqc_dir = orDefault(value("QC_DIR"), QStringLiteral("C:\\"));
  g.mmdes_chk = value("mdes_chk").toInt();
}

}  // namespace process
