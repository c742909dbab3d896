// A transaction over two data folders survives being killed at any moment:
// after each kill both folders hold the same value, and every value the writer
// reported as committed is there.
#include <QProcess>
#include <gtest/gtest.h>

#include <cstdio>

#include "app/local/local_store.h"
#include "tests/support/fixtures.h"

namespace {

const LocalTableDef kPairA{"KILLA\\pair", {{"n", LocalType::Numeric, 10, 0}, {"filler", LocalType::Char, 300, 0}}, 1};
const LocalTableDef kPairB{"KILLB\\pair", {{"n", LocalType::Numeric, 10, 0}, {"filler", LocalType::Char, 300, 0}}, 1};

TEST(LocalStoreKills, TwoFolderTransactionIsAllOrNothingAcrossKills) {
  TempWorkFolder wf;
  {
    LocalStore store(wf.folder());
    QString err;
    ASSERT_TRUE(store.open(&err)) << err.toStdString();
    ASSERT_TRUE(store.create(kPairA, &err)) << err.toStdString();
    ASSERT_TRUE(store.create(kPairB, &err)) << err.toStdString();
  }
  constexpr int kKills = 100;
  int torn = 0, lost = 0, reported = 0;
  for (int round = 0; round < kKills; ++round) {
    QProcess writer;
    writer.start(LOCAL_STORE_CRASH_HELPER, {wf.root()});
    ASSERT_TRUE(writer.waitForStarted(20000));
    // Killed after a varying number of commits, in the middle of the next one.
    const int commits = 1 + round % 3;
    int last = 0, seen = 0;
    QByteArray pending;
    while (seen < commits) {
      ASSERT_TRUE(writer.waitForReadyRead(20000))
          << "the writer stopped: " << writer.readAllStandardError().toStdString();
      pending += writer.readAllStandardOutput();
      while (pending.contains('\n')) {
        const qsizetype nl = pending.indexOf('\n');
        last = pending.left(nl).toInt();
        pending.remove(0, nl + 1);
        ++seen;
      }
    }
    writer.kill();
    ASSERT_TRUE(writer.waitForFinished(20000));
    reported = last;

    LocalStore store(wf.folder());
    QString err;
    ASSERT_TRUE(store.open(&err)) << err.toStdString();
    const int a = store.table(kPairA.path).record(1, &err).value("n").toInt();
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    const int b = store.table(kPairB.path).record(1, &err).value("n").toInt();
    ASSERT_TRUE(err.isEmpty()) << err.toStdString();
    if (a != b) ++torn;
    if (a < reported || b < reported) ++lost;
  }
  std::printf("%d kills of a two-folder writer: %d torn transactions, %d committed values lost\n", kKills, torn, lost);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(lost, 0);
}

}  // namespace
