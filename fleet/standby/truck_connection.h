#pragma once
// Opens the truck standby database (`nhndtruck`) when a standby form first
// needs it, never at start: a truck server that is down must not stop a
// station. The embedded default's file is created and brought to this build's
// tables here (the station owns it); a configured server's tables are the
// plant's and are used as they are.

#include <QString>

class DatabaseOpener;
struct Station;

namespace 차량대기연결 {

inline const QString kCannotOpen = QStringLiteral("차량 대기 자료에 연결하지 못했습니다.");

// True when the handle is open (now or already). On failure `message` gets
// the operator's one short text; the log gets the driver's text, never the
// connection data.
bool 열기(Station& station, QString* message, DatabaseOpener* opener = nullptr);
// The tag-log table the installation names (empty when its name is unusable).
QString 태그기록표(Station& station);

}  // namespace 차량대기연결
