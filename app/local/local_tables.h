#pragma once
// The local tables that every station keeps, with their fields. A new working
// folder gets all of them; a newer build adds the fields it defines.

#include <vector>

#include "app/local/local_store.h"

namespace localtables {

// Legacy paths of the tables opened at start.
inline const QString ch_ip1 = QStringLiteral("madbf\\ch_ip1");
inline const QString ch_ip2 = QStringLiteral("madbf\\ch_ip2");
inline const QString hoching = QStringLiteral("MADBF\\HOCHING");
inline const QString song_prt = QStringLiteral("SODBF\\SONG_PRT");
inline const QString song2_prt = QStringLiteral("SODBF\\SONG2_PRT");
inline const QString song3_prt = QStringLiteral("SODBF\\SONG3_PRT");
// Loads that left a plant queue without a stored ticket (the dispatcher let a
// finished load go after its ticket could not be stored): issued by hand later.
inline const QString song_miss = QStringLiteral("SODBF\\SONG_MISS");
// Tickets stored but not yet printed (their print could not be handed over):
// offered for printing until it is, whatever became of their queue rows.
inline const QString song_unprinted = QStringLiteral("SODBF\\SONG_NOPR");
inline const QString pp = QStringLiteral("data1\\SDBF\\PP");
inline const QString process_etc = QStringLiteral("data1\\SDBF\\ETC");
inline const QString sprint = QStringLiteral("data1\\sdbf\\sprint");
inline const QString station_etc = QStringLiteral("madbf\\etc");
inline const QString im_song_template = QStringLiteral("SEDBF\\IM_SONG");
inline const QString im_song = QStringLiteral("SODBF\\IM_SONG");
// The quality product's container lives beside the working folder, where that
// product looks for it too (the folder keeps its old spelling).
inline const QString mdesign = QStringLiteral("..\\sever_data\\tmqa_MDBF\\MDESIGN");

// Customer and site masters: the postal-code table, the work tables of the
// master-data button bars and the customer picker's list.
inline const QString zip = QStringLiteral("ZIP\\zip");
inline const QString work_ger = QStringLiteral("MADBF\\ger");
inline const QString work_hyun = QStringLiteral("MADBF\\hyun");
inline const QString work_iwol = QStringLiteral("MADBF\\iwol");
inline const QString work_careng = QStringLiteral("MADBF\\careng");
inline const QString work_car = QStringLiteral("MADBF\\car");
inline const QString ma_ger = QStringLiteral("MADBF\\ma_ger");

// Shipment reports: the approval boxes per report key, and the day and month
// totals that every report build rewrites.
inline const QString seo = QStringLiteral("TDBF\\SEO");
inline const QString month1 = QStringLiteral("sodbf\\month1");
inline const QString 월집계 = QStringLiteral("sodbf\\월집계");
// The by-month report's result, and the look of the mix report's chart (the
// chart's type, title, bar colour and value labels; the data is the report's).
inline const QString 월별출하내역 = QStringLiteral("sodbf\\월별출하내역");
inline const QString graph2 = QStringLiteral("GRDBF\\GRAPH2");

// Number of fixed rows of a plant queue.
inline constexpr int kQueueRows = 12;

const std::vector<LocalTableDef>& all();
const LocalTableDef* find(const QString& legacyPath);

// The fields of a plant queue row.
std::vector<LocalField> queueFields();
// The fields of a load recorded in song_miss: when, which plant and row, why,
// and the queue row as it stood.
std::vector<LocalField> unissuedLoadFields();
// The fields of a ticket in song_unprinted: which ticket, since when and why.
std::vector<LocalField> unprintedTicketFields();
// The fields of a ticket print buffer (song_prt, song2_prt, song3_prt).
std::vector<LocalField> printBufferFields();
// The fields of a report chart's settings record (GRDBF\GRAPH2 and its like).
std::vector<LocalField> chartFields();

// Creates every table that is missing (and every missing field); false with the
// reason on the first failure.
bool installAll(LocalStore& store, QString* error);

}  // namespace localtables
