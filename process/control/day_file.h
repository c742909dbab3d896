#pragma once
// The day file DA<yymmdd>.DBF: one row per ticket with the values of its time
// band and the grade name of its mix. Band values and names are assigned here
// over rows in memory; the session writes the rows back in one piece.

#include <QString>
#include <QVariantMap>
#include <vector>

#include "process/control/standard_mix.h"

namespace process {

// The visible PP rows in record order, with their times read as numbers.
struct BandTable {
  std::vector<QString> times;
  std::vector<QVariantMap> rows;
  bool empty() const { return rows.empty(); }
  // The day-file values of the band of ticket time t (the union of every band
  // field, so both assignment steps write the same set).
  QVariantMap valuesFor(int t) const;
};

// Assigns every row its band values and its grade name, looked up in the file
// of the row's own series (a blank series takes i_msx). Names of mixes that are
// not found are 12 blanks. Returns the number of rows whose mix was not found.
int assignBandsAndNames(std::vector<QVariantMap>& rows, const BandTable& bands, StandardMixCatalog& catalog,
                        const QString& i_msx);

// The band values of one row after its time was edited.
void assignBand(QVariantMap& row, const BandTable& bands);

// A field of a row by name without regard to case.
QVariant rowValue(const QVariantMap& row, const QString& field);
void setRowValue(QVariantMap& row, const QString& field, const QVariant& v);

// The eight orders of the day file: 1 record number, 2 MSX, 3 BCODE, 4 BHAP,
// 5 LUBE, 6 TIME, 7 CNO, 8 NUGE1. The record numbers (1-based positions in
// rows) in that order; ties keep record order.
std::vector<int> dayFileOrder(const std::vector<QVariantMap>& rows, int order);
// The field an order sorts by (empty for the record number).
QString orderField(int order);

// Sum of LUBE.
double totalLube(const std::vector<QVariantMap>& rows);

}  // namespace process
