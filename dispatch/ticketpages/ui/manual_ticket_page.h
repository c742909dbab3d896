#pragma once
// The console's page "송장수동발행": an editor of the one record of the
// manual-ticket buffer `song3_prt`, box by box, with the lookups of customer
// and site, truck and driver, mix, aggregate, cement and admixture, and the
// button "송장 인쇄" (left click prints, right click edits the layouts).
//
// What a box shows is what the buffer holds: every edit and every pick is
// written at once, and the page never fills the buffer from a ticket or a
// schedule itself; nothing here reaches the stored tickets or schedules.

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "app/ui/controls/widgets/input_boxes.h"
#include "dispatch/ticketpages/manual_ticket_buffer.h"
#include "dispatch/ticketpages/manual_ticket_lookups.h"
#include "dispatch/ticketpages/manual_ticket_print.h"

class Console;
class LayoutPrinter;
struct Station;

class ManualTicketPage : public QWidget {
 public:
  struct Services {
    PickList* picks = nullptr;
    const LayoutPrinter* printer = nullptr;
    수동송장인쇄::Previewer previewer;  // the preview of "미리보기"
    송장양식편집::Editor editor;        // the layout file editor; the text editor unless given
  };

  ManualTicketPage(Station& station, Console& console, Services services, QWidget* parent = nullptr);

  // Entering the page: the boxes show the buffer again and its fly-ash and
  // slag become the page's working values.
  void enter();
  // Shows the buffer's record in the boxes.
  void refresh();

  // The box bound to a buffer field ("scode", "j_cno3", ...), the shipper box
  // "출하자", the admixture code "혼화제코드", the form caption "양식명" and
  // the mortar ratio's "1" ("몰탈1").
  QLineEdit* box(const QString& field) const;
  QCheckBox* previewBox() const { return preview_; }
  QPushButton* printButton() const { return print_; }
  const 수동송장인쇄::작업값& workingValues() const { return work_; }
  // What the last print did.
  수동송장인쇄::출력 lastOutput() const { return lastOutput_; }

  void print();
  void editLayouts();

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  enum class Kind { Text, Integer, Number, Date };
  QLineEdit* add(const QString& field, Kind kind, const QString& pattern, bool latin);
  LookupBox* addLookup(const QString& field, Kind kind, const QString& pattern, bool latin, bool enterOnly,
                       std::function<void(const QString&, int)> run);
  void write(const QString& field, const QVariant& value);
  void formBoxLeft();
  void openMixForm();

  Station& s_;
  Console& console_;
  Services services_;
  수동송장버퍼 buffer_;
  std::unique_ptr<수동송장조회> lookups_;
  std::unique_ptr<수동송장인쇄> printing_;
  std::unique_ptr<송장양식편집> layouts_;
  std::unique_ptr<LayoutFolder> folder_;
  std::map<QString, QLineEdit*> boxes_;
  std::map<QLineEdit*, Kind> kinds_;
  QLineEdit* shipper_ = nullptr;
  QLineEdit* formName_ = nullptr;
  QLineEdit* admixtureCode_ = nullptr;
  QCheckBox* preview_ = nullptr;
  QPushButton* print_ = nullptr;
  수동송장인쇄::작업값 work_;
  수동송장인쇄::출력 lastOutput_ = 수동송장인쇄::출력::없음;
  bool refreshing_ = false;
};
