// chulha_zipimport --work DIR FILE: replaces the station's postal-code table
// with the rows of a postal-code file (code, province, city or district,
// neighbourhood, land-parcel range; tab, comma or "|" separated; UTF-8 or
// code page 949). Lines that are no postal-code rows are reported by number
// and left out; a file without any row leaves the table as it was.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>

#include "app/core/work_folder.h"
#include "app/local/local_store.h"
#include "masters/customers/zip_codes.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QString root = QDir::currentPath();
  QString file;
  const QStringList args = app.arguments();
  for (int i = 1; i < args.size(); ++i) {
    if (args.at(i) == QLatin1String("--work") && i + 1 < args.size())
      root = args.at(++i);
    else
      file = args.at(i);
  }
  if (file.isEmpty()) {
    std::fprintf(stderr, "usage: chulha_zipimport [--work DIR] FILE\n");
    return 2;
  }
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) {
    std::fprintf(stderr, "chulha_zipimport: %s: %s\n", qPrintable(file), qPrintable(in.errorString()));
    return 1;
  }
  std::vector<우편번호행> rows;
  QStringList problems;
  우편번호파일읽기(in.readAll(), &rows, &problems);
  for (const QString& p : problems) std::fprintf(stderr, "%s\n", qPrintable(p));
  if (rows.empty()) {
    std::fprintf(stderr, "chulha_zipimport: no postal-code rows in %s; the table is unchanged\n", qPrintable(file));
    return 1;
  }
  const WorkFolder folder(root);
  LocalStore store(folder);
  우편번호부 book(store);
  QString why;
  if (!store.open(&why) || !book.열기(&why) || !book.바꾸기(rows, &why)) {
    std::fprintf(stderr, "chulha_zipimport: %s\n", qPrintable(why));
    return 1;
  }
  std::printf("%zu postal codes imported into %s (%lld lines left out)\n", rows.size(), qPrintable(root),
              static_cast<long long>(problems.size()));
  return 0;
}
