#pragma once
// `거래처정보입력`: stores one customer-site row of 거래처정보 from the boxes and
// option buttons of a hosting form. An existing row (by its codes, compared
// as far as the typed codes reach) is changed in place after the operator
// agrees, so a write the server refuses keeps the old row.

#include "app/core/dialogs.h"
#include "app/core/globals.h"
#include "app/ui/classlib/host_form.h"
#include "masters/customers/customer_site_table.h"

struct 거래처정보입력환경 {
  호스트폼& form;  // boxes and option buttons ("1" when chosen); grid1
  DialogService& dialogs;
  Globals& g;
  거래처정보자료& table;
  const Cursor& ger;  // the form's customer-site rows (업체코드, 현장코드)
  // The form's list cursor after its refresh (hyun_disp1).
  std::function<Cursor*()> hyun_disp1;
};

// True when the row was stored.
bool 거래처정보입력(거래처정보입력환경& e);
