/*
 * Reads and writes dBase tables through shapelib, with a structural check of its own before a
 * table is opened. open() runs checkFile(), then caches the field descriptions and byte offsets;
 * reads slice the raw record with them and go through decode(), while update() and append() meet
 * in writeRecord(), which goes through encode(). Record numbers name physical positions, so
 * records marked deleted keep theirs. Emptying and rewriting copy the old header's bytes with a
 * zero record count instead of rebuilding it, so the field list stays as it was.
 */
#include "app/dbf/dbf_table.h"

#include <shapefil.h>

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/core/text.h"

namespace dbf {

// Owns the shapelib handle. DBFClose also writes out the buffered record and header, so resetting
// this object is part of saving, not just cleanup.
struct TableHandle {
  DBFHandle h = nullptr;
  ~TableHandle() {
    if (h) DBFClose(h);
  }
};

namespace {

QString fail(QString* error, const QString& why) {
  if (error) *error = why;
  return why;
}

// Shapelib counts records from 0; the tables here from 1.
int indexOf(int recno) { return recno - 1; }

void stampToday(DBFHandle h) {
  const QDate d = QDate::currentDate();
  DBFSetLastModifiedDate(h, d.year() - 1900, d.month(), d.day());
}

}  // namespace

// Cuts on a character boundary: "가나다" is 6 bytes, and with maxBytes 5 the loop stops at 4, since
// the third character would end at 6. A plain left(5) would leave half a character in the field.
QByteArray cp949Cut(const QString& text, int maxBytes) {
  QStringEncoder enc("windows-949");
  QByteArray b = enc.encode(text);
  if (b.size() <= maxBytes) return b;
  // A byte of 0x81 or above leads a two-byte character in code page 949.
  int i = 0;
  while (i < b.size()) {
    const int len = static_cast<unsigned char>(b.at(i)) >= 0x81 ? 2 : 1;
    if (i + len > maxBytes) break;
    i += len;
  }
  return b.left(i);
}

Table::Table() = default;
Table::~Table() { close(); }
Table::Table(Table&&) noexcept = default;
// The table held so far is closed first, so its pending writes reach the disk before its handle is
// replaced.
Table& Table::operator=(Table&& o) noexcept {
  if (this != &o) {
    close();
    h_ = std::move(o.h_);
    path_ = std::move(o.path_);
    fields_ = std::move(o.fields_);
    offsets_ = std::move(o.offsets_);
    mode_ = o.mode_;
  }
  return *this;
}

bool Table::isOpen() const { return h_ && h_->h; }

void Table::close() {
  if (h_) h_.reset();
}

// Compares the header with itself and with the file size, without shapelib. The checks build on
// each other: the header length must hold before the field list is walked, and the record length
// before it is used as a divisor.
Soundness checkFile(const QString& path) {
  Soundness s;
  auto bad = [&](const QString& why) {
    s.sound = false;
    s.why = why;
    return s;
  };
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return bad(f.errorString());
  const qint64 size = f.size();
  const QByteArray head = f.read(32);
  if (head.size() < 32) return bad(QStringLiteral("머리부가 잘렸습니다"));
  auto u8 = [&](const QByteArray& b, int i) { return int(static_cast<unsigned char>(b.at(i))); };
  const quint32 records = quint32(u8(head, 4)) | quint32(u8(head, 5)) << 8 | quint32(u8(head, 6)) << 16 |
                          quint32(u8(head, 7)) << 24;
  const int headerLength = u8(head, 8) | u8(head, 9) << 8;
  const int recordLength = u8(head, 10) | u8(head, 11) << 8;
  // Clamped only for reporting; the comparison with the room in the file further down uses the
  // unclamped count.
  s.promised = int(std::min<quint32>(records, quint32(INT_MAX)));
  // The smallest length is 33: the 32 fixed bytes plus the end mark of the field list.
  if (headerLength < 33 || headerLength > size) return bad(QStringLiteral("머리부 길이 %1이(가) 맞지 않습니다").arg(headerLength));
  f.seek(0);
  const QByteArray header = f.read(headerLength);
  if (header.size() != headerLength) return bad(QStringLiteral("머리부가 잘렸습니다"));
  // Field descriptors of 32 bytes each, closed by 0x0D.
  int fields = 0, widths = 0;
  int at = 32;
  while (at < headerLength && header.at(at) != '\x0d') {
    if (at + 32 > headerLength) return bad(QStringLiteral("필드 목록이 머리부 길이 %1을(를) 넘습니다").arg(headerLength));
    // Character fields of more than 255 bytes keep the high byte of their
    // length where other fields keep their decimals.
    widths += u8(header, at + 16) + (header.at(at + 11) == 'C' ? u8(header, at + 17) * 256 : 0);
    ++fields;
    at += 32;
  }
  if (at >= headerLength || fields == 0) return bad(QStringLiteral("필드 목록의 끝이 없습니다"));
  // After the end mark only Visual FoxPro's back-link (263 bytes) may follow.
  const int rest = headerLength - (at + 1);
  const bool foxPro = u8(head, 0) == 0x30 || u8(head, 0) == 0x31 || u8(head, 0) == 0x32;
  if (!(rest == 0 || rest == 1 || (foxPro && (rest == 263 || rest == 264))))
    return bad(QStringLiteral("머리부 길이 %1이(가) 필드 %2개와 맞지 않습니다").arg(headerLength).arg(fields));
  // The extra byte is the deletion flag that precedes the fields in each record. Passing this
  // check also means recordLength is at least 1, so the division below cannot be by zero.
  if (recordLength != widths + 1)
    return bad(QStringLiteral("레코드 길이 %1이(가) 필드 폭의 합 %2과(와) 맞지 않습니다").arg(recordLength).arg(widths + 1));
  // Whole records that fit after the header: 1000 bytes with a 129-byte header and 50-byte records
  // give 871 / 50 = 17. Surplus bytes are accepted; only too little room is an error.
  const qint64 room = (size - headerLength) / recordLength;
  s.present = int(std::min<qint64>(room, s.promised));
  if (room < qint64(records))
    return bad(QStringLiteral("레코드 %1건 중 %2건만 있습니다").arg(s.promised).arg(s.present));
  return s;
}

std::optional<Table> Table::open(const QString& path, Mode mode, QString* error) {
  if (!QFileInfo(path).isFile()) {
    fail(error, path + QStringLiteral(": 파일이 없습니다"));
    return std::nullopt;
  }
  // A damaged file is neither read (its rows would be made up) nor written.
  if (const Soundness s = checkFile(path); !s.sound) {
    fail(error, path + QStringLiteral(": 손상된 dBase 파일입니다 (") + s.why + u')');
    return std::nullopt;
  }
  DBFHandle h = DBFOpen(QFile::encodeName(path).constData(), mode == Mode::ReadOnly ? "rb" : "rb+");
  if (!h) {
    fail(error, path + QStringLiteral(": 열 수 없습니다"));
    return std::nullopt;
  }
  Table t;
  // From here the table owns the handle, so it is closed whichever way the table goes away.
  t.h_ = std::make_unique<TableHandle>();
  t.h_->h = h;
  t.path_ = path;
  t.mode_ = mode;
  const int n = DBFGetFieldCount(h);
  for (int i = 0; i < n; ++i) {
    char name[XBASE_FLDNAME_LEN_READ + 1] = {0};
    int width = 0, decimals = 0;
    DBFGetFieldInfo(h, i, name, &width, &decimals);
    Field f;
    // Names are code page 949 bytes, as Korean Windows programs write them.
    f.name = text::fromCp949(QByteArray(name));
    f.width = width;
    f.decimals = decimals;
    switch (DBFGetNativeFieldType(h, i)) {
      case 'N':
        f.type = Type::Numeric;
        break;
      case 'F':
        f.type = Type::Float;
        break;
      case 'D':
        f.type = Type::Date;
        break;
      case 'L':
        f.type = Type::Logical;
        break;
      default:
        f.type = Type::Char;
        break;  // memo and other kinds are kept as their bytes
    }
    t.fields_.push_back(f);
    // Offsets count from the start of the raw record, deletion flag included: fields 8 and 10
    // bytes wide start at 1 and 9. They run parallel to fields_, so both vectors must be filled
    // together.
    t.offsets_.push_back(h->panFieldOffset[i]);
  }
  return t;
}

std::optional<Table> Table::create(const QString& path, const std::vector<Field>& fields, QString* error) {
  // "LDID/121" marks the file as Korean Windows (code page 949) for other readers.
  DBFHandle h = DBFCreateEx(QFile::encodeName(path).constData(), "LDID/121");
  if (!h) {
    fail(error, path + QStringLiteral(": 만들 수 없습니다"));
    return std::nullopt;
  }
  // The type's enum value is handed over as the dBase type letter. A name that is empty or too
  // long in code page 949 bytes, not in characters, ends the creation.
  for (const Field& f : fields) {
    const QByteArray name = text::toCp949(f.name);
    if (name.isEmpty() || name.size() > XBASE_FLDNAME_LEN_WRITE ||
        DBFAddNativeFieldType(h, name.constData(), static_cast<char>(f.type), f.width, f.decimals) < 0) {
      DBFClose(h);
      QFile::remove(path);
      fail(error, path + QStringLiteral(": 필드 ") + f.name + QStringLiteral("를 만들 수 없습니다"));
      return std::nullopt;
    }
  }
  stampToday(h);
  DBFClose(h);  // writes the header of an empty table
  // Shapelib names the new file with a lower-case ".dbf"; it takes the asked name.
  const QFileInfo asked(path);
  // Asked for "X.DBF", shapelib makes "X.dbf", which is then renamed. A file already at the asked
  // path is removed first because QFile::rename does not overwrite.
  const QString made = asked.absolutePath() + u'/' + asked.completeBaseName() + QStringLiteral(".dbf");
  if (made != asked.absoluteFilePath()) {
    QFile::remove(path);
    if (!QFile::rename(made, path)) {
      fail(error, path + QStringLiteral(": 만들 수 없습니다"));
      return std::nullopt;
    }
  }
  return open(path, Mode::ReadWrite, error);
}

QStringList Table::fieldNames() const {
  QStringList out;
  for (const Field& f : fields_) out << f.name;
  return out;
}

// Ignores case and returns the first match, or -1 for an unknown name.
int Table::fieldIndex(const QString& name) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].name.compare(name, Qt::CaseInsensitive) == 0) return int(i);
  return -1;
}

int Table::count(bool withDeleted) const {
  if (!isOpen()) return 0;
  const int n = DBFGetRecordCount(h_->h);
  if (withDeleted) return n;
  int visible = 0;
  for (int i = 0; i < n; ++i)
    if (!DBFIsRecordDeleted(h_->h, i)) ++visible;
  return visible;
}

// Deleted records leave gaps: of four records with the second deleted, the visible numbers are 1,
// 3 and 4. Callers must not take a position in this list for a record number.
std::vector<int> Table::recnos(bool withDeleted) const {
  std::vector<int> out;
  if (!isOpen()) return out;
  const int n = DBFGetRecordCount(h_->h);
  out.reserve(size_t(n));
  for (int i = 0; i < n; ++i)
    if (withDeleted || !DBFIsRecordDeleted(h_->h, i)) out.push_back(i + 1);
  return out;
}

bool Table::isDeleted(int recno) const {
  return isOpen() && recno >= 1 && recno <= DBFGetRecordCount(h_->h) && DBFIsRecordDeleted(h_->h, indexOf(recno));
}

// Needs f.width readable bytes at raw and copies them at once, since they lie in shapelib's record
// buffer, which the next read reuses.
QVariant Table::decode(const Field& f, const char* raw) const {
  const QByteArray bytes(raw, f.width);
  switch (f.type) {
    case Type::Char: {
      QByteArray b = bytes;
      while (!b.isEmpty() && (b.endsWith(' ') || b.endsWith('\0'))) b.chop(1);
      QStringDecoder dec("windows-949");
      return QString(dec.decode(b));
    }
    case Type::Numeric:
    case Type::Float: {
      const QByteArray t = bytes.trimmed();
      bool ok = false;
      const double v = t.toDouble(&ok);
      // A blank or unreadable number becomes 0.0, so an empty numeric field cannot be told from a
      // zero here. Dates and logicals return a typed null instead.
      return ok ? v : 0.0;
    }
    case Type::Date: {
      const QDate d = QDate::fromString(QString::fromLatin1(bytes.trimmed()), QStringLiteral("yyyyMMdd"));
      return d.isValid() ? QVariant(d) : QVariant(QMetaType::fromType<QDate>());
    }
    case Type::Logical: {
      const char c = bytes.isEmpty() ? ' ' : bytes.at(0);
      if (c == 'T' || c == 't' || c == 'Y' || c == 'y') return true;
      if (c == 'F' || c == 'f' || c == 'N' || c == 'n') return false;
      return QVariant(QMetaType::fromType<bool>());
    }
  }
  return {};
}

// An impossible record number gives an empty map. If two fields share a name, the later one wins
// here, while value() takes the first.
QVariantMap Table::record(int recno) const {
  QVariantMap out;
  if (!isOpen() || recno < 1 || recno > DBFGetRecordCount(h_->h)) return out;
  const char* raw = DBFReadTuple(h_->h, indexOf(recno));
  if (!raw) return out;
  for (size_t i = 0; i < fields_.size(); ++i) out.insert(fields_[i].name, decode(fields_[i], raw + offsets_[i]));
  return out;
}

QVariant Table::value(int recno, const QString& field) const {
  const int i = fieldIndex(field);
  if (i < 0 || !isOpen() || recno < 1 || recno > DBFGetRecordCount(h_->h)) return {};
  const char* raw = DBFReadTuple(h_->h, indexOf(recno));
  return raw ? decode(fields_[size_t(i)], raw + offsets_[size_t(i)]) : QVariant();
}

std::vector<QVariantMap> Table::records() const {
  std::vector<QVariantMap> out;
  for (int r : recnos()) out.push_back(record(r));
  return out;
}

// Success is exactly f.width bytes; a shorter result tells writeRecord() to refuse the value. Text
// that is too long is cut, but a number that is too long is refused, because losing digits would
// change it.
QByteArray Table::encode(const Field& f, const QVariant& v) const {
  QByteArray out;
  switch (f.type) {
    case Type::Char:
      out = cp949Cut(v.toString(), f.width);
      break;
    case Type::Numeric:
    case Type::Float: {
      // Null and blank text leave the loop of cases with nothing, and the padding at the end turns
      // that into a field of spaces.
      if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())) break;
      bool ok = false;
      const double d = v.toDouble(&ok);
      if (!ok || !std::isfinite(d)) return {};  // not a number: refused by the caller
      out = QByteArray::number(d, 'f', f.decimals);
      // Drops the sign of a rounded zero: -0.001 with 2 decimals gives "-0.00", which becomes
      // "0.00", while "-0.50" stays. This comes before the width check because the sign takes up a
      // byte.
      if (out.startsWith("-0") && QByteArray::number(0.0, 'f', f.decimals) == out.mid(1)) out.remove(0, 1);
      // With width 5 and 2 decimals, 12.5 fits as "12.50", but 1234.5 needs the 7 bytes of
      // "1234.50" and is refused.
      if (out.size() > f.width) return {};
      out = QByteArray(f.width - out.size(), ' ') + out;
      return out;
    }
    case Type::Date: {
      // Strings are read as ISO dates; a value that gives no valid date is stored as spaces, not
      // refused.
      const QDate d = v.typeId() == QMetaType::QDate ? v.toDate() : QDate::fromString(v.toString(), Qt::ISODate);
      if (d.isValid()) out = d.toString(QStringLiteral("yyyyMMdd")).toLatin1();
      break;
    }
    case Type::Logical:
      // decode() reads "?" back as a null bool, so an unknown value survives the round trip.
      out = v.isNull() ? QByteArray("?") : QByteArray(v.toBool() ? "T" : "F");
      break;
  }
  if (out.size() < f.width) out.append(QByteArray(f.width - out.size(), ' '));
  return out;
}

// Takes shapelib's index from 0. The record is assembled in a copy and handed over only when every
// value was encoded, so a refused value leaves the stored record as it was.
bool Table::writeRecord(int index, const QVariantMap& values, bool blankFirst, QString* error) {
  if (!isOpen()) {
    fail(error, path_ + QStringLiteral(": 열려 있지 않습니다"));
    return false;
  }
  if (mode_ != Mode::ReadWrite) {
    fail(error, path_ + QStringLiteral(": 읽기 전용으로 열었습니다"));
    return false;
  }
  DBFHandle h = h_->h;
  QByteArray rec;
  if (blankFirst) {
    // The leading space also serves as the deletion flag and means not deleted. An update starts
    // from the stored bytes instead, keeping the flag and the fields that values does not name.
    rec = QByteArray(h->nRecordLength, ' ');
  } else {
    const char* raw = DBFReadTuple(h, index);
    if (!raw) {
      fail(error, path_ + QStringLiteral(": 레코드를 읽을 수 없습니다"));
      return false;
    }
    rec = QByteArray(raw, h->nRecordLength);
  }
  for (auto it = values.begin(); it != values.end(); ++it) {
    const int i = fieldIndex(it.key());
    // Keys that match no field are skipped without an error, so a row may carry more values than
    // the table has fields.
    if (i < 0) continue;
    const Field& f = fields_[size_t(i)];
    const QByteArray bytes = encode(f, it.value());
    if (bytes.size() != f.width) {
      fail(error, QStringLiteral("%1: %2 값 '%3'이(가) 필드 폭 %4에 맞지 않습니다")
                      .arg(QFileInfo(path_).fileName(), f.name, it.value().toString())
                      .arg(f.width));
      return false;
    }
    std::memcpy(rec.data() + offsets_[size_t(i)], bytes.constData(), size_t(f.width));
  }
  if (!DBFWriteTuple(h, index, rec.data())) {
    fail(error, path_ + QStringLiteral(": 쓸 수 없습니다"));
    return false;
  }
  stampToday(h);
  return true;
}

// The upper bound matters: writing at an index equal to the record count would append a record
// instead of changing one.
bool Table::update(int recno, const QVariantMap& values, QString* error) {
  if (!isOpen() || recno < 1 || recno > DBFGetRecordCount(h_->h)) {
    fail(error, QStringLiteral("%1: 레코드 %2이(가) 없습니다").arg(path_).arg(recno));
    return false;
  }
  return writeRecord(indexOf(recno), values, false, error);
}

int Table::append(const QVariantMap& values, QString* error) {
  if (!isOpen()) return 0;
  // The count is the first free index: with 7 records the new one goes to index 7 and is returned
  // as record 8. 0 means failure, as no record has that number.
  const int index = DBFGetRecordCount(h_->h);
  return writeRecord(index, values, true, error) ? index + 1 : 0;
}

// Stops at the first refused row and leaves the earlier ones in the table; rewrite() therefore
// fills a separate file that it can throw away.
bool Table::appendAll(const std::vector<QVariantMap>& rows, QString* error) {
  for (const QVariantMap& r : rows)
    if (append(r, error) == 0) return false;
  return true;
}

// Changes only the flag; the record keeps its bytes and number, and can be restored by passing
// false.
bool Table::setDeleted(int recno, bool deleted, QString* error) {
  if (!isOpen() || mode_ != Mode::ReadWrite || recno < 1 || recno > DBFGetRecordCount(h_->h) ||
      !DBFMarkRecordDeleted(h_->h, indexOf(recno), deleted ? 1 : 0)) {
    fail(error, QStringLiteral("%1: 레코드 %2의 삭제 표시를 바꿀 수 없습니다").arg(path_).arg(recno));
    return false;
  }
  return true;
}

bool Table::zap(QString* error) {
  if (!isOpen() || mode_ != Mode::ReadWrite) {
    fail(error, path_ + QStringLiteral(": 비울 수 없습니다"));
    return false;
  }
  const QString path = path_;
  // Closing comes first, so shapelib's pending changes are in the file when the header is read,
  // and no old handle can later write its record count over the emptied file.
  close();
  QString why;
  QByteArray header = headerBytes(path, &why);
  bool ok = !header.isEmpty();
  if (ok) {
    // Bytes 4 to 7 hold the record count.
    std::memset(header.data() + 4, 0, 4);
    // QSaveFile replaces the table only on commit, so a failed write leaves the old records in
    // place.
    QSaveFile out(path);
    ok = out.open(QIODevice::WriteOnly) && out.write(header) == header.size() && out.write("\x1a", 1) == 1 &&
         out.commit();
    if (!ok) why = path + QStringLiteral(": ") + out.errorString();
  }
  // Reopened after a failure too, so the caller keeps a usable table with the old content. In that
  // case no error pointer is passed, which keeps the first reason in why.
  std::optional<Table> again = open(path, Mode::ReadWrite, ok ? &why : nullptr);
  if (again) *this = std::move(*again);
  if (!ok || !isOpen()) {
    fail(error, why);
    return false;
  }
  return true;
}

// An empty result means failure. Only the header's length is checked here, not its field list or
// the records; checkFile() does that on open.
QByteArray headerBytes(const QString& path, QString* error) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    fail(error, path + QStringLiteral(": ") + f.errorString());
    return {};
  }
  const QByteArray start = f.read(32);
  if (start.size() < 32) {
    fail(error, path + QStringLiteral(": dBase 파일이 아닙니다"));
    return {};
  }
  // Low byte first: 0x81 and 0x00 give 129.
  const int length = static_cast<unsigned char>(start.at(8)) | (static_cast<unsigned char>(start.at(9)) << 8);
  if (length < 33) {
    fail(error, path + QStringLiteral(": dBase 파일이 아닙니다"));
    return {};
  }
  f.seek(0);
  QByteArray header = f.read(length);
  if (header.size() != length) {
    fail(error, path + QStringLiteral(": 머리부가 잘렸습니다"));
    return {};
  }
  return header;
}

// Only the header and the end-of-file mark are written, so the target has the template's fields
// but none of its records.
bool copyTemplate(const QString& templatePath, const QString& target, QString* error) {
  QByteArray header = headerBytes(templatePath, error);
  if (header.isEmpty()) return false;
  std::memset(header.data() + 4, 0, 4);
  QSaveFile out(target);
  if (!out.open(QIODevice::WriteOnly) || out.write(header) != header.size() || out.write("\x1a", 1) != 1 ||
      !out.commit()) {
    fail(error, target + QStringLiteral(": ") + out.errorString());
    return false;
  }
  return true;
}

// Until the rename the old file is untouched, so a failure on the way costs only the temporary
// file. A Table still open on path would go on using the replaced file and must be opened again.
bool rewrite(const QString& path, const std::vector<QVariantMap>& rows, QString* error) {
  // The new file keeps the old one's extension, which is how shapelib finds it.
  const QFileInfo old(path);
  const QString fresh = old.absolutePath() + QStringLiteral("/~") + old.fileName();
  QFile::remove(fresh);
  if (!copyTemplate(path, fresh, error)) return false;
  {
    std::optional<Table> t = Table::open(fresh, Table::Mode::ReadWrite, error);
    if (!t || !t->appendAll(rows, error)) {
      if (t) t->close();
      QFile::remove(fresh);
      return false;
    }
    // Must come before the rename, because closing writes the last buffered record and the final
    // record count.
    t->close();
  }
  // rename(2) puts the complete new file in the old one's place in one step.
  if (std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) != 0) {
    QFile::remove(fresh);
    fail(error, path + QStringLiteral(": 새 파일로 바꿀 수 없습니다"));
    return false;
  }
  return true;
}

}  // namespace dbf
