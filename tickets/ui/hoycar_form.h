#pragma once
// `hoycar` ("회차발행"): a frameless modal form over one ticket of the working
// date (`ccono`), showing its schedule, customer, site, mix, load, truck,
// driver, time and plant. The operator types the other schedule and a time
// ("-" takes the clock's); Enter in the new-plant box diverts the load, any
// other key there closes the form without a change.

#include <QDialog>
#include <map>

#include "tickets/manage/return_trip.h"
#include "tickets/ui/ticket_form_kit.h"

class QLineEdit;

class HoycarForm final : public QDialog {
  Q_OBJECT
 public:
  HoycarForm(Station& station, const TicketFormSeams& seams, QWidget* parent = nullptr);
  ~HoycarForm() override;

  회차발행& logic() { return trip_; }
  // "예정번호", "거래처", "현장", "규격코드", "규격", "출하량", "차번", "기사", "시간",
  // "호기" (shown) and "새예정번호", "새시간", "새호기" (typed).
  QLineEdit* box(const QString& name) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void divert();
  void finish();

  Station& s_;
  TicketFormKit kit_;
  회차발행 trip_;
  std::map<QString, QLineEdit*> boxes_;
  bool finished_ = false;
};
