#pragma once
// A serial line for tests: it records what the link wrote, delivers the bytes
// a test injects, and fails or comes back when the test says so.

#include <QByteArray>
#include <QString>
#include <vector>

#include "plant/byte_link.h"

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
