#pragma once
// `동하중전송`: the page of the outside load-report web application for this
// company and plant, opened in the desktop's browser. The application serves
// the page; this system only builds its address (host from the installation
// settings, connections.ini [process] web_host, default the local PC; http or
// https) and hands it to the opener, never to a shell.

#include <QDate>
#include <QString>
#include <QUrl>

class WorkFolder;
class DialogService;
struct Globals;

namespace webpage {

struct WebPageSettings {
  QString scheme = QStringLiteral("http");
  QString host = QStringLiteral("localhost");
  int port = 0;
  static WebPageSettings load(const WorkFolder& folder);
};

// "/ADO/ado.jsp" from 2015.02.01, else "/ADO/ado_old.jsp".
QString pagePath(const QDate& ddate);

// The address with majorCode and factCode percent-encoded; an invalid URL
// with the reason when the settings name another scheme or no host.
QUrl pageAddress(const QDate& ddate, const QString& companyKey, const QString& plantKey,
                 const WebPageSettings& settings, QString* error);

// Opens an address in the desktop's browser; tests put their own in.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual bool open(const QUrl& url) = 0;
};

// The whole program: the address of the work date `ddate` and the keys
// `V_법인코드`, `V_공장코드`, opened; a failure is shown. True when opened.
bool openProcessWebPage(const Globals& g, const WorkFolder& folder, DialogService& dialogs, UrlOpener& opener);

inline const QString kLaunchFailed = QStringLiteral("웹 브라우저로 동하중 화면을 열 수 없습니다:\n");

}  // namespace webpage
