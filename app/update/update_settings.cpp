#include "app/update/update_settings.h"

#include <QFileInfo>
#include <cmath>

#include "app/db/server_settings.h"
#include "app/update/profile_strings.h"
#include "app/update/signature.h"

int versionHundredths(const QString& text) {
  const QString t = text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == u'+')) ++i;
  QString digits;
  bool point = false;
  for (; i < t.size(); ++i) {
    const QChar c = t[i];
    if (c.isDigit() && c.unicode() < 128) {
      digits.append(c);
    } else if (c == u'.' && !point) {
      point = true;
      digits.append(c);
    } else {
      break;
    }
  }
  bool ok = false;
  const double v = digits.toDouble(&ok);
  if (!ok || v <= 0 || v > 1e6) return 0;
  return int(std::llround(v * 100.0));
}

QString versionText(int hundredths) {
  return QString::number(hundredths / 100) + u'.' + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
}

UpdateTrust UpdateTrust::load(const WorkFolder& folder) {
  UpdateTrust t;
  // Read through the installation settings' own protected reader: a file that
  // another user owns, or that cannot be closed to others, gives no key.
  ServerSettings installation;
  QString why;
  if (!installation.load(folder, &why)) {
    t.problem = why;
    return t;
  }
  // A file that others could change until now may carry their key.
  if (installation.wasWritableByOthers()) {
    t.problem = QStringLiteral("설치 설정 화일을 다른 사용자도 고칠 수 있었습니다: ") +
                folder.path(QString::fromLatin1(updatefiles::kInstallationSettings));
    return t;
  }
  const QString section = QString::fromLatin1(updatefiles::kInstallationSection);
  const QString key = installation.value(section, QStringLiteral("public_key"));
  if (!key.isEmpty()) {
    t.publicKey = updatesig::decode(key.toLatin1(), updatesig::kPublicKeyBytes);
    if (t.publicKey.isEmpty()) t.problem = QStringLiteral("설치 설정의 공개키가 올바르지 않습니다");
  }
  t.origin = installation.value(section, QStringLiteral("origin"));
  return t;
}
