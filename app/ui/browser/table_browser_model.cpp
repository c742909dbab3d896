/*
 * Presents the browser's current view as a Qt table and sends edits back to it, reading rows,
 * fields and position from the browser on each call. The browser counts rows from 1 and Qt from 0,
 * so row numbers gain 1 on the way in. A negative result of fieldOf() stands for the deletion
 * mark's column, which has a check box in place of a value.
 */
#include "app/ui/browser/table_browser_model.h"

#include <QColor>
#include <QDate>
#include <QFont>

using maintenance::TableBrowser;

// The table is flat: a valid parent is a cell, and cells have no children.
int TableBrowserModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : b_.viewCount(); }

int TableBrowserModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : int(b_.fields().size()) + (b_.showDeleted() ? 1 : 0);
}

QVariant TableBrowserModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& row = b_.row(index.row() + 1);
  const int f = fieldOf(index.column());
  // Colour and font are answered before the column is examined, so the deletion mark's column gets
  // them too.
  if (role == Qt::BackgroundRole)
    return index.row() + 1 == b_.position() ? QColor(240, 208, 48) : QColor(40, 148, 255);
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (f < 0) return role == Qt::CheckStateRole ? QVariant(row.deleted ? Qt::Checked : Qt::Unchecked) : QVariant();
  const LocalField& field = b_.fields()[size_t(f)];
  const QVariant& v = row.values[f];
  if (role == Qt::TextAlignmentRole) {
    const bool number = field.type == LocalType::Numeric || field.type == LocalType::Integer;
    return int((number ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter);
  }
  if (role == Qt::DisplayRole || role == Qt::EditRole) {
    switch (field.type) {
      case LocalType::Date: return v.toDate().isValid() ? v.toDate().toString(QStringLiteral("yyyy.MM.dd")) : QString();
      // The grid shows the number rounded to the field's decimals, so 3.14159 with two decimals
      // reads "3.14". The editor gets the stored value, so opening a cell does not cut digits off.
      case LocalType::Numeric: return role == Qt::EditRole ? v : QVariant(QString::number(v.toDouble(), 'f', field.decimals));
      default: return v;
    }
  }
  return {};
}

bool TableBrowserModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid()) return false;
  const int f = fieldOf(index.column());
  bool ok = false;
  if (f < 0 && role == Qt::CheckStateRole) {
    ok = b_.setDeleted(index.row() + 1, value.toInt() == Qt::Checked);
  } else if (f >= 0 && role == Qt::EditRole) {
    QVariant v = value;
    // data() hands dates to the editor as text, so text comes back here and is read in the same
    // format. Blank text becomes a null date, which is how a date is cleared.
    if (b_.fields()[size_t(f)].type == LocalType::Date && v.typeId() == QMetaType::QString) {
      const QString t = v.toString().trimmed();
      v = t.isEmpty() ? QVariant(QDate()) : QVariant(QDate::fromString(t, QStringLiteral("yyyy.MM.dd")));
    }
    ok = b_.setValue(index.row() + 1, f, v);
  }
  // Views are told of a change only when the browser accepted it.
  if (ok) emit dataChanged(index, index);
  return ok;
}

Qt::ItemFlags TableBrowserModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags fl = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  return fieldOf(index.column()) < 0 ? fl | Qt::ItemIsUserCheckable : fl | Qt::ItemIsEditable;
}

QVariant TableBrowserModel::headerData(int section, Qt::Orientation orientation, int role) const {
  // Row headers come from the base class, which numbers them from 1, in step with the browser's
  // positions.
  if (orientation != Qt::Horizontal) return QAbstractTableModel::headerData(section, orientation, role);
  if (role == Qt::FontRole) {
    QFont bold;
    bold.setBold(true);
    return bold;
  }
  if (role != Qt::DisplayRole) return {};
  const int f = fieldOf(section);
  return f < 0 ? QStringLiteral("삭제") : b_.fields()[size_t(f)].name;
}
