// Laying out and drawing a 500-row master list to PDF, and the raw text form,
// with the raw text's share of the PDF's time.
#include <QApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <unistd.h>
#include <map>
#include <string>

#include "app/print/layout_folder.h"
#include "app/print/painter_output.h"
#include "app/print/text_output.h"

namespace {

// Numbers start at 1, so 500 rows run from code 100001 to 100500 and the amount reaches 500,000.
std::vector<QVariantMap> customers(int n) {
  std::vector<QVariantMap> rows;
  for (int i = 1; i <= n; ++i)
    rows.push_back({{"D11_CODE", QString::number(100000 + i)}, {"D11_CNAME", QStringLiteral("거래처 %1 건설(주)").arg(i)},
                    {"D11_NAME", QStringLiteral("홍길동")}, {"D11_CNO", "1234567890"}, {"D11_TEL", "044-123-4567"},
                    {"D11_여신액", i * 1000}, {"D11_SDATE", "2026.01.02"}});
  return rows;
}

// The folder is fixed at build time by a macro. A layout that does not load ends the program with
// its message, so the benchmarks never run on an empty one.
Layout gerLayout() {
  LayoutError e;
  auto l = LayoutFolder::at(QStringLiteral(CHULHA_PRINT_FOLDER)).load(QStringLiteral("GER"), &e);
  if (!l) qFatal("%s", qUtf8Printable(e.message()));
  return *l;
}

// Each round plans the pages and draws them, writing over the same file. Loading the layout and
// making the rows stay outside the time.
void BM_MasterList500ToPdf(benchmark::State& state) {
  const Layout l = gerLayout();
  const PrintData data = PrintData::ofRows(customers(500));
  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("ger.pdf"));
  for (auto _ : state) {
    QString error;
    if (!painteroutput::toPdf(planLayout(l, data), pdf, &error)) state.SkipWithError(qPrintable(error));
  }
}
BENCHMARK(BM_MasterList500ToPdf)->Unit(benchmark::kMillisecond);

// Planning alone, to show how much of the PDF time it takes.
void BM_MasterList500Plan(benchmark::State& state) {
  const Layout l = gerLayout();
  const PrintData data = PrintData::ofRows(customers(500));
  for (auto _ : state) benchmark::DoNotOptimize(planLayout(l, data));
}
BENCHMARK(BM_MasterList500Plan)->Unit(benchmark::kMillisecond);

// The plan is made once before the loop, so this times only the rendering. The printed ratio thus
// sets rendering alone against planning plus drawing.
void BM_MasterList500RawText(benchmark::State& state) {
  const Layout l = gerLayout();
  const PagePlan plan = planLayout(l, PrintData::ofRows(customers(500)));
  for (auto _ : state) benchmark::DoNotOptimize(textoutput::renderCp949(l, plan));
}
BENCHMARK(BM_MasterList500RawText)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The console report, then the raw text's time as a share of the PDF's: the
// raw form of a list must stay well under half of what drawing it costs.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  // Colour is used only when the output is a terminal, so a redirected report holds no colour
  // codes.
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_Defaults : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    // A later run under the same name replaces the earlier time.
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    // Both names must match the registered benchmarks exactly. If a filter leaves one out, no
    // ratio is printed. Both times are in milliseconds, so 12 against 60 prints 0.20.
    const auto raw = times_.find("BM_MasterList500RawText"), pdf = times_.find("BM_MasterList500ToPdf");
    if (raw != times_.end() && pdf != times_.end() && pdf->second > 0)
      std::printf("500-row list: raw text / PDF = %.2f\n", raw->second / pdf->second);
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  // Must be set before QApplication is made, which picks its platform then. It lets the benchmark
  // run without a display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
