#pragma once
// The queue editor's work, without the table view: the dispatcher edits a copy
// of a plant queue taken when the editor opens, and the changes go into the
// queue when it closes, each onto the order it was made on. Replies keep being
// handled while the editor is open and may issue, shift or remove rows; an edit
// follows its order by the row's identity, never by its row number, and is
// dropped (and said so) when its order has left the queue meanwhile.
//
// Only the cells the dispatcher changed are written, so whatever the plant
// link changed meanwhile in the other columns of the row stays.

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

#include "plant/plant_queue.h"

class 생산대기편집 {
 public:
  // The editor's columns, in their order.
  enum class 열 { code, bcode, type, lube, s_lube, cno, hyun };
  struct 열정의 {
    열 col;
    QString field;   // queue column
    QString header;  // caption, as the editor shows it
    int width;       // characters
  };
  static const std::vector<열정의>& 열들();
  static inline const QString kTitle = QStringLiteral("> 차 량 선 택  <");

  // scheduleExists tells whether the working date has a schedule of a number.
  생산대기편집(PlantQueue& queue, std::function<bool(int)> scheduleExists);

  // Gives the waiting rows that have none an identity and takes the copy.
  // False with the reason when the queue could not be written.
  bool 열기(QString* error);

  int plant() const { return queue_.plant(); }
  // The copy as edited so far, rows 1..12.
  const QueueRow& 행(int n) const { return copy_[n]; }
  QString 값(int n, 열 c) const;
  // A free row takes no order here (orders enter through the registration
  // with its checks), so its cells cannot be edited; row 12 neither.
  bool 편집가능(int n) const;
  // One cell typed: empty when taken into the copy, else the message and the
  // cell keeps its value.
  QString 고치기(int n, 열 c, const QString& text);
  bool 바뀜() const;

  struct 반영결과 {
    bool ok = true;
    QString error;      // the queue could not be written: nothing was written
    int rows = 0;       // orders that took changes
    QStringList notes;  // what the dispatcher must know (edits dropped, tickets issued meanwhile)
  };
  // Writes the changed cells into the rows that now hold the edited orders,
  // in one transaction.
  반영결과 반영();

 private:
  static QString fieldText(const QueueRow& r, 열 c);
  static void setField(QueueRow& r, 열 c, const QString& text);

  PlantQueue& queue_;
  std::function<bool(int)> scheduleExists_;
  std::array<QueueRow, PlantQueue::kRows + 1> original_;
  std::array<QueueRow, PlantQueue::kRows + 1> copy_;
};

// A new row identity (32 characters).
QString newQueueRowId();
