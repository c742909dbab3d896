/*
 * Keeps the approval boxes of each report in a local table and carries them into the globals.
 * `gul` finds the row for the current `FINAME`, or adds one with default titles, and passes it to
 * `적용`. The dialog logic edits a copy of that row, stores it, and runs `gul` again so the globals
 * follow the table. `FINAME` must therefore be set before `gul` and stay the same while the dialog
 * is open. The preview switch at the end is separate and touches only `송장인쇄`.
 */
#include "reports/frame/approval_boxes.h"

#include <algorithm>

#include "app/core/console.h"
#include "app/core/traffic_log.h"
#include "app/local/local_tables.h"

namespace {

QString manField(int i) { return QStringLiteral("man%1").arg(i); }

결재행 fromRecord(int recno, const QVariantMap& m) {
  결재행 r;
  r.recno = recno;
  r.seo = m.value(QStringLiteral("seo")).toString();
  r.no1 = int(m.value(QStringLiteral("no1")).toDouble());
  for (int i = 1; i <= 결재난::kMaxBoxes; ++i) r.man[size_t(i)] = m.value(manField(i)).toString();
  return r;
}

}  // namespace

bool 결재난::열기(QString* error) { return store_.create(*localtables::find(localtables::seo), error); }

void 결재난::적용(const 결재행& row, Globals& g) {
  // A count above 7 in the table would otherwise read past `man[7]`.
  const int n = std::clamp(row.no1, 0, kMaxBoxes);
  g.결재칸수 = n;
  // The titles go in from the far end: with n = 3, box 1 lands in `결재[3][3]`, box 2 in `[3][2]`
  // and box 3 in `[3][1]`.
  for (int i = 1; i <= n; ++i) g.결재[size_t(n)][size_t(n - i + 1)] = row.man[size_t(i)];
}

std::optional<결재행> 결재난::gul(QString* error) {
  if (!열기(error)) return std::nullopt;
  LocalTable t = store_.table(localtables::seo);
  const QString key = g_.FINAME.trimmed();
  for (int recno : t.recnos()) {
    const QVariantMap m = t.record(recno);
    // The first match ends the search, so where several keys begin with `FINAME` the table order
    // decides.
    if (m.value(QStringLiteral("seo")).toString().trimmed().startsWith(key, Qt::CaseSensitive)) {
      결재행 row = fromRecord(recno, m);
      적용(row, g_);
      return row;
    }
  }
  결재행 row;
  row.seo = g_.FINAME;
  row.no1 = 3;
  row.man[1] = QStringLiteral("담  당");
  row.man[2] = QStringLiteral("대  리");
  row.man[3] = QStringLiteral("실  장");
  QVariantMap values{{QStringLiteral("seo"), row.seo}, {QStringLiteral("no1"), row.no1}};
  for (int i = 1; i <= kMaxBoxes; ++i) values.insert(manField(i), row.man[size_t(i)]);
  row.recno = t.append(values, error);
  // Record number 0 means the row was not added; the globals then keep their earlier titles.
  if (row.recno == 0) return std::nullopt;
  적용(row, g_);
  return row;
}

bool 결재난::저장(const 결재행& row, QString* error) {
  // The count is checked before the table is touched, so a refused row changes nothing.
  if (row.no1 < 0 || row.no1 > kMaxBoxes) {
    if (error) *error = kTooMany;
    return false;
  }
  // The key is not among the written values, so the row stays with its report.
  QVariantMap values{{QStringLiteral("no1"), row.no1}};
  for (int i = 1; i <= kMaxBoxes; ++i) values.insert(manField(i), row.man[size_t(i)]);
  return store_.table(localtables::seo).update(row.recno, values, error);
}

bool 결재난대화상자로직::열기() {
  QString why;
  auto row = boxes_.gul(&why);
  if (!row) {
    dialogs_.show({QStringLiteral("결재란 자료를 읽을 수 없습니다.\n") + why, QStringLiteral("결재"),
                   DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  // The dialog works on this copy, so edits reach neither the table nor the globals before `완료`.
  copy_ = *row;
  return true;
}

bool 결재난대화상자로직::완료() {
  QString why;
  if (!boxes_.저장(copy_, &why)) {
    dialogs_.show({why, QStringLiteral("결재"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return false;
  }
  // If this reload fails the dialog stays open, though the row is already written.
  if (!boxes_.gul(&why)) {
    dialogs_.show({QStringLiteral("결재란 자료를 읽을 수 없습니다.\n") + why, QStringLiteral("결재"),
                   DialogService::Icon::Stop, DialogService::Buttons::Ok});
    return false;
  }
  return true;
}

void 미리보기설정(Globals& g, DialogService& dialogs, TrafficLog& log, Console* console) {
  const bool preview =
      dialogs.show({QStringLiteral("미리보기로 설정하시겠습니가?"), QStringLiteral("미리보기 설정"),
                    DialogService::Icon::Stop, DialogService::Buttons::YesNo}) == DialogService::Answer::Yes;
  const int before = g.송장인쇄;
  // Either answer sets the switch; "No" selects the printer and does not keep the old value.
  g.송장인쇄 = preview ? 0 : 1;
  log.editlog(QStringLiteral("송장인쇄 %1 -> %2 (%3)")
                  .arg(before)
                  .arg(g.송장인쇄)
                  .arg(preview ? QStringLiteral("송장 미리보기") : QStringLiteral("송장 프린터 출력")));
  if (console) console->showTicketPrintSwitch(g.송장인쇄);
}
