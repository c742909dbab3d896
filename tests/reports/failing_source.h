#pragma once
// A shipping source for the report tests that fails its n-th read, as a lost
// server connection would, and passes every other read on.

#include "reports/frame/shipping_source.h"

// A source that fails its n-th read, as a lost server connection would.
class FailingSource final : public 출하자료원 {
 public:
  FailingSource(출하자료원& inner, int failAt) : inner_(inner), failAt_(failAt) {}
  bool 집계(const 출하요청& q, Cursor* out, QString* e) override { return fail(e) && inner_.집계(q, out, e); }
  bool 목록(const 출하요청& q, Cursor* out, QString* e) override { return fail(e) && inner_.목록(q, out, e); }
  bool 하루예정(const QDate& d, Cursor* out, QString* e) override { return fail(e) && inner_.하루예정(d, out, e); }
  bool 기간예정(const 보고기간& p, const QString& s, const QString& h, Cursor* out, QString* e) override {
    return fail(e) && inner_.기간예정(p, s, h, out, e);
  }
  bool 거래처분류(Cursor* out, QString* e) override { return fail(e) && inner_.거래처분류(out, e); }
  bool 거래처검색(const QString& t, Cursor* out, QString* e) override {
    return fail(e) && inner_.거래처검색(t, out, e);
  }
  bool 현장전부(Cursor* out, QString* e) override { return fail(e) && inner_.현장전부(out, e); }
  bool 차량전부(Cursor* out, QString* e) override { return fail(e) && inner_.차량전부(out, e); }

 private:
  bool fail(QString* e) {
    if (++calls_ != failAt_) return true;
    *e = "connection lost";
    return false;
  }
  출하자료원& inner_;
  int failAt_, calls_ = 0;
};
