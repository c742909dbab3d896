#pragma once
// Demo data of the console's ticket pages: the cement and admixture lists the
// manual ticket's lookups offer, and a reissued ticket of the day left in the
// manual-ticket buffer, as the ticket keys leave one.

#include <QDate>
#include <QString>

class WorkFolder;

namespace demo {

// Rows already present are left alone; a buffer that holds a ticket stays.
bool seedTicketPages(const WorkFolder& folder, const QDate& today, QString* error);

}  // namespace demo
