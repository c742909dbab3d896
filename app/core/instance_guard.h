#pragma once
// One running copy per working folder: a second copy on the same folders would
// share the plant queues and print buffers with the first.

#include <QLockFile>
#include <QString>
#include <memory>

class InstanceGuard {
 public:
  explicit InstanceGuard(const QString& workFolderRoot);
  // False when another copy holds the folder.
  bool acquire();
  void release();

  static QString refusalMessage() { return QStringLiteral("이 작업 폴더에서 프로그램이 이미 실행 중입니다."); }

 private:
  std::unique_ptr<QLockFile> lock_;
};
