#pragma once
// The plant ticket layouts made from the master ticket layout "SONG30" (the
// manual-ticket buffer's layout): "SONG10" for plant 1, "SONG20" for plant 2.
// A copy replaces the plant's layout with the master byte for byte; the
// replaced file is kept beside it as "<file>.<yyyyMMdd-HHmmss>.bak", which the
// layout folder never takes for a layout. The rewrite then re-points the field
// expressions from the manual-ticket buffer to the plant's buffer: in each
// field expression the "3" after the first "g3" and the "3" after the first
// "G3" are removed for plant 1 and become "2" for plant 2 ("SONG3_PRT" becomes
// "SONG_PRT" or "SONG2_PRT").

#include <QDateTime>
#include <QString>
#include <optional>

#include "app/print/layout_folder.h"

class 송장양식복사 {
 public:
  static inline const QString kMaster = QStringLiteral("SONG30");
  // "SONG10" (plant 1) or "SONG20" (plant 2); empty for another plant.
  static QString 양식(int plant);

  explicit 송장양식복사(LayoutFolder folder) : folder_(std::move(folder)) {}

  // Copies the master onto the plant's layout, keeping the replaced one as a
  // backup (now: the backup's time stamp). False with the reason.
  bool 복사(int plant, const QDateTime& now, QString* error);

  // `송장인쇄파일_20정리` on the plant's layout, field by field in stored order
  // (bands body, page header, group header, detail, group footer, summary,
  // page footer; items numbered from 1 over all bands).
  struct 정리결과 {
    QString 목록;  // every field: expression, its number, the place of "G3" (CR after each)
    QString 바뀜;  // every re-pointed field: new expression and number
    int 바뀐수 = 0;
  };
  std::optional<정리결과> 정리(int plant, const QDateTime& now, QString* error);

  // The re-pointed expression of one field.
  static QString 다시가리키기(const QString& expression, int plant);

 private:
  QString fileOf(const QString& name) const;
  bool backup(const QString& file, const QDateTime& now, QString* error) const;
  LayoutFolder folder_;
};
