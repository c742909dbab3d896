#include "update/update_settings.h"

#include <QFileInfo>
#include <cmath>

#include "update/profile_strings.h"
#include "update/signature.h"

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
  const QString path = folder.path(QString::fromLatin1(updatefiles::kInstallationSettings));
  const QFileInfo info(path);
  if (!info.exists()) return t;
  const auto perms = info.permissions();
  if (perms & (QFileDevice::WriteGroup | QFileDevice::WriteOther)) {
    t.problem = QStringLiteral("설치 설정 화일을 다른 사용자도 고칠 수 있습니다: ") + path;
    return t;
  }
  const ProfileStrings ini(path);
  const QString section = QString::fromLatin1(updatefiles::kInstallationSection);
  const QString key = ini.read(section, QStringLiteral("public_key"));
  if (!key.isEmpty()) {
    t.publicKey = updatesig::decode(key.toLatin1(), updatesig::kPublicKeyBytes);
    if (t.publicKey.isEmpty()) t.problem = QStringLiteral("설치 설정의 공개키가 올바르지 않습니다");
  }
  t.origin = ini.read(section, QStringLiteral("origin"));
  return t;
}
