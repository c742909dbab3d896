#pragma once
// The station's "PRINT" folder: one layout file per name ("SONG10.json"),
// found by name without regard to case of the folder or the file.

#include <QString>
#include <optional>

#include "app/core/work_folder.h"
#include "app/print/layout.h"

class LayoutFolder {
 public:
  // The PRINT folder beneath the working folder.
  explicit LayoutFolder(const WorkFolder& folder);
  // Any folder (the repository's PRINT folder in tests and tools).
  static LayoutFolder at(const QString& folderPath);

  const QString& path() const { return path_; }

  // The file of a layout name, matched without regard to case; empty when
  // there is none. Names are plain words: a name with a path separator or
  // "." is refused, so a layout name never reaches outside the folder.
  QString fileOf(const QString& name) const;

  // Loads the layout; a missing file or a bad file gives the error with the
  // file's name and the problem.
  std::optional<Layout> load(const QString& name, LayoutError* error) const;

  // Copies every layout file of source that this folder lacks (the layouts a
  // build ships); existing, possibly edited layouts stay. The number copied,
  // -1 on a failure (with the reason).
  int installMissing(const QString& sourceFolder, QString* error) const;

 private:
  explicit LayoutFolder(QString path) : path_(std::move(path)) {}
  QString path_;
};
