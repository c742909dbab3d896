/*
 * Checks the production-entry boxes, builds the queue rows from them and starts their way to the
 * plant. 송장등록 runs check, finds the rows, fetches a provisional number and only then writes, so a
 * refusal leaves the queue as it was. With the link on, the rows stay for the plant timer; with it
 * off, the ticket is settled at once and the rows are taken out again. The parsing helpers also
 * serve the queue editor, so a change to them affects both ways of typing a value.
 */
#include "plant/registration.h"

#include <QRegularExpression>

#include "app/core/text.h"
#include "plant/queue_editor.h"

// Works on digits, so no rounding error enters: "7.5" has its fraction padded to "50" and gives
// 750, and "7." gives 700. Empty text is 0, not an error. "-1", ".5", "1.234" and numbers of more
// than six whole digits give nullopt.
std::optional<long long> parseQuantity(const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty()) return 0;
  static const QRegularExpression re(QStringLiteral("^(\\d{1,6})(?:\\.(\\d{0,2}))?$"));
  const auto m = re.match(t);
  if (!m.hasMatch()) return std::nullopt;
  QString frac = m.captured(2);
  while (frac.size() < 2) frac.append(u'0');
  return m.captured(1).toLongLong() * 100 + frac.toLongLong();
}

// Empty text passes, so callers that need a value must test for that themselves.
bool singleByteText(const QString& typed) {
  for (QChar c : typed)
    if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
  return true;
}

bool validTime(const QString& typed) {
  const QString t = typed.trimmed();
  if (t.isEmpty() || t == QLatin1String("-")) return true;
  static const QRegularExpression re(QStringLiteral("^([0-4]\\d)([0-5]\\d)$"));
  const auto m = re.match(t);
  // The pattern alone would let hours 48 and 49 through: "4730" is accepted, "4830" matches but is
  // refused here.
  return m.hasMatch() && m.captured(1).toInt() <= 47;
}

ProductionRegistration::ProductionRegistration(PlantContext ctx, Plant1Link& plant1, Plant2Link& plant2,
                                               TicketNumbers& numbers, std::function<bool(int)> scheduleExists)
    : ctx_(ctx), p1_(plant1), p2_(plant2), numbers_(numbers), scheduleExists_(std::move(scheduleExists)) {}

// The first failing check decides the message. 송장등록 dereferences the parsed quantities without
// testing them again, so the three parse checks must stay in here.
QString ProductionRegistration::check(int plant, const 송장입력& in) const {
  const QString p = QString::number(plant);
  if (ctx_.g.viewOnly()) return QStringLiteral("여기서는 조회만 됩니다");
  if (in.차번호.trimmed().isEmpty()) return p + QStringLiteral(" 호기 차량번호를 입력하시기 바랍니다.");
  // The frames' truck and mix fields are single bytes each.
  if (!singleByteText(in.차번호.trimmed())) return QStringLiteral("차량번호는 영문과 숫자로 입력하세요");
  for (const QString* mix : {&in.생산배합, &in.송장배합, &in.몰탈배합})
    if (!singleByteText(mix->trimmed())) return QStringLiteral("배합코드는 영문과 숫자로 입력하세요");
  const long long code = text::leadingNumber(in.예정번호.trimmed());
  if (code <= 0 || code > 99 || (scheduleExists_ && !scheduleExists_(int(code))))
    return QStringLiteral("예정번호를 확인하세요");
  const auto lube = parseQuantity(in.생산량);
  const auto s_lube = parseQuantity(in.송장량);
  const auto mol = parseQuantity(in.몰탈량);
  if (!lube) return QStringLiteral("생산량을 확인하세요");
  if (!s_lube) return QStringLiteral("송장량을 확인하세요");
  if (!mol) return QStringLiteral("몰탈량을 확인하세요");
  // An empty quantity box parses as 0, so this catches a ticket quantity without any production.
  // Both at 0 is allowed, for instance when there is only mortar.
  if (*s_lube > 0 && *lube == 0) return QStringLiteral("생산량을 확인하세요");
  if (*s_lube > 0 && in.생산배합.trimmed().isEmpty()) return QStringLiteral("생산배합코드를 확인하세요");
  // A mortar portion goes to the plant as an order of its own: never one without a mix.
  if (*mol > 0 && in.몰탈배합.trimmed().isEmpty()) return QStringLiteral("몰탈배합코드를 확인하세요");
  const long long max = plant == 1 ? plantframe::kPlant1MaxHundredths : plantframe::kPlant2MaxHundredths;
  const QString limit = plant == 1 ? QStringLiteral("99.99") : QStringLiteral("9.99");
  if (*lube > max) return p + QStringLiteral("호기 생산량은 ") + limit + QStringLiteral(" ㎥ 까지 입니다");
  if (*mol > max) return p + QStringLiteral("호기 몰탈량은 ") + limit + QStringLiteral(" ㎥ 까지 입니다");
  if (!validTime(in.시간)) return QStringLiteral("시간을 확인하세요 (예: 1330)");
  return {};
}

std::optional<long long> ProductionRegistration::provisionalNumber(QString* error) {
  long long high = 0;
  const auto rows = p1_.queue().rows();  // the plant-1 queue serves both plants
  // Numbers from 1000 up are passed over because mortar companions carry their main row's number
  // plus 1000. With 41, 1041 and 42 queued, the highest is 42 and the result 43.
  for (int n = 1; n <= PlantQueue::kRows; ++n)
    if (rows[n].cono < 1000) high = std::max(high, rows[n].cono);
  // No usable number in the queue: the database is asked instead, for the day in yydate, or ddate
  // when that text is not a valid date.
  if (high == 0) {
    QDate day = QDate::fromString(ctx_.g.yydate, QStringLiteral("yyyy.MM.dd"));
    if (!day.isValid()) day = ctx_.g.ddate;
    const auto db = numbers_.highestCono(day, error);
    if (!db) return std::nullopt;
    high = *db;
  }
  return high + 1;
}

RegistrationResult ProductionRegistration::송장등록(const QString& plantText, const QString& saho, const QString& hyun,
                                                   const 송장입력& in) {
  // Held until the function returns, so it covers the dialogs shown on the way as well as the
  // queue write.
  PlantOperationGate::Hold hold(ctx_.gate);
  RegistrationResult res;
  // Anything other than "2" counts as plant 1, empty text included.
  const int plant = plantText.trimmed() == QLatin1String("2") ? 2 : 1;
  PlantLinkBase& link = plant == 1 ? static_cast<PlantLinkBase&>(p1_) : static_cast<PlantLinkBase&>(p2_);
  PlantQueue& queue = link.queue();
  const QString p = QString::number(plant);
  auto refuse = [&](const QString& why) {
    res.refusal = why;
    ctx_.dialogs.show({why, QString(), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
    return res;
  };

  if (const QString why = check(plant, in); !why.isEmpty()) return refuse(why);
  const int row = queue.firstFree();
  if (row == 0) return refuse(p + QStringLiteral("호기 생산대기가 가득 찼습니다."));
  const long long mollube = *parseQuantity(in.몰탈량);
  // The companion needs the row right after the main one, not just any free row: the removal at
  // the end counts on the two being neighbours.
  const int companion = mollube > 0 ? row + 1 : 0;
  if (companion && !queue.row(companion).isFree())
    return refuse(p + QStringLiteral("호기 몰탈 자리가 없습니다. %1번 줄이 비어 있지 않습니다.").arg(companion));
  QString why;
  // Fetched before the queue is touched, because reading the database can fail and must not leave
  // a row without a number.
  const auto cono = provisionalNumber(&why);
  if (!cono) {
    ctx_.log.editlog(QStringLiteral("송장번호 읽기 실패: ") + why);
    return refuse(QStringLiteral("송장번호를 읽지 못했습니다. 서버 연결을 확인하세요."));
  }

  const QueueRow before = queue.row(row);
  QueueRow r = before;  // `moltal`, `m_bhap`, `slmp`, `chk` keep what the row held
  r.name = in.운전자;
  r.code = int(text::leadingNumber(in.예정번호.trimmed()));
  r.saho = saho;
  r.hyun = hyun;
  r.bcode = in.송장배합;
  r.type = in.규격;
  r.s_lube = double(*parseQuantity(in.송장량)) / 100.0;
  r.lube = double(*parseQuantity(in.생산량)) / 100.0;
  // Stored trimmed: the ticket's TIME holds four characters (" 1330" is 1330).
  r.time = in.시간.trimmed().isEmpty() ? QStringLiteral("    ") : in.시간.trimmed();
  r.bno = p;
  r.t_bcode = in.생산배합;
  r.t_type = in.규격;
  r.m_bcode = in.몰탈배합;
  r.mollube = double(mollube) / 100.0;
  r.cno = in.차번호;
  r.cono = *cono;
  r.s_prt = 0;  // a new order has no ticket, whatever the row held before
  r.s_token.clear();
  r.s_tday.clear();
  r.s_mark = QueueRow::kNone;
  r.s_seen = QueueRow::kUnreported;
  // A new identity for each order keeps edits made on an earlier order in this row from reaching
  // this one, since the queue editor finds its orders by s_rid.
  r.s_rid = newQueueRowId();
  std::vector<std::pair<int, QueueRow>> writes{{row, r}};
  if (companion) {
    QueueRow c = queue.row(companion);
    c.cno.clear();
    c.name.clear();
    c.code = r.code;
    c.saho = in.현장태그;
    c.hyun = in.현장명;
    c.bcode = c.t_bcode = in.몰탈배합;
    c.type = c.t_type = in.몰탈규격;
    c.lube = c.mollube = r.mollube;
    c.time = in.시간.trimmed();
    // The offset ties the companion to its main row, 43 and 1043, and keeps it out of the search
    // in provisionalNumber.
    c.cono = *cono + 1000;
    c.s_lube = 0;  // the mortar travels on the main row's ticket
    c.s_prt = 0;
    c.s_token.clear();
    c.s_tday.clear();
    c.s_mark = QueueRow::kNone;
    c.s_seen = QueueRow::kUnreported;
    c.s_rid = newQueueRowId();
    c.bno = p;
    writes.push_back({companion, c});
  }
  // Both rows go in with one write, so a failure cannot leave the main order queued without its
  // mortar.
  if (!queue.write(writes, &why)) {
    ctx_.log.editlog(QStringLiteral("생산대기 저장 실패: ") + why);
    return refuse(p + QStringLiteral("호기 생산대기 저장 실패"));
  }
  res.registered = true;
  res.row = row;
  res.companionRow = companion;
  res.cono = *cono;

  ctx_.g.BP1_SELE = plant == 1 ? 1 : 0;
  ctx_.g.BP2_SELE = plant == 2 ? 1 : 0;
  ctx_.g.panno = p;
  link.신규입력 = true;  // the plant timer sends the frame on it
  int& ipPos = plant == 1 ? ctx_.g.ip_pos : ctx_.g.ip_pos2;
  const int on = plant == 1 ? ctx_.g.BP1_ON : ctx_.g.BP2_ON;
  // With the link on, the work ends here: the position points at the new row, and 신규입력, set above,
  // has the timer send it.
  if (on == 1) {
    ipPos = row;
    if (link.onQueueChanged) link.onQueueChanged();
    return res;
  }
  // Link off: the ticket now or never, and the rows leave the queue again.
  const bool print = ctx_.dialogs.yes(QStringLiteral("송장을 인쇄 합니까?"), QStringLiteral("아니오 예"));
  // Answering no skips the ticket altogether; the rows are then removed below without one.
  if (print) {
    ipPos = row;
    link.issueRow(row);
    // Still pending after issueRow means the ticket was not stored. Returning here skips the
    // removal below, which would lose the load.
    if (queue.row(row).issuePending()) {
      // The ticket could not be stored: the load stays queued so that it can be
      // issued again or by hand.
      res.kept = true;
      ctx_.dialogs.show({p + QStringLiteral("호기 송장을 저장하지 못했습니다. 생산대기에 남겨 두었습니다.\n") +
                             link.problem(),
                         QStringLiteral("송장 저장 실패"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      if (link.onQueueChanged) link.onQueueChanged();
      return res;
    }
  }
  // Reached after a stored ticket and after a no alike. The main row has to go first, since the
  // second call relies on the companion having taken its number.
  link.입력삭제(row);
  if (companion) link.입력삭제(row);  // the companion moved up into the freed row
  return res;
}
