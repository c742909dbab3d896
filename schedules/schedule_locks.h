#pragma once
// The one order in which every write that touches schedules and tickets takes
// its row locks: the schedule rows first, the lowest number first, then the
// tickets. Two stations that follow it can make each other wait, never
// deadlock: the office save (schedule, then its tickets), the ticket issue
// (schedule, then the new ticket), the corrections and status actions (the
// schedules a ticket leaves and joins, then the ticket) and the recount.
//
// Inside a transaction on the shipping connection. On SQLite the transaction
// already holds the file's write lock from its begin, and these take nothing.

#include <QDate>
#include <optional>
#include <vector>

#include "app/db/data_router.h"

namespace 예정잠금 {

// Locks the schedule rows of the date with these numbers, in ascending order
// (a number without a row locks nothing). False with the reason.
bool 잠금(DataRouter& router, const QDate& date, std::vector<int> codes, QString* error);

// Locks the schedule that the ticket belongs to, together with `alsoCodes`,
// and returns the ticket's schedule number as it stands once the locks are
// held: a correction that moved the ticket meanwhile is seen, and the
// schedule it moved to is locked as well. nullopt with the reason when a read
// failed or the ticket is not there (*missing set then).
std::optional<int> 송장의예정(DataRouter& router, const QDate& date, int cono, const std::vector<int>& alsoCodes,
                              QString* error, bool* missing = nullptr);

}  // namespace 예정잠금
