#pragma once
// The print of a reissued ticket: the stored ticket goes into record 1 of the
// manual-ticket buffer `song3_prt` with what the paper needs beside it (the
// previous trucks of its schedule, the truck's plate prefix, the mix's
// material notes and its mix design of the selected mix set), and the ticket
// layout "SONG3" + the ticket's form digit prints it: as raw text when the
// station prints raw, to the printer when the print switch `송장인쇄` is on,
// else in the preview the screen offers (none: nothing is shown).
//
// The paper says what it is: the side record "발행" carries the mark
// ("재발행", "수동발행", "수정발행", "회차발행") that the ticket layouts print
// above the title. Only these prints fill it, so a plant layout copied from
// the master layout prints nothing there on an automatic ticket.
//
// The pieces (previous trucks, mix grade, truck, mix design, the
// buffer record, the output) are public: the ticket editor and the return
// trip print through the same buffer and fill only what their paper needs.

#include <QString>
#include <QVariantMap>
#include <functional>

#include "app/print/page_plan.h"

class LayoutPrinter;
class LocalStore;
struct Station;

class 재발행인쇄 {
 public:
  using Previewer = std::function<void(const PagePlan&)>;

  재발행인쇄(Station& station, const LayoutPrinter& printer, Previewer previewer = {})
      : s_(station), printer_(printer), previewer_(std::move(previewer)) {}

  // The marks of the prints through this buffer.
  static inline const QString k재발행 = QStringLiteral("재발행");
  static inline const QString k수동발행 = QStringLiteral("수동발행");
  static inline const QString k수정발행 = QStringLiteral("수정발행");
  static inline const QString k회차발행 = QStringLiteral("회차발행");

  // How one print goes out: the layout ("SONG3" + form digit when empty),
  // whether a print with the switch off is previewed, and the mark the paper
  // carries.
  struct 방식 {
    QString 양식;
    bool 미리보기 = true;
    QString 표시 = k재발행;
  };

  // ticket: the stored ticket row (every column of `songjang`, its new status
  // included). False with the reason when the buffer or the output failed.
  // `where` names the printer, PDF file or raw target (empty for a preview or
  // when nothing was printed).
  bool 인쇄(const QVariantMap& ticket, QString* error) { return 인쇄(ticket, 방식{}, error); }
  bool 인쇄(const QVariantMap& ticket, const 방식& how, QString* error, QString* where = nullptr);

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
  // What the paper shows of the ticket's schedule beside the ticket's own
  // columns, as the issue printed it: `h_tel`, `s_tel`, `s_ger`, `slag`
  // (blank for none) and `hon`; empty when the schedule is gone.
  QVariantMap 예정값(const QVariant& date, int code);
  // The mix design rows of the chosen mix set (`mde_data3`), the first row.
  QVariantMap 배합설계(const QString& bcode);

  // Writes the fields the buffer has (names matched without regard to case)
  // into record 1 of `song3_prt`; false with the reason.
  static bool 버퍼기록(LocalStore& local, const QVariantMap& values, QString* error);
  // Prints record 1 of `song3_prt` with the layout and the mark: raw text when
  // the station prints raw and the switch is on, the printer when it is on,
  // else the preview when asked for and offered.
  bool 출력(const QString& layout, const QVariantMap& mixDesign, bool preview, QString* error,
            const QString& mark = k재발행, QString* where = nullptr);
  // The side records every ticket print of the buffer carries: the mix design
  // ("mde"), the ticket settings ("hoching"), the station ("station") and the
  // mark ("발행.구분").
  static void 곁자료(PrintData& data, Station& station, const QVariantMap& mixDesign, const QString& mark);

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
