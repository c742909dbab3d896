/*
 * Turns a scene's command line into named values and paces its work through the event loop.
 * Options must be parsed before the getters are read, since those fall back to defaults for
 * missing names. Queued steps run from single-shot timers, so the queue must outlive the loop.
 */
#include "tools/station_shots/scene_kit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <cstdio>

bool SceneOptions::parse(const QStringList& args, const QStringList& known) {
  // Reads name and value in pairs: "--out a.png --day" fails at i = 2, though out is already
  // stored. A repeated option keeps its last value.
  for (int i = 0; i < args.size(); i += 2) {
    const QString& name = args.at(i);
    if (i + 1 >= args.size() || !name.startsWith(QLatin1String("--"))) return false;
    const QString bare = name.mid(2);
    if (bare != QLatin1String("work") && bare != QLatin1String("out") && !known.contains(bare)) return false;
    values_.insert(bare, args.at(i + 1));
  }
  return true;
}

QString SceneOptions::work() const { return value(QStringLiteral("work"), QDir::currentPath()); }

QString SceneOptions::out() const { return value(QStringLiteral("out"), QDir::currentPath()); }

QString SceneOptions::outFile(const QString& file) const { return QDir(out()).filePath(file); }

QDate SceneOptions::day() const {
  QDate d = has(QStringLiteral("day")) ? QDate::fromString(value(QStringLiteral("day")), Qt::ISODate)
                                       : QDate::currentDate();
  // A malformed --day yields an invalid date, whose dayOfWeek() is 0, so it is returned still
  // invalid.
  if (d.dayOfWeek() == Qt::Sunday) d = d.addDays(-1);
  return d;
}

bool saveScreen(const QString& file) {
  if (!QGuiApplication::primaryScreen()->grabWindow(0).save(file)) {
    std::fprintf(stderr, "station_shots: could not write %s\n", qPrintable(file));
    return false;
  }
  std::printf("saved %s\n", qPrintable(file));
  return true;
}

void leaveBox(QWidget* box) {
  // Delivered synchronously, so the event can live on the stack; the real keyboard focus doesn't
  // move.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box, &out);
}

void SceneSteps::start() { QTimer::singleShot(intervalMs_, [this] { next(); }); }

void SceneSteps::next() {
  if (steps_.empty()) {
    QCoreApplication::exit(0);
    return;
  }
  // Taken off the queue before it runs, and the next timer starts after it returns, so a step that
  // blocks in a modal dialog holds back the rest.
  auto step = std::move(steps_.front());
  steps_.pop_front();
  step();
  QTimer::singleShot(intervalMs_, [this] { next(); });
}
