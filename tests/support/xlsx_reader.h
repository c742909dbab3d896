#pragma once
// Reads a spreadsheet file back with a reader that shares nothing with the
// writer (python3-openpyxl): the number of sheets and, for the first sheet,
// every cell's kind as openpyxl sees it ("s" text, "n" number, "d" date,
// "b" true/false, "f" formula) and its value (dates as ISO text).

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QVariant>
#include <vector>

struct SheetCell {
  QString kind;
  QVariant value;  // null for an empty cell
};

struct Sheet {
  int sheets = 0;
  std::vector<std::vector<SheetCell>> rows;
  bool ok = false;
  QString error;

  // The cell's text as openpyxl holds it (numbers as Python prints them).
  QString text(int row, int column) const {
    const QVariant& v = rows.at(size_t(row)).at(size_t(column)).value;
    return v.isNull() ? QString() : v.toString();
  }
  const SheetCell& cell(int row, int column) const { return rows.at(size_t(row)).at(size_t(column)); }
};

inline Sheet readSheet(const QString& xlsx) {
  static const char* const script =
      "import sys, json, datetime, openpyxl\n"
      "wb = openpyxl.load_workbook(sys.argv[1])\n"
      "ws = wb.worksheets[0]\n"
      "rows = []\n"
      "for row in ws.iter_rows():\n"
      "    cells = []\n"
      "    for c in row:\n"
      "        v = c.value\n"
      "        if isinstance(v, (datetime.datetime, datetime.date)):\n"
      "            v = v.isoformat()\n"
      "        cells.append({'t': c.data_type, 'v': v})\n"
      "    rows.append(cells)\n"
      "print(json.dumps({'sheets': len(wb.worksheets), 'rows': rows}, ensure_ascii=False))\n";
  Sheet out;
  const QString python = QFile::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
  QProcess p;
  p.start(python, {"-c", script, xlsx});
  if (!p.waitForFinished(60000) || p.exitCode() != 0) {
    out.error = QString::fromUtf8(p.readAllStandardError());
    return out;
  }
  const QJsonObject doc = QJsonDocument::fromJson(p.readAllStandardOutput()).object();
  out.sheets = doc.value("sheets").toInt();
  for (const QJsonValue& r : doc.value("rows").toArray()) {
    std::vector<SheetCell> cells;
    for (const QJsonValue& c : r.toArray()) {
      const QJsonObject o = c.toObject();
      cells.push_back({o.value("t").toString(), o.value("v").toVariant()});
    }
    out.rows.push_back(std::move(cells));
  }
  out.ok = true;
  return out;
}
