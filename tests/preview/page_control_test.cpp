/*
 * Records drawings as page files through a preview job, shows them in a metafile control and
 * judges the control by the pixels captured from its window. `record` and `show` are the two
 * halves of that path, and most tests chain them. Message boxes are counted as well, because an
 * unreadable page is reported in a box when the control ends.
 */
#include "preview/page_control.h"

#include "preview/metafiles.h"
#include "tests/preview/preview_fixture.h"
#include "tests/support/canvas.h"
#include "tests/support/scratch_folder.h"

namespace voltarix::test {
namespace {

using testing::ElementsAre;
using testing::Optional;

class PageControl : public PreviewFixture {
 protected:
  void SetUp() override { job.CloseWnd(); }

  // Each call adds a page to the same job and returns the newest file name, so a test can record
  // one drawing after another.
  std::string record(const std::function<void()>& draw) {
    job.StartPage();
    draw();
    job.EndPage();
    return job.aMeta.back();
  }

  /// A control of 200 x 200 pixels that shows as many printer pixels.
  TMetaFile& show(const std::string& file) {
    TMetaFile& page = TMetaFile::New(owner, {.cMetaFile = file, .page = {200, 200}});
    page.nPixelWidth = page.nPixelHeight = 200;
    owner.Show();
    return page;
  }

  TPrinter job{kDocument, {.lPreview = true}};
  TWindow owner{{.bounds = RECT{0, 0, 400, 400}}};
};

// The origin is subtracted from the recorded place: a rectangle from row 6020 and column 4030
// appears at 20, 30 once the origin is 6000 down and 4000 across.
TEST_F(PageControl, ShowsAnyDrawingWhereItWasRecordedHoweverLittleOfThePaperItCovers) {
  put_file("DOT.BMP", bitmap_file_of({"#"}));
  const TBrush black(kBlack);
  const struct {
    const char* name;
    std::function<void()> draw;
    Area ink;
  } cases[] = {
      {"a rectangle",
       [&] {
         job.FillRect({6020, 4030, 6070, 4190}, black);
       },
       {20, 30, 70, 190}},
      {"one dot",
       [&] {
         job.FillRect({6020, 4030, 6021, 4031}, black);
       },
       {20, 30, 21, 31}},
      {"a level line", [&] { job.Line(6050, 4010, 6050, 4150); }, {50, 10, 51, 150}},
      {"an upright line", [&] { job.Line(6010, 4050, 6150, 4050); }, {10, 50, 150, 51}},
      {"an image",
       [&] {
         job.SayImage(6040, 4060, "DOT.BMP", {80, 50});
       },
       {40, 60, 90, 140}},
  };
  // The control starts on an empty page, which must come out white over its whole area. It is then
  // reused for each case, so remains of an earlier drawing would widen the bounds.
  TMetaFile& page = show(record([] {}));
  page.nXOrig = 4000;
  page.nYOrig = 6000;
  EXPECT_EQ(capture(page.hWnd).count(kWhite), 200 * 200);
  for (const auto& [name, draw, ink] : cases) {
    page.SetFile(record(draw));
    page.Refresh(false);
    EXPECT_THAT(bounds_of(kBlack, capture(page.hWnd)), Optional(ink)) << name;
  }
  // The count means something only after End, which is when a page that could not be read would be
  // reported.
  page.End();
  EXPECT_EQ(boxes.count(), 0U);
}

TEST_F(PageControl, ShowsNothingOfWhatLiesBeyondTheCoordinatesOfAPageFile) {
  // Coordinates in a page file have 16 bits. Cut down to them, 65536 + 20 would turn into 20 and
  // bring the red square into view.
  constexpr double kWrap = 0x10000;
  TMetaFile& page = show(record([&] {
    job.FillRect({kWrap + 20, 20, kWrap + 60, 60}, TBrush(kRed));
    job.Say(20, 20 - kWrap, "sinistra", courier_for(job));
    SETPROW(kWrap);
    PRINTTXT({"sotto"}, {.nCol = -4, .oPrn = job, .oFont = courier_for(job)});
  }));
  EXPECT_EQ(capture(page.hWnd).count(kWhite), 200 * 200);
}

TEST_F(PageControl, ScalesEachDirectionByItself) {
  TMetaFile& page = show(record([&] { job.FillRect({400, 300, 800, 500}, TBrush(kRed)); }));
  // Across, 200 pixels show 1000, so the left edge lands at (300 - 100) / 5 = 40. Down, 100 show
  // 2000, so the top lands at 400 / 20 = 20.
  page.viewport() = {.nPixelWidth = 200, .nPixelHeight = 100, .nWidth = 1000, .nHeight = 2000, .nXOrig = 100};
  EXPECT_THAT(bounds_of(kRed, capture(page.hWnd)), Optional(Area{20, 40, 40, 80}));
}

TEST_F(PageControl, ShowsAnUnreadablePageAsWhiteAndReportsItOnLeaving) {
  const std::string readable = record([&] { job.FillRect({0, 0, 200, 200}, TBrush(kRed)); });
  // The text is longer than a metafile header, so it has to be refused for its content and not for
  // its length.
  put_file("TEXT.WMF", "Questo non e' un metafile, ma e' lungo abbastanza per sembrarlo.");
  EXPECT_FALSE(WMF2EMF("TEXT.WMF"));
  TMetaFile& page = show(readable);
  EXPECT_EQ(capture(page.hWnd).count(kRed), 200 * 200);

  page.SetFile("MISSING.WMF");
  page.Refresh(false);
  EXPECT_EQ(capture(page.hWnd).count(kWhite), 200 * 200);
  EXPECT_EQ(boxes.count(), 0U);

  // The failure is remembered: a readable file set afterwards does not take the report back, and
  // the second End does not repeat it.
  page.SetFile(readable);
  page.End();
  page.End();
  EXPECT_THAT(boxes.texts(), ElementsAre("Metafile non valido."));
}

TEST_F(PageControl, AMetafileDeletedByHandleIsGoneWithoutAWord) {
  // `release` passes the handle to the test, which leaves DELETENHMETAFILE to free it.
  // GetEnhMetaFileHeader then tells a live handle from a deleted one by a size other than 0.
  HENHMETAFILE page = WMF2EMF(record([] {})).release();
  ASSERT_NE(GetEnhMetaFileHeader(page, 0, nullptr), 0U);
  DELETENHMETAFILE(page);
  EXPECT_EQ(GetEnhMetaFileHeader(page, 0, nullptr), 0U);
  DELETENHMETAFILE(nullptr);
  EXPECT_EQ(boxes.count(), 0U);
}

}  // namespace
}  // namespace voltarix::test
