#pragma once
// The look-ups of the ticket forms. Each reads its master rows through the
// router, with a typed text bound as a LIKE value whose wildcards are escaped
// (a "%" or "_" typed only ever matches itself), shows them in the pick list
// with its title and columns, and hands back the row under the cursor when
// the list closed.
//
// An answer of nullopt leaves the boxes as they are (a read that failed, or a
// look-up that stops with its message); a value with blank texts comes from an
// empty list and empties the boxes it fills.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

class DataRouter;
class DialogService;
class PickList;

class 송장찾기 {
 public:
  송장찾기(DataRouter& router, PickList& picks, DialogService& dialogs)
      : router_(router), picks_(picks), dialogs_(dialogs) {}

  struct 코드이름 {
    QString 코드, 이름;
  };
  struct 거래처현장값 {
    QString scode, saho, hcode, hyun;
  };

  // The mix products of the quality side (`제품정보`) whose `규격` holds the
  // text: " > 배합 자료  < ". An empty text matches nothing.
  std::optional<코드이름> 제품(const QString& text);
  // Trucks of `car` whose number (or, byName, driver) holds the text, by
  // number and driver: " > 차량 자료  < ". emptyMatchesNothing: the ticket
  // management form's boxes; the ticket editor lists every truck then.
  std::optional<코드이름> 차량(const QString& text, bool byName, bool emptyMatchesNothing);
  // Mix grades (`pdmx140`) whose name holds the text, by code.
  std::optional<코드이름> 규격(const QString& text);
  // Customers (`pdmx110`) whose name holds the text, with their sites
  // (`pdmx165`), by customer and site name: " > 거래처 자료  < ". No row:
  // "찾는거래처가 없습니다!" and nullopt.
  std::optional<거래처현장값> 거래처현장(const QString& text);
  // Every aggregate (`goljae`) and every cement (`siment`) by code; none:
  // "데이터가 없습니다!" and nullopt.
  std::optional<코드이름> 골재();
  std::optional<코드이름> 시멘트();
  // The schedules of the date by number, customer and site: " > YYYY.MM.DD
  // 일자 예정 자료  < "; the chosen schedule row. None: "해당 일자 데이타가
  // 없읍니다" and nullopt.
  std::optional<QVariantMap> 예정(const QDate& date);

  static inline const QString k거래처없음 = QStringLiteral("찾는거래처가 없습니다!");
  static inline const QString k데이터없음 = QStringLiteral("데이터가 없습니다!");
  static inline const QString k예정없음 = QStringLiteral("해당 일자 데이타가 없읍니다");
  static inline const QString k읽기실패 = QStringLiteral("자료를 읽을 수 없습니다.");

 private:
  QString pattern(const QString& table, const QString& text) const;
  bool failed(bool ok, const QString& why);

  DataRouter& router_;
  PickList& picks_;
  DialogService& dialogs_;
};
