// Writes one counter into two data folders in one transaction, over and over,
// printing each committed value, until it is killed: the kill-loop test reads
// what survived in both folders.
#include <QCoreApplication>
#include <cstdio>

#include "app/local/local_store.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  WorkFolder folder(QString::fromLocal8Bit(argv[1]));
  LocalStore store(folder);
  QString err;
  if (!store.open(&err)) return 3;
  LocalTable a = store.table("KILLA\\pair");
  LocalTable b = store.table("KILLB\\pair");
  if (!a.valid() || !b.valid()) return 4;
  for (int i = a.record(1).value("n").toInt() + 1;; ++i) {
    LocalTransaction tx(store);
    // Some bytes besides the number, so the commit spans several pages.
    const QString filler(300, QChar(u'가' + i % 50));
    if (!a.update(1, {{"n", i}, {"filler", filler}}, &err) || !b.update(1, {{"n", i}, {"filler", filler}}, &err) ||
        !tx.commit(&err)) {
      std::fprintf(stderr, "%s\n", qPrintable(err));
      return 5;
    }
    std::printf("%d\n", i);
    std::fflush(stdout);
  }
}
