#pragma once
// The batch panel's own month database D<yyyymm>.fdb (tables `tblbatch`, one
// row per weighed batch, and `tblday`, one row per production day). The
// panel's program creates and writes these files; this system only reads
// them: the panel's own batches of a day, the totals of a day and the totals of
// a month. What the panel weighed is the record of what went into each load,
// so nothing here deletes or replaces a panel row.
//
// Where the file is comes from the installation settings, section [panel] of
// connections.ini:
//
//   [panel]
//   host=panelpc          ; the panel PC's Firebird server (recommended)
//   folder=D:\data\       ; the month files' folder as that server sees it
//   user=...              ; an account with read rights on tblbatch and tblday
//   password=...
//
// Without a host the month file is reached by its path, the folder then being
// a legacy path through the drive map (default "Z:\data\", and "C:\server\"
// while the station runs with "test.txt"). It is then copied to a temporary
// file of this PC and the copy is read: an engine opening the panel's file
// itself would write lock files beside it and change its header, and would
// have the panel's live file open by two engines at once. Nothing is ever
// created or changed on the panel's share.
//
// Every read runs in a read-only transaction. Each operation opens its own
// connection and closes it before it returns, so the file is never held
// attached while the panel writes it.

#include <QDate>
#include <QSqlError>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <vector>

#include "app/dbf/drive_letters.h"

class WorkFolder;

namespace panel {

struct PanelSettings {
  QString host;  // empty: the file by its path
  int port = 0;
  QString folder = QStringLiteral("Z:\\data\\");
  QString testFolder = QStringLiteral("C:\\server\\");
  QString user;
  QString password;
  bool testMode = false;

  // The [panel] section of the working folder's settings.
  static PanelSettings load(const WorkFolder& folder, bool testMode);
};

// The result of one read: the rows (column names in lower case) or the
// operator's message.
struct PanelRows {
  bool ok = false;
  QString message;
  std::vector<QVariantMap> rows;
  QStringList columns;  // in the database's order, lower case
};

class PanelDatabase {
 public:
  PanelDatabase(PanelSettings settings, DriveLetters drives);
  static PanelDatabase fromSettings(const WorkFolder& folder, bool testMode);

  // "D201504.fdb" for any day of April 2015.
  static QString monthFileName(const QDate& d);
  // "2015-04-01": the text of `xdate`.
  static QString dateText(const QDate& d);

  // The month file of a date as the driver is given it; empty with the
  // operator's message when it cannot be reached (a file opened by path that
  // does not exist gives its path followed by "파일이 없습니다!").
  QString databaseOf(const QDate& d, QString* message) const;

  // The panel's own batches of a date (`a5` = 0), every column, by `xno`.
  PanelRows ownBatches(const QDate& d) const;
  // The totals rows of a date; the first is the day's totals, none means the
  // panel has no totals for the date.
  PanelRows dayTotals(const QDate& d) const;
  // Every totals row of the date's month file, by `xdate`.
  PanelRows monthTotals(const QDate& d) const;

  static inline const QString kMissing = QStringLiteral("파일이 없습니다!");
  static inline const QString kNotConnected = QStringLiteral("연결 안됨!.");

  // The operator's message for a refused connection: the month file's path
  // and kMissing when the server has no such file, otherwise kNotConnected
  // with the server's own words on a second line.
  static QString connectMessage(const QSqlError& error, const QString& shownPath, const PanelSettings& s);
  // The month file's path as the messages show it.
  QString shownPath(const QDate& d) const;

 private:
  PanelRows read(const QDate& d, const QString& sql, const QVariantList& values) const;

  PanelSettings s_;
  DriveLetters drives_;
};

// Stores the month's totals as the local copy (a dBase file of every column,
// replacing one of that name). False with the reason.
bool writeMonthCopy(const PanelRows& totals, const QString& path, QString* error);

}  // namespace panel
