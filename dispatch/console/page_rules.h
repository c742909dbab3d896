#pragma once
// The console's three page frames: their pages and captions, the page flags
// that record which page the operator chose last, and what choosing each page
// does (flags, the schedule poll, the views it reloads). The day load reads the
// flags: the schedule grid is bound only while `예정관리` is set.

#include <QString>
#include <QStringList>
#include <bitset>

namespace 콘솔페이지 {

// The page flags, in the order of the form's properties.
enum class 플래그 {
  출하현황,
  예정관리,
  송장수동발행,
  송장관리,
  물차현황,
  시간별출하현황,
  차량귀착정보,
  거래처별출하현황,
  차량별출하현황,
  송장설정,
  지정사항,
  출하설정,
  총출하현황,
  세부출하현황,
};
inline constexpr int k플래그수 = 14;
QString 이름(플래그 f);
// The flag of a name; false when there is none.
bool 플래그of(const QString& name, 플래그* out);

class 플래그들 {
 public:
  bool operator[](플래그 f) const { return bits_[size_t(f)]; }
  void set(플래그 f, bool on = true) { bits_[size_t(f)] = on; }
  void clear() { bits_.reset(); }
  bool operator==(const 플래그들& o) const { return bits_ == o.bits_; }
  QStringList names() const;  // the flags that are on

 private:
  std::bitset<k플래그수> bits_;
};

// A page: its frame (1, 2, 3) and its place in the frame (1-based).
struct 페이지 {
  int frame = 1;
  int page = 1;
};

// The captions of a frame's pages, in order.
QStringList 제목들(int frame);
// The page of a caption in a frame; page 0 when there is none.
페이지 페이지of(int frame, const QString& caption);

// What choosing a page does, besides refreshing the form.
struct 선택효과 {
  bool 플래그변경 = false;  // false: the flags stay as they were
  플래그들 flags;           // the flags afterwards, when they change
  enum class 폴 { 그대로, 켬, 끔 } poll = 폴::그대로;
  bool 전체재조회 = false;  // `tot_yejung`
  bool 차트 = false;        // `grid3_ini`
  bool 예정목록 = false;    // `grid2_ini`
  bool 송장목록 = false;    // `grid1_ini`, with the sort set to ticket number
  bool 물차목록 = false;    // `물차_grid`
  bool 수동송장 = false;    // the manual ticket page takes the buffer's working values
};
선택효과 선택(페이지 p);

// Flags at the console's start: `예정관리` alone.
플래그들 시작플래그();

}  // namespace 콘솔페이지
