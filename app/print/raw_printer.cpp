/*
 * Delivers raw ticket bytes in two stages: a copy into the report file, then the target. A print
 * queue is fed by running `lp` on that report file, so the copy must be complete first; a device
 * or file gets the bytes straight from memory. The outside program is run through CommandRunner,
 * whose real form here wraps QProcess.
 */
#include "app/print/raw_printer.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

int ProcessRunner::run(const QString& program, const QStringList& args, QString* output) {
  QProcess p;
  // Merged channels bring the program's error messages into `output`, where send picks them up for
  // its own message.
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  if (!p.waitForStarted(5000)) return -1;
  p.waitForFinished(30000);
  if (output) *output = QString::fromLocal8Bit(p.readAll()).trimmed();
  // A crashed program has no meaningful exit code, so it counts as -1, like one that did not
  // start.
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// Blanks around the name are dropped: "lp: ticket-1 " gives "ticket-1", while "lp:a b" and "lp:"
// are refused. `queue` may be null when only the check is wanted.
bool RawPrinter::queueName(const QString& target, QString* queue) {
  if (!target.startsWith(QLatin1String("lp:"))) return false;
  const QString q = target.mid(3).trimmed();
  static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
  if (!plain.match(q).hasMatch()) return false;
  if (queue) *queue = q;
  return true;
}

bool RawPrinter::send(const QByteArray& bytes, QString* error) {
  auto fail = [&](const QString& why) {
    if (error) *error = why;
    return false;
  };
  // Both checks come before the report is opened, so a refused call leaves the last ticket's copy
  // untouched. Text of nothing but white space counts as empty.
  if (bytes.trimmed().isEmpty()) return fail(QStringLiteral("인쇄할 내용이 없습니다"));
  if (target_.isEmpty()) return fail(QStringLiteral("송장 프린터(raw 인쇄 대상)가 설정되지 않았습니다"));

  QFile report(reportFile_);
  // Flushing matters as much as the count, since a buffered write can succeed and fail only on its
  // way to disk.
  if (!report.open(QIODevice::WriteOnly | QIODevice::Truncate) || report.write(bytes) != bytes.size() ||
      !report.flush())
    return fail(QStringLiteral("%1: 쓸 수 없습니다 (%2)").arg(reportFile_, report.errorString()));
  // From here on the report holds this ticket, even if sending it fails below.
  report.close();

  if (target_.startsWith(QLatin1String("lp:"))) {
    QString queue;
    if (!queueName(target_, &queue)) return fail(QStringLiteral("인쇄 대기열 이름 \"%1\"이(가) 올바르지 않습니다").arg(target_.mid(3)));
    QString out;
    // Arguments go as a list, without shell quoting; "-o raw" asks the queue to pass the bytes on
    // unformatted.
    const int rc = runner_.run(QStringLiteral("lp"), {QStringLiteral("-d"), queue, QStringLiteral("-o"), QStringLiteral("raw"), reportFile_}, &out);
    if (rc != 0)
      return fail(QStringLiteral("인쇄 대기열 %1에 보낼 수 없습니다%2").arg(queue, out.isEmpty() ? QString() : QStringLiteral(" (") + out + u')'));
    return true;
  }

  QFile device(target_);
  // A device is opened for writing as it is; a plain file target is rewritten.
  const QIODevice::OpenMode mode = target_.startsWith(QLatin1String("/dev/")) ? QIODevice::WriteOnly
                                                                              : QIODevice::WriteOnly | QIODevice::Truncate;
  if (!device.open(mode)) return fail(QStringLiteral("%1: 프린터를 열 수 없습니다 (%2)").arg(target_, device.errorString()));
  if (device.write(bytes) != bytes.size() || !device.flush())
    return fail(QStringLiteral("%1: 프린터에 쓸 수 없습니다 (%2)").arg(target_, device.errorString()));
  return true;
}
