#pragma once
// The station's working folder: every settings file, marker file, data folder and
// day file lives beneath it. Legacy paths are written with "\" and in either case
// ("MADBF\HOCHING", "madbf\ch_ip1"); this class maps them onto the real folder.

#include <QString>

class WorkFolder {
 public:
  explicit WorkFolder(QString root);

  const QString& root() const { return root_; }

  // The absolute path of a legacy relative path. Each existing component is
  // matched without regard to case; missing components keep the given spelling.
  QString path(const QString& legacyRelative) const;

  // True when the file exists (name matched without regard to case).
  bool exists(const QString& legacyRelative) const;

  // Makes sure a folder exists (creating it with the given spelling when no
  // folder of that name in any case is there) and returns its path.
  QString ensureFolder(const QString& legacyRelative) const;

  bool remove(const QString& legacyRelative) const;

 private:
  QString root_;
};

// Names of the marker files that change what a station does.
namespace markers {
inline constexpr const char* kTest = "test.txt";
inline constexpr const char* kCut = "cut.txt";
inline constexpr const char* kChul = "chul.txt";
// The marker of a networked station on the plant LAN's named instance; it also
// opens the legacy shipment database.
inline constexpr const char* kLan = "lan.txt";
inline constexpr const char* kChulDollar = "chul.$$$";
// With it, a station whose ticket printing is off still previews each ticket.
inline constexpr const char* kConfigEtc = "config.etc";
}  // namespace markers
