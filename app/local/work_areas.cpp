/*
 * Keeps the areas in a map ordered by number, so listing and alias search run in ascending number.
 */
#include "app/local/work_areas.h"

void WorkAreas::open(const Area& area) { areas_[area.number] = area; }

const WorkAreas::Area* WorkAreas::byNumber(int number) const {
  auto it = areas_.find(number);
  return it == areas_.end() ? nullptr : &it->second;
}

const WorkAreas::Area* WorkAreas::byAlias(const QString& alias) const {
  // If two areas share an alias, the lowest number wins.
  for (const auto& [n, a] : areas_)
    if (a.alias.compare(alias, Qt::CaseInsensitive) == 0) return &a;
  return nullptr;
}

std::vector<WorkAreas::Area> WorkAreas::all() const {
  std::vector<Area> out;
  for (const auto& [n, a] : areas_) out.push_back(a);
  return out;
}
