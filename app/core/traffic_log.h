#pragma once
// The day's traffic and error log: one line per call, "hh:mm:ss", two blanks, the
// text, CR LF. The file is opened, appended and closed for every line so that it
// is complete on disk after each call, also when the program ends abruptly.

#include <QString>
#include <functional>

#include "app/core/clock.h"
#include "app/core/work_folder.h"

class TrafficLog {
 public:
  TrafficLog(const WorkFolder& folder, const Clock& clock);

  // The file named by `lcsefname`, e.g. "SEDBF\SE261221.TXT". Empty: nothing is logged.
  void setFileName(const QString& lcsefname) { fileName_ = lcsefname; }
  const QString& fileName() const { return fileName_; }

  // Called once, with a short text, the first time a line cannot be written.
  void setWarning(std::function<void(const QString&)> warn) { warn_ = std::move(warn); }

  // Appends one line; false when the line could not be written.
  bool editlog(const QString& text);

  // "SEDBF\SE" + yymmdd + ".TXT"
  static QString dayFileName(const QDate& day);

 private:
  const WorkFolder& folder_;
  const Clock& clock_;
  QString fileName_;
  std::function<void(const QString&)> warn_;
  bool warned_ = false;
};
