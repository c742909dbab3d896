// station_shots SCENE [--work DIR] [--out FILE|DIR] [scene options]
// The pictures of the documentation (scripts/screenshots runs them under a
// virtual X server), each a named scene on a seeded working folder: a station
// started as its program starts it, or with only the forms the scene opens,
// taken to the screen the scene shows and saved.
#include <cstdio>

#include "app/ui/start/station_application.h"
#include "tools/station_shots/scene_kit.h"

namespace {

std::vector<Scene> allScenes() {
  std::vector<Scene> all;
  for (auto list : {stationScenes, consoleScenes, masterScenes, reportScenes, processScenes})
    for (Scene& s : list()) all.push_back(std::move(s));
  return all;
}

void usage(const std::vector<Scene>& scenes) {
  std::fputs("usage: station_shots SCENE [--work DIR] [options]\n", stderr);
  for (const Scene& s : scenes)
    std::fprintf(stderr, "  %-14s %s\n", qPrintable(s.name), qPrintable(s.usage));
}

}  // namespace

int main(int argc, char** argv) {
  StationApplication app(argc, argv);
  const QStringList args = app.arguments();
  const std::vector<Scene> scenes = allScenes();
  for (const Scene& scene : scenes) {
    if (args.size() < 2 || args.at(1) != scene.name) continue;
    SceneOptions options;
    if (!options.parse(args.mid(2), scene.options)) break;
    const int status = scene.run(app, options);
    if (status == 2) usage({scene});
    return status;
  }
  usage(scenes);
  return 2;
}
