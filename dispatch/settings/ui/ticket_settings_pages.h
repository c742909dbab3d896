#pragma once
// The console's pages "송장설정" (air content and its tolerance, chloride,
// shipper, classification, sand, remark) and "지정사항" (cement maker, coarse and
// fine aggregate origins, admixture maker, another item): captioned boxes bound
// to the station's ticket and plant settings record.

#include <QWidget>
#include <vector>

#include "dispatch/settings/ui/hoching_box.h"

class HochingBoxesPage : public QWidget {
  Q_OBJECT
 public:
  HochingBoxesPage(Station& station, const std::vector<송장설정기록::항목>& items, const QString& name,
                   QWidget* parent = nullptr);
  HochingBox* box(const QString& field) const;
  const std::vector<HochingBox*>& boxes() const { return boxes_; }

 private:
  std::vector<HochingBox*> boxes_;
};

// "송장설정" of the lower page frame.
HochingBoxesPage* makeTicketSettingsPage(Station& station, QWidget* parent = nullptr);
// "지정사항" of the lower page frame.
HochingBoxesPage* makeDesignatedItemsPage(Station& station, QWidget* parent = nullptr);
