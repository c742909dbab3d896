// The imports from the legacy Firebird database: the schedule page's mix-design
// upload with `ttype`, and the office console's master imports.
#include "schedules/master_import.h"

#include <QSqlRecord>

#include "app/local/local_tables.h"
#include "tests/schedule/legacy_fixture.h"

namespace {

// The day handed to the importers below; the grade rebuild stamps it as both start and end date.
const QDate kDay = ScheduleRig::kDay;

// Runs the imports against one of two server backends, while the legacy side is an embedded
// Firebird file in both. The tests seed legacy tables through `onhnd1`, run an import, then read
// the server tables back as text with column(). The rig owns connections, globals and the recorded
// dialogs, so a change to any of them carries over to the next importer within a test.
class Imports : public ::testing::TestWithParam<const char*> {
 protected:
  // The order matters: the legacy file is created under the rig's directory and registered in its
  // connections, so the rig must be open first. One test calls this again by hand; assigning a new
  // rig drops the former one with its databases.
  void SetUp() override {
    if (QString(GetParam()) == "postgres") REQUIRE_PG();
    rig = std::make_unique<ScheduleRig>(GetParam());
    ASSERT_TRUE(rig->opened);
    ASSERT_TRUE(LegacyFixture::open(*rig));
  }
  // Builds a new importer per call, so two calls share only what the rig holds. The local store is
  // null unless a test passes one, as the quality import does.
  마스터가져오기 importer(LocalStore* local = nullptr) {
    return 마스터가져오기({rig->st().connections, rig->g(), rig->dialogs, rig->picks, kDay, local, nullptr});
  }
  // Turns each result row into its trimmed cells joined with "|". A null prints as empty text, so
  // it can't be told from an empty string here. A failing statement records a failure and yields
  // an empty list. Queries that expect several rows need an ORDER BY, because the lists are
  // compared in order.
  QStringList column(const QString& handle, const QString& sql) {
    QSqlQuery q(rig->st().connections.database(handle));
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
      QStringList cells;
      for (int i = 0; i < q.record().count(); ++i) cells << q.value(i).toString().trimmed();
      out << cells.join("|");
    }
    return out;
  }
  std::unique_ptr<ScheduleRig> rig;
};

// With two dashes the parts are size, strength and slump, after outer blanks are cut. With fewer,
// strength is 0, the size is the first two characters and the slump is the number the text starts
// with: "150" gives "15" and 150, "25-240" gives "25" and 25. Empty text gives an empty size and
// zeros.
TEST(GradeText, SplitsIntoSizeStrengthAndSlump) {
  struct Case {
    const char* standard;
    const char* gmax;
    long long hcgd, slmp;
  } cases[] = {
      {"25-240-150", "25", 240, 150}, {" 25-240-150 ", "25", 240, 150}, {"150", "15", 0, 150},
      {"25-240", "25", 0, 25},        {"40-18-8", "40", 18, 8},         {"", "", 0, 0},
  };
  for (const Case& c : cases) {
    const 규격분해 s = 규격나누기(c.standard);
    EXPECT_EQ(s.gmax, c.gmax) << c.standard;
    EXPECT_EQ(s.hcgd, c.hcgd) << c.standard;
    EXPECT_EQ(s.slmp, c.slmp) << c.standard;
  }
  // Leading zeros vanish, so "0123" and "123" are one code; the collision cases further down rest
  // on this.
  EXPECT_EQ(배합코드값("0123"), 123);
}

// The upload replaces both server tables: the designs in `mdesign` and the grades in `pdmx140`. A
// legacy row needs a code to be taken at all, and a grade text to become a design; with a code
// alone it still becomes a grade.
TEST_P(Imports, UploadLoadsTheLegacyMixesAsSetOneAndRebuildsTheGrades) {
  ScheduleRig& r = *rig;
  // This design belongs to set 002 and is gone from the expected rows, so the upload empties the
  // whole design table and not just set 001.
  r.exec(handles::nhnd2, "INSERT INTO mdesign (msx, code, mname) VALUES ('002', 7, 'other set')");
  r.mix("999", "old grade");
  // Base 10 numbers the legacy columns 10 to 30, which makes the mapping readable in the result:
  // `gravel_1` = 10 lands in both `g25` and `gol1`, `ad_4` = 27 in `adm3`, and `slg` = 30 in
  // `sa1`. Columns without a legacy source stay 0.
  LegacyFixture::mix(r, "0123", "25-240-150", "KS", 10);
  LegacyFixture::mix(r, "0200", "150", QVariant(), 1);
  LegacyFixture::mix(r, "", "25-210-12", "KS");          // no code: skipped
  LegacyFixture::mix(r, QVariant(), "25-210-12", "KS");  // no code: skipped
  LegacyFixture::mix(r, "0300", "  ", "KS");             // no grade: a grade without design
  ASSERT_TRUE(importer().배합업로드()) << r.dialogs.texts().join("|").toStdString();
  // No answer is queued, and the upload goes ahead, so the rig's dialogs accept a question by
  // default.
  EXPECT_EQ(r.dialogs.texts().value(0), "배합을 서버에 업로드하시겠습니까?");
  EXPECT_EQ(r.dialogs.shown.size(), 1u) << "no message of its own after a success";
  EXPECT_EQ(r.picks.shown.size(), 1u) << "ttype shows the legacy mixes";

  // `ks_gu` is 1 for the mark "KS" and 0 for the null mark. The code "0200" is stored as 200, and
  // its grade "150" has no strength.
  EXPECT_EQ(column(handles::nhnd2,
                   "SELECT msx, code, gmax, hcgd, slmp, ks_gu, mname, type, 법인코드 FROM mdesign "
                   "ORDER BY code"),
            QStringList({"001|123|25|240|150|1|25-240-150|25-240-150|095", "001|200|15|0|150|0|150|150|095"}));
  // gravel_1.. get base, base + 1, ... in column order
  EXPECT_EQ(column(handles::nhnd2,
                   "SELECT g25, g40, g19, gol1, gol2, gol3, gol4, sand, sand3, cement, cement3, cement5, water2, "
                   "adm, adm3, wc, sa, sa1, g13, utw, mmult15 FROM mdesign WHERE code = 123"),
            QStringList({"10|11|12|10|11|12|13|14|16|17|19|21|23|24|27|28|29|30|0|0|0"}));
  // Grade 999 is gone, and code 300 appears with an empty name although it got no design. `ks구분`
  // is 0 for these rows whatever the legacy mark says.
  EXPECT_EQ(column(handles::nhnd, "SELECT d14_code, d14_name, ks구분, d14_minsu0 FROM pdmx140 ORDER BY d14_code"),
            QStringList({"123|25-240-150|0|0", "200|150|0|0", "300||0|0"}));
  EXPECT_EQ(
      r.value(handles::nhnd, "SELECT COUNT(*) FROM pdmx140 WHERE s_date = ? AND e_date = ?", {kDay, kDay}).toInt(), 3);
}

// Designs go through `nhnd2` and grades through `nhnd`, so a failure in the second table must also
// undo the finished work in the first. The two cases fail at these two points.
TEST_P(Imports, AFailureAtAnyRowLeavesBothTablesAsTheyWere) {
  struct Case {
    const char* what;
    std::function<void(ScheduleRig&)> legacy;
  } cases[] = {
      {"two legacy codes of one value collide in the designs",
       [](ScheduleRig& r) {
         // Both codes convert to 123, so the second design repeats the key of the first.
         LegacyFixture::mix(r, "0123", "25-240-150", "KS");
         LegacyFixture::mix(r, "123", "25-210-120", "KS");
       }},
      {"the designs load, the grades collide",
       [](ScheduleRig& r) {
         LegacyFixture::mix(r, "0123", "25-240-150", "KS");
         // Without a grade text this row is left out of the designs, which therefore load; its
         // code 123 then collides among the grades.
         LegacyFixture::mix(r, "123", "", "KS");  // no design, but a grade
       }},
  };
  for (const Case& c : cases) {
    // Gives each case a fresh rig, so nothing seeded for the first case reaches the second. The
    // reference to the rig must be taken after this call, since the old object is destroyed.
    SetUp();
    ScheduleRig& r = *rig;
    // The kept rows are ones a successful upload would delete. Finding them afterwards shows that
    // the deletion was undone too, not only the inserts.
    r.exec(handles::nhnd2, "INSERT INTO mdesign (msx, code, mname) VALUES ('001', 5, 'kept')");
    r.mix("5", "kept grade");
    c.legacy(r);
    EXPECT_FALSE(importer().배합업로드()) << c.what;
    EXPECT_EQ(r.dialogs.shown.back().title, "Error def.") << c.what;
    EXPECT_EQ(column(handles::nhnd2, "SELECT msx, code, mname FROM mdesign"), QStringList({"001|5|kept"})) << c.what;
    EXPECT_EQ(column(handles::nhnd, "SELECT d14_code, d14_name FROM pdmx140"), QStringList({"5|kept grade"})) << c.what;
  }
}

// Three conditions stop an import before it deletes anything: the question answered with No, the
// read-only flag, and a closed legacy handle. The seeded rows are checked once at the end, after
// all the refused runs.
TEST_P(Imports, NothingIsDeletedWhenTheImportMayNotRun) {
  ScheduleRig& r = *rig;
  r.exec(handles::nhnd2, "INSERT INTO mdesign (msx, code, mname) VALUES ('001', 5, 'kept')");
  r.mix("5", "kept grade");
  LegacyFixture::mix(r, "0123", "25-240-150", "KS");
  // Only one answer is queued, and the first run uses it; the second run is stopped by the flag
  // instead.
  r.dialogs.answers = {DialogService::Answer::No};
  EXPECT_FALSE(importer().배합업로드());
  r.g().조회용 = "Y";
  EXPECT_FALSE(importer().배합업로드());
  EXPECT_EQ(r.dialogs.texts().last(), "여기서는 조회만 됩니다");
  r.g().조회용 = "N";
  r.st().connections.close(handles::onhnd1);
  // Pointers to member functions let one loop hold five entry points to the same message for a
  // closed legacy connection.
  for (auto run : {&마스터가져오기::배합업로드, &마스터가져오기::ttype, &마스터가져오기::규격가져오기,
                   &마스터가져오기::거래처가져오기, &마스터가져오기::품질배합가져오기}) {
    마스터가져오기 im = importer();
    EXPECT_FALSE((im.*run)());
    EXPECT_EQ(r.dialogs.texts().last(), 레거시::연결없음);
  }
  EXPECT_EQ(column(handles::nhnd2, "SELECT code FROM mdesign"), QStringList({"5"}));
  EXPECT_EQ(column(handles::nhnd, "SELECT d14_code FROM pdmx140"), QStringList({"5"}));
}

// Three ways of setting `ks구분` are compared on the same legacy rows. The grade import and the
// refresh give 0 for "KS F 4009" and 1 for "비KS" or null, while `ttype` writes 0 for all three.
TEST_P(Imports, GradeImportAndKsRefreshTakeTheLegacyMark) {
  ScheduleRig& r = *rig;
  LegacyFixture::mix(r, "0123", "25-240-150", "KS F 4009");
  LegacyFixture::mix(r, "0124", "25-210-120", "비KS");
  LegacyFixture::mix(r, "0125", "25-180-80", QVariant());
  ASSERT_TRUE(importer().규격가져오기());
  EXPECT_EQ(r.dialogs.texts().last(), "전송 완료");
  EXPECT_TRUE(r.picks.shown.empty()) << "this import shows no browse window";
  EXPECT_EQ(column(handles::nhnd, "SELECT d14_code, ks구분 FROM pdmx140 ORDER BY d14_code"),
            QStringList({"123|0", "124|1", "125|1"}));
  // 5 is a value the imports here don't write, so a row still showing it was not touched. Grade
  // 777 has no legacy mix and keeps its 5 through the refresh.
  r.exec(handles::nhnd, "UPDATE pdmx140 SET ks구분 = 5");
  r.mix("777", "no legacy mix");
  r.exec(handles::nhnd, "UPDATE pdmx140 SET ks구분 = 5 WHERE d14_code = '777'");
  ASSERT_TRUE(importer().KS갱신());
  EXPECT_EQ(column(handles::nhnd, "SELECT d14_code, ks구분 FROM pdmx140 ORDER BY d14_code"),
            QStringList({"123|0", "124|1", "125|1", "777|5"}));
  // This rebuilds the table instead of updating it, so grade 777 disappears.
  ASSERT_TRUE(importer().ttype());
  EXPECT_EQ(column(handles::nhnd, "SELECT d14_code, ks구분 FROM pdmx140 ORDER BY d14_code"),
            QStringList({"123|0", "124|0", "125|0"}));
}

// Customers are replaced, not merged: 100001 is gone afterwards. An eight-digit code keeps its
// last six digits, 12345678 becoming 345678. The mark "K" gives class 2 and a null mark class 1.
// The telephone is also copied to `d11_hp`.
TEST_P(Imports, CustomerAndSiteImportsCutAndClassifyAsTheLegacyProgramDid) {
  ScheduleRig& r = *rig;
  r.customer("100001", "지워질 거래처", "1");
  auto customer = [&](QVariantList v) {
    r.exec(handles::onhnd1,
           "INSERT INTO customer (grcd, name, tel, saupja, daepyo, uptae, jongmok, address1, post, fax, kawn_sa) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
           v);
  };
  customer({"12345678", " 대한건설 ", "044-111-2222", "123-45-67890", "김대표", "건설", "토목", "세종시", "30100",
            "044-111-3333", "K"});
  // A telephone holding ";" and a fax holding parentheses both come out empty.
  customer({"200002", "민국산업", "044-1;044-2", "", "", "", "", "", "", "(044)999", QVariant()});
  ASSERT_TRUE(importer().거래처가져오기()) << r.dialogs.texts().join("|").toStdString();
  EXPECT_EQ(r.dialogs.texts().first(), "Varo거래처 정보를 서버로 전송하시겠습니까?\n(전송에 1분가량 소요됩니다)");
  EXPECT_EQ(r.dialogs.texts().last(), "전송 완료");
  EXPECT_EQ(
      column(handles::nhnd,
             "SELECT d11_code, d11_cname, d11_tel, d11_hp, d11_fax, d11_mgcode, d11_cno "
             "FROM pdmx110 ORDER BY d11_code"),
      QStringList({"200002|민국산업||||1|", "345678|대한건설|044-111-2222|044-111-2222|044-111-3333|2|123-45-67890"}));
  EXPECT_EQ(r.value(handles::nhnd, "SELECT COUNT(*) FROM pdmx110 WHERE d11_sdate IS NOT NULL").toInt(), 2);

  // The values are longer than the fields they go to, which shows the cuts: the site name stops
  // after 30 characters, "000123" becomes "0001" and the manager code "0123" becomes "012". The
  // customer code keeps its first six digits here, 123456.
  r.exec(handles::onhnd1, "INSERT INTO r_hyunjang (code, name, grcd, man_code, man_name) VALUES (?, ?, ?, ?, ?)",
         {"000123", "세종 정부청사 별관 신축공사 제2공구 현장사무소 가설건물 2동", "12345678", "0123",
          "홍길동영업부장님"});
  ASSERT_TRUE(importer().현장가져오기());
  EXPECT_EQ(column(handles::nhnd, "SELECT d11_code, d16_code, d16_cname, d15_code, d16_15name FROM pdmx165"),
            QStringList({"123456|0001|세종 정부청사 별관 신축공사 제2공구 현장사무소 가설건|012|홍길동영업부장님"}));
}

// Only set 001 of corporation 095 is replaced on the two servers. In the local table, set 001 is
// replaced and set 002 stays.
TEST_P(Imports, QualityImportReplacesSetOneOnBothServersThenTheLocalCopy) {
  ScheduleRig& r = *rig;
  QString err;
  ASSERT_TRUE(r.st().local.open(&err)) << err.toStdString();
  ASSERT_TRUE(r.st().local.create(*localtables::find(localtables::mdesign), &err)) << err.toStdString();
  LocalTable local = r.st().local.table(localtables::mdesign);
  local.append({{"msx", "001"}, {"code", 9}});
  local.append({{"msx", "002"}, {"code", 9}});
  for (const QString& h : {handles::nhnd0, handles::nhnd2}) {
    r.exec(h, "INSERT INTO mdesign (msx, code, 법인코드) VALUES ('001', 9, '095')");
    // Same set but another corporation: this row must survive on both servers.
    r.exec(h, "INSERT INTO mdesign (msx, code, 법인코드) VALUES ('001', 8, '777')");  // another corporation
  }
  // The name keeps the first three parts of the grade, while the type is cut at 13 characters,
  // giving "25-240-150-XY". In this import "KS" is stored as `ks_gu` 0 and "AB" as 1.
  LegacyFixture::mix(r, "0123", "25-240-150-XYZ", "KS", 10);
  LegacyFixture::mix(r, "0124", "25-210-120", "AB", 10);
  ASSERT_TRUE(importer(&r.st().local).품질배합가져오기()) << r.dialogs.texts().join("|").toStdString();
  for (const QString& h : {handles::nhnd0, handles::nhnd2})
    EXPECT_EQ(column(h, "SELECT code, 법인코드, mname, type, ks_gu, cement3, adm3, sa1 FROM mdesign ORDER BY code"),
              QStringList({"8|777||||0|0|0", "123|095|25-240-150|25-240-150-XY|0|19|27|30",
                           "124|095|25-210-120|25-210-120|1|19|27|30"}))
        << h.toStdString();
  // The surviving local row comes first because the imported ones are appended after it. The order
  // of this list is therefore part of the check.
  QStringList rows;
  for (const QVariantMap& m : local.records())
    rows << m.value("msx").toString() + "|" + m.value("code").toString() + "|" + m.value("cement3").toString() + "|" +
                m.value("adm3").toString();
  EXPECT_EQ(rows, QStringList({"002|9|0|0", "001|123|27|0", "001|124|27|0"}));
}

INSTANTIATE_TEST_SUITE_P(Backends, Imports, ::testing::Values("sqlite", "postgres"));

}  // namespace
