// The image button's alpha hit test, its click sound, and the captioned button's colours.
#include "game/gui/alphahitbutton.h"

#include "framework/audio/audiodevice.h"
#include "framework/audio/audiotestfiles.h"
#include "game/gui/captionedbutton.h"
#include "support/guienvironment.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using CEGUI::AlphaHitButton;
using CEGUI::CaptionedButton;
using TestSupport::GuiEnvironment;

// The alpha byte is the top byte, and only values above 0x20 count as a hit. Coordinates are
// truncated to index y*width+x: (1.0,1.5) reads index 5, which is 0x80 (hit), and (2.5,1.5) reads
// index 6, which is 0x1F (miss).
TEST(AlphaHitButton, APixelIsHitAboveTheThresholdAndNothingOutsideTheCopiedImage)
{
  // A 4 x 2 image, row by row; the alpha byte is the top one.
  const std::vector<std::uint32_t> pixels = {0x20FFFFFF, 0x21000000, 0xFF102030, 0x00FFFFFF,
                                             0x01000000, 0x80000000, 0x1F000000, 0xFF000000};
  struct Case
  {
    float x, y;
    bool hit;
  };
  const Case cases[] = {
    {0.5f, 0.5f, false}, // 0x20 lets the mouse through
    {1.9f, 0.0f, true},  // 0x21 is hit; positions are truncated
    {2.0f, 0.99f, true}, {3.0f, 0.0f, false}, {0.0f, 1.0f, false}, {1.0f, 1.5f, true},
    {2.5f, 1.5f, false}, {3.5f, 1.5f, true},
    // A window larger than its copy (or resized since): beyond the image nothing is hit,
    // never a pixel of the next row or past the buffer.
    {4.0f, 0.0f, false}, {4.5f, 1.0f, false}, {0.0f, 2.0f, false}, {-0.5f, 0.0f, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.hit, AlphaHitButton::IsOpaqueAt(pixels.data(), pixels.size(), 4.0f, 2.0f, CEGUI::Vector2f(c.x, c.y)))
        << c.x << "," << c.y;
  // Index 7 (3,1) is opaque but lies beyond a count of 6, so it is not hit.
  EXPECT_FALSE(AlphaHitButton::IsOpaqueAt(pixels.data(), 6, 4.0f, 2.0f, CEGUI::Vector2f(3.0f, 1.0f)))
      << "a buffer shorter than the image reads nothing beyond its end";
}

// A copy is consistent only when no pixel outside the window's area is above 0x20. If the window
// fills the texture, there is nothing outside to check. A part-pixel of a 2.5-wide window puts
// pixel (2,2) inside the window.
TEST(AlphaHitButton, ACopyWithPixelsBeyondTheWindowIsNotTheDrawnPicture)
{
  // A 4 x 4 surface texture of a 2 x 2 window: the button lies in the top-left corner.
  struct Case
  {
    int x, y;
    std::uint32_t pixel;
    float windowSide;
    bool consistent;
  };
  const Case cases[] = {
    {0, 0, 0xFF000000, 2, true},  {1, 1, 0xFF000000, 2, true}, {2, 0, 0x20FFFFFF, 2, true},
    {2, 0, 0x21000000, 2, false}, {0, 2, 0xFF000000, 2, false}, {3, 3, 0x80000000, 2, false},
    {3, 3, 0xFF000000, 4, true},  // the window fills the texture: nothing to check against
    {2, 2, 0xFF000000, 2.5f, true},  // a part-pixel of the window counts as the window's
  };
  for (const Case& c : cases)
  {
    // Each case starts from a fully transparent texture and sets a single pixel.
    std::vector<std::uint32_t> pixels(16, 0);
    // Row-major indexing over a texture that is 4 pixels wide.
    pixels[static_cast<size_t>(c.y * 4 + c.x)] = c.pixel;
    EXPECT_EQ(c.consistent, AlphaHitButton::CopyIsConsistent(pixels.data(), CEGUI::Sizef(4, 4),
                                                              CEGUI::Sizef(c.windowSide, c.windowSide)))
        << c.x << "," << c.y << " in " << c.windowSide;
  }
}

// Each test gets a fresh root window. Teardown detaches it, destroys it and empties the dead pool,
// so the windows that die with it are gone before the next test creates windows with the same
// names.
class ButtonTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root = CEGUI::WindowManager::getSingleton().createWindow("DefaultWindow", "buttons_root");
    GuiEnvironment::Context().setRootWindow(root);
  }
  void TearDown() override
  {
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
  }
  /// A button as a layout builds it: its caption child named after it, then the end of its
  /// initialisation.
  template <class T>
  T* Create(const char* type, const char* name, bool withCaption)
  {
    auto& windows = CEGUI::WindowManager::getSingleton();
    // The cast relies on the type string naming a window of class T.
    auto* button = static_cast<T*>(windows.createWindow(type, name));
    // The absolute area 100..260 by 100..140 is the rectangle that the hit and mouse positions
    // below rely on.
    button->setArea(CEGUI::URect(cegui_absdim(100), cegui_absdim(100), cegui_absdim(260), cegui_absdim(140)));
    root->addChild(button);
    if (withCaption)
    {
      CEGUI::Window* caption = windows.createWindow("TramixLook/ShadowText", CEGUI::String(name) + "_caption");
      caption->setArea(CEGUI::URect(cegui_reldim(0), cegui_reldim(0), cegui_reldim(1), cegui_reldim(1)));
      // The u8 literal is cast to utf8, so CEGUI decodes the umlaut as UTF-8.
      caption->setText(CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(u8"Übernehmen")));
      button->addChild(caption);
    }
    // Initialisation ends only after the caption is a child, as a loaded layout would do it.
    button->endInitialisation();
    return button;
  }
  void MoveTo(float x, float y) { GuiEnvironment::Context().injectMousePosition(x, y); }
  CEGUI::Window* root = nullptr;
};

// With no pixels copied yet, the whole rectangle counts: (259,139) hits and (261,120) lies past
// the right edge at 260. Allowing disabled windows in isHit still hits neither a disabled button
// nor one under a disabled root.
TEST_F(ButtonTest, BeforeTheFirstCopyTheWholeRectangleIsHitButNeverWhenDisabled)
{
  auto* button = Create<AlphaHitButton>("TramixLook/AlphaHitButton", "image_btn", false);
  EXPECT_TRUE(button->Pixels().empty());
  EXPECT_TRUE(button->isHit(CEGUI::Vector2f(101, 101)));
  EXPECT_TRUE(button->isHit(CEGUI::Vector2f(259, 139)));
  EXPECT_FALSE(button->isHit(CEGUI::Vector2f(261, 120)));
  button->setEnabled(false);
  EXPECT_FALSE(button->isHit(CEGUI::Vector2f(150, 120), true)) << "disabled is never hit, even when allowed";
  button->setEnabled(true);
  root->setEnabled(false);
  EXPECT_FALSE(button->isHit(CEGUI::Vector2f(150, 120), true)) << "nor under a disabled ancestor";
}

// Colours are the caption's TextColor and ShadowColor properties after each step. Pushed has no
// colours of its own, so it shows the Normal ones.
TEST_F(ButtonTest, TheCaptionTakesTheColoursOfTheStateAndAStateWithoutColoursShowsTheNormalOnes)
{
  auto* button = Create<CaptionedButton>("TramixLook/CaptionedButton", "ok_btn", true);
  CEGUI::Window* caption = button->getChild("ok_btn_caption");
  struct Case
  {
    const char* step;
    const char* state;
    const char* text;
    const char* shadow;
  };
  // The look defines Normal, Hover and Disabled; a press falls back to Normal.
  const Case cases[] = {
    {"start", "Normal", "FFFFFFFF", "B0000000"},  {"hover", "Hover", "FFFFF1C8", "FF0B2A4D"},
    {"press", "Pushed", "FFFFFFFF", "B0000000"},  {"release", "Hover", "FFFFF1C8", "FF0B2A4D"},
    {"leave", "Normal", "FFFFFFFF", "B0000000"},  {"disable", "Disabled", "99FFFFFF", "00000000"},
  };
  auto& context = GuiEnvironment::Context();
  // The mouse starts outside the button, so the first state is Normal.
  MoveTo(10, 10);
  for (const Case& c : cases)
  {
    const std::string step = c.step;
    if (step == "hover")
      MoveTo(150, 120);
    else if (step == "press")
      context.injectMouseButtonDown(CEGUI::LeftButton);
    else if (step == "release")
      context.injectMouseButtonUp(CEGUI::LeftButton);
    else if (step == "leave")
      MoveTo(10, 10);
    else if (step == "disable")
    {
      button->setEnabled(false);
      // UpdateCaption is called explicitly after disabling, before the colours are read.
      button->UpdateCaption();
    }
    EXPECT_STREQ(c.state, button->StateName()) << step;
    EXPECT_EQ(CEGUI::String(c.text), caption->getProperty("TextColor")) << step;
    EXPECT_EQ(CEGUI::String(c.shadow), caption->getProperty("ShadowColor")) << step;
  }
  EXPECT_FALSE(button->isHit(CEGUI::Vector2f(101, 101))) << "disabled";
  // Without a caption, the state is still tracked, and moving the mouse inside makes it Hover.
  auto* bare = Create<CaptionedButton>("TramixLook/CaptionedButton", "bare_btn", false);
  MoveTo(150, 120);
  EXPECT_STREQ("Hover", bare->StateName()) << "a button without a caption follows the mouse all the same";
}

/// A silent audio device with one sound bank whose looping cue "click" stays in the device's
/// effect list while it plays.
class ClickSoundTest : public ButtonTest
{
protected:
  // Builds a minimal audio setup in a temporary folder: global settings with an Effects category,
  // one wave, and a looping cue "click". The device is opened on loopback output and the bank is
  // loaded. Because the cue loops, each started click stays in the effect list, so counting
  // entries counts plays.
  void SetUp() override
  {
    ButtonTest::SetUp();
    folder.Write("audio/tramix5.xgs", "<GlobalSettings><Category name=\"Effects\"/></GlobalSettings>");
    folder.Write("audio/ui.xwb", R"(<WaveBank><Wave name="click" file="sounds/click.wav"/></WaveBank>)");
    folder.Write("audio/ui.xsb", R"(<SoundBank><Cue name="click" wave="click" category="Effects" loop="true"/></SoundBank>)");
    folder.Write("audio/sounds/click.wav", AudioTest::MakeWav(2, 44100, AudioTest::TwoTones(2000)));
    audio = F::Audio::AudioDevice::Create();
    audio->SetGlobalSettingsUri(F::Io::URI((folder / "audio/tramix5.xgs").c_str()));
    audio->SetOutput(F::Audio::AudioEngine::Output::Loopback);
    ASSERT_TRUE(audio->Open());
    ASSERT_TRUE(audio->LoadSoundBank(F::UniqString((folder / "audio/ui").c_str()), false));
  }
  void TearDown() override
  {
    audio->Close();
    audio.Clear();
    ButtonTest::TearDown();
  }
  // Clicks 5 px inside the button's top-left corner and then moves the mouse away. Returns how
  // many sound effects the click added.
  int Press(CEGUI::Window* button)
  {
    const int before = audio->GetSoundEffects().Size();
    const CEGUI::Rectf rect = button->getUnclippedOuterRect().get();
    MoveTo(rect.left() + 5, rect.top() + 5);
    GuiEnvironment::Context().injectMouseButtonDown(CEGUI::LeftButton);
    GuiEnvironment::Context().injectMouseButtonUp(CEGUI::LeftButton);
    MoveTo(0, 0);
    return audio->GetSoundEffects().Size() - before;
  }
  TestSupport::TempFolder folder;
  F::Ptr<F::Audio::AudioDevice> audio;
};

// The image button's look supplies the click, which plays once. An empty ClickSound plays nothing.
// A captioned button plays nothing even when its ClickSound is set to "click".
TEST_F(ClickSoundTest, APressPlaysTheLooksClickSoundOnceAndNeverForACaptionedButtonOrAnEmptyCue)
{
  auto* image = Create<AlphaHitButton>("TramixLook/AlphaHitButton", "image_btn", false);
  EXPECT_EQ(1, Press(image));
  image->setProperty("ClickSound", "");
  EXPECT_EQ(0, Press(image));
  auto* captioned = Create<CaptionedButton>("TramixLook/CaptionedButton", "captioned_btn", true);
  captioned->setProperty("ClickSound", "click");
  EXPECT_EQ(0, Press(captioned));
}
} // namespace
