#pragma once
// One running copy per working folder: a second copy on the same folders would
// share the plant queues and print buffers with the first. The lock is a file
// in the working folder, so a folder that does not exist, or that cannot be
// written (read-only, full, or not this user's to write), is reported as that
// and never as a copy already running. The holder leaves its name beside the
// lock, so a refused start can say which program holds the folder.

#include <QLockFile>
#include <QString>
#include <memory>

class InstanceGuard {
 public:
  enum class Outcome { Acquired, AlreadyRunning, NoSuchFolder, NotWritable };

  // holder: the program's name as the refusal shows it ("출하 콘솔 dspch").
  explicit InstanceGuard(const QString& workFolderRoot, const QString& holder = {});
  // False when the folder cannot be taken; message (when given) says why.
  bool acquire(QString* message = nullptr);
  Outcome lastOutcome() const { return outcome_; }
  void release();

  static QString refusalMessage() { return QStringLiteral("이 작업 폴더에서 프로그램이 이미 실행 중입니다."); }
  // The refusal with the program that holds the folder (either may be
  // unknown: a copy of an older build, a lock of another machine) and what to do.
  static QString refusalMessage(const QString& holder, qint64 pid);
  // The names of the two stations and the table browser, as the refusal shows them.
  static QString dispatchHolder() { return QStringLiteral("출하 콘솔 dspch"); }
  static QString officeHolder() { return QStringLiteral("사무실 콘솔 rzelk"); }
  static QString browserHolder() { return QStringLiteral("자료 확인 maintainer"); }
  static QString noFolderMessage(const QString& root) { return QStringLiteral("작업 폴더가 없습니다: ") + root; }
  static QString notWritableMessage(const QString& root, const QString& reason) {
    return QStringLiteral("작업 폴더에 쓸 수 없습니다: ") + root + QStringLiteral("\n(") + reason + u')';
  }

 private:
  // Whether a file can be created and written in the folder; the system's
  // reason ("Read-only file system", "No space left on device", ...) when not.
  QString writeProblem() const;
  QString holderFile() const;
  // The refusal naming whoever holds the lock now.
  QString refusalNamingHolder() const;

  QString root_;
  QString holder_;
  std::unique_ptr<QLockFile> lock_;
  Outcome outcome_ = Outcome::Acquired;
};
