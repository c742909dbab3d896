#pragma once
// The folder of one plant's process control beneath the working folder:
// VANTO<n>\SDBF holds the work tables (in the local store), VANTO<n>\DATA the
// day files, day reports and the day-file template, VANTO<n>\PDATA the
// batch-data files and their template. File names carry the work date as
// yymmdd; they are built only from the plant number and a date.

#include <QDate>
#include <QString>

#include "app/core/work_folder.h"

class PlantFolder {
 public:
  // hogi must be a plant number of one or two digits.
  PlantFolder(const WorkFolder& folder, QString hogi);

  static bool validPlant(const QString& hogi);

  const QString& hogi() const { return hogi_; }
  const WorkFolder& work() const { return folder_; }
  QString base() const { return QStringLiteral("VANTO") + hogi_; }  // "VANTO1"
  // "VANTO1\SDBF\PP": the legacy path of a work table of the local store.
  QString table(const QString& name) const { return base() + QStringLiteral("\\SDBF\\") + name; }

  // Absolute paths in DATA and PDATA (the folders are made when missing).
  QString data(const QString& fileName) const;
  QString pdata(const QString& fileName) const;
  // "VANTO1\DATA\" as the print hand-over names it.
  QString pathVan() const { return base() + QStringLiteral("\\DATA\\"); }
  // The lock that keeps a second copy of the tool off this plant folder.
  QString lockFile() const;

  static QString yymmdd(const QDate& d);
  static QString dayFileName(const QDate& d) { return QStringLiteral("DA") + yymmdd(d) + QStringLiteral(".DBF"); }
  static QString reportName(const QDate& d) { return QStringLiteral("RE") + yymmdd(d) + QStringLiteral(".TXT"); }
  static QString batchDataName(const QDate& d) { return QStringLiteral("DS") + yymmdd(d) + QStringLiteral(".DBF"); }
  static QString batchRecordName(const QDate& d) { return QStringLiteral("va") + yymmdd(d) + QStringLiteral(".DBF"); }

  static inline const QString kDayTemplate = QStringLiteral("VAN_SONG.DBF");        // in DATA
  static inline const QString kBatchDataTemplate = QStringLiteral("DS000000.dbf");  // in PDATA
  static inline const QString kBatchRecordTemplate = QStringLiteral("VANTO.DBF");   // in DATA

 private:
  const WorkFolder& folder_;
  QString hogi_;
};
