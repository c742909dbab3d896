#pragma once
// The tables of process control. The work tables of a plant folder live in the
// local store under VANTO<n>\SDBF; the files that other programs read (the day
// file, the batch-data and batch-record files, the standard-mix files, the plant
// room's mix table) are dBase files, and these are their layouts when a plant
// folder does not bring its own templates.

#include <QString>
#include <QStringList>
#include <vector>

#include "app/dbf/dbf_table.h"
#include "app/local/local_store.h"

namespace process {

// Work-table names of VANTO<n>\SDBF.
namespace tables {
inline const QString ETC = QStringLiteral("ETC");
inline const QString PP = QStringLiteral("PP");
inline const QString RAND = QStringLiteral("RAND");
inline const QString BATCH = QStringLiteral("BATCH");
inline const QString VANPAN = QStringLiteral("VANPAN");
inline const QString DAYHAB2 = QStringLiteral("DAYHAB2");
inline const QString MONHAB2 = QStringLiteral("MONHAB2");
inline const QString HAB2 = QStringLiteral("HAB2");
inline const QString REV = QStringLiteral("REV");
}  // namespace tables

// The definition of a work table of the plant folder ("VANTO1\SDBF\PP").
LocalTableDef workTable(const QString& plantBase, const QString& name);
// Every work table, in the order the form opens them.
QStringList workTableNames();

// Band value fields of PP, as the day file receives them: PP field -> day-file field.
struct BandField {
  QString pp;
  QString day;
};
const std::vector<BandField>& bandFields();

// The day file (template VAN_SONG.DBF).
std::vector<dbf::Field> dayFileLayout();
// The batch records (templates DS000000.dbf and VANTO.DBF): one record per batch.
std::vector<dbf::Field> batchRecordLayout();
// The weighed columns of a batch record: measurements of the panel, never computed.
const QStringList& weighedFields();
// The set-amount columns, in the order of the weighed ones.
const QStringList& setFields();
// A standard-mix file MDESIGN<s>.DBF and the plant room's mix table.
std::vector<dbf::Field> standardMixLayout();
// The plant room's settings row PP2.
std::vector<dbf::Field> plantRoomSettingsLayout();

}  // namespace process
