/*
 * Builds a small local table in a temporary folder and scripts the answers a table browser would
 * otherwise get from its user. The rig's constructor opens the store, creates the table and
 * appends its rows, so a test starts with data in place. The chooser hands out queued answers in
 * order, answers with an empty string once they run out, and keeps the last name proposed to it.
 */
#pragma once
// A local table for the browser tests: 40 rows of (name, kind, qty, day) with
// names that sort differently from their record order, Korean included.

#include <QDate>
#include <deque>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/local/local_store.h"
#include "app/maintenance/table_browser.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

struct ScriptedChooser : maintenance::TableChooser {
  std::deque<QString> tables, targets;
  QString chooseTable() override {
    if (tables.empty()) return {};
    QString t = tables.front();
    tables.pop_front();
    return t;
  }
  QString chooseCopyTarget(const QString& proposed) override {
    proposed_ = proposed;
    if (targets.empty()) return {};
    QString t = targets.front();
    targets.pop_front();
    return t;
  }
  QString proposed_;
};

struct BrowserRig {
  // Must stay declared before the store, which is built from its folder.
  TempWorkFolder wf;
  LocalStore store{wf.folder()};
  ScriptedDialogs dialogs;
  Globals g;
  ScriptedChooser chooser;
  static inline const QString kPath = QStringLiteral("TDBF\\ITEMS.DBF");

  explicit BrowserRig(int rows = 40) {
    QString err;
    EXPECT_TRUE(store.open(&err));
    EXPECT_TRUE(store.create({kPath,
                              {{"name", LocalType::Char, 10, 0},
                               {"kind", LocalType::Char, 2, 0},
                               {"qty", LocalType::Numeric, 7, 2},
                               {"day", LocalType::Date, 8, 0}}},
                             &err));
    LocalTable t = store.table(kPath);
    static const char* names[] = {"다", "가", "나", "라", "마"};
    // With 40 rows, row 1 is 가1, B, 58.5, 2026-12-02; names repeat every 15 rows.
    for (int i = 1; i <= rows; ++i)
      t.append({{"name", QString::fromUtf8(names[i % 5]) + QString::number(i % 3)},
                {"kind", i % 2 ? "B" : "A"},
                {"qty", (rows - i) * 1.5},
                {"day", QDate(2026, 12, 1).addDays(i % 7)}});
  }
  LocalTable table() { return store.table(kPath); }
};
