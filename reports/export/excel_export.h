#pragma once
// `make_excel` and `엑셀파일열기`: a screen hands over the table behind its grid
// and gets a spreadsheet file "MADBF/<form>_<FINAME>.xlsx" in the working
// folder, one header row of field names and one row per record in the table's
// order. The file is written beside its final name and moved over it only when
// complete, so a failed export leaves the earlier file as it was: an earlier
// file that may not be written (read-only, a folder of that name), a missing
// folder, a table too large for one sheet or a value the sheet refuses all
// fail with a message that says which.

#include <QString>
#include <functional>

class Cursor;
class WorkFolder;
class DialogService;

// Opens a file with the desktop's handler for its type (a local file address,
// never a command line). Tests give their own.
class DesktopFileOpener {
 public:
  virtual ~DesktopFileOpener() = default;
  virtual bool openFile(const QString& absolutePath) = 0;
};

struct 엑셀결과 {
  bool ok = false;
  QString 파일;    // relative to the working folder, as `ExcelFileName` holds it
  QString 메시지;  // what the operator is shown
};

class ExcelExport {
 public:
  ExcelExport(const WorkFolder& folder, DialogService& dialogs) : folder_(folder), dialogs_(dialogs) {}

  // "MADBF/" + form + "_" + finame + ".xlsx".
  static QString fileName(const QString& form, const QString& finame);

  // Writes the whole table (every column, every row, whatever the screen
  // filters) and shows the message; on success `ExcelFileName` names the file.
  // Numbers stay numbers, dates dates; every text is a text cell, so data that
  // begins with "=" never becomes a formula. Nulls, invalid dates and numbers
  // that are not finite leave their cell blank.
  엑셀결과 make_excel(const Cursor& table, const QString& form, const QString& finame, QString& ExcelFileName);

  // The same without a message box (services that report on their own).
  엑셀결과 write(const Cursor& table, const QString& relativeFile) const;

  // Opens the last export; does nothing while `ExcelFileName` is empty. False
  // when the desktop could not open it (a message says so).
  bool 엑셀파일열기(const QString& ExcelFileName, DesktopFileOpener& opener);

 private:
  const WorkFolder& folder_;
  DialogService& dialogs_;
};

// The desktop's handler through QDesktopServices, with a file address.
class QtDesktopFileOpener final : public DesktopFileOpener {
 public:
  bool openFile(const QString& absolutePath) override;
};
