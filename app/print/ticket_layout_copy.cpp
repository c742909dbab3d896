/*
 * Replaces a plant's ticket layout with the bytes of the master and, as a separate operation,
 * rewrites the field expressions inside the plant's JSON layout. Neither operation calls the
 * other: after 복사 the plant's file still holds the master's expressions until 정리 runs for the same
 * plant. Both check that what they read is a JSON object before touching the plant's file, then
 * make the backup, then write through QSaveFile. A failure on the way therefore leaves the plant's
 * current layout in place, and the reason goes to error when the caller passed one.
 */
#include "app/print/ticket_layout_copy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

namespace {

// The order matters: 정리 numbers the items by walking the bands in this sequence, so moving an
// entry changes the numbers in its lists.
const char* const kBands[] = {"body",         "page_header", "group_header", "detail",
                              "group_footer", "summary",     "page_footer"};

// Right-aligned in three places with blanks, not zeros: 7 gives "  7". A longer number is not cut.
QString pad3(int n) { return QStringLiteral("%1").arg(n, 3); }

}  // namespace

QString 송장양식복사::양식(int plant) {
  if (plant == 1) return QStringLiteral("SONG10");
  if (plant == 2) return QStringLiteral("SONG20");
  return {};
}

// A plant without a layout yet still needs a place to write to, so an unknown name becomes
// "<name>.json" in the layout folder.
QString 송장양식복사::fileOf(const QString& name) const {
  const QString existing = folder_.fileOf(name);
  return existing.isEmpty() ? QDir(folder_.path()).filePath(name + QStringLiteral(".json")) : existing;
}

bool 송장양식복사::backup(const QString& file, const QDateTime& now, QString* error) const {
  // Nothing to replace counts as success, which lets the first copy for a plant go through.
  if (!QFileInfo::exists(file)) return true;
  QString to = file + u'.' + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral(".bak");
  // Two backups within one second would get the same name, so the later ones take "-1" up to
  // "-99". If even the last is taken, QFile::copy refuses to overwrite it and the whole operation
  // stops.
  for (int n = 1; QFileInfo::exists(to) && n < 100; ++n)
    to = file + u'.' + now.toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-%1.bak").arg(n);
  if (!QFile::copy(file, to)) {
    if (error) *error = to + QStringLiteral(": 예전 양식을 보관할 수 없습니다");
    return false;
  }
  return true;
}

bool 송장양식복사::복사(int plant, const QDateTime& now, QString* error) {
  const QString target = 양식(plant);
  if (target.isEmpty()) {
    if (error) *error = QStringLiteral("호기가 올바르지 않습니다");
    return false;
  }
  const QString master = folder_.fileOf(kMaster);
  if (master.isEmpty()) {
    if (error) *error = kMaster + QStringLiteral(": 원본 양식이 없습니다");
    return false;
  }
  QFile in(master);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error) *error = master + QStringLiteral(": 읽을 수 없습니다");
    return false;
  }
  const QByteArray bytes = in.readAll();
  // A broken master would leave the plant with a layout that prints nothing;
  // the plant's own layout then stays.
  QJsonParseError parse;
  if (!QJsonDocument::fromJson(bytes, &parse).isObject()) {
    if (error) *error = master + QStringLiteral(": ") + parse.errorString();
    return false;
  }
  const QString to = fileOf(target);
  if (!backup(to, now, error)) return false;
  // QSaveFile writes to a temporary file and puts it in place only at commit, so a short write or
  // a full disk does not leave a half-written layout.
  QSaveFile out(to);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    if (error) *error = to + QStringLiteral(": 쓸 수 없습니다");
    return false;
  }
  return true;
}

QString 송장양식복사::다시가리키기(const QString& expression, int plant) {
  QString out;
  // Both positions are taken from the original expression, before anything is removed. For
  // "SONG3_PRT" the "G3" is found at 3, so the character at 4 is left out or replaced, giving
  // "SONG_PRT" or "SONG2_PRT". A plant other than 2 gets the removal.
  const int lower = int(expression.indexOf(QStringLiteral("g3")));
  const int upper = int(expression.indexOf(QStringLiteral("G3")));
  for (int i = 0; i < expression.size(); ++i) {
    const bool repoint = (lower >= 0 && i == lower + 1) || (upper >= 0 && i == upper + 1);
    if (!repoint)
      out += expression.at(i);
    else if (plant == 2)
      out += u'2';
  }
  return out;
}

std::optional<송장양식복사::정리결과> 송장양식복사::정리(int plant, const QDateTime& now, QString* error) {
  const QString target = 양식(plant);
  const QString file = target.isEmpty() ? QString() : folder_.fileOf(target);
  // Unlike the copy, the rewrite needs an existing file. An unknown plant ends here too, because
  // its layout name is empty.
  if (file.isEmpty()) {
    if (error) *error = target + QStringLiteral(": 양식이 없습니다");
    return std::nullopt;
  }
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    if (error) *error = file + QStringLiteral(": 읽을 수 없습니다");
    return std::nullopt;
  }
  QJsonParseError pe;
  QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &pe);
  // Closed before the save below, since Windows can refuse to replace a file that is still open.
  in.close();
  if (!doc.isObject()) {
    if (error) *error = file + QStringLiteral(": ") + pe.errorString();
    return std::nullopt;
  }
  QJsonObject root = doc.object();
  QJsonObject bands = root.value(QLatin1String("bands")).toObject();
  정리결과 r;
  int recno = 0;
  for (const char* name : kBands) {
    const QString key = QString::fromLatin1(name);
    if (!bands.contains(key)) continue;
    QJsonObject band = bands.value(key).toObject();
    QJsonArray items = band.value(QLatin1String("items")).toArray();
    for (int i = 0; i < items.size(); ++i) {
      // Counted before the type test, so items that are not fields use up numbers as well: a text
      // item followed by a field makes that field number 2.
      ++recno;
      QJsonObject item = items.at(i).toObject();
      if (item.value(QLatin1String("type")).toString() != QLatin1String("field")) continue;
      const QString expr = item.value(QLatin1String("field")).toString();
      // The place of "G3" counts from 1, and 0 means there is none, because indexOf then returns
      // -1. A lower-case "g3" also shows 0 here although it is re-pointed below.
      r.목록 += expr + QStringLiteral("  ") + pad3(recno) + QStringLiteral("  ") +
                pad3(int(expr.indexOf(QStringLiteral("G3"))) + 1) + u'\r';
      if (!expr.contains(QStringLiteral("g3")) && !expr.contains(QStringLiteral("G3"))) continue;
      const QString repointed = 다시가리키기(expr, plant);
      item.insert(QStringLiteral("field"), repointed);
      // The Qt JSON classes hand out copies, so the changed item must go back into items, items
      // into band, band into bands and bands into root. Leaving out one of these steps loses the
      // change silently.
      items.replace(i, item);
      r.바뀜 += repointed + QStringLiteral("  ") + pad3(recno) + u'\r';
      ++r.바뀐수;
    }
    band.insert(QStringLiteral("items"), items);
    bands.insert(key, band);
  }
  if (r.바뀐수 == 0) return r;  // the file stays as it is
  root.insert(QStringLiteral("bands"), bands);
  if (!backup(file, now, error)) return std::nullopt;
  QSaveFile out(file);
  // The rewritten file is no longer laid out like the master: QJsonObject keeps its keys sorted,
  // and the text is indented anew.
  const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
  if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
    if (error) *error = file + QStringLiteral(": 쓸 수 없습니다");
    return std::nullopt;
  }
  return r;
}
