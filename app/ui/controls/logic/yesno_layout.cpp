/*
 * Computes the dialog's rectangles and captions from plain numbers, without creating a widget;
 * yesnoLayout walks the groups and takes each one's caption from yesnoCaption.
 */
#include "app/ui/controls/logic/yesno_layout.h"

#include "app/core/text.h"

QString yesnoCaption(const QString& captions, int w, int g) {
  int start = 0;
  const int first = int(captions.indexOf(u','));
  const int second = first < 0 ? -1 : int(captions.indexOf(u',', first + 1));
  if (second >= 0) start = second + 1;
  const int from = (g - 1) * w;  // in columns, from the start character
  const int to = from + w;
  QString out;
  int col = 0;
  for (int i = start; i < captions.size(); ++i) {
    const int cw = text::cp949Width(QString(captions.at(i)));
    // With w = 4, group 1 covers columns 0 to 4 and group 2 columns 4 to 8; a two-column syllable
    // at column 3 crosses that border, so it appears in neither.
    if (col >= from && col + cw <= to) out.append(captions.at(i));
    col += cw;
    if (col >= to) break;
  }
  return out;
}

QString yesnoResult(int group, int button) { return QString::number(group - 1) + u'/' + QString::number(button); }

yesno배치 yesnoLayout(int groups, int w, const QString& captions, int k) {
  if (k <= 0) k = 1;
  yesno배치 l;
  const int groupWidth = w * 10 + 20;
  // Two groups at w = 8 take 100 pixels each, so the dialog is 220 wide.
  l.창 = QSize(groupWidth * groups + 20, 90 + (k - 1) * 27);
  l.메시지 = QRect(3, 10, l.창.width() - 6, 25);
  l.단추 = QSize(w * 10 + 10, 25);
  for (int g = 1; g <= groups; ++g) {
    l.묶음.push_back(QRect((g - 1) * groupWidth + 10, 50, l.단추.width(), k * 27));
    l.제목.push_back(yesnoCaption(captions, w, g));
  }
  return l;
}
