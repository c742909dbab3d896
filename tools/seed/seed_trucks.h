#pragma once
// Demo data of the truck masters: trucks of the other ownership classes
// beside the plant's own, one of them marked hired, with plate prefixes.

#include <QString>

class WorkFolder;

namespace demo {

// Trucks already present are left alone. False with the reason on a failure.
bool seedTruckMasters(const WorkFolder& folder, QString* error);

}  // namespace demo
