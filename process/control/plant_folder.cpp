/*
 * Builds the file paths of one plant below the working folder and has the folder in question made
 * before an absolute path is handed out.
 */
#include "process/control/plant_folder.h"

#include <QRegularExpression>

PlantFolder::PlantFolder(const WorkFolder& folder, QString hogi) : folder_(folder), hogi_(std::move(hogi)) {
  // An invalid number falls back to plant 1, so base() is "VANTO" plus one or two digits and
  // cannot bring separators into a path.
  if (!validPlant(hogi_)) hogi_ = QStringLiteral("1");
}

bool PlantFolder::validPlant(const QString& hogi) {
  static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
  return digits.match(hogi).hasMatch();
}

QString PlantFolder::data(const QString& fileName) const {
  folder_.ensureFolder(base() + QStringLiteral("\\DATA"));
  return folder_.path(base() + QStringLiteral("\\DATA\\") + fileName);
}

QString PlantFolder::pdata(const QString& fileName) const {
  folder_.ensureFolder(base() + QStringLiteral("\\PDATA"));
  return folder_.path(base() + QStringLiteral("\\PDATA\\") + fileName);
}

QString PlantFolder::lockFile() const {
  folder_.ensureFolder(base());
  return folder_.path(base() + QStringLiteral("\\vanto.lock"));
}

QString PlantFolder::yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }
