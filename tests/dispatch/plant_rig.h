#pragma once
// A dispatch station's plant side in memory: local store in a temporary
// working folder, hand-driven clock and timers, fake serial lines, scripted
// message boxes and a ticket issuer that records its calls.

#include <QFile>
#include <gtest/gtest.h>

#include "app/core/traffic_log.h"
#include "plant/plant_link.h"
#include "plant/plant_ports.h"
#include "plant/plant_replies.h"
#include "plant/registration.h"
#include "tests/support/fake_byte_link.h"
#include "tests/support/fixtures.h"
#include "tests/support/manual_timers.h"
#include "tests/support/test_doubles.h"

// Issues by recording the call and storing the next final number the way the
// real issue does: into the queue right after its commit.
class RecordingIssuer final : public TicketIssuer {
 public:
  struct Call {
    int plant, row;
    long long provisional;
  };
  Result issue(int plant, int row, PlantQueue& queue) override {
    calls.push_back({plant, row, queue.row(row).cono});
    if (fail) {
      queue.markFailed(row, nullptr);  // as the real issue leaves a row it could not store
      return {false, 0, QStringLiteral("송장 저장 실패"), {}};
    }
    const long long c = ++lastCono;
    queue.markIssued(row, c, nullptr);
    if (during) during();
    return {true, c, {}, {}};
  }
  std::vector<Call> calls;
  long long lastCono = 56;
  bool fail = false;
  std::function<void()> during;  // runs while the issue is in progress (its print dialog)
};

class FixedNumbers final : public TicketNumbers {
 public:
  std::optional<long long> highestCono(const QDate& d, QString*) override {
    ++reads;
    lastDate = d;
    if (broken) return std::nullopt;
    return highest;
  }
  long long highest = 57;
  bool broken = false;
  int reads = 0;
  QDate lastDate;
};

// Message boxes answered from a script; `during` runs inside the box as a
// nested event loop would run timers and serial events.
class NestedDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    shown.push_back(m);
    if (during) {
      auto f = std::move(during);
      during = nullptr;
      f();
    }
    if (!answers.empty()) {
      Answer a = answers.front();
      answers.pop_front();
      return a;
    }
    return m.buttons == Buttons::Ok ? Answer::Ok : Answer::Yes;
  }
  QStringList texts() const {
    QStringList t;
    for (const auto& m : shown) t << m.text;
    return t;
  }
  std::vector<Message> shown;
  std::deque<Answer> answers;
  std::function<void()> during;
};

struct PlantRig {
  TempWorkFolder wf;
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
  ManualTimers timers{&clock};
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  LocalStore store{wf.folder()};
  TrafficLog log{wf.folder(), clock};
  NestedDialogs dialogs;
  PlantOperationGate gate;
  RecordingIssuer issuer;
  FixedNumbers numbers;
  FakeConsole console;
  FakeByteLink line1, line2;
  std::unique_ptr<PlantQueue> q1, q2;
  std::unique_ptr<Plant1Link> p1;
  std::unique_ptr<Plant2Link> p2;
  std::unique_ptr<ProductionRegistration> reg;
  std::set<int> schedules{1, 2, 3, 4, 5, 7, 12};

  explicit PlantRig(bool withPorts = true) {
    g.yydate = QStringLiteral("2026.12.21");
    g.com1_use = QStringLiteral("1");
    g.com2_use = QStringLiteral("1");
    g.bpan = QStringLiteral("2");
    g.BP1_ON = 1;
    g.BP2_ON = 1;
    log.setFileName(TrafficLog::dayFileName(QDate(2026, 12, 21)));
    QString err;
    EXPECT_TRUE(store.open(&err)) << err.toStdString();
    q1 = std::make_unique<PlantQueue>(store, 1, g.sj1_prt);
    q2 = std::make_unique<PlantQueue>(store, 2, g.sj2_prt);
    EXPECT_TRUE(q1->open(&err)) << err.toStdString();
    EXPECT_TRUE(q2->open(&err)) << err.toStdString();
    build(withPorts);
  }

  PlantContext ctx() { return PlantContext{g, wf.folder(), log, dialogs, clock, timers, gate, issuer, &console}; }

  // (Re)creates the links, as a console start does.
  void build(bool withPorts = true) {
    reg.reset();
    p1.reset();
    p2.reset();
    p1 = std::make_unique<Plant1Link>(ctx(), *q1, withPorts ? &line1 : nullptr);
    p2 = std::make_unique<Plant2Link>(ctx(), *q2, withPorts ? &line2 : nullptr);
    reg = std::make_unique<ProductionRegistration>(ctx(), *p1, *p2, numbers,
                                                   [this](int c) { return schedules.count(c) > 0; });
    p1->startTimer();
    p2->startTimer();
  }

  static 송장입력 boxes(const QString& truck = "5054", const QString& qty = "6.00", const QString& code = "1") {
    송장입력 in;
    in.차번호 = truck;
    in.운전자 = QString::fromUtf8("김기사");
    in.예정번호 = code;
    in.생산배합 = "1240";
    in.규격 = "25-240-15";
    in.생산량 = qty;
    in.송장량 = qty;
    in.송장배합 = "1240";
    in.현장명 = QString::fromUtf8("행복아파트");
    in.현장태그 = QString::fromUtf8("대한건설");
    return in;
  }

  RegistrationResult register1(const 송장입력& in = boxes()) {
    return reg->송장등록("1", QString::fromUtf8("대한건설"), QString::fromUtf8("행복아파트"), in);
  }
  RegistrationResult register2(const 송장입력& in = boxes()) {
    return reg->송장등록("2", QString::fromUtf8("대한건설"), QString::fromUtf8("행복아파트"), in);
  }

  // A plant-1 message: STX, ten digits, batch, total, state, ETX.
  static QByteArray msg(int b, int t, char s) {
    return QByteArray("\x02") + "0000000057" + QByteArray::number(b).rightJustified(2, '0') +
           QByteArray::number(t).rightJustified(2, '0') + s + "\x03";
  }

  // Bytes arrive on plant 1's line and the reception window runs out.
  void reply1(const QByteArray& bytes) {
    line1.arrive(bytes);
    timers.advance(1700);
  }
  void reply2(const QByteArray& bytes) {
    line2.arrive(bytes);
    timers.advance(300);
  }
  void tick(int ms = 500) { timers.advance(ms); }

  QString logText() {
    QFile f(wf.folder().path(TrafficLog::dayFileName(QDate(2026, 12, 21))));
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
  }
  long long cono(int row) const { return q1->row(row).cono; }
};
