// The schedule record's writes on both backends: numbering, registration,
// modification, status, deletion and carry-over.
#include "schedules/schedule_writes.h"

#include <QThread>
#include <functional>

#include "tests/schedule/schedule_rig.h"

namespace {

const QDate kDay = ScheduleRig::kDay;

// A complete input with a planned volume of 30. Tests change single fields of the returned copy,
// so what they don't touch is known.
예정입력 entry(const QString& scode = "100001") {
  예정입력 in;
  in.거래처코드 = scode;
  in.거래처명 = "한빛건설(주)";
  in.현장코드 = "0001";
  in.현장명 = "세종 101동";
  in.규격코드 = "2524";
  in.규격명 = "25-24-150";
  in.예정량 = 30;
  in.배합종류 = 1;
  return in;
}

using Writes = OnBackend;

// The steps share one table and build on each other. Registering gives 1; with 2 to 5 added it
// gives 6; without 5 and 6 the highest is 4, so 5 comes again; without 3 the highest is still 5,
// so 6 follows.
TEST_P(Writes, NumberingTakesTheHighestOfTheDatePlusOne) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  struct Step {
    const char* what;
    std::function<void()> before;
    int expected;
  } steps[] = {
      {"first of the date", [] {}, 1},
      {"after 1..5",
       [&] {
         // Starts at 2 because the first step has already registered number 1.
         for (int c = 2; c <= 5; ++c) r.schedule(kDay, c);
       },
       6},
      {"top number deleted is given again", [&] { r.exec(handles::nhnd1, "DELETE FROM yejung WHERE code IN (5, 6)"); },
       5},
      {"a freed middle number never is", [&] { r.exec(handles::nhnd1, "DELETE FROM yejung WHERE code = 3"); }, 6},
      {"other dates do not count",
       [&] {
         // Both neighbours hold higher numbers than the date itself. A maximum taken over the
         // whole table would give 51 instead of 7.
         r.schedule(kDay.addDays(1), 40);
         r.schedule(kDay.addDays(-1), 50);
       },
       7},
  };
  for (const Step& s : steps) {
    s.before();
    const 쓰기결과 res = w.등록(kDay, entry(), "1");
    // Fatal, since the numbers expected from the later steps depend on this registration having
    // been stored.
    ASSERT_TRUE(res.ok()) << s.what << ": " << res.메시지.toStdString() << res.오류.toStdString();
    EXPECT_EQ(res.code, s.expected) << s.what;
  }
  EXPECT_EQ(r.codes(kDay), (std::vector<int>{1, 2, 4, 5, 6, 7}));
}

TEST_P(Writes, RegistrationStartsTheRowAsANewScheduleWithTheStationsKeys) {
  ScheduleRig& r = *rig;
  // Values unlike the '095' and '001' that the rig's own rows carry in at least the plant key, so
  // the stored row shows where its keys came from.
  r.g().V_법인코드 = "095";
  r.g().V_공장코드 = "002";
  예정쓰기 w(r.st().router, r.g());
  예정입력 in = entry();
  // Qt binds a null QString as SQL NULL, so the writer has to turn it into empty text before the
  // insert.
  in.비고 = QString();  // an empty box is stored as empty text
  const 쓰기결과 res = w.등록(kDay, in, "2");
  ASSERT_TRUE(res.ok()) << res.오류.toStdString();
  const auto e = r.read(kDay, res.code);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->saho, "한빛건설(주)");
  EXPECT_EQ(e->hyun, "세종 101동");
  EXPECT_EQ(e->bhap, "25-24-150");
  EXPECT_DOUBLE_EQ(e->ye, 30);
  // Nothing is shipped yet, so the remainder equals the plan: 30 - 0.
  EXPECT_DOUBLE_EQ(e->jan, 30);
  EXPECT_DOUBLE_EQ(e->ch, 0);
  EXPECT_EQ(e->nuge, 0);
  EXPECT_TRUE(e->진행()) << e->STA_TIME.toStdString();
  EXPECT_EQ(e->hon, 1);
  EXPECT_EQ(e->mg, "2");
  EXPECT_EQ(e->법인코드, "095");
  EXPECT_EQ(e->공장코드, "002");
  // Counted in SQL because a NULL read back through toString() compares equal to empty text and
  // would go unnoticed.
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT COUNT(*) FROM yejung WHERE remk IS NULL").toInt(), 0);
}

TEST_P(Writes, NumberHundredAndWritesTheStationMayNotMakeAreRefused) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  // One row numbered 99 is enough: the next number comes from the highest one, not from the count
  // of rows, and would be 100.
  r.schedule(kDay, 99);
  쓰기결과 res = w.등록(kDay, entry(), "1");
  EXPECT_TRUE(res.거절());
  EXPECT_EQ(res.메시지, 예정문구::번호초과);
  // The limit belongs to the target date. The source's own number 99 does not matter, as the copy
  // is numbered afresh on a date that is still empty.
  res = w.이월(*r.read(kDay, 99), kDay.addDays(1));
  EXPECT_TRUE(res.ok()) << "the next day has room";
  // Fills 2 to 99 and leaves 1 free. The carry-over is still refused, because a gap below the
  // highest number is not used.
  for (int c = 2; c <= 99; ++c) r.schedule(kDay.addDays(2), c);
  res = w.이월(*r.read(kDay, 99), kDay.addDays(2));
  EXPECT_EQ(res.메시지, 예정문구::번호초과);

  // Set after the writer was built, so the writer has to look at the station's globals at the time
  // of the call and not keep an earlier copy of the flag.
  r.g().조회용 = "Y";
  EXPECT_EQ(w.등록(kDay.addDays(5), entry(), "1").메시지, "여기서는 조회만 됩니다");
  EXPECT_EQ(w.상태변경(kDay, 99, 예정상태::완료).메시지, "여기서는 조회만 됩니다");
  EXPECT_EQ(w.재계산(kDay, 99).메시지, "여기서는 조회만 됩니다");
  r.g().조회용 = "N";
  const QDate legacy = r.g().최초사용일자;
  // The row exists, so the refusals below cannot come from a missing schedule. They have to come
  // from the date itself.
  r.schedule(legacy, 1);
  // The list is built first, so all six writes have been attempted before the first result is
  // checked. In the carry-over the refused date is the target; its source lies on the working
  // date.
  for (const 쓰기결과& refused :
       {w.등록(legacy, entry(), "1"), w.상태변경(legacy, 1, 예정상태::완료), w.출하없으면삭제(legacy, 1),
        w.송장취소후삭제(legacy, 1), w.수정(legacy, 1, std::nullopt, entry(), "1", {}, {}), w.이월(*r.read(kDay, 99), legacy)}) {
    EXPECT_TRUE(refused.거절());
    EXPECT_EQ(refused.메시지, 예정문구::이전자료(legacy));
  }
  // A refusal must leave no trace: the date still holds its single row, and that row is still in
  // progress.
  EXPECT_EQ(r.codes(legacy), (std::vector<int>{1}));
  EXPECT_TRUE(r.read(legacy, 1)->진행());
  // The registration tried on this date in read-only mode stored nothing.
  EXPECT_EQ(r.codes(kDay.addDays(5)).size(), 0u);
}

TEST_P(Writes, ModificationKeepsATicketIssuedBetweenPickAndSave) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  // Planned 30 and shipped 6 on one ticket, so jan starts at 24.
  r.schedule(kDay, 3, 30, 6, 1);
  r.ticket(kDay, 1, 3, 6);
  const 예정 picked = *r.read(kDay, 3);
  // Another station issues a ticket for the schedule while the operator edits.
  r.ticket(kDay, 2, 3, 6);
  // SQL evaluates the right-hand sides with the old column values, so ch + 6 is written out again
  // for jan. The row now holds ch 12, nuge 2 and jan 18.
  r.exec(handles::nhnd1, "UPDATE yejung SET ch = ch + 6, nuge = nuge + 1, jan = ye - (ch + 6) WHERE code = 3");
  예정입력 in = entry();
  in.예정량 = 40;
  // The first nullopt passes no picked original to compare with. The last two say that the
  // operator typed no shipped volume and no ticket count, so the stored ones stay.
  ASSERT_TRUE(w.수정(kDay, picked.code, std::nullopt, in, "1", std::nullopt, std::nullopt).ok());
  const 예정 after = *r.read(kDay, 3);
  EXPECT_DOUBLE_EQ(after.ch, 12);
  EXPECT_EQ(after.nuge, 2);
  // The remainder follows the stored counter: 40 - 12 = 28. Working from the picked row's 6 would
  // give 34 and lose the second ticket.
  EXPECT_DOUBLE_EQ(after.jan, 28);
  EXPECT_DOUBLE_EQ(after.ye, 40);

  // Counters the operator typed are written, and jan follows them.
  in.예정량 = 12;
  // Here the typed 10 and 5 replace the stored 12 and 2, and the remainder becomes 12 - 10 = 2.
  ASSERT_TRUE(w.수정(kDay, 3, std::nullopt, in, "1", 10.0, 5).ok());
  const 예정 typed = *r.read(kDay, 3);
  EXPECT_DOUBLE_EQ(typed.ch, 10);
  EXPECT_EQ(typed.nuge, 5);
  EXPECT_DOUBLE_EQ(typed.jan, 2);
}

// Two stations pick the same schedule; each changes one box and saves, the
// second after the first. A box only one of them changed keeps that change; a
// box both changed is refused to the second, which is told and writes nothing.
TEST_P(Writes, TwoStationsSavingOneScheduleNeverUndoEachOther) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  using Change = std::function<void(예정입력&)>;
  // Each change touches a single box, so the other boxes go back to the writer exactly as they
  // were picked.
  const Change siteNote = [](예정입력& in) { in.현장주소 = "2층 슬래브"; };
  const Change volume = [](예정입력& in) { in.예정량 = 44; };
  const Change remark = [](예정입력& in) { in.비고 = "010-5555"; };
  const Change otherVolume = [](예정입력& in) { in.예정량 = 55; };
  const struct {
    const char* what;
    Change first, second;
    bool secondRefused;
    double ye;
    const char* jagup;
    const char* remk;
    const char* ticketRemk;  // only a changed remark reaches the tickets
  } cases[] = {
      {"site note, then volume", siteNote, volume, false, 44, "2층 슬래브", "010-1234", ""},
      {"volume, then remark", volume, remark, false, 44, "지하주차장", "010-5555", "010-5555"},
      {"both the volume", volume, otherVolume, true, 44, "지하주차장", "010-1234", ""},
  };
  int code = 0;
  for (const auto& c : cases) {
    // A new schedule number per case keeps the cases apart within the one table.
    r.schedule(kDay, ++code, 30, 6, 1);
    r.ticket(kDay, code, code, 6);
    const 예정원본 pickedA = 예정원본::of(*r.read(kDay, code));
    // Both stations start from the same picture of the row. The second never sees what the first
    // saved.
    const 예정원본 pickedB = pickedA;
    예정입력 a = pickedA.상자, b = pickedB.상자;
    c.first(a);
    c.second(b);
    ASSERT_TRUE(w.수정(kDay, code, pickedA, a, pickedA.mg, {}, {}).ok()) << c.what;
    // The original passed here is out of date on purpose. In the first case its site note still
    // equals the picked one, so the stored "2층 슬래브" has to survive. In the last case the picked
    // volume is 30, the stored one 44 and the wanted one 55, which is the conflict that gets
    // refused.
    const 쓰기결과 second = w.수정(kDay, code, pickedB, b, pickedB.mg, {}, {});
    if (c.secondRefused) {
      EXPECT_TRUE(second.거절()) << c.what;
      EXPECT_EQ(second.메시지, 예정문구::다른곳수정) << c.what;
    } else {
      EXPECT_TRUE(second.ok()) << c.what << ": " << second.메시지.toStdString();
    }
    const 예정 after = *r.read(kDay, code);
    EXPECT_DOUBLE_EQ(after.ye, c.ye) << c.what;
    // The shipped volume stays 6, so the remainder is 44 - 6 = 38, also after the refused save.
    EXPECT_DOUBLE_EQ(after.jan, c.ye - 6) << c.what;
    EXPECT_EQ(after.jagup, c.jagup) << c.what;
    EXPECT_EQ(after.remk, c.remk) << c.what;
    // The rig inserts tickets without a remark, so empty text means that no save reached this
    // column.
    EXPECT_EQ(r.value(handles::nhnd1, "SELECT remk FROM songjang WHERE DATE = ? AND CONO = ?", {kDay, code})
                  .toString(),
              c.ticketRemk)
        << c.what;
  }
}

TEST_P(Writes, ModificationCarriesTheNewCustomerOntoEveryTicketOfTheScheduleAndDate) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  r.schedule(kDay, 3);
  r.schedule(kDay, 4);
  r.ticket(kDay, 1, 3, 6, 0);
  r.ticket(kDay, 2, 3, 6, 1);  // cancelled tickets follow too
  r.ticket(kDay, 3, 4, 6, 0);
  // Same ticket number and same schedule number a day earlier. Schedule numbers repeat from date
  // to date, so an update without the date would catch this ticket too.
  r.ticket(kDay.addDays(-1), 1, 3, 6, 0);
  예정입력 in = entry("200001");
  in.거래처명 = "국방시설본부";
  in.비고 = "010-9999";
  ASSERT_TRUE(w.수정(kDay, 3, std::nullopt, in, "2", {}, {}).ok());
  auto sahoOf = [&](const QDate& d, int cono) {
    return r.value(handles::nhnd1, "SELECT saho FROM songjang WHERE DATE = ? AND CONO = ?", {d, cono}).toString();
  };
  EXPECT_EQ(sahoOf(kDay, 1), "국방시설본부");
  EXPECT_EQ(sahoOf(kDay, 2), "국방시설본부");
  // This ticket belongs to schedule 4 and keeps the name the rig gave it.
  EXPECT_EQ(sahoOf(kDay, 3), "옛거래처");
  EXPECT_EQ(sahoOf(kDay.addDays(-1), 1), "옛거래처");
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT remk FROM songjang WHERE DATE = ? AND CONO = 1", {kDay}).toString(),
            "010-9999");
  EXPECT_EQ(r.read(kDay, 3)->mg, "2");
  // Number 9 was never stored on this date, and changing it must answer with a message instead of
  // passing as a success that touched no row.
  EXPECT_EQ(w.수정(kDay, 9, std::nullopt, in, "2", {}, {}).메시지, 예정문구::예정없음);
}

TEST_P(Writes, StatusAndDeletionsReportWhatTheyCouldNotDo) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  r.schedule(kDay, 1, 12, 6, 1);
  r.schedule(kDay, 2, 12, 0, 0);
  r.ticket(kDay, 1, 1, 6);
  // Schedule 2 has only a cancelled ticket and zero counters, which does not stand in the way of
  // its deletion. Schedule 1 has a live ticket and shipped volume.
  r.ticket(kDay, 2, 2, 6, 1);
  for (const QString& sta : {예정상태::완료, 예정상태::대기, 예정상태::진행}) {
    ASSERT_TRUE(w.상태변경(kDay, 1, sta).ok());
    EXPECT_EQ(r.read(kDay, 1)->STA_TIME, sta);
  }
  EXPECT_EQ(w.상태변경(kDay, 7, 예정상태::완료).메시지, 예정문구::예정없음);

  EXPECT_EQ(w.출하없으면삭제(kDay, 1).메시지, 예정문구::출하있음);
  EXPECT_TRUE(r.read(kDay, 1));
  ASSERT_TRUE(w.출하없으면삭제(kDay, 2).ok());
  EXPECT_FALSE(r.read(kDay, 2));
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT COUNT(*) FROM songjang WHERE CODE = 2").toInt(), 1) << "tickets stay";
  // The row went with the call before, so a repeated deletion is told that the schedule is
  // missing.
  EXPECT_EQ(w.출하없으면삭제(kDay, 2).메시지, 예정문구::예정없음);

  // The way to delete a schedule that has shipped. Its ticket is kept as a row but marked
  // cancelled, with the reason in CHEK_CONT.
  ASSERT_TRUE(w.송장취소후삭제(kDay, 1).ok());
  EXPECT_FALSE(r.read(kDay, 1));
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT CHEK FROM songjang WHERE CONO = 1").toInt(), 1);
  EXPECT_EQ(r.value(handles::nhnd1, "SELECT CHEK_CONT FROM songjang WHERE CONO = 1").toString(), "삭제");
}

TEST_P(Writes, CarryOverCopiesTheOrderWithoutItsVolumesOrCounters) {
  ScheduleRig& r = *rig;
  예정쓰기 w(r.st().router, r.g());
  // The source is completed and has counters and a remainder of 12, so anything copied by mistake
  // would show in the zeros expected below.
  r.schedule(kDay, 4, 30, 18, 3, 예정상태::완료);
  const 예정 from = *r.read(kDay, 4);
  const QDate next = kDay.addDays(1);
  const 쓰기결과 first = w.이월(from, next);
  // Carrying the same schedule over again is not refused and does not replace the first copy; it
  // adds another row under the next number.
  const 쓰기결과 second = w.이월(from, next);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_EQ(first.code, 1);
  EXPECT_EQ(second.code, 2);
  const 예정 copy = *r.read(next, 1);
  EXPECT_EQ(copy.scode, from.scode);
  EXPECT_EQ(copy.saho, from.saho);
  EXPECT_EQ(copy.hcode, from.hcode);
  EXPECT_EQ(copy.hyun, from.hyun);
  EXPECT_EQ(copy.bcode, from.bcode);
  EXPECT_EQ(copy.bhap, from.bhap);
  EXPECT_EQ(copy.remk, from.remk);
  EXPECT_EQ(copy.jagup, from.jagup);
  EXPECT_EQ(copy.hon, 0);
  EXPECT_DOUBLE_EQ(copy.ye, 0);
  EXPECT_DOUBLE_EQ(copy.jan, 0);
  EXPECT_DOUBLE_EQ(copy.ch, 0);
  EXPECT_EQ(copy.nuge, 0);
  // The copy starts in progress although its source is completed.
  EXPECT_TRUE(copy.진행());
  // Not copied: class, materials, last truck.
  EXPECT_EQ(copy.mg, "");
  EXPECT_EQ(copy.gol, "");
  EXPECT_EQ(copy.f_carno, "");
  // The source is read again to show that a carry-over copies and does not move.
  const 예정 source = *r.read(kDay, 4);
  EXPECT_TRUE(source.완료());
  EXPECT_DOUBLE_EQ(source.ch, 18);
}

// A refused ticket update rolls the schedule's own update back. Only
// PostgreSQL enforces the ticket table's column widths.
TEST(WritesOnPostgres, AFailedTicketRewriteLeavesTheScheduleAsItWas) {
  REQUIRE_PG();
  ScheduleRig r("postgres");
  ASSERT_TRUE(r.opened);
  예정쓰기 w(r.st().router, r.g());
  r.schedule(kDay, 3);
  r.ticket(kDay, 1, 3, 6);
  예정입력 in = entry();
  in.규격코드 = "25-240-15";  // wider than a ticket's mix code
  // A volume unlike the stored 12 makes a half-finished save visible.
  in.예정량 = 99;
  const 쓰기결과 res = w.수정(kDay, 3, std::nullopt, in, "1", {}, {});
  // A database error counts as a failure, which is a different outcome from a refusal by the
  // writer's own rules.
  EXPECT_EQ(res.결과, 쓰기결과::종류::실패);
  EXPECT_EQ(res.오류.count('\n'), 7) << res.오류.toStdString();
  EXPECT_TRUE(res.오류.contains(handles::nhnd1));
  const 예정 after = *r.read(kDay, 3);
  // Volume and mix code both have their old values, so the schedule's update was undone together
  // with the tickets'.
  EXPECT_DOUBLE_EQ(after.ye, 12);
  EXPECT_EQ(after.bcode, "2524");
}

// Two stations numbering the same date at the same moment, one registering and
// one carrying schedules over: every one ends with a number of its own.
TEST(WritesOnPostgres, ConcurrentRegistrationsAndCarryOversGetOneNumberEach) {
  REQUIRE_PG();
  ScheduleRig r("postgres");
  ASSERT_TRUE(r.opened);
  const QString database = r.ship().databaseName();
  constexpr int kEach = 20;
  struct Outcome {
    std::vector<int> codes;
    int failures = 0;
    QString error;
  };
  // One slot per thread needs no lock, because the main thread reads the slots only after both
  // threads have ended.
  Outcome outcomes[2];
  std::vector<std::unique_ptr<QThread>> threads;
  for (int t = 0; t < 2; ++t) {
    // t is captured by value, since the loop variable changes and ends while the threads still
    // run.
    threads.emplace_back(QThread::create([&, t] {
      // A Qt database connection may be used only in the thread that created it, so each thread
      // builds its own connections, router, globals and writer.
      Connections connections;
      const QString name = connections.qtName(handles::nhnd1);
      {
        // The inner block ends the life of this handle, the router and the writer before
        // closeAll() runs.
        QSqlDatabase db = QSqlDatabase::addDatabase("QODBC", name);
        db.setDatabaseName(database);
        if (!db.open()) {
          outcomes[t].error = db.lastError().text();
          return;
        }
        connections.add(handles::nhnd1, db, SqlDialect(SqlDialect::Kind::PostgreSQL));
        CursorStore cursors;
        DataRouter router(connections, cursors);
        Globals g = Globals::forDispatch(kDay);
        예정쓰기 w(router, g);
        // The second station carries schedules over from the day before while
        // the first registers: both number the same date.
        예정 from;
        // The carry-over works from the values it is handed. No such row is stored the day before.
        from.scode = "100001";
        from.saho = "이월건설";
        for (int i = 0; i < kEach; ++i) {
          const 쓰기결과 res = t == 0 ? w.등록(kDay, entry(), "1") : w.이월(from, kDay);
          if (res.ok())
            outcomes[t].codes.push_back(res.code);
          else
            ++outcomes[t].failures;
        }
      }
      connections.closeAll();
    }));
  }
  for (auto& th : threads) th->start();
  // Both threads must have ended before their outcomes and the captured locals are read.
  for (auto& th : threads) th->wait();
  std::vector<int> all;
  int failures = 0;
  for (const Outcome& o : outcomes) {
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    all.insert(all.end(), o.codes.begin(), o.codes.end());
    failures += o.failures;
  }
  // Sorting puts equal numbers side by side for adjacent_find and gives the order in which codes()
  // returns them.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "a number was given twice";
  // Twenty calls from each of two threads: all 40 must be accounted for, as a number or as a
  // failure.
  EXPECT_EQ(int(all.size()) + failures, 2 * kEach);
  EXPECT_EQ(r.codes(kDay), all) << "the table holds exactly the numbers that were reported";
  EXPECT_EQ(failures, 0) << "a number taken meanwhile is retried, by the registration and the carry-over alike";
}

// A refused insert that is no collision is reported as it is, with the
// database's description, and not tried again.
TEST(WritesOnSqlite, ARefusedInsertIsReportedWithoutASecondAttempt) {
  ScheduleRig r;
  ASSERT_TRUE(r.opened);
  예정쓰기 w(r.st().router, r.g());
  r.schedule(kDay, 1);
  // Created after the rig's own row, which the trigger would otherwise refuse. Number 1 is stored,
  // so the registration asks for the free number 2 and the refusal cannot be a collision.
  r.exec(handles::nhnd1, "CREATE TRIGGER refused BEFORE INSERT ON yejung BEGIN SELECT RAISE(ABORT, 'refused'); END");
  const 쓰기결과 res = w.등록(kDay, entry(), "1");
  EXPECT_EQ(res.결과, 쓰기결과::종류::실패);
  EXPECT_EQ(res.메시지, "예정등록실패");
  EXPECT_TRUE(res.오류.contains("refused")) << res.오류.toStdString();
  EXPECT_EQ(r.codes(kDay), (std::vector<int>{1}));
}

// Runs the TEST_P bodies above once per value. The string reaches the rig's constructor through
// GetParam().
INSTANTIATE_TEST_SUITE_P(Backends, Writes, ::testing::Values("sqlite", "postgres"));

}  // namespace
