#pragma once
// Demo data of the customer and site masters: the postal-code table of the
// local store and the sales staff the registration form offers.

#include <QString>

class WorkFolder;

namespace demo {

// Rows already present are left alone. False with the reason on a failure.
bool seedCustomerMasters(const WorkFolder& folder, QString* error);

}  // namespace demo
