#pragma once
// The QSerialPort form of a plant line, with the device of a port number taken
// from the station's settings ("station.ini", [serial] deviceN; default
// /dev/ttyS<N-1>), so the demo and the tests point it at socat pty pairs.

#include <QSerialPort>
#include <memory>

#include "byte_link.h"
#include "core/work_folder.h"
#include "settings/com_ini.h"

class SerialByteLink final : public ByteLink {
 public:
  SerialByteLink();
  ~SerialByteLink() override;

  // Opens the device with the line settings ("9600,N,8,1"); false with the reason.
  bool open(const QString& device, const settings::SerialSettings& line, QString* error);
  void close();

  bool isOpen() const override;
  qint64 write(const QByteArray& bytes) override;
  qint64 bytesAvailable() const override;
  QByteArray read(qint64 maxBytes) override;

  const QString& device() const { return device_; }

  static QString devicePath(const WorkFolder& folder, int portNumber);

 private:
  std::unique_ptr<QSerialPort> port_;
  QString device_;
};
