#pragma once
// Demo ticket settings: the fixed quality and supply items a delivery ticket
// carries (air content and its tolerance, chloride, sand, the makers and
// origins of the materials), left alone when the station has set them.

#include <QString>

namespace demo {

bool seedTicketSettings(const QString& root, QString* error);

}  // namespace demo
