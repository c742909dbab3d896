#pragma once
// The QSerialPort form of a plant line, with the device of a port number taken
// from the station's settings ("station.ini", [serial] deviceN; default
// /dev/ttyS<N-1>), so the demo and the tests point it at socat pty pairs.
//
// The port's errors are watched: a device that goes away (a read or write
// error, a hang-up) fails the line once, and reopen() opens the same device
// with the same line settings again.

#include <QSerialPort>
#include <memory>

#include "app/core/work_folder.h"
#include "app/settings/com_ini.h"
#include "plant/byte_link.h"

class SerialByteLink final : public ByteLink {
 public:
  SerialByteLink();
  ~SerialByteLink() override;

  // Opens the device with the line settings ("9600,N,8,1"); false with the
  // reason. The device counts as configured either way, so a device missing
  // at start is opened once it appears.
  bool open(const QString& device, const settings::SerialSettings& line, QString* error);
  void close();

  bool isOpen() const override;
  qint64 write(const QByteArray& bytes) override;
  qint64 bytesAvailable() const override;
  QByteArray read(qint64 maxBytes) override;
  bool configured() const override { return !device_.isEmpty(); }
  QString deviceName() const override { return device_; }
  bool reopen(QString* why) override;

  const QString& device() const { return device_; }

  static QString devicePath(const WorkFolder& folder, int portNumber);

 private:
  bool openPort(QString* error);
  void failed(const QString& why);

  std::unique_ptr<QSerialPort> port_;
  QString device_;
  settings::SerialSettings line_;
  bool failed_ = false;   // the open port's device went away
  bool opening_ = false;  // open() is applying the line settings
  int opened_ = 0;        // counts the opens, so a late close spares a newer port
};
