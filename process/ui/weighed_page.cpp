/*
 * Lays out two exclusive choices above a read-only table that starts with no rows. Clicking a
 * choice stores it in the public SIL, then checks the session's P_작업 and shows a reminder unless
 * it is 1.
 */
#include "process/ui/weighed_page.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ui/start/action_guard.h"

WeighedPage::WeighedPage(process::ProcessSession& session) : s_(session) {
  actual_ = new QRadioButton(QStringLiteral("생산(실제인쇄자료)"));
  arbitrary_ = new QRadioButton(QStringLiteral("생산(임의인쇄자료)"));
  actual_->setChecked(true);
  // Both connections below keep their own copy of this lambda, since the local one ends with the
  // constructor. SIL is set before the check, so the choice stands even when the reminder appears.
  auto run = [this](int sil) {
    guardedAction(QStringLiteral("VANTO1"), [this, sil] {
      SIL = sil;
      if (s_.g().P_작업 != 1)
        s_.dialogs().inform(QStringLiteral("자료읽기 작업하세요!!!"), {}, DialogService::Icon::None);
    });
  };
  // clicked comes from the user and not from setChecked above, so the page opens with SIL at its
  // initial 1 and no message.
  connect(actual_, &QRadioButton::clicked, this, [run] { run(1); });
  connect(arbitrary_, &QRadioButton::clicked, this, [run] { run(0); });
  auto* grid = new QTableWidget(0, 11);
  grid->setHorizontalHeaderLabels({QStringLiteral("구분"), QStringLiteral("BNO"), QStringLiteral("시 간"),
                                   QStringLiteral("SNO"), QStringLiteral("규  격"), QStringLiteral("출하량"),
                                   QStringLiteral("차번호"), QStringLiteral("PG1"), QStringLiteral("PG2"),
                                   QStringLiteral("PS1"), QStringLiteral("PS2")});
  grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* total = new QLineEdit;
  total->setReadOnly(true);
  total->setMaximumWidth(100);
  auto* button = new QPushButton(QStringLiteral("계량 데이타 입력"));
  button->setToolTip(QStringLiteral("판넬 계량값 읽기는 이 시스템에 없습니다"));
  auto* top = new QHBoxLayout;
  top->addWidget(actual_);
  top->addWidget(arbitrary_);
  top->addStretch();
  top->addWidget(new QLabel(QStringLiteral("총생산량")));
  top->addWidget(total);
  top->addWidget(button);
  auto* lay = new QVBoxLayout(this);
  lay->addLayout(top);
  lay->addWidget(grid, 1);
}
