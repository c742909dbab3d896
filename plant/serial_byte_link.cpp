#include "plant/serial_byte_link.h"

#include <QSettings>

namespace {

// Errors that mean the device is gone or unusable, as opposed to a refused
// setting (a pty refuses some) or a read on an empty line.
bool lineLost(QSerialPort::SerialPortError e) {
  switch (e) {
    case QSerialPort::ResourceError:
    case QSerialPort::ReadError:
    case QSerialPort::WriteError:
    case QSerialPort::PermissionError:
    case QSerialPort::DeviceNotFoundError:
    case QSerialPort::UnknownError:
      return true;
    default:
      return false;
  }
}

}  // namespace

SerialByteLink::SerialByteLink() : port_(std::make_unique<QSerialPort>()) {
  QObject::connect(port_.get(), &QSerialPort::readyRead, [this] {
    if (onReadyRead) onReadyRead();
  });
  QObject::connect(port_.get(), &QSerialPort::errorOccurred, [this](QSerialPort::SerialPortError e) {
    // A setting the device refuses while the port opens is no lost line.
    if (!opening_ && port_->isOpen() && lineLost(e)) failed(port_->errorString());
  });
}

SerialByteLink::~SerialByteLink() { close(); }

QString SerialByteLink::devicePath(const WorkFolder& folder, int portNumber) {
  const QString fallback = QStringLiteral("/dev/ttyS%1").arg(std::max(portNumber - 1, 0));
  const QString ini = folder.path(QStringLiteral("station.ini"));
  if (!folder.exists(QStringLiteral("station.ini"))) return fallback;
  QSettings s(ini, QSettings::IniFormat);
  const QString v = s.value(QStringLiteral("serial/device%1").arg(portNumber)).toString().trimmed();
  return v.isEmpty() ? fallback : v;
}

bool SerialByteLink::open(const QString& device, const settings::SerialSettings& line, QString* error) {
  device_ = device;
  line_ = line;
  return openPort(error);
}

bool SerialByteLink::reopen(QString* why) {
  if (!configured()) return ByteLink::reopen(why);
  return openPort(why);
}

bool SerialByteLink::openPort(QString* error) {
  close();
  failed_ = false;
  ++opened_;
  port_->setPortName(device_);
  opening_ = true;
  const bool opened = port_->open(QIODevice::ReadWrite);
  if (!opened) {
    opening_ = false;
    if (error) *error = device_ + QStringLiteral(": ") + port_->errorString();
    return false;
  }
  // A pty ignores these; a real line needs them.
  port_->setBaudRate(line_.baud() > 0 ? line_.baud() : 9600);
  switch (line_.parity.isEmpty() ? u'N' : line_.parity.toUpper().at(0).unicode()) {
    case u'E': port_->setParity(QSerialPort::EvenParity); break;
    case u'O': port_->setParity(QSerialPort::OddParity); break;
    case u'M': port_->setParity(QSerialPort::MarkParity); break;
    case u'S': port_->setParity(QSerialPort::SpaceParity); break;
    default: port_->setParity(QSerialPort::NoParity); break;
  }
  switch (line_.data.toInt()) {
    case 5: port_->setDataBits(QSerialPort::Data5); break;
    case 6: port_->setDataBits(QSerialPort::Data6); break;
    case 7: port_->setDataBits(QSerialPort::Data7); break;
    default: port_->setDataBits(QSerialPort::Data8); break;
  }
  port_->setStopBits(line_.stop == QLatin1String("2") ? QSerialPort::TwoStop : QSerialPort::OneStop);
  port_->setFlowControl(QSerialPort::NoFlowControl);
  // Settings the device refused leave an error behind; only later ones count.
  port_->clearError();
  opening_ = false;
  return true;
}

void SerialByteLink::close() {
  if (port_ && port_->isOpen()) port_->close();
}

void SerialByteLink::failed(const QString& why) {
  if (failed_) return;
  failed_ = true;
  // The dead device is let go soon, not under the notification that reported
  // the error: a device still held open makes the system give the adapter
  // that comes back another name. A reopen meanwhile keeps its new port.
  const int opened = opened_;
  QMetaObject::invokeMethod(
      port_.get(),
      [this, opened] {
        if (failed_ && opened == opened_) close();
      },
      Qt::QueuedConnection);
  if (onFailure) onFailure(why);
}

bool SerialByteLink::isOpen() const { return port_->isOpen() && !failed_; }

qint64 SerialByteLink::write(const QByteArray& bytes) {
  if (!isOpen()) return -1;
  const qint64 n = port_->write(bytes);
  // The bytes go to the device now, so a device that went away says so here
  // and not only at some later event.
  const bool flushed = port_->flush() || port_->bytesToWrite() == 0;
  if (n != bytes.size() || !flushed || failed_) {
    failed(port_->errorString());
    return -1;
  }
  return n;
}

qint64 SerialByteLink::bytesAvailable() const { return port_->bytesAvailable(); }

QByteArray SerialByteLink::read(qint64 maxBytes) { return port_->read(maxBytes); }
