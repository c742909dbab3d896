#pragma once
// The form `이전작업`: the range boxes and the buttons that copy the own tables
// to the backup server (shown only with "test.txt" or "pdmx.txt"). The copies
// themselves are 백업전송's.

#include <QDialog>
#include <functional>
#include <map>
#include <memory>

#include "office/legacy/backup_transfer.h"

class QDateEdit;
class QPushButton;
struct Station;

class BackupTransferForm final : public QDialog {
  Q_OBJECT
 public:
  // openBackup: how the backup server's databases open; empty for the
  // connections of the station's connections.ini.
  BackupTransferForm(Station& station, QWidget* parent = nullptr,
                     std::function<bool(bool sales, QString*)> openBackup = {});
  ~BackupTransferForm() override;

  QDateEdit* firstDate() const { return first_; }
  QDateEdit* lastDate() const { return last_; }
  // A button by its caption (the group button included); null when missing.
  QPushButton* button(const QString& caption) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  Station& s_;
  std::unique_ptr<백업전송> transfer_;
  QDateEdit* first_ = nullptr;
  QDateEdit* last_ = nullptr;
  std::map<QString, QPushButton*> buttons_;
};

// Opens the backup server's sales or shipping database from the station's
// connections.ini ([backup.sales], [backup.shipping]).
bool openBackupServer(Station& station, bool sales, QString* why);
