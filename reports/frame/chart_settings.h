#pragma once
// The look of a report chart, kept as one record of a local chart table
// ("GRDBF\GRAPH2" for the volume-by-mix chart): the chart's type, its title,
// the bars' colour and whether the values stand on the bars. The installation
// owns the look; a report hands the chart only its data. A table without a
// record gets the default record on first use, as a chart object was once
// created in an empty table.

#include <QColor>
#include <QString>

class LocalStore;

struct 차트설정 {
  enum class 모양 { 세로막대, 가로막대 };
  모양 종류 = 모양::세로막대;
  QString 제목;
  QColor 색 = QColor(46, 125, 50);
  bool 값표시 = true;
};

namespace 차트설정표 {

// The record of the table at `path` (the first one); the default, written as
// the table's first record, when it has none. An unknown type or colour reads
// as the default's. False with the reason when the table cannot be read or
// written; `out` then holds the default.
bool 읽기(LocalStore& store, const QString& path, const 차트설정& 기본, 차트설정* out, QString* error);

// The look of the volume-by-mix chart when its table holds none.
차트설정 규격별기본();

}  // namespace 차트설정표
