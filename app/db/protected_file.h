#pragma once
// The installation settings ("connections.ini") hold the servers' passwords and
// the update's public key, so they are read only from a file that nobody but
// the station's own user (or root) owns, and that nobody else can read. A file
// that is open to others is closed (mode 0600) before it is read; one that
// cannot be closed, or that another user owns, is refused.

#include <QByteArray>
#include <QString>

struct ProtectedFile {
  bool exists = false;
  QByteArray content;
  // Group or others could change the file before it was closed: what it says
  // may have been written by someone else, so a key in it is not trusted.
  bool wasWritableByOthers = false;
  QString problem;  // why the file is refused; empty when it was read
  bool ok() const { return problem.isEmpty(); }

  // Reads the file at path. A missing file is no problem (exists stays false).
  static ProtectedFile read(const QString& path);
};
