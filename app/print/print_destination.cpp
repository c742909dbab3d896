/*
 * Sends a plan either to a printer or into a newly reserved PDF file, depending on whether the
 * settings hold a PDF folder. For a PDF, newPdfFile first creates an empty file under a free name,
 * and the painter output then fills that same path. The caller learns the destination through
 * `where`, which is set only on success.
 */
#include "app/print/print_destination.h"

#include <QDir>
#include <QFile>

#include "app/print/painter_output.h"

namespace printdestination {

namespace {

// Enough for every print of one document within one second, even on a busy
// station; past it something is wrong with the folder.
constexpr int kMaxSameSecond = 999;

}  // namespace

// Trimming comes first, then replacement, then the leading dots: " ../a:b " becomes "../a:b",
// ".._a_b" and at last "_a_b".
QString safeName(const QString& document) {
  QString out;
  for (QChar c : document.trimmed()) {
    const bool reserved = c.unicode() < 0x20 || c == u'/' || c == u'\\' || c == u':' || c == u'*' || c == u'?' ||
                          c == u'"' || c == u'<' || c == u'>' || c == u'|' || c.unicode() == 0x7f;
    out += reserved ? u'_' : c;
  }
  while (out.startsWith(u'.')) out.remove(0, 1);
  return out.isEmpty() ? QStringLiteral("print") : out;
}

QString newPdfFile(const QString& folder, const QString& document, const QDateTime& now, QString* error) {
  if (!QDir().mkpath(folder)) {
    if (error) *error = folder + QStringLiteral(": PDF 폴더를 만들 수 없습니다");
    return {};
  }
  const QString stem = safeName(document) + u'-' + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  const QDir dir(folder);
  // The first try has no number, so the second print of a document within one second gets "-2".
  for (int n = 1; n <= kMaxSameSecond; ++n) {
    const QString path =
        dir.filePath(n == 1 ? stem + QStringLiteral(".pdf") : stem + QStringLiteral("-%1.pdf").arg(n));
    // Exclusive creation reserves the name, also against another station
    // printing into the same folder at the same moment.
    QFile f(path);
    // The file object closes on return, but the empty file stays and holds the name until the PDF
    // is written over it.
    if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    // If the file exists, the name was taken and the next number is tried. If it doesn't, creation
    // failed for another reason, which further numbers would only repeat.
    if (!f.exists()) {
      if (error) *error = path + QStringLiteral(": ") + f.errorString();
      return {};
    }
  }
  if (error) *error = folder + QStringLiteral(": 빈 PDF 파일 이름이 없습니다");
  return {};
}

QString printerText(const QString& printerName) {
  return QStringLiteral("프린터 ") + (printerName.isEmpty() ? QStringLiteral("기본 프린터") : printerName);
}

// The page comes from `chosen` alone; settings.page is not read here, so a caller that wants it
// must pass it.
bool print(const PagePlan& plan, const PrintSettings& settings, const QString& document, const QDateTime& now,
           QString* where, QString* error, const PrintSettings::Page* chosen) {
  if (settings.pdfFolder.isEmpty()) {
    if (!painteroutput::toPrinter(plan, settings.printerName, error, chosen)) return false;
    if (where) *where = printerText(settings.printerName);
    return true;
  }
  const QString file = newPdfFile(settings.pdfFolder, document, now, error);
  if (file.isEmpty()) return false;
  if (!painteroutput::toPdf(plan, file, error, chosen)) {
    // Removes the file newPdfFile reserved. The QPrinter lived inside toPdf and is gone by now.
    QFile::remove(file);
    return false;
  }
  if (where) *where = QStringLiteral("PDF ") + file;
  return true;
}

}  // namespace printdestination
