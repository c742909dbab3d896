#pragma once
// The table browser `DBF_확인` without its widgets: one local table opened for
// maintenance (work area 62, alias `dbf_FNAME`), its view in physical or sorted
// order with the position list `myResult1`, paging by 18 rows, editing, adding,
// deletion marks, Pack and Zap after their questions, the three-key sort, copy
// to a new table, the structure and append from another table. Every operation
// but choosing a table and leaving does nothing while no table is open.
//
// A station's tables are opened only while no station runs on the working
// folder: the browser takes the folder's station lock itself before it opens a
// table and keeps it until it is left, so no station can start meanwhile and
// Pack or Zap never meet a plant queue in use.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <vector>

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/core/instance_guard.h"
#include "app/local/local_store.h"
#include "app/local/work_areas.h"

namespace maintenance {

// The file dialogs of the browser. Paths are the store's legacy paths
// ("TDBF\\T1.DBF"); empty means cancelled.
class TableChooser {
 public:
  virtual ~TableChooser() = default;
  virtual QString chooseTable() = 0;                             // "화일이름(N)", "확인"
  virtual QString chooseCopyTarget(const QString& proposed) = 0;  // save dialog titled "OPEN"
};

// Every table of the store's data folders beneath the working folder, as
// "FOLDER\\name.DBF", sorted.
QStringList localTablePaths(LocalStore& store);

struct BrowserRow {
  int recno = 0;
  bool deleted = false;
  QVariantList values;  // in field order
};

class TableBrowser {
 public:
  static constexpr int kPage = 18;
  static constexpr int kArea = 62;

  TableBrowser(LocalStore& store, DialogService& dialogs, Globals& g, WorkAreas* areas = nullptr)
      : store_(store), dialogs_(dialogs), g_(g), areas_(areas), folderLock_(store.folder().root(), InstanceGuard::browserHolder()) {}

  static QString stationRunning() {
    return QStringLiteral("이 작업 폴더에서 프로그램이 실행 중이어서 테이블을 열 수 없습니다.\n"
                          "프로그램을 끝낸 뒤 다시 하십시오.");
  }
  // The browser holds the working folder (between its first table and "종료").
  bool holdsFolder() const { return holding_; }
  const WorkFolder& folder() const { return store_.folder(); }

  static QString none() { return QStringLiteral("(NONE)"); }
  // Only a path whose text after the first full stop is "DBF" is taken.
  static bool acceptedPath(const QString& path);
  // Grid column width in pixels: 7 × (w + 1) + 3, w the field width (10 for
  // dates), or 7 × (length of the name) + 3 when the name is longer.
  static int columnWidth(const LocalField& f);

  // "DBF_선택" (and the form's start): asks for a table and opens it.
  bool chooseTable(TableChooser& chooser);
  // `_exe_ini`: opens the table, resets the sort lists and the order. False
  // while a station runs on the folder.
  bool _exe_ini(const QString& path, QString* error = nullptr);

  bool isOpen() const { return table_.valid(); }
  const QString& fileName() const { return fileName_; }  // `_FileName`
  const std::vector<LocalField>& fields() const { return fields_; }
  // Each sort list: "(NONE)", then the field names in table order.
  QStringList sortChoices() const;
  const std::array<QString, 3>& sortKeys() const { return sortKeys_; }

  int totalCount() const;  // "총자료수": every row, marked ones included
  int viewCount() const { return int(view_.size()); }
  const BrowserRow& row(int position) const { return view_.at(size_t(position - 1)); }
  // `myResult1`: the record numbers in view order.
  std::vector<int> myResult1() const;

  int position() const { return position_; }  // 1-based, 0 with an empty view
  int no_recno() const { return position_ > 0 ? row(position_).recno : 0; }

  // Moving. Each keeps the position when the move would leave the view.
  void goPosition(int position);
  void up() { goPosition(position_ - 1); }
  void down() { goPosition(position_ + 1); }
  void pageUp();
  void pageDown();
  // The grid's current row changed (position in the view).
  void rowChanged(int position) { goPosition(position); }

  // Writes one cell; on failure shows why and keeps the stored value.
  bool setValue(int position, int field, const QVariant& value);
  bool setDeleted(int position, bool deleted);
  bool showDeleted() const { return showDeleted_; }
  void setShowDeleted(bool show);

  // The buttons; each returns true when it changed something.
  bool add();   // "추가"
  bool pack();  // "Pack"
  bool zap();   // "Zap"
  void sort(const QString& key1, const QString& key2, const QString& key3);  // "정렬"
  bool copy(TableChooser& chooser);    // "복사"
  bool append(TableChooser& chooser);  // "옮겨오기"
  void exit();                         // "종료": `look_code` emptied, the table closed, the folder free

  // Structure view: "name  type  width  decimals" per field.
  QStringList structure() const;
  // The right-click text: name padded with "_" to 10, ":", width in 3 digits.
  QString columnWidthsText() const;

 private:
  bool holdFolder(QString* error);
  void reload();
  QString sortKey(const BrowserRow& r, int field) const;

  LocalStore& store_;
  DialogService& dialogs_;
  Globals& g_;
  WorkAreas* areas_;
  LocalTable table_;
  QString fileName_;
  std::vector<LocalField> fields_;
  std::array<QString, 3> sortKeys_;
  std::vector<BrowserRow> view_;
  int position_ = 0;
  bool showDeleted_ = false;
  InstanceGuard folderLock_;
  bool holding_ = false;
};

}  // namespace maintenance
