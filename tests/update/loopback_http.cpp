/*
 * Answers a GET with the body stored for its path or an empty 404, then closes the connection. It
 * all runs from socket signals, so a reply needs an event loop running in this object's thread.
 */
#include "tests/update/loopback_http.h"

#include <QTcpSocket>

LoopbackHttp::LoopbackHttp() {
  // Port 0 lets the system pick a free port; url() reads it back, so addresses are valid only
  // after this call.
  server_.listen(QHostAddress::LocalHost, 0);
  connect(&server_, &QTcpServer::newConnection, this, &LoopbackHttp::onConnection);
}

QString LoopbackHttp::url(const QString& path) const {
  return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
}

void LoopbackHttp::onConnection() {
  while (QTcpSocket* socket = server_.nextPendingConnection()) {
    auto* buffer = new QByteArray;
    // The buffer belongs to this connection and is freed here; deleteLater() because the socket is
    // still emitting.
    connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer]() {
      delete buffer;
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
      buffer->append(socket->readAll());
      // Headers may arrive in pieces, so wait for their closing blank line.
      if (!buffer->contains("\r\n\r\n")) return;
      const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
      const QString path = line.size() > 1 ? QString::fromUtf8(line[1]) : QString();
      requests_ << path;
      buffer->clear();
      QByteArray reply;
      if (bodies_.contains(path)) {
        const QByteArray& body = bodies_[path];
        reply = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
      } else {
        reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
      }
      socket->write(reply);
      socket->disconnectFromHost();
    });
  }
}
