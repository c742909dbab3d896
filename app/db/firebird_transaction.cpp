/*
 * Runs statements on a Firebird attachment through the client library, inside a transaction that
 * Qt's driver knows nothing of. The constructor borrows the connection's handle and starts the
 * transaction. exec() then prepares, describes, binds, executes and fetches, with bind() turning
 * QVariants into parameter buffers and valueOf() turning column buffers back. Client errors pass
 * through fail(), which sets both lastError() and busy(). The Qt connection must stay open for as
 * long as the object lives, since only its handle is copied.
 */
#include "app/db/firebird_transaction.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QStringDecoder>
#include <QTime>
#include <cmath>
#include <cstring>
#include <ctime>
#include <ibase.h>
#include <memory>

#include "app/core/text.h"

namespace firebird {

namespace {

constexpr short kUtf8 = 4;    // character set id of UTF8
constexpr short kOctets = 1;  // character set id of OCTETS (bytes, no text)

// One XSQLDA with room for n variables.
struct Descriptor {
  // The block is zeroed, so a fresh descriptor has no stale pointers. resize() throws the earlier
  // description away, and the caller must describe the statement again.
  explicit Descriptor(int n) { resize(n); }
  void resize(int n) {
    block.reset(new char[XSQLDA_LENGTH(n)]());
    da()->version = SQLDA_VERSION1;
    da()->sqln = short(n);
  }
  XSQLDA* da() { return reinterpret_cast<XSQLDA*>(block.get()); }
  std::unique_ptr<char[]> block;
};

// The statement handle, freed on every path.
struct Statement {
  // The status is not kept: a failed allocation leaves h at 0, which exec() checks and the
  // destructor skips.
  explicit Statement(isc_db_handle* db) {
    ISC_STATUS_ARRAY s{};
    isc_dsql_allocate_statement(s, db, &h);
  }
  ~Statement() {
    if (h) {
      ISC_STATUS_ARRAY s{};
      isc_dsql_free_statement(s, &h, DSQL_drop);
    }
  }
  isc_stmt_handle h = 0;
};

// fb_interpret() moves pv on by one message per call and returns 0 after the last, so a chain of
// nested errors becomes one line.
QString interpret(const ISC_STATUS* status) {
  char buf[1024];
  const ISC_STATUS* pv = status;
  QStringList parts;
  while (fb_interpret(buf, sizeof buf, &pv) > 0) parts << QString::fromUtf8(buf);
  return parts.join(u' ');
}

bool lockConflict(const ISC_STATUS* status) {
  // The status vector is a run of kind and value pairs closed by isc_arg_end. A counted string
  // takes two slots after its kind, length and pointer, so the walk must skip both or it would
  // read a pointer as the next kind. The conflict code can stand behind a more general one, so the
  // search goes past the first entry.
  for (const ISC_STATUS* p = status; *p != isc_arg_end;) {
    const ISC_STATUS kind = *p++;
    if (kind == isc_arg_gds && (*p == isc_lock_conflict || *p == isc_update_conflict || *p == isc_deadlock ||
                                *p == isc_lock_timeout))
      return true;
    p += kind == isc_arg_cstring ? 2 : 1;
  }
  return false;
}

// Texts of a column without a declared character set may hold code page
// 949 bytes; everything the server converts for us is UTF-8.
QString decodeText(const QByteArray& bytes) {
  // UTF-8 is tried first because code page 949 bytes of Hangul seldom form valid UTF-8, while the
  // reverse test would accept many wrong texts.
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString s = utf8.decode(bytes);
  return utf8.hasError() ? text::fromCp949(bytes) : s;
}

QVariant readBlob(isc_db_handle* db, isc_tr_handle* tr, ISC_QUAD id, bool isText) {
  ISC_STATUS_ARRAY s{};
  isc_blob_handle blob = 0;
  if (isc_open_blob2(s, db, tr, &blob, &id, 0, nullptr)) return {};
  QByteArray out;
  char chunk[8192];
  for (;;) {
    unsigned short got = 0;
    const ISC_STATUS rc = isc_get_segment(s, &blob, &got, sizeof chunk, chunk);
    // isc_segment is no failure: the segment was longer than the chunk and the rest follows. A
    // segment of 20000 bytes arrives as 8192, 8192 and 3616.
    if (rc != 0 && rc != isc_segment) break;
    out.append(chunk, got);
  }
  isc_close_blob(s, &blob);
  return isText ? QVariant(decodeText(out)) : QVariant(out);
}

QVariant valueOf(const XSQLVAR& v, isc_db_handle* db, isc_tr_handle* tr) {
  // The lowest bit of sqltype says that the column may be NULL; only then does the indicator
  // count. The switch below masks that bit off.
  if ((v.sqltype & 1) && v.sqlind && *v.sqlind == -1) return {};
  const char* d = v.sqldata;
  // Firebird keeps NUMERIC as an integer with a negative scale: 12345 with scale -2 is 123.45.
  auto scaled = [&](long long n) -> QVariant {
    if (v.sqlscale >= 0) return n;
    return double(n) / std::pow(10.0, -v.sqlscale);
  };
  switch (v.sqltype & ~1) {
    case SQL_TEXT: {
      QByteArray b(d, v.sqllen);
      // Byte columns go back before the blanks are cut, since 0x20 may be data there.
      if ((v.sqlsubtype & 0xff) == kOctets) return b;
      while (b.endsWith(' ')) b.chop(1);
      return decodeText(b);
    }
    case SQL_VARYING: {
      // A VARCHAR buffer starts with a two-byte length. The values are copied out with memcpy
      // because the buffer is plain bytes with no promised alignment.
      short len = 0;
      std::memcpy(&len, d, sizeof len);
      const QByteArray b(d + sizeof(short), len);
      if ((v.sqlsubtype & 0xff) == kOctets) return b;
      return decodeText(b);
    }
    case SQL_SHORT: {
      short n = 0;
      std::memcpy(&n, d, sizeof n);
      return v.sqlscale < 0 ? scaled(n) : QVariant(int(n));
    }
    case SQL_LONG: {
      ISC_LONG n = 0;
      std::memcpy(&n, d, sizeof n);
      return v.sqlscale < 0 ? scaled(n) : QVariant(int(n));
    }
    case SQL_INT64: {
      ISC_INT64 n = 0;
      std::memcpy(&n, d, sizeof n);
      return scaled(n);
    }
    case SQL_FLOAT: {
      float f = 0;
      std::memcpy(&f, d, sizeof f);
      return double(f);
    }
    case SQL_DOUBLE:
    case SQL_D_FLOAT: {
      double f = 0;
      std::memcpy(&f, d, sizeof f);
      return f;
    }
    case SQL_TYPE_DATE: {
      ISC_DATE n = 0;
      std::memcpy(&n, d, sizeof n);
      // The client fills a C tm, whose years count from 1900 and months from 0, hence the
      // additions here and the subtractions in bind().
      tm t{};
      isc_decode_sql_date(&n, &t);
      return QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
    }
    case SQL_TYPE_TIME: {
      ISC_TIME n = 0;
      std::memcpy(&n, d, sizeof n);
      // Firebird counts time in tenths of a millisecond.
      return QTime::fromMSecsSinceStartOfDay(int(n / 10));
    }
    case SQL_TIMESTAMP: {
      ISC_TIMESTAMP ts{};
      std::memcpy(&ts, d, sizeof ts);
      tm t{};
      isc_decode_sql_date(&ts.timestamp_date, &t);
      return QDateTime(QDate(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday),
                       QTime::fromMSecsSinceStartOfDay(int(ts.timestamp_time / 10)));
    }
    case SQL_BOOLEAN: return d[0] != 0;
    case SQL_BLOB: {
      ISC_QUAD id{};
      std::memcpy(&id, d, sizeof id);
      // Subtype 1 is a text blob; others come back as raw bytes. The blob is read now, while the
      // transaction that owns its id is still open.
      return readBlob(db, tr, id, v.sqlsubtype == 1);
    }
    default: return {};
  }
}

// The buffers of the bound values, kept until the statement ran.
struct Bound {
  // One entry per parameter, sized before the first bind(): the descriptor points into both
  // vectors, and growing nulls later would leave those pointers dangling.
  std::vector<QByteArray> data;
  std::vector<short> nulls;
};

bool isNullValue(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return true;
  // As Qt's drivers do: a null text is SQL NULL, an empty one is ''.
  return v.typeId() == QMetaType::QString && v.toString().isNull();
}

// Replaces the type the server described with one that fits the QVariant, and leaves the
// conversion to the column's type to the server. A number bound to a text column therefore travels
// as a number.
void bind(XSQLVAR& var, const QVariant& v, Bound& b, size_t i) {
  QByteArray& buf = b.data[i];
  short& ind = b.nulls[i];
  ind = 0;
  var.sqlind = &ind;
  var.sqlscale = 0;
  auto put = [&](short type, const void* p, int size) {
    // The odd type code marks the parameter as nullable, so that the server looks at the
    // indicator.
    var.sqltype = short(type + 1);
    var.sqlsubtype = 0;
    buf = QByteArray(static_cast<const char*>(p), size);
    var.sqllen = short(size);
  };
  if (isNullValue(v)) {
    // The described type stays; only the indicator says NULL.
    var.sqltype = short(var.sqltype | 1);
    // Two bytes more than the described length leave room for the length prefix of a VARCHAR.
    buf = QByteArray(var.sqllen + int(sizeof(short)), '\0');
    ind = -1;
  } else {
    switch (v.typeId()) {
      case QMetaType::Bool:
      case QMetaType::Int:
      case QMetaType::UInt:
      case QMetaType::Short:
      case QMetaType::UShort:
      case QMetaType::LongLong:
      case QMetaType::ULongLong: {
        const ISC_INT64 n = v.toLongLong();
        put(SQL_INT64, &n, sizeof n);
        break;
      }
      case QMetaType::Double:
      case QMetaType::Float: {
        const double f = v.toDouble();
        put(SQL_DOUBLE, &f, sizeof f);
        break;
      }
      case QMetaType::QDate: {
        const QDate day = v.toDate();
        tm t{};
        t.tm_year = day.year() - 1900;
        t.tm_mon = day.month() - 1;
        t.tm_mday = day.day();
        ISC_DATE n = 0;
        isc_encode_sql_date(&t, &n);
        put(SQL_TYPE_DATE, &n, sizeof n);
        break;
      }
      case QMetaType::QTime: {
        // Milliseconds to tenths of a millisecond: 08:30 is 30,600,000 ms and is sent as
        // 306,000,000.
        const ISC_TIME n = ISC_TIME(v.toTime().msecsSinceStartOfDay()) * 10;
        put(SQL_TYPE_TIME, &n, sizeof n);
        break;
      }
      case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        tm t{};
        t.tm_year = dt.date().year() - 1900;
        t.tm_mon = dt.date().month() - 1;
        t.tm_mday = dt.date().day();
        ISC_TIMESTAMP ts{};
        isc_encode_sql_date(&t, &ts.timestamp_date);
        ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay()) * 10;
        put(SQL_TIMESTAMP, &ts, sizeof ts);
        break;
      }
      case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        put(SQL_TEXT, bytes.constData(), int(bytes.size()));
        // Marks the bytes as having no character set, so the server does not transliterate them.
        var.sqlsubtype = kOctets;
        break;
      }
      // Texts and types without a case of their own go as their string form.
      default: {
        const QByteArray utf8 = v.toString().toUtf8();
        put(SQL_TEXT, utf8.constData(), int(utf8.size()));
        var.sqlsubtype = kUtf8;
        break;
      }
    }
  }
  // An empty buffer still needs an address.
  if (buf.isEmpty()) buf = QByteArray(1, '\0');
  // Set last, because put() and the line above give buf new storage.
  var.sqldata = buf.data();
}

}  // namespace

Transaction::Transaction(const QSqlDatabase& db, Access access) {
  if (!db.isValid() || !db.isOpen() || db.driverName() != QLatin1String("QIBASE")) {
    error_ = QSqlError(QStringLiteral("Firebird connection not open"), {}, QSqlError::ConnectionError);
    return;
  }
  const QVariant h = db.driver()->handle();
  // The QVariant's type is the driver's own, so the size is compared before its bytes are read as
  // a handle.
  if (!h.isValid() || h.metaType().sizeOf() != int(sizeof(isc_db_handle))) {
    error_ = QSqlError(QStringLiteral("Firebird connection handle not available"), {}, QSqlError::ConnectionError);
    return;
  }
  db_ = *static_cast<const isc_db_handle*>(h.constData());
  // Read committed, so a retry sees what another station committed meanwhile;
  // no waiting, so a held row is reported at once.
  static char readWrite[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed, isc_tpb_rec_version,
                             isc_tpb_nowait};
  static char readOnly[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                            isc_tpb_nowait};
  char* tpb = access == Access::ReadOnly ? readOnly : readWrite;
  ISC_STATUS_ARRAY s{};
  isc_db_handle dbh = db_;
  isc_tr_handle tr = 0;
  // Both parameter blocks hold five bytes, so the size of one serves for either; an option added
  // to one alone would break that.
  if (isc_start_transaction(s, &tr, 1, &dbh, static_cast<unsigned short>(sizeof readWrite), tpb)) {
    fail(s, QStringLiteral("Could not start transaction"));
    return;
  }
  tr_ = tr;
}

// Does nothing after a successful commit, which has set tr_ to 0.
Transaction::~Transaction() { rollback(); }

// Must run before the status vector is used for another call, which would overwrite the error.
void Transaction::fail(const intptr_t* status, const QString& what) {
  busy_ = lockConflict(status);
  const ISC_LONG code = isc_sqlcode(status);
  error_ = QSqlError(what, interpret(status), QSqlError::StatementError, QString::number(code));
}

bool Transaction::exec(const QString& sql, const QVariantList& values, Rows* rows) {
  busy_ = false;
  if (!active()) {
    // Keeps an earlier reason, such as the constructor's, instead of covering it with the general
    // one.
    if (!error_.isValid())
      error_ = QSqlError(QStringLiteral("no transaction"), {}, QSqlError::TransactionError);
    return false;
  }
  isc_db_handle db = db_;
  isc_tr_handle tr = tr_;
  ISC_STATUS_ARRAY s{};
  Statement st(&db);
  if (!st.h) {
    error_ = QSqlError(QStringLiteral("Could not allocate statement"), {}, QSqlError::StatementError);
    return false;
  }
  const QByteArray text = sql.toUtf8();
  // Sixteen columns are described along with the prepare. A wider result reports its true count in
  // sqld, say 31, and is described again into a block of that size.
  Descriptor out(16);
  if (isc_dsql_prepare(s, &tr, &st.h, 0, text.constData(), SQL_DIALECT_V6, out.da())) {
    fail(s, QStringLiteral("Could not prepare statement"));
    return false;
  }
  if (out.da()->sqld > out.da()->sqln) {
    out.resize(out.da()->sqld);
    if (isc_dsql_describe(s, &st.h, SQL_DIALECT_V6, out.da())) {
      fail(s, QStringLiteral("Could not describe statement"));
      return false;
    }
  }
  // XSQLDA_LENGTH counts one variable as part of the header, so the block is never made for fewer
  // than one.
  Descriptor in(int(std::max<qsizetype>(values.size(), 1)));
  if (isc_dsql_describe_bind(s, &st.h, SQL_DIALECT_V6, in.da())) {
    fail(s, QStringLiteral("Could not describe parameters"));
    return false;
  }
  // Checked before binding, since the loop below writes to one described variable per value.
  if (in.da()->sqld != values.size()) {
    error_ = QSqlError(QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(in.da()->sqld), {},
                       QSqlError::StatementError);
    return false;
  }
  Bound bound;
  bound.data.resize(size_t(values.size()));
  bound.nulls.resize(size_t(values.size()));
  for (int i = 0; i < values.size(); ++i) bind(in.da()->sqlvar[i], values[i], bound, size_t(i));

  XSQLDA* o = out.da();
  std::vector<QByteArray> buffers(size_t(o->sqld));
  std::vector<short> indicators(size_t(o->sqld));
  for (int i = 0; i < o->sqld; ++i) {
    XSQLVAR& v = o->sqlvar[i];
    // sqllen of a VARCHAR leaves out its length prefix. An empty column still gets one byte, so
    // that sqldata has an address.
    const int size = (v.sqltype & ~1) == SQL_VARYING ? v.sqllen + int(sizeof(short)) : v.sqllen;
    buffers[size_t(i)] = QByteArray(std::max(size, 1), '\0');
    v.sqldata = buffers[size_t(i)].data();
    v.sqlind = &indicators[size_t(i)];
  }
  if (isc_dsql_execute(s, &tr, &st.h, SQL_DIALECT_V6, values.isEmpty() ? nullptr : in.da())) {
    fail(s, QStringLiteral("Unable to execute query"));
    return false;
  }
  // No output columns means that this was not a SELECT, and there is no cursor to fetch from; rows
  // is then left untouched.
  if (o->sqld == 0) return true;
  if (rows) {
    rows->columns.clear();
    rows->rows.clear();
    for (int i = 0; i < o->sqld; ++i)
      rows->columns << QString::fromUtf8(o->sqlvar[i].aliasname, o->sqlvar[i].aliasname_length).toLower();
  }
  for (;;) {
    const ISC_STATUS rc = isc_dsql_fetch(s, &st.h, SQL_DIALECT_V6, o);
    // 100 is the end of the cursor; other nonzero results are errors. Rows read before an error
    // stay in the caller's Rows, so they count only when exec() returns true.
    if (rc == 100) break;
    if (rc != 0) {
      fail(s, QStringLiteral("Could not fetch next item"));
      return false;
    }
    // Without a receiver the rows are still fetched to the end, so a late error is reported.
    if (!rows) continue;
    QVariantList row;
    row.reserve(o->sqld);
    for (int i = 0; i < o->sqld; ++i) row.append(valueOf(o->sqlvar[i], &db, &tr));
    rows->rows.push_back(std::move(row));
  }
  return true;
}

// A failed commit keeps tr_, so the transaction stays active and a later rollback(), or the
// destructor, ends it.
bool Transaction::commit() {
  if (!active()) return false;
  ISC_STATUS_ARRAY s{};
  isc_tr_handle tr = tr_;
  if (isc_commit_transaction(s, &tr)) {
    fail(s, QStringLiteral("Unable to commit transaction"));
    return false;
  }
  tr_ = 0;
  return true;
}

// Clearing tr_ makes a second call harmless, and exec() refuses to run from then on.
void Transaction::rollback() {
  if (!active()) return;
  ISC_STATUS_ARRAY s{};
  isc_tr_handle tr = tr_;
  isc_rollback_transaction(s, &tr);
  tr_ = 0;
}

}  // namespace firebird
