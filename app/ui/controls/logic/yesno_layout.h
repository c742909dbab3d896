#pragma once
// Geometry and captions of the button-choice dialog `yesno`: groups of equal
// buttons side by side, each group captioned by its slice of one captions text.

#include <QRect>
#include <QString>
#include <vector>

struct yesno배치 {
  QSize 창;                  // dialog size
  QRect 메시지;              // message box
  std::vector<QRect> 묶음;   // one per group, in dialog coordinates
  QSize 단추;                // each button
  std::vector<QString> 제목; // caption of each group
};

// w is the caption width in columns (a Korean syllable counts two), k the
// buttons per group (1 when not given, i.e. <= 0).
yesno배치 yesnoLayout(int groups, int w, const QString& captions, int k);

// The caption of group g (1-based): w columns of the captions text starting
// right after its second comma (at its start with fewer than two commas),
// moved on by (g - 1) * w columns. Columns are code page 949 bytes, and a
// character is never cut: one that does not fit whole is left out.
QString yesnoCaption(const QString& captions, int w, int g);

// The result text of a click: the group's tab order (g - 1), "/", the button's number.
QString yesnoResult(int group, int button);
