#pragma once
// The local views over server tables that the station keeps open: the working
// date's tickets (`chul_song`), its water-truck trips (`chul_wator`) and the
// specified mixes of every set (`mdesign1`). Each is a named cursor that is read
// again on request.

#include <QString>

#include "app/db/data_router.h"

struct Globals;

class LocalViews {
 public:
  LocalViews(DataRouter& router, const Globals& globals) : router_(router), g_(globals) {}

  // Reads one view again ("chul_song", "chul_wator", "mdesign1").
  처리결과 refresh(const QString& alias);

  static QStringList aliases();

 private:
  DataRouter& router_;
  const Globals& g_;
};
