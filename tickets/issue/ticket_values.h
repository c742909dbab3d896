#pragma once
// What a ticket is made of: the rows the issue reads (schedule line, truck,
// mix grade), the ticket row it stores, and the record of the print
// buffer (`song_prt` / `song2_prt`) that the ticket layouts print. Plain values
// and the rules that join them; no database, no printer.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>
#include <vector>

#include "plant/queue_row.h"
#include "tickets/issue/earlier_tickets.h"

struct Globals;

// The schedule line (`yejung`) as the ticket reads it.
struct ScheduleLineValues {
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap, honhwa, gol, simen, fly, slag, remk;
  QString s_ger, s_hyun, s_tel, h_tel, spc_time;
  double ye = 0, ch = 0;
  int nuge = 0, prt = 0, hon = 0;
};

// The truck (`car`); a truck missing from the table gives blanks.
struct TruckValues {
  QString cno, name, rem;
};

// The mix grade (`pdmx140`) of plant-1 tickets.
struct MixGradeValues {
  QString 비고1, 비고2, 시멘트종류, honhwa, 공기량1, 공기량2, 염화물;
  int ks구분 = 1;
};

// The ticket row as the issue stores it: the 28 columns of the insert.
struct TicketValues {
  QDate date;
  long long cono = 0;
  int code = 0;
  QString scode, saho, hcode, hyun, bcode, bhap, time, cno, name;
  int nuge1 = 0;
  double nuge2 = 0;
  QString moltal, m_bcode, m_bhap, 법인코드, 공장코드;
  double lube = 0, mollube = 0;
  QString bno, remk, honhwa, gol, simen, fly;
  int prt = 0;

  int plant() const { return bno.toInt() % 2 == 0 ? 2 : 1; }
  // Column name (as in songjang::issueInsertColumns) to value.
  QVariantMap columns() const;
  static TicketValues fromColumns(const QVariantMap& row);  // names without regard to case
};

namespace ticketvalues {

// The ticket of a queue row before it is numbered and counted. Without a
// schedule line the load is still recorded, from the queue row: customer and
// site names, the typed mix code and grade.
TicketValues draft(int plant, const QueueRow& row, const std::optional<ScheduleLineValues>& line,
                   const TruckValues& truck, const std::optional<MixGradeValues>& mix, const QDate& day,
                   const QString& ticketTime, const Globals& g);

// What the print buffer shows beyond the ticket row.
struct PrintExtras {
  QString carnum;  // plate prefix (`rem` of the truck)
  QString slag, s_ger, s_hyun, s_tel, h_tel;
  int hon = 0;
  double air1 = 0, air2 = 0, yum = 0;  // plant 1 only
  QString ks;                          // plant 1 only
  bool plant1Values = false;
};
PrintExtras extras(int plant, const std::optional<ScheduleLineValues>& line, const TruckValues& truck,
                   const std::optional<MixGradeValues>& mix);

// Record 1 of the plant's print buffer. `earlierTickets` are the schedule's
// tickets stored before this one (this one excluded).
QVariantMap bufferRecord(const TicketValues& t, const PrintExtras& x, const std::vector<EarlierTicket>& earlierTickets);

// A text of a schedule column that may be stored as a number (plant 2's fly
// and slag lines): blank for null or zero.
QString lineText(const QVariant& v);

}  // namespace ticketvalues
