#pragma once
// The copy of one ticket layout over another in the station's layout folder
// (the master "SONG30" over a plant's "SONG10" or "SONG20"). The layout that
// is replaced is kept first, under "backup" in the same folder with the time
// of the copy in its name, so a plant's tuned print positions are never lost
// to a copy; the copy is written whole or not at all and takes the target's
// name inside.

#include <QDateTime>
#include <QString>

class LayoutFolder;

namespace 송장양식 {

// False with the reason; the target then stands as it was. backup: the file
// the replaced layout was kept in (empty when there was none).
bool 복사(const LayoutFolder& folder, const QString& from, const QString& to, const QDateTime& stamp, QString* backup,
          QString* error);

}  // namespace 송장양식
