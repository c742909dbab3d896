#pragma once
// Group headings over a grid's columns ("표면수(%) 입력" over its columns):
// a strip above the grid that draws each heading across the columns it
// spans and follows the columns as they are resized or scrolled.

#include <QWidget>
#include <vector>

class QTableView;

class GroupHeader : public QWidget {
  Q_OBJECT
 public:
  struct Span {
    QString caption;
    int first = 0;  // columns first..last
    int last = 0;
    int level = 0;  // 0 the upper line, 1 the lower
  };
  GroupHeader(QTableView* grid, std::vector<Span> spans, int levels, QWidget* parent = nullptr);
  const std::vector<Span>& spans() const { return spans_; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QTableView* grid_;
  std::vector<Span> spans_;
  int levels_;
};
