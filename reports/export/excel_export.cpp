#include "reports/export/excel_export.h"

#include <xlsxwriter.h>

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/core/dialogs.h"
#include "app/core/work_folder.h"
#include "app/db/cursor.h"

namespace {

lxw_datetime toLxw(const QDate& d, const QTime& t = QTime(0, 0)) {
  return {d.year(), d.month(), d.day(), t.hour(), t.minute(), double(t.second()) + t.msec() / 1000.0};
}

bool isNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::UShort: return true;
    default: return false;
  }
}

// One workbook being written; closes (and so frees) it on every path.
class Workbook {
 public:
  explicit Workbook(const QByteArray& path) {
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;  // rows go out in order: little memory for a year of tickets
    book_ = workbook_new_opt(path.constData(), &options);
  }
  ~Workbook() {
    if (book_) workbook_close(book_);
  }
  lxw_workbook* get() const { return book_; }
  // Finishes the file.
  lxw_error close() {
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    return e;
  }

 private:
  lxw_workbook* book_ = nullptr;
};

QString failure(const QString& file, const QString& reason) {
  return QStringLiteral("엑셀 파일을 만들 수 없습니다.\n[ %1 ]\n%2").arg(file, reason);
}

// The file being written beside the export's name; it never outlives the
// export (renamed over the earlier file when complete, removed otherwise).
struct PartFile {
  QString path;
  ~PartFile() { QFile::remove(path); }
};

// What the operator is told of a library error.
QString reasonOf(lxw_error e) {
  if (e == LXW_ERROR_CREATING_XLSX_FILE)
    return QStringLiteral("파일을 쓸 수 없습니다. 폴더가 읽기 전용인지 확인하십시오.");
  return QString::fromUtf8(lxw_strerror(e));
}

// Writes one value into a cell: numbers as numbers, dates as dates, every
// text as a text cell (never read as a formula, whatever it begins with).
// Empty for a value that has nothing to show (null, an invalid date, a
// number that is not finite): the cell stays blank.
lxw_error writeCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const QVariant& v, lxw_format* dateFormat,
                    lxw_format* stampFormat) {
  if (v.isNull() || !v.isValid()) return LXW_NO_ERROR;
  if (isNumber(v)) {
    const double d = v.toDouble();
    return std::isfinite(d) ? worksheet_write_number(sheet, row, col, d, nullptr) : LXW_NO_ERROR;
  }
  switch (v.typeId()) {
    case QMetaType::Bool: return worksheet_write_boolean(sheet, row, col, v.toBool(), nullptr);
    case QMetaType::QDate: {
      const QDate day = v.toDate();
      if (!day.isValid()) return LXW_NO_ERROR;
      lxw_datetime d = toLxw(day);
      return worksheet_write_datetime(sheet, row, col, &d, dateFormat);
    }
    case QMetaType::QDateTime: {
      const QDateTime t = v.toDateTime();
      if (!t.isValid()) return LXW_NO_ERROR;
      lxw_datetime d = toLxw(t.date(), t.time());
      return worksheet_write_datetime(sheet, row, col, &d, stampFormat);
    }
    default: {
      const QByteArray text = v.toString().toUtf8();
      return text.isEmpty() ? LXW_NO_ERROR : worksheet_write_string(sheet, row, col, text.constData(), nullptr);
    }
  }
}

// Whether an existing file may be replaced: it opens for writing without
// being changed (a read-only file, or a folder of that name, does not).
bool replaceable(const QString& path) {
  if (!QFileInfo::exists(path)) return true;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  f.close();
  return true;
}

}  // namespace

QString ExcelExport::fileName(const QString& form, const QString& finame) {
  return QStringLiteral("MADBF/") + form + QLatin1Char('_') + finame + QStringLiteral(".xlsx");
}

엑셀결과 ExcelExport::write(const Cursor& table, const QString& relativeFile) const {
  엑셀결과 r;
  r.파일 = relativeFile;
  const QString target = folder_.path(relativeFile);
  const QFileInfo info(target);
  if (!info.dir().exists()) {
    r.메시지 = failure(relativeFile, QStringLiteral("폴더가 없습니다: ") + info.dir().path());
    return r;
  }
  if (!replaceable(target)) {
    r.메시지 =
        failure(relativeFile, QStringLiteral("이전 파일을 바꿀 수 없습니다. 파일이 읽기 전용이거나 다른 프로그램이 "
                                             "사용 중입니다."));
    return r;
  }
  const QStringList& columns = table.columns();
  // A sheet holds 1,048,576 rows (the header is one) and 16,384 columns.
  if (qint64(table.rowCount()) + 1 > LXW_ROW_MAX || qint64(columns.size()) > LXW_COL_MAX) {
    r.메시지 = failure(relativeFile, QStringLiteral("자료가 엑셀 한 시트에 들어가지 않습니다 (%1행, %2열).")
                                         .arg(table.rowCount())
                                         .arg(columns.size()));
    return r;
  }
  const PartFile partFile{target + QStringLiteral(".part")};
  const QString& part = partFile.path;
  QFile::remove(part);
  {
    Workbook book(QFile::encodeName(part));
    if (!book.get()) {
      r.메시지 = failure(relativeFile, QStringLiteral("파일을 쓸 수 없습니다."));
      return r;
    }
    lxw_worksheet* sheet = workbook_add_worksheet(book.get(), nullptr);
    lxw_format* dateFormat = workbook_add_format(book.get());
    format_set_num_format(dateFormat, "yyyy.mm.dd");
    lxw_format* stampFormat = workbook_add_format(book.get());
    format_set_num_format(stampFormat, "yyyy.mm.dd hh:mm:ss");

    // Every cell's result is checked: a value the sheet refuses fails the
    // export instead of leaving a hole in the file.
    lxw_error e = LXW_NO_ERROR;
    for (int c = 0; c < columns.size() && e == LXW_NO_ERROR; ++c)
      e = worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).toUtf8().constData(), nullptr);
    for (int row = 0; row < table.rowCount() && e == LXW_NO_ERROR; ++row) {
      const QVariantList& values = table.row(row);
      const int n = std::min(int(columns.size()), int(values.size()));
      for (int c = 0; c < n && e == LXW_NO_ERROR; ++c)
        e = writeCell(sheet, lxw_row_t(row + 1), lxw_col_t(c), values.at(c), dateFormat, stampFormat);
      if (e != LXW_NO_ERROR) {
        r.메시지 = failure(relativeFile, QStringLiteral("%1행의 값을 쓸 수 없습니다: ").arg(row + 1) + reasonOf(e));
        return r;
      }
    }
    if (e == LXW_NO_ERROR) e = book.close();
    if (e != LXW_NO_ERROR) {
      r.메시지 = failure(relativeFile, reasonOf(e));
      return r;
    }
  }
  // rename() replaces the earlier export in one step; a failure leaves it.
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    r.메시지 = failure(relativeFile, reason);
    return r;
  }
  r.ok = true;
  // The path as written, so the clerk finds the file whatever the folder's case.
  r.메시지 = QStringLiteral("[ ") + QDir::toNativeSeparators(QFileInfo(target).absoluteFilePath()) +
             QStringLiteral(" ] 파일이 생성 되었습니다. 엑셀파일을 열려면 마우스 우측클릭 하세요!");
  return r;
}

엑셀결과 ExcelExport::make_excel(const Cursor& table, const QString& form, const QString& finame,
                                 QString& ExcelFileName) {
  엑셀결과 r = write(table, fileName(form, finame));
  if (r.ok) {
    ExcelFileName = r.파일;
    dialogs_.show({r.메시지, {}, DialogService::Icon::None, DialogService::Buttons::Ok});
  } else {
    dialogs_.show(
        {r.메시지, QStringLiteral("엑셀 출력"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  }
  return r;
}

bool ExcelExport::엑셀파일열기(const QString& ExcelFileName, DesktopFileOpener& opener) {
  if (ExcelFileName.isEmpty()) return false;
  const QString path = folder_.path(ExcelFileName);
  if (QFileInfo::exists(path) && opener.openFile(QFileInfo(path).absoluteFilePath())) return true;
  dialogs_.show({QStringLiteral("엑셀 파일을 열 수 없습니다.\n[ ") + ExcelFileName + QStringLiteral(" ]"),
                 QStringLiteral("엑셀 출력"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
  return false;
}

bool QtDesktopFileOpener::openFile(const QString& absolutePath) {
  return QDesktopServices::openUrl(QUrl::fromLocalFile(absolutePath));
}
