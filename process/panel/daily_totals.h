#pragma once
// The report of the panel's daily totals (`일계조회`): the rows of the totals
// table "TOTAL" for every calendar day of a range, as the text file
// "dbfDown\total.txt" in code page 949 with fixed byte positions, and a total
// line. The office reads the table from the shipping PC's share
// "L:\TOTAL.dbf"; the shipping PC reads its own "panBack\TOTAL.dbf" (where
// its import writes), and so does a test installation.
//
// The report is written only once the table was read whole: a missing or
// damaged table leaves the last report as it was.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/dbf/drive_letters.h"

namespace 일계 {

// The report's bytes (CP949, lines ended by CR LF) for the rows of the totals
// table in date order, from d1 to d2 (no day when d1 lies after d2).
QByteArray 보고서(const std::vector<QVariantMap>& rows, const QDate& d1, const QDate& d2);

class 조회 {
 public:
  // ownTotals: the station's own "panBack\TOTAL.dbf" (the shipping PC).
  조회(const WorkFolder& folder, DialogService& dialogs, bool testMode, bool ownTotals = false)
      : folder_(folder),
        dialogs_(dialogs),
        ownTotals_(testMode || ownTotals),
        drives_(DriveLetters::fromSettings(folder)) {}

  static inline const QString kReport = QStringLiteral("dbfDown\\total.txt");
  static inline const QString kCopy = QStringLiteral("dbfDown\\TOTAL.dbf");
  static inline const QString kNoDrive = QStringLiteral("L드라이브(출하)에 연결되지 않았습니다.");
  static inline const QString kDamaged = QStringLiteral("TOTAL.dbf가 손상되었습니다");

  // The whole run of the button "일계조회": the report's path when it was
  // written, empty when the source was missing or the operator said No.
  QString 실행(const QDate& d1, const QDate& d2);
  DriveLetters& drives() { return drives_; }

 private:
  const WorkFolder& folder_;
  DialogService& dialogs_;
  bool ownTotals_;
  DriveLetters drives_;
};

}  // namespace 일계
