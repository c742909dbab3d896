#pragma once
// How the legacy shipment database keeps its texts, and the SQL that reads
// and writes them unchanged. The setting `charset` of [legacy] (and of
// [legacy.backup]) names it:
//
//   charset=UTF8   the database declares its character set; the server
//                  converts to and from it (the default)
//   charset=NONE   the database declares none and holds code page 949 bytes,
//                  as the legacy program wrote them
//
// The connection itself always speaks UTF-8 (Qt's Firebird driver knows no
// other). For NONE every text column is read through the single-byte
// character set ISO8859_1 and every text value written through it, so each
// byte passes the server as one character, and the code page 949 bytes are
// turned into text here, never by the server.

#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

namespace legacytext {

enum class Form { Unicode, CodePage949 };

// The form of a setting's value ("UTF8" when empty); nothing for a value
// this system cannot read and write.
std::optional<Form> fromSetting(const QString& charset);
// The values the setting takes, for the message of a wrong one.
inline const QString kSettingValues = QStringLiteral("UTF8, NONE");

// Remembers the form with the open connection (its driver object), so every
// reader and writer of that connection finds it.
void mark(const QSqlDatabase& db, Form form);
Form of(const QSqlDatabase& db);

}  // namespace legacytext

// The SQL pieces and value conversions of one connection's text form.
class LegacyTexts {
 public:
  explicit LegacyTexts(legacytext::Form form = legacytext::Form::Unicode) : form_(form) {}
  explicit LegacyTexts(const QSqlDatabase& db) : form_(legacytext::of(db)) {}

  bool raw() const { return form_ == legacytext::Form::CodePage949; }

  // A text column in a select list, named as itself.
  QString column(const QString& name) const;
  // The placeholder of a value: a text goes through the byte-for-byte
  // character set; any other value is a plain "?".
  QString placeholder(const QVariant& value) const;
  // The value as it is bound (a text as its code page 949 bytes, one
  // character each).
  QVariant bind(const QVariant& value) const;
  // A value as it was read back.
  QVariant read(const QVariant& value) const;

 private:
  legacytext::Form form_;
};
