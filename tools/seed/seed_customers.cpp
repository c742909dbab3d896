/*
 * Gives the customer masters their starting data in two places: postal codes in the folder's local
 * store and three sales staff in pdmx150 on the nhnd connection. The local part runs before the
 * server settings are even loaded, so a server that cannot be reached holds up only the staff.
 * Both parts look at what is there first, which lets the seeder run again on the same folder.
 */
#include "tools/seed/seed_customers.h"

#include <QSqlError>
#include <QSqlQuery>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/connections.h"
#include "app/db/server_connector.h"
#include "app/db/server_settings.h"
#include "app/local/local_store.h"
#include "masters/customers/zip_codes.h"

namespace demo {

namespace {

// Postal codes of the plant's delivery area in the six-digit form the
// customer records keep.
const 우편번호행 kZipCodes[] = {
    {"339-800", "세종특별자치시", "조치원읍", "신흥리", ""},
    {"339-801", "세종특별자치시", "조치원읍", "원리", "1-100"},
    {"339-802", "세종특별자치시", "조치원읍", "정리", ""},
    {"339-810", "세종특별자치시", "연기면", "세종리", ""},
    {"339-813", "세종특별자치시", "연동면", "응암리", "1-300"},
    {"339-820", "세종특별자치시", "금남면", "용포리", ""},
    {"339-830", "세종특별자치시", "부강면", "부강리", "1-500"},
    {"302-120", "대전광역시", "서구", "둔산동", ""},
    {"302-121", "대전광역시", "서구", "둔산1동", "1000-1500"},
    {"305-350", "대전광역시", "유성구", "구성동", ""},
    {"363-883", "충청북도", "청원군", "오창읍", "양청리"},
    {"330-100", "충청남도", "천안시", "성정동", ""},
    {"336-864", "충청남도", "아산시", "배방읍", "장재리"},
    {"321-929", "충청남도", "계룡시", "남선면", "부남리"},
};

}  // namespace

bool seedCustomerMasters(const WorkFolder& folder, QString* error) {
  LocalStore store(folder);
  if (!store.open(error)) return false;
  우편번호부 book(store);
  if (!book.열기(error)) return false;
  // Only a table without rows gets the built-in list; a single row is enough to leave it as it is.
  if (book.행수() == 0 && !book.바꾸기({std::begin(kZipCodes), std::end(kZipCodes)}, error)) return false;

  ServerSettings settings;
  if (!settings.load(folder, error)) return false;
  QtDatabaseOpener opener;
  HeadlessDialogs dialogs;
  Connections connections;
  ServerConnector connector(folder, settings, opener, dialogs, connections, nullptr);
  if (!connector.sql_연결()) {
    *error = dialogs.texts().join(QStringLiteral(" / "));
    return false;
  }
  const char* staff[][2] = {{"01", "김영업"}, {"02", "박영업"}, {"03", "이영업"}};
  for (const auto& s : staff) {
    QSqlDatabase db = connections.database(handles::nhnd);
    QSqlQuery probe(db);
    probe.prepare(QStringLiteral("SELECT COUNT(*) FROM pdmx150 WHERE d15_code = ?"));
    probe.addBindValue(QString::fromUtf8(s[0]));
    // Prepared and bound in advance, but it runs only if the probe below finds no row with this
    // code.
    QSqlQuery insert(db);
    insert.prepare(QStringLiteral("INSERT INTO pdmx150 (d15_code, d15_name) VALUES (?, ?)"));
    insert.addBindValue(QString::fromUtf8(s[0]));
    insert.addBindValue(QString::fromUtf8(s[1]));
    // The order of the conditions does the work: the insert is reached only when the probe
    // succeeded and counted 0. A code already present is a success, whatever name it carries.
    const bool ok = probe.exec() && probe.next() && (probe.value(0).toInt() > 0 || insert.exec());
    // If the probe has no error of its own, the failure came from the insert, so that one's text
    // is reported.
    if (!ok) {
      *error =
          QStringLiteral("pdmx150: ") + (probe.lastError().isValid() ? probe.lastError() : insert.lastError()).text();
      connections.closeAll();
      return false;
    }
  }
  connections.closeAll();
  return true;
}

}  // namespace demo
