/*
 * Turns the chosen file kind into an action: chooseKind leaves the kind's code in look_code, and
 * edit0 reads it later to start the table browser or to pick a file and hand it to the desktop.
 */
#include "app/maintenance/project_files.h"

#include <QFileInfo>

namespace maintenance {

const std::vector<FileKindInfo>& fileKinds() {
  static const std::vector<FileKindInfo> kinds = {
      {FileKind::Form, QStringLiteral("FRM"), QStringLiteral("FRM"), false},
      {FileKind::Program, QStringLiteral("PRG"), QStringLiteral("PRG"), false},
      {FileKind::Table, QStringLiteral("DBF"), QStringLiteral("DBF"), true},
      {FileKind::Report, QStringLiteral("REP"), QStringLiteral("REP"), false},
      {FileKind::Any, QStringLiteral("ETC"), QStringLiteral("*"), true},
      {FileKind::ClassLibrary, QStringLiteral("LIB"), QStringLiteral("LIB"), false},
  };
  return kinds;
}

bool chooseKind(Globals& g, const FileKind* chosen) {
  if (!chosen) return false;
  for (const auto& k : fileKinds())
    if (k.kind == *chosen && k.available) {
      g.look_code = k.lookCode;
      return true;
    }
  return false;
}

Edit0::Action Edit0::edit0() {
  // An empty code falls back to the first kind, FRM, which is marked unavailable, so it ends in
  // the message below.
  const QString code = g_.look_code.trimmed().isEmpty() ? fileKinds().front().lookCode : g_.look_code.trimmed();
  if (code.compare(QLatin1String("DBF"), Qt::CaseInsensitive) == 0) {
    if (openBrowser_) openBrowser_();
    return Action::Browser;
  }
  bool available = false;
  // DBF has already returned, so * is the only code that passes this check and reaches the file
  // chooser.
  for (const auto& k : fileKinds()) available = available || (k.lookCode == code && k.available);
  if (!available) {
    dialogs_.inform(QStringLiteral("이 설치에는 그 종류의 편집기가 없습니다."), QStringLiteral("Program Edit."));
    return Action::Failed;
  }
  const QString path = chooser_.choose(code);
  if (path.isEmpty()) return Action::Cancelled;
  if (!opener_.open(path)) {
    dialogs_.inform(QStringLiteral("화일을 열 수 없습니다: ") + path, QStringLiteral("Program Edit."),
                    DialogService::Icon::Exclamation);
    return Action::Failed;
  }
  // A file of a kind without its own handler in the list: the old tool said so.
  const QString suffix = QFileInfo(path).fileName().section(u'.', 1).toUpper();
  // The file is already open here, so the message does not change the result; list.txt gives TXT,
  // which matches no code.
  bool known = false;
  for (const auto& k : fileKinds()) known = known || (k.lookCode == suffix);
  if (!known) dialogs_.inform(QStringLiteral("기타"));
  return Action::Opened;
}

}  // namespace maintenance
