#pragma once
// `송장등록`: turns the production-entry boxes into a queue row (and its mortar
// companion), with a provisional ticket number. Refuses, with a message and
// without writing anything, what the frame or the queue cannot carry.

#include <QString>
#include <functional>

#include "plant/plant_link.h"
#include "plant/songjang.h"

// The boxes of the box table `송장1`, as text.
struct 송장입력 {
  QString 차번호;        // 1 truck
  QString 운전자;        // 2 driver
  QString 예정번호;      // 3 schedule number
  QString 생산배합;      // 4 production mix code (t_bcode)
  QString 규격;          // 5 grade text
  QString 생산량;        // 6 production quantity
  QString 송장량;        // 7 ticket quantity
  QString 시간;          // 8 time
  QString 몰탈배합;      // 10 mortar mix code
  QString 몰탈규격;      // 11 mortar grade
  QString 몰탈량;        // 12 mortar quantity
  QString 현장명;        // 13 site box text
  QString 현장태그;      // 13 site box tag: customer name
  QString 송장배합;      // 14 ticket mix code (bcode)
};

struct RegistrationResult {
  bool registered = false;  // a row was written (it may be gone again with the link off)
  int row = 0;
  int companionRow = 0;
  long long cono = 0;
  QString refusal;          // the message shown when refused
  bool kept = false;        // link off: the ticket could not be stored, the rows stay queued
};

class ProductionRegistration {
 public:
  // scheduleExists tells whether the working date has a schedule line of that number.
  ProductionRegistration(PlantContext ctx, Plant1Link& plant1, Plant2Link& plant2, TicketNumbers& numbers,
                         std::function<bool(int)> scheduleExists);

  // `송장등록`(plant, customer name, site name, boxes).
  RegistrationResult 송장등록(const QString& plant, const QString& saho, const QString& hyun, const 송장입력& in);

  // The provisional number: highest `cono` below 1000 of the plant-1 queue,
  // else the working date's highest ticket number, plus one; nullopt when the
  // database could not be read.
  std::optional<long long> provisionalNumber(QString* error);

  // Checks of the boxes; the message, or empty when the boxes can be registered.
  QString check(int plant, const 송장입력& in) const;

 private:
  PlantContext ctx_;
  Plant1Link& p1_;
  Plant2Link& p2_;
  TicketNumbers& numbers_;
  std::function<bool(int)> scheduleExists_;
};

// A typed quantity in hundredths; nullopt when it is not a number with at most
// two decimals.
std::optional<long long> parseQuantity(const QString& typed);

// Printable single-byte text only (the frame fields are one byte per character).
bool singleByteText(const QString& typed);

// A typed time: blank, "-", or four digits HHMM with hours 00-47 and minutes 00-59.
bool validTime(const QString& typed);
