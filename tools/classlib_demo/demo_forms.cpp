/*
 * Answers pick-list look-ups from rows held in memory and builds two small forms around the
 * class-library widgets. The order form hands its WidgetHost and the pick list it was given to the
 * customer/site and mix boxes; the master form shares one in-memory mix table between its button
 * bars, print dialog and grid. Line edits carry the member names as object names, so those names
 * are part of the wiring. The host's grid and refresh hooks lead back to fillGrid, which redraws
 * from the table.
 */
#include "tools/classlib_demo/demo_forms.h"

#include <QGridLayout>
#include <QVBoxLayout>

#include "app/core/text.h"

namespace {
// An empty prefix matches each row, so a blank search argument does not narrow the result.
bool begins(const QVariantMap& r, const char* field, const QString& prefix) {
  return rowText(r, QString::fromLatin1(field)).startsWith(prefix);
}
}  // namespace

// Class and code are both prefixes of the same d11_code: class "2" with an empty code finds
// "200001", but class "2" with code "1" finds nothing. The name may match anywhere in d11_cname.
std::optional<QVariantMap> MemoryPicks::거래처(const QString& cls, const QString& code, const QString& name, 조회키) {
  for (const auto& r : customers)
    if (begins(r, "d11_code", cls) && begins(r, "d11_code", code) && rowText(r, QStringLiteral("d11_cname")).contains(name))
      return r;
  return std::nullopt;
}

// Both demo sites have the code "0001", so a search by site code alone returns the first; customer
// "2" is what selects the site of "200001".
std::optional<QVariantMap> MemoryPicks::현장(const QString& cls, const QString& customer, const QString& site,
                                             const QString& name, 조회키) {
  for (const auto& r : sites)
    if (begins(r, "d11_code", cls) && begins(r, "d11_code", customer) && begins(r, "d16_code", site) &&
        rowText(r, QStringLiteral("d16_cname")).contains(name))
      return r;
  return std::nullopt;
}

// Code "00" fits both demo mixes and returns "0001", the first; code "001" fits only "0012".
std::optional<QVariantMap> MemoryPicks::배합(const QString& code, const QString& name, 조회키) {
  for (const auto& r : mixes)
    if (begins(r, "d14_code", code) && rowText(r, QStringLiteral("d14_name")).contains(name)) return r;
  return std::nullopt;
}

// demo() fills no sheets, so with its rows this finds nothing.
std::optional<QVariantMap> MemoryPicks::관수주문서(const QString& customer, const QString& site) {
  for (const auto& r : sheets)
    if (begins(r, "d11_code", customer) && begins(r, "d16_code", site)) return r;
  return std::nullopt;
}

MemoryPicks MemoryPicks::demo() {
  MemoryPicks p;
  p.customers = {{{"d11_code", "100001"}, {"d11_cname", "대한건설(주)"}},
                 {{"d11_code", "200001"}, {"d11_cname", "세종특별자치시청"}}};
  p.sites = {{{"d11_code", "100001"}, {"d11_cname", "대한건설(주)"}, {"d16_code", "0001"}, {"d16_cname", "반곡동 아파트"}},
             {{"d11_code", "200001"}, {"d11_cname", "세종특별자치시청"}, {"d16_code", "0001"}, {"d16_cname", "청사 별관"}}};
  p.mixes = {{{"d14_code", "0001"}, {"d14_name", "25-210-12"}, {"d14_goan0", "61000"}, {"d14_minsu0", "68000"}},
             {{"d14_code", "0012"}, {"d14_name", "25-240-15"}, {"d14_goan0", "64000"}, {"d14_minsu0", "71000"}}};
  return p;
}

// ---- order sheet ---------------------------------------------------------------

DemoOrderForm::DemoOrderForm(Globals& g, 조회목록& picks, QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("관수주문서"));
  setWindowTitle(QStringLiteral("관수 주문서 (데모)"));
  auto* l = new QGridLayout(this);
  auto member = [&](const char* name, int row, const QString& start = {}) {
    l->addWidget(new QLabel(QString::fromUtf8(name), this), row, 0);
    auto* e = new QLineEdit(start, this);
    e->setObjectName(QString::fromUtf8(name));
    l->addWidget(e, row, 1);
    return e;
  };
  member("민관", 0, QStringLiteral("2"));
  member("최초일자", 1, QStringLiteral("2026.12.21"));
  member("순번", 2);
  member("정상단가", 3);
  member("단가", 4);
  auto* msg = new QLabel(QStringLiteral("거래처코드에서 Enter 또는 F2"), this);
  msg->setObjectName(QStringLiteral("msg"));
  l->addWidget(msg, 5, 0, 1, 2);
  // Records that a container asked for this validation; the value itself is not checked.
  host_.validations[QStringLiteral("민관")] = [this] { validated << QStringLiteral("민관"); };
  // Class "2" on 2026-12-21 gives "2261221001". The last three digits are fixed, so the same class
  // and day give the same number again.
  const 주문번호생성 docu = [](const QString& cls, const QDate& d) {
    return cls.left(1) + d.toString(QStringLiteral("yyMMdd")) + QStringLiteral("001");
  };
  customerSite = new CustomerSiteBox({host_, picks, g, docu, {}}, this);
  mix = new MixBox({host_, picks, g, docu, {}}, this);
  l->addWidget(customerSite, 6, 0, 1, 2);
  l->addWidget(mix, 7, 0, 1, 2);
}

// ---- mix master ------------------------------------------------------------------

DemoMasterForm::DemoMasterForm(Globals& g, DialogService& dialogs, const Clock& clock, const LayoutPrinter& printer,
                               조회목록& picks, QWidget* parent)
    : QWidget(parent),
      baehap({{{"d14_code", "0001"}, {"d14_name", "25-210-12"}, {"d14_goan0", 61000}, {"d14_minsu0", 68000}},
              {{"d14_code", "0012"}, {"d14_name", "25-240-15"}, {"d14_goan0", 64000}, {"d14_minsu0", 71000}}}) {
  setObjectName(QStringLiteral("BAEHAP"));
  setWindowTitle(QStringLiteral("배합 관리 (데모)"));
  // Written into the caller's Globals, not into a copy, so other holders of that object see it
  // too.
  g.FINAME = QStringLiteral("BAEHAP");
  auto* l = new QVBoxLayout(this);
  auto* boxes = new QGridLayout;
  // Each member takes two grid columns, caption then box, so callers step col by 2.
  auto member = [&](const char* name, const char* caption, int col) {
    boxes->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, col);
    auto* e = new QLineEdit(this);
    e->setObjectName(QString::fromUtf8(name));
    boxes->addWidget(e, 0, col + 1);
  };
  member("text28", "배합코드", 0);
  member("text29", "배합명", 2);
  member("start", "인쇄 시작", 4);
  member("end", "끝", 6);
  l->addLayout(boxes);
  grid1 = new QTableWidget(this);
  grid1->setObjectName(QStringLiteral("grid1"));
  l->addWidget(grid1);

  printDialog = new PrintDialog(g, printer, dialogs, [this] { return static_cast<작업테이블*>(&baehap); }, this);
  // Both bars are built from this env, so the two hooks below have to be set before them.
  버튼바환경 env{g, dialogs, host_, clock, {{QStringLiteral("baehap"), &baehap}}, {}, {}, {}, {}, QStringLiteral("baehap")};
  env.결재난대화상자 = [&dialogs](const QString& key) { dialogs.inform(QStringLiteral("결재란: ") + key); };
  env.인쇄대화상자 = [this] { printDialog->show(); };
  bar = new InputButtonBar(env, this);
  picBar = new PicInputButtonBar(env, this);
  l->addWidget(bar);
  l->addWidget(picBar);
  printRange = new PrintRangeBox(g, dialogs, this);
  displayChoice = new DisplayChoiceBox(g, picks, this);
  l->addWidget(printRange);
  l->addWidget(displayChoice);
  // The grid name is ignored because the form has just one grid.
  host_.onInitGrid = [this](const QString&) { fillGrid(); };
  host_.onRefresh = [this] { fillGrid(); };
  fillGrid();
}

// Lists the table's visible rows only. rows[i] is what the table needs to find the row, so grid
// row i must not be passed to baehap.text in its place.
void DemoMasterForm::fillGrid() {
  const auto rows = baehap.visible();
  grid1->setColumnCount(2);
  grid1->setHorizontalHeaderLabels({QStringLiteral("배합코드"), QStringLiteral("배합명")});
  grid1->setRowCount(int(rows.size()));
  for (int i = 0; i < int(rows.size()); ++i) {
    grid1->setItem(i, 0, new QTableWidgetItem(baehap.text(rows[i], QStringLiteral("d14_code"))));
    grid1->setItem(i, 1, new QTableWidgetItem(baehap.text(rows[i], QStringLiteral("d14_name"))));
  }
}
