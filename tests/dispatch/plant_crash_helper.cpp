// Writes a plant-1 queue the way a console does and is then killed without any
// clean-up: the restart test reads what survived.
#include <QCoreApplication>
#include <csignal>
#include <cstdio>

#include "app/local/local_store.h"
#include "plant/plant_queue.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc < 2) return 2;
  WorkFolder folder(QString::fromLocal8Bit(argv[1]));
  LocalStore store(folder);
  QString err;
  std::array<bool, 14> flags{};
  PlantQueue q(store, 1, flags);
  if (!store.open(&err) || !q.open(&err)) return 3;
  std::vector<std::pair<int, QueueRow>> rows;
  for (int n = 1; n <= 3; ++n) {
    QueueRow r;
    r.code = n;
    r.cono = 57 + n;
    r.cno = QString::number(5000 + n);
    r.t_bcode = "1240";
    r.lube = r.s_lube = 6.0;
    r.bno = "1";
    rows.push_back({n, r});
  }
  if (!q.write(rows, &err)) return 4;
  if (!q.markIssued(1, 57, &err)) return 5;
  std::puts("written");
  std::fflush(stdout);
  std::raise(SIGKILL);  // no destructor, no close
  return 0;
}
