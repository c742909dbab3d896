#pragma once
// The station's view-only right `조회용`. It is an installation setting, kept in
// the protected installation settings "connections.ini" (section [station],
// view_only=Y), so no operator can grant it to himself from a local table or a
// settings form. Both stations read it at every start; the maintainer's share
// mapping may set it to "Y" and nothing ever writes "N".

#include <QString>

#include "app/core/work_folder.h"

namespace stationrights {

inline constexpr const char* kSection = "station";
inline constexpr const char* kViewOnlyKey = "view_only";

// "Y" when the installation settings make this station view-only ("Y" or "y",
// blanks ignored), "N" otherwise (also without a settings file).
QString viewOnly(const WorkFolder& folder);

}  // namespace stationrights
