/*
 * Turns Qt's asynchronous download into one blocking call: a local event loop runs until the reply
 * finishes or is aborted, and the outcome is then sorted into a body or a readable error.
 */
#include "app/update/http_fetcher.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "app/update/url_policy.h"

FetchResult QtHttpFetcher::get(const QUrl& url, qint64 maxBytes) {
  FetchResult out;
  QNetworkAccessManager nam;
  if (urlpolicy::isLoopback(url.host())) nam.setProxy(QNetworkProxy::NoProxy);
  QNetworkRequest request(url);
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
  request.setTransferTimeout(timeoutMs_);
  QNetworkReply* reply = nam.get(request);
  bool tooLarge = false;
  QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [&](qint64 received, qint64 total) {
    // total is -1 while the length is unknown; then the received count alone enforces the limit.
    if (received > maxBytes || total > maxBytes) {
      tooLarge = true;
      reply->abort();
    }
  });
  QEventLoop loop;
  QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  QTimer guard;
  guard.setSingleShot(true);
  QObject::connect(&guard, &QTimer::timeout, reply, &QNetworkReply::abort);
  // The transfer timeout restarts whenever bytes move; this guard bounds the whole request, 31
  // seconds by default.
  guard.start(timeoutMs_ + 1000);
  if (!reply->isFinished()) loop.exec();
  out.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // Tested first, because abort() also sets a reply error that would hide the size reason.
  if (tooLarge) {
    out.error = QStringLiteral("응답이 너무 큽니다: ") + url.toDisplayString();
  } else if (reply->error() != QNetworkReply::NoError) {
    out.error = reply->errorString();
  } else if (out.status != 200) {
    out.error = QStringLiteral("HTTP %1: %2").arg(out.status).arg(url.toDisplayString());
  } else {
    out.body = reply->readAll();
    out.ok = true;
  }
  reply->deleteLater();
  return out;
}
