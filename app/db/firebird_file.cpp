/*
 * Creates a Firebird database by sending one CREATE DATABASE statement through the client library,
 * without a Qt connection. The lock folder has to be settled before that first client call, so
 * createDatabase() picks one beside the new file unless useLockFolder() or the environment has
 * already named it.
 */
#include "app/db/firebird_file.h"

#include <QDir>
#include <QFileInfo>
#include <ibase.h>

#include "app/core/termination_signals.h"

namespace firebird {

void useLockFolder(const QString& folder) {
  QDir().mkpath(folder);
  qputenv("FIREBIRD_LOCK", QDir(folder).absolutePath().toLocal8Bit());
}

bool createDatabase(const QString& path, const QString& user, const QString& password, QString* error,
                    const QString& charset) {
  // The character set is a name put into the statement: only a plain one.
  for (const QChar c : charset)
    if (!(c.isLetterOrNumber() || c == u'_') || c.unicode() > 127) {
      if (error) *error = QStringLiteral("character set %1 not allowed").arg(charset);
      return false;
    }
  // A folder that is already set wins; otherwise /data/a.fdb gets its locks in /data/fblock.
  if (qEnvironmentVariableIsEmpty("FIREBIRD_LOCK"))
    useLockFolder(QFileInfo(path).absolutePath() + QStringLiteral("/fblock"));
  QString p = path;
  p.replace(u'\'', QStringLiteral("''"));
  QString u = user;
  u.replace(u'\'', QStringLiteral("''"));
  QString w = password;
  w.replace(u'\'', QStringLiteral("''"));
  const QByteArray sql = (QStringLiteral("CREATE DATABASE '") + p + QStringLiteral("' USER '") + u +
                          QStringLiteral("' PASSWORD '") + w +
                          QStringLiteral("' PAGE_SIZE 8192 DEFAULT CHARACTER SET ") + charset)
                             .toUtf8();
  ISC_STATUS_ARRAY status{};
  isc_db_handle db = 0;
  isc_tr_handle tr = 0;
  // Both handles start at 0 because no database exists to attach to yet. On success db holds an
  // attachment to the new file, which must be detached below.
  const ISC_STATUS failed = isc_dsql_execute_immediate(status, &db, &tr, 0, sql.constData(), SQL_DIALECT_V6, nullptr);
  // The client's first call took over TERM and INT.
  terminationsignals::reclaim();
  if (failed) {
    if (error) {
      char buf[512];
      const ISC_STATUS* pv = status;
      QString msg;
      while (fb_interpret(buf, sizeof buf, &pv)) msg += QString::fromLocal8Bit(buf) + u' ';
      *error = msg.trimmed();
    }
    return false;
  }
  isc_detach_database(status, &db);
  return true;
}

}  // namespace firebird
