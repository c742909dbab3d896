/*
 * Opens the local store of one work folder and offers the maintenance tools as a column of
 * buttons. The store, the globals and the dialogs are shared, so what one tool leaves there the
 * next one sees. The row insert makes its own server connection for a single call, while the
 * browser, the wait screen and the project form stay open after their slot has returned and delete
 * themselves on closing. Outcomes go to the log pane through note().
 */
#include "tools/maintainer/maintainer_window.h"

#include <QDateTime>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/core/clock.h"
#include "app/db/data_router.h"
#include "app/db/server_connector.h"
#include "app/maintenance/drive_map.h"
#include "app/maintenance/insert_tools.h"
#include "app/maintenance/project_files.h"
#include "app/maintenance/table_browser.h"
#include "app/print/layout_folder.h"
#include "app/ui/browser/desktop_seams.h"
#include "app/ui/browser/program_edit_form.h"
#include "app/ui/browser/table_browser_form.h"
#include "app/ui/browser/wait_screen.h"
#include "tools/maintainer/layout_copy_tool.h"

MaintainerWindow::MaintainerWindow(const QString& workFolder)
    : folder_(workFolder), store_(folder_), g_(Globals::forDispatch(QDate::currentDate())), dialogs_(this) {
  setWindowTitle(QStringLiteral("유지보수 도구 - ") + workFolder);
  QString err;
  // The error is shown and the window is still built, buttons included.
  if (!store_.open(&err)) dialogs_.stop(err);
  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  // Makes one button per call, from top to bottom in the order of the calls. It captures the
  // constructor's locals by reference, so it must not be kept beyond it.
  auto add = [&](const QString& caption, void (MaintainerWindow::*slot)()) {
    auto* b = new QPushButton(caption, central);
    connect(b, &QPushButton::clicked, this, slot);
    layout->addWidget(b);
  };
  add(QStringLiteral("DBF_확인 (테이블 보기)"), &MaintainerWindow::openBrowser);
  add(QStringLiteral("make_sql (현재 자료를 서버 테이블에 입력)"), &MaintainerWindow::insertRow);
  add(QStringLiteral("drive_map (공유 드라이브 확인)"), &MaintainerWindow::mapDrives);
  add(QStringLiteral("Picture (대기 화면)"), &MaintainerWindow::showWaitScreen);
  add(QStringLiteral("EDIT0 (프로젝트 화일)"), &MaintainerWindow::projectFiles);
  add(QStringLiteral("송장인쇄파일_1호기 (SONG30 → SONG10)"), &MaintainerWindow::ticketLayout1);
  add(QStringLiteral("송장인쇄파일_2호기 (SONG30 → SONG20)"), &MaintainerWindow::ticketLayout2);
  // note() writes through log_, so nothing above this line may call it.
  log_ = new QPlainTextEdit(central);
  log_->setReadOnly(true);
  layout->addWidget(log_, 1);
  setCentralWidget(central);
  resize(640, 480);
}

MaintainerWindow::~MaintainerWindow() = default;

void MaintainerWindow::note(const QString& line) {
  log_->appendPlainText(QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss  ")) + line);
}

void MaintainerWindow::openBrowser() {
  auto* browser = new maintenance::TableBrowser(store_, dialogs_, g_, &areas_);
  auto* chooser = new StoreTableChooser(store_, this);
  auto* form = new TableBrowserForm(*browser, *chooser, dialogs_);
  form->setAttribute(Qt::WA_DeleteOnClose);
  // The form works on browser and chooser by reference. destroyed is sent by the QObject base
  // after the form's own destructor has run, so both are still there while the form is torn down.
  connect(form, &QObject::destroyed, this, [browser, chooser]() {
    delete browser;
    delete chooser;
  });
  connect(form, &TableBrowserForm::finished, this, [this]() { note(QStringLiteral("DBF_확인 종료")); });
  form->resize(1000, 640);
  form->show();
  form->start();
}

void MaintainerWindow::insertRow() {
  bool ok = false;
  const QString source = QInputDialog::getItem(this, QStringLiteral("make_sql"), QStringLiteral("원본 테이블"),
                                               maintenance::localTablePaths(store_), 0, false, &ok);
  // Each of the three prompts can be cancelled, and then the method ends before any server is
  // contacted.
  if (!ok || source.isEmpty()) return;
  LocalTable table = store_.table(source);
  // An empty table would give an upper limit of 0, below the lower limit of 1; max() makes the
  // range 1 to 1. With 250 records it is 1 to 250.
  const int recno = QInputDialog::getInt(this, QStringLiteral("make_sql"), QStringLiteral("자료 번호"), 1, 1,
                                         std::max(1, table.count(true)), 1, &ok);
  if (!ok) return;
  QStringList targets;
  for (const auto& t : maintenance::insertTargets()) targets << QString::fromUtf8(t.name);
  const QString target =
      QInputDialog::getItem(this, QStringLiteral("make_sql"), QStringLiteral("서버 테이블"), targets, 0, false, &ok);
  if (!ok) return;

  // The station's own connections, on the server its marker files choose.
  ServerSettings settings;
  QString err;
  if (!settings.load(folder_, &err)) {
    dialogs_.stop(err);
    return;
  }
  // These objects last for this one insert. Each is declared after those passed to it, so it is
  // destroyed before them; keep that order.
  Connections connections;
  QtDatabaseOpener opener;
  ServerConnector connector(folder_, settings, opener, dialogs_, connections, nullptr);
  // The servers' tables are the migrate command's business, not this one's.
  if (!connector.sql_연결()) return;
  CursorStore cursors;
  DataRouter router(connections, cursors);
  maintenance::InsertTools tools(router, store_, SystemClock::instance());
  const maintenance::InsertOutcome out = tools.make_sql(table, recno, target);
  // The last arg() fills %3 and %4 in one pass, so a percent sign in the target name is not taken
  // for a place marker. Record 12 gives "source #12 -> target: column,column".
  note(out.ok() ? QStringLiteral("%1 #%2 -> %3: %4").arg(source).arg(recno).arg(target, out.columns.join(u','))
                : out.message);
  if (!out.ok()) dialogs_.show({out.message, QStringLiteral("make_sql"), DialogService::Icon::Exclamation,
                                DialogService::Buttons::Ok});
}

void MaintainerWindow::mapDrives() {
  QString err;
  // A false return has two meanings: with a text in err it is logged, with an empty err it passes
  // silently. The drive check follows in every case.
  if (maintenance::moveSettingsFilePassword(folder_, &err))
    note(QStringLiteral("config.zel의 비밀번호를 설치 설정으로 옮겼습니다"));
  else if (!err.isEmpty())
    note(err);
  // The drive table is created on first use, before DriveMap is given the store.
  if (!store_.tableExists(maintenance::kDriveTable)) store_.create(maintenance::DriveMap::driveTableDef(), &err);
  maintenance::MountProbe probe;
  maintenance::DriveMap map(store_, folder_, g_, probe);
  const maintenance::DriveMapResult r = map.drive_map();
  // Must follow drive_map(), which was given g_, so that the line shows the values as they stand
  // after the run. The report is added after arg(), so percent signs in it stay as they are.
  note(QStringLiteral("drive_map: sha_d=%1 조회용=%2\n").arg(g_.sha_d, g_.조회용) + r.report());
}

void MaintainerWindow::showWaitScreen() {
  auto* w = new WaitScreen(this, folder_.path(QStringLiteral("../logo.bmp")));
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->show();
}

void MaintainerWindow::projectFiles() {
  auto* form = new ProgramEditForm(g_, this, this);
  // Qt::Window gives the form its own frame although this window is its parent, and the close
  // button hint is taken away.
  form->setWindowFlags(Qt::Window | (form->windowFlags() & ~Qt::WindowCloseButtonHint));
  form->setAttribute(Qt::WA_DeleteOnClose);
  // The helpers live on the stack, so edit0() must be done with them when it returns. The browser
  // it may open through the callback is a separate window and stays.
  connect(form, &ProgramEditForm::kindChosen, this, [this]() {
    QtFileChooser chooser(folder_.root(), this);
    QtDesktopOpener opener;
    maintenance::Edit0 edit(g_, dialogs_, chooser, opener, [this]() { openBrowser(); });
    edit.edit0();
    // Lets this window take input again if it was disabled while the form was in use.
    setEnabled(true);
  });
  form->show();
}

void MaintainerWindow::ticketLayout(int plant) {
  TicketLayoutCopyTool tool(LayoutFolder(folder_), plant, this);
  // The copy already ran in the tool's constructor, so its outcome is logged before exec() blocks
  // until the dialog is closed.
  note(tool.copyError().isEmpty() ? QStringLiteral("%1호기 송장 양식: SONG30 복사").arg(plant) : tool.copyError());
  tool.exec();
}

// add() accepts only slots without arguments, so these two supply the plant number.
void MaintainerWindow::ticketLayout1() { ticketLayout(1); }
void MaintainerWindow::ticketLayout2() { ticketLayout(2); }
