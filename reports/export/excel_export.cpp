#include "excel_export.h"

#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <xlsxwriter.h>

#include "core/dialogs.h"
#include "core/work_folder.h"
#include "db/cursor.h"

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
    case QMetaType::UShort:
      return true;
    default:
      return false;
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
  // Finishes the file; the error text of the library, empty when written.
  QString close() {
    const lxw_error e = workbook_close(book_);
    book_ = nullptr;
    return e == LXW_NO_ERROR ? QString() : QString::fromUtf8(lxw_strerror(e));
  }

 private:
  lxw_workbook* book_ = nullptr;
};

QString failure(const QString& file, const QString& reason) {
  return QStringLiteral("엑셀 파일을 만들 수 없습니다.\n[ %1 ]\n%2").arg(file, reason);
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
  const QString part = target + QStringLiteral(".part");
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

    const QStringList& columns = table.columns();
    for (int c = 0; c < columns.size(); ++c)
      worksheet_write_string(sheet, 0, lxw_col_t(c), columns.at(c).toUtf8().constData(), nullptr);
    for (int row = 0; row < table.rowCount(); ++row) {
      const QVariantList& values = table.row(row);
      const lxw_row_t out = lxw_row_t(row + 1);
      for (int c = 0; c < columns.size() && c < values.size(); ++c) {
        const QVariant& v = values.at(c);
        const lxw_col_t col = lxw_col_t(c);
        if (v.isNull() || !v.isValid()) continue;
        if (isNumber(v)) {
          worksheet_write_number(sheet, out, col, v.toDouble(), nullptr);
        } else if (v.typeId() == QMetaType::Bool) {
          worksheet_write_boolean(sheet, out, col, v.toBool(), nullptr);
        } else if (v.typeId() == QMetaType::QDate) {
          lxw_datetime d = toLxw(v.toDate());
          worksheet_write_datetime(sheet, out, col, &d, dateFormat);
        } else if (v.typeId() == QMetaType::QDateTime) {
          const QDateTime t = v.toDateTime();
          lxw_datetime d = toLxw(t.date(), t.time());
          worksheet_write_datetime(sheet, out, col, &d, stampFormat);
        } else {
          // A string cell: never read as a formula, whatever it begins with.
          worksheet_write_string(sheet, out, col, v.toString().toUtf8().constData(), nullptr);
        }
      }
    }
    const QString error = book.close();
    if (!error.isEmpty()) {
      QFile::remove(part);
      r.메시지 = failure(relativeFile, error);
      return r;
    }
  }
  // rename() replaces the earlier export in one step; a failure leaves it.
  if (std::rename(QFile::encodeName(part).constData(), QFile::encodeName(target).constData()) != 0) {
    const QString reason = QString::fromLocal8Bit(std::strerror(errno));
    QFile::remove(part);
    r.메시지 = failure(relativeFile, reason);
    return r;
  }
  r.ok = true;
  r.메시지 = QStringLiteral("[ ") + relativeFile + QStringLiteral(" ] 파일이 생성 되었습니다. 엑셀파일을 열려면 마우스 우측클릭 하세요!");
  return r;
}

엑셀결과 ExcelExport::make_excel(const Cursor& table, const QString& form, const QString& finame,
                                QString& ExcelFileName) {
  엑셀결과 r = write(table, fileName(form, finame));
  if (r.ok) {
    ExcelFileName = r.파일;
    dialogs_.show({r.메시지, {}, DialogService::Icon::None, DialogService::Buttons::Ok});
  } else {
    dialogs_.show({r.메시지, QStringLiteral("엑셀 출력"), DialogService::Icon::Exclamation, DialogService::Buttons::Ok});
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
