#include "instance_guard.h"

#include <QDir>

InstanceGuard::InstanceGuard(const QString& root)
    : lock_(std::make_unique<QLockFile>(QDir(root).filePath(QStringLiteral(".station.lock")))) {
  lock_->setStaleLockTime(0);  // a lock left by a crashed copy is taken over by pid check
}

bool InstanceGuard::acquire() { return lock_->tryLock(0); }

void InstanceGuard::release() { lock_->unlock(); }
