/*
 * Maps a frame and caption to a page, and a page to the flags, poll state and reloads that
 * choosing it brings. 선택 only describes these effects in the value it returns; carrying them out
 * is left to the caller. Flags and their names convert by position in one shared list.
 */
#include "dispatch/console/page_rules.h"

#include <initializer_list>

namespace 콘솔페이지 {

namespace {

// Must keep the order of the enum 플래그 entry for entry, or a flag would answer to another's name.
const QStringList& names() {
  static const QStringList n{"출하현황",       "예정관리",     "송장수동발행",     "송장관리",       "물차현황",
                             "시간별출하현황", "차량귀착정보", "거래처별출하현황", "차량별출하현황", "송장설정",
                             "지정사항",       "출하설정",     "총출하현황",       "세부출하현황"};
  return n;
}

플래그들 only(std::initializer_list<플래그> on) {
  플래그들 f;
  for (플래그 x : on) f.set(x);
  return f;
}

}  // namespace

QString 이름(플래그 f) { return names().at(int(f)); }

bool 플래그of(const QString& name, 플래그* out) {
  const int i = names().indexOf(name);
  // out keeps its old value when the name is unknown.
  if (i < 0) return false;
  *out = 플래그(i);
  return true;
}

QStringList 플래그들::names() const {
  QStringList out;
  for (int i = 0; i < k플래그수; ++i)
    if (bits_[size_t(i)]) out << 이름(플래그(i));
  return out;
}

QStringList 제목들(int frame) {
  switch (frame) {
    case 1: return {"출하현황", "예정관리", "송장수동발행", "송장관리", "물차현황", "차량별출하현황"};
    case 2: return {"차량별출하현황", "송장설정", "지정사항"};
    case 3: return {"출하설정", "총출하현황", "세부출하현황"};
  }
  return {};
}

// indexOf gives -1 for an unknown caption or frame, which becomes page 0; "송장관리" in frame 1 has
// index 3 and becomes page 4.
페이지 페이지of(int frame, const QString& caption) { return {frame, int(제목들(frame).indexOf(caption)) + 1}; }

선택효과 선택(페이지 p) {
  선택효과 e;
  using 폴 = 선택효과::폴;
  using F = 플래그;
  // Builds the set from empty, so a flag not listed here goes off.
  auto flags = [&](std::initializer_list<플래그> on) {
    e.플래그변경 = true;
    e.flags = only(on);
  };
  if (p.frame == 1) {
    switch (p.page) {
      // The one page that turns the poll on; pages 2 to 5 turn it off.
      case 1:
        flags({F::출하현황});
        e.poll = 폴::켬;
        e.전체재조회 = e.차트 = true;
        break;
      case 2:
        flags({F::예정관리});
        e.poll = 폴::끔;
        e.예정목록 = true;
        break;
      case 3:
        flags({F::송장수동발행});
        e.poll = 폴::끔;
        e.수동송장 = true;
        break;
      case 4:
        flags({F::송장관리});
        e.poll = 폴::끔;
        e.송장목록 = true;
        break;
      case 5:
        flags({F::물차현황});
        e.poll = 폴::끔;
        e.물차목록 = true;
        break;
      default: break;  // the per-truck page changes nothing
    }
  } else if (p.frame == 2) {
    // Frames 2 and 3 change flags alone: the poll stays as it was and no view reloads.
    switch (p.page) {
      case 1: flags({F::물차현황, F::차량별출하현황}); break;
      case 2: flags({F::물차현황, F::차량별출하현황, F::송장설정}); break;
      case 3: flags({F::물차현황, F::차량별출하현황, F::지정사항}); break;
      default: break;
    }
  } else if (p.frame == 3) {
    switch (p.page) {
      case 1: flags({F::물차현황, F::지정사항, F::출하설정}); break;
      case 2: flags({F::물차현황, F::출하설정, F::총출하현황}); break;
      case 3: flags({F::물차현황, F::출하설정, F::세부출하현황}); break;
      default: break;
    }
  }
  return e;
}

플래그들 시작플래그() { return only({플래그::예정관리}); }

}  // namespace 콘솔페이지
