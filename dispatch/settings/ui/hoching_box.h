#pragma once
// A text box bound to one field of the station's ticket and plant settings
// record ("MADBF\HOCHING"). What the box shows is the record's value; a change
// is written into the record when the box is left (or on Enter), in place and
// at once. Every box of the same field, on whatever page or form, shows the
// new value at once. A view-only station, or a record that cannot be written,
// gets a message and the box shows the stored value again.

#include <QLineEdit>
#include <QObject>

#include "app/station.h"
#include "dispatch/settings/ticket_settings.h"

// The one notice that a settings field changed, for every bound box.
class HochingSignals : public QObject {
  Q_OBJECT
 public:
  static HochingSignals& instance();

 signals:
  void fieldChanged(const QString& field);
};

class HochingBox : public QLineEdit {
  Q_OBJECT
 public:
  HochingBox(Station& station, const QString& field, QWidget* parent = nullptr);
  const QString& field() const { return field_; }
  // Shows the stored value again.
  void reload();
  // Writes the box's text when it differs from the stored value.
  void commit();

 protected:
  void focusOutEvent(QFocusEvent* e) override;

 private:
  Station& s_;
  QString field_;
  QString shown_;  // the stored value as the box showed it
};
