/*
 * Builds the window around one ProcessSession and lends that session to six tab pages.
 * createVantoForm loads the session first and builds the form only if that succeeds, so the pages
 * can read loaded data in their constructors. The form owns the session and the pages keep only
 * references to it. User actions here run inside guardedAction under one name.
 */
#include "process/ui/vanto_form.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/core/dates.h"
#include "app/ui/start/action_guard.h"
#include "process/ui/bands_page.h"
#include "process/ui/plant_room_page.h"
#include "process/ui/print_page.h"
#include "process/ui/tickets_page.h"
#include "process/ui/weighed_page.h"
#include "process/ui/work_conditions_page.h"

VantoForm::VantoForm(std::unique_ptr<process::ProcessSession> session, QWidget* parent)
    : QWidget(parent, Qt::Window), session_(std::move(session)) {
  setObjectName(QStringLiteral("VANTO"));
  setWindowTitle(QStringLiteral("동하중관리(1)"));
  resize(1280, 760);
  // The parameter was moved into session_ and is null by now, so the pages must take their
  // reference from the member.
  process::ProcessSession& s = *session_;

  auto* top = new QHBoxLayout;
  top->addWidget(new QLabel(QStringLiteral("작업 일자")));
  text5_ = new QDateEdit(s.workDate());
  text5_->setObjectName(QStringLiteral("Text5"));
  text5_->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
  text5_->setCalendarPopup(true);
  top->addWidget(text5_);
  auto* todayLabel = new QLabel(QStringLiteral("오 늘"));
  todayLabel->setEnabled(false);
  top->addSpacing(20);
  top->addWidget(todayLabel);
  auto* today = new QLineEdit(dates::text(s.station().clock.today()));
  today->setEnabled(false);
  today->setMaximumWidth(110);
  top->addWidget(today);
  top->addStretch();
  command6_ = new QToolButton;
  command6_->setObjectName(QStringLiteral("Command6"));
  command6_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
  command6_->setIconSize(QSize(32, 32));
  command6_->setToolTip(QStringLiteral("기초자료 관리 나가기!!!"));
  top->addWidget(command6_);
  // The button closes at once; only Esc asks first.
  connect(command6_, &QToolButton::clicked, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { close(); }); });
  // The date counts once the operator leaves the box; each step takes it when it runs.
  connect(text5_, &QDateEdit::editingFinished, this,
          [this] { guardedAction(QStringLiteral("VANTO1"), [this] { session_->setWorkDate(text5_->date()); }); });

  pf_ = new QTabWidget;
  pf_->setObjectName(QStringLiteral("pf"));
  page1_ = new WorkConditionsPage(s, this);
  page2_ = new BandsPage(s);
  page3_ = new TicketsPage(s);
  page4_ = new WeighedPage(s);
  page5_ = new PrintPage(s);
  page6_ = new PlantRoomPage(s);
  pf_->addTab(page1_, QStringLiteral("작업조건"));
  pf_->addTab(page2_, QStringLiteral("표면수/입도율입력"));
  pf_->addTab(page3_, QStringLiteral("송장입력"));
  pf_->addTab(page4_, QStringLiteral("계량값입력"));
  pf_->addTab(page5_, QStringLiteral("인쇄작업"));
  pf_->addTab(page6_, QStringLiteral("출하실배합자료"));
  // Connected after the tabs are added, so adding the first one, which changes the index from -1
  // to 0, does not run it. Index 1 is the second tab, page2_; moving the tabs means changing this
  // number.
  connect(pf_, &QTabWidget::currentChanged, this, [this](int i) {
    guardedAction(QStringLiteral("VANTO1"), [this, i] {
      if (i == 1) page2_->refresh();
    });
  });

  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(pf_);
}

// Members are destroyed before QWidget deletes its children, so session_ is gone when the pages
// go. A page's destructor must not use its session reference.
VantoForm::~VantoForm() = default;

void VantoForm::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape) {
    guardedAction(QStringLiteral("VANTO1"), [this] {
      if (session_->dialogs().yes(QStringLiteral(" 종료하시겠습니까?"), QStringLiteral("종료 확인"))) close();
    });
    // Esc ends here even when the answer is no; other keys go on to QWidget.
    return;
  }
  QWidget::keyPressEvent(e);
}

QWidget* createVantoForm(Station& station, QWidget* parent) {
  auto session = std::make_unique<process::ProcessSession>(station);
  QString refusal;
  if (!session->load(&refusal)) {
    station.dialogs.stop(refusal, QStringLiteral("동하중관리(1)"));
    return nullptr;
  }
  // The form is returned without being shown; that is left to the caller.
  return new VantoForm(std::move(session), parent);
}
