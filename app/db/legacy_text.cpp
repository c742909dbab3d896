/*
 * Carries texts unchanged to and from a legacy database that declares no character set. The form
 * is parsed from the setting, kept as a property on the connection's driver, and picked up when a
 * LegacyTexts is built from that connection. In the Unicode form names and values pass through as
 * they are. In the other form placeholder() belongs with bind(), and column() with read().
 */
#include "app/db/legacy_text.h"

#include <QSqlDriver>

#include "app/core/text.h"

namespace {

const char* const kProperty = "chulhaLegacyTextForm";
// Long enough for every text column of the legacy tables; the server checks
// the real width when the value is stored.
const QString kCast = QStringLiteral("CAST(%1 AS VARCHAR(1000) CHARACTER SET ISO8859_1)");

bool isText(const QVariant& v) { return v.typeId() == QMetaType::QString; }

}  // namespace

namespace legacytext {

std::optional<Form> fromSetting(const QString& charset) {
  const QString c = charset.trimmed().toUpper();
  if (c.isEmpty() || c == QLatin1String("UTF8") || c == QLatin1String("UTF-8") || c == QLatin1String("UNICODE_FSS"))
    return Form::Unicode;
  if (c == QLatin1String("NONE")) return Form::CodePage949;
  return std::nullopt;
}

void mark(const QSqlDatabase& db, Form form) {
  if (QSqlDriver* d = db.driver()) d->setProperty(kProperty, int(form));
}

Form of(const QSqlDatabase& db) {
  // An invalid connection or an unmarked driver yields 0 here, so it counts as Unicode.
  const QSqlDriver* d = db.isValid() ? db.driver() : nullptr;
  return d && d->property(kProperty).toInt() == int(Form::CodePage949) ? Form::CodePage949 : Form::Unicode;
}

}  // namespace legacytext

QString LegacyTexts::column(const QString& name) const {
  return raw() ? kCast.arg(name) + QStringLiteral(" AS ") + name : name;
}

QString LegacyTexts::placeholder(const QVariant& value) const {
  return raw() && isText(value) ? kCast.arg(QStringLiteral("?")) : QStringLiteral("?");
}

QVariant LegacyTexts::bind(const QVariant& value) const {
  // An empty text stays an empty text, never NULL.
  if (!raw() || !isText(value) || value.toString().isEmpty()) return value;
  // One character per byte: "가" is B0 A1 in code page 949 and is bound as U+00B0 U+00A1.
  return QString::fromLatin1(text::toCp949(value.toString()));
}

QVariant LegacyTexts::read(const QVariant& value) const {
  if (!raw() || !isText(value) || value.toString().isEmpty()) return value;
  return text::fromCp949(value.toString().toLatin1());
}
