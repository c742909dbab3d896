#pragma once
// A serial line as the plant links see it: bytes out in one write, bytes in on
// a ready-read notice. The console uses a QSerialPort; tests use a fake.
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

// A line that records what was written and delivers what a test injects.
class FakeByteLink final : public ByteLink {
 public:
  bool isOpen() const override { return open; }
  qint64 write(const QByteArray& bytes) override {
    if (!open) return -1;
    if (writesFail) {
      fail(QStringLiteral("write failed"));
      return -1;
    }
    written.push_back(bytes);
    return bytes.size();
  }
  qint64 bytesAvailable() const override { return pending.size(); }
  QByteArray read(qint64 maxBytes) override {
    QByteArray out = pending.left(maxBytes);
    pending.remove(0, out.size());
    return out;
  }
  bool configured() const override { return !device.isEmpty(); }
  QString deviceName() const override { return device; }
  bool reopen(QString* why) override {
    ++reopenTries;
    if (!deviceThere) {
      if (why) *why = QStringLiteral("No such file or directory");
      return false;
    }
    open = true;
    writesFail = false;
    return true;
  }

  // Bytes arrive and the ready-read notice fires.
  void arrive(const QByteArray& bytes) {
    pending.append(bytes);
    if (onReadyRead) onReadyRead();
  }
  // A ready-read notice with nothing waiting (the legacy "event1-0" case).
  void emptyNotice() {
    if (onReadyRead) onReadyRead();
  }
  // The device goes away under the open line.
  void fail(const QString& why) {
    if (!open) return;
    open = false;
    if (onFailure) onFailure(why);
  }

  bool open = true;
  bool writesFail = false;   // the next write fails the line
  QString device;            // configured device; empty: none
  bool deviceThere = true;   // whether reopen() finds the device
  int reopenTries = 0;
  QByteArray pending;
  std::vector<QByteArray> written;
};
