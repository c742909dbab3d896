#include "app/ui/start/start_program.h"

#include <QFileInfo>
#include <QIcon>
#include <QPointer>
#include <QStatusBar>

#include "app/startup/error_handler.h"
#include "app/ui/message_box_dialogs.h"
#include "app/ui/start/empty_console.h"
#include "app/ui/start/main_menu.h"
#include "app/ui/start/main_window.h"
#include "app/ui/start/page_setup.h"
#include "app/ui/start/station_application.h"

StartProgram::StartProgram(StationApplication& app, Config config) : app_(app), config_(std::move(config)) {
  DialogService* dialogs = config_.dialogs;
  if (!dialogs) {
    ownDialogs_ = std::make_unique<MessageBoxDialogs>();
    dialogs = ownDialogs_.get();
  }
  DatabaseOpener* opener = config_.opener;
  if (!opener) {
    ownOpener_ = std::make_unique<QtDatabaseOpener>();
    opener = ownOpener_.get();
  }
  const Clock& clock = config_.clock ? *config_.clock : SystemClock::instance();
  Globals g = config_.variant == Variant::Office ? Globals::forOffice(clock.today()) : Globals::forDispatch(clock.today());
  station_ = std::make_unique<Station>(config_.workFolder, std::move(g), clock, *dialogs);
  window_ = std::make_unique<MainWindow>();
  if (auto* boxes = dynamic_cast<MessageBoxDialogs*>(dialogs)) boxes->setParent(window_.get());
  station_->forms = &forms_;
  menu_ = std::make_unique<MainMenu>(*window_, forms_, nullptr);
  menu_->setPageSetup([this] {
    const PageSetupChooser choose = config_.pageSetup ? config_.pageSetup : &PageSetupDialog::choose;
    runPageSetup(station_->folder, station_->dialogs, choose, window_.get());
  });
  sequence_ = std::make_unique<StartSequence>(*station_, *this, *opener);
  // Where no handler is installed (the office station, and the dispatch station
  // before its handler), an unhandled error still ends with a message.
  app_.setUnhandledReport([this](const 실행오류& e) {
    station_->log.editlog(ErrorHandler::logLine(e));
    station_->dialogs.stop(QStringLiteral("처리되지 않은 오류가 발생하여 프로그램을 종료합니다.\n") + e.메시지);
  });
  // A server that goes away and comes back is said on the main window's status line.
  station_->keeper.onStatus = [this](const QString& text) {
    if (window_) window_->statusBar()->showMessage(text);
  };
  // A day's log that cannot be written is said once; the station goes on.
  station_->log.setWarning([this](const QString& what) {
    station_->dialogs.show({what + QStringLiteral("\n기록 없이 계속 작업합니다."), QStringLiteral("로그 확인"),
                            DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  });
}

StartProgram::~StartProgram() {
  // Forms still open over the main window go first, while the console they
  // switch on and the menu they run again on closing are still there.
  QList<QPointer<QWidget>> forms;
  for (QWidget* w : window_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    if (w->isWindow()) forms << w;
  for (const QPointer<QWidget>& w : forms) delete w.data();
  finish();
}

bool StartProgram::start() { return sequence_->start(); }

int StartProgram::exec() {
  const int code = app_.exec();
  finish();
  return code;
}

QStringList StartProgram::finish() {
  if (finished_) return {};
  finished_ = true;
  if (station_->dspch) station_->dspch->closeConsole();
  QStringList closed = sequence_->exitSteps();
  // The dispatch station gives the close box back at the end; the office does not.
  if (station_->g.variant == Variant::Dispatch) window_->setCloseAllowed(true);
  app_.setErrorHandler({});
  app_.setUnhandledReport({});
  return closed;
}

void StartProgram::sizeMainWindow() {
  const bool office = station_->g.variant == Variant::Office;
  window_->resize(office ? QSize(1150, 900) : QSize(1500, 850));
  QString caption = office ? QStringLiteral("Kestal 레미콘 출하현황") : QStringLiteral("레미콘 출하관리");
  // A test installation shows it: its marker file moves the data to the test server.
  if (station_->folder.exists(QString::fromLatin1(markers::kTest))) caption += QStringLiteral(" [TEST]");
  window_->setWindowTitle(caption);
  window_->setCloseAllowed(false);
}

void StartProgram::setIconAndLayouts() {
  const QString icon = station_->folder.path(station_->g.variant == Variant::Office
                                                 ? QStringLiteral("bmpico\\appstyle.ico")
                                                 : QStringLiteral("bmpico\\filer.ico"));
  if (QFileInfo::exists(icon)) window_->setWindowIcon(QIcon(icon));
}

void StartProgram::installErrorHandler() {
  handler_ = std::make_unique<ErrorHandler>(station_->dialogs, station_->log);
  app_.setErrorHandler(
      [this](const 실행오류& e) { return handler_->err_chk(e) == ErrorHandler::Decision::Continue; });
}

bool StartProgram::runUpdateStep() {
  if (!config_.updateStep || !config_.updateStep(*station_)) return true;
  restartPending_ = true;
  return false;
}

void StartProgram::restartNewVersion() {
  finish();  // the new copy must find the working folder free
  if (config_.restart) config_.restart();
}

void StartProgram::installMenu() { menu_->rzelk(); }

bool StartProgram::openConsole() {
  ConsoleParts parts;
  if (config_.console) parts = config_.console(*station_, window_.get());
  if (!parts.widget) {
    auto* empty = new EmptyConsole(station_->g.variant, station_->dialogs, window_.get());
    parts = {empty, empty};
  }
  station_->dspch = parts.console;
  menu_->setConsole(parts.console);
  window_->setCentralWidget(parts.widget);
  window_->show();
  parts.widget->setFocus();
  return true;
}
