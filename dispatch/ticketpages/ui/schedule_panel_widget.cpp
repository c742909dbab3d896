/*
 * Enters or corrects one schedule of the working date through a grid of named text boxes. Focus
 * and key events of the boxes arrive in one event filter, which hands them to the handlers for
 * number, rate, island flag, volume, mix and lookups. Entering the number box starts a blank
 * entry; leaving it with the number of an existing schedule loads that schedule and switches to
 * editing. The boxes are the working state: save() turns them into a column map, and an edit sends
 * the map taken at load time along with it. After a save the host reloads the day.
 */
#include "dispatch/ticketpages/ui/schedule_panel_widget.h"

#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QRegularExpressionValidator>

#include "app/core/dates.h"
#include "app/core/text.h"
#include "app/station.h"
#include "app/ui/controls/logic/pick_list.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "schedules/schedule_lookup.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// Money boxes show thousands ("64,125") and take whole won.
long long money(const QString& text) {
  QString digits = text;
  digits.remove(u',');
  return text::leadingNumber(digits.trimmed());
}
// The English locale fixes the comma as separator whatever the system's settings are, and money()
// strips that same mark: 64125 becomes "64,125" and reads back as 64125.
QString moneyText(long long v) { return QLocale(QLocale::English).toString(v); }

열모양 column(const char* caption, int width, const char* field) { return {S(caption), width, S(field), {}}; }

// The panel's customer and site boxes as the schedule lookup reads and fills
// them.
class PanelBoxes final : public 예정입력상자 {
 public:
  // Keeps a reference to the panel's map, not a copy, so the adapter must not outlive the panel;
  // the lookups build one on the stack for a single call.
  explicit PanelBoxes(const std::map<QString, QLineEdit*>& b) : b_(b) {}
  QString 값(칸 box) const override {
    const QLineEdit* e = find(box);
    return e ? e->text() : QString();
  }
  void 넣기(칸 box, const QString& text) override {
    if (QLineEdit* e = find(box)) e->setText(text);
  }
  void 초점(칸) override {}
  bool 수정모드() const override { return true; }

 private:
  // Maps the lookup's customer and site boxes to the panel's names. Another kind of box gives
  // null, which 값() turns into an empty text and 넣기() ignores.
  QLineEdit* find(칸 box) const {
    const char* name = box == 칸::거래처코드 ? "Text18"
                       : box == 칸::거래처명 ? "Text19"
                       : box == 칸::현장코드 ? "Text20"
                       : box == 칸::현장명   ? "Text21"
                                             : nullptr;
    if (!name) return nullptr;
    auto it = b_.find(S(name));
    return it == b_.end() ? nullptr : it->second;
  }
  const std::map<QString, QLineEdit*>& b_;
};

}  // namespace

yej_input::yej_input(Station& station, PickList& picks, 예정판호스트& host, QWidget* parent)
    : QWidget(parent), s_(station), picks_(picks), host_(host), data_(station.router, station.g, &station.log) {
  setObjectName(S("yej_input1"));
  // Giving the grid `this` as parent installs it as the panel's layout, which add() relies on when
  // it fetches the grid through layout() and casts it.
  auto* grid = new QGridLayout(this);
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  title_ = new QLineEdit(S("예정 입력"), this);
  title_->setObjectName(S("Text1"));
  title_->setReadOnly(true);
  grid->addWidget(title_, 0, 0, 1, 4);

  struct Def {
    const char* name;
    const char* caption;
    const char* pattern;
    int row, col, width;
    bool latin;
  };
  // The caption sits at `col` and the box starts at `col` + 1 over `width` columns, so Text19 with
  // column 4 and width 3 fills columns 5 to 7. An empty pattern leaves typing free.
  const Def defs[] = {
      {"Text17", "No", "[0-9]{0,2}", 1, 0, 1, true},
      {"Text18", "거래No", "", 1, 2, 1, true},
      {"Text19", "거래처", "", 1, 4, 3, false},
      {"Text20", "현장No", "", 2, 0, 1, true},
      {"Text21", "현장명", "", 2, 2, 5, false},
      {"Text22", "골", "", 3, 0, 1, false},
      {"Text23", "시", "", 3, 2, 1, false},
      {"Text24", "S.No", "", 3, 4, 1, true},
      {"Text25", "규격", "", 3, 6, 1, false},
      {"Text26", "예정량", "[0-9]{0,4}(\\.[0-9]{0,2})?", 4, 0, 1, true},
      {"Text27", "첫차", "[0-9]{0,4}", 4, 2, 1, true},
      {"Text28", "간격", "[0-9]{0,3}", 4, 4, 1, true},
      {"Text29", "장", "[0-9]{0,2}", 4, 6, 1, true},
      {"Text16", "도서", "[0-9]{0,2}", 5, 0, 1, true},
      {"Text31", "염분,공기량", "", 5, 2, 5, false},
      {"txtHonhwa", "혼", "", 6, 0, 1, false},
      {"Text39", "주문번호", ".{0,10}", 6, 2, 1, true},
      {"Text35", "현장 연락처", ".{0,20}", 6, 4, 1, true},
      {"Text36", "송장용 비고", ".{0,30}", 7, 0, 3, false},
      {"Text32", "비고", ".{0,50}", 7, 4, 3, false},
      {"정상단가", "정상단가", "[0-9,]{0,7}", 8, 0, 1, true},
      {"적용율", "적용율", "[0-9]{0,3}", 8, 2, 1, true},
      {"단가", "단가", "[0-9,]{0,7}", 8, 4, 1, true},
      {"잔량", "잔량", "[0-9,]{0,7}(\\.[0-9]{0,2})?", 9, 0, 1, true},
  };
  for (const Def& d : defs) {
    QLineEdit* b = add(S(d.name), S(d.caption), d.row, d.col, d.width);
    // The pattern is anchored so that the whole text has to match: Text26 takes "1234.56" but not
    // "12345". A validator restrains typing, not setText(), so texts set by code are not held to
    // it.
    if (*d.pattern)
      b->setValidator(
          new QRegularExpressionValidator(QRegularExpression(QRegularExpression::anchoredPattern(S(d.pattern))), b));
    d.latin ? 코드칸(b) : 이름칸(b);
  }
  boxes_[S("Text25")]->setEnabled(false);
  boxes_[S("txtHonhwa")]->setEnabled(false);
  // At 0 there is no allotment to watch: volumeLeft() skips the cap unless this box is above 0.
  boxes_[S("잔량")]->setText(S("0"));
  // Loaded only and not shown.
  for (const char* hidden : {"Text33", "Text34", "Text43", "Text45"}) {
    // These boxes bypass add(): they get no caption, no place in the grid and no event filter, yet
    // stand in `boxes_` so that the code can fill and clear them by name.
    auto* b = new QLineEdit(this);
    b->setObjectName(S(hidden));
    b->hide();
    boxes_[S(hidden)] = b;
  }
  boxes_[S("Text45")]->setToolTip(S("타공장지원시 'Y' 입력"));
  unit_ = new QComboBox(this);
  unit_->setObjectName(S("단위"));
  unit_->addItems(예정판::단위목록());
  grid->addWidget(unit_, 8, 6);
  class_ = new QComboBox(this);
  class_->setObjectName(S("Combo1"));
  class_->addItems(예정판::구분목록());
  grid->addWidget(class_, 9, 2);
  connect(class_, &QComboBox::activated, this, [this](int i) { classChosen(i); });
  save_ = new QPushButton(S("등록"), this);
  save_->setObjectName(S("등록"));
  cancel_ = new QPushButton(S("취소: 예정작업을 다시눌러 주세요.(체크없어짐)"), this);
  cancel_->setObjectName(S("취소"));
  grid->addWidget(save_, 10, 0, 1, 2);
  grid->addWidget(cancel_, 10, 2, 1, 5);
  grid->setRowStretch(11, 1);
  connect(save_, &QPushButton::clicked, this, [this] { save(); });
  connect(cancel_, &QPushButton::clicked, this, [this] { cancel(); });

  // Creating the panel: the number a new schedule would get.
  QString why;
  if (const auto next = data_.다음번호(day(), &why)) boxes_[S("Text17")]->setText(QString::number(*next));
  hide();
}

// Puts a caption and its box side by side and registers the box under its name. The event filter
// set here is what brings focus and keys to the handlers, so a box made without add() triggers
// none of them.
QLineEdit* yej_input::add(const QString& name, const QString& caption, int row, int col, int width) {
  auto* label = new QLineEdit(caption, this);
  label->setEnabled(false);  // captions are disabled text boxes
  label->setObjectName(name + S("_caption"));
  auto* b = new gi_form::text(this);
  b->setObjectName(name);
  auto* grid = static_cast<QGridLayout*>(layout());
  grid->addWidget(label, row, col);
  grid->addWidget(b, row, col + 1, 1, width);
  b->installEventFilter(this);
  boxes_[name] = b;
  return b;
}

QLineEdit* yej_input::box(const QString& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

// An unknown name throws here, while `boxes_[...]` would insert a null pointer for it, so both
// need a name the constructor registered.
QString yej_input::t(const char* name) const { return boxes_.at(S(name))->text(); }

QDate yej_input::day() const { return dates::parse(s_.g.yydate); }

// Empties the entry for the next schedule. The number box and the remaining allotment are left
// alone, and so are the prices unless `withPrices` is set, as save() does and numberEntered() does
// not.
void yej_input::clearBoxes(bool withPrices) {
  for (const char* n :
       {"Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text27", "Text28", "Text31",
        "txtHonhwa", "Text39", "Text35", "Text36", "Text33", "Text34", "Text43", "Text45"})
    boxes_[S(n)]->clear();
  boxes_[S("Text26")]->setText(S("0"));
  boxes_[S("Text29")]->setText(S("0"));
  boxes_[S("Text16")]->setText(S("0"));
  // The note starts as 50 blanks, the most its pattern allows; columns() trims it, so an untouched
  // note is saved as an empty text.
  boxes_[S("Text32")]->setText(QString(50, u' '));
  if (withPrices)
    for (const char* n : {"정상단가", "적용율", "단가"}) boxes_[S(n)]->setText(S("0"));
  ffly_.clear();
  sslag_.clear();
  ggno_.clear();
  ssno_.clear();
}

// Coming back to the number box ends an edit and wipes the entry except for its prices. Whether
// the panel edits again is decided when the box is left.
void yej_input::numberEntered() {
  editing_ = false;
  title_->setText(S("예정 입력"));
  clearBoxes(false);
}

// Decides between new and edit: a number found on the working date fills the boxes and sets
// `editing_`, while an unknown number, or none above 0, leaves the new entry that numberEntered()
// began.
void yej_input::numberLeft() {
  guardedAction(S("yej_input.Text17"), [this] {
    const int code = int(text::leadingNumber(t("Text17").trimmed()));
    if (code <= 0) return;
    QVariantMap row;
    bool found = false;
    QString why;
    if (!data_.읽기(day(), code, &row, &found, &why)) {
      s_.dialogs.stop(S("예정을 읽지 못했습니다.\n") + why, S("확인"));
      return;
    }
    if (!found) return;  // stays a new schedule
    auto v = [&row](const char* f) {
      for (auto it = row.constBegin(); it != row.constEnd(); ++it)
        if (it.key().compare(S(f), Qt::CaseInsensitive) == 0) return it.value();
      return QVariant();
    };
    if (v("ch").toDouble() > 0)
      s_.dialogs.show({S("출하량이 있는것은 수정되지 않습니다. "
                         "예정량만수정가능 확인하고 다시 하세요. "),
                       S("확인"), DialogService::Icon::Stop, DialogService::Buttons::Ok});
    if (s_.g.민수_SONGCHK(v("scode").toString())) boxes_[S("잔량")]->setText(S("0"));
    const std::pair<const char*, const char*> fields[] = {
        {"Text18", "scode"},  {"Text19", "saho"},     {"Text20", "hcode"},     {"Text21", "hyun"},
        {"Text22", "gol"},    {"Text23", "simen"},    {"Text24", "bcode"},     {"Text25", "bhap"},
        {"Text27", "f_time"}, {"Text28", "spc_time"}, {"Text29", "prt"},       {"Text32", "remk"},
        {"Text16", "hon"},    {"Text31", "jagup"},    {"txtHonhwa", "honhwa"}, {"Text39", "order_no"},
        {"Text35", "h_tel"},  {"Text36", "s_hyun"},   {"Text33", "s_tel"},     {"Text34", "s_ger"}};
    for (const auto& [b, f] : fields) boxes_[S(b)]->setText(v(f).toString().trimmed());
    boxes_[S("Text26")]->setText(QString::number(v("ye").toDouble(), 'f', 2));
    boxes_[S("단가")]->setText(moneyText(qRound64(v("d31_pri").toDouble())));
    boxes_[S("적용율")]->setText(QString::number(qRound64(v("dc_pri").toDouble())));
    boxes_[S("정상단가")]->setText(moneyText(qRound64(v("b_ch").toDouble())));
    // The stored unit is matched by its first character. Each text starts with an empty one, so
    // without the test for it a schedule that has no unit would select the last entry; as it is,
    // the list keeps its selection.
    const QString unit = v("danga").toString().trimmed().left(1);
    for (int i = 0; i < unit_->count(); ++i)
      if (unit_->itemText(i).startsWith(unit) && !unit.isEmpty()) unit_->setCurrentIndex(i);
    ggno_ = v("gno").toString();
    ssno_ = v("sno").toString();
    ffly_ = v("fly").toString();
    sslag_ = v("slag").toString();
    s_.dialogs.inform(S("예정 수정 입니다."), S("확인"));
    title_->setText(S("예정 수정"));
    editing_ = true;
    // What the boxes hold now is what the save compares against: only the
    // boxes the operator changes are written.
    loaded_ = columns();
    loadedCode_ = code;
  });
}

// Works out the applied price from normal price, rate and unit and overwrites the price box. A
// price typed there afterwards stands until the rate box is left again or a schedule is loaded.
void yej_input::rateLeft() {
  const long long price =
      예정판::적용단가(money(t("정상단가")), money(t("적용율")), 예정판::단위값(unit_->currentText()));
  boxes_[S("단가")]->setText(moneyText(price));
}

void yej_input::islandLeft() {
  // An island delivery's note: only its figures can be typed over.
  QLineEdit* note = boxes_[S("Text31")];
  const bool island = t("Text16").trimmed() == QLatin1String("1");
  // The mask has to change before the text is set, because a line edit fits a new text to the mask
  // in force. A null mask lifts the restriction.
  note->setInputMask(island ? 예정판::kIslandMask : QString());
  note->setText(예정판::도서비고(t("Text16")));
}

void yej_input::classChosen(int index) {
  const QString word = class_->itemText(index);
  // Only the private class drops the remaining allotment: a negotiated (수의)
  // customer's orders are capped as well.
  if (word.contains(S("민수"))) boxes_[S("잔량")]->setText(S("0"));
}

void yej_input::volumeLeft() {
  guardedAction(S("yej_input.Text26"), [this] {
    const QString scode = t("Text18").trimmed();
    const bool publicOrder = scode.startsWith(s_.g.MG_관수) || scode.startsWith(s_.g.MG_수의);
    QString remaining = t("잔량");
    remaining.remove(u',');
    if (!publicOrder || remaining.trimmed().toDouble() <= 0) return;
    QString why;
    const auto b = data_.배정읽기(day(), text::leadingNumber(t("Text39").trimmed()), &why);
    if (!b) {
      s_.dialogs.stop(S("주문 배정량을 읽지 못했습니다.\n") + why, S("확인"));
      return;
    }
    s_.dialogs.show({예정판::배정문구(*b), S("확인"), DialogService::Icon::Question, DialogService::Buttons::Ok});
    const double cap = b->상한();
    // A volume equal to the cap passes. With a cap of 120 a typed 150.5 is replaced by "120.00",
    // while 120 or less stays as typed.
    if (t("Text26").trimmed().toDouble() > cap) {
      s_.dialogs.show({예정판::초과문구(cap), S("확인"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
      boxes_[S("Text26")]->setText(QString::number(cap, 'f', 2));
    }
  });
}

void yej_input::mixLeft() {
  guardedAction(S("yej_input.Text24"), [this] {
    const QString typed = t("Text24").trimmed();
    const QString handle = DataRouter::route(DataRouter::Table::Primary, S("pdmx140"));
    const QVariantMap pat{{S("pat"), s_.connections.dialect(handle).likeContains(typed)}};
    const QString c = S("t_yej_mix");
    // An empty box lists the whole table, a text with a hyphen is searched in the mix name and
    // other text in the code: "25-24" looks in d14_name, "2524" in d14_code.
    const 처리결과 r =
        typed.isEmpty()
            ? s_.router.데이타처리("d14_code, d14_name, d14_minsu0", "pdmx140", "", OrderBy("d14_code"), c, S("R"))
        : typed.contains(u'-')
            ? s_.router.데이타처리("d14_code, d14_name, d14_minsu0", "pdmx140", "d14_name LIKE ?pat ESCAPE '\\'",
                                   OrderBy("d14_code"), c, S("R"), pat)
            : s_.router.데이타처리("d14_code, d14_name, d14_minsu0", "pdmx140", "d14_code LIKE ?pat ESCAPE '\\'",
                                   OrderBy("d14_code"), c, S("R"), pat);
    if (!r) {
      s_.dialogs.stop(출하예정조회::kReadFailed, S("확인"));
      return;
    }
    const Cursor rows = *s_.cursors.get(c);
    s_.cursors.drop(c);
    목록모양 shape;
    shape.제목 = S(" > 배합 자료  < ");
    shape.열 = {column(" 배합코드", 10, "d14_code"), column(" 배합명 ", 20, "d14_name"),
                column(" 민수단가(1)", 10, "d14_minsu0")};
    const int chosen = picks_.pick(shape, rows, 0);
    // Leaving the list without a choice empties code and name together, so a typed code does not
    // stay beside the name of another mix.
    boxes_[S("Text24")]->setText(chosen >= 0 ? rows.value(chosen, S("d14_code")).toString().trimmed() : QString());
    boxes_[S("Text25")]->setText(chosen >= 0 ? rows.value(chosen, S("d14_name")).toString().trimmed() : QString());
    // The private price is put in only while the applied price is 0, so a schedule that is already
    // priced keeps its normal price. The applied price itself waits for rateLeft().
    if (chosen >= 0 && money(t("단가")) == 0)
      boxes_[S("정상단가")]->setText(moneyText(qRound64(rows.value(chosen, S("d14_minsu0")).toDouble())));
  });
}

void yej_input::customerLookup() {
  guardedAction(S("yej_input.Text19"), [this] {
    PanelBoxes boxes(boxes_);
    출하예정조회(s_.router, picks_, s_.dialogs, s_.g, s_.dspch).출하예정입력(boxes, S("ger"), S("dspch"), {});
  });
}

void yej_input::siteLookup() {
  guardedAction(S("yej_input.Text21"), [this] {
    PanelBoxes boxes(boxes_);
    출하예정조회(s_.router, picks_, s_.dialogs, s_.g, s_.dspch)
        .출하예정입력(boxes, S("hyun"), S("dspch"), t("Text18").trimmed());
  });
}

void yej_input::materialPicker(bool cement) {
  guardedAction(S("yej_input.material"), [this, cement] {
    const QString form = cement ? S("siment") : S("gol");
    if (!formAvailable(s_.forms, form)) return;
    QLineEdit* b = boxes_[cement ? S("Text23") : S("Text22")];
    s_.g.HEAD = 5;
    s_.g.look_code = b->text();
    s_.g.isediting = false;
    // The closure runs when the picker is done and holds raw pointers to the panel and its box, so
    // the panel must still exist then. Without a current row in the cursor the box keeps its text.
    openRegisteredForm(*s_.forms, {form, window(), s_.dspch, [this, b, cement, form] {
                                     // The picker leaves its choice as the current row of its
                                     // cursor.
                                     const auto rows = s_.cursors.get(form);
                                     if (rows && !rows->eof())
                                       b->setText(rows->value(cement ? S("siment") : S("gol")).toString().trimmed());
                                   }});
  });
}

// The same conversion serves the snapshot in numberLeft() and the save, so an untouched box gives
// equal values in both maps: a volume of "12.50" is 12.5 each time. A change of format here
// therefore reaches both sides.
QVariantMap yej_input::columns() const {
  QString ye = t("Text26");
  const QString unit = unit_->currentText();
  // The class contributes the part after its first "=", so an entry "A=B" gives "B" and an entry
  // without that sign gives an empty text.
  return {{S("scode"), t("Text18")},
          {S("saho"), t("Text19")},
          {S("hcode"), t("Text20")},
          {S("hyun"), t("Text21")},
          {S("gol"), t("Text22")},
          {S("simen"), t("Text23")},
          {S("bcode"), t("Text24")},
          {S("bhap"), t("Text25")},
          {S("ye"), ye.trimmed().toDouble()},
          {S("f_time"), t("Text27")},
          {S("spc_time"), t("Text28")},
          {S("prt"), int(text::leadingNumber(t("Text29").trimmed()))},
          {S("order_no"), t("Text39")},
          {S("h_tel"), t("Text35")},
          {S("s_hyun"), t("Text36")},
          {S("honhwa"), t("txtHonhwa")},
          {S("hon"), int(text::leadingNumber(t("Text16").trimmed()))},
          {S("jagup"), t("Text31")},
          {S("d31_pri"), double(money(t("단가")))},
          {S("dc_pri"), double(money(t("적용율")))},
          {S("danga"), unit},
          {S("remk"), t("Text32").trimmed()},
          {S("mg"), class_->currentText().section(u'=', 1, 1)}};
}

void yej_input::save() {
  guardedAction(S("yej_input.등록"), [this] {
    const QDate d = day();
    if (const QString no = data_.쓰기거절(d); !no.isEmpty()) {
      s_.dialogs.stop(no, S("확인"));
      return;
    }
    if (!s_.dialogs.yes(editing_ ? S("수정 등록 합니까?") : S("예정 등록 합니까?"), S("아니오 예"))) return;
    const int code = int(text::leadingNumber(t("Text17").trimmed()));
    // The values from load time go along only if the number is still the one they were read for;
    // otherwise an empty map takes their place. A new schedule is sent without a number, so the
    // one shown in Text17 is no more than a forecast.
    const 쓰기결과 r = editing_ ? data_.수정(d, code, code == loadedCode_ ? loaded_ : QVariantMap(), columns())
                                : data_.신규(d, columns());
    // On failure the entry and the mode stay, so the operator can correct and try again. If the
    // schedule was changed elsewhere, the host also reloads the day.
    if (!r.ok()) {
      s_.dialogs.stop(r.메시지 + (r.오류.isEmpty() ? QString() : S("\n") + r.오류), S("확인"));
      if (r.메시지 == 예정문구::다른곳수정) host_.tot_yejung();
      return;
    }
    clearBoxes(true);
    editing_ = false;
    title_->setText(S("예정 입력"));
    host_.tot_yejung();
    if (s_.dialogs.yes(S("예정 작업을 계속합니까?"), S("아니오 예"))) {
      QString why;
      if (const auto next = data_.다음번호(d, &why)) boxes_[S("Text17")]->setText(QString::number(*next));
      // Gaining the focus runs numberEntered(), which leaves the number just set in place.
      boxes_[S("Text17")]->setFocus();
      return;
    }
    hide();
    host_.check4_untick();
  });
}

void yej_input::cancel() {
  for (const char* n : {"Text18", "Text19", "Text20", "Text21", "Text22", "Text23", "Text24", "Text25", "Text26",
                        "Text27", "Text28", "Text29", "Text32", "Text33", "Text34", "Text35", "Text36", "txtHonhwa"})
    boxes_[S(n)]->clear();
  hide();
  host_.grid3_refresh();
}

// Focus events are passed on after their action, because the box still has to handle them itself.
// A key or double click that opens a lookup is consumed, so the box does not react to it a second
// time.
bool yej_input::eventFilter(QObject* o, QEvent* e) {
  auto* b = qobject_cast<QLineEdit*>(o);
  if (!b) return QWidget::eventFilter(o, e);
  const QString name = b->objectName();
  if (e->type() == QEvent::FocusIn) {
    if (name == QLatin1String("Text17")) numberEntered();
    if ((name == QLatin1String("Text29") || name == QLatin1String("Text16")) && b->text().trimmed().isEmpty())
      b->setText(S("0"));
  } else if (e->type() == QEvent::FocusOut && leavesTheBox(static_cast<QFocusEvent*>(e)->reason())) {
    if (name == QLatin1String("Text17")) numberLeft();
    if (name == S("적용율")) rateLeft();
    if (name == QLatin1String("Text16")) islandLeft();
    if (name == QLatin1String("Text26")) volumeLeft();
    if (name == QLatin1String("Text24")) mixLeft();
  } else if (e->type() == QEvent::KeyPress || e->type() == QEvent::MouseButtonDblClick) {
    const int key = e->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(e)->key() : -1;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    const bool listAll = key == Qt::Key_F2 || key == Qt::Key_F5 || e->type() == QEvent::MouseButtonDblClick;
    if ((enter || listAll) && (name == QLatin1String("Text18") || name == QLatin1String("Text19"))) {
      customerLookup();
      return true;
    }
    if ((enter || listAll) && (name == QLatin1String("Text20") || name == QLatin1String("Text21"))) {
      siteLookup();
      return true;
    }
    // For aggregate and cement, Enter opens the picker only from an empty box; with a text in it
    // the key goes on to the box. A double click opens it either way.
    const bool picker = (enter && b->text().trimmed().isEmpty()) || e->type() == QEvent::MouseButtonDblClick;
    if (picker && (name == QLatin1String("Text22") || name == QLatin1String("Text23"))) {
      materialPicker(name == QLatin1String("Text23"));
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}
