/*
 * Gives one test a private PostgreSQL server: the constructor finds the tools, creates a cluster,
 * starts it and points four environment variables at it; the destructor stops the server and puts
 * the variables back. Every tool call is built by asOwner(), which picks the user, and carried out
 * by run(), which waits for the result. Folder, port and password stay as the constructor left
 * them, so a later stop() and start() bring the same cluster back at the same address.
 */
#include "tests/support/pg_instance.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The index ties each name to its entry in values, saved_ and hadSaved_, so the order must stay
// the same in all of them.
const char* const kEnv[4] = {"CHULHA_PG_HOST", "CHULHA_PG_PORT", "CHULHA_PG_USER", "CHULHA_PG_PASSWORD"};
const char* const kUser = "chulha";

// The newest installed server's tools, or CHULHA_PG_BIN.
QString serverBin() {
  const QString given = qEnvironmentVariable("CHULHA_PG_BIN");
  if (!given.isEmpty()) return given;
  QDir versions(QStringLiteral("/usr/lib/postgresql"));
  QStringList found = versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // Compared as numbers, newest first: 16 comes before 9, which a text sort would reverse.
  std::sort(found.begin(), found.end(), [](const QString& a, const QString& b) { return a.toInt() > b.toInt(); });
  for (const QString& v : found) {
    const QString bin = versions.filePath(v + QStringLiteral("/bin"));
    // A version folder without initdb is passed over for the next lower version.
    if (QFile::exists(bin + QStringLiteral("/initdb"))) return bin;
  }
  return {};
}

// A loopback port that nothing listens on now.
int freePort() {
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return 0;
  // The port field stays 0, so the kernel picks a free port at bind() and getsockname() reads it
  // back.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof a;
  int port = 0;
  if (::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
      ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len) == 0)
    port = ntohs(a.sin_port);
  ::close(s);
  // 0 means that a step failed; the constructor then skips the start for that attempt.
  return port;
}

QString randomPassword() {
  static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghijkmnopqrstuvwxyz23456789";
  QString out;
  // The upper bound of bounded() is excluded, and the 1 taken off sizeof keeps the terminating NUL
  // out of the password.
  for (int i = 0; i < 20; ++i)
    out += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet - 1))]);
  return out;
}

}  // namespace

PgInstance::PgInstance() : dir_(QDir::temp().filePath(QStringLiteral("chulha-ownpg-XXXXXX"))) {
  bin_ = serverBin();
  if (bin_.isEmpty()) {
    error_ = QStringLiteral("PostgreSQL server tools (initdb, pg_ctl) not installed");
    return;
  }
  if (!dir_.isValid()) {
    error_ = QStringLiteral("no temporary folder for the server");
    return;
  }
  // initdb refuses root: the server's files then belong to the postgres user.
  if (::geteuid() == 0) {
    const passwd* pw = ::getpwnam("postgres");
    if (!pw || ::chown(QFile::encodeName(dir_.path()).constData(), pw->pw_uid, pw->pw_gid) != 0) {
      error_ = QStringLiteral("running as root without a postgres user");
      return;
    }
    asPostgres_ = true;
  }
  data_ = dir_.filePath(QStringLiteral("data"));
  password_ = randomPassword();
  const QString pwFile = dir_.filePath(QStringLiteral("pw"));
  {
    // The inner block closes the file, so the password is on disk before initdb reads it.
    QFile f(pwFile);
    f.open(QIODevice::WriteOnly);
    f.write(password_.toLatin1() + '\n');
  }
  if (asPostgres_) {
    const passwd* pw = ::getpwnam("postgres");
    if (::chown(QFile::encodeName(pwFile).constData(), pw->pw_uid, pw->pw_gid) != 0) return;
  }
  QString out;
  const bool made = run(asOwner(QStringLiteral("initdb"),
                                {QStringLiteral("-D"), data_, QStringLiteral("-U"), QString::fromLatin1(kUser),
                                 QStringLiteral("--pwfile=") + pwFile, QStringLiteral("-A"),
                                 QStringLiteral("scram-sha-256"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                                 QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")}),
                        &out);
  // Removed before the result is looked at, so the plain password does not stay behind after a
  // failed initdb either.
  QFile::remove(pwFile);
  if (!made) {
    error_ = QStringLiteral("initdb failed: ") + out;
    return;
  }
  // Another test may take the free port between the look and the start: a
  // server that could not start tries the next free port.
  for (int attempt = 0; attempt < 3 && !running_; ++attempt) {
    port_ = freePort();
    if (port_ != 0) start();
  }
  if (!running_) return;
  // The pgtest helpers read the server from the environment.
  const QByteArray values[4] = {"127.0.0.1", QByteArray::number(port_), kUser, password_.toLatin1()};
  for (int i = 0; i < 4; ++i) {
    // qgetenv() gives an empty value for an unset variable too; the flag lets the destructor tell
    // restoring from unsetting.
    hadSaved_[i] = qEnvironmentVariableIsSet(kEnv[i]);
    saved_[i] = qgetenv(kEnv[i]);
    qputenv(kEnv[i], values[i]);
  }
  ok_ = true;
}

// The stop comes first because dir_ removes the folder only after this body. Without ok_ nothing
// was saved, so the environment is left alone.
PgInstance::~PgInstance() {
  if (running_) stop();
  if (ok_)
    for (int i = 0; i < 4; ++i) {
      if (hadSaved_[i])
        qputenv(kEnv[i], saved_[i]);
      else
        qunsetenv(kEnv[i]);
    }
}

// As root this yields "runuser -u postgres -- <bin>/initdb -D ..."; the "--" keeps runuser from
// reading the tool's options as its own.
QStringList PgInstance::asOwner(const QString& tool, const QStringList& args) const {
  QStringList command;
  if (asPostgres_) command << QStringLiteral("runuser") << QStringLiteral("-u") << QStringLiteral("postgres")
                           << QStringLiteral("--");
  command << bin_ + u'/' + tool;
  command += args;
  return command;
}

bool PgInstance::run(const QStringList& command, QString* output) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(command.first(), command.mid(1));
  // Two minutes outlast the 60 seconds pg_ctl is given, so its own timeout message normally
  // arrives first.
  const bool finished = p.waitForFinished(120000);
  if (output) *output = QString::fromLocal8Bit(p.readAll()).trimmed();
  return finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool PgInstance::start() {
  QString out;
  // The socket goes into the temporary folder, and fsync is off since the data need not survive a
  // machine crash.
  const QString options = QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c max_connections=40")
                              .arg(port_)
                              .arg(dir_.path());
  if (!run(asOwner(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), data_, QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                    QStringLiteral("-l"), dir_.filePath(QStringLiteral("server.log")), QStringLiteral("-o"), options,
                    QStringLiteral("start")}),
           &out)) {
    error_ = QStringLiteral("pg_ctl start failed: ") + out;
    return false;
  }
  running_ = true;
  return true;
}

bool PgInstance::stop() {
  QString out;
  if (!run(asOwner(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), data_, QStringLiteral("-m"), QStringLiteral("fast"),
                                              QStringLiteral("-w"), QStringLiteral("-t"), QStringLiteral("60"),
                                              QStringLiteral("stop")}),
           &out)) {
    // running_ stays true here, so the destructor tries the stop again.
    error_ = QStringLiteral("pg_ctl stop failed: ") + out;
    return false;
  }
  running_ = false;
  return true;
}
