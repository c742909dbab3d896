/*
 * Checks operators against a staff table, records their logins in a log-book table and keeps the
 * staff table up to date. Passwords pass through hashPassword() when stored and passwordMatches()
 * when tested, both of which need libsodium initialised first. A login counts as successful only
 * once its log row has been written. The waiting time after failures is merely computed here;
 * applying it is left to the caller.
 */
#include "process/tools/operator_book.h"

#include <sodium.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "app/core/work_folder.h"
#include "app/db/server_settings.h"
#include "app/dbf/dbf_table.h"

namespace operators {

namespace {

const QString kNumber = QStringLiteral("사원코드");
const QString kPassword = QStringLiteral("password");
const QString kLevel = QStringLiteral("level");
const QString kName = QStringLiteral("담당직원명");

std::vector<dbf::Field> staffLayout() {
  // The digest field is 128 bytes wide because crypto_pwhash_STRBYTES is 128 with the closing
  // zero, so the full string fits. A narrower field would cut digests and no password would match
  // any more.
  return {{kNumber, dbf::Type::Char, 9, 0},
          {kPassword, dbf::Type::Char, 128, 0},
          {kLevel, dbf::Type::Char, 2, 0},
          {kName, dbf::Type::Char, 20, 0}};
}

std::vector<dbf::Field> logbookLayout() {
  return {{QStringLiteral("lognum"), dbf::Type::Numeric, 8, 0},
          {QStringLiteral("daytime"), dbf::Type::Char, 19, 0},
          {kNumber, dbf::Type::Char, 9, 0},
          {kName, dbf::Type::Char, 20, 0},
          {kLevel, dbf::Type::Char, 2, 0}};
}

bool sodiumReady() {
  // sodium_init() returns 0 the first time, 1 when already initialised and -1 on failure, so only
  // a negative value is an error. The static keeps the first answer for the rest of the run.
  static const bool ok = sodium_init() >= 0;
  return ok;
}

}  // namespace

QString loginCaption(const QDate& d) {
  static const QString days[] = {QStringLiteral("日"), QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"),
                                 QStringLiteral("木"), QStringLiteral("金"), QStringLiteral("土")};
  // The remainder moves Sunday from 7 to 0, the first entry of the list, while Monday to Saturday
  // keep 1 to 6.
  const QString day = days[d.dayOfWeek() % 7];  // Qt counts Monday 1 .. Sunday 7
  return QStringLiteral("  Login Date : ") + QString::number(d.year()) + QStringLiteral(" 年 ") +
         d.toString(QStringLiteral("MM")) + QStringLiteral(" 月 ") + d.toString(QStringLiteral("dd")) +
         QStringLiteral(" 日 ") + QStringLiteral("[ ") + day + QStringLiteral(" ]");
}

QString hashPassword(const QByteArray& password, QString* error) {
  char out[crypto_pwhash_STRBYTES];
  // The salt is drawn anew on each call, so the same password gives a different string every time.
  // Two digests can therefore not be compared as text; passwordMatches() must do it.
  if (!sodiumReady() ||
      crypto_pwhash_str(out, password.constData(), quint64(password.size()), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    if (error) *error = QStringLiteral("암호를 만들 수 없습니다 (메모리 부족)");
    return {};
  }
  return QString::fromLatin1(out);
}

bool passwordMatches(const QString& stored, const QByteArray& password) {
  // Blanks around the stored text are removed first, since a fixed-width table field may pad it
  // and the verifier expects the bare string.
  const QByteArray s = stored.trimmed().toLatin1();
  if (!sodiumReady() || !s.startsWith("$argon2id$")) return false;
  return crypto_pwhash_str_verify(s.constData(), password.constData(), quint64(password.size())) == 0;
}

OperatorBook::OperatorBook(QString folder) : folder_(std::move(folder)) {}

QString OperatorBook::folderOf(const WorkFolder& folder) {
  ServerSettings ini;
  QString why, configured;
  if (ini.load(folder, &why)) configured = ini.value(QStringLiteral("process"), QStringLiteral("operator_folder"));
  // With no readable settings or no entry, the folder is `data` next to the working folder. A
  // relative entry counts from the working folder, not from the process's current directory.
  if (configured.isEmpty()) return QDir::cleanPath(QDir(folder.root()).filePath(QStringLiteral("../data")));
  return QDir::isAbsolutePath(configured) ? QDir::cleanPath(configured)
                                          : QDir::cleanPath(QDir(folder.root()).filePath(configured));
}

QString OperatorBook::staffPath() const { return QDir(folder_).filePath(QStringLiteral("staff.dbf")); }
QString OperatorBook::logbookPath() const { return QDir(folder_).filePath(QStringLiteral("logbook.dbf")); }

bool OperatorBook::validNumber(const QString& number) {
  static const QRegularExpression re(QStringLiteral("^\\d{2}-\\d{3}-\\d{2}$"));
  return re.match(number).hasMatch();
}

bool OperatorBook::ensureLogbook(QString* error) {
  if (QFileInfo(logbookPath()).isFile()) return true;
  return dbf::Table::create(logbookPath(), logbookLayout(), error).has_value();
}

// Leaves ok false on every early return. An empty error then means a wrong number or password, a
// filled one that a table failed. The field who may already be filled when ok is false, so callers
// must test ok first.
LoginOutcome OperatorBook::login(const QString& number, const QByteArray& password, const QDateTime& now) {
  LoginOutcome out;
  auto staff = dbf::Table::open(staffPath(), dbf::Table::Mode::ReadOnly, &out.error);
  if (!staff) return out;
  const QString wanted = number.trimmed();
  std::optional<QVariantMap> row;
  for (const QVariantMap& r : staff->records())
    if (r.value(kNumber).toString().trimmed().compare(wanted, Qt::CaseInsensitive) == 0) {
      row = r;
      break;
    }
  // An unknown number costs the same hashing work as a wrong password, so the
  // answer's time does not tell which user numbers exist.
  static const QString unknown = [] {
    // Initialisation must come before randombytes_random(), which is evaluated ahead of the check
    // inside hashPassword().
    sodiumReady();
    return hashPassword(QByteArray::number(quint64(randombytes_random())));
  }();
  const QString stored = row ? row->value(kPassword).toString() : unknown;
  // The password test stands on the left of && on purpose: with the row test first, an unknown
  // number would skip the hashing and answer faster.
  const bool matches = passwordMatches(stored, password) && row.has_value();
  if (!row || !matches) return out;

  out.who = {row->value(kNumber).toString().trimmed(), row->value(kName).toString().trimmed(),
             row->value(kLevel).toString().trimmed().toUpper()};
  if (!ensureLogbook(&out.error)) return out;
  auto book = dbf::Table::open(logbookPath(), dbf::Table::Mode::ReadWrite, &out.error);
  if (!book) return out;
  int highest = 0;
  // Deleted rows count too, so a number is not handed out again after its row was deleted. A
  // highest number of 41 gives 42, and an empty book starts at 1.
  for (int r : book->recnos(true)) highest = std::max(highest, book->value(r, QStringLiteral("lognum")).toInt());
  out.lognum = highest + 1;
  // append() answers 0 on failure; the login is then refused although the password was right.
  if (book->append({{QStringLiteral("lognum"), out.lognum},
                    {QStringLiteral("daytime"), now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                    {kNumber, out.who.number},
                    {kName, out.who.name},
                    {kLevel, out.who.level}},
                   &out.error) == 0)
    return out;
  book->close();
  out.ok = true;
  return out;
}

bool OperatorBook::setOperator(const QString& number, const QString& name, const QString& level,
                               const QByteArray& password, QString* error) {
  if (!validNumber(number)) {
    if (error) *error = QStringLiteral("사용자 번호는 99-999-99 형식입니다: ") + number;
    return false;
  }
  if (password.isEmpty()) {
    if (error) *error = QStringLiteral("암호가 비어 있습니다");
    return false;
  }
  // The digest is made before any file is touched, so a hashing failure leaves folder and table as
  // they were.
  const QString digest = hashPassword(password, error);
  if (digest.isEmpty()) return false;
  QDir().mkpath(folder_);
  if (!QFileInfo(staffPath()).isFile() && !dbf::Table::create(staffPath(), staffLayout(), error)) return false;
  auto staff = dbf::Table::open(staffPath(), dbf::Table::Mode::ReadWrite, error);
  if (!staff) return false;
  QVariantMap values{{kNumber, number}, {kPassword, digest}};
  // An empty name or level is left out of the update, so changing only the password keeps the
  // values already stored.
  if (!name.isEmpty()) values.insert(kName, name);
  if (!level.isEmpty()) values.insert(kLevel, level);
  for (int r : staff->recnos())
    if (staff->value(r, kNumber).toString().trimmed() == number) {
      if (!staff->update(r, values, error)) return false;
      staff->close();
      return true;
    }
  if (staff->append(values, error) == 0) return false;
  staff->close();
  return true;
}

// One object shared by the whole run, returned by reference so that callers can assign to it.
// login() does not fill it itself.
Operator& loggedIn() {
  static Operator who;
  return who;
}

int LoginThrottle::waitSeconds() const {
  if (failures_ <= 0) return 0;
  // Failures 1 to 5 give 1, 2, 4, 8 and 16 seconds; from the sixth on the shift gives 32, which is
  // cut to 30. The inner limit keeps the shift small however many failures pile up.
  return std::min(30, 1 << std::min(failures_ - 1, 5));
}

}  // namespace operators
