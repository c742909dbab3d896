#pragma once
// The postal-code table `zip` of the local store and the lookup `zipcode`
// without its widgets: the searches by district and by code, the address
// built from a picked row, and the import of a postal-code file.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

#include "app/local/local_store.h"

struct 우편번호행 {
  QString zipcode, sido, gugun, dong, bunji;
};

// The table in the local store (created when missing).
class 우편번호부 {
 public:
  explicit 우편번호부(LocalStore& store) : store_(store) {}

  bool 열기(QString* error);
  // Rows whose `dong` contains the text exactly as typed; an empty text finds nothing.
  bool 동명으로(const QString& text, std::vector<우편번호행>* out, QString* error);
  // Rows whose `zipcode` contains the text ("-" alone finds every code).
  bool 우편번호로(const QString& text, std::vector<우편번호행>* out, QString* error);
  // Every row replaced by the given rows, in one transaction.
  bool 바꾸기(const std::vector<우편번호행>& rows, QString* error);
  int 행수();

 private:
  bool search(const char* column, const QString& text, std::vector<우편번호행>* out, QString* error);
  LocalStore& store_;
};

// Reads a postal-code file: one row per line with the code, province, city or
// district, neighbourhood and land-parcel range, separated by tabs, commas or
// "|" (the range may be missing); UTF-8 or code page 949. A header line is
// skipped; a line without a six-digit code is reported by its number and left
// out. Codes are written "XXX-XXX".
void 우편번호파일읽기(const QByteArray& bytes, std::vector<우편번호행>* rows, QStringList* problems);

// The lookup's boxes and steps.
class 우편번호찾기 {
 public:
  explicit 우편번호찾기(우편번호부& book) : book_(book) {}

  QString Text6;                              // "동명으로"
  QString Text1 = QStringLiteral("   -   ");  // "우편번호로", input form "XXX-XXX"
  QString 우편번호, Text2;                    // the picked code and the address
  QString 광역시도, 시구군, 동면, 번지;       // the picked row's parts

  const std::vector<우편번호행>& zip_disp() const { return rows_; }
  // "확 인" confirms only a picked row: before a pick it would blank the
  // caller's address and postal code.
  bool 골랐음() const { return picked_; }

  // Opening: the district search with an empty text, so the list starts empty.
  bool 열기(QString* error);
  bool 동명검색(QString* error);
  bool 코드검색(QString* error);
  void 행변경(int row);

  // What "확 인" writes into the caller: the address and the postal code, trimmed.
  QString 확인주소() const { return Text2.trimmed(); }
  QString 확인우편번호() const { return 우편번호.trimmed(); }

  static QString 주소(const 우편번호행& row);

 private:
  우편번호부& book_;
  std::vector<우편번호행> rows_;
  bool picked_ = false;
};
