#pragma once
// What the scenes of station_shots share: their options, the picture of the
// whole screen, and a run of steps taken one after another once the screen
// has settled.

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QWidget;
class StationApplication;

// The options after a scene's name, each with one value: --work DIR, --out
// FILE or DIR, and the scene's own (--form NAME, --day yyyy-MM-dd, ...).
class SceneOptions {
 public:
  // False when an option lacks its value or is not one of known.
  bool parse(const QStringList& args, const QStringList& known);
  bool has(const QString& name) const { return values_.contains(name); }
  QString value(const QString& name, const QString& fallback = {}) const { return values_.value(name, fallback); }
  // The seeded working folder; the current folder by default.
  QString work() const;
  // The folder the pictures go into, or the picture's file; the current
  // folder by default.
  QString out() const;
  QString outFile(const QString& file) const;
  // The day a scene shows; today by default, a Sunday moved back to its
  // Saturday (the demo month has no Sunday shipments).
  QDate day() const;

 private:
  QMap<QString, QString> values_;
};

// Saves the whole screen, the window manager's captions included, and says so
// on stdout; false when the file could not be written.
bool saveScreen(const QString& file);
// Leaves a box as the Tab key does, so its checks run.
void leaveBox(QWidget* box);

// Steps taken one after another, each intervalMs after the one before; the
// event loop ends with 0 after the last.
class SceneSteps {
 public:
  explicit SceneSteps(int intervalMs = 900) : intervalMs_(intervalMs) {}
  void add(std::function<void()> step) { steps_.push_back(std::move(step)); }
  // The first step runs one interval from now.
  void start();

 private:
  void next();

  int intervalMs_;
  std::deque<std::function<void()>> steps_;
};

// A named scene: the options it takes and the run that starts a station and
// saves its pictures; it returns the program's exit status.
struct Scene {
  QString name;
  QStringList options;  // besides --work and --out
  QString usage;
  int (*run)(StationApplication& app, const SceneOptions& options);
};

// The scenes, one list per file that holds them.
std::vector<Scene> stationScenes();  // both stations as their programs start them
std::vector<Scene> consoleScenes();  // the dispatch console with its plant lines and its pages
std::vector<Scene> masterScenes();   // the customer, mix and truck masters
std::vector<Scene> reportScenes();   // the report forms and the report viewer
std::vector<Scene> processScenes();  // the process-control form
