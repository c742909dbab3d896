/*
 * Stands in for a hosting form and its pick lists, so class-library code can run without real
 * windows. The host keeps its members' texts in a map and logs the actions asked of it in call
 * order, so a test can check both values and sequence. The pick lists record the arguments of each
 * call and answer with whatever row the test stored beforehand, without searching or filtering.
 */
#pragma once
// A hosting form and pick lists for the class-library tests.

#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include "app/ui/classlib/host_form.h"
#include "app/ui/classlib/pickers.h"

class FakeHost final : public 호스트폼 {
 public:
  explicit FakeHost(QString name, QStringList members = {}) : name_(std::move(name)) {
    // Indexing inserts an empty text, so has() is true for a declared member before any value is
    // set.
    for (const QString& m : members) values[m];
  }
  QString formName() const override { return name_; }
  bool has(const QString& m) const override { return values.count(m) > 0; }
  QString value(const QString& m) const override {
    auto it = values.find(m);
    return it == values.end() ? QString() : it->second;
  }
  void setValue(const QString& m, const QString& v) override {
    // A name that was not declared is dropped silently, without a log entry.
    if (has(m)) values[m] = v;
  }
  void validate(const QString& m) override { log << QStringLiteral("valid:") + m; }
  void press(const QString& m) override { log << QStringLiteral("press:") + m; }
  QStringList membersContaining(const QString& part) const override {
    QStringList out;
    // The map is sorted, so names come out in key order, not in the order declared.
    for (const auto& [k, v] : values)
      if (k.contains(part)) out << k;
    return out;
  }
  void refresh() override { log << QStringLiteral("refresh"); }
  void initGrid(const QString& g) override { log << QStringLiteral("grid:") + g; }
  void focus(const QString& m) override { log << QStringLiteral("focus:") + m; }
  void closeForm() override { log << QStringLiteral("close"); }

  std::map<QString, QString> values;
  QStringList log;

 private:
  QString name_;
};

class FakePicks final : public 조회목록 {
 public:
  struct Call {
    QString kind, classFilter, customer, code, name;
  };
  std::optional<QVariantMap> 거래처(const QString& c, const QString& code, const QString& name, 조회키) override {
    calls.push_back({"거래처", c, {}, code, name});
    return customer;
  }
  std::optional<QVariantMap> 현장(const QString& c, const QString& cust, const QString& code, const QString& name, 조회키) override {
    calls.push_back({"현장", c, cust, code, name});
    return site;
  }
  std::optional<QVariantMap> 배합(const QString& code, const QString& name, 조회키) override {
    calls.push_back({"배합", {}, {}, code, name});
    return mix;
  }
  std::optional<QVariantMap> 관수주문서(const QString& cust, const QString& site) override {
    // The site goes into the code field, as Call has none of its own for it.
    calls.push_back({"k18a", {}, cust, site, {}});
    return sheet;
  }
  // Empty until a test fills them, so a call returns no row by default.
  std::optional<QVariantMap> customer, site, mix, sheet;
  std::vector<Call> calls;
};
