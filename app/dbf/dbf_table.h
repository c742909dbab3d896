#pragma once
// dBase tables that other programs read and write (day files, batch-data files,
// their templates, the standard-mix files of the quality data, the plant room's mix
// table). The header and the records are handled by shapelib; values are
// converted here: texts are code page 949 bytes cut by bytes and never inside a
// character, numbers are written right-aligned in their width, dates as
// YYYYMMDD, logicals as T/F. Rows marked deleted stay in the file (other
// programs may undelete them) and are invisible to every read here. Field names
// are matched without regard to case; a field the file has that the caller does
// not know is kept as it is.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>
#include <optional>
#include <vector>

namespace dbf {

enum class Type : char { Char = 'C', Numeric = 'N', Float = 'F', Date = 'D', Logical = 'L' };

struct Field {
  QString name;  // at most 10 bytes in code page 949 (a Hangul syllable takes two)
  Type type = Type::Char;
  int width = 10;
  int decimals = 0;
};

struct TableHandle;  // the open shapelib handle

class Table {
 public:
  enum class Mode { ReadOnly, ReadWrite };

  Table();
  ~Table();
  Table(Table&&) noexcept;
  Table& operator=(Table&&) noexcept;

  // Opens an existing file; nothing when it cannot be opened (the reason in error).
  static std::optional<Table> open(const QString& path, Mode mode, QString* error);
  // Creates a new, empty file with these fields (replacing one of that name).
  static std::optional<Table> create(const QString& path, const std::vector<Field>& fields, QString* error);

  bool isOpen() const;
  const QString& path() const { return path_; }
  const std::vector<Field>& fields() const { return fields_; }
  QStringList fieldNames() const;
  // The field's index, -1 when the file has none of that name (case ignored).
  int fieldIndex(const QString& name) const;
  bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }

  // Record numbers are 1-based, in file order.
  int count(bool withDeleted = false) const;
  std::vector<int> recnos(bool withDeleted = false) const;
  bool isDeleted(int recno) const;
  // Every field of the record by the file's field names; empty for a bad number.
  QVariantMap record(int recno) const;
  QVariant value(int recno, const QString& field) const;
  // The visible records in file order.
  std::vector<QVariantMap> records() const;

  // Writes the given fields of a record; names the file lacks are passed over.
  bool update(int recno, const QVariantMap& values, QString* error = nullptr);
  // A new record with the given fields (the rest blank); its number, 0 on failure.
  int append(const QVariantMap& values = {}, QString* error = nullptr);
  // Every row appended, fields matched by name, in one pass.
  bool appendAll(const std::vector<QVariantMap>& rows, QString* error = nullptr);
  bool setDeleted(int recno, bool deleted, QString* error = nullptr);
  // Removes every record, deleted ones included; the header stays as it was.
  bool zap(QString* error = nullptr);

  // Writes the header and closes the file.
  void close();

 private:
  bool writeRecord(int index, const QVariantMap& values, bool blankFirst, QString* error);
  QByteArray encode(const Field& f, const QVariant& v) const;
  QVariant decode(const Field& f, const char* raw) const;

  std::unique_ptr<TableHandle> h_;
  QString path_;
  std::vector<Field> fields_;
  std::vector<int> offsets_;  // of each field within a record (after the deletion mark)
  Mode mode_ = Mode::ReadOnly;
};

// What a file's header promises, checked against its field list and its size.
struct Soundness {
  bool sound = true;
  int promised = 0;  // records the header counts
  int present = 0;   // whole records the file holds
  QString why;       // what does not match (empty when sound)
};
// A file cut short, or whose header length or record length does not match
// its fields, is not sound: its records would be read from the wrong bytes
// or made up from nothing. Table::open refuses such a file.
Soundness checkFile(const QString& path);

// The header of a file (everything before its records), or empty.
QByteArray headerBytes(const QString& path, QString* error);

// Makes target an empty copy of the template: the template's header byte for
// byte (record count 0), no records. A missing template is an error; the
// template itself is never changed.
bool copyTemplate(const QString& templatePath, const QString& target, QString* error);

// Replaces the file's records by the given rows so that the file is either
// whole and new or as it was: the rows go into a fresh copy of the file's
// header next to it, which takes the old file's place only when complete.
bool rewrite(const QString& path, const std::vector<QVariantMap>& rows, QString* error);

// Code page 949 bytes of a text cut to at most maxBytes, never inside a character.
QByteArray cp949Cut(const QString& text, int maxBytes);

}  // namespace dbf
