// panelsim: a batch panel of plant 1 or plant 2 on a serial device. It prints
// every order frame it receives (bytes, checksum, the three rows) and answers
// by itself (--auto: weighing, discharging, done for each batch of a load), from
// a script (--script FILE) or by hand (commands on standard input):
//   reply B T S       plant-1 message for the load in slot 1 (batch, total, state)
//   letters TEXT      plant-2 reply text, e.g. BBN
//   raw TEXT          bytes as typed, \x02 style escapes allowed
//   split TEXT        the bytes in two writes, 100 ms apart
//   noise N           N bytes of line noise (no STX, no B/N/E)
//   load              produce the load in slot 1 now
//   auto on|off       answer frames by itself
//   wait MS           (scripts) pause
//   quit
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdio>
#include <deque>
#include <unistd.h>

#include "tools/panelsim/panel_sim.h"

using namespace panelsim;

namespace {

void out(const QString& line) {
  std::fputs((line + u'\n').toUtf8().constData(), stdout);
  std::fflush(stdout);
}

class Panel {
 public:
  Panel(int plant, QSerialPort& port, int stepMs, long long batchHundredths)
      : plant_(plant), port_(port), reader_(plant), stepMs_(stepMs), batch_(batchHundredths) {
    QObject::connect(&port_, &QSerialPort::readyRead, [this] { received(); });
  }

  bool autoMode = false;

  void command(const QString& line) {
    const QString cmd = line.section(u' ', 0, 0).trimmed();
    const QString rest = line.section(u' ', 1).trimmed();
    if (cmd.isEmpty() || cmd.startsWith(u'#')) return;
    if (cmd == "reply") {
      const QStringList a = rest.split(u' ', Qt::SkipEmptyParts);
      if (a.size() != 3 || a[2].size() != 1) return out("? reply B T S");
      send(plant1Reply(head_.cono, a[0].toInt(), a[1].toInt(), a[2].at(0).toLatin1()));
    } else if (cmd == "letters" || cmd == "raw") {
      send(unescape(rest));
    } else if (cmd == "split") {
      const QByteArray b = unescape(rest);
      send(b.left(b.size() / 2));
      const QByteArray tail = b.mid(b.size() / 2);
      QTimer::singleShot(100, [this, tail] { send(tail); });
    } else if (cmd == "noise") {
      QByteArray b;
      const int n = std::clamp(rest.toInt(), 1, 4096);
      while (b.size() < n) {
        const char c = char(QRandomGenerator::global()->bounded(0x20, 0x7f));
        if (c != 'B' && c != 'N' && c != 'E' && c != 'b' && c != 'n' && c != 'e') b.append(c);
      }
      send(b);
    } else if (cmd == "load") {
      startLoad();
    } else if (cmd == "auto") {
      autoMode = rest == "on";
      out(QStringLiteral("auto %1").arg(autoMode ? "on" : "off"));
    } else if (cmd == "quit") {
      QCoreApplication::quit();
    } else {
      out("? " + line);
    }
  }

 private:
  void received() {
    for (const Frame& f : reader_.feed(port_.readAll())) {
      out(f.describe());
      if (!f.valid) continue;
      head_ = f.rows[0];
      if (autoMode && !producing_ && !head_.empty && !(plant_ == 1 && head_.cono == lastDone_)) startLoad();
    }
  }

  void startLoad() {
    if (head_.empty) return out("no load in slot 1");
    producing_ = true;
    const int n = batchesFor(head_.hundredths(), batch_);
    out(QStringLiteral("load %1 batches").arg(n));
    for (const QByteArray& r : loadReplies(plant_, head_.cono, n)) pending_.push_back(r);
    const long long cono = head_.cono;
    pending_.push_back(QByteArray());  // marks the end of the load
    doneCono_ = cono;
    if (!stepping_) next();
  }

  void next() {
    if (pending_.empty()) {
      stepping_ = false;
      return;
    }
    stepping_ = true;
    QTimer::singleShot(stepMs_, [this] {
      const QByteArray r = pending_.front();
      pending_.pop_front();
      if (r.isEmpty()) {
        producing_ = false;
        lastDone_ = doneCono_;
        out("load done");
      } else {
        send(r);
      }
      next();
    });
  }

  void send(const QByteArray& b) {
    port_.write(b);
    port_.flush();
    out("sent " + escape(b));
  }

  int plant_;
  QSerialPort& port_;
  FrameReader reader_;
  int stepMs_;
  long long batch_;
  Slot head_;
  bool producing_ = false;
  bool stepping_ = false;
  long long lastDone_ = -1, doneCono_ = -1;
  std::deque<QByteArray> pending_;
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser p;
  p.setApplicationDescription("Batch-panel simulator for plant 1 and plant 2");
  p.addHelpOption();
  p.addOption({"plant", "Plant 1 or 2.", "n", "1"});
  p.addOption({"device", "Serial device (e.g. a socat pty).", "path"});
  p.addOption({"auto", "Answer order frames by producing the load in slot 1."});
  p.addOption({"script", "Run the commands of a file.", "file"});
  p.addOption({"step-ms", "Time between two replies of a load.", "ms", "400"});
  p.addOption({"batch", "Batch size in m3.", "m3", "2.00"});
  p.process(app);
  const int plant = p.value("plant").toInt() == 2 ? 2 : 1;
  QSerialPort port(p.value("device"));
  if (p.value("device").isEmpty() || !port.open(QIODevice::ReadWrite)) {
    out(QStringLiteral("cannot open %1: %2").arg(p.value("device"), port.errorString()));
    return 2;
  }
  Panel panel(plant, port, std::max(1, p.value("step-ms").toInt()),
              std::llround(p.value("batch").toDouble() * 100.0));
  panel.autoMode = p.isSet("auto");
  out(QStringLiteral("panelsim plant %1 on %2%3").arg(plant).arg(p.value("device"), panel.autoMode ? " (auto)" : ""));

  // Script lines run one after the other; "wait MS" pauses between them.
  auto script = std::make_shared<std::deque<QString>>();
  if (p.isSet("script")) {
    QFile f(p.value("script"));
    if (!f.open(QIODevice::ReadOnly)) {
      out("cannot read script " + p.value("script"));
      return 2;
    }
    for (const QByteArray& l : f.readAll().split('\n')) script->push_back(QString::fromUtf8(l).trimmed());
  }
  std::function<void()> runScript = [&] {
    while (!script->empty()) {
      const QString l = script->front();
      script->pop_front();
      if (l.startsWith("wait ")) {
        QTimer::singleShot(l.mid(5).toInt(), runScript);
        return;
      }
      panel.command(l);
    }
  };
  QTimer::singleShot(0, runScript);

  // Commands typed (or piped) on standard input.
  QSocketNotifier stdinNote(STDIN_FILENO, QSocketNotifier::Read);
  QByteArray typed;
  QObject::connect(&stdinNote, &QSocketNotifier::activated, [&] {
    char buf[1024];
    const ssize_t n = ::read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) {
      stdinNote.setEnabled(false);  // end of input: keep running on the line
      return;
    }
    typed.append(buf, n);
    qsizetype nl;
    while ((nl = typed.indexOf('\n')) >= 0) {
      panel.command(QString::fromUtf8(typed.left(nl)).trimmed());
      typed.remove(0, nl + 1);
    }
  });
  return app.exec();
}
