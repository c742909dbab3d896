#include "instance_guard.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>
#include <cerrno>
#include <cstring>

InstanceGuard::InstanceGuard(const QString& root)
    : root_(root), lock_(std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral(".station.lock")))) {
  lock_->setStaleLockTime(0);  // a lock left by a crashed copy is taken over by pid check
}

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
      return true;
    }
    lock_->unlock();
    outcome_ = Outcome::NotWritable;
    if (message) *message = notWritableMessage(root_, reason);
    return false;
  }
  if (lock_->error() == QLockFile::LockFailedError) {
    outcome_ = Outcome::AlreadyRunning;
    if (message) *message = refusalMessage();
    return false;
  }
  outcome_ = Outcome::NotWritable;
  QString reason = writeProblem();
  if (reason.isEmpty()) reason = QStringLiteral("잠금 화일을 만들 수 없습니다");
  if (message) *message = notWritableMessage(root_, reason);
  return false;
}

void InstanceGuard::release() { lock_->unlock(); }
