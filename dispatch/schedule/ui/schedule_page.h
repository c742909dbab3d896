#pragma once
// Page "예정관리" of the dispatch console: the schedule entry boxes with their
// lookups and edit mode, the buttons 예정등록 and 예정수정 (and the hidden
// 예정삭제 and 배합), the filter 전체예정조회/진행중인예정조회, the schedule
// grid `Grid3` and its status group. The console places this widget on its
// page and hands it the day's schedules; the page's logic is 예정관리.

#include <QWidget>
#include <functional>
#include <map>
#include <memory>

#include "dispatch/schedule/schedule_page_logic.h"
#include "tickets/status/ticket_status.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ScheduleGridView;
struct Station;

class SchedulePage final : public QWidget {
  Q_OBJECT
 public:
  struct Services {
    PickList* pickList = nullptr;                  // pick-list windows unless given
    생산입력대상* panel = nullptr;                 // the production-entry panel the pick fills
    TicketStatusActions* statusActions = nullptr;  // the ticket view's reprint
    // The day's schedule list read by grid2_ini; the shipping database's rows of
    // the date unless given (the console gives the legacy rows on cut-over dates).
    std::function<bool(const QDate& day, Cursor* out, QString* error)> dayRows;
    std::function<void(int code)> showScheduleTickets;  // the list "예정별 송장발행내역"
    std::function<void(int code)> openTicketView;       // `CAR_DISP`; openCarDisp unless given
  };

  SchedulePage(Station& station, Services services, QWidget* parent = nullptr);
  ~SchedulePage() override;

  // The console's day load hands the day's schedule list (`rye_disp`) here.
  void bindDay(const Cursor& rye_disp);

  예정관리& logic() { return *logic_; }
  ScheduleGridView* grid() const { return grid_; }
  QLineEdit* box(예정입력상자::칸 b) const;
  QPushButton* registerButton() const { return command3_; }
  QPushButton* modifyButton() const { return command1_; }
  QPushButton* hiddenDeleteButton() const { return command2_; }
  QPushButton* mixUploadButton() const { return command4_; }
  QCheckBox* editModeBox() const { return editMode_; }
  QCheckBox* inProgressBox() const { return check1_; }
  QGroupBox* statusGroup() const { return group_; }
  QPushButton* statusButton(const QString& caption) const;

  // What the page's logic reads and sets through 예정입력상자 and 예정화면.
  using 칸 = 예정입력상자::칸;
  QString boxText(칸 b) const;
  void setBoxText(칸 b, const QString& text);
  void focusBox(칸 b);
  bool editMode() const;
  void reloadDay();  // `tot_yejung` of the console, then this grid
  void grid2_ini();  // the schedule list read again and bound
  void placeOn(int code);
  void focusGrid();
  std::optional<예정> currentSchedule() const;
  void showCounters(bool shown);
  void showStatusGroup(bool shown);
  // The grid's two heights ("예정화면크기조절"): the tall one hides the entry
  // area, and the page keeps its size either way.
  static constexpr int kShortGrid = 290;
  static constexpr int kTallGrid = 435;
  void setGridHeight(int pixels);
  QWidget* entryArea() const { return entryArea_; }
  void showScheduleTickets(int code);
  void openTicketView(int code);

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void build();
  void showDay(const Cursor& rows);
  void run(const std::function<void()>& body);

  Station& st_;
  Services services_;
  std::unique_ptr<PickList> ownPickList_;
  std::unique_ptr<예정입력상자> boxesAdapter_;
  std::unique_ptr<예정화면> screenAdapter_;
  std::unique_ptr<예정관리> logic_;
  std::map<int, QLineEdit*> boxes_;
  QCheckBox* editMode_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* command3_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command4_ = nullptr;
  QLabel* shippedLabel_ = nullptr;
  QLabel* tripsLabel_ = nullptr;
  QGroupBox* mingwan_ = nullptr;
  QGroupBox* group_ = nullptr;
  QWidget* entryArea_ = nullptr;
  ScheduleGridView* grid_ = nullptr;
  int binds_ = 0;
};
