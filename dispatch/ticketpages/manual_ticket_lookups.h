#pragma once
// The twelve lookups of the page "송장수동발행": customer and site pairs,
// trucks and drivers (also for the previous truck), mixes, aggregates, cements
// and admixtures. Each reads its rows, shows them in the pick list and writes
// the row the list closed on straight into the manual-ticket buffer. The typed
// text is bound as a LIKE value with its wildcards escaped.

#include <QString>
#include <optional>

#include "app/db/cursor.h"
#include "app/ui/controls/logic/pick_list.h"

class DataRouter;
class DialogService;
class 수동송장버퍼;

class 수동송장조회 {
 public:
  수동송장조회(DataRouter& router, PickList& list, DialogService& dialogs, 수동송장버퍼& buffer)
      : router_(router), list_(list), dialogs_(dialogs), buffer_(buffer) {}

  // Which box started the customer-site lookup: the typed text is matched
  // against that box's column.
  enum class 거래처칸 { 거래처코드, 거래처명, 현장코드, 현장명 };
  // Customers paired with their sites; a customer without a site or a site
  // without its customer is never listed. No pair: "찾는거래처가 없습니다!"
  // and the buffer stays as it was (false).
  bool 거래처현장(거래처칸 box, const QString& typed);

  // Trucks whose number contains the text; the pick fills the truck and the
  // driver, or the previous truck and its driver (전차).
  void 차량(const QString& typed, bool 전차);
  // Trucks whose trimmed driver name contains the trimmed text (case as typed).
  void 기사(const QString& typed, bool 전차);

  // Mixes whose code (byCode) or grade contains the text; the pick
  // fills only the mix code and name. An empty box shows the hint and reads
  // nothing.
  void 배합(bool byCode, const QString& typed);

  // Every aggregate (by name); fills the aggregate code and name.
  void 골재();
  // Every cement (by name); fills cement name and code. Picked from the code
  // box, the cement's fly-ash and slag per cent become the page's working
  // values (returned); from the name box they do not.
  struct 시멘트값 {
    QString fly, slag;
  };
  std::optional<시멘트값> 시멘트(bool fromCode);
  // Every admixture (by code); fills `honhwa` and returns the code the page
  // shows.
  QString 혼화제();

  // The last failure of a write into the buffer or of a read (empty when none).
  const QString& 오류() const { return error_; }

  static inline const QString kNoPair = QStringLiteral("찾는거래처가 없습니다!");
  static inline const QString kMixHint = QStringLiteral("배합코드나 규격명 일부를 입력하세요!");
  static inline const QString kReadFailed = QStringLiteral("자료를 읽을 수 없습니다.");

  static 목록모양 거래처현장모양();
  static 목록모양 차량모양();
  static 목록모양 배합모양(bool byCode);
  static 목록모양 골재모양();
  static 목록모양 시멘트모양();
  static 목록모양 혼화제모양();

 private:
  void put(const QVariantMap& values);
  QVariant pat(const QString& typed) const;

  DataRouter& router_;
  PickList& list_;
  DialogService& dialogs_;
  수동송장버퍼& buffer_;
  QString error_;
};
