/*
 * Builds a Paradox table on disk through pxlib from field descriptions and rows of QVariant. The
 * field types drive both halves of the work: first the column definitions handed to
 * PX_create_file, then, row by row, the pxval_t values handed to PX_insert_record. A failure in
 * either call ends the write and returns false, with a short text in error when the caller passed
 * one.
 */
#include "tests/panel/paradox_writer.h"

#include <QDate>
#include <QFile>
#include <QTime>
#include <cstdlib>
#include <cstring>

#include "app/core/text.h"

extern "C" {
#include <paradox.h>
}

namespace paradoxtest {

// Each row needs a value for each field, in field order, as row[i] is read without a bounds check.
// When an insert fails, the file stays on disk with the records written before it.
bool write(const QString& path, const std::vector<Field>& fields, const std::vector<std::vector<QVariant>>& rows,
           QString* error) {
  QFile::remove(path);
  pxdoc_t* doc = PX_new();
  // pxlib owns the field list and its names from here on.
  auto* px = static_cast<pxfield_t*>(std::malloc(sizeof(pxfield_t) * fields.size()));
  for (size_t i = 0; i < fields.size(); ++i) {
    const QByteArray name = text::toCp949(fields[i].name);
    // The QByteArray dies at the end of this iteration, so the name needs a heap copy of its own.
    px[i].px_fname = strdup(name.constData());
    px[i].px_fdc = 0;
    switch (fields[i].type) {
      case Type::Alpha:
        px[i].px_ftype = pxfAlpha;
        px[i].px_flen = fields[i].length;
        break;
      case Type::Date:
        px[i].px_ftype = pxfDate;
        px[i].px_flen = 4;
        break;
      case Type::Time:
        px[i].px_ftype = pxfTime;
        px[i].px_flen = 4;
        break;
      case Type::Number:
        px[i].px_ftype = pxfNumber;
        px[i].px_flen = 8;
        break;
      case Type::Short:
        px[i].px_ftype = pxfShort;
        px[i].px_flen = 2;
        break;
      case Type::Long:
        px[i].px_ftype = pxfLong;
        px[i].px_flen = 4;
        break;
    }
  }
  if (PX_create_file(doc, px, int(fields.size()), QFile::encodeName(path).constData(), pxfFileTypNonIndexDB) < 0) {
    if (error) *error = QStringLiteral("PX_create_file failed");
    // No table was opened, so the document is released without PX_close.
    PX_delete(doc);
    return false;
  }
  PX_set_parameter(doc, "codepage", "949");
  for (const auto& row : rows) {
    std::vector<pxval_t> values(fields.size());
    std::vector<pxval_t*> pointers(fields.size());
    // Alpha values only point at their bytes, so these buffers must live until PX_insert_record
    // has taken the row.
    std::vector<QByteArray> texts(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
      pxval_t& v = values[i];
      std::memset(&v, 0, sizeof v);
      pointers[i] = &v;
      const QVariant& x = row[i];
      v.isnull = x.isNull() ? 1 : 0;
      switch (fields[i].type) {
        case Type::Alpha:
          texts[i] = text::toCp949(x.toString());
          v.type = pxfAlpha;
          v.value.str.val = texts[i].data();
          v.value.str.len = int(texts[i].size());
          break;
        case Type::Date: {
          const QDate d = x.toDate();
          v.type = pxfDate;
          // Shifts the serial day number so that 1 January of year 1, day 1721426, becomes 1.
          v.value.lval = PX_GregorianToSdn(d.year(), d.month(), d.day()) - 1721425;
          break;
        }
        case Type::Time:
          v.type = pxfTime;
          // Milliseconds since midnight: 08:30 gives 30600000.
          v.value.lval = x.toTime().msecsSinceStartOfDay();
          break;
        case Type::Number:
          v.type = pxfNumber;
          v.value.dval = x.toDouble();
          break;
        case Type::Short:
          v.type = pxfShort;
          v.value.lval = x.toInt();
          break;
        case Type::Long:
          v.type = pxfLong;
          v.value.lval = x.toInt();
          break;
      }
    }
    if (PX_insert_record(doc, pointers.data()) < 0) {
      if (error) *error = QStringLiteral("PX_insert_record failed");
      PX_close(doc);
      PX_delete(doc);
      return false;
    }
  }
  PX_close(doc);
  PX_delete(doc);
  return true;
}

}  // namespace paradoxtest
