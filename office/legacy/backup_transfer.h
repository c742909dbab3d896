#pragma once
// `이전작업`: copies the own sales and shipping tables to the backup server,
// table by table: whole tables for the masters, a date range for order sheets,
// sales, collections, schedules and tickets. The backup server's two databases
// are connections of their own (`bnhnd`, `bnhnd1`, from connections.ini);
// each table is read on the own connection, then its rows on the backup are
// deleted and the own rows inserted in one transaction there, so a refused
// insert leaves the backup table as it was.

#include <QDate>
#include <QString>
#include <functional>
#include <vector>

class Connections;
class DialogService;
class TrafficLog;
class WorkFolder;
struct Globals;

// One table of a button.
struct 백업표 {
  QString 표;         // the own table
  QString 실패제목;   // title of the copy's error box
};

// One button of the form.
struct 백업단추 {
  QString 글;             // the caption
  bool 매출 = true;       // sales database (else shipping)
  std::vector<백업표> 표들;
  QString 날짜칸;         // the range column; empty: the whole table
  bool 날짜글 = false;    // the range column holds "YYYY.MM.DD" text
  bool 존재확인 = false;  // ask first when the backup already holds dates of the range
  QString 낱말;           // the data word of the messages
  QString 조회실패제목;   // title of the existence check's error box
};

namespace 백업문구 {
inline const QString 제목 = QStringLiteral("이전작업");
inline const QString 안내 = QStringLiteral("현재 데이터를 백업 서버로 전송합니다");
inline const QString 일괄 = QStringLiteral("아래 7가지 데이터를 일괄 전송합니다");
inline const QString 일괄질문 =
    QStringLiteral("거래처,현장,차량,담당자,시멘트,골재,혼화제,이월,주문서 \n데이터를 일괄 전송합니다.");
inline const QString 확인 = QStringLiteral("전송 확인");
inline const QString 이월완료 = QStringLiteral(" 이월 전송 완료");
inline const QString 거꾸로 = QStringLiteral("시작일자가 끝일자보다 늦습니다. 기간을 확인하십시오.");
inline const QString 연결실패 = QStringLiteral("백업 서버에 연결할 수 없습니다.");
}  // namespace 백업문구

class 백업전송 {
 public:
  struct 환경 {
    Connections& connections;
    Globals& g;
    DialogService& dialogs;
    TrafficLog* log = nullptr;
    // Opens the backup server's database of the role's handle (handles::bnhnd
    // or handles::bnhnd1); false with the reason.
    std::function<bool(bool sales, QString*)> openBackup;
  };
  explicit 백업전송(환경 env) : e_(std::move(env)) {}

  // The eleven buttons in the form's order.
  static const std::vector<백업단추>& 단추들();
  static const 백업단추* 단추(const QString& caption);
  // The group run's buttons, in their order.
  static const QStringList& 일괄순서();
  // Buttons are shown only with "test.txt" or "pdmx.txt".
  static bool 보임(const WorkFolder& folder);

  // One button over the range of the boxes; false when it stopped on a
  // failure, a No, or a refused range.
  bool 실행(const QString& caption, const QDate& first, const QDate& last);
  // The group button: asks once, then runs its seven buttons, each with its
  // own messages; a failing one ends only its own work.
  void 일괄실행(const QDate& first, const QDate& last);

 private:
  bool copyTable(const 백업단추& b, const 백업표& t, const QString& own, const QString& backup, const QDate& first,
                 const QDate& last);
  환경 e_;
};
