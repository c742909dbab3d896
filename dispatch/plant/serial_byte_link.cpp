/*
 * Puts a QSerialPort behind the byte link interface. A port number becomes a device name through
 * devicePath, open connects to it and sets up the line, and from then on reads and writes go
 * straight to the port. Arriving bytes are announced through the onReadyRead callback, if one is
 * set.
 */
#include "serial_byte_link.h"

#include <QSettings>

SerialByteLink::SerialByteLink() : port_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
    if (onReadyRead) onReadyRead();
  });
}

SerialByteLink::~SerialByteLink() { close(); }

// Port numbers count from 1 and ttyS devices from 0, so port 3 falls back to /dev/ttyS2; port 0 or
// below gives /dev/ttyS0.
QString SerialByteLink::devicePath(const WorkFolder& folder, int portNumber) {
  const QString fallback = QStringLiteral("/dev/ttyS%1").arg(std::max(portNumber - 1, 0));
  const QString ini = folder.path(QStringLiteral("station.ini"));
  if (!folder.exists(QStringLiteral("station.ini"))) return fallback;
  QSettings s(ini, QSettings::IniFormat);
  // Trimming first makes a key that holds only blanks count as missing.
  const QString v = s.value(QStringLiteral("serial/device%1").arg(portNumber)).toString().trimmed();
  return v.isEmpty() ? fallback : v;
}

bool SerialByteLink::open(const QString& device, const settings::SerialSettings& line, QString* error) {
  close();
  // Stored before the open is tried, so after a failure device() names the device that could not
  // be opened.
  device_ = device;
  port_->setPortName(device);
  if (!port_->open(QIODevice::ReadWrite)) {
    if (error) *error = device + QStringLiteral(": ") + port_->errorString();
    return false;
  }
  // A pty ignores these; a real line needs them.
  port_->setBaudRate(line.baud() > 0 ? line.baud() : 9600);
  // Only the first letter counts, in either case; the empty test keeps at(0) off an empty string.
  switch (line.parity.isEmpty() ? u'N' : line.parity.toUpper().at(0).unicode()) {
    case u'E': port_->setParity(QSerialPort::EvenParity); break;
    case u'O': port_->setParity(QSerialPort::OddParity); break;
    case u'M': port_->setParity(QSerialPort::MarkParity); break;
    case u'S': port_->setParity(QSerialPort::SpaceParity); break;
    default: port_->setParity(QSerialPort::NoParity); break;
  }
  // Text that is no number converts to 0 and so ends at 8 data bits.
  switch (line.data.toInt()) {
    case 5: port_->setDataBits(QSerialPort::Data5); break;
    case 6: port_->setDataBits(QSerialPort::Data6); break;
    case 7: port_->setDataBits(QSerialPort::Data7); break;
    default: port_->setDataBits(QSerialPort::Data8); break;
  }
  port_->setStopBits(line.stop == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_->setFlowControl(QSerialPort::NoFlowControl);
  return true;
}

void SerialByteLink::close() {
  if (port_ && port_->isOpen()) port_->close();
}

bool SerialByteLink::isOpen() const { return port_->isOpen(); }

qint64 SerialByteLink::write(const QByteArray& bytes) {
  if (!port_->isOpen()) return -1;
  const qint64 n = port_->write(bytes);
  // Pushes out what the driver takes now instead of waiting for the event loop; n counts the bytes
  // the port accepted.
  port_->flush();
  return n;
}

qint64 SerialByteLink::bytesAvailable() const { return port_->bytesAvailable(); }

QByteArray SerialByteLink::read(qint64 maxBytes) { return port_->read(maxBytes); }
