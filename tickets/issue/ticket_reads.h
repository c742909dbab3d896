#pragma once
// The reads of a ticket issue, through the data-access router: the truck
// (`car`), the schedule line (`yejung`) of the work date, the mix
// grade (`pdmx140`, plant 1) and the mix-design rows of the current
// mix set (`mdesign`), which stay open as the cursor `mde_data` / `mde_data2`
// for the ticket layout. Plant 2 reads through the router's twin
// (`데이타처리2`), which takes the mix designs from the materials database.
// Every read tells a failed read (nullopt) from a row that is not there.

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "app/db/data_router.h"
#include "tickets/issue/ticket_values.h"

class TicketReads {
 public:
  explicit TicketReads(DataRouter& router) : router_(router) {}

  // A truck missing from the table gives blanks.
  std::optional<TruckValues> truck(int plant, const QString& cno, QString* error);
  // The line of the date and number; an empty optional inside when there is none.
  std::optional<std::optional<ScheduleLineValues>> scheduleLine(int plant, const QDate& day, int code, QString* error);
  std::optional<std::optional<MixGradeValues>> mixGrade(const QString& bcode, QString* error);
  // The mix set written as three digits: "00" and the selector's digit ("1" gives "001").
  static QString mixSet(const QString& mmsx);
  // Reads the rows of the set and the mix (the numeric value of its code) into
  // the plant's cursor and returns the first row (empty when none).
  std::optional<QVariantMap> mixDesign(int plant, const QString& mmsx, const QString& bcode, QString* error);
  static QString mixDesignCursor(int plant) {
    return plant == 2 ? QStringLiteral("mde_data2") : QStringLiteral("mde_data");
  }

 private:
  처리결과 read(int plant, const SqlText& columns, const SqlText& table, const SqlText& condition,
                const QString& cursor, const QVariantMap& values);

  DataRouter& router_;
};
