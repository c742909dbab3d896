#pragma once
// Profile strings: the "[section]" / "key=value" settings files of the older
// stations ("SampleApp.ini", "station.ini"), read and written the way the
// operating system's profile functions did. Section and key names match
// without regard to case, a value loses its surrounding blanks and quotes, and
// writing one key keeps every other line of the file as it was.

#include <QString>
#include <QStringList>

class ProfileStrings {
 public:
  explicit ProfileStrings(QString filePath) : path_(std::move(filePath)) {}

  const QString& path() const { return path_; }

  // The key's value, or fallback when the file, the section or the key is missing.
  QString read(const QString& section, const QString& key, const QString& fallback = {}) const;

  // The keys of a section in file order (empty when it is missing).
  QStringList keys(const QString& section) const;

  // Sets the key, adding the section or the key when missing and creating the
  // file when there is none. The file is replaced as a whole (never half
  // written). False with the reason when it cannot be written.
  bool write(const QString& section, const QString& key, const QString& value, QString* error = nullptr) const;

 private:
  QString path_;
};
