#pragma once
// The print of a reissued ticket: the stored ticket goes into record 1 of the
// manual-ticket buffer `song3_prt` with what the paper needs beside it (the
// three previous trucks of its schedule, the truck's plate prefix, the mix's
// material notes and its mix design of the selected mix set), and the ticket
// layout "SONG3" + the ticket's form digit prints it: as raw text when the
// station prints raw, to the printer when the print switch `송장인쇄` is on,
// else in the preview the screen offers (none: nothing is shown).

#include <QString>
#include <QVariantMap>
#include <functional>

#include "page_plan.h"

class LayoutPrinter;
struct Station;

class 재발행인쇄 {
 public:
  using Previewer = std::function<void(const PagePlan&)>;

  재발행인쇄(Station& station, const LayoutPrinter& printer, Previewer previewer = {})
      : s_(station), printer_(printer), previewer_(std::move(previewer)) {}

  // ticket: the stored ticket row (every column of `songjang`, its new status
  // included). False with the reason when the buffer or the output failed.
  bool 인쇄(const QVariantMap& ticket, QString* error);

  // The buffer record as it is written (also for tests and the manual page).
  QVariantMap 버퍼(const QVariantMap& ticket, QVariantMap* mixDesign, QString* error);

  // "SONG30" for the own firm's form, "SONG31" for another firm's.
  static QString 양식(const QVariantMap& ticket);
  // The mix set of the settings page as three digits ("1" -> "001").
  static QString 배합셋(const QString& mmsx);

 private:
  Station& s_;
  const LayoutPrinter& printer_;
  Previewer previewer_;
};
