#pragma once
// The older production-entry panel `chul_input` as a host form places it
// (`chul_input1`): truck and driver, the schedule list, the schedule's and the
// production mix, the mortar group, the volumes "생산" and "인쇄", the time,
// the confirmation digit "확인", the queue position "지시번호", the support
// boxes "물량지원" and "차량지원", and "등록" / "취소". Each box says what it
// wants on the host's message line when it gets the focus.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <map>
#include <memory>

#include "dispatch/classes/older_entry.h"

// Not a Q_OBJECT: moc cannot read the Korean base class.
class OlderEntryPanel final : public QGroupBox, public 구생산지시상자 {
 public:
  OlderEntryPanel(Station& station, PlantHost& plants, 구생산지시::연결 hooks, QWidget* parent = nullptr);
  ~OlderEntryPanel() override;

  구생산지시& logic() { return *logic_; }
  QLineEdit* box(칸 b) const;
  QComboBox* scheduleList() const { return schedules_; }
  QComboBox* mortarRatio() const { return mortar_; }
  QCheckBox* volumeSupport() const { return volumeSupport_; }
  QCheckBox* truckSupport() const { return truckSupport_; }
  QPushButton* registerButton() const { return register_; }
  QPushButton* cancelButton() const { return cancel_; }

  // 구생산지시상자
  QString 값(칸 b) const override;
  void 넣기(칸 b, const QString& text) override;
  void 초점(칸 b) override;
  void 예정목록(const QStringList& entries) override;
  int 예정선택() const override { return schedules_->currentIndex(); }
  void 지원보임(bool shown) override;
  bool 물량지원() const override { return volumeSupport_->isChecked(); }
  bool 차량지원() const override { return truckSupport_->isChecked(); }
  void 숨기기() override { hide(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void run(const char* what, const std::function<void()>& body);

  std::unique_ptr<구생산지시> logic_;
  구생산지시::연결 hooks_;
  std::map<int, QLineEdit*> boxes_;
  QComboBox* schedules_;
  QComboBox* mortar_;
  QCheckBox* volumeSupport_;
  QCheckBox* truckSupport_;
  QPushButton* register_;
  QPushButton* cancel_;
  bool filling_ = false;
};
