/*
 * Puts the schedule page next to a read-only panel as one dispatch console. The page receives two
 * services from the console: the panel, which shows the values of a picked schedule line, and a
 * ticket status service that carries out reissues only. A reissue marks the ticket and updates its
 * schedule line in a single server transaction.
 */
#include "schedule_host.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "core/dates.h"
#include "schedule_writes.h"
#include "statement.h"
#include "station.h"
#include "yejung_apply.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

PanelView::PanelView(QWidget* parent) : QGroupBox(S("1호기생산입력"), parent) {
  auto* form = new QFormLayout(this);
  // Each pair is the box's key in boxes_ and the label shown beside it.
  const char* rows[][2] = {{"Text8", "예정번호"},  {"Text16", "생산배합"},   {"Text6", "송장배합"},
                           {"Text19", "규격"},     {"Text20", "생산량"},     {"Text21", "송장량"},
                           {"Text24", "현장명"},   {"Text24태그", "거래처"}, {"Text23", "시간"},
                           {"Text37", "몰탈번호"}, {"Text39", "몰탈량"}};
  for (const auto& r : rows) {
    auto* e = new QLineEdit(this);
    e->setReadOnly(true);
    boxes_[S(r[0])] = e;
    form->addRow(S(r[1]), e);
  }
}

void PanelView::예정선택(const 생산입력값& v) {
  const std::pair<const char*, QString> values[] = {
      {"Text8", v.Text8},   {"Text16", v.Text16}, {"Text6", v.Text6},   {"Text19", v.Text19},
      {"Text20", v.Text20}, {"Text21", v.Text21}, {"Text24", v.Text24}, {"Text24태그", v.Text24태그},
      {"Text23", v.Text23}, {"Text37", v.Text37}, {"Text39", v.Text39}};
  // Each name here must also stand in the constructor's table: operator[] on an absent key would
  // insert a null pointer, and setText would be called through it.
  for (const auto& [name, text] : values) boxes_[S(name)]->setText(text);
}

상태작업결과 ReissueOnlyStatus::apply(상태작업 action, const 송장위치& ticket, const Options&) {
  상태작업결과 r;
  const QDate day = dates::parse(ticket.date);
  예정쓰기 writes(st_.router, st_.g, &st_.log);
  // Actions other than a reissue, and days the schedule write check refuses, come back as 거절
  // before any transaction is opened; later failures set 오류 instead.
  if (action != 상태작업::재발행 || !writes.쓰기거절(day).isEmpty()) {
    r.거절 = true;
    return r;
  }
  QSqlDatabase db = st_.connections.database(handles::nhnd1);
  ServerTransaction tx(st_.connections, handles::nhnd1);
  QVariant code;
  // The && chain stops at the first failure, so commit runs only after the ticket's schedule code
  // was read, the ticket marked and the schedule updated. The code is read first because
  // yejung_apply needs it.
  const bool ok = tx.active() &&
                  문장::값읽기(db, S("SELECT code FROM songjang WHERE date = ?d AND cono = ?c"),
                               {{S("d"), day}, {S("c"), ticket.cono}}, &code) &&
                  문장::실행(db, S("UPDATE songjang SET CHEK = 2, CHEK_CONT = ?w WHERE date = ?d AND cono = ?c"),
                             {{S("w"), S("재발")}, {S("d"), day}, {S("c"), ticket.cono}}) &&
                  yejung_apply(st_.router, day, code.toInt()) && tx.commit();
  r.변경 = ok;
  if (!ok) r.오류 = S("재발행 실패");
  return r;
}

ScheduleHostConsole::ScheduleHostConsole(Station& st, QWidget* parent)
    : QWidget(parent), status_(st), panel_(new PanelView(this)) {
  // The panel must exist before this point, because the page is constructed with the services
  // already filled in.
  SchedulePage::Services services;
  services.panel = panel_;
  services.statusActions = &status_;
  page_ = new SchedulePage(st, services, this);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(page_, 1);
  layout->addWidget(panel_);
  panel_->setMaximumWidth(260);
  // The console's start: the day on page "예정관리".
  page_->grid2_ini();
}
