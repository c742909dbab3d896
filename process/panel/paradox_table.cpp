/*
 * Reads a complete Paradox table into memory through pxlib, from a file opened read-only. read()
 * takes a shared lock, opens the table, and has blocksOf compare the chain of data blocks with the
 * header before a record is taken. valueOf then turns the fields into QVariants that stand in the
 * same order as the columns. A failure returns no table but a kind and a text, so the caller gets
 * the full table or nothing. The first message pxlib reports is kept by onError for that text.
 */
#include "process/panel/paradox_table.h"

#include <sys/file.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/core/text.h"

extern "C" {
#include <paradox.h>
}

namespace paradox {

namespace {

// pxlib counts days from the start of the proleptic calendar; the serial day
// number of 1 January 1 is 1721425 + 1.
constexpr long kSdnOffset = 1721425;

QDate dateOf(long days) {
  int y = 0, m = 0, d = 0;
  // Day 719163 becomes 719163 + 1721425 = 2440588, which is 1 January 1970.
  PX_SdnToGregorian(days + kSdnOffset, &y, &m, &d);
  return QDate(y, m, d);
}

// Several Paradox types share one kind, so callers deal with fewer cases. Memo, graphic and raw
// byte fields end as Other, and their content is not passed on.
Kind kindOf(char t) {
  switch (t) {
    case pxfAlpha: return Kind::Text;
    case pxfDate: return Kind::Date;
    case pxfTime: return Kind::Time;
    case pxfTimestamp: return Kind::Timestamp;
    case pxfShort:
    case pxfLong:
    case pxfAutoInc: return Kind::Integer;
    case pxfNumber:
    case pxfCurrency:
    case pxfBCD: return Kind::Number;
    case pxfLogical: return Kind::Logical;
    default: return Kind::Other;
  }
}

struct Errors {
  QString text;
};

// data is the Errors object given to PX_new3. Only the first message is kept, so a later one
// cannot replace it.
void onError(pxdoc_t*, int, const char* msg, void* data) {
  auto* e = static_cast<Errors*>(data);
  if (e && e->text.isEmpty()) e->text = QString::fromLocal8Bit(msg);
}

// A null field gives an invalid QVariant, which keeps it distinct from zero or empty text.
QVariant valueOf(const pxval_t* v, Kind kind) {
  if (!v || v->isnull) return {};
  switch (kind) {
    case Kind::Text: return text::fromCp949(QByteArray(v->value.str.val, v->value.str.len)).trimmed();
    case Kind::Date: return dateOf(v->value.lval);
    // The value counts milliseconds from midnight; the remainder keeps it within one day, so
    // 86400000 becomes 00:00.
    case Kind::Time: return QTime::fromMSecsSinceStartOfDay(int(v->value.lval % 86400000L));
    case Kind::Timestamp: {
      const double ms = v->value.dval;
      // The whole part is the day number and the rest the time of day: 62135686800000 ms is day
      // 719163 with 3600000 ms left, 1 January 1970 at 01:00.
      const long days = long(ms / 86400000.0);
      const int inDay = int(ms - double(days) * 86400000.0);
      return QDateTime(dateOf(days), QTime::fromMSecsSinceStartOfDay(inDay));
    }
    case Kind::Integer:
    case Kind::Logical: return qlonglong(v->value.lval);
    case Kind::Number:
      // A BCD number arrives from pxlib as digits in text, unlike the other number types, which
      // arrive as a double.
      if (v->type == pxfBCD) return QString::fromLatin1(v->value.str.val, v->value.str.len).toDouble();
      return v->value.dval;
    case Kind::Other: return {};
  }
  return {};
}

// Reads a little-endian number from its highest byte down: the bytes 34 12 (hex) give 0x1234. The
// caller must make sure that the bytes lie within the array.
quint32 le(const QByteArray& b, qint64 at, int bytes) {
  quint32 v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | quint32(static_cast<unsigned char>(b.at(at + i)));
  return v;
}

// Walks the chain of data blocks from the first one: each block holds its
// successor's number and the offset of its last record.
Soundness blocksOf(const QByteArray& file, int fieldBytes, QString* why) {
  Soundness s;
  // The header fields read below lie within these first 0x58 bytes, so this test has to come
  // before them.
  if (file.size() < 0x58) {
    s.sound = false;
    *why = QStringLiteral("머리부가 잘렸습니다");
    return s;
  }
  const int recordSize = int(le(file, 0x00, 2));
  const qint64 headerSize = le(file, 0x02, 2);
  // The header gives the block size in units of 1024 bytes: 4 stands for 4096.
  const qint64 blockSize = qint64(le(file, 0x05, 1)) * 0x400;
  s.promised = int(le(file, 0x06, 4));
  const int fileBlocks = int(le(file, 0x0C, 2));
  int block = int(le(file, 0x0E, 2));
  // The record length must equal the sum of the field lengths. The test also keeps a zero length
  // away from the divisions below.
  if (recordSize <= 0 || recordSize != fieldBytes || blockSize <= 0 || headerSize < 0x58) {
    s.sound = false;
    *why = QStringLiteral("레코드 길이 %1이(가) 필드 목록(%2 바이트)과 맞지 않습니다").arg(recordSize).arg(fieldBytes);
    return s;
  }
  int visited = 0;
  bool broken = false;
  while (block != 0) {
    // Blocks are numbered from 1, and 0 ends the chain. With a header of 2048 bytes and blocks of
    // 4096, block 3 starts at 2048 + 2 × 4096 = 10240.
    const qint64 start = headerSize + qint64(block - 1) * blockSize;
    // The visit count ends a chain that runs in a circle, and the second test makes sure the
    // six-byte block head can be read.
    if (++visited > fileBlocks + 1 || start + 6 > file.size()) {
      broken = true;
      break;
    }
    const int next = int(le(file, start, 2));
    const qint16 lastOffset = qint16(le(file, start + 4, 2));
    // The offset points at the start of the last record, hence the + 1: records of 100 bytes and
    // an offset of 300 make 4 records. A negative offset marks an empty block.
    const int inBlock = lastOffset < 0 ? 0 : lastOffset / recordSize + 1;
    // Counts the whole records the file still has room for after the block head. When that is
    // fewer than the block claims, the file ends early, and only those are counted as present.
    const qint64 room = (file.size() - start - 6) / recordSize;
    if (room < inBlock) {
      s.present += int(std::max<qint64>(room, 0));
      broken = true;
      break;
    }
    s.present += inBlock;
    block = next;
  }
  // An intact chain is still refused when its records do not add up to the number in the header.
  if (broken || s.present != s.promised) {
    s.sound = false;
    *why = QStringLiteral("레코드 %1건 중 %2건만 읽을 수 있습니다").arg(s.promised).arg(s.present);
  }
  return s;
}

}  // namespace

int Table::columnIndex(const QString& name) const {
  for (size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

// The three output pointers may be null. soundness is filled only once the block check has run, so
// it says nothing about a missing, locked or unopenable file.
std::optional<Table> read(const QString& path, Failure* failure, QString* error, Soundness* soundness) {
  auto fail = [&](Failure f, const QString& why) -> std::optional<Table> {
    if (failure) *failure = f;
    if (error) *error = why;
    return std::nullopt;
  };
  if (failure) *failure = Failure::None;
  if (!QFileInfo(path).isFile()) return fail(Failure::Missing, QStringLiteral("파일이 없습니다"));
  // Read-only from the first byte: nothing here can write the panel's file.
  FILE* fp = std::fopen(QFile::encodeName(path).constData(), "rb");
  if (!fp) {
    // errno is saved at once, because later calls may change it.
    const int e = errno;
    return fail(e == EACCES || e == EPERM ? Failure::Locked : Failure::Unreadable,
                QString::fromLocal8Bit(std::strerror(e)));
  }
  // A table another program holds exclusively (the panel writing its month) is
  // not read half-written.
  if (flock(fileno(fp), LOCK_SH | LOCK_NB) != 0) {
    std::fclose(fp);
    return fail(Failure::Locked, QStringLiteral("다른 프로그램이 사용하고 있습니다"));
  }
  // Declared before doc because pxlib holds its address for as long as doc exists.
  Errors errors;
  pxdoc_t* doc = PX_new3(onError, nullptr, nullptr, nullptr, &errors);
  // Each return after this point must call closeAll() first. pxlib is closed before the FILE it
  // reads from, and the lock is given up last, just before the file is closed.
  auto closeAll = [&] {
    if (doc) {
      PX_close(doc);
      PX_delete(doc);
    }
    flock(fileno(fp), LOCK_UN);
    std::fclose(fp);
  };
  if (!doc || PX_open_fp(doc, fp) < 0) {
    closeAll();
    return fail(Failure::Unreadable, errors.text.isEmpty() ? QStringLiteral("Paradox 표가 아닙니다") : errors.text);
  }
  Table t;
  const int n = PX_get_num_fields(doc);
  // The array belongs to doc, so it must not be used after closeAll().
  pxfield_t* fields = PX_get_fields(doc);
  {
    // The whole file is checked before a record is taken from it.
    int fieldBytes = 0;
    for (int i = 0; i < n; ++i) fieldBytes += fields[i].px_flen;
    // A second reader of its own, so pxlib's file position stays its own.
    QFile whole(path);
    // A file that cannot be opened here gives an empty array, which blocksOf reports as a cut
    // header.
    const QByteArray bytes = whole.open(QIODevice::ReadOnly) ? whole.readAll() : QByteArray();
    QString why;
    const Soundness sound = blocksOf(bytes, fieldBytes, &why);
    if (soundness) *soundness = sound;
    if (!sound.sound) {
      closeAll();
      return fail(Failure::Damaged, why);
    }
  }
  for (int i = 0; i < n; ++i)
    t.columns.push_back(
        {text::fromCp949(QByteArray(fields[i].px_fname)), kindOf(fields[i].px_ftype), fields[i].px_flen});
  const int records = PX_get_num_records(doc);
  t.rows.reserve(size_t(std::max(records, 0)));
  for (int r = 0; r < records; ++r) {
    pxval_t** values = PX_retrieve_record(doc, r);
    // One unreadable record discards the rows read so far, so the caller does not mistake part of
    // a month for the whole.
    if (!values) {
      closeAll();
      return fail(Failure::Unreadable,
                  errors.text.isEmpty() ? QStringLiteral("레코드 %1을 읽을 수 없습니다").arg(r + 1) : errors.text);
    }
    std::vector<QVariant> row;
    row.reserve(size_t(n));
    for (int i = 0; i < n; ++i) {
      // The value is copied into the row before its pxlib memory is released below.
      row.push_back(valueOf(values[i], t.columns[size_t(i)].kind));
      if (values[i]) {
        const char ft = fields[i].px_ftype;
        // Only these types hold a pointer in the value's union. For a number the same bytes are
        // the number itself, and freeing them as an address would corrupt memory.
        if ((ft == pxfAlpha || ft == pxfBCD || ft == pxfBytes || ft == pxfMemoBLOb || ft == pxfBLOb ||
             ft == pxfFmtMemoBLOb || ft == pxfGraphic || ft == pxfOLE) &&
            !values[i]->isnull && values[i]->value.str.val)
          doc->free(doc, values[i]->value.str.val);
        doc->free(doc, values[i]);
      }
    }
    // The string buffers go first, then the values, then the array that held them, since each is
    // reached through the next.
    doc->free(doc, values);
    t.rows.push_back(std::move(row));
  }
  closeAll();
  return t;
}

}  // namespace paradox
