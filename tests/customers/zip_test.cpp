// The postal-code table and its lookup: searches, the address of a picked
// row, confirmation only after a pick, the caller usable again however the
// lookup closes, and the import of a postal-code file.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

#include "app/core/text.h"
#include "masters/customers/ui/zip_code_dialog.h"
#include "masters/customers/zip_codes.h"
#include "tests/support/fixtures.h"
#include "tests/support/test_doubles.h"

namespace {

// Members are built in declaration order and each takes the one before it: folder, store, book.
// Reordering them would hand a constructor an object that does not exist yet. Checks here are
// EXPECT because gtest's ASSERT macros cannot be used in a constructor, so a failed open is
// reported and the test runs on.
struct ZipRig {
  ZipRig() {
    QString why;
    EXPECT_TRUE(local.open(&why)) << why.toStdString();
    EXPECT_TRUE(book.열기(&why)) << why.toStdString();
    // Two codes share each prefix, and one fifth field holds a literal percent sign, so the later
    // search for "%" must neither act as a wildcard nor find that field.
    EXPECT_TRUE(book.바꾸기({{"339-800", "세종특별자치시", "조치원읍", "신흥리", ""},
                             {"339-801", "세종특별자치시", "조치원읍", "원리", "1-100"},
                             {"135-080", "서울특별시", "강남구", "역삼1동", "100%"},
                             {"135-081", "서울특별시", "강남구", "역삼2동", ""}},
                            &why));
  }
  TempWorkFolder wf;
  LocalStore local{wf.folder()};
  우편번호부 book{local};
};

QStringList codesOf(const 우편번호찾기& z) {
  QStringList out;
  for (const auto& r : z.zip_disp()) out << r.zipcode;
  return out;
}

TEST(ZipLookup, SearchesAndTheAddressOfThePickedRow) {
  ZipRig rig;
  우편번호찾기 z(rig.book);
  QString why;
  ASSERT_TRUE(z.열기(&why)) << why.toStdString();
  EXPECT_TRUE(z.zip_disp().empty());  // the list starts empty
  EXPECT_FALSE(z.골랐음());
  z.Text6 = "  역삼 ";
  ASSERT_TRUE(z.동명검색(&why));
  EXPECT_EQ(codesOf(z), QStringList({"135-080", "135-081"}));
  z.Text6 = "%";
  ASSERT_TRUE(z.동명검색(&why));
  EXPECT_TRUE(z.zip_disp().empty());  // typed text is no pattern
  z.Text6 = "";
  ASSERT_TRUE(z.동명검색(&why));
  EXPECT_TRUE(z.zip_disp().empty());
  ASSERT_TRUE(z.코드검색(&why));  // the untouched code box "   -   " lists every code
  EXPECT_EQ(z.zip_disp().size(), 4u);
  // The blanks are digits not typed yet, so this is a prefix search: "339-" keeps the two 339
  // codes and drops both 135 codes.
  z.Text1 = "339-   ";
  ASSERT_TRUE(z.코드검색(&why));
  EXPECT_EQ(codesOf(z), QStringList({"339-800", "339-801"}));
  z.행변경(0);
  EXPECT_TRUE(z.골랐음());
  EXPECT_EQ(z.우편번호, "339-800");
  EXPECT_EQ(z.확인주소(), "세종특별자치시 조치원읍 신흥리");  // no land-parcel range: ends with the district
  z.행변경(1);
  EXPECT_EQ(z.Text2, "세종특별자치시 조치원읍 원리 1-100");
  EXPECT_EQ(z.동면, "원리");
}

TEST(ZipLookup, TheCallerWaitsAndIsUsableAgainHoweverTheLookupCloses) {
  ZipRig rig;
  ScriptedDialogs dialogs;
  for (int way = 0; way < 3; ++way) {
    QWidget caller;
    caller.show();
    QString address = "그대로", post = "그대로";
    // The callback writes to locals of this pass by reference, so the dialog must be gone before
    // the pass ends.
    auto* dlg = new ZipCodeDialog(rig.book, dialogs, {&caller, [&](const QString& a, const QString& p) {
                                                        address = a;
                                                        post = p;
                                                      }});
    // Becomes null when the dialog is destroyed, so its end can be checked without touching the
    // raw pointer.
    QPointer<ZipCodeDialog> alive(dlg);
    dlg->start();
    EXPECT_FALSE(caller.isEnabled());
    auto* ok = dlg->findChild<QPushButton*>("확인");
    EXPECT_FALSE(ok->isEnabled());  // "확 인" before a pick would blank the caller's boxes
    if (way == 0) {
      dlg->findChild<QLineEdit*>("Text6")->setText("신흥");
      dlg->findChild<QPushButton*>("동명검색")->click();
      dlg->list()->setCurrentIndex(dlg->list()->model()->index(0, 0));
      ASSERT_TRUE(ok->isEnabled());
      ok->click();
    } else if (way == 1) {
      dlg->findChild<QPushButton*>("취소")->click();
    } else {
      dlg->close();  // the window's close box
    }
    // No event loop runs here, and a deferred delete happens only when its event is delivered, so
    // it is flushed by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(caller.isEnabled()) << way;
    EXPECT_TRUE(alive.isNull()) << way;
    EXPECT_EQ(address, way == 0 ? "세종특별자치시 조치원읍 신흥리" : "그대로") << way;
    EXPECT_EQ(post, way == 0 ? "339-800" : "그대로") << way;
  }
}

TEST(ZipImport, ReadsUtf8AndCp949FilesAndReportsBadLines) {
  const QString file =
      "우편번호\t시도\t시군구\t읍면동\t번지\n"
      "339800\t세종특별자치시\t조치원읍\t신흥리\t\n"
      "339-801|세종특별자치시|조치원읍|원리|1-100\n"
      "\n"
      "12-34,어딘가,어딘가,어딘가\n"
      "135-080,서울특별시,강남구,역삼1동\n";
  for (const QByteArray& bytes : {file.toUtf8(), text::toCp949(file)}) {
    std::vector<우편번호행> rows;
    QStringList problems;
    우편번호파일읽기(bytes, &rows, &problems);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].zipcode, "339-800");
    EXPECT_EQ(rows[1].bunji, "1-100");
    EXPECT_EQ(rows[2].dong, "역삼1동");
    EXPECT_EQ(rows[2].bunji, "");
    EXPECT_EQ(problems, QStringList({"5번째 줄: 우편번호 자료가 아닙니다"}));
  }
}

}  // namespace
