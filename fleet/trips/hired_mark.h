#pragma once
// The hired mark of a truck: `belong` of the truck table `car` becomes "용차"
// (hired) or one blank (mark cleared). A truck that ran but is missing from
// `car` is added with its number and driver first. One checked transaction on
// the shipping connection; other stations see the mark at their next build of
// the trip table.

#include <QString>

#include "db/data_router.h"

namespace 용차표시 {

inline const QString k용차 = QStringLiteral("용차");
inline const QString k해제 = QStringLiteral(" ");

bool 저장(DataRouter& router, const QString& cno, const QString& name, const QString& belong, QString* error);

}  // namespace 용차표시
