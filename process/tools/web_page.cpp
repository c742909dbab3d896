/*
 * Turns the program settings, the work date and two keys into a web address and passes it to an
 * opener. openProcessWebPage drives the run: it loads the settings, has pageAddress check and
 * assemble the URL, and an invalid URL ends in a message before the opener is reached.
 */
#include "process/tools/web_page.h"

#include <QUrlQuery>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/work_folder.h"
#include "app/db/server_settings.h"

namespace webpage {

WebPageSettings WebPageSettings::load(const WorkFolder& folder) {
  WebPageSettings s;
  ServerSettings ini;
  QString why;
  // Unreadable settings are not an error here: the defaults stay, so the page is tried at http on
  // localhost with no explicit port.
  if (!ini.load(folder, &why)) return s;
  const QString sec = QStringLiteral("process");
  s.scheme = ini.value(sec, QStringLiteral("web_scheme"), s.scheme).trimmed().toLower();
  s.host = ini.value(sec, QStringLiteral("web_host"), s.host).trimmed();
  // Text that is no number becomes 0, and pageAddress then leaves the port out of the address.
  s.port = ini.value(sec, QStringLiteral("web_port")).toInt();
  return s;
}

QString pagePath(const QDate& ddate) {
  // 2015-01-31 still gets the old page, 2015-02-01 the new one.
  return ddate >= QDate(2015, 2, 1) ? QStringLiteral("/ADO/ado.jsp") : QStringLiteral("/ADO/ado_old.jsp");
}

QUrl pageAddress(const QDate& ddate, const QString& companyKey, const QString& plantKey,
                 const WebPageSettings& settings, QString* error) {
  if (settings.scheme != QLatin1String("http") && settings.scheme != QLatin1String("https")) {
    if (error) *error = QStringLiteral("웹 주소는 http 또는 https 만 쓸 수 있습니다: ") + settings.scheme;
    return {};
  }
  QUrl url;
  url.setScheme(settings.scheme);
  url.setHost(settings.host, QUrl::StrictMode);
  // The empty host needs its own test because a URL holding just a scheme still counts as valid.
  if (settings.host.isEmpty() || !url.isValid()) {
    if (error) *error = QStringLiteral("웹 서버의 주소가 올바르지 않습니다: ") + settings.host;
    return {};
  }
  if (settings.port > 0) url.setPort(settings.port);
  url.setPath(pagePath(ddate));
  QUrlQuery query;
  // Every character that means something in a query is encoded, "&", "=", "+"
  // and "#" included, so a key is always one value.
  auto encoded = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  query.setQueryItems(
      {{QStringLiteral("majorCode"), encoded(companyKey)}, {QStringLiteral("factCode"), encoded(plantKey)}});
  // FullyEncoded keeps the escapes made above: a key "A&B" travels as "A%26B" and does not start a
  // third parameter.
  url.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
  return url;
}

bool openProcessWebPage(const Globals& g, const WorkFolder& folder, DialogService& dialogs, UrlOpener& opener) {
  QString why;
  const QUrl url = pageAddress(g.ddate, g.V_법인코드, g.V_공장코드, WebPageSettings::load(folder), &why);
  if (!url.isValid()) {
    dialogs.stop(kLaunchFailed + why, QStringLiteral("동하중전송"));
    return false;
  }
  if (!opener.open(url)) {
    // The query is cut off, so the two keys do not appear in the message.
    dialogs.stop(
        kLaunchFailed + url.toString(QUrl::RemoveQuery) + QStringLiteral("\n웹 브라우저가 설치되어 있는지 확인하세요."),
        QStringLiteral("동하중전송"));
    return false;
  }
  return true;
}

}  // namespace webpage
