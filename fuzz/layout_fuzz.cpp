// Feeds arbitrary bytes to the layout loader as a layout file; whatever it
// loads is laid over a small ticket record and three list rows and drawn by
// both renderers: the fixed-width text form and the painter (a PDF in memory).
// A loaded layout must always render; anything else must be refused with a
// message.
#include <QBuffer>
#include <QDate>
#include <QGuiApplication>
#include <QPdfWriter>
#include <cstddef>
#include <cstdint>

#include "app/print/layout.h"
#include "app/print/page_plan.h"
#include "app/print/painter_output.h"
#include "app/print/text_output.h"

namespace {

PrintData sample() {
  PrintData d = PrintData::ofRecord({{"CONO", 1234},
                                     {"SAHO", QStringLiteral("한빛건설(주)")},
                                     {"HYUN", QStringLiteral("세종 한빛아파트 101동")},
                                     {"LUBE", 6.0},
                                     {"SODATE", QDate(2026, 12, 21)},
                                     {"SOTIME", "1330"}});
  d.rows = {{{"D11_CODE", "100001"}, {"D11_CNAME", QStringLiteral("대한건설")}, {"D11_여신액", 50000000}},
            {{"D11_CODE", "200001"}, {"D11_CNAME", QStringLiteral("세종시청")}, {"D11_여신액", 0}},
            {{"D11_CODE", "200002"}, {"D11_CNAME", QString(300, QChar(u'가'))}, {"D11_여신액", -1.5}}};
  d.side["hoching"] = {{"출하자", QStringLiteral("김출하")}};
  return d;
}

}  // namespace

// The platform's font configuration keeps what it looked up (the fonts a
// layout names) for the life of the process; that is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "layout_fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication app(argc, argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > size_t(layoutlimits::kMaxFileBytes)) return 0;  // the loader's file limit
  LayoutError e;
  const auto layout =
      layoutfile::parse(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)), QStringLiteral("fuzz.json"), &e);
  if (!layout) {
    if (!e.message().startsWith(QStringLiteral("fuzz.json: ")) || e.problem.isEmpty()) __builtin_trap();
    return 0;
  }
  static const PrintData d = sample();
  const PagePlan plan = planLayout(*layout, d);
  QString why;
  if (!textoutput::renderCp949(*layout, plan, &why)) __builtin_trap();
  QBuffer out;
  out.open(QIODevice::WriteOnly);
  QPdfWriter pdf(&out);
  painteroutput::preparePage(pdf, plan);
  if (!painteroutput::draw(pdf, plan, &why)) __builtin_trap();
  return 0;
}
