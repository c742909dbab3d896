/*
 * Lays out a page of captioned setting boxes from a list of fields, one grid row for each item in
 * list order. The page only places and finds the boxes; each HochingBox reads and writes its own
 * field. The two makers differ in the list and the object name they pass.
 */
#include "dispatch/settings/ui/ticket_settings_pages.h"

#include <QGridLayout>
#include <QLabel>

HochingBoxesPage::HochingBoxesPage(Station& station, const std::vector<송장설정기록::항목>& items, const QString& name,
                                   QWidget* parent)
    : QWidget(parent) {
  setObjectName(name);
  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(6, 6, 6, 6);
  grid->setHorizontalSpacing(8);
  int row = 0;
  for (const 송장설정기록::항목& item : items) {
    auto* label = new QLabel(item.caption, this);
    auto* box = new HochingBox(station, item.field, this);
    if (!item.mask.isEmpty()) box->setMaximumWidth(60);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
    boxes_.push_back(box);
    ++row;
  }
  grid->setColumnStretch(1, 1);
  // row now equals the number of items: seven items fill rows 0 to 6, and the empty row 7 takes
  // the spare height and keeps the boxes at the top.
  grid->setRowStretch(row, 1);
}

HochingBox* HochingBoxesPage::box(const QString& field) const {
  for (HochingBox* b : boxes_)
    if (b->field() == field) return b;
  return nullptr;
}

HochingBoxesPage* makeTicketSettingsPage(Station& station, QWidget* parent) {
  return new HochingBoxesPage(station, 송장설정기록::송장항목(), QStringLiteral("송장설정page"), parent);
}

HochingBoxesPage* makeDesignatedItemsPage(Station& station, QWidget* parent) {
  return new HochingBoxesPage(station, 송장설정기록::지정항목(), QStringLiteral("지정사항page"), parent);
}
