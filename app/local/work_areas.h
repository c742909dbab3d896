#pragma once
// The numbered work areas of a running station: each number and alias leads to
// a local table or a named result set (view), opened once at start. Other parts
// address them by number or alias, never by opening them again.

#include <QString>
#include <map>
#include <vector>

class WorkAreas {
 public:
  enum class Kind { Table, View };
  struct Area {
    int number = 0;
    QString alias;
    Kind kind = Kind::Table;
    QString source;  // legacy table path, or the view's cursor name
    bool exclusive = false;
  };

  void open(const Area& area);
  const Area* byNumber(int number) const;
  const Area* byAlias(const QString& alias) const;
  std::vector<Area> all() const;  // by number
  bool isEmpty() const { return areas_.empty(); }
  void closeAll() { areas_.clear(); }

 private:
  std::map<int, Area> areas_;
};
