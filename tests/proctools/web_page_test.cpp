// The process-control web page: the address table, the failure message, and
// headless chromium opening the built address against a stand-in server on
// loopback that records the request.
#include "process/tools/web_page.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include "app/core/globals.h"
#include "app/update/profile_strings.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

using webpage::WebPageSettings;

// The two January and February cases sit on either side of the page change: 31 January 2015 still
// gives ado_old.jsp, 1 February 2015 gives ado.jsp. The other cases put characters with a meaning
// of their own in a URL into the keys, where they must come out percent-encoded.
TEST(WebPageAddress, DateChoosesThePageAndKeysAreEncoded) {
  struct Case {
    QDate date;
    QString company, plant;
    QString expected;
  };
  const Case cases[] = {
      {QDate(2015, 2, 1), "095", "001", "http://localhost/ADO/ado.jsp?majorCode=095&factCode=001"},
      {QDate(2015, 1, 31), "095", "001", "http://localhost/ADO/ado_old.jsp?majorCode=095&factCode=001"},
      {QDate(2026, 4, 14), "09&5", "0=1", "http://localhost/ADO/ado.jsp?majorCode=09%265&factCode=0%3D1"},
      {QDate(2015, 3, 1), QStringLiteral("한빛"), "a+b#c",
       "http://localhost/ADO/ado.jsp?majorCode=%ED%95%9C%EB%B9%9B&factCode=a%2Bb%23c"},
  };
  for (const Case& c : cases) {
    QString why;
    // Default settings give http, localhost and no port in the address, which the expected strings
    // rely on.
    const QUrl url = webpage::pageAddress(c.date, c.company, c.plant, WebPageSettings{}, &why);
    ASSERT_TRUE(url.isValid()) << why.toStdString();
    EXPECT_EQ(url.toString(QUrl::FullyEncoded), c.expected);
    // Read back, each key is one whole value.
    const QUrlQuery q(url);
    // An unescaped & in 09&5 would end majorCode at 09 and start a third item, so both the values
    // and the item count are checked.
    EXPECT_EQ(q.queryItemValue("majorCode", QUrl::FullyDecoded), c.company);
    EXPECT_EQ(q.queryItemValue("factCode", QUrl::FullyDecoded), c.plant);
    EXPECT_EQ(q.queryItems().size(), 2);
  }
}

// Scheme and host are judged separately: a good host does not rescue the file scheme, and http
// does not rescue an empty host, one with a blank or one carrying a path.
TEST(WebPageAddress, OnlyHttpOrHttpsToAPlainHost) {
  struct Case {
    QString scheme, host;
    bool ok;
  };
  const Case cases[] = {{"https", "plant-web", true},     {"http", "10.0.0.5", true}, {"file", "localhost", false},
                        {"javascript", "x", false},       {"http", "", false},        {"http", "a b", false},
                        {"http", "host/../../etc", false}};
  for (const Case& c : cases) {
    WebPageSettings s;
    s.scheme = c.scheme;
    s.host = c.host;
    QString why;
    const QUrl url = webpage::pageAddress(QDate(2015, 2, 1), "095", "001", s, &why);
    EXPECT_EQ(url.isValid(), c.ok) << c.scheme.toStdString() << "://" << c.host.toStdString();
    // The reason is filled exactly when the address is refused, so a caller can show it without a
    // further test.
    EXPECT_EQ(why.isEmpty(), c.ok);
  }
}

// Takes the place of the real opener, so no browser starts; the test sets the answer and reads
// back the addresses it was given.
struct RecordingOpener : webpage::UrlOpener {
  bool open(const QUrl& url) override {
    opened.push_back(url);
    return answer;
  }
  bool answer = true;
  std::vector<QUrl> opened;
};

TEST(WebPageLaunch, HostComesFromTheSettingsAndAFailedLaunchIsReported) {
  TempWorkFolder wf;
  // The host and port reach the page only through this file in the work folder, so they are
  // written before the first call.
  ProfileStrings ini(wf.folder().path("connections.ini"));
  ini.write("process", "web_host", "plant-web");
  ini.write("process", "web_port", "8080");
  Globals g = Globals::forDispatch(QDate(2015, 1, 20));
  g.ddate = QDate(2015, 1, 20);
  ScriptedDialogs dialogs;
  RecordingOpener opener;
  EXPECT_TRUE(webpage::openProcessWebPage(g, wf.folder(), dialogs, opener));
  ASSERT_EQ(opener.opened.size(), 1u);
  EXPECT_EQ(opener.opened[0].toString(), "http://plant-web:8080/ADO/ado_old.jsp?majorCode=095&factCode=001");
  EXPECT_TRUE(dialogs.shown.empty());

  // The same call with a refusing opener must return false and show one message; the count of one
  // also covers the first call, which showed none.
  opener.answer = false;
  EXPECT_FALSE(webpage::openProcessWebPage(g, wf.folder(), dialogs, opener));
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_TRUE(dialogs.shown[0].text.startsWith(webpage::kLaunchFailed));
}

// The stand-in for the web application: records the first request line.
class StandInServer : public QObject {
 public:
  // Port 0 lets the system choose a free port, which the test reads back with serverPort().
  StandInServer() {
    server.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server.nextPendingConnection()) {
        QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
          // A request can arrive in pieces, so the bytes are gathered until the blank line that
          // ends the header.
          buffer += s->readAll();
          if (!buffer.contains("\r\n\r\n")) return;
          // The first request line is kept; a later request of the browser, such as one for an
          // icon, does not replace it.
          if (requestLine.isEmpty()) requestLine = buffer.left(buffer.indexOf("\r\n"));
          // The reply gives no length, so its body ends where the connection closes; the
          // disconnect after the write completes the page.
          s->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<html>ok</html>");
          s->disconnectFromHost();
          emit_received();
        });
      }
    });
  }
  // A plain function calling a callback, not a Qt signal: the class has no Q_OBJECT.
  void emit_received() {
    if (onRequest) onRequest();
  }
  QTcpServer server;
  QByteArray buffer, requestLine;
  std::function<void()> onRequest;
};

TEST(WebPageLaunch, HeadlessChromiumRequestsTheBuiltAddress) {
  const QString chromium = QStandardPaths::findExecutable(QStringLiteral("chromium"));
  if (chromium.isEmpty()) {
    // With CHULHA_CI set a missing browser fails the test; elsewhere the test is skipped.
    if (qEnvironmentVariableIsSet("CHULHA_CI")) FAIL() << "chromium is not installed";
    GTEST_SKIP() << "chromium is not installed here";
  }
  StandInServer web;
  ASSERT_TRUE(web.server.isListening());
  WebPageSettings s;
  s.host = QStringLiteral("127.0.0.1");
  s.port = web.server.serverPort();
  QString why;
  const QString company = QStringLiteral("09&5 한빛"), plant = QStringLiteral("0=1");
  const QUrl url = webpage::pageAddress(QDate(2015, 2, 1), company, plant, s, &why);
  ASSERT_TRUE(url.isValid()) << why.toStdString();

  // A profile of its own keeps the run apart from the user's browser data. Declared before the
  // process, it is removed after the process object is gone.
  QTemporaryDir profile;
  QProcess browser;
  QEventLoop loop;
  web.onRequest = [&] { loop.quit(); };
  // A browser that exits without asking also ends the wait, and the empty request line then fails
  // the test at once instead of after the full minute.
  QObject::connect(&browser, &QProcess::finished, &loop, &QEventLoop::quit);
  browser.start(chromium, {"--headless", "--no-sandbox", "--disable-gpu", "--disable-dev-shm-usage", "--no-first-run",
                           "--disable-extensions", "--user-data-dir=" + profile.path(), "--dump-dom",
                           url.toString(QUrl::FullyEncoded)});
  ASSERT_TRUE(browser.waitForStarted());
  QTimer guard;  // a bound, not a measurement: a browser that never asks fails the test
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
  guard.start(60000);
  // The server answers from this thread's event loop, so the loop must run for the request to be
  // read. A quit before exec would be lost, hence the check first.
  if (web.requestLine.isEmpty()) loop.exec();
  // With --dump-dom the browser exits by itself after the page; it gets 30 seconds, is then
  // killed, and gets 5 more to end.
  browser.waitForFinished(30000);
  if (browser.state() != QProcess::NotRunning) browser.kill();
  browser.waitForFinished(5000);

  ASSERT_FALSE(web.requestLine.isEmpty()) << browser.readAllStandardError().toStdString();
  // Method, target and version make three parts. The company key holds a blank, so an unencoded
  // one would give a fourth.
  const QList<QByteArray> parts = web.requestLine.split(' ');
  ASSERT_EQ(parts.size(), 3);
  EXPECT_EQ(parts[0], "GET");
  // Strict mode rejects a badly encoded target instead of repairing it, so the comparison sees
  // what was really sent.
  const QUrl received(QString::fromLatin1(parts[1]), QUrl::StrictMode);
  EXPECT_EQ(received.path(), QStringLiteral("/ADO/ado.jsp"));
  const QUrlQuery q(received);
  EXPECT_EQ(q.queryItemValue("majorCode", QUrl::FullyDecoded), company);
  EXPECT_EQ(q.queryItemValue("factCode", QUrl::FullyDecoded), plant);
}

}  // namespace
