#pragma once
// The loads one truck carried on the working date, as the truck's ticket view
// `car_disp1` ("차량별 현장 현황") shows them: the truck's counted tickets
// (status neither 1 nor 5) by time of day, their total volume, and its trip
// count: the loads above 0 m³ whose status word is neither "삭제" nor "회차".
// A snapshot read once; it changes nothing.

#include <QString>
#include <vector>

class DataRouter;
class LocalStore;
struct Globals;

struct 차량송장 {
  QString saho, hyun, bhap, time;
  double lube = 0;
  QString bno, chek_cont;
  int hon = 0;
};

class 차량별현장현황 {
 public:
  차량별현장현황(DataRouter& router, LocalStore& local, const Globals& g) : router_(router), local_(local), g_(g) {}

  // The truck in focus (`ccno`) and its driver: the per-truck trip table's
  // row of that truck, else the truck table's. False with the reason when the
  // tickets could not be read (the list is then empty).
  bool 불러오기(const QString& cno, QString* error);

  const QString& 차번() const { return cno_; }
  const QString& 기사() const { return name_; }
  const std::vector<차량송장>& 목록() const { return rows_; }
  int 운행회수() const;
  double 총량() const;

  // "5011호(김기사)", "총 3 회", "1,234.50".
  QString 차량표시() const;
  QString 회수표시() const;
  QString 총량표시() const;

 private:
  DataRouter& router_;
  LocalStore& local_;
  const Globals& g_;
  QString cno_, name_;
  std::vector<차량송장> rows_;
};
