/*
 * Fills the shared Globals from two sources at start: the fixed-position settings file first, then
 * the first record of the station table. A settings file that cannot be opened only brings a
 * message and defaults, while trouble with the station table makes Com_Ini return false. By then
 * the values from the settings file are already in g. serialSettings later picks one plant's port
 * values out of the same Globals, and SerialSettings checks and formats them.
 */
#include "app/settings/com_ini.h"

#include <QFile>

#include "app/core/text.h"
#include "app/local/local_store.h"
#include "app/local/local_tables.h"

namespace settings {

namespace {

// Characters from..to (1-based, inclusive) of the file; short files give what is there.
QString field(const QByteArray& content, int from, int to) {
  // Positions count bytes, not characters, so the cut is made before decoding; a Hangul syllable
  // in code page 949 fills two positions.
  if (from > content.size()) return {};
  return text::fromCp949(content.mid(from - 1, to - from + 1));
}

int number(const QByteArray& content, int from, int to) {
  return int(text::leadingNumber(field(content, from, to)));
}

// A blank letter falls back to "G:". A folder gets a closing backslash, but an empty one stays
// empty, because a lone backslash would mean the root of a drive.
void finishDriveAndFolder(const QString& shaLetter, const QString& folder, Globals& g) {
  const QString letter = shaLetter.trimmed();
  g.sha_d = letter.isEmpty() ? QStringLiteral("G:") : letter + u':';
  const QString dir = folder.trimmed();
  g.def_dir = dir.isEmpty() ? QString() : text::withoutBlanks(dir) + u'\\';
}

}  // namespace

void parseSettingsFile(const QByteArray& content, Variant variant, Globals& g) {
  const int length = variant == Variant::Office ? 85 : 60;
  // Bytes after the variant's last position are ignored, such as a line end behind the record.
  const QByteArray c = content.left(length);
  g.com1_use = field(c, 1, 1);
  g.com2_use = field(c, 2, 2);
  // An office file gives positions 1 and 2 a second meaning: the first is kept as text in
  // config_hok, the second as a number in config_com. The com1_use and com2_use values stay set as
  // well.
  if (variant == Variant::Office) {
    g.config_hok = g.com1_use;
    g.config_com = number(c, 2, 2);
  }
  g.lpt = number(c, 3, 3);
  g.drv = field(c, 4, 4);
  g.bpan = field(c, 5, 5);
  g.com1_port = field(c, 9, 9);
  g.com1_speed = field(c, 10, 14);
  g.com1_chk = field(c, 15, 15);
  g.com1_data = field(c, 16, 16);
  g.com1_stop = field(c, 17, 17);
  g.com2_port = field(c, 21, 21);
  g.com2_speed = field(c, 22, 26);
  g.com2_chk = field(c, 27, 27);
  g.com2_data = field(c, 28, 28);
  g.com2_stop = field(c, 29, 29);
  g.ram_d = field(c, 30, 30);
  g.company = number(c, 31, 31);
  g.ch_zelk = field(c, 32, 35);
  g.as_re = field(c, 36, 36);
  g.t_majin = number(c, 38, 39);
  finishDriveAndFolder(field(c, 37, 37), field(c, 40, 59), g);
  if (variant == Variant::Office) {
    g.id_chk = text::withoutBlanks(field(c, 60, 74));
    // A share password in this file is not taken: shares are mounted by the
    // operating system, and the password belongs in the protected settings.
    g.pw_chk_in_settings_file = !text::withoutBlanks(field(c, 76, 85)).isEmpty();
  }
}

// Only sha_d and def_dir are assigned here. The other settings keep what g already held, so they
// are empty only when g comes in fresh.
void applyMissingFile(Globals& g) { finishDriveAndFolder(QString(), QString(), g); }

void applyStationRecord(const QVariantMap& r, Globals& g) {
  // A column absent from the record reads as empty text, so an empty map is valid input and leads
  // to the defaults below.
  auto f = [&r](const char* name) { return r.value(QString::fromLatin1(name)).toString(); };
  g.nname_tel = text::withoutBlanks(f("name_tel"));
  g.eedit1 = f("edit1");
  g.yyejung = f("yejung");
  g.ddong = f("dong");
  g.ffdrv_name = f("fdrv_name");
  g.ssdrv_name = f("sdrv_name");
  g.ff_dir = f("f_dir");
  g.ss_dir = f("s_dir");
  g.ccom_name = text::withoutBlanks(f("com_name"));
  // Checked after the blanks are removed, so a field filled with blanks gets the default just like
  // an empty one.
  if (g.ccom_name.isEmpty()) g.ccom_name = QStringLiteral("출하");
  g.ssha_name = text::withoutBlanks(f("sha_name"));
  if (g.ssha_name.isEmpty()) g.ssha_name = QStringLiteral("C");
  g.prt_use = f("prt_ini");
}

// g.variant must be set before the call, as it decides both the file name and the number of bytes
// read.
bool Com_Ini(const WorkFolder& folder, LocalStore& store, DialogService& dialogs, Globals& g, QString* error) {
  const QString name = QString::fromLatin1(g.variant == Variant::Office ? kOfficeFile : kDispatchFile);
  QFile file(folder.path(name));
  if (file.open(QIODevice::ReadOnly)) {
    parseSettingsFile(file.read(g.variant == Variant::Office ? 85 : 60), g.variant, g);
  } else {
    dialogs.show({QStringLiteral(" 환경 화일 열기 실패 "), QString(), DialogService::Icon::None,
                  DialogService::Buttons::Ok});
    applyMissingFile(g);
  }
  QString unreadable;
  const auto state = store.state(localtables::station_etc, &unreadable);
  if (state == LocalStore::TableState::Unreadable) {
    // A damaged store is not a missing file: say which folder and what is wrong.
    if (error) *error = QStringLiteral("madbf\\etc.dbf: ") + unreadable;
    return false;
  }
  if (state == LocalStore::TableState::Missing) {
    // A new working folder gets its station table; an existing one must have it.
    if (!folder.exists(QStringLiteral("MADBF"))) {
      QString why;
      if (!store.create(*localtables::find(localtables::station_etc), &why)) {
        if (error) *error = QStringLiteral("madbf\\etc.dbf: ") + why;
        return false;
      }
    } else {
      if (error) *error = QStringLiteral("madbf\\etc.dbf 파일이 없습니다.");
      return false;
    }
  }
  const LocalTable etc = store.table(localtables::station_etc, &unreadable);
  // Opening the table and reading its record report into the same string, so the one test below
  // covers both. A table without a record is no error by itself and leaves the defaults.
  const QVariantMap record = etc.valid() ? etc.first(&unreadable) : QVariantMap();
  if (!unreadable.isEmpty()) {
    if (error) *error = QStringLiteral("madbf\\etc.dbf: ") + unreadable;
    return false;
  }
  applyStationRecord(record, g);
  return true;
}

QString SerialSettings::text() const {
  return speed + u',' + parity + u',' + data + u',' + stop;
}

// toInt gives 0 for text that is not a number, a value that problem() refuses.
int SerialSettings::baud() const { return text::withoutBlanks(speed).toInt(); }

// The checks run in the order speed, parity, data, stop, and the first one that fails supplies the
// message.
QString SerialSettings::problem(int plant) const {
  const QString who = QString::number(plant) + QStringLiteral("호기 통신 설정 오류: ");
  const QString s = text::withoutBlanks(speed);
  bool digits = !s.isEmpty();
  // Each character must be a digit because toInt alone would accept a sign, as in "+9600". A
  // number too large for int comes back as 0 and fails the next test.
  for (QChar c : s) digits = digits && c.isDigit();
  if (!digits || s.toInt() <= 0) return who + QStringLiteral("속도 \"") + speed + u'"';
  // The length test is needed because contains looks for a substring: an empty text or "NE" would
  // otherwise pass. Lower-case letters are accepted.
  if (parity.size() != 1 || !QStringLiteral("NEOMS").contains(parity.toUpper()))
    return who + QStringLiteral("패리티 \"") + parity + u'"';
  if (data.size() != 1 || data.at(0) < u'5' || data.at(0) > u'8') return who + QStringLiteral("데이터 비트 \"") + data + u'"';
  if (stop != QLatin1String("1") && stop != QLatin1String("2")) return who + QStringLiteral("정지 비트 \"") + stop + u'"';
  return {};
}

// Plant 1 takes the first port's values, and any other number takes the second's.
SerialSettings serialSettings(const Globals& g, int plant) {
  SerialSettings s;
  if (plant == 1) {
    s.port = int(text::leadingNumber(g.com1_port));
    s.speed = g.com1_speed;
    s.parity = g.com1_chk;
    s.data = g.com1_data;
    s.stop = g.com1_stop;
  } else {
    s.port = int(text::leadingNumber(g.com2_port));
    s.speed = g.com2_speed;
    s.parity = g.com2_chk;
    s.data = g.com2_data;
    s.stop = g.com2_stop;
  }
  return s;
}

}  // namespace settings
