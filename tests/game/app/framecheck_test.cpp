// FrameCheck: a frame drawn in parts against the same frame drawn whole, and the log's lines.
#include "game/app/framecheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
/// A window of 8 x 4 pixels drawn in parts within one damaged rectangle.
class FrameCheckTest : public ::testing::Test
{
protected:
  static constexpr int Width = 8;
  static constexpr int Height = 4;

  void SetUp() override
  {
    this->damage.Reset(Width, Height);
    this->damage.Add(2, 1, 4, 2);
  }

  /// Two equal pictures of the window, then `byte` of the one drawn in parts changed.
  bool Frame(int byte, std::string& note)
  {
    this->check.Parts().assign(static_cast<size_t>(Width * Height * 4), 0x40);
    this->check.Whole().assign(static_cast<size_t>(Width * Height * 4), 0x40);
    if (byte >= 0)
      this->check.Parts()[static_cast<size_t>(byte)] = 0x41;
    return this->check.Compare(Width, Height, this->damage, note);
  }

  FrameCheck check;
  DamageRegion damage;
};

TEST_F(FrameCheckTest, APixelTheWindowShowsOtherwiseFailsTheFrameAndIsNamedFromTheTop)
{
  const struct
  {
    const char* what;
    int byte;
    bool same;
    const char* within;
  } cases[] = {
    {"the same", -1, true, ""},
    // OpenGL's first row is the window's bottom row.
    {"the blue of the bottom left pixel", 0, false, "{0,3,1,4}"},
    {"the red of the top right pixel", ((Height - 1) * Width + Width - 1) * 4 + 2, false, "{7,0,8,1}"},
    {"the green of a pixel in the second row", ((Height - 2) * Width + 5) * 4 + 1, false, "{5,1,6,2}"},
    {"only the alpha, which the window does not show", 3, true, ""},
  };
  for (const auto& c : cases)
  {
    std::string note;
    EXPECT_EQ(c.same, this->Frame(c.byte, note)) << c.what;
    if (c.same)
      EXPECT_EQ("", note) << c.what;
    else
      EXPECT_EQ(std::string("Frame check: a frame drawn in parts at 8x4 differs from it drawn whole in 1 pixel within ") +
                  c.within + "; damaged: {1,0,5,3}",
                note)
        << c.what;
  }
}

TEST_F(FrameCheckTest, TheReportCountsTheFramesOfEachSizeAndThoseThatDiffer)
{
  FrameCheck fresh;
  EXPECT_EQ(std::vector<std::string>{"Frame check: no frame was drawn in parts."}, fresh.Report());
  std::string note;
  this->Frame(-1, note);
  this->Frame(-1, note);
  EXPECT_EQ(std::vector<std::string>{"Frame check at 8x4: 2 frames drawn in parts, each the same as drawn whole."},
            this->check.Report());
  this->Frame(0, note);
  // Another size, whose pictures were not read in full, differs everywhere.
  this->check.Whole().clear();
  EXPECT_FALSE(this->check.Compare(2, 2, this->damage, note));
  EXPECT_NE(std::string::npos, note.find(" in 4 pixels within {0,0,2,2}")) << note;
  EXPECT_EQ((std::vector<std::string>{
              "Frame check at 2x2: 1 frame drawn in parts, 1 of them not the same as drawn whole.",
              "Frame check at 8x4: 3 frames drawn in parts, 1 of them not the same as drawn whole."}),
            this->check.Report());
}

TEST_F(FrameCheckTest, OnlyTheFirstFramesThatDifferAreNotedAllAreCounted)
{
  std::string note;
  for (int frame = 1; frame <= FrameCheck::MostNotes + 2; ++frame)
  {
    EXPECT_FALSE(this->Frame(0, note));
    EXPECT_EQ(frame <= FrameCheck::MostNotes, !note.empty()) << frame;
  }
  EXPECT_NE(std::string::npos, this->check.Report().front().find(std::to_string(FrameCheck::MostNotes + 2) + " of them"));
}
} // namespace
