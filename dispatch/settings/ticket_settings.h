#pragma once
// The station's one record of ticket and plant settings, "MADBF\HOCHING": the
// quality and supply items a delivery ticket carries and each plant's concrete
// volume of one batch. Its editors are boxes bound to one field each; a change
// is written into the record, in place, when the box is left. The record is
// never appended, deleted or created here.

#include <QString>
#include <optional>
#include <vector>

#include "app/core/globals.h"
#include "app/local/local_store.h"

class 송장설정기록 {
 public:
  // A field with the caption that stands beside its box and its input mask.
  struct 항목 {
    QString field;
    QString caption;
    QString mask;  // "9.9" for the air content and its tolerance
    bool number = false;
  };
  // The boxes of the page "송장설정" and of the popup (in their order).
  static const std::vector<항목>& 송장항목();
  // The boxes of the page "지정사항".
  static const std::vector<항목>& 지정항목();
  // The two per-batch volumes of the popup (m³).
  static const std::vector<항목>& 배치항목();
  static const 항목* find(const QString& field);

  explicit 송장설정기록(LocalStore& store) : store_(store) {}

  // The record as stored (empty with the reason when it cannot be read).
  QVariantMap 읽기(QString* error) const;
  // Writes one field of the record; a number field takes the typed text's
  // value. False with the reason (the record's table missing or unwritable).
  bool 쓰기(const QString& field, const QString& typed, QString* error);
  // The text a box shows for a stored value.
  static QString 표시(const 항목& item, const QVariant& stored);

  // `bp_cnt` and `bp_cnt2` from the record, with their decimals (2.5 stays
  // 2.5); false when the record cannot be read (the globals stay).
  static bool 배치수읽기(LocalStore& store, Globals& g, QString* error = nullptr);

  static inline const QString kBatchTip = QStringLiteral("배치당 루베량을 입력 하세요!!");

 private:
  LocalStore& store_;
};
