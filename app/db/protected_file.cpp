/*
 * Turns a path into a ProtectedFile through a chain of checks on one descriptor: regular file,
 * owner, then permission bits, narrowed to 0600 where needed, and only then the content. The first
 * step that fails writes problem and returns with content empty. A missing file leaves problem
 * empty too, so ok() is true for it and a caller needs exists to tell it from an empty file.
 */
#include "app/db/protected_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <cerrno>
#include <cstring>

namespace {

QString reason(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Closes the descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ProtectedFile ProtectedFile::read(const QString& path) {
  ProtectedFile out;
  const QString name = QFileInfo(path).fileName();
  const QByteArray native = path.toLocal8Bit();
  Fd f{::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) {
    if (errno == ENOENT) return out;
    out.exists = true;
    out.problem = QStringLiteral("%1 화일을 읽을 수 없습니다: %2 (%3)").arg(name, path, reason(errno));
    return out;
  }
  out.exists = true;
  // Checked on the open file, so what is checked is what is read.
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) {
    out.problem = QStringLiteral("%1 화일을 읽을 수 없습니다: %2 (%3)").arg(name, path, reason(errno));
    return out;
  }
  if (!S_ISREG(st.st_mode)) {
    out.problem = QStringLiteral("%1 이(가) 보통 화일이 아닙니다: %2").arg(name, path);
    return out;
  }
  const uid_t me = ::geteuid();
  if (st.st_uid != me && st.st_uid != 0) {
    out.problem = QStringLiteral(
                      "%1 화일의 소유자(uid %2)가 이 프로그램을 실행하는 사용자(uid %3)가 아니어서 "
                      "쓰지 않습니다: %4")
                      .arg(name)
                      .arg(st.st_uid)
                      .arg(me)
                      .arg(path);
    return out;
  }
  out.wasWritableByOthers = (st.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  // Mode 0644 without the 0600 bits leaves 0044, so fchmod runs; 0600 and 0400 leave 0 and stay as
  // they are. The mask 07777 drops the file type but keeps setuid, setgid and sticky, so those
  // bits are cleared as well.
  if ((st.st_mode & 07777 & ~mode_t(S_IRUSR | S_IWUSR)) != 0 && ::fchmod(f.fd, S_IRUSR | S_IWUSR) != 0) {
    out.problem = QStringLiteral("%1 화일을 다른 사용자가 읽지 못하게(0600) 할 수 없어 쓰지 않습니다: %2 (%3)")
                      .arg(name, path, reason(errno));
    return out;
  }
  char buffer[4096];
  for (;;) {
    const ssize_t n = ::read(f.fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      out.problem = QStringLiteral("%1 화일을 읽을 수 없습니다: %2 (%3)").arg(name, path, reason(errno));
      // Drops the blocks read so far, so a refused file does not carry half its content.
      out.content.clear();
      return out;
    }
    out.content.append(buffer, qsizetype(n));
  }
  return out;
}
