#pragma once
// The plant-1 strip beside the entry panel: the status line `통신메세지1`, the
// resend button "1호기 재전송" and the status-line warnings of the link.

#include <QLabel>
#include <QPushButton>
#include <QWidget>

class Plant1Link;

class PlantStatusPanel : public QWidget {
 public:
  PlantStatusPanel(Plant1Link& link, QWidget* parent = nullptr);

  QLabel* caption() const { return caption_; }
  QLabel* warning() const { return warning_; }
  QPushButton* resendButton() const { return resend_; }

 private:
  Plant1Link& link_;
  QLabel* caption_;
  QLabel* warning_;
  QPushButton* resend_;
};
