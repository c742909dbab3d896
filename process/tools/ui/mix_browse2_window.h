#pragma once
// The browse of plant 2's mixes of one series ("mixbrow2"): read only; Esc
// closes it, and the row current then is the pick, left as the current row of
// the standard-mix view `mdesign1` for the caller.

#include <QDialog>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "process/tools/mix_browse2.h"

struct Station;
class QTableWidget;

class MixBrowse2Window : public QDialog {
  Q_OBJECT
 public:
  MixBrowse2Window(Station& station, const QString& series, QWidget* parent = nullptr);

  QTableWidget* grid() const { return grid_; }
  // The row current when the window closed.
  std::optional<QVariantMap> pick() const { return pick_; }

 protected:
  void done(int result) override;

 private:
  // The column order of the series' standard-mix file, which the band
  // table's positions count in.
  QStringList printOrder(const QString& series) const;

  Station& st_;
  std::vector<QVariantMap> rows_;
  QTableWidget* grid_ = nullptr;
  std::optional<QVariantMap> pick_;
};
