/*
 * Checks the GUI helpers against a running headless CEGUI: the markup tags they spell, scroll bar
 * setup, the colour map texture, pixel geometry worked out from unified areas, string-id lookup in
 * texts and window properties, widget registration, window lookup, font loading and the dialog
 * size. Windows and names live in the shared GUI singletons across tests, so each test that
 * creates windows destroys them before it returns. The font and dialog tests change global state;
 * the dialog test sets the display size back at its end.
 */
#include "game/gui/uiutil.h"

#include "support/guienvironment.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>
#include <string>

namespace
{
using TestSupport::GuiEnvironment;

// Turns the GUI string into a std::string so EXPECT_EQ compares the text rather than pointers, and
// prints it on failure.
std::string Str(const F::String& text) { return text.AsCharPtr(); }

TEST(UiUtil, MarkupTagsAreSpeltAsTheGuiLibraryReadsThem)
{
  struct Case
  {
    F::String made;
    const char* expected;
  };
  // Colours print as eight lowercase hex digits with leading zeros kept. A vertical alignment
  // index outside 0..3 (here 7) falls back to top. PaddingTag's two arguments set only top and
  // bottom, with left and right left at 0. IconMarkup wraps the sized image in a white colour tag
  // before it and a black one after it.
  const Case cases[] = {
    {UiUtil::FontTag("DefaultBold"), "[font='DefaultBold']"},
    {UiUtil::ColourTag(0xffd7d7d7), "[colour='ffd7d7d7']"},
    {UiUtil::ColourTag(0x0000000a), "[colour='0000000a']"},
    {UiUtil::ImageTag("buttons", "icon_urgent"), "[image='buttons/icon_urgent']"},
    {UiUtil::ImageSizeTag(16, 24), "[image-size='w:16 h:24']"},
    {UiUtil::VertAlignmentTag(0), "[vert-alignment='top']"},
    {UiUtil::VertAlignmentTag(1), "[vert-alignment='centre']"},
    {UiUtil::VertAlignmentTag(2), "[vert-alignment='bottom']"},
    {UiUtil::VertAlignmentTag(3), "[vert-alignment='stretch']"},
    {UiUtil::VertAlignmentTag(7), "[vert-alignment='top']"},
    {UiUtil::PaddingTag(10, -2), "[padding='l:0 t:10 r:0 b:-2']"},
    {UiUtil::WindowTag("50_check_0"), "[window='50_check_0']"},
    {UiUtil::ImageName("TramixLook", "MouseArrow"), "TramixLook/MouseArrow"},
    {UiUtil::IconMarkup("icon_tour2", 16),
     "[colour='ffffffff'][image-size='w:16 h:16'][image='buttons/icon_tour2'][colour='ff000000']"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, Str(c.made));
}

TEST(UiUtil, AnIconWithoutASizeTakesTheDefaultFontsLineHeight)
{
  // IconMarkup with size 0 must give the same markup as an explicit size equal to the default
  // font's line spacing, truncated to int in the same way.
  const int line = static_cast<int>(GuiEnvironment::Context().getDefaultFont()->getLineSpacing());
  // Without this guard a zero line height would make both calls agree even if a size of 0 were
  // passed straight through.
  ASSERT_GT(line, 0);
  EXPECT_EQ(Str(UiUtil::IconMarkup("icon_urgent", line)), Str(UiUtil::IconMarkup("icon_urgent", 0)));
}

TEST(UiUtil, ScrollBarModesAreFoundByTheirNames)
{
  const char* const names[] = {"Both", "Horizontal", "Vertical", "None"};
  // The mode values are the list indices: Both is 0 and None is 3, so reordering the enum or the
  // name table fails here.
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(i, UiUtil::ScrollBarModeFromString(names[i]));
}

/// A scroll bar needs a look with a thumb to take its sizes; this one draws nothing.
CEGUI::Scrollbar* MakeScrollbar(const char* name)
{
  // The static local runs the lambda only on the first call, so the look and the factory mappings
  // are registered once per process. Later calls only create windows.
  static const bool defined = [] {
    // A minimal look: the thumb track fills the whole bar, the thumb is 10 pixels high, and the
    // thumb and the two buttons carry the name suffixes the CEGUI scrollbar looks up its parts by.
    // Every imagery section is empty.
    CEGUI::WidgetLookManager::getSingleton().parseLookNFeelSpecificationFromString(
      "<Falagard version='7'>"
      "<WidgetLook name='Test/Thumb'><StateImagery name='Normal'/><StateImagery name='Hover'/>"
      "<StateImagery name='Pushed'/><StateImagery name='PushedOff'/><StateImagery name='Disabled'/></WidgetLook>"
      "<WidgetLook name='Test/Scrollbar'><Property name='VerticalScrollbar' value='true'/>"
      "<NamedArea name='ThumbTrackArea'><Area><Dim type='Width'><UnifiedDim scale='1' type='Width'/></Dim>"
      "<Dim type='Height'><UnifiedDim scale='1' type='Height'/></Dim></Area></NamedArea>"
      "<Child type='Test/Thumb' nameSuffix='__auto_thumb__'><Area><Dim type='Width'><UnifiedDim scale='1' type='Width'/></Dim>"
      "<Dim type='Height'><AbsoluteDim value='10'/></Dim></Area></Child>"
      "<Child type='CEGUI/PushButton' nameSuffix='__auto_incbtn__'/><Child type='CEGUI/PushButton' nameSuffix='__auto_decbtn__'/>"
      "<StateImagery name='Enabled'/><StateImagery name='Disabled'/></WidgetLook></Falagard>");
    auto& factories = CEGUI::WindowFactoryManager::getSingleton();
    // Maps the test look names to the stock window types and renderers so that createWindow can
    // build them.
    factories.addFalagardWindowMapping("Test/Thumb", "CEGUI/Thumb", "Test/Thumb", "Core/Button");
    factories.addFalagardWindowMapping("Test/Scrollbar", "CEGUI/Scrollbar", "Test/Scrollbar", "Core/Scrollbar");
    return true;
  }();
  (void)defined;
  // The caller owns the window and must destroy it through the WindowManager.
  return static_cast<CEGUI::Scrollbar*>(CEGUI::WindowManager::getSingleton().createWindow("Test/Scrollbar", name));
}

TEST(UiUtil, ScrollBarsShowWhenTheDocumentOutgrowsTheAreaAsTheModeAllows)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Scrollbar* vertical = MakeScrollbar("v");
  CEGUI::Scrollbar* horizontal = MakeScrollbar("h");
  struct Case
  {
    int mode;
    float areaWidth, areaHeight;
    bool forceVertical, forceHorizontal;
    bool vertical, horizontal;
    float verticalStep;
  };
  // The document is 300 wide and 400 high. A 100 x 200 area overflows both ways, so Both shows
  // both bars, while a 1000 x 5 area overflows only vertically. A force flag shows a bar without
  // overflow, but only in a direction the mode allows: Vertical with a forced horizontal bar still
  // hides it. The page size is the area height, and the step is a tenth of it (200 gives 20, 1000
  // gives 100), though a 5-high area gives 1 rather than 0.5.
  const Case cases[] = {
    {UiUtil::Both, 100, 200, false, false, true, true, 20},
    {UiUtil::Both, 1000, 5, false, false, true, false, 1},
    {UiUtil::Both, 1000, 1000, true, false, true, false, 100},
    {UiUtil::Vertical, 100, 200, false, true, true, false, 20},
    {UiUtil::Horizontal, 100, 200, true, false, false, true, 20},
    {UiUtil::None, 100, 200, true, true, false, false, 20},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", area " << c.areaWidth << "x" << c.areaHeight);
    // Resets the position so that a clamp in one case cannot carry into the next.
    vertical->setScrollPosition(0);
    // The area starts at 10,10, so only its size should matter, not where it sits.
    UiUtil::ConfigureScrollbars(vertical, c.mode, CEGUI::Rectf(10, 10, 10 + c.areaWidth, 10 + c.areaHeight),
                                c.forceVertical, c.forceHorizontal, 300, 400, horizontal);
    EXPECT_EQ(c.vertical, vertical->isVisible());
    EXPECT_EQ(c.horizontal, horizontal->isVisible());
    EXPECT_EQ(400, vertical->getDocumentSize());
    EXPECT_EQ(c.areaHeight, vertical->getPageSize());
    EXPECT_EQ(c.verticalStep, vertical->getStepSize());
    EXPECT_EQ(300, horizontal->getDocumentSize());
  }
  // The position is clamped to the new sizes.
  vertical->setScrollPosition(150);
  // A page of 300 in a document of 400 leaves 100 of travel, so 150 must come back as 100. A null
  // horizontal bar is accepted.
  UiUtil::ConfigureScrollbars(vertical, UiUtil::Both, CEGUI::Rectf(0, 0, 100, 300), false, false, 100, 400, nullptr);
  EXPECT_EQ(100, vertical->getScrollPosition());
  windows.destroyWindow(vertical);
  windows.destroyWindow(horizontal);
}

TEST(UiUtil, TheColourMapHoldsEveryNamedColourInsideItsCell)
{
  CEGUI::Texture* texture = UiUtil::GetColormap();
  ASSERT_NE(nullptr, texture);
  // A second call returns the same texture rather than making a new one.
  EXPECT_EQ(texture, UiUtil::GetColormap());
  EXPECT_EQ(CEGUI::Sizef(16, 16), texture->getSize());
  // Each colour is the 2 x 2 centre of its 4 x 4 cell, so that filtering never blends in a
  // neighbour.
  for (const char* name : {"black", "white", "gray", "light_gray", "dark_gray", "red", "green", "blue", "yellow",
                           "dark_yellow", "paper", "motorway_blue", "motorway_edge"})
  {
    const CEGUI::Image& image = CEGUI::ImageManager::getSingleton().get(CEGUI::String("colormap/") + name);
    EXPECT_EQ(CEGUI::Sizef(2, 2), image.getRenderedSize()) << name;
  }
  // The full_image entry spans the whole 16 x 16 texture, unlike the 2 x 2 colour entries.
  EXPECT_EQ(CEGUI::Sizef(16, 16), CEGUI::ImageManager::getSingleton().get("colormap/full_image").getRenderedSize());
}

TEST(UiUtil, PixelGeometryFollowsTheUnifiedAreasFromTheRoot)
{
  auto& windows = CEGUI::WindowManager::getSingleton();
  CEGUI::Window* outer = windows.createWindow("DefaultWindow", "outer");
  // Against a 1280 x 800 root, outer runs from 0.25*1280+10 = 330 to 0.75*1280+10 = 970, so 640
  // wide, and from 20 to 800-20 = 780, so 760 high. Inner, inside outer, runs from 0.5*640 = 320
  // to 640 (320 wide) and from 0.5*760+5 = 385 to 760 (375 high).
  outer->setArea(CEGUI::URect(CEGUI::UDim(0.25f, 10), CEGUI::UDim(0, 20), CEGUI::UDim(0.75f, 10), CEGUI::UDim(1, -20)));
  CEGUI::Window* inner = windows.createWindow("DefaultWindow", "inner");
  inner->setArea(CEGUI::URect(CEGUI::UDim(0.5f, 0), CEGUI::UDim(0.5f, 5), CEGUI::UDim(1, 0), CEGUI::UDim(1, 0)));
  outer->addChild(inner);
  // The root size stands in for the top of the parent chain, since outer has no parent window.
  const UiUtil::Pixels root{1280, 800};
  const UiUtil::Pixels outerSize = UiUtil::GetPixelSize(outer, root);
  EXPECT_FLOAT_EQ(640, outerSize.x);
  EXPECT_FLOAT_EQ(760, outerSize.y);
  const UiUtil::Pixels innerSize = UiUtil::GetPixelSize(inner, root);
  EXPECT_FLOAT_EQ(320, innerSize.x);
  EXPECT_FLOAT_EQ(375, innerSize.y);
  const UiUtil::Pixels at = UiUtil::GetAbsolutePosition(inner, root);
  // The absolute position adds the offsets down the chain: x is 330 + 320 = 650 and y is 20 + 385
  // = 405.
  EXPECT_FLOAT_EQ(330 + 320, at.x);
  EXPECT_FLOAT_EQ(20 + 385, at.y);
  // A null window gives a zero size instead of failing.
  EXPECT_FLOAT_EQ(0, UiUtil::GetPixelSize(nullptr, root).x);
  windows.destroyWindow(outer);
}

TEST(UiUtil, StringIdReferencesBecomeLocalisedTexts)
{
  struct Case
  {
    const char* text;
    bool resolved;
    const char* output;
  };
  // Only the exact, case-sensitive prefix ID$ followed by a known id resolves. One {uc} or {lc}
  // modifier upper- or lower-cases the localised text, and two modifiers fail. On failure the
  // output keeps whatever it held, which the "unchanged" seed detects.
  const Case cases[] = {
    {"ID$Yes", true, "Ja"},
    {"ID${uc}MainMenuExit", true, "PROGRAMM BEENDEN"},
    {"ID${lc}MainMenuExit", true, "programm beenden"},
    {"ID${lc}{uc}Yes", false, "unchanged"},
    {"ID$", false, "unchanged"},
    {"ID$Unknown", false, "unchanged"},
    {"Yes", false, "unchanged"},
    {"id$Yes", false, "unchanged"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    // Seeded so that a failing lookup writing anything at all, even an empty string, shows up.
    F::String output("unchanged");
    EXPECT_EQ(c.resolved, UiUtil::ResolveStringId(c.text, output));
    EXPECT_EQ(c.output, Str(output));
  }
}

TEST(UiUtil, WindowTextsAndTooltipsNamingStringIdsAreReplaced)
{
  CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromString(
    "<?xml version='1.0'?><GUILayout version='4'><Window type='DefaultWindow' name='texts'>"
    "<Window type='TramixLook/Button' name='a'><Property name='Text' value='ID$Yes'/>"
    "<Property name='TooltipText' value='ID${uc}MainMenuExit'/></Window>"
    "<Window type='TramixLook/Label' name='b'><Property name='Text' value='ID$Missing'/></Window>"
    "<Window type='TramixLook/Label' name='c'><Property name='Text' value='Yes'/></Window>"
    "</Window></GUILayout>");
  // Walks the live windows, replacing both Text and TooltipText. Unknown ids and plain texts stay
  // exactly as they were.
  UiUtil::ResolveStringIds();
  EXPECT_EQ("Ja", root->getChild("a")->getText());
  EXPECT_EQ("PROGRAMM BEENDEN", root->getChild("a")->getTooltipText());
  EXPECT_EQ("ID$Missing", root->getChild("b")->getText());
  EXPECT_EQ("Yes", root->getChild("c")->getText());
  CEGUI::WindowManager::getSingleton().destroyWindow(root);
}

// A GUI started again finds the game's widgets already known: registering them once more keeps
// them and the windows made from them.
TEST(UiUtil, RegisteringTheWidgetsAgainKeepsThem)
{
  EXPECT_NO_THROW(UiUtil::RegisterWidgets());
  CEGUI::Window* grid = CEGUI::WindowManager::getSingleton().createWindow("TramixLook/GridView", "registered_grid");
  // The renderer name shows that the registration made at start-up still maps the widget type
  // after the second call.
  EXPECT_EQ(CEGUI::String("Falagard/GridView"), grid->getWindowRendererName());
  CEGUI::WindowManager::getSingleton().destroyWindow(grid);
  // cleanDeadPool frees the destroyed window at once, so its name can be used again.
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
}

TEST(UiUtil, WindowsAreFoundByTheirNamesAnywhere)
{
  CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromFile("game.layout");
  for (const char* name : {"root", "menu_root", "panel_root", "screen_root", "dialog_root", "info_caption_header",
                           "info_caption_text", "info_button_ok", "info_button_yes", "info_button_no",
                           "info_caption_yes", "info_caption_no", "panel_hint", "panel_item_0", "panel_item_5", "null"})
  {
    EXPECT_TRUE(UiUtil::WindowExists(name)) << name;
    EXPECT_EQ(CEGUI::String(name), UiUtil::FindWindow(name)->getName());
  }
  EXPECT_FALSE(UiUtil::WindowExists("nowhere"));
  // An unknown name throws instead of returning null. Use WindowExists first where absence is
  // expected.
  EXPECT_THROW(UiUtil::FindWindow("nowhere"), CEGUI::UnknownObjectException);
  CEGUI::WindowManager::getSingleton().destroyWindow(root);
  CEGUI::WindowManager::getSingleton().cleanDeadPool();
  // The lookups see only live windows: once the layout is destroyed and the pool cleaned, its
  // names are gone.
  EXPECT_FALSE(UiUtil::WindowExists("menu_root"));
}

TEST(UiUtil, TheGamesFontsExistWithTheirLineSpacingAndAliases)
{
  for (const char* name : {"Default", "DefaultBold", "DefaultLarge", "DefaultLargeBold", "Mono"})
    EXPECT_TRUE(CEGUI::FontManager::getSingleton().isDefined(name)) << name;
  TestSupport::TempFolder folder;
  // LineSpacing multiplies the line spacing but leaves the font height alone. Pixmap fonts are not
  // loaded, and an alias gives the same metrics as its target.
  folder.Write("fonts.xml",
               "<FontDefinitions AntiAlias='true' AutoScaled='false'>"
               "<Font Name='Plain' Filename='DejaVuSans.ttf' Type='FreeType' Size='12'/>"
               "<Font Name='Spaced' Filename='DejaVuSans.ttf' Type='FreeType' Size='12' LineSpacing='1.5'/>"
               "<Font Name='Bitmap' Filename='x.png' Type='Pixmap'/>"
               "<Alias Name='Body' Target='Spaced'/>"
               "</FontDefinitions>");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((folder / "fonts.xml").c_str())));
  auto& manager = CEGUI::FontManager::getSingleton();
  const float plain = manager.get("Plain").getLineSpacing();
  EXPECT_NEAR(plain * 1.5f, manager.get("Spaced").getLineSpacing(), 0.01f);
  EXPECT_FLOAT_EQ(manager.get("Plain").getFontHeight(), manager.get("Spaced").getFontHeight());
  EXPECT_FALSE(manager.isDefined("Bitmap"));
  EXPECT_FLOAT_EQ(manager.get("Spaced").getLineSpacing(), manager.get("Body").getLineSpacing());

  // An alias naming a font that is not defined throws, so an alias must come after its target
  // font.
  folder.Write("alias.xml", "<FontDefinitions><Alias Name='Early' Target='Later'/></FontDefinitions>");
  EXPECT_THROW(UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((folder / "alias.xml").c_str()))),
               CEGUI::UnknownObjectException);
  // A file that cannot be read (a damaged archive) ends the start like the library's own files.
  EXPECT_THROW(UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((folder / "missing.xml").c_str()))),
               CEGUI::FileIOException);
}
} // namespace

namespace
{
TEST(UiUtil, TheStandardDialogSizeScalesWithTheScreenHeight)
{
  const struct
  {
    float width, height, dialogWidth, dialogHeight;
  } cases[] = {{1280, 800, 420, 400}, {1920, 1080, 567, 540}, {1024, 768, 403.2f, 384}, {800, 600, 315, 300}};
  for (const auto& c : cases)
  {
    TestSupport::GuiEnvironment::SetDisplaySize(c.width, c.height);
    const CEGUI::USize size = UiUtil::DialogSize();
    EXPECT_FLOAT_EQ(size.d_width.d_offset, c.dialogWidth) << c.height;
    EXPECT_FLOAT_EQ(size.d_height.d_offset, c.dialogHeight) << c.height;
    EXPECT_FLOAT_EQ(size.d_width.d_scale, 0.0f);
    EXPECT_FLOAT_EQ(size.d_height.d_scale, 0.0f);
  }
  // Puts back the display size the other tests expect.
  TestSupport::GuiEnvironment::SetDisplaySize(1280, 800);
}
} // namespace
