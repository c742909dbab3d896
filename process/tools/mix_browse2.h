#pragma once
// `mixbrow2`: the mix quantities of one series for plant 2's process control,
// read only. The coarse-aggregate columns G1-G4 are the view's columns at the
// positions the band table's first row names (`g1`-`g4`); the row the
// operator closes the window on is the pick.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "db/cursor.h"

namespace process {

struct BrowseColumn {
  QString field;  // the view's column; empty when the position names none
  int width = 5;
  QString header;
};

// The 22 columns of the browse; the view's columns in their order give the positions (from 1).
std::vector<BrowseColumn> mixBrowse2Columns(const QVariantMap& ppFirstRow, const QStringList& viewColumns);

// The series' mixes of the view, one row per code, by code.
std::vector<QVariantMap> mixBrowse2Rows(const Cursor& mdesign1, const QString& series);

inline const QString kMixBrowse2Title = QStringLiteral(" >  배합재료량 직접입력   [종료=ESC키 ]  < ");

}  // namespace process
