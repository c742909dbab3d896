#pragma once
// The record initialiser `inp_chogi`: sets chosen fields of one record to their
// initial values (texts one blank, dates today, numbers 0; memo and logical
// fields stay). It writes the record directly; no program file is made or run.

#include <QDate>
#include <QString>
#include <QStringList>

#include "app/local/local_store.h"

namespace maintenance {

// fields empty: every field of the record. False with the reason when the
// record or a field does not exist (the record is then left as it was).
bool inp_chogi(LocalTable& table, int recno, const QStringList& fields, const QDate& today, QString* error);

}  // namespace maintenance
