#pragma once
// The office console's own texts: captions, questions, refusals and the status
// line, exactly as the operator sees them.

#include <QString>
#include <QStringList>

namespace 사무문구 {

inline const QString 제목 = QStringLiteral("통합 출하 현황");
inline const QString 표제 = QStringLiteral("출  하  현  황");

// The exit button's question and Esc's.
inline const QString 종료질문 = QStringLiteral("레미콘 출하 현황 프로그램 1.0\n종료하시겠습니까?");
inline const QString Esc질문 = QStringLiteral(" 종료하시겠습니까?");
inline const QString 종료제목 = QStringLiteral("종료 확인");

// Registration and change.
inline const QString 수정중 = QStringLiteral("현재 예정수정 작업이 선택 되어 있습니다!");
inline const QString 수정아님 = QStringLiteral("현재 예정수정 작업이 선택 되어 있지 않습니다!");
inline const QString 거래처없음 = QStringLiteral("거래처명 또는 거래처코드를 입력 하세요!");
inline const QString 현장코드없음 = QStringLiteral(" 현장코드를 입력 하세요!");
inline const QString 현장없음 = QStringLiteral("현장명 또는 현장코드를 입력 하세요!");
inline const QString 규격없음 = QStringLiteral("규격명 또는 규격코드를 입력 하세요!");
inline const QString 예정량없음 = QStringLiteral("예정량을 입력 하세요!");
inline const QString 등록질문 = QStringLiteral("예정 등록을 하시겠습니까?");
inline const QString 수정질문 = QStringLiteral("예정을 수정 하시겠습니까?");
inline const QString 질문제목 = QStringLiteral("종료 확인");

// Deletion: "예정( 5)을 삭제합니까?", two line breaks, the reminder; then the
// second question.
QString 삭제질문(int code);
inline const QString 삭제제목 = QStringLiteral("예정삭제확인");
inline const QString 삭제확인 = QStringLiteral("삭제하시겠습니까?");
inline const QString 삭제확인제목 = QStringLiteral("확인");

// The order-sheet list and the allotment warning.
inline const QString 주문서제목 = QStringLiteral(" > 주문서 자료  < ");
inline const QString 합계행 = QStringLiteral("합 계");
inline const QString 배정제목 = QStringLiteral("배정량초과");
// "배정량 =", "출하량 =", "잔량 =", each followed by its number right-aligned
// in eight characters with two decimals, one per line.
QString 배정경고(double 배정, double 생산, double 잔량);

// The action list, each item with its leading blank.
inline const QString 일보출력 = QStringLiteral(" 일보출력");
inline const QString 송장확인 = QStringLiteral(" 송장확인");
inline const QString 송장발행 = QStringLiteral(" 송장발행");
inline const QString 동하중1 = QStringLiteral(" 동하중(1)");
inline const QString 동하중2 = QStringLiteral(" 동하중(2)");
inline const QString 돌아가기 = QStringLiteral(" 돌아가기");

// The mix-set selector's items: "1 번배합" ... "9 번배합".
QStringList 배합셋목록();

// The status line of a failed read; the view stays as it was last read.
inline const QString 읽기실패 = QStringLiteral("출하 자료를 읽지 못했습니다. 화면은 마지막으로 읽은 자료입니다.");
inline const QString 감시실패 =
    QStringLiteral("다른 자리의 변경을 확인하지 못했습니다. 화면은 마지막으로 읽은 자료입니다.");
inline const QString 옛자료없음 =
    QStringLiteral("구 출하 자료(최초사용일자 이전)에 연결되어 있지 않아 이 날짜를 볼 수 없습니다.");
// A write while the view shows another day than the work date (its reload failed).
inline const QString 화면다름 =
    QStringLiteral("작업일자의 자료를 읽지 못해 화면이 다른 날짜의 자료입니다. 다시 읽은 뒤 작업하세요.");

}  // namespace 사무문구
