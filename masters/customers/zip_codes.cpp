/*
 * Searches and replaces the local postal-code table, reads postal-code files into rows, and keeps
 * the state of one lookup. 우편번호찾기 passes its trimmed search text to 우편번호부, which fills rows_;
 * 행변경() then copies one of those rows into the public fields. The importer only produces rows, and
 * 바꾸기() is the step that stores such rows.
 */
#include "masters/customers/zip_codes.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>

#include "app/core/text.h"
#include "app/local/local_tables.h"

bool 우편번호부::열기(QString* error) { return store_.create(*localtables::find(localtables::zip), error); }

// The column name is joined into the statement because a placeholder cannot stand for one; pass
// only fixed names, as the two callers do. The typed text is bound as a value. The output is
// cleared first, so a failed query leaves it empty.
bool 우편번호부::search(const char* column, const QString& text, std::vector<우편번호행>* out, QString* error) {
  out->clear();
  // instr() compares exactly: the typed text is no pattern.
  QSqlQuery q(store_.db());
  q.prepare(QStringLiteral("SELECT zipcode, sido, gugun, dong, bunji FROM ") + store_.qualified(localtables::zip) +
            QStringLiteral(" WHERE _deleted = 0 AND instr(") + QString::fromLatin1(column) +
            QStringLiteral(", ?) > 0 ORDER BY _recno"));
  q.addBindValue(text);
  if (!q.exec()) {
    if (error) *error = q.lastError().text();
    return false;
  }
  while (q.next())
    out->push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.value(4).toString()});
  return true;
}

bool 우편번호부::동명으로(const QString& text, std::vector<우편번호행>* out, QString* error) {
  // instr() finds an empty string in any text, so passing it on could list the whole table.
  if (text.isEmpty()) {
    out->clear();
    return true;
  }
  return search("dong", text, out, error);
}

bool 우편번호부::우편번호로(const QString& text, std::vector<우편번호행>* out, QString* error) {
  return search("zipcode", text, out, error);
}

bool 우편번호부::바꾸기(const std::vector<우편번호행>& rows, QString* error) {
  std::vector<QVariantMap> records;
  records.reserve(rows.size());
  for (const auto& r : rows)
    records.push_back({{QStringLiteral("zipcode"), r.zipcode},
                       {QStringLiteral("sido"), r.sido},
                       {QStringLiteral("gugun"), r.gugun},
                       {QStringLiteral("dong"), r.dong},
                       {QStringLiteral("bunji"), r.bunji}});
  return store_.table(localtables::zip).replaceAll(records, error);
}

int 우편번호부::행수() { return store_.table(localtables::zip).count(); }

// Rows are appended to what the caller's vector already holds. "135010,서울,강남구,역삼동" becomes code
// "135-010" with an empty range, as value(4) gives an empty string for a missing field.
void 우편번호파일읽기(const QByteArray& bytes, std::vector<우편번호행>* rows, QStringList* problems) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  // The result must be a QString here: decoding takes place on that conversion, and hasError()
  // means nothing before it. One invalid sequence makes the whole file be read again as code page
  // 949.
  QString content = utf8.decode(bytes);
  if (utf8.hasError()) content = text::fromCp949(bytes);
  if (content.startsWith(QChar(0xFEFF))) content.remove(0, 1);
  static const QRegularExpression separators(QStringLiteral("[\\t,|]"));
  static const QRegularExpression code(QStringLiteral("^(\\d{3})-?(\\d{3})$"));
  // "\r\n" stands first so that it counts as one break; otherwise the reported line numbers would
  // run ahead.
  const QStringList lines = content.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  bool first = true;
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines.at(i).trimmed();
    if (line.isEmpty()) continue;
    // Only the first line that is not blank may fail silently. Blank lines are skipped but still
    // counted in i, so the reported number matches the file.
    const bool header = first;
    first = false;
    QStringList f = line.split(separators);
    for (QString& x : f) x = x.trimmed();
    const auto m = code.match(f.value(0));
    if (!m.hasMatch() || f.size() < 4) {
      if (header) continue;  // a line of column names
      if (problems) *problems << QStringLiteral("%1번째 줄: 우편번호 자료가 아닙니다").arg(i + 1);
      continue;
    }
    rows->push_back({m.captured(1) + u'-' + m.captured(2), f.value(1), f.value(2), f.value(3), f.value(4)});
  }
}

// Empty parts keep their separating space: without a range the result ends in a blank, which
// 확인주소() trims.
QString 우편번호찾기::주소(const 우편번호행& row) {
  return row.sido.trimmed() + u' ' + row.gugun.trimmed() + u' ' + row.dong.trimmed() + u' ' + row.bunji.trimmed();
}

bool 우편번호찾기::열기(QString* error) {
  if (!book_.열기(error)) return false;
  Text6.clear();
  return 동명검색(error);
}

bool 우편번호찾기::동명검색(QString* error) { return book_.동명으로(Text6.trimmed(), &rows_, error); }

bool 우편번호찾기::코드검색(QString* error) { return book_.우편번호로(Text1.trimmed(), &rows_, error); }

// A row number outside the last search result changes nothing, so an earlier pick stays. A valid
// one overwrites Text2, including anything typed there.
void 우편번호찾기::행변경(int row) {
  if (row < 0 || row >= int(rows_.size())) return;
  const 우편번호행& r = rows_[size_t(row)];
  우편번호 = r.zipcode.trimmed();
  광역시도 = r.sido.trimmed();
  시구군 = r.gugun.trimmed();
  동면 = r.dong.trimmed();
  번지 = r.bunji.trimmed();
  Text2 = 주소(r);
  picked_ = true;
}
