#pragma once
// The master tables of the legacy shipment database (connection `onhnd1`) that
// the imports read: mixes `r_size`, customers `customer` and sites
// `r_hyunjang`. Read only; nulls are kept apart from empty texts, since the
// imports treat them differently. Texts come back without the blanks that
// fixed-width legacy columns pad them with.

#include <QSqlError>
#include <QString>
#include <QVariant>
#include <array>
#include <vector>

#include "app/db/cursor.h"

class Connections;

// One legacy mix.
struct 레거시배합 {
  QVariant remi_code, standard, rul_ks;  // null when the legacy row holds none
  std::array<double, 4> gravel{};
  std::array<double, 3> sand{};
  std::array<double, 5> cement{};
  std::array<double, 2> water{};
  std::array<double, 4> ad{};
  double wc = 0, sa = 0, slg = 0;  // a null quantity counts as 0

  QString 코드() const { return remi_code.toString().trimmed(); }
  QString 규격() const { return standard.toString().trimmed(); }
  bool 코드있음() const { return !remi_code.isNull() && !코드().isEmpty(); }
  bool 규격있음() const { return !standard.isNull() && !규격().isEmpty(); }
  bool KS() const { return !rul_ks.isNull() && rul_ks.toString().trimmed().startsWith(QLatin1String("KS")); }
};

// One legacy customer.
struct 레거시거래처 {
  QVariant grcd, name, tel, saupja, daepyo, uptae, jongmok, address1, post, fax, kawn_sa;
};

// One legacy site.
struct 레거시현장 {
  QVariant code, name, grcd, man_code, man_name;
};

namespace 레거시 {

// The same words as the exchange's own (LegacyShipments::연결없음).
inline const QString 연결없음 =
    QStringLiteral("이전 출하 데이터베이스(onhnd1)에 연결되어 있지 않습니다.\n"
                   "작업 폴더에 lan.txt를 두고 connections.ini의 [legacy] 구역에 그 서버를 설정하십시오.");

// False when the legacy connection is not open.
bool 연결됨(const Connections& connections);

// Every mix, ordered by `remi_code`. False with the database's error.
bool 배합읽기(Connections& connections, std::vector<레거시배합>* out, QSqlError* error);
bool 거래처읽기(Connections& connections, std::vector<레거시거래처>* out, QSqlError* error);
bool 현장읽기(Connections& connections, std::vector<레거시현장>* out, QSqlError* error);

// The rows as a cursor with the legacy column names, for the browse window.
Cursor 배합목록(const std::vector<레거시배합>& rows);
Cursor 거래처목록(const std::vector<레거시거래처>& rows);
Cursor 현장목록(const std::vector<레거시현장>& rows);

}  // namespace 레거시
