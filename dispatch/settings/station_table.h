#pragma once
// The station table "madbf\etc" as the settings popup's right-click shows it:
// an editable grid of its first record. The station's right to edit and issue
// tickets by hand (`edit1`) is shown but not editable there: no operator grants
// himself a right from a settings grid. When the grid closes, the ticket
// printing mode `prt_ini` becomes the station's `prt_use`; the other values
// read at start are not taken again.

#include <QString>
#include <QVariantMap>
#include <vector>

#include "app/core/globals.h"
#include "app/local/local_store.h"

class 역설정표 {
 public:
  struct 칸 {
    QString field;
    bool editable = true;
  };
  // The fields in the table's order, with whether the grid may change them.
  static std::vector<칸> 칸들();
  static bool 수정가능(const QString& field);

  explicit 역설정표(LocalStore& store) : store_(store) {}

  // The first record; empty with the reason when the table cannot be read.
  QVariantMap 읽기(QString* error) const;
  // One edited cell. A field the grid may not change is refused.
  bool 쓰기(const QString& field, const QVariant& value, QString* error);
  // The grid is closed: `prt_use` = `prt_ini` of the first record.
  bool 닫기(Globals& g, QString* error) const;

 private:
  LocalStore& store_;
};
