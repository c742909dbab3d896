#pragma once
// Fetching one document over HTTP(S) for the update check. The check runs before
// the event loop, so the Qt fetcher waits in a local loop with a time limit and a
// size limit; a redirect may only stay on the same origin.

#include <QByteArray>
#include <QString>
#include <QUrl>

struct FetchResult {
  bool ok = false;
  int status = 0;      // HTTP status, 0 when none came
  QByteArray body;
  QString error;       // readable reason when !ok
};

class HttpFetcher {
 public:
  virtual ~HttpFetcher() = default;
  // The whole body of url, at most maxBytes of it (larger is a failure).
  virtual FetchResult get(const QUrl& url, qint64 maxBytes) = 0;
};

// Qt Network, no proxy for loopback addresses.
class QtHttpFetcher final : public HttpFetcher {
 public:
  explicit QtHttpFetcher(int timeoutMs = 30000) : timeoutMs_(timeoutMs) {}
  FetchResult get(const QUrl& url, qint64 maxBytes) override;

 private:
  int timeoutMs_;
};
