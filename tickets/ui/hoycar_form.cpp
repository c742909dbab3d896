/*
 * Shows the ticket in `ccono` read-only on the left and takes its new schedule number and time on
 * the right. The constructor loads the ticket through trip_, fills the boxes and turns the console
 * off. The keys pressed in the 새호기 box decide what follows: Enter calls divert(), which passes the
 * typed values to trip_, and other keys except Tab and Backtab close the form. finish() or the
 * destructor turns the console on again.
 */
#include "tickets/ui/hoycar_form.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "tickets/manage/ticket_rules.h"
#include "tickets/schedule_view/ui/car_disp_dialog.h"

namespace {
QString S(const char* s) { return QString::fromUtf8(s); }
}  // namespace

// trip_ receives the address of kit_'s printing object, so kit_ has to be declared before trip_ in
// the class: members are built in declaration order.
HoycarForm::HoycarForm(Station& station, const TicketFormSeams& seams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint),
      s_(station),
      kit_(station, seams, this),
      trip_(station, &kit_.printing()) {
  setObjectName(S("hoycar"));
  setWindowTitle(S("회차발행"));
  setModal(true);
  trip_.차량현황새로고침 = [] {
    if (CarDispDialog* view = CarDispDialog::openView()) view->reload();
  };
  auto* layout = new QGridLayout(this);
  auto* heading = new QLabel(S("회차발행"), this);
  QFont big = heading->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  heading->setFont(big);
  layout->addWidget(heading, 0, 0, 1, 4);
  QString error;
  // A failed load shows its message and the form still opens, with the boxes filled from what
  // trip_ holds.
  if (!trip_.열기(s_.g.ccono, &error))
    s_.dialogs.show({error, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  struct Shown {
    const char* name;
    QString text;
  };
  // The name serves as label, object name and key in boxes_. Schedule 7 is shown as "07", a load
  // of 6 as "6.00".
  const Shown shown[] = {
      {"예정번호", QStringLiteral("%1").arg(trip_.송장().value(S("code")).toInt(), 2, 10, QChar(u'0'))},
      {"거래처", trip_.글("saho")},
      {"현장", trip_.글("hyun")},
      {"규격코드", 송장규칙::마스크표시(trip_.송장().value(S("bcode")), S("9-999"), false)},
      {"규격", trip_.글("bhap")},
      {"출하량", QString::number(trip_.송장().value(S("lube")).toDouble(), 'f', 2)},
      {"차번", trip_.글("cno")},
      {"기사", trip_.글("name")},
      {"시간", trip_.글("time")},
      {"호기", trip_.글("bno")},
  };
  int row = 1;
  for (const Shown& s : shown) {
    auto* e = new QLineEdit(s.text, this);
    e->setObjectName(S(s.name));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    boxes_[S(s.name)] = e;
    layout->addWidget(new QLabel(S(s.name), this), row, 0);
    layout->addWidget(e, row, 1);
    ++row;
  }
  // The new number starts as the ticket's own, taken from shown[0], so 예정번호 must stay the first
  // entry above.
  const std::pair<const char*, QString> typed[] = {
      {"새예정번호", shown[0].text}, {"새시간", S("-")}, {"새호기", trip_.글("bno")}};
  int r = 1;
  for (const auto& [name, start] : typed) {
    auto* e = new QLineEdit(start, this);
    e->setObjectName(S(name));
    boxes_[S(name)] = e;
    layout->addWidget(new QLabel(S(name), this), r, 2);
    layout->addWidget(e, r, 3);
    ++r;
  }
  // Allows at most two digits. An empty box is accepted too and reaches trip_ as 0.
  box(S("새예정번호"))->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]{0,2}")), this));
  box(S("새시간"))->setMaxLength(4);
  box(S("새호기"))->setValidator(new QRegularExpressionValidator(QRegularExpression(S("[0-9]?")), this));
  box(S("새호기"))->installEventFilter(this);
  if (s_.dspch) s_.dspch->setConsoleEnabled(false);
  box(S("새예정번호"))->setFocus();
}

// Covers a close that bypassed finish(), such as Esc.
HoycarForm::~HoycarForm() {
  if (!finished_ && s_.dspch) s_.dspch->setConsoleEnabled(true);
}

// Gives null for an unknown name. Callers here use the result unchecked, so their names must match
// those set in the constructor.
QLineEdit* HoycarForm::box(const QString& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

void HoycarForm::finish() {
  if (finished_) return;
  finished_ = true;
  if (s_.dspch) s_.dspch->setConsoleEnabled(true);
  accept();
}

void HoycarForm::divert() {
  guardedAction(S("hoycar"), [this] {
    const auto result = trip_.실행(box(S("새예정번호"))->text().trimmed().toInt(), box(S("새시간"))->text());
    if (result == 회차발행::결과::완료 && s_.dspch) s_.dspch->tot_yejung();
    // Any other result leaves the form open with the typed values in place.
    if (result == 회차발행::결과::완료 || result == 회차발행::결과::닫기) finish();
  });
}

bool HoycarForm::eventFilter(QObject* watched, QEvent* e) {
  if (watched == box(S("새호기")) && e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      divert();
      return true;
    }
    // Tab and Backtab fall through to the normal handling, so the focus can still move to another
    // box.
    if (k->key() != Qt::Key_Tab && k->key() != Qt::Key_Backtab) {
      // Any other key ends the form and changes nothing.
      guardedAction(S("hoycar"), [this] {
        // Passes the ticket's own schedule number, not the typed one, and closes whatever the
        // result is.
        trip_.실행(trip_.송장().value(S("code")).toInt(), QString());
        finish();
      });
      return true;
    }
  }
  return QDialog::eventFilter(watched, e);
}
