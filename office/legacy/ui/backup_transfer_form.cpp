/*
 * Builds the dialog that sends a date range to the backup server and supplies the function that
 * opens that server. The constructor creates the transfer object first, then the two date boxes,
 * then, if the station's folder allows it, one button per transfer plus a button for the whole
 * group. A click passes the dates shown at that moment to the transfer object, which calls the
 * opener when it needs a backup database.
 */
#include "office/legacy/ui/backup_transfer_form.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/station.h"
#include "app/ui/start/action_guard.h"

#define S QStringLiteral

// Fails at three points: unreadable settings, no entry for the role, or a connection that does not
// open. The opener is a local object, so it serves this one call.
bool openBackupServer(Station& s, bool sales, QString* why) {
  ServerSettings settings;
  if (!settings.load(s.folder, why)) return false;
  const auto spec = settings.backupServer(sales ? DbRole::Sales : DbRole::Shipping);
  if (!spec) {
    *why = sales ? S("connections.ini names no [backup.sales]") : S("connections.ini names no [backup.shipping]");
    return false;
  }
  QtDatabaseOpener opener;
  return openToolConnection(*spec, s.connections, opener, why);
}

BackupTransferForm::BackupTransferForm(Station& station, QWidget* parent,
                                       std::function<bool(bool, QString*)> openBackup)
    : QDialog(parent), s_(station) {
  setObjectName(S("이전작업"));
  setWindowTitle(백업문구::제목);
  setModal(true);
  // A caller's own opener takes precedence; without one the station's settings decide.
  if (!openBackup) openBackup = [this](bool sales, QString* why) { return openBackupServer(s_, sales, why); };
  transfer_ = std::make_unique<백업전송>(
      백업전송::환경{s_.connections, s_.g, s_.dialogs, &s_.log, std::move(openBackup)});

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel(백업문구::안내, this));
  auto* range = new QHBoxLayout;
  range->addWidget(new QLabel(S("작업일자 :"), this));
  const QDate today = s_.clock.today();
  for (QDateEdit** box : {&first_, &last_}) {
    *box = new QDateEdit(today, this);
    (*box)->setDisplayFormat(S("yyyy.MM.dd"));
    (*box)->setCalendarPopup(true);
  }
  first_->setObjectName(S("D1"));
  last_->setObjectName(S("D2"));
  range->addWidget(first_);
  range->addWidget(new QLabel(S("~"), this));
  range->addWidget(last_);
  range->addStretch();
  layout->addLayout(range);
  // Leaving the first box gives the second its date.
  first_->installEventFilter(this);

  // When this is false no button is made, `buttons_` stays empty and `button()` returns null for
  // any caption.
  if (백업전송::보임(s_.folder)) {
    auto* grid = new QGridLayout;
    int i = 0;
    for (const 백업단추& b : 백업전송::단추들()) {
      auto* button = new QPushButton(b.글, this);
      buttons_[b.글] = button;
      // Four buttons to a row: the sixth, i = 5, lands in row 1, column 1, both counted from 0.
      grid->addWidget(button, i / 4, i % 4);
      ++i;
      // The click handler outlives the loop, so it keeps its own copy of the caption.
      const QString caption = b.글;
      connect(button, &QPushButton::clicked, this, [this, caption] {
        guardedAction(S("이전작업.") + caption, [&] { transfer_->실행(caption, first_->date(), last_->date()); });
      });
    }
    layout->addLayout(grid);
    auto* all = new QPushButton(백업문구::일괄, this);
    buttons_[백업문구::일괄] = all;
    layout->addWidget(all);
    connect(all, &QPushButton::clicked, this, [this] {
      guardedAction(S("이전작업.일괄"), [&] { transfer_->일괄실행(first_->date(), last_->date()); });
    });
  }
}

BackupTransferForm::~BackupTransferForm() = default;

QPushButton* BackupTransferForm::button(const QString& caption) const {
  auto it = buttons_.find(caption);
  return it == buttons_.end() ? nullptr : it->second;
}

bool BackupTransferForm::eventFilter(QObject* watched, QEvent* event) {
  // Each time the focus leaves the first box the end date is overwritten, so a longer range needs
  // the end date entered last.
  if (watched == first_ && event->type() == QEvent::FocusOut) last_->setDate(first_->date());
  return QDialog::eventFilter(watched, event);
}
