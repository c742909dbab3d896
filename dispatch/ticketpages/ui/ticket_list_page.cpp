/*
 * Lists the day's tickets in a sortable grid above a row of boxes in which the chosen ticket can
 * be corrected. The model announces a new list, the grid is bound to it and the boxes are filled
 * from the grid's rows. Buttons and grid keys for operations such as reissue, deletion and
 * restoring meet in ticketKey(), which passes a key code to the callback given at construction.
 * correct() reads the boxes, checks and writes them, then has the day's figures and the list
 * refreshed and selects the ticket again. The lookups change the boxes and leave the stored ticket
 * to correct().
 */
#include "dispatch/ticketpages/ui/ticket_list_page.h"

#include "tickets/status/ticket_status.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/console.h"
#include "app/core/dates.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/operator_focus.h"
#include "app/ui/start/action_guard.h"
#include "dispatch/ticketpages/grid_masks.h"
#include "dispatch/ticketpages/sales_transfer.h"
#include "schedules/schedule_lookup.h"
#include "tickets/status/ticket_status_service.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

using namespace listformat;

const Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
const Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
const Qt::Alignment kCentre = Qt::AlignCenter;

ListColumn::Format masked(const char* mask) {
  return [m = S(mask)](const QVariant& v) { return 송장격자::마스크(v.toString(), m); };
}
ListColumn::Format decimals(int n) {
  return [n](const QVariant& v) { return number(v, n); };
}
// Pads to two digits and leaves longer numbers whole: 7 shows as "07", 123 as "123" and a null as
// "00".
ListColumn::Format twoDigits() {
  return [](const QVariant& v) { return QStringLiteral("%1").arg(v.toInt(), 2, 10, QChar(u'0')); };
}

// The boxes under the grid and the ticket column each shows.
struct BoxDef {
  // `name` is the key in `boxes_` and must be unique; `label` need not be, since three boxes are
  // labelled "코드".
  const char* name;
  const char* label;
  const char* field;
  bool hidden;
};
// The order here is the order on the page from left to right, and fillBoxes() walks the same
// table, so a box added here is filled as well. boxesNow() names its boxes itself and has to be
// extended separately.
const BoxDef kBoxes[] = {
    {"송장번호", "송장No", "cono", false},  {"예정번호", "예정No", "code", false},
    {"거래처코드", "코드", "scode", false}, {"거래처명", "거래처명", "saho", false},
    {"현장코드", "코드", "hcode", false},   {"현장명", "현장명", "hyun", false},
    {"규격코드", "코드", "bcode", false},   {"규격명", "규격명", "bhap", false},
    {"출하량", "출하량", "lube", false},    {"출하누계", "누계", "nuge2", false},
    {"시간", "시간", "time", false},        {"차번", "차번", "cno", false},
    {"기사명", "기사명", "name", false},    {"대수", "대수", "nuge1", false},
    {"호기", "호기", "bno", true},          {"골재", "골재", "gol", true},
    {"시멘트", "시멘트", "simen", true},
};

// The console's lookup boxes seen as the schedule lookup's entry boxes.
class PageBoxes final : public 예정입력상자 {
 public:
  explicit PageBoxes(const std::map<QString, QLineEdit*>& boxes) : boxes_(boxes) {}
  QString 값(칸 box) const override {
    const QLineEdit* b = find(box);
    return b ? b->text() : QString();
  }
  void 넣기(칸 box, const QString& text) override {
    if (QLineEdit* b = find(box)) b->setText(text);
  }
  // Focus requests of the lookup are ignored, because lookup() puts the focus back on the name box
  // itself afterwards.
  void 초점(칸) override {}
  // A correction keeps its load: the site pick does not start it again.
  bool 수정모드() const override { return true; }

 private:
  QLineEdit* find(칸 box) const {
    const char* name = nullptr;
    switch (box) {
      case 칸::거래처명:
        name = "거래처명";
        break;
      case 칸::거래처코드:
        name = "거래처코드";
        break;
      case 칸::현장명:
        name = "현장명";
        break;
      case 칸::현장코드:
        name = "현장코드";
        break;
      default:
        return nullptr;
    }
    auto it = boxes_.find(S(name));
    return it == boxes_.end() ? nullptr : it->second;
  }
  const std::map<QString, QLineEdit*>& boxes_;
};

열모양 column(const char* caption, int width, const char* field) { return {S(caption), width, S(field), {}}; }

}  // namespace

// Finds the sort by the header's caption, compared as a whole, so a caption changed in one place
// and not in the other loses its sort without an error. An empty result means there is no sort.
QString TicketListPage::sortKeyOf(const QString& caption) {
  for (const auto& s : 출하자료::송장정렬())
    if (s.header == caption) return s.orderKey;
  return {};
}

TicketListPage::TicketListPage(ConsoleModel& model, Console& console, PickList& picks,
                               std::function<void(int)> del_input, QWidget* parent)
    : QWidget(parent), model_(model), console_(console), picks_(picks), del_input_(std::move(del_input)) {
  setObjectName(S("송장관리page"));
  // The captions double as the link to the sorts in sortKeyOf(), and eventFilter() compares the
  // current column with kConoColumn, so a change of texts or of order in this list has effects in
  // both.
  grid_ = new CursorList(S("grid1"),
                         {{"code", "예정No", 45, twoDigits(), kCentre, true},
                          {"cono", "송장No", 55, integer, kRight, true},
                          {"nuge1", "대수", 40, integer, kRight, true},
                          {"scode", "거래처No", 65, masked("999999"), kLeft, true},
                          {"saho", "거래처명", 130, {}, kLeft, true},
                          {"hcode", "현장No", 50, masked("9999"), kLeft, true},
                          {"hyun", "현장명", 160, {}, kLeft, true},
                          {"bcode", "배합No", 60, {}, kLeft, true},
                          {"bhap", "배합명", 80, {}, kLeft, true},
                          {"lube", "출하량", 55, decimals(2), kRight, true},
                          {"nuge2", "출하누계", 65, decimals(2), kRight, true},
                          {"time", "시간", 52, hhmm, kCentre, true},
                          {"cno", "차번", 45, masked("9999"), kCentre, true},
                          {"name", "기사명", 60, {}, kLeft, true},
                          {"bno", "호기", 35, masked("9"), kCentre, true},
                          {"gol", "골 재", 70, {}, kLeft, true},
                          {"simen", "시 멘 트", 70, {}, kLeft, true},
                          {"moltal", "몰탈", 35, masked("9"), kCentre, true},
                          {"m_bcode", "몰탈No", 50, masked("9-999"), kLeft, true},
                          {"m_bhap", "몰탈배합", 70, masked("99-999-99XXX"), kLeft, true},
                          {"mollube", "몰탈량", 50, decimals(2), kRight, true},
                          {"chek_cont", "구 분", 45, {}, kCentre, true},
                          {"remk", "비 고", 120}},
                         this);
  grid_->setToolTip(S("헤더를 클릭하면 그 순으로 정렬됩니다."));
  grid_->tableModel().setColours(QColor(0, 255, 255), Qt::white);
  grid_->installEventFilter(this);

  // Boxes under the grid.
  auto* boxes = new QGridLayout;
  boxes->setHorizontalSpacing(4);
  int col = 0;
  for (const BoxDef& d : kBoxes) {
    auto* label = new QLabel(S(d.label), this);
    auto* b = new gi_form::text(this);
    b->setObjectName(S(d.name));
    const QString name = S(d.name);
    const bool korean = name == S("거래처명") || name == S("현장명");
    korean ? 이름칸(b) : 코드칸(b);
    boxes_[name] = b;
    // Hidden boxes are created and registered so that filling and lookups work on them, but they
    // take no place in the layout; `col` moves on for the visible ones only.
    if (d.hidden) {
      label->hide();
      b->hide();
      continue;
    }
    boxes->addWidget(label, 0, col);
    boxes->addWidget(b, 1, col);
    const bool wide = name == S("거래처명") || name == S("현장명") || name == S("규격명");
    boxes->setColumnStretch(col, wide ? 3 : 1);
    ++col;
    // Entering these boxes selects their text, so typing replaces it.
    static const QStringList selecting{S("거래처명"), S("현장명"), S("규격명"), S("출하량"), S("출하누계"),
                                       S("시간"),     S("차번"),   S("기사명"), S("대수")};
    if (selecting.contains(name)) b->installEventFilter(this);
  }
  for (const char* name : {"거래처명", "현장명", "규격명", "차번", "기사명", "골재", "시멘트"}) {
    const QString n = S(name);
    connect(boxes_[n], &QLineEdit::returnPressed, this, [this, n] { lookup(n); });
  }

  // Buttons and filters.
  auto* row = new QHBoxLayout;
  struct Button {
    const char* caption;
    int key;
    bool hidden;
  };
  // The trailing blanks belong to the captions: button() compares the whole text, and
  // eventFilter() asks for "복구 " with its blank. The numbers are the codes ticketKey() receives,
  // the same ones the grid keys send.
  const Button actions[] = {{"재발행", -2, false},
                            {"삭제 ", 7, false},
                            {"복구 ", 22, false},
                            {"호기수정 ", -4, true},
                            {"탕수수정 ", -5, true}};
  for (const Button& a : actions) {
    auto* b = new QPushButton(S(a.caption), this);
    b->setObjectName(S(a.caption).trimmed());
    const int k = a.key;
    connect(b, &QPushButton::clicked, this, [this, k] { ticketKey(k); });
    if (k == 22) b->installEventFilter(this);
    b->setVisible(!a.hidden);
    row->addWidget(b);
    buttons_ << b;
  }
  auto* fix = new QPushButton(S("수정"), this);
  fix->setObjectName(S("수정"));
  connect(fix, &QPushButton::clicked, this, [this] { correct(); });
  row->addWidget(fix);
  buttons_ << fix;
  auto* transfer = new QPushButton(S("영업 데이타전송"), this);
  transfer->setObjectName(S("영업데이타전송"));
  // Shown where the installation names the sales system's database; hidden otherwise, as it always was.
  {
    ServerSettings settings;
    transfer->setVisible(settings.load(model_.station().folder, nullptr) && settings.salesSystem().has_value());
  }
  connect(transfer, &QPushButton::clicked, this,
          [this] { guardedAction(S("송장관리.영업전송"), [this] { 영업전송::전송(model_.station()); }); });
  buttons_ << transfer;
  buttonRow_ = row;
  row->addStretch(1);
  deleted_ = new QCheckBox(S("삭제미표시"), this);
  deleted_->setObjectName(S("삭제표시"));
  schedule_ = new QCheckBox(S("예정별송장조회"), this);
  schedule_->setObjectName(S("예정별송장조회"));
  // The two flags run in opposite senses: `DEL_CHK` is 0 when its box is ticked, `code_chk` is 1.
  // setChecked() does not emit `clicked`, so putting the boxes in their start state loads no list.
  deleted_->setChecked(model_.g().DEL_CHK == 0);
  schedule_->setChecked(model_.g().code_chk == 1);
  connect(deleted_, &QCheckBox::clicked, this, [this](bool on) {
    guardedAction(S("송장관리.삭제표시"), [this, on] {
      model_.g().DEL_CHK = on ? 0 : 1;
      deleted_->setText(on ? S("삭제표시") : S("삭제미표시"));
      model_.grid1_ini();
    });
  });
  connect(schedule_, &QCheckBox::clicked, this, [this](bool on) {
    guardedAction(S("송장관리.예정별"), [this, on] {
      model_.g().code_chk = on ? 1 : 0;
      schedule_->setText(on ? S("예정별송장조회") : S("전체송장조회"));
      model_.grid1_ini();
    });
  });
  row->addWidget(deleted_);
  row->addWidget(schedule_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(grid_, 1);
  layout->addLayout(boxes);
  layout->addLayout(row);
  setFocusProxy(grid_);

  connect(&model_, &ConsoleModel::ticketListChanged, this, [this] {
    // While the dispatcher types into the page's boxes, a reload (a ticket
    // issued, the poll) refreshes the list on the ticket being corrected and
    // leaves the boxes as typed.
    if (QWidget* typing = typingFocus(); typing && isAncestorOf(typing)) {
      // The ticket is found again by its number because its row may have moved: if ticket 57 went
      // from row 3 to row 5, the grid is bound at 5. If it has left the list, the model's current
      // row is used.
      const int cono = boxes_[S("송장번호")]->text().trimmed().toInt();
      const Cursor& rows = model_.송장목록();
      int keep = -1;
      for (int r = 0; r < rows.rowCount() && keep < 0; ++r)
        if (rows.value(r, S("cono")).toInt() == cono) keep = r;
      grid_->bind(rows, keep >= 0 ? keep : model_.송장목록현재());
      return;
    }
    // Binding comes first because fillBoxes() takes its values from the grid's rows and not from
    // the model.
    grid_->bind(model_.송장목록(), model_.송장목록현재());
    // A load without rows keeps the boxes as they were.
    if (model_.송장목록현재() >= 0) fillBoxes(model_.송장목록현재());
  });
  connect(grid_, &CursorList::rowChosen, this, [this](int r) {
    // The shared positions count from 1 while grid rows count from 0, so the first row is stored
    // as 1.
    model_.g().so_pos = model_.g().no_recno3 = r + 1;
    fillBoxes(r);
  });
  // A header sorts by its fixed columns; a header without a sort does nothing.
  connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
    const QString key = sortKeyOf(grid_->tableModel().columns()[size_t(section)].caption);
    if (key.isEmpty()) return;
    guardedAction(S("grid1"), [this, key] { model_.송장정렬(key); });
  });
}

void TicketListPage::addButton(QPushButton* b) {
  // After the buttons in the row, before its stretch.
  int at = 0;
  while (at < buttonRow_->count() && buttonRow_->itemAt(at)->widget()) ++at;
  // The stretch is a spacer item without a widget, so the walk stops at it and the button takes
  // its place. Keeping it in `buttons_` lets button() find it by caption.
  buttonRow_->insertWidget(at, b);
  buttons_ << b;
}

QPushButton* TicketListPage::button(const QString& caption) const {
  for (QPushButton* b : buttons_)
    if (b->text() == caption) return b;
  return nullptr;
}

QLineEdit* TicketListPage::box(const QString& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// Copies one grid row into the boxes over whatever was typed there. A row outside the list leaves
// them unchanged.
void TicketListPage::fillBoxes(int row) {
  const Cursor& rows = grid_->tableModel().rows();
  if (row < 0 || row >= rows.rowCount()) return;
  for (const BoxDef& d : kBoxes) {
    const QVariant v = rows.value(row, S(d.field));
    const QString f = S(d.field);
    QString t;
    // Volumes get two decimals and the counters none, so 6.5 becomes "6.50" and ticket 12 becomes
    // "12". A null gives an empty box, where converting it would show a 0 that was never stored.
    if (f == QLatin1String("lube") || f == QLatin1String("nuge2"))
      t = v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
    else if (f == QLatin1String("cono") || f == QLatin1String("code") || f == QLatin1String("nuge1"))
      t = v.isNull() ? QString() : QString::number(v.toInt());
    else
      t = v.toString().trimmed();
    boxes_[S(d.name)]->setText(t);
  }
}

// Hands over the texts as they stand, untrimmed. They are matched to the fields by position and
// are all texts, so a changed order would still compile and mix up the fields. The hidden boxes
// are not included.
송장수정입력 TicketListPage::boxesNow() const {
  auto t = [this](const char* n) { return boxes_.at(S(n))->text(); };
  return {t("송장번호"), t("예정번호"), t("거래처코드"), t("거래처명"), t("현장코드"), t("현장명"), t("규격코드"),
          t("규격명"),   t("출하량"),   t("출하누계"),   t("시간"),     t("차번"),     t("기사명"), t("대수")};
}

// Buttons and grid keys both come through here, so the view-only rule is tested in one place
// before the callback runs.
void TicketListPage::ticketKey(int nkey) {
  guardedAction(S("송장관리.송장작업"), [this, nkey] {
    // Reissue (and the keys that do nothing here) stay open to a view-only
    // station.
    const bool changes = nkey == 7 || nkey == 22 || nkey == -4 || nkey == -5;
    if (changes && model_.g().viewOnly()) {
      model_.station().dialogs.inform(TicketStatusService::kViewOnly, QString(), DialogService::Icon::Exclamation);
      return;
    }
    del_input_(nkey);
  });
}

// The tests run before the write and each one ends the action: whether writing is allowed on this
// day, whether the entries are valid, and whether the operator agrees. The question comes last, so
// it is not asked for a correction that would be refused.
void TicketListPage::correct() {
  guardedAction(S("송장관리.수정"), [this] {
    Station& s = model_.station();
    const QDate day = dates::parse(s.g.yydate);
    송장수정 correction(s.router, s.g, &s.log);
    if (const QString no = correction.쓰기거절(day); !no.isEmpty()) {
      s.dialogs.inform(no, QString(), DialogService::Icon::Exclamation);
      return;
    }
    // The boxes are read once, so the values written are the ones that were checked, whatever
    // happens to the boxes while the question is open.
    const 송장수정입력 in = boxesNow();
    if (const QString bad = 송장수정::검사(in); !bad.isEmpty()) {
      s.dialogs.show({bad, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
      return;
    }
    if (!s.dialogs.yes(S("수정 합니까?"), S("종료 확인"))) return;
    const 송장수정결과 r = correction.수정(day, in);
    if (!r.ok()) {
      s.dialogs.show({r.메시지, S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
      return;
    }
    s.dialogs.inform(송장수정::kDone);
    // A counted ticket takes its trip to the new truck.
    if (r.운행이동()) {
      console_.carupdw(r.이전차.trimmed(), S("DW"));
      console_.carupdw(r.새차.trimmed(), S("UP"));
    }
    // The day follows (counters, totals, trips); the list comes back on the
    // ticket.
    console_.tot_yejung();
    if (!console_.pageFlag(S("송장관리"))) model_.grid1_ini();
    // The selection needs the new list, so it follows the loading, and it goes by the ticket
    // number in the result.
    model_.송장선택(r.cono);
    // With the focus out of the boxes, the next reload fills them again instead of taking them as
    // being typed in.
    grid_->setFocus();
  });
}

void TicketListPage::lookup(const QString& name) {
  guardedAction(S("송장관리.") + name, [this, name] {
    Station& s = model_.station();
    auto text = [this](const char* n) { return boxes_[S(n)]->text().trimmed(); };
    if (name == S("거래처명") || name == S("현장명")) {
      PageBoxes boxes(boxes_);
      출하예정조회 lookups(s.router, picks_, s.dialogs, s.g, &console_);
      const bool customers = name == S("거래처명");
      lookups.출하예정입력(boxes, customers ? S("ger") : S("hyun"), S("dspch"), text("거래처코드"));
      boxes_[name]->setFocus();
      return;
    }
    const QString cursor = S("t_ticket_page_lookup");
    const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx140"));
    if (name == S("규격명")) {
      // Polling is off while the mix list is open and is turned on again at the end of this
      // branch; a return added in between would leave it off.
      console_.setPollEnabled(false);
      const QVariantMap pat{{S("pat"), s.connections.dialect(handle).likeContains(text("규격명"))}};
      const 처리결과 r = s.router.데이타처리("*", "pdmx140", "d14_name LIKE ?pat ESCAPE '\\'", OrderBy("d14_name"),
                                             S("im_baehap"), S("R"), pat);
      if (!r)
        s.dialogs.show(
            {출하예정조회::kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      const Cursor rows = *s.cursors.get(S("im_baehap"));
      const int chosen = r ? picks_.pick(배합목록모양(), rows, 0) : -2;
      // A result of -2 leaves code and name as they are. Other negative results count as no choice
      // and empty both, so the two boxes stay a pair.
      if (chosen != -2) {
        boxes_[S("규격코드")]->setText(chosen >= 0 ? rows.value(chosen, S("d14_code")).toString().trimmed()
                                                   : QString());
        boxes_[S("규격명")]->setText(chosen >= 0 ? rows.value(chosen, S("d14_name")).toString().trimmed() : QString());
      }
      boxes_[S("규격명")]->setFocus();
      console_.setPollEnabled(true);
      return;
    }
    if (name == S("차번") || name == S("기사명")) {
      const 처리결과 r =
          s.router.데이타처리("CNO, NAME, Belong", "car", "", OrderBy("CNO, NAME"), S("tim_car1"), S("R"));
      if (!r) {
        s.dialogs.show(
            {출하예정조회::kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
        return;
      }
      const bool byTruck = name == S("차번");
      const QString want = text(byTruck ? "차번" : "기사명");
      const QString field = byTruck ? S("cno") : S("name");
      // An empty box matches no truck.
      const Cursor rows = s.cursors.get(S("tim_car1"))->filtered([&](const Cursor& c, int row) {
        // Matches anywhere in the field, so "12" finds trucks 1234 and 5123. The separate test is
        // needed because each text contains the empty one.
        return !want.isEmpty() && c.value(row, field).toString().contains(want);
      });
      목록모양 shape;
      shape.제목 = S(" > 차량 자료  < ");
      shape.열 = {column(" 차번호", 5, "cno"), column(" 기사명 ", 15, "name")};
      const int chosen = picks_.pick(shape, rows, 0);
      // Truck and driver are set as a pair from the chosen row, whichever of the two was searched;
      // without a choice both are emptied.
      boxes_[S("차번")]->setText(chosen >= 0 ? rows.value(chosen, S("cno")).toString().trimmed() : QString());
      boxes_[S("기사명")]->setText(chosen >= 0 ? rows.value(chosen, S("name")).toString().trimmed() : QString());
      return;
    }
    // The hidden material boxes.
    const bool aggregate = name == S("골재");
    const 처리결과 r = aggregate
                           ? s.router.데이타처리("gno, gol", "goljae", "", OrderBy("gol"), cursor, S("R"))
                           : s.router.데이타처리("sno, siment, fly, slag, sc, silc", "siment",
                                                 "sno IS NOT NULL AND sno <> ''", OrderBy("siment"), cursor, S("R"));
    if (!r) {
      s.dialogs.show(
          {출하예정조회::kReadFailed, S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      return;
    }
    const Cursor rows = *s.cursors.get(cursor);
    s.cursors.drop(cursor);
    // An empty table ends here with a message, so the box keeps its text instead of being cleared
    // after a list with nothing to choose.
    if (rows.isEmpty()) {
      s.dialogs.show(
          {S("데이터가 없습니다!"), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      return;
    }
    목록모양 shape;
    if (aggregate) {
      shape.제목 = S(" >골재 종류  < ");
      shape.열 = {column(" 코드 ", 6, "gno"), column(" 종류 ", 50, "gol")};
    } else {
      shape.제목 = S(" >시멘트 종류  < ");
      shape.열 = {column(" 코드 ", 6, "sno"),  column(" 시멘트종류 ", 30, "siment"),
                  column(" fly(%)", 5, "fly"), column(" slag(%)", 5, "slag"),
                  column(" S/C(%) ", 5, "sc"), column(" 실리카흄(%)", 5, "silc")};
    }
    const int chosen = picks_.pick(shape, rows, 0);
    // Only the material's name goes into the box; its code and percentages are there to help with
    // the choice.
    boxes_[name]->setText(chosen >= 0 ? rows.value(chosen, aggregate ? S("gol") : S("siment")).toString().trimmed()
                                      : QString());
  });
}

bool TicketListPage::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress && restoreButtonKeys && o == button(QStringLiteral("복구 "))) {
    auto* k = static_cast<QKeyEvent*>(e);
    // Zero means the key has no code, and it then goes on to the button as usual.
    if (const int code = 키코드(k->key(), k->text())) {
      restoreButtonKeys(code);
      return true;
    }
  }
  // The keys act on a ticket only while the current cell is in the column kConoColumn, so Delete
  // pressed elsewhere in the grid is not taken as an order to delete the ticket.
  if (o == grid_ && e->type() == QEvent::KeyPress && grid_->currentIndex().column() == kConoColumn) {
    int key = 0;
    switch (static_cast<QKeyEvent*>(e)->key()) {
      case Qt::Key_Delete:
        key = 7;
        break;
      case Qt::Key_Insert:
        key = 22;
        break;
      case Qt::Key_F3:
        key = -2;
        break;
      case Qt::Key_F4:
        // F4 sends -3, for which the row has no button; F5 and F6 reach the operations of the two
        // hidden buttons.
        key = -3;
        break;
      case Qt::Key_F5:
        key = -4;
        break;
      case Qt::Key_F6:
        key = -5;
        break;
      default:
        break;
    }
    if (key != 0) {
      ticketKey(key);
      return true;
    }
  }
  // Selecting waits for the next turn of the event loop, because a mouse press that brought the
  // focus goes on to place the cursor and would undo the selection. With the box as context, the
  // call is dropped if the box is gone by then.
  if (e->type() == QEvent::FocusIn && o != grid_)
    if (auto* b = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, b, [b] { b->selectAll(); });
  return QWidget::eventFilter(o, e);
}
