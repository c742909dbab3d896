#pragma once
// One row of a plant queue (`ch_ip1` / `ch_ip2`): a load waiting for or in
// production. A row whose `code` is 0 is free.

#include <QString>
#include <QVariantMap>

struct QueueRow {
  int code = 0;            // schedule line of the working date; 0: free row
  long long cono = 0;      // provisional, later final ticket number
  QString name;            // driver
  QString cno;             // truck, four characters as typed
  QString saho;            // customer name
  QString hyun;            // site name
  QString bcode;           // ticket mix code (plant-2 frame)
  QString type;            // mix grade text
  QString t_bcode;         // production mix code (plant-1 frame)
  QString t_type;
  double s_lube = 0;       // ticket quantity; 0: no ticket for this row
  double lube = 0;         // production quantity
  QString time;            // typed time, four blanks when not given
  QString bno;             // "1" or "2"
  QString m_bcode;         // mortar mix code
  double mollube = 0;      // mortar quantity
  QString moltal;
  QString m_bhap;
  double slmp = 0;
  int s_prt = 0;           // 1 once the ticket has been issued
  int chk = 0;
  // Progress of the row's ticket issue, kept on the row so that it survives a
  // crash and moves with the row: the token names the ticket being stored (the
  // ticket row carries the same token), s_tday is the ticket's work date.
  QString s_token;
  QString s_tday;          // "YYYY.MM.DD"
  int s_mark = 0;          // IssueMark
  // The row's identity from its registration until it leaves the queue: it
  // moves with the row, so work that held a copy of the queue finds the same
  // order again after shifts (row numbers and ticket numbers do not stay).
  QString s_rid;
  // What the panel has reported of this load while it was at the head of the
  // queue (Report): only such a load is ticketed or leaves the queue on a
  // reply. Kept on the row, so it moves with the row and survives a restart.
  int s_seen = 0;

  enum IssueMark { kNone = 0, kIssuing = 1, kStored = 2, kPrinted = 3, kFailed = 4 };
  // kProducing: a batch of the load weighing or one before the last
  // discharging or weighed; kStarted: its first batch (plant 1's first
  // weighing, plant 2's "B").
  enum Report { kUnreported = 0, kProducing = 1, kStarted = 2 };

  bool isFree() const { return code == 0; }
  bool carriesTicket() const;  // not free, with a ticket quantity
  // The ticket of the row is due but not stored: its issue failed, or a crash
  // left it half done and not yet reconciled.
  bool issuePending() const { return s_prt != 1 && (s_mark == kIssuing || s_mark == kFailed); }

  QVariantMap toRecord() const;
  // A row from a record; fields the record lacks keep their defaults.
  static QueueRow fromRecord(const QVariantMap& r);
  // Takes the fields of the record; false when it names a field rows lack
  // (the others are taken all the same).
  bool apply(const QVariantMap& values);
  bool operator==(const QueueRow& o) const;
};

// A quantity in m³ as whole hundredths, rounded (5.55 gives 555, where a
// truncation of the binary product would give 554).
long long hundredths(double m3);
