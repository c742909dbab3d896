#pragma once
// A serial line as the plant links see it: bytes out in one write, bytes in on
// a ready-read notice. The console uses a QSerialPort; tests use FakeByteLink.
//
// A line can fail under way (a USB-serial adapter that resets takes its
// device away and brings it back under the same name): the line says so once
// through onFailure, reads as closed from then on, and reopen() opens the
// configured device again.

#include <QByteArray>
#include <QString>
#include <functional>

class ByteLink {
 public:
  virtual ~ByteLink() = default;
  virtual bool isOpen() const = 0;
  // The number of bytes handed to the line; -1 when the line is closed or the
  // write (or its flush) failed, which also fails the line.
  virtual qint64 write(const QByteArray& bytes) = 0;
  virtual qint64 bytesAvailable() const = 0;
  virtual QByteArray read(qint64 maxBytes) = 0;

  // A device is configured for the line: it was to be opened, so a line that
  // is not open ought to be opened again.
  virtual bool configured() const { return false; }
  // The configured device, as messages name it.
  virtual QString deviceName() const { return {}; }
  // Opens the configured device again; false with the reason.
  virtual bool reopen(QString* why) {
    if (why) *why = QStringLiteral("no device configured");
    return false;
  }

  // Called when bytes arrive.
  std::function<void()> onReadyRead;
  // Called once when the open line fails, with the reason.
  std::function<void(const QString&)> onFailure;
};
