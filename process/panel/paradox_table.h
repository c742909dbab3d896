#pragma once
// A Paradox table file read as a whole, the way the batch panel keeps its
// production records (one table per month). The file is only ever opened for
// reading, and not at all while another program holds it locked: the panel's
// files stay exactly as the panel wrote them. Texts are code page 949 bytes
// (field names too); dates come back as dates, times as times, numbers as
// numbers.

#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace paradox {

enum class Kind { Text, Date, Time, Timestamp, Integer, Number, Logical, Other };

struct Column {
  QString name;
  Kind kind = Kind::Other;
  int width = 0;  // bytes in the record (the length of a text column)
};

struct Table {
  std::vector<Column> columns;
  std::vector<std::vector<QVariant>> rows;
  int columnIndex(const QString& name) const;  // -1 when missing; case ignored
};

enum class Failure { None, Missing, Locked, Unreadable, Damaged };

// What the header promises against what the file holds: the record count
// against the records in the chain of data blocks that lie within the file,
// the record size against the field list.
struct Soundness {
  bool sound = true;
  int promised = 0;  // records the header counts
  int present = 0;   // records found in the file's blocks
};

// Reads every record. Missing: no such file; Locked: another program holds
// the file (an exclusive lock, or no right to read it); Unreadable: not a
// table that can be read; Damaged: cut short or not matching its header
// (nothing is read then; soundness, when given, says how much is there).
// The reason goes into error.
std::optional<Table> read(const QString& path, Failure* failure, QString* error, Soundness* soundness = nullptr);

}  // namespace paradox
