#pragma once
// The operators of process control and their log book: `staff.dbf` (user
// number "12-345-67", password digest, level, name) and `logbook.dbf` (one row
// per successful login, only appended), dBase files in the operator folder
// ("..\data\" beside the working folder unless the installation names another,
// connections.ini [process] operator_folder).
//
// A password is kept only as a libsodium Argon2id string (salt and cost
// inside it); an older digest never matches, so such an operator needs a new
// password from the maintainer's command. Failed attempts wait longer each
// time and are logged by user number only.

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

class WorkFolder;

namespace operators {

// "  Login Date : 2015 年 03 月 08 日 [ 日 ]"
QString loginCaption(const QDate& d);

// An Argon2id string for the password; empty with the reason when libsodium fails.
QString hashPassword(const QByteArray& password, QString* error = nullptr);
// Whether the password matches a stored Argon2id string (anything else never matches).
bool passwordMatches(const QString& stored, const QByteArray& password);

struct Operator {
  QString number;  // "12-345-67"
  QString name;
  QString level;
};

struct LoginOutcome {
  bool ok = false;
  Operator who;
  int lognum = 0;
  QString error;  // a table could not be read or written (not a wrong password)
};

class OperatorBook {
 public:
  explicit OperatorBook(QString folder);
  // The folder of the working folder's settings.
  static QString folderOf(const WorkFolder& folder);

  QString staffPath() const;
  QString logbookPath() const;

  // Checks the user number (blanks around it ignored, letters without case)
  // and the password; on success appends the log-book row, numbered one past
  // the highest number in the book, deleted rows included.
  LoginOutcome login(const QString& number, const QByteArray& password, const QDateTime& now);

  // The maintainer's command: adds an operator or, for a known user number,
  // sets a new password (and name and level when given). Creates staff.dbf
  // when missing.
  bool setOperator(const QString& number, const QString& name, const QString& level, const QByteArray& password,
                   QString* error);

  // Whether a text is a user number of the form 99-999-99.
  static bool validNumber(const QString& number);

 private:
  bool ensureLogbook(QString* error);
  QString folder_;
};

// The operator of the last successful login of this run (`cLogNumber`,
// `cLogUser`); empty before one.
Operator& loggedIn();

// The wait after a failed attempt: one second after the first, doubling with
// each further failure up to half a minute.
class LoginThrottle {
 public:
  int failed() { return ++failures_; }
  int failures() const { return failures_; }
  int waitSeconds() const;
  void reset() { failures_ = 0; }

 private:
  int failures_ = 0;
};

inline const QString kLoginFailed = QStringLiteral("사용자 번호 또는 암호가 틀렸습니다. Please try again.");

}  // namespace operators
