/*
 * Checks the loading state's helpers and its screen. Weight gives each resource a fixed share
 * according to the first weighted class it is. Progress turns a pending list and a cursor into a
 * fraction of the summed weights. LoadOrWarn loads one resource and turns a failure or an
 * exception into a console warning. Attaching the state builds the loading windows, and detaching
 * removes them. Make and MakeAll build one resource of each Kind, so the tables can name resources
 * by Kind, and the screen test needs the colour images made before the state attaches.
 */
#include "game/states/loadingstate.h"

#include "game/gui/uiutil.h"
#include "game/res/animationresource.h"
#include "game/res/imagesetresource.h"
#include "game/res/layoutresource.h"
#include "game/res/soundbankresource.h"
#include "support/fakeconsole.h"

#include <CEGUI/CEGUI.h>

#include <gtest/gtest.h>
#include <string>

namespace
{
/// A resource of a class without a weight of its own.
class PlainResource : public F::Resource::ResourceHandle
{
protected:
  // Reports itself loaded without reading anything, so it can be weighed and loaded with no file
  // present.
  int OnLoad() override { return StateLoaded; }
  void OnUnload() override {}
};

/// Derives from a weighted class: takes that class's weight.
class BigLayoutResource : public LayoutResource
{
};

// Each name selects one resource class in Make; failure messages print it as its number.
enum Kind
{
  Imageset,
  Animation,
  Layout,
  SoundBank,
  Plain,
  DerivedLayout
};

// Plain, and any value the switch does not name, falls through to the final return, so every call
// yields a resource.
F::Ptr<F::Resource::ResourceHandle> Make(Kind kind)
{
  switch (kind)
  {
  case Imageset: return F::Ptr<F::Resource::ResourceHandle>(new ImagesetResource);
  case Animation: return F::Ptr<F::Resource::ResourceHandle>(new AnimationResource);
  case Layout: return F::Ptr<F::Resource::ResourceHandle>(new LayoutResource);
  case SoundBank: return F::Ptr<F::Resource::ResourceHandle>(new SoundBankResource);
  case DerivedLayout: return F::Ptr<F::Resource::ResourceHandle>(new BigLayoutResource);
  case Plain: break;
  }
  return F::Ptr<F::Resource::ResourceHandle>(new PlainResource);
}

// Appends in the order given, and the cursor in Progress indexes this order.
LoadingState::Pending MakeAll(std::initializer_list<Kind> kinds)
{
  LoadingState::Pending pending;
  for (Kind kind : kinds)
    pending.Append(Make(kind));
  return pending;
}

// DerivedLayout expects Layout's 0.76, so a subclass takes its base's weight; Plain expects 0.09,
// the weight of a resource of no weighted class.
TEST(LoadingState, WeighsEachResourceByTheFirstWeightedClassItIs)
{
  const struct
  {
    Kind kind;
    float weight;
  } cases[] = {{Imageset, 0.01f}, {Animation, 0.22f}, {Layout, 0.76f},
               {SoundBank, 0.02f}, {Plain, 0.09f},    {DerivedLayout, 0.76f}};
  for (const auto& c : cases)
    EXPECT_FLOAT_EQ(LoadingState::Weight(*Make(c.kind)), c.weight) << "kind " << c.kind;
}

// Worked numbers: Imageset and Layout sum to 0.77, so cursor 0 counts only 0.01, and cursor 1
// counts both for 0.77 / 0.77 = 1. The four kinds sum to 1.01, and cursor 2 counts 0.01 + 0.22 +
// 0.76 = 0.99. An empty list gives 1.0 instead of dividing by a zero sum, and a cursor past the
// end still gives 1.0.
TEST(LoadingState, ProgressIsTheWeightedShareUpToAndWithTheResourceAtTheCursor)
{
  const struct
  {
    std::initializer_list<Kind> pending;
    int cursor;
    float progress;
  } cases[] = {
    {{}, 0, 1.0f},
    {{Imageset, Layout}, 0, 0.01f / 0.77f},
    {{Imageset, Layout}, 1, 1.0f},
    // The frame that leaves for the menu still shows a full bar.
    {{Imageset, Layout}, 2, 1.0f},
    {{Imageset, Animation, Layout, SoundBank}, 0, 0.01f / 1.01f},
    {{Imageset, Animation, Layout, SoundBank}, 1, 0.23f / 1.01f},
    {{Imageset, Animation, Layout, SoundBank}, 2, 0.99f / 1.01f},
    {{Imageset, Animation, Layout, SoundBank}, 3, 1.0f},
    {{Plain, Plain, Plain}, 1, 2.0f / 3.0f},
  };
  // The tolerance absorbs float rounding from summing the weights in a different order than the
  // table's literals.
  for (const auto& c : cases)
    EXPECT_NEAR(LoadingState::Progress(MakeAll(c.pending), c.cursor), c.progress, 1e-6f)
      << c.pending.size() << " pending, cursor " << c.cursor;
}
/// A data file that reads as the given outcome.
class OutcomeResource : public F::Resource::ResourceHandle
{
public:
  enum Outcome
  {
    Loads,
    Fails,
    Throws
  };
  // A fixed id lets the test match the warning text, which quotes the id.
  explicit OutcomeResource(Outcome outcome) : outcome(outcome) { this->SetId(F::UniqString("layout:outcome")); }

protected:
  // Throws raises a CEGUI file exception, so LoadOrWarn's catch path is exercised; its message
  // "damaged file" must reappear in the warning.
  int OnLoad() override
  {
    if (this->outcome == Throws)
      CEGUI_THROW(CEGUI::FileIOException("damaged file"));
    return this->outcome == Loads ? StateLoaded : StateFailed;
  }
  void OnUnload() override {}

private:
  Outcome outcome;
};

TEST(LoadingState, AResourceThatFailsToLoadIsAWarningAndLoadingGoesOn)
{
  const struct
  {
    OutcomeResource::Outcome outcome;
    bool loaded;
    const char* warning;
  } cases[] = {
    {OutcomeResource::Loads, true, nullptr},
    {OutcomeResource::Fails, false, "could not be loaded; the game goes on without it"},
    {OutcomeResource::Throws, false, "could not be read: damaged file"},
  };
  for (const auto& c : cases)
  {
    // A fresh console for each case means seen holds only the lines written by this case's load.
    TestSupport::FakeConsole console;
    F::Ptr<OutcomeResource> resource(new OutcomeResource(c.outcome));
    LoadingState::LoadOrWarn(*resource);
    EXPECT_EQ(resource->IsLoaded(), c.loaded) << c.outcome;
    if (c.warning == nullptr)
      EXPECT_TRUE(console.seen.empty()) << c.outcome;
    else
    {
      ASSERT_EQ(console.seen.size(), 1u) << c.outcome;
      // Matched with find, so the warning may carry more text, but the "warning:" prefix, the
      // quoted id and the case's reason must appear together.
      EXPECT_NE(console.seen[0].find(std::string("warning:The resource 'layout:outcome' ") + c.warning),
                std::string::npos)
        << console.seen[0];
    }
  }
}
// The loading screen is the game's from its first picture: the menus' blue backdrop, and a bar of
// the work areas' paper in a darker blue edge filling with motorway blue, not grey on black.
TEST(LoadingState, TheScreenWearsTheGamesLook)
{
  // The application makes the colour images before any state.
  UiUtil::GetColormap();
  LoadingState state;
  state.OnAttach();
  // Reads a named window's Image property as a std::string so it can be compared with literals.
  const auto image = [](const char* window) { return std::string(UiUtil::FindWindow(window)->getProperty("Image").c_str()); };
  EXPECT_EQ("TramixLook/Backdrop", std::string(UiUtil::FindWindow("loading_root")->getType().c_str()));
  EXPECT_EQ("colormap/motorway_edge", image("loading_root_bar"));
  EXPECT_EQ("colormap/paper", image("loading_root_bar_fill"));
  EXPECT_EQ("colormap/motorway_blue", image("loading_root_bar_fill_progress"));
  state.OnDetach();
  // Detaching must leave no loading window behind.
  EXPECT_FALSE(UiUtil::WindowExists("loading_root"));
}
} // namespace
