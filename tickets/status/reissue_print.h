#pragma once
// The print of a reissued ticket: the stored ticket goes into record 1 of the
// manual-ticket buffer `song3_prt` with what the paper needs beside it (the
// previous trucks of its schedule, the truck's plate prefix, the mix's
// material notes and its mix design of the selected mix set), and the ticket
// layout "SONG3" + the ticket's form digit prints it: as raw text when the
// station prints raw, to the printer when the print switch `송장인쇄` is on,
// else in the preview the screen offers (none: nothing is shown).
//
// The pieces (previous trucks, mix grade, truck, mix design, the
// buffer record, the output) are public: the ticket editor and the return
// trip print through the same buffer and fill only what their paper needs.

#include <QString>
#include <QVariantMap>
#include <functional>

#include "page_plan.h"

class LayoutPrinter;
class LocalStore;
struct Station;

class 재발행인쇄 {
 public:
  using Previewer = std::function<void(const PagePlan&)>;

  재발행인쇄(Station& station, const LayoutPrinter& printer, Previewer previewer = {})
      : s_(station), printer_(printer), previewer_(std::move(previewer)) {}

  // How one print goes out: the layout ("SONG3" + form digit when empty) and
  // whether a print with the switch off is previewed.
  struct 방식 {
    QString 양식;
    bool 미리보기 = true;
  };

  // ticket: the stored ticket row (every column of `songjang`, its new status
  // included). False with the reason when the buffer or the output failed.
  bool 인쇄(const QVariantMap& ticket, QString* error) { return 인쇄(ticket, 방식{}, error); }
  bool 인쇄(const QVariantMap& ticket, const 방식& how, QString* error);

  // The buffer record as it is written (also for tests and the manual page).
  QVariantMap 버퍼(const QVariantMap& ticket, QVariantMap* mixDesign, QString* error);

  // The schedule's previous trucks of a ticket, as the issue prints them:
  // `j_cno3`/`j_name3` the nearest counted ticket below it by number, `j_cno2`
  // and `j_cno1` the two before (blank "    " and "     " when missing), and
  // `f_carno` the truck of the ticket (status other than 1) with the highest
  // running truck count below the ticket's. A failed read is logged and leaves
  // them blank.
  QVariantMap 이전차량(const QVariant& date, int code, int cono, int nuge1);
  // `air1`, `air2`, `yum` and `KS구분` of the mix grade (0 and blank
  // without one); with materials also `gol`, `fly`, `simen` and `honhwa`.
  QVariantMap 규격값(const QString& bcode, bool materials);
  // `cno`, `name` and `rem` of the truck; empty when it is not in the table.
  QVariantMap 차량(const QString& cno);
  // The mix design rows of the chosen mix set (`mde_data3`), the first row.
  QVariantMap 배합설계(const QString& bcode);

  // Writes the fields the buffer has (names matched without regard to case)
  // into record 1 of `song3_prt`; false with the reason.
  static bool 버퍼기록(LocalStore& local, const QVariantMap& values, QString* error);
  // Prints record 1 of `song3_prt` with the layout: raw text when the station
  // prints raw and the switch is on, the printer when it is on, else the
  // preview when asked for and offered.
  bool 출력(const QString& layout, const QVariantMap& mixDesign, bool preview, QString* error);

  // "SONG30" for the own firm's form, "SONG31" for another firm's.
  static QString 양식(const QVariantMap& ticket);
  // The mix set of the settings page as three digits ("1" -> "001").
  static QString 배합셋(const QString& mmsx);
  // A column of a row, its name matched without regard to case.
  static QVariant 값(const QVariantMap& row, const QString& name);

 private:
  Station& s_;
  const LayoutPrinter& printer_;
  Previewer previewer_;
};
