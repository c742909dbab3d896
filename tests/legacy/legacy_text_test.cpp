// The text forms of the legacy shipment database, and how rows written in them
// read back into the own shapes.

#include <gtest/gtest.h>

#include "db/legacy_shipments.h"
#include "legacy_error.h"
#include "legacy_rig.h"

using namespace legacyrig;

TEST(LegacyText, NumbersDatesAndTimesTakeTheirLegacyForms) {
  struct Number {
    int n;
    std::optional<QString> two, three;
  } numbers[] = {
      {0, "00", "000"}, {5, "05", "005"}, {7, "07", "007"}, {12, "12", "012"},
      {99, "99", "099"}, {100, std::nullopt, "100"}, {999, std::nullopt, "999"},
      // Cut to their last digits these would land on another order or load.
      {1234, std::nullopt, std::nullopt}, {-1, std::nullopt, std::nullopt},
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
  EXPECT_EQ(lines[5], "onhnd1");
  EXPECT_EQ(lines[6], "Error def.");
  for (const char* secret : {"s3cret", "LEGACY.FDB", "10.1.2.3", "SYSDBA", "abc", "UID=sa"})
    EXPECT_FALSE(text.contains(secret, Qt::CaseInsensitive)) << secret << "\n" << text.toStdString();
  EXPECT_TRUE(text.contains("I/O error"));
  db = QSqlDatabase();
  QSqlDatabase::removeDatabase("legacy_error_redaction");
}
