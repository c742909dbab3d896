#include "fuzz/plant_link_drive.h"

#include <QDir>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <deque>
#include <memory>
#include <set>

#include "app/core/traffic_log.h"
#include "app/local/local_tables.h"
#include "plant/plant_link.h"
#include "plant/plant_replies.h"
#include "plant/registration.h"
#include "tests/support/fake_byte_link.h"
#include "tests/support/manual_timers.h"

namespace fuzzdrive {

namespace {

[[noreturn]] void broken() { __builtin_trap(); }

class ByteDialogs final : public DialogService {
 public:
  Answer show(const Message& m) override {
    if (m.buttons == Buttons::Ok) return Answer::Ok;
    if (answers.empty()) return Answer::No;
    const Answer a = answers.front();
    answers.pop_front();
    return a;
  }
  std::deque<Answer> answers;
};

class NoConsole final : public Console {
 public:
  void setConsoleEnabled(bool) override {}
  bool consoleEnabled() const override { return true; }
  void tot_yejung() override {}
  void setPollEnabled(bool) override {}
  bool pollEnabled() const override { return true; }
  void focusScheduleGrid() override {}
  void setOrderEntry(const OrderEntry&) override {}
  OrderEntry orderEntry() const override { return {}; }
};

class Numbers final : public TicketNumbers {
 public:
  std::optional<long long> highestCono(const QDate&, QString*) override { return 0; }
};

// Stores nothing; numbers and marks the row the way the real issue does, and
// remembers every load it issued.
class Issuer final : public TicketIssuer {
 public:
  Result issue(int, int row, PlantQueue& queue) override {
    const QueueRow r = queue.row(row);
    if (queue.issued(row)) return {false, 0, QStringLiteral("이미 발행"), {}};
    if (!r.carriesTicket()) return {};
    if (!issued.insert(r.cno).second) broken();  // a second ticket for the load
    if (fail) {
      issued.erase(r.cno);
      queue.markFailed(row, nullptr);
      return {false, 0, QStringLiteral("송장 저장 실패"), {}};
    }
    queue.markIssued(row, ++last, nullptr);
    return {true, last, {}, {}};
  }
  std::set<QString> issued;
  bool fail = false;
  long long last = 0;
};

struct World {
  QTemporaryDir dir;
  WorkFolder folder{dir.path()};
  ManualClock clock{QDateTime(QDate(2026, 12, 21), QTime(9, 0))};
  ManualTimers timers{&clock};
  Globals g = Globals::forDispatch(QDate(2026, 12, 21));
  // Speed, not durability: every folder the drive attaches lives in memory.
  LocalStore store{folder, LocalStore::Storage::Memory};
  TrafficLog log{folder, clock};
  ByteDialogs dialogs;
  NoConsole console;
  PlantOperationGate gate;
  Issuer issuer;
  Numbers numbers;
  FakeByteLink line1, line2;
  // The queues' rows in memory: a statement of the local store costs more
  // than a whole step of the drive. The loads left without a ticket go to the
  // store, which keeps its folders in memory too.
  MemoryQueueTable* rows1 = nullptr;
  MemoryQueueTable* rows2 = nullptr;
  std::unique_ptr<PlantQueue> q1, q2;
  std::unique_ptr<Plant1Link> p1;
  std::unique_ptr<Plant2Link> p2;
  std::unique_ptr<ProductionRegistration> reg;
  bool missTouched = false;  // a record of an unissued load may have been written

  World() {
    QString err;
    if (!store.open(&err)) broken();
    auto t1 = std::make_unique<MemoryQueueTable>();
    auto t2 = std::make_unique<MemoryQueueTable>();
    rows1 = t1.get();
    rows2 = t2.get();
    q1 = std::make_unique<PlantQueue>(store, 1, g.sj1_prt, std::move(t1));
    q2 = std::make_unique<PlantQueue>(store, 2, g.sj2_prt, std::move(t2));
    if (!q1->open(&err) || !q2->open(&err)) broken();
    const LocalTableDef* miss = localtables::find(localtables::song_miss);
    if (!miss || !store.create(*miss, &err)) broken();
    PlantContext ctx{g, folder, log, dialogs, clock, timers, gate, issuer, &console};
    p1 = std::make_unique<Plant1Link>(ctx, *q1, &line1);
    p2 = std::make_unique<Plant2Link>(ctx, *q2, &line2);
    reg = std::make_unique<ProductionRegistration>(ctx, *p1, *p2, numbers, [](int c) { return c >= 1 && c <= 9; });
    reset();
  }

  // A fresh day for the next input: blank queues, the switches on.
  void reset() {
    {
      std::vector<std::pair<int, QueueRow>> blank;
      for (int n = 1; n <= QueueTable::kRows; ++n) blank.push_back({n, QueueRow()});
      if (!rows1->write(blank, nullptr) || !rows2->write(blank, nullptr)) broken();
      // Records of loads left without a ticket come only from a head whose
      // ticket was not stored; otherwise the table is still empty.
      if (missTouched) {
        QSqlQuery q(store.db());
        if (!q.exec(QStringLiteral("DELETE FROM ") + store.qualified(localtables::song_miss))) broken();
        missTouched = false;
      }
    }
    q1->rebuildFlags();
    q2->rebuildFlags();
    g.bpan = QStringLiteral("2");
    g.com1_use = g.com2_use = QStringLiteral("1");
    g.BP1_ON = g.BP2_ON = 1;
    g.work = 0;
    g.batch_count1 = g.batch_count2 = 0;
    issuer.issued.clear();
    issuer.fail = false;
    dialogs.answers.clear();
    p1->신규입력 = p2->신규입력 = false;
    for (FakeByteLink* line : {&line1, &line2}) {
      line->written.clear();
      line->open = line->deviceThere = true;
      line->device = QStringLiteral("/dev/fuzz");  // a configured line, reopened when it fails
    }
    // Links start anew with the day, without memory of an earlier row 1.
    PlantContext ctx{g, folder, log, dialogs, clock, timers, gate, issuer, &console};
    // The old links go first: they let go of the lines' hooks.
    reg.reset();
    p1.reset();
    p2.reset();
    p1 = std::make_unique<Plant1Link>(ctx, *q1, &line1);
    p2 = std::make_unique<Plant2Link>(ctx, *q2, &line2);
    reg = std::make_unique<ProductionRegistration>(ctx, *p1, *p2, numbers, [](int c) { return c >= 1 && c <= 9; });
  }
};

World& world() {
  static World* w = new World;
  return *w;
}

// What the checks remember of each plant.
struct Track {
  std::set<QString> spoken;   // loads at the head while the panel sent a message
  std::set<QString> started;  // loads at the head while the panel reported their first batch
  // Loads that were at the head during a piece holding several messages: which
  // message spoke of which load is not known, so they are not checked.
  std::set<QString> unsure;
};

// What the checks read of a queue: its rows as the table holds them.
struct Seen {
  std::array<QueueRow, PlantQueue::kRows + 1> row;
};

Seen look(PlantQueue& q) { return {q.rows()}; }

std::vector<QString> loadsOf(const Seen& s) {
  std::vector<QString> out;
  for (int n = 1; n <= PlantQueue::kRows; ++n)
    if (!s.row[size_t(n)].isFree() && !s.row[size_t(n)].cno.trimmed().isEmpty()) out.push_back(s.row[size_t(n)].cno);
  return out;
}

// Row 12 blank, the issued flags as the table has them.
Seen checkShape(PlantQueue& q) {
  const Seen s = look(q);
  if (!(s.row[PlantQueue::kRows] == QueueRow())) broken();
  for (int n = 1; n <= PlantQueue::kRows; ++n)
    if (q.issued(n) != (s.row[size_t(n)].s_prt == 1)) broken();
  return s;
}

int missCount(LocalStore& store) {
  QSqlQuery q(store.db());
  if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM ") + store.qualified(localtables::song_miss) +
              QStringLiteral(" WHERE _deleted = 0")) ||
      !q.next())
    broken();
  return q.value(0).toInt();
}

class Reader {
 public:
  Reader(const uint8_t* d, size_t n) : d_(d), n_(n) {}
  bool more() const { return at_ < n_; }
  uint8_t next() { return at_ < n_ ? d_[at_++] : 0; }
  QByteArray take(size_t k) {
    k = std::min(k, n_ - at_);
    QByteArray b(reinterpret_cast<const char*>(d_ + at_), qsizetype(k));
    at_ += k;
    return b;
  }

 private:
  const uint8_t* d_;
  size_t n_;
  size_t at_ = 0;
};

}  // namespace

void drive(const uint8_t* data, size_t size) {
  World& w = world();
  Track track[3];
  Reader in(data, size);
  int serial = 0;
  Seen rows[3] = {{}, look(*w.q1), look(*w.q2)};
  for (int steps = 0; in.more() && steps < 40; ++steps) {
    const uint8_t opByte = in.next();
    const uint8_t op = opByte % 10;
    const int plant = (in.next() & 1) ? 2 : 1;
    PlantLinkBase& link = plant == 2 ? static_cast<PlantLinkBase&>(*w.p2) : *w.p1;
    const std::vector<QString> before = loadsOf(rows[plant]);
    const QueueRow head = rows[plant].row[1];
    const bool headPending = head.issuePending();
    // Counted only where it is checked: a head whose ticket is not stored.
    const int missBefore = headPending ? missCount(w.store) : 0;
    w.missTouched = w.missTouched || headPending;
    const std::set<QString> ticketsBefore = w.issuer.issued;
    bool reply = false;     // a panel message: only a produced head may leave
    bool evidence = false;  // the message says the panel works on the head
    bool start = false;     // the message reports the head's first batch
    switch (op) {
      case 0: {  // a registration from the entry panel
        송장입력 b;
        b.차번호 = QStringLiteral("%1").arg(++serial, 4, 36, QChar(u'0')).toUpper();
        b.예정번호 = QString::number(1 + in.next() % 9);
        b.생산배합 = b.송장배합 = QStringLiteral("1240");
        const uint8_t qty = in.next();
        b.생산량 = QString::number(1 + qty % 9);
        b.송장량 = (qty & 0x80) ? QStringLiteral("0") : b.생산량;
        if (qty & 0x40) b.몰탈량 = QStringLiteral("0.50");
        w.dialogs.answers.push_back((qty & 0x20) ? DialogService::Answer::Yes : DialogService::Answer::No);
        w.reg->송장등록(QString::number(plant), QStringLiteral("C"), QStringLiteral("S"), b);
        break;
      }
      case 1: {  // one well-formed plant-1 message, or a plant-2 letter
        reply = true;
        const uint8_t x = in.next();
        if (plant == 1) {
          const int b = 1 + x % 4, t = 1 + (x >> 2) % 4;
          const char s = char('1' + (x >> 4) % 3);
          const QByteArray m = QByteArray("\x02") + "0000000057" + QByteArray::number(b).rightJustified(2, '0') +
                               QByteArray::number(t).rightJustified(2, '0') + s + "\x03";
          evidence = !(b == t && s == '3');
          start = b == 1 && s == '1';
          w.p1->bp_comm1(m);
        } else {
          const char letters[] = "BNEbnx ";
          const char c = letters[x % 7];
          evidence = start = c == 'B' || c == 'b';
          w.p2->bp_comm2(QByteArray(1, c));
        }
        break;
      }
      case 2: {  // line noise: without a message of the panel nothing may leave
        reply = true;
        const QByteArray noise = in.take(in.next() % 40);
        if (plant == 1) {
          for (const auto& m : plantreply::splitPlant1(noise)) {
            evidence = evidence || m.wellFormed;
            start = start || m.rule == plantreply::Rule1::FirstWeighing;
          }
          const QByteArray t = fromFirstStx(noise);
          if (!t.isEmpty()) w.p1->bp_comm1(t);
        } else {
          for (char c : noise.trimmed().left(10))
            if (c == 'B' || c == 'b') evidence = start = true;
          w.p2->bp_comm2(noise);
        }
        break;
      }
      case 3:
        w.timers.advance(500);
        break;
      case 4:
        w.issuer.fail = !w.issuer.fail;
        break;
      case 5: {  // the queue list's Delete key
        w.dialogs.answers.push_back((in.next() & 1) ? DialogService::Answer::Yes : DialogService::Answer::No);
        link.입력삭제질문(1 + in.next() % PlantQueue::kRows);
        break;
      }
      case 6: {  // a hand issue
        w.dialogs.answers.push_back((in.next() & 1) ? DialogService::Answer::Yes : DialogService::Answer::No);
        link.수동발행(1 + in.next() % (PlantQueue::kRows - 1));
        break;
      }
      case 7: {  // the link switch, or the line goes away or comes back
        FakeByteLink& line = plant == 2 ? w.line2 : w.line1;
        // Chosen by the operation byte itself, so that older seeds keep their meaning.
        switch (opByte / 10 % 3) {
          case 0: (plant == 2 ? w.g.BP2_ON : w.g.BP1_ON) ^= 1; break;
          case 1: line.deviceThere = false; line.fail(QStringLiteral("gone")); break;
          default: line.deviceThere = true; break;
        }
        break;
      }
      case 8:  // the dispatcher's next answer to a question of a reply
        w.dialogs.answers.push_back((in.next() & 1) ? DialogService::Answer::Yes : DialogService::Answer::No);
        break;
      default:
        link.생산시작 = in.next() & 1;
        link.selectedRow = 1 + in.next() % PlantQueue::kRows;
        ((in.next() & 1) ? link.입력삭제요청 : link.수동발행요청) = true;
        break;
    }
    // A step changes only its own plant's queue.
    rows[plant] = checkShape(plant == 2 ? *w.q2 : *w.q1);
    if (!reply) continue;

    const std::vector<QString> after = loadsOf(rows[plant]);
    std::set<QString> left(before.begin(), before.end());
    for (const QString& id : after) left.erase(id);
    // Several messages of the panel in one piece may shift several loads; one
    // message, or noise without any message of the panel, is checked exactly.
    const bool checked = !(op == 2 && evidence);
    if (checked) {
      // A reply tickets only the load at the head, and only once the panel
      // has reported its first batch (before, or in this very message).
      for (const QString& load : w.issuer.issued) {
        if (ticketsBefore.count(load) || track[plant].unsure.count(load)) continue;
        if (load != head.cno || !(start || track[plant].started.count(load))) broken();
      }
    }
    if (checked && !left.empty()) {
      if (left.size() > 1) broken();  // one message shifts at most once
      const QString& gone = *left.begin();
      if (gone != head.cno) broken();                   // only the head leaves
      // Never a load the panel did not work on, issued or not.
      if (!track[plant].spoken.count(gone) && !track[plant].unsure.count(gone)) broken();
      // A load without a stored ticket leaves only with a durable record.
      if (headPending && !w.issuer.issued.count(gone) && missCount(w.store) != missBefore + 1) broken();
    }
    if (!checked) {
      for (const QueueRow& r : {head, rows[plant].row[1]})
        if (!r.isFree()) track[plant].unsure.insert(r.cno);
      track[plant].unsure.insert(left.begin(), left.end());
      continue;
    }
    if (evidence && !head.isFree()) track[plant].spoken.insert(head.cno);
    if (start && !head.isFree()) track[plant].started.insert(head.cno);
  }
  checkShape(*w.q1);
  checkShape(*w.q2);
  // The day is cleared now, not at the next input: what an input leaves
  // behind would look to the fuzzer like memory it leaked.
  w.reset();
}

}  // namespace fuzzdrive
