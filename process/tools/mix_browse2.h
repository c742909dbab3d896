#pragma once
// `mixbrow2`: the mix quantities of one series for plant 2's process control,
// read only. The coarse-aggregate columns G1-G4 are those at the positions the
// band table's first row names (`g1`-`g4`), counted in the column order of the
// series' standard-mix file MDESIGN<s>.DBF, which the print program reads with
// the same positions (the view `mdesign1` has its columns in another order);
// the row the operator closes the window on is the pick.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <vector>

#include "app/db/cursor.h"

namespace process {

struct BrowseColumn {
  QString field;  // the view's column; empty when the position names none
  int width = 5;
  QString header;
};

// The 22 columns of the browse, named as the view names them. printOrder is
// the standard-mix file's column order, in which the positions (from 1) count.
std::vector<BrowseColumn> mixBrowse2Columns(const QVariantMap& ppFirstRow, const QStringList& printOrder,
                                            const QStringList& viewColumns);

// The series' mixes of the view, one row per code, by code.
std::vector<QVariantMap> mixBrowse2Rows(const Cursor& mdesign1, const QString& series);

inline const QString kMixBrowse2Title = QStringLiteral(" >  배합재료량 직접입력   [종료=ESC키 ]  < ");
inline const QString kNoPlant2Bands = QStringLiteral(
    "2호기 표면수 자료(VANTO2\\SDBF\\PP)가 없어 G1~G4 골재 열을 보일 수 없습니다.\n"
    "2호기 공정관리의 표면수/입도율입력에서 골재 위치를 먼저 입력하세요.");

}  // namespace process
