#pragma once
// The stations' update step: the signed-update check of the update library,
// and the restart of the new version once the old one has released its folder.

#include <QCoreApplication>
#include <QDebug>

#include "app/ui/start/start_program.h"
#include "app/update/update_check.h"

inline void useUpdateCheck(StartProgram::Config& config) {
  config.updateStep = [](Station& station) { return runUpdateCheck(station).restart; };
  config.restart = [] {
    QString why;
    if (!restartProgram(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1), &why))
      qWarning().noquote() << "the new version could not be started:" << why;
  };
}
