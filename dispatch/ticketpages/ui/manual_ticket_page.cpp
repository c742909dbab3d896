/*
 * Lets the operator fill in and print a ticket by hand, with the local print buffer as the single
 * source of its values. Typing in a field's box writes that field to the buffer at once; a lookup
 * works on the buffer and refresh() then redraws the boxes from it. Printing reads the buffer too,
 * together with the fly and slag values in work_, which have no box here. The shipper, the form
 * name and the admixture code stand outside the field map and are handled separately. enter()
 * reloads both the boxes and work_.
 */
#include "dispatch/ticketpages/ui/manual_ticket_page.h"

#include <QEvent>
#include <QGridLayout>
#include <QMouseEvent>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

#include "app/core/console.h"
#include "app/core/dates.h"
#include "app/print/layout_folder.h"
#include "app/print/layout_printer.h"
#include "app/station.h"
#include "app/ui/start/action_guard.h"
#include "app/ui/start/form_opener.h"
#include "dispatch/ticketpages/ui/layout_text_editor.h"

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

constexpr int kEnter = 13;  // the lookup boxes' key code of Enter

QLabel* caption(const char* text, QWidget* parent) { return new QLabel(S(text), parent); }

}  // namespace

ManualTicketPage::ManualTicketPage(Station& station, Console& console, Services services, QWidget* parent)
    : QWidget(parent), s_(station), console_(console), services_(std::move(services)), buffer_(station.local) {
  setObjectName(S("송장수동발행page"));
  // The picks and the printer are dereferenced here and must be set by the caller; the editor
  // alone has a fallback below.
  lookups_ = std::make_unique<수동송장조회>(s_.router, *services_.picks, s_.dialogs, buffer_);
  printing_ = std::make_unique<수동송장인쇄>(s_, *services_.printer, services_.previewer);
  folder_ = std::make_unique<LayoutFolder>(s_.folder);
  // The fallback must be in place before layouts_ is given the editor on the next line.
  if (!services_.editor) services_.editor = [this](const QString& path) { return editLayoutFile(path, this); };
  layouts_ = std::make_unique<송장양식편집>(s_, *folder_, services_.editor);

  using K = 수동송장조회::거래처칸;
  // Builds the handler for one of the four customer and site boxes; `box` tells the lookup which
  // of them the text came from. The redraw afterwards shows what the lookup put into the buffer.
  auto pairs = [this](K box) {
    return [this, box](const QString& text, int) {
      guardedAction(S("송장수동발행.거래처"), [&] {
        lookups_->거래처현장(box, text);
        refresh();
      });
    };
  };
  auto grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  int row = 0;
  // The caption goes into `col` and the widget into the column after it, over `span` columns:
  // column 2 with span 3 puts the box in columns 3 to 5. `row` is captured by reference, so each
  // ++row moves the calls that follow. A null caption leaves its column free.
  auto place = [&](const char* text, QWidget* w, int col, int span = 1) {
    if (text) grid->addWidget(caption(text, this), row, col);
    grid->addWidget(w, row, col + 1, 1, span);
  };

  // Ticket head.
  place("일    자", add(S("date"), Kind::Date, {}, true), 0);
  place("송장번호", add(S("cono"), Kind::Integer, S("[0-9]{0,4}"), true), 2);
  place("예정번호", add(S("code"), Kind::Integer, S("[0-9]{0,2}"), true), 4);
  ++row;
  place("출하시간", add(S("time"), Kind::Text, S("[0-9]{0,4}"), true), 0);
  QLineEdit* bno = add(S("bno"), Kind::Text, S("[0-9]?"), true);
  bno->setToolTip(S("1: 일반송장        3:몰탈송장 "));
  place("송장구분", bno, 2);
  QLineEdit* prt = add(S("prt"), Kind::Integer, S("[0-9]?"), true);
  prt->setToolTip(S("(자사 송장 : 0      타사송장 : 1)"));
  place("송장종류", prt, 4);
  formName_ = new QLineEdit(this);
  formName_->setObjectName(S("양식명"));
  formName_->setReadOnly(true);
  grid->addWidget(formName_, row, 6);
  // The form number is settled when the box is left, not while it is being typed, so a box emptied
  // for a moment is not filled again under the operator's hands.
  connect(prt, &QLineEdit::editingFinished, this,
          [this] { guardedAction(S("송장수동발행.송장종류"), [this] { formBoxLeft(); }); });
  ++row;
  shipper_ = new gi_form::text(this);
  shipper_->setObjectName(S("출하자"));
  이름칸(shipper_);
  // The shipper has its own read and write calls on the buffer, so this box is not in boxes_ and
  // refresh() sets it apart from the loop.
  connect(shipper_, &QLineEdit::textEdited, this, [this](const QString& t) {
    guardedAction(S("송장수동발행.출하자"), [&] {
      QString why;
      if (!buffer_.출하자쓰기(t, &why)) s_.dialogs.stop(why);
    });
  });
  place("출하자", shipper_, 0);

  // Customer and site: typing in a name empties its code.
  ++row;
  place("거래처코드", addLookup(S("scode"), Kind::Text, {}, true, false, pairs(K::거래처코드)), 0);
  place("거래처명", addLookup(S("saho"), Kind::Text, {}, false, false, pairs(K::거래처명)), 2, 3);
  ++row;
  place("현장코드", addLookup(S("hcode"), Kind::Text, {}, true, false, pairs(K::현장코드)), 0);
  LookupBox* hyun = addLookup(S("hyun"), Kind::Text, {}, false, false, pairs(K::현장명));
  place("현장명", hyun, 2, 3);
  // Runs after both boxes of each pair exist, as it looks them up in the map. clear() does not
  // emit textEdited, so the empty code has to be written to the buffer explicitly. A name set by
  // refresh() does not emit it either, so a lookup's code survives the redraw.
  for (const auto& [name, code] : {std::pair{S("saho"), S("scode")}, std::pair{S("hyun"), S("hcode")}}) {
    QLineEdit* codeBox = boxes_[code];
    connect(boxes_[name], &QLineEdit::textEdited, this, [this, codeBox, code = code] {
      codeBox->clear();
      write(code, S(""));
    });
  }

  // Truck, driver, loads and the previous truck.
  auto trucks = [this](bool previous, bool byDriver) {
    return [this, previous, byDriver](const QString& text, int) {
      guardedAction(S("송장수동발행.차량"), [&] {
        if (byDriver)
          lookups_->기사(text, previous);
        else
          lookups_->차량(text, previous);
        refresh();
      });
    };
  };
  ++row;
  place("차 번 호", addLookup(S("cno"), Kind::Text, S(".{0,4}"), true, true, trucks(false, false)), 0);
  QLineEdit* carnum = add(S("carnum"), Kind::Text, {}, true);
  carnum->setToolTip(S("차번호 앞에 인쇄되는 번호판 글자"));
  place("차량앞번호", carnum, 2);
  place("기사명", addLookup(S("name"), Kind::Text, {}, false, true, trucks(false, true)), 4);
  ++row;
  place("차대수", add(S("nuge1"), Kind::Integer, S("[0-9]{0,4}"), true), 0);
  place("출 하 량", add(S("lube"), Kind::Number, S("[0-9]{0,4}(\\.[0-9]{0,2})?"), true), 2);
  place("출하누계", add(S("nuge2"), Kind::Number, S("[0-9]{0,4}(\\.[0-9]{0,2})?"), true), 4);
  ++row;
  place("전차 번호", addLookup(S("j_cno3"), Kind::Text, S(".{0,4}"), true, true, trucks(true, false)), 0);
  place("기사명", addLookup(S("j_name3"), Kind::Text, {}, false, true, trucks(true, true)), 2);

  // Mix and mortar.
  auto mixes = [this](bool byCode) {
    return [this, byCode](const QString& text, int) {
      guardedAction(S("송장수동발행.배합"), [&] {
        lookups_->배합(byCode, text);
        refresh();
      });
    };
  };
  ++row;
  place("규격코드", addLookup(S("bcode"), Kind::Text, {}, true, false, mixes(true)), 0);
  place("규격명", addLookup(S("bhap"), Kind::Text, {}, false, true, mixes(false)), 2, 3);
  ++row;
  auto* one = new QLineEdit(S("1"), this);
  one->setObjectName(S("몰탈1"));
  one->setReadOnly(true);
  one->setMaximumWidth(24);
  auto* ratio = new QWidget(this);
  auto* ratioRow = new QHBoxLayout(ratio);
  ratioRow->setContentsMargins(0, 0, 0, 0);
  QLineEdit* moltal = add(S("moltal"), Kind::Text, S("[0-9]?"), true);
  moltal->setMaximumWidth(30);
  // The filter opens the mix form on a double-click in the ratio box.
  moltal->installEventFilter(this);
  ratioRow->addWidget(one);
  ratioRow->addWidget(new QLabel(S(":"), ratio));
  ratioRow->addWidget(moltal);
  ratioRow->addStretch(1);
  place("몰탈비율", ratio, 0);
  QLineEdit* mbhap = add(S("m_bhap"), Kind::Text, {}, true);
  QLineEdit* mbcode = add(S("m_bcode"), Kind::Text, {}, true);
  // The mortar mix is read-only here; its two boxes change only when refresh() redraws them from
  // the buffer.
  mbhap->setReadOnly(true);
  mbcode->setReadOnly(true);
  place("몰탈규격", mbhap, 2);
  grid->addWidget(mbcode, row, 4);
  place("몰탈량", add(S("mollube"), Kind::Number, S("[0-9](\\.[0-9]{0,2})?"), true), 5);

  // Materials.
  auto aggregates = [this](const QString&, int) {
    guardedAction(S("송장수동발행.골재"), [this] {
      lookups_->골재();
      refresh();
    });
  };
  auto cements = [this](bool fromCode) {
    return [this, fromCode](const QString&, int) {
      guardedAction(S("송장수동발행.시멘트"), [&] {
        // Fly and slag of the picked cement go to work_ for the printing. A lookup that ends
        // without a pick leaves the earlier values standing.
        if (auto picked = lookups_->시멘트(fromCode)) {
          work_.fly = picked->fly;
          work_.slag = picked->slag;
        }
        refresh();
      });
    };
  };
  auto admixtures = [this](const QString&, int) {
    guardedAction(S("송장수동발행.혼화제"), [this] {
      // The code is set after refresh() because the redraw does not cover this box. An empty
      // result empties it.
      const QString code = lookups_->혼화제();
      refresh();
      admixtureCode_->setText(code);
    });
  };
  ++row;
  place("골재코드", addLookup(S("gno"), Kind::Text, S(".{0,2}"), true, true, aggregates), 0);
  place("골재명", addLookup(S("gol"), Kind::Text, {}, false, true, aggregates), 2, 3);
  ++row;
  place("시멘트명", addLookup(S("simen"), Kind::Text, {}, false, true, cements(false)), 0);
  place(nullptr, addLookup(S("sno"), Kind::Text, S(".{0,2}"), true, true, cements(true)), 2);
  ++row;
  place("혼화제명", addLookup(S("honhwa"), Kind::Text, {}, false, true, admixtures), 0);
  // Made directly instead of through addLookup, so typing here writes no buffer field; the text
  // counts only as the start of a lookup on Enter.
  auto* code = new LookupBox(this);
  code->setObjectName(S("혼화제코드"));
  코드칸(code);
  code->setMaxLength(2);
  code->setHandler([admixtures](const QString& t, int key) {
    if (key == kEnter) admixtures(t, key);
  });
  admixtureCode_ = code;
  place(nullptr, code, 2);
  ++row;
  place("비      고", add(S("remk"), Kind::Text, {}, true), 0, 5);

  // Printing.
  auto* actions = new QHBoxLayout;
  preview_ = new QCheckBox(S("미리보기"), this);
  preview_->setObjectName(S("미리보기"));
  preview_->setChecked(true);
  print_ = new QPushButton(S("송장 인쇄"), this);
  print_->setObjectName(S("송장인쇄"));
  print_->setToolTip(S("오른쪽 단추: 송장 양식 수정"));
  // The filter catches the right button, which clicked() does not report.
  print_->installEventFilter(this);
  connect(print_, &QPushButton::clicked, this, [this] { print(); });
  actions->addStretch(1);
  actions->addWidget(preview_);
  actions->addWidget(print_);

  auto* root = new QVBoxLayout(this);
  root->addLayout(grid);
  root->addLayout(actions);
  root->addStretch(1);
  // Needs all boxes, the shipper and the form name to exist, so it comes after the layout is
  // built.
  refresh();
  work_ = {buffer_.글(S("fly")), buffer_.글(S("slag"))};
}

// Creates a box bound to the buffer field of the same name. Registering it in boxes_ and kinds_ is
// what makes refresh() fill it; the kind decides how typed text is converted for the buffer and
// how the stored value is shown.
QLineEdit* ManualTicketPage::add(const QString& field, Kind kind, const QString& pattern, bool latin) {
  auto* b = new gi_form::text(this);
  b->setObjectName(field);
  if (!pattern.isEmpty())
    b->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QRegularExpression::anchoredPattern(pattern)), b));
  if (kind == Kind::Date) b->setInputMask(S("0000.00.00"));
  latin ? 코드칸(b) : 이름칸(b);
  boxes_[field] = b;
  kinds_[b] = kind;
  connect(b, &QLineEdit::textEdited, this, [this, b, field](const QString& t) {
    if (refreshing_) return;
    const Kind k = kinds_[b];
    if (k == Kind::Date) {
      const QDate d = dates::parse(t);
      // While a date is half typed it does not parse, and the buffer keeps the last valid one.
      if (d.isValid()) write(field, d);
      return;
    }
    // Emptied number boxes write 0, not null, since converting an empty text gives 0; the next
    // refresh() then shows "0", or "0.00" for a decimal field.
    if (k == Kind::Integer) return write(field, t.trimmed().toInt());
    if (k == Kind::Number) return write(field, t.trimmed().toDouble());
    write(field, t);
  });
  return b;
}

// Like add(), but with a lookup handler. Typed text is written as it stands whatever the kind,
// which suits the text fields it is used for; the kind matters here only for the redraw. With
// `enterOnly` the other keys do nothing.
LookupBox* ManualTicketPage::addLookup(const QString& field, Kind kind, const QString& pattern, bool latin,
                                       bool enterOnly, std::function<void(const QString&, int)> run) {
  auto* b = new LookupBox(this);
  b->setObjectName(field);
  if (!pattern.isEmpty())
    b->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QRegularExpression::anchoredPattern(pattern)), b));
  latin ? 코드칸(b) : 이름칸(b);
  boxes_[field] = b;
  kinds_[b] = kind;
  // Enter takes the typed text; where the box also answers F2, F5 and a
  // double-click, they list everything.
  b->setHandler([run = std::move(run), enterOnly](const QString& text, int key) {
    if (key != kEnter && enterOnly) return;
    run(text, key);
  });
  connect(b, &QLineEdit::textEdited, this, [this, field](const QString& t) {
    if (!refreshing_) write(field, t);
  });
  // The code boxes select their text on entry, so typing replaces it.
  if (field == QLatin1String("scode") || field == QLatin1String("hcode") || field == QLatin1String("bcode"))
    b->installEventFilter(this);
  return b;
}

// A failed write is reported and the box keeps the typed text, so box and buffer may differ until
// the next refresh().
void ManualTicketPage::write(const QString& field, const QVariant& value) {
  guardedAction(S("송장수동발행.") + field, [&] {
    QString why;
    if (!buffer_.쓰기(field, value, &why)) s_.dialogs.stop(S("송장 인쇄 버퍼에 쓰지 못했습니다.\n") + why, S("확인"));
  });
}

QLineEdit* ManualTicketPage::box(const QString& field) const {
  if (field == S("출하자")) return shipper_;
  if (field == S("혼화제코드")) return admixtureCode_;
  if (field == S("양식명")) return formName_;
  if (field == S("몰탈1")) return findChild<QLineEdit*>(S("몰탈1"));
  // find() rather than the index operator, which would add a null box under an unknown name and
  // make refresh() trip over it.
  auto it = boxes_.find(field);
  return it == boxes_.end() ? nullptr : it->second;
}

// Redraws the page from one reading of the buffer's record. refreshing_ is set for the whole pass,
// so the edit handlers write nothing back meanwhile.
void ManualTicketPage::refresh() {
  refreshing_ = true;
  const QVariantMap r = buffer_.레코드();
  // The map's own lookup is case-sensitive, so the keys are compared one by one without regard to
  // case. A missing field gives a null value, which shows as an empty box.
  auto value = [&r](const QString& f) {
    for (auto it = r.constBegin(); it != r.constEnd(); ++it)
      if (it.key().compare(f, Qt::CaseInsensitive) == 0) return it.value();
    return QVariant();
  };
  for (const auto& [field, b] : boxes_) {
    const QVariant v = value(field);
    QString t;
    switch (kinds_[b]) {
      case Kind::Date:
        t = v.toDate().isValid() ? dates::text(v.toDate()) : QString();
        break;
      case Kind::Integer:
        t = v.isNull() ? QString() : QString::number(v.toInt());
        break;
      case Kind::Number:
        // Null stays empty while a stored zero is shown: 6 becomes "6.00", 0 becomes "0.00", null
        // a blank box.
        t = v.isNull() ? QString() : QString::number(v.toDouble(), 'f', 2);
        break;
      case Kind::Text:
        t = v.toString().trimmed();
        break;
    }
    // Setting a text moves the cursor and drops the selection and undo history, so a box that
    // already shows the value is left alone.
    if (b->text() != t) b->setText(t);
  }
  shipper_->setText(buffer_.출하자().trimmed());
  formName_->setText(수동송장::양식이름(value(S("prt")).toInt()));
  refreshing_ = false;
}

// For each return to the page: fly and slag are taken from the buffer again, replacing those of an
// earlier cement pick.
void ManualTicketPage::enter() {
  refresh();
  work_ = {buffer_.글(S("fly")), buffer_.글(S("slag"))};
}

// Replaces the typed text by the form number 양식값 makes of it, so box, buffer and form name agree.
// The write is explicit because setText() does not emit textEdited.
void ManualTicketPage::formBoxLeft() {
  QLineEdit* b = boxes_[S("prt")];
  const int prt = 수동송장::양식값(b->text());
  if (b->text() != QString::number(prt)) b->setText(QString::number(prt));
  write(S("prt"), prt);
  formName_->setText(수동송장::양식이름(prt));
}

void ManualTicketPage::print() {
  guardedAction(S("송장수동발행.송장인쇄"), [this] {
    // The check box decides at this moment between preview and paper. The redraw afterwards picks
    // up any change to the buffer.
    printing_->인쇄(buffer_, preview_->isChecked(), work_, &lastOutput_);
    refresh();
  });
}

void ManualTicketPage::editLayouts() {
  guardedAction(S("송장수동발행.양식수정"), [this] { layouts_->편집(); });
}

void ManualTicketPage::openMixForm() {
  guardedAction(S("송장수동발행.몰탈비율"), [this] {
    // Checked before the shared globals are touched, so they keep their values when the form
    // cannot be opened.
    if (!formAvailable(s_.forms, S("bhap"))) return;
    // The mix form opens on the mortar mix "1:" and the ratio digit.
    s_.g.HEAD = 1;
    s_.g.moltal1 = 1;
    // A ratio digit of 3 makes the search text "1:3". The globals must be set before the form
    // opens, since it starts from them.
    s_.g.look_code = S("1:") + buffer_.글(S("moltal")).trimmed();
    openRegisteredForm(*s_.forms, {S("bhap"), window(), &console_, {}});
  });
}

// Serves the print button, the ratio box and the three code boxes. The right press and the
// double-click are consumed by returning true; a focus change is passed on, so the box still
// handles it.
bool ManualTicketPage::eventFilter(QObject* o, QEvent* e) {
  if (o == print_ && e->type() == QEvent::MouseButtonPress &&
      static_cast<QMouseEvent*>(e)->button() == Qt::RightButton) {
    editLayouts();
    return true;
  }
  if (o == boxes_[S("moltal")] && e->type() == QEvent::MouseButtonDblClick) {
    openMixForm();
    return true;
  }
  if (e->type() == QEvent::FocusIn)
    if (auto* b = qobject_cast<QLineEdit*>(o)) QTimer::singleShot(0, b, [b] { b->selectAll(); });
  return QWidget::eventFilter(o, e);
}
