#pragma once
// `규격` ("규 격 관 리"): the mix grade master, a window of its own
// beside the running console. A thin shell over 규격관리작업: every event
// copies the edit area in, runs the step as a guarded action (holding the busy
// flag `work` meanwhile) and shows the edit area and the list again.

#include <QWidget>
#include <functional>
#include <memory>

#include "app/core/work_folder.h"
#include "app/print/raw_printer.h"
#include "masters/mixes/mix_grade_form_logic.h"

class CursorList;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// What the form needs of its station, and the seams tests answer.
struct 규격폼환경 {
  Globals& g;
  DialogService& dialogs;
  DataRouter& router;
  const WorkFolder& folder;
  std::function<void(const PagePlan&)> previewer = {};         // QPrintPreviewDialog unless given
  std::function<void(const QString& file)> layoutEditor = {};  // the desktop's editor unless given
};

class MixGradeForm final : public QWidget {
  Q_OBJECT
 public:
  explicit MixGradeForm(규격폼환경 env, QWidget* parent = nullptr);
  ~MixGradeForm() override;

  규격관리작업& logic() { return *logic_; }
  CursorList* list() const { return grid_; }
  QLineEdit* box(const QString& name) const;
  QComboBox* combo(const QString& name) const;

  void pull();
  void push();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  class Output;
  void build();
  void act(const std::function<void()>& step);

  규격폼환경 env_;
  ProcessRunner runner_;
  std::unique_ptr<LayoutPrinter> printer_;
  std::unique_ptr<Output> output_;
  std::unique_ptr<규격관리작업> logic_;
  CursorList* grid_ = nullptr;
  QCheckBox *신규_ = nullptr, *자동_ = nullptr, *미리_ = nullptr;
  QPushButton* 인쇄_ = nullptr;
  bool syncing_ = false;
};
