/*
 * Lets one program at a time hold a working folder and words the refusal for the others. acquire()
 * checks that the folder exists, takes the lock file, then proves with a probe file that the disk
 * accepts data. Only after that does it leave the holder's name, which a refused start reads back
 * for its message. release() undoes both.
 */
#include "app/core/instance_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

InstanceGuard::InstanceGuard(const QString& root, const QString& holder)
    : root_(root), holder_(holder), lock_(std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral(".station.lock")))) {
  // With 0 a lock never expires by age, so a console that runs for days keeps its folder.
  lock_->setStaleLockTime(0);  // a lock left by a crashed copy is taken over by pid check
}

// Empty text means the probe was written and flushed; the probe file is removed either way.
QString InstanceGuard::writeProblem() const {
  const QByteArray probe = QDir(root_).filePath(QStringLiteral(".station.probe")).toLocal8Bit();
  const int fd = ::open(probe.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return QString::fromLocal8Bit(std::strerror(errno));
  // Some bytes and their way to the disk: a full disk refuses them, not the name.
  const char bytes[64] = {};
  QString problem;
  if (::write(fd, bytes, sizeof bytes) != ssize_t(sizeof bytes) || ::fsync(fd) != 0)
    problem = QString::fromLocal8Bit(std::strerror(errno));
  ::close(fd);
  ::unlink(probe.constData());
  return problem;
}

QString InstanceGuard::holderFile() const { return QDir(root_).filePath(QStringLiteral(".station.holder")); }

QString InstanceGuard::refusalMessage(const QString& holder, qint64 pid) {
  QStringList who;
  if (!holder.isEmpty()) who << holder;
  if (pid > 0) who << QStringLiteral("프로세스 %1").arg(pid);
  QString text = refusalMessage();
  // Holder "출하 콘솔 dspch" with pid 4120 gives "(실행 중: 출하 콘솔 dspch, 프로세스 4120)"; an unknown part
  // drops out with its comma.
  if (!who.isEmpty()) text += QStringLiteral("\n(실행 중: ") + who.join(QStringLiteral(", ")) + u')';
  return text + QStringLiteral("\n다른 작업 폴더를 쓰거나 그 프로그램을 닫으십시오.");
}

QString InstanceGuard::refusalNamingHolder() const {
  qint64 pid = 0;
  QString host, app;
  lock_->getLockInfo(&pid, &host, &app);
  QString holder;
  QFile named(holderFile());
  if (named.open(QIODevice::ReadOnly)) holder = QString::fromUtf8(named.read(200)).trimmed();
  // Older copies left no name: the program file's name is the next best.
  if (holder.isEmpty()) holder = app;
  return refusalMessage(holder, pid);
}

bool InstanceGuard::acquire(QString* message) {
  if (!QFileInfo(root_).isDir()) {
    outcome_ = Outcome::NoSuchFolder;
    if (message) *message = noFolderMessage(root_);
    return false;
  }
  if (lock_->tryLock(0)) {
    // The lock fits on a disk that has no room left for the station's writes.
    const QString reason = writeProblem();
    if (reason.isEmpty()) {
      outcome_ = Outcome::Acquired;
      QFile named(holderFile());
      if (!holder_.isEmpty() && named.open(QIODevice::WriteOnly | QIODevice::Truncate)) named.write(holder_.toUtf8());
      return true;
    }
    // Given back before refusing, so that this failed start does not make the folder look taken.
    lock_->unlock();
    outcome_ = Outcome::NotWritable;
    if (message) *message = notWritableMessage(root_, reason);
    return false;
  }
  // Only this error means that another process holds the lock; the rest are troubles of the
  // folder.
  if (lock_->error() == QLockFile::LockFailedError) {
    outcome_ = Outcome::AlreadyRunning;
    if (message) *message = refusalNamingHolder();
    return false;
  }
  outcome_ = Outcome::NotWritable;
  // The probe only supplies the reason here; the start is refused even when it succeeds.
  QString reason = writeProblem();
  if (reason.isEmpty()) reason = QStringLiteral("잠금 화일을 만들 수 없습니다");
  if (message) *message = notWritableMessage(root_, reason);
  return false;
}

void InstanceGuard::release() {
  // A refused copy stops here, otherwise it would delete the running holder's name.
  if (!lock_->isLocked()) return;
  if (!holder_.isEmpty()) QFile::remove(holderFile());
  lock_->unlock();
}
