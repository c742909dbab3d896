#pragma once
// Demo data of the mix and material masters: the four material lists of the
// shipping database and the material notes, prices, air and chloride of the
// demo mix grades.

class WorkFolder;
class QString;

namespace demo {

// Rows already present keep what they hold; blank names and notes are filled.
// False with the reason on a failure.
bool seedMixMasters(const WorkFolder& folder, QString* error);

}  // namespace demo
