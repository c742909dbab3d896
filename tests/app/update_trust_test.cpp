// The update's public key is taken only from installation settings that are
// the station user's own and closed to others.
#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "app/update/signature.h"
#include "app/update/update_settings.h"
#include "tests/support/fixtures.h"

namespace {

TEST(UpdateTrust, TheKeyIsTrustedOnlyFromAProtectedFile) {
  QByteArray pk, sk;
  updatesig::keypair(&pk, &sk);
  const QByteArray settings = "[update]\npublic_key=" + pk.toBase64() + "\norigin=https://updates.example\n";
  struct Case {
    const char* name;
    bool needsRoot;
    std::function<void(const QString& path)> make;
    const char* problem;  // nullptr: the key is trusted
  };
  const Case cases[] = {
      {"own file, closed", false, [](const QString& p) { ::chmod(p.toLocal8Bit().constData(), 0600); }, nullptr},
      // Readable by others: closed before it is read, nobody could change it.
      {"own file, readable by others", false, [](const QString& p) { ::chmod(p.toLocal8Bit().constData(), 0644); },
       nullptr},
      {"others could write it", false, [](const QString& p) { ::chmod(p.toLocal8Bit().constData(), 0666); },
       "고칠 수 있었습니다"},
      {"another user's file", true, [](const QString& p) { ::chown(p.toLocal8Bit().constData(), 65534, 65534); },
       "uid 65534"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && ::geteuid() != 0) continue;
    TempWorkFolder wf;
    wf.write("connections.ini", settings);
    c.make(wf.root() + "/connections.ini");
    const UpdateTrust t = UpdateTrust::load(wf.folder());
    if (c.problem) {
      EXPECT_TRUE(t.publicKey.isEmpty());
      EXPECT_TRUE(t.problem.contains(c.problem)) << t.problem.toStdString();
    } else {
      EXPECT_TRUE(t.problem.isEmpty()) << t.problem.toStdString();
      EXPECT_EQ(t.publicKey, pk);
      EXPECT_EQ(t.origin, "https://updates.example");
    }
    // The station's own file is closed to others in any case; another user's is left alone.
    if (!c.needsRoot)
      EXPECT_EQ(QFile::permissions(wf.root() + "/connections.ini") & (QFile::ReadOther | QFile::WriteOther), 0);
  }
}

}  // namespace
