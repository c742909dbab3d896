#pragma once
// A tiny HTTP/1.1 server on 127.0.0.1 for the update tests: serves fixed
// bodies by path, counts the requests, answers 404 for anything else. It runs
// in the test's thread; the fetcher's local event loop drives it.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QStringList>
#include <QTcpServer>

class LoopbackHttp : public QObject {
  Q_OBJECT
 public:
  LoopbackHttp();
  quint16 port() const { return server_.serverPort(); }
  QString url(const QString& path) const;
  void serve(const QString& path, const QByteArray& body) { bodies_[path] = body; }
  void remove(const QString& path) { bodies_.remove(path); }
  const QStringList& requests() const { return requests_; }

 private slots:
  void onConnection();

 private:
  QTcpServer server_;
  QMap<QString, QByteArray> bodies_;
  QStringList requests_;
};
