// The text forms of the legacy shipment database, and how rows written in them
// read back into the own shapes.

#include <gtest/gtest.h>

#include "app/core/text.h"
#include "app/db/firebird_file.h"
#include "app/db/legacy_shipments.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "office/legacy/legacy_error.h"
#include "schedules/legacy_masters.h"
#include "tests/legacy/legacy_rig.h"

using namespace legacyrig;

TEST(LegacyText, NumbersDatesAndTimesTakeTheirLegacyForms) {
  struct Number {
    int n;
    std::optional<QString> two, three;
  } numbers[] = {
      {0, "00", "000"}, {5, "05", "005"}, {7, "07", "007"}, {12, "12", "012"},
      {99, "99", "099"}, {100, std::nullopt, "100"}, {999, std::nullopt, "999"},
      // An order number cut to two digits would land on another order; a
      // load number keeps its last three digits.
      {1234, std::nullopt, "234"}, {1000, std::nullopt, "000"}, {-1, std::nullopt, std::nullopt},
  };
  for (const Number& c : numbers) {
    EXPECT_EQ(레거시글::두자리(c.n), c.two) << c.n;
    EXPECT_EQ(레거시글::세자리(c.n), c.three) << c.n;
  }
  EXPECT_EQ(레거시글::번호값(QString("05")), 5);
  EXPECT_EQ(레거시글::번호값(QString("007")), 7);
  EXPECT_EQ(레거시글::번호값(QVariant()), 0);

  EXPECT_EQ(레거시글::날짜(QString("2015.03.11")), "2015-03-11");
  EXPECT_EQ(레거시글::날짜(QString("2015-03-11")), "2015-03-11");
  EXPECT_EQ(레거시글::날짜(QDate(2015, 2, 8)), "2015-02-08");
  EXPECT_EQ(레거시글::네자리시각("13:45:12"), "1345");
  EXPECT_EQ(레거시글::네자리시각("09:30"), "0930");
  EXPECT_EQ(레거시글::시분초("0930", "07"), "09:30:07");
  EXPECT_EQ(레거시글::시분초("930", "59"), "09:30:59");
}

TEST(LegacyText, SecondsFillers) {
  struct Case {
    double hours;
    const char* seconds;
  } ticket[] = {{13.4567, "07"}, {9.1234, "34"}, {13.4568, "08"}, {8.0059, "59"}, {8.0060, "00"}, {0.0, "00"}};
  for (const Case& c : ticket) EXPECT_EQ(레거시글::송장초(c.hours), c.seconds) << c.hours;
  // Hours times a random number from [0, 1), to the nearest whole number.
  EXPECT_EQ(레거시글::예정초(13.5, 0.5), "07");
  EXPECT_EQ(레거시글::예정초(23.99, 0.999), "24");
  EXPECT_EQ(레거시글::예정초(9.0, 0.0), "00");
  EXPECT_DOUBLE_EQ(레거시글::시간(QTime(13, 27, 0)), 13.45);
}

TEST(LegacyText, WrittenRowsReadBackIntoTheOwnShapes) {
  Rig r;
  ASSERT_TRUE(r.ok);
  LegacyShipments legacy(r.conns);
  QVariantList order;
  for (int i = 0; i < 31; ++i) order << QVariant();
  order[1] = "2015-03-08";
  order[2] = "05";
  order[3] = "100001";
  order[16] = "한빛건설";
  order[17] = "둔산 현장";
  ASSERT_TRUE(legacy.주문추가(order));
  ASSERT_TRUE(legacy.출하추가({"05", "2", "2015-03-08", "13:45:12", 6.0, "1003", "1003", "**", "2015-03-08", 0, "007"}));
  // A load whose order is not in the legacy database.
  ASSERT_TRUE(legacy.출하추가({"09", "1", "2015-03-08", "11:00:00", 4.5, "2001", "2001", "**", "2015-03-08", 0, "008"}));
  // Numbers and texts may be null.
  ASSERT_TRUE(legacy.출하추가({"05", QVariant(), "2015-03-08", QVariant(), QVariant(), QVariant(), QVariant(),
                               QVariant(), QVariant(), QVariant(), "009"}));

  QString err;
  const auto loads = legacy.송장(QDate(2015, 3, 8), &err);
  ASSERT_TRUE(loads) << err.toStdString();
  ASSERT_EQ(loads->rowCount(), 3);
  EXPECT_EQ(loads->value(0, "CODE").toInt(), 5);
  EXPECT_EQ(loads->value(0, "CONO").toInt(), 7);
  EXPECT_EQ(loads->value(0, "TIME").toString(), "1345");
  EXPECT_EQ(loads->value(0, "SAHO").toString(), "한빛건설");
  EXPECT_EQ(loads->value(0, "BNO").toString(), "2");
  EXPECT_EQ(loads->value(1, "CONO").toInt(), 9);
  EXPECT_EQ(loads->value(1, "TIME").toString(), "");
  EXPECT_EQ(loads->value(2, "CODE").toInt(), 0);
  EXPECT_EQ(loads->value(2, "SAHO").toString(), "");
  EXPECT_DOUBLE_EQ(loads->value(2, "LUBE").toDouble(), 4.5);

  const auto orders = legacy.예정(QDate(2015, 3, 8), &err);
  ASSERT_TRUE(orders) << err.toStdString();
  ASSERT_EQ(orders->rowCount(), 1);
  EXPECT_EQ(orders->value(0, "code").toInt(), 5);
}

TEST(LegacyText, TheErrorBoxNeverShowsTheConnection) {
  QSqlDatabase db = QSqlDatabase::addDatabase("QIBASE", "legacy_error_redaction");
  db.setDatabaseName("/srv/legacy/LEGACY.FDB");
  db.setHostName("10.1.2.3");
  db.setUserName("SYSDBA");
  db.setPassword("s3cret!");
  const QSqlError e("I/O error for file /srv/legacy/LEGACY.FDB on 10.1.2.3 user SYSDBA password=s3cret!",
                    "driver said PWD=abc;UID=sa", QSqlError::ConnectionError, "-902");
  const QString text = 레거시오류::설명(e, "onhnd1", "Error def.", db);
  const QStringList lines = text.split('\n');
  ASSERT_EQ(lines.size(), 8);  // seven items, each closed by a line break
  EXPECT_EQ(lines[0], "-902");
  EXPECT_EQ(lines[5], "onhnd1 (이전 출하 DB)");
  EXPECT_EQ(lines[6], "Error def.");
  for (const char* secret : {"s3cret", "LEGACY.FDB", "10.1.2.3", "SYSDBA", "abc", "UID=sa"})
    EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << secret << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains("I/O error"));
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase("legacy_error_redaction");
}

TEST(LegacyText, TheErrorBoxKeepsEachItemOnItsLineAndNamesTheDatabase) {
  // (driver text, database text)
  const QSqlError e("driver\ttext", "Dynamic SQL Error\tSQL error code = -204\r\nTable unknown\tPDMX110",
                    QSqlError::StatementError, "-204");
  const struct {
    const char* handle;
    const char* line;
  } cases[] = {
      {"onhnd1", "onhnd1 (이전 출하 DB)"},
      {"onhnd1b", "onhnd1b (이전 출하 DB 백업본)"},
      {"bnhnd", "bnhnd (백업 서버 영업 DB)"},
      {"bnhnd1", "bnhnd1 (백업 서버 출하 DB)"},
      {"nhnd", "nhnd (영업 DB)"},
  };
  for (const auto& c : cases) {
    const QString text = 레거시오류::설명(e, c.handle, "거래처데이터 전송 에러", QSqlDatabase());
    const QStringList lines = text.split('\n');
    ASSERT_EQ(lines.size(), 8) << text.toStdString();
    EXPECT_FALSE(text.contains('\t')) << text.toStdString();
    EXPECT_EQ(lines[1], "Dynamic SQL Error SQL error code = -204 Table unknown PDMX110");
    EXPECT_EQ(lines[2], "driver text");
    EXPECT_EQ(lines[5], QString::fromUtf8(c.line));
    // Only the legacy databases are called legacy.
    EXPECT_EQ(text.contains("이전 출하"), QString(c.handle).startsWith("onhnd")) << c.handle;
  }
}

TEST(LegacyText, AClosedLegacyConnectionSaysSoInKoreanAndWhatToConfigure) {
  Connections none;
  for (const QString& handle : {handles::onhnd1, handles::onhnd1b}) {
    LegacyShipments legacy(none, handle);
    QString err;
    EXPECT_FALSE(legacy.송장(QDate(2015, 4, 8), &err));
    EXPECT_TRUE(err.startsWith("이전 출하 데이터베이스")) << err.toStdString();
    EXPECT_TRUE(err.contains(handle == handles::onhnd1 ? "[legacy]" : "[legacy.backup]")) << err.toStdString();
    EXPECT_FALSE(err.contains("is not open"));
  }
}

namespace {

QByteArray cp949(const char* utf8) { return text::toCp949(QString::fromUtf8(utf8)); }

// The legacy database as such installations have it: character set NONE,
// texts in code page 949 bytes, opened through the [legacy] settings.
struct NoneRig {
  NoneRig() {
    QString err;
    const QString path = rig.wf.root() + "/legacy/none.fdb";
    QDir().mkpath(rig.wf.root() + "/legacy");
    ok = firebird::createDatabase(path, "SYSDBA", "masterkey", &err, "NONE");
    EXPECT_TRUE(ok) << err.toStdString();
    settings.set("legacy", "driver", "QIBASE");
    settings.set("legacy", "server", "");
    settings.set("legacy", "database", path);
    settings.set("legacy", "user", "SYSDBA");
    settings.set("legacy", "password", "masterkey");
    settings.set("legacy", "charset", "NONE");
    QtDatabaseOpener opener;
    ok = ok && openToolConnection(settings.legacy(false), rig.conns, opener, &err);
    EXPECT_TRUE(ok) << err.toStdString();
    for (const QString& statement : fbtest::legacySchema()) ok = ok && exec(rig.legacy(), statement);
  }
  // Rows compared by their bytes, as the legacy program stores them.
  int rowsWithBytes(const char* table, const char* column, const QByteArray& bytes) {
    return one(rig.legacy(), QString("SELECT COUNT(*) FROM %1 WHERE %2 = x'%3'").arg(table, column, bytes.toHex()))
        .toInt();
  }
  Rig rig;
  ServerSettings settings;
  bool ok = false;
};

}  // namespace

TEST(LegacyCharset, ANoneDatabaseIsReadAndWrittenInCodePage949) {
  NoneRig n;
  ASSERT_TRUE(n.ok);
  // A day the legacy program wrote: its names in code page 949 ("똠" is not
  // in plain EUC-KR).
  ASSERT_TRUE(exec(n.rig.legacy(),
                   QString("INSERT INTO r_suju (ilja, seq, grcd, v_inout, v_station, v_rule) VALUES ('2015-03-08', '07', "
                           "'100001', x'%1', x'%2', '25-24-150')")
                       .arg(cp949("똠방건설").toHex(), cp949("둔산 현장").toHex())));
  ASSERT_TRUE(exec(n.rig.legacy(), "INSERT INTO cholha (o_scode, o_hogi, o_date, o_otime, o_count) VALUES ('07', '1', "
                                   "'2015-03-08', '08:00:00', '001')"));
  LegacyShipments legacy(n.rig.conns);
  QString err;
  const auto loads = legacy.송장(QDate(2015, 3, 8), &err);
  ASSERT_TRUE(loads) << err.toStdString();
  ASSERT_EQ(loads->rowCount(), 1);
  EXPECT_EQ(loads->value(0, "SAHO").toString(), "똠방건설");
  EXPECT_EQ(loads->value(0, "HYUN").toString(), "둔산 현장");
  // The master imports read the same way.
  ASSERT_TRUE(exec(n.rig.legacy(), QString("INSERT INTO customer (grcd, name, kawn_sa) VALUES ('100001', x'%1', 'K')")
                                       .arg(cp949("똠방건설(주)").toHex())));
  std::vector<레거시거래처> customers;
  QSqlError readError;
  ASSERT_TRUE(레거시::거래처읽기(n.rig.conns, &customers, &readError)) << readError.text().toStdString();
  ASSERT_EQ(customers.size(), 1u);
  EXPECT_EQ(customers[0].name.toString(), "똠방건설(주)");

  // A push writes code page 949 bytes, which the legacy program reads.
  n.rig.g.yydate = "2015.04.08";
  Cursor& day = *n.rig.cursors.get("rye_disp");
  n.rig.schedule({5, "똠방각하", "계룡대 현장", "1240"});
  day.setValue(0, "date", QDate(2015, 4, 8));
  n.rig.pushes().예정읽기();
  EXPECT_EQ(n.rowsWithBytes("r_suju", "v_inout", cp949("똠방각하")), 1);
  EXPECT_EQ(n.rowsWithBytes("r_suju", "v_station", cp949("계룡대 현장")), 1);
  EXPECT_EQ(n.rowsWithBytes("r_suju", "kind", cp949("레미콘")), 1);
  EXPECT_EQ(n.rowsWithBytes("r_suju", "memo", cp949("펌프/10시")), 1);
  // And reads back as it was written.
  const auto orders = legacy.사무예정(QDate(2015, 4, 8), &err);
  ASSERT_TRUE(orders) << err.toStdString();
  ASSERT_EQ(orders->rowCount(), 1);
  EXPECT_EQ(orders->value(0, "saho").toString(), "똠방각하");
}

TEST(LegacyCharset, AnUnknownCharsetIsRefusedByName) {
  NoneRig n;
  ASSERT_TRUE(n.ok);
  n.settings.set("legacy", "charset", "WIN949");
  Connections other;
  QtDatabaseOpener opener;
  QString err;
  EXPECT_FALSE(openToolConnection(n.settings.legacy(false), other, opener, &err));
  EXPECT_TRUE(err.contains("charset=WIN949")) << err.toStdString();
  EXPECT_TRUE(err.contains("UTF8, NONE")) << err.toStdString();
}
