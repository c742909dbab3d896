// The operator login against a staff.dbf written by the maintainer's command:
// Argon2id strings only, no password anywhere in a file, failures that write
// nothing, log-book numbers past deleted rows, and the caption.
#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QProcess>

#include "app/dbf/dbf_table.h"
#include "process/tools/operator_book.h"
#include "tests/support/fixtures.h"

namespace {

using operators::OperatorBook;

const QByteArray kSecret = "Gr4vel-Mix 77";

// Runs the maintainer's command with the password lines on standard input.
int maintainer(const QStringList& args, const QByteArray& input, QByteArray* output = nullptr) {
  // Closing the write channel gives the command an end of input, so it cannot wait for further
  // lines. A crash is reported as -1, which cannot be mistaken for the success code 0.
  QProcess p;
  p.start(QStringLiteral(CHULHA_MAINTAINER), QStringList{QStringLiteral("operator")} + args);
  EXPECT_TRUE(p.waitForStarted());
  p.write(input);
  p.closeWriteChannel();
  p.waitForFinished(60000);
  // Both streams are joined, so a check that a password is not echoed covers error messages too.
  if (output) *output = p.readAllStandardOutput() + p.readAllStandardError();
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

class OperatorLogin : public ::testing::Test {
 protected:
  // Runs before each test, so every one starts with this single operator in a fresh folder. The
  // password is sent twice because the command compares the two lines. The level is given as a
  // small b and is read back as B after a login.
  void SetUp() override {
    ASSERT_EQ(maintainer({"--work", wf.root(), "12-345-67", "--name", "김반장", "--level", "b"},
                         kSecret + "\n" + kSecret + "\n"),
              0);
  }
  // Each call builds a new book from the folder, so nothing held in memory by an earlier login can
  // influence the next one.
  OperatorBook book() { return OperatorBook(OperatorBook::folderOf(wf.folder())); }
  // A logbook that cannot be opened counts as 0 rows, which lets a test measure the step from no
  // book at all to the first entry.
  int logbookRows() {
    QString e;
    auto t = dbf::Table::open(book().logbookPath(), dbf::Table::Mode::ReadOnly, &e);
    return t ? t->count(true) : 0;
  }

  TempWorkFolder wf;
  const QDateTime now{QDate(2015, 3, 8), QTime(7, 30)};
};

TEST_F(OperatorLogin, MaintainerWritesAnArgon2idStringAndNoFileHoldsThePassword) {
  // The operator folder is "data" beside the working folder.
  EXPECT_EQ(QFileInfo(book().staffPath()).absolutePath(), QDir(wf.parent()).filePath("data"));
  QString e;
  auto staff = dbf::Table::open(book().staffPath(), dbf::Table::Mode::ReadOnly, &e);
  ASSERT_TRUE(staff) << e.toStdString();
  ASSERT_EQ(staff->count(), 1);
  EXPECT_TRUE(staff->value(1, QStringLiteral("password")).toString().startsWith("$argon2id$"));
  EXPECT_EQ(staff->value(1, QStringLiteral("담당직원명")).toString().trimmed(), QStringLiteral("김반장"));

  // The login comes before the search so that the files it writes are searched as well. The walk
  // starts at the parent because the operator folder lies beside the working folder, not in it.
  ASSERT_TRUE(book().login("12-345-67", kSecret, now).ok);
  QDirIterator it(wf.parent(), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    QFile f(it.next());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains(kSecret)) << f.fileName().toStdString();
  }
}

TEST_F(OperatorLogin, OnlyTheRightNumberAndPasswordLogIn) {
  struct Case {
    const char* number;
    QByteArray password;
    bool ok;
  };
  const Case cases[] = {
      {"12-345-67", "Gr4vel-Mix 78", false},
      {"12-345-68", kSecret, false},
      {"12-345-67", "", false},
      {"12-345-67", " Gr4vel-Mix 77", false},  // blanks are part of a password
      {" 12-345-67 ", kSecret, true},          // blanks around the number are not
  };
  for (const Case& c : cases) {
    // The row count is taken around each attempt: a refused one must leave it as it was, and a
    // successful one must add exactly one row. The number typed with blanks is reported without
    // them.
    const int before = logbookRows();
    const operators::LoginOutcome out = book().login(c.number, c.password, now);
    EXPECT_EQ(out.ok, c.ok) << c.number << " / " << c.password.toStdString();
    EXPECT_EQ(logbookRows(), before + (c.ok ? 1 : 0));
    if (c.ok) {
      EXPECT_EQ(out.who.number, "12-345-67");
      EXPECT_EQ(out.who.level, "B");
    }
  }
}

TEST_F(OperatorLogin, LogNumberFollowsTheHighestRowDeletedOnesIncluded) {
  EXPECT_EQ(book().login("12-345-67", kSecret, now).lognum, 1);  // an empty book starts at 1
  {
    QString e;
    auto t = dbf::Table::open(book().logbookPath(), dbf::Table::Mode::ReadWrite, &e);
    ASSERT_TRUE(t);
    for (int n = 2; n <= 5; ++n) t->append({{"lognum", n}});
    // Deleting only marks the row, which keeps its place and its number. The next number is
    // therefore 5 + 1 = 6; skipping deleted rows would give 5 a second time. The new entry is also
    // the sixth record of the file.
    ASSERT_TRUE(t->setDeleted(5, true));
  }
  const operators::LoginOutcome out = book().login("12-345-67", kSecret, now);
  ASSERT_TRUE(out.ok);
  EXPECT_EQ(out.lognum, 6);
  QString e;
  auto t = dbf::Table::open(book().logbookPath(), dbf::Table::Mode::ReadOnly, &e);
  const QVariantMap last = t->record(6);
  EXPECT_EQ(last.value("lognum").toInt(), 6);
  EXPECT_EQ(last.value("daytime").toString(), QStringLiteral("2015-03-08 07:30:00"));
  EXPECT_EQ(last.value("사원코드").toString().trimmed(), QStringLiteral("12-345-67"));
  EXPECT_EQ(last.value("level").toString().trimmed(), QStringLiteral("B"));
}

TEST_F(OperatorLogin, AnOlderDigestNeverMatchesUntilANewPasswordIsSet) {
  QString e;
  {
    auto t = dbf::Table::open(book().staffPath(), dbf::Table::Mode::ReadWrite, &e);
    // A digest of the older program (an unsalted MD5 of the password).
    ASSERT_TRUE(t->update(1, {{"password", QStringLiteral("5f933566e6a228758725650790720349")}}));
  }
  // Two attempts are needed: the first would succeed if the old digest were still computed, the
  // second if the stored text were simply compared with what was typed.
  EXPECT_FALSE(book().login("12-345-67", "password", now).ok);
  EXPECT_FALSE(book().login("12-345-67", "5f933566e6a228758725650790720349", now).ok);
  // Neither name nor level is given this time. The existing row is found by its number and gets
  // the new password, while its name stays.
  ASSERT_EQ(maintainer({"--work", wf.root(), "12-345-67"}, "new one\nnew one\n"), 0);
  EXPECT_TRUE(book().login("12-345-67", "new one", now).ok);
  auto t = dbf::Table::open(book().staffPath(), dbf::Table::Mode::ReadOnly, &e);
  EXPECT_EQ(t->count(), 1);  // the same operator, not a second row
  EXPECT_EQ(t->value(1, QStringLiteral("담당직원명")).toString().trimmed(), QStringLiteral("김반장"));
}

// Each refusal shows as an exit code other than 0: two different lines, a number without its
// dashes, and a password given as an argument instead of on standard input. After the first, the
// old password still logs in.
TEST_F(OperatorLogin, MaintainerRefusesDifferingPasswordsAndBadNumbers) {
  QByteArray out;
  EXPECT_NE(maintainer({"--work", wf.root(), "12-345-67"}, "one\ntwo\n", &out), 0);
  EXPECT_FALSE(out.contains("one")) << out.toStdString();  // not echoed back
  EXPECT_TRUE(book().login("12-345-67", kSecret, now).ok);  // unchanged
  EXPECT_NE(maintainer({"--work", wf.root(), "1234567"}, "x\nx\n"), 0);
  EXPECT_NE(maintainer({"--work", wf.root(), "12-345-99", "--password", "x"}, "x\nx\n"), 0);
}

// Sunday is the case to watch, because Qt numbers it 7 and not 0. Month and day are padded to two
// digits.
TEST(LoginCaption, CarriesTheDateAndItsWeekdayCharacter) {
  struct Case {
    QDate date;
    const char* expected;
  };
  const Case cases[] = {
      {QDate(2015, 3, 8), "  Login Date : 2015 年 03 月 08 日 [ 日 ]"},
      {QDate(2015, 3, 9), "  Login Date : 2015 年 03 月 09 日 [ 月 ]"},
      {QDate(2015, 3, 14), "  Login Date : 2015 年 03 月 14 日 [ 土 ]"},
      {QDate(2016, 12, 30), "  Login Date : 2016 年 12 月 30 日 [ 金 ]"},
  };
  for (const Case& c : cases) EXPECT_EQ(operators::loginCaption(c.date), QString::fromUtf8(c.expected));
}

// The wait doubles from 1 second with each failure until the sixth, where 32 is cut to 30 and
// stays there. A reset brings it back to 0.
TEST(LoginThrottle, EachFailureWaitsLonger) {
  operators::LoginThrottle t;
  EXPECT_EQ(t.waitSeconds(), 0);
  std::vector<int> waits;
  for (int i = 0; i < 8; ++i) {
    t.failed();
    waits.push_back(t.waitSeconds());
  }
  EXPECT_EQ(waits, (std::vector<int>{1, 2, 4, 8, 16, 30, 30, 30}));
  t.reset();
  EXPECT_EQ(t.waitSeconds(), 0);
}

}  // namespace
