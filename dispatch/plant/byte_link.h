#pragma once
// A serial line as the plant links see it: bytes out in one write, bytes in on
// a ready-read notice. The console uses a QSerialPort; tests use a fake.

#include <QByteArray>
#include <QString>
#include <functional>

class ByteLink {
 public:
  virtual ~ByteLink() = default;
  virtual bool isOpen() const = 0;
  // The number of bytes written; -1 when the line is closed or the write failed.
  virtual qint64 write(const QByteArray& bytes) = 0;
  virtual qint64 bytesAvailable() const = 0;
  virtual QByteArray read(qint64 maxBytes) = 0;
  // Called when bytes arrive.
  std::function<void()> onReadyRead;
};

// A line that records what was written and delivers what a test injects.
class FakeByteLink final : public ByteLink {
 public:
  bool isOpen() const override { return open; }
  qint64 write(const QByteArray& bytes) override {
    if (!open) return -1;
    written.push_back(bytes);
    return bytes.size();
  }
  qint64 bytesAvailable() const override { return pending.size(); }
  QByteArray read(qint64 maxBytes) override {
    QByteArray out = pending.left(maxBytes);
    pending.remove(0, out.size());
    return out;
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
  bool open = true;
  QByteArray pending;
  std::vector<QByteArray> written;
};
