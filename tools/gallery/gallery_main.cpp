// controls_gallery [--screenshot file.png]: every shared control on one form,
// filled with Korean sample texts. With --screenshot the form grabs itself to
// the file and ends.
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>

#include "app/ui/controls/widgets/grid_tools.h"
#include "app/ui/controls/widgets/input_boxes.h"
#include "app/ui/controls/widgets/period_boxes.h"
#include "app/ui/controls/widgets/pick_list_dialog.h"
#include "app/ui/controls/widgets/working_date_box.h"
#include "app/ui/controls/widgets/yesno_dialog.h"

namespace {

// MyHeader and Mycombobox each need a form to report to. Both handlers are empty, so clicks on
// them change nothing in the gallery.
struct NoHost : 격자폼 {
  void headerclick(const QString&, const QString&) override {}
  void comboclick(int, const QString&, const QString&) override {}
};

// The box starts without a parent and takes content as its child; the caller must put it into a
// layout, which then gives it an owner.
QGroupBox* group(const QString& title, QWidget* content) {
  auto* box = new QGroupBox(title);
  auto* l = new QVBoxLayout(box);
  l->addWidget(content);
  return box;
}

// The gallery has no console: the working-date boxes only need one to talk to.
class GalleryConsole final : public Console {
 public:
  // The setters only store the value and the getters return it, so a control that switches the
  // console or the poll off reads back what it set, though nothing on the form is really disabled.
  void setConsoleEnabled(bool e) override { enabled_ = e; }
  bool consoleEnabled() const override { return enabled_; }
  void tot_yejung() override {}
  void setPollEnabled(bool e) override { poll_ = e; }
  bool pollEnabled() const override { return poll_; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry& e) override { entry_ = e; }
  OrderEntry orderEntry() const override { return entry_; }

 private:
  bool enabled_ = true, poll_ = true;
  OrderEntry entry_;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QFont f(QStringLiteral("NanumGothic"), 10);
  app.setFont(f);
  QString shot;
  // The bound i + 1 < argc guarantees a value after the option. With "--screenshot a.png" argc is
  // 3 and only i = 1 is tested, so argv[2] is the file; an option without a value is ignored, and
  // of several the last wins.
  for (int i = 1; i + 1 < argc; ++i)
    if (QString::fromLocal8Bit(argv[i]) == QLatin1String("--screenshot")) shot = QString::fromLocal8Bit(argv[i + 1]);

  // A fixed moment, so the dates shown do not depend on the day of the run. The clock, globals,
  // console, dialogs and host are declared before the form, so they are destroyed after it and its
  // controls, which were given them.
  ManualClock clock(QDateTime(QDate(2026, 3, 9), QTime(9, 0)));
  Globals g = Globals::forDispatch(clock.today());
  GalleryConsole console;
  HeadlessDialogs dialogs;
  NoHost host;

  QWidget form;
  form.setWindowTitle(QStringLiteral("공용 컨트롤 모음"));
  auto* grid = new QGridLayout(&form);

  // Working-date boxes of both consoles (the office one with its calendar open).
  auto* dates = new QWidget;
  auto* dl = new QFormLayout(dates);
  auto* dispatchDate = new gi_form2::시작일자(g, console, dialogs, clock);
  auto* officeDate = new gi_form2::끝일자(g, console, dialogs, clock);
  dl->addRow(QStringLiteral("지난일자 출하보기"), dispatchDate);
  dl->addRow(QStringLiteral("사무실 작업일자"), officeDate);
  officeDate->toggleCalendar();
  // Spans both rows of the left column, which leaves height for the open calendar beside the two
  // groups on the right.
  grid->addWidget(group(QStringLiteral("작업일자 (출하 / 사무)"), dates), 0, 0, 2, 1);

  // Period, production and sale date boxes; base text boxes.
  auto* period = new QWidget;
  auto* pl = new QFormLayout(period);
  pl->addRow(QStringLiteral("시작일자"), new gi_form::시작일자(g, clock));
  pl->addRow(QStringLiteral("끝일자"), new gi_form::끝일자(g, {}, clock));
  pl->addRow(QStringLiteral("생산일자"), new gi_form::생산일자(g, dialogs, clock));
  pl->addRow(QStringLiteral("판매일자"), new gi_form::판매일자(clock));
  auto* code = new LookupBox;
  code->setText(QStringLiteral("200001"));
  코드칸(code);
  auto* name = new LookupBox;
  name->setText(QStringLiteral("대한건설"));
  이름칸(name);
  pl->addRow(QStringLiteral("거래처코드"), code);
  pl->addRow(QStringLiteral("거래처명"), name);
  auto* base = new gi_form::label1;
  pl->addRow(QStringLiteral("기초 라벨"), base);
  grid->addWidget(group(QStringLiteral("기간 · 생산 · 판매일자, 입력칸"), period), 0, 1);

  // A master grid in pick mode with its title, mode caption, header and combo.
  auto* master = new QWidget;
  auto* ml = new QVBoxLayout(master);
  auto* title = new QLabel(QStringLiteral("거래처 관리"));
  auto* mode = new QLabel(QStringLiteral("선택"));
  auto* table = new QTableView;
  table->setObjectName(QStringLiteral("Grid1"));
  // The table is the model's parent because setModel does not take ownership.
  auto* model = new QStandardItemModel(4, 3, table);
  model->setHorizontalHeaderLabels({QStringLiteral("거래처코드"), QStringLiteral("거래처명"), QStringLiteral("상태")});
  const char* rows[][2] = {{"100010", "민국산업"}, {"200001", "대한건설"}, {"200002", "가나토건"}, {"300005", "개인 김씨"}};
  // Only columns 0 and 1 get items. Column 2 stays empty, and its cell in row 0 is covered by the
  // combo box below.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 2; ++c) model->setItem(r, c, new QStandardItem(QString::fromUtf8(rows[r][c])));
  table->setModel(model);
  table->setHorizontalHeader(new MyHeader(host, table));
  auto* combo = new Mycombobox(host, QStringLiteral("상태"), QStringLiteral("Grid1"));
  combo->addItems({QStringLiteral("대기"), QStringLiteral("출근"), QStringLiteral("퇴근")});
  // Needs the model to be set already, since the cell is addressed by one of its indexes. The view
  // takes ownership of the combo.
  table->setIndexWidget(model->index(0, 2), combo);
  // Row 1 is customer 200001, so the grid has a current row before grid_color is called.
  table->setCurrentIndex(model->index(1, 0));
  ml->addWidget(title);
  ml->addWidget(mode);
  ml->addWidget(table);
  // Bundles the three widgets that grid_color works on. The table already has its model, header
  // and current row, and isediting is cleared in g before the call receives it.
  목록폼 mf{title, mode, table};
  g.isediting = false;
  grid_color(2, mf, g, QStringLiteral("GER"));
  grid->addWidget(group(QStringLiteral("grid_color (선택 모드) · MyHeader · Mycombobox"), master), 1, 1);

  // The pick list and the choice dialog, embedded as child widgets.
  Cursor hits({QStringLiteral("코드"), QStringLiteral("명칭")});
  // The field names of the records must match those in the columns of shape below: "코드" is the
  // field, while "코 드" is only the heading.
  hits.appendRecord({{QStringLiteral("코드"), QStringLiteral("0001")}, {QStringLiteral("명칭"), QStringLiteral("강남 아파트 현장")}});
  hits.appendRecord({{QStringLiteral("코드"), QStringLiteral("0002")}, {QStringLiteral("명칭"), QStringLiteral("분당 50%할인 현장")}});
  hits.appendRecord({{QStringLiteral("코드"), QStringLiteral("0003")}, {QStringLiteral("명칭"), QStringLiteral("판교 물류센터")}});
  목록모양 shape{QStringLiteral(" 검 색  결  과   "),
             {{QStringLiteral("코 드"), 10, QStringLiteral("코드"), {}}, {QStringLiteral(" 검색명칭 "), 35, QStringLiteral("명칭"), {}}},
             0, 10, 0, 50};
  auto* pick = new PickListDialog(shape, hits, 1, nullptr);
  // A QDialog is a window by type; Qt::Widget makes it an ordinary child that the group box can
  // lay out. Neither dialog is run with exec(), so none waits for an answer.
  pick->setWindowFlags(Qt::Widget);
  pick->setMinimumSize(420, 150);
  grid->addWidget(group(QStringLiteral("검색 목록 (serch)"), pick), 2, 0);
  auto* choice = new YesNoDialog(QStringLiteral("자료를 저장 할까요?"), QStringLiteral("확인"), 3, 6,
                                 QStringLiteral("a,b,저장  취소  다시  "), 1);
  choice->setWindowFlags(Qt::Widget);
  grid->addWidget(group(QStringLiteral("yesno 선택 대화상자"), choice), 2, 1);

  form.resize(1180, 860);
  form.show();
  if (!shot.isEmpty()) {
    // The timer fires only once app.exec() runs, which gives the form 300 ms to be laid out and
    // painted. Capturing by reference holds because main's locals live until exec() returns.
    QTimer::singleShot(300, &form, [&] {
      // grab() renders the form itself, not the screen, so windows lying over it do not matter.
      // save() picks the format from the file's extension, and a failure ends the program with
      // status 1.
      const bool ok = form.grab().save(shot);
      app.exit(ok ? 0 : 1);
    });
  }
  return app.exec();
}
