// Clicks on the game's layouts, in each state of the game and at each screen size: a click on a
// window that only shows something (a picture, a box, a text) moves no window in the drawing
// order and leaves the keys where they were; a click on any other window leaves in front of it
// what the layout draws over it; a click on a window inside a box still reaches it.
#include "game/gui/comboboxex.h"
#include "game/gui/dialogwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiscaler.h"
#include "game/gui/uiutil.h"
#include "support/guienvironment.h"

#include <CEGUI/CEGUI.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

const char* const ScreenLayouts[] = {"screen00", "screen01", "screen10", "screen11", "screen20", "screen21", "screen22",
                                     "screen30", "screen31", "screen40", "screen41", "screen50", "screen51"};

// The windows the states switch; each state shows some of them and hides the others.
const char* const Switched[] = {"menu_bg",        "menu_root",     "menu_main",  "menu_newgame", "menu_loadsave",
                                "menu_options",   "menu_back",     "ingame_root", "dialog_root", "version_caption",
                                "00_screen",      "01_screen",     "10_screen",  "11_screen",    "20_screen",
                                "21_screen",      "22_screen",     "30_screen",  "31_screen",    "40_screen",
                                "41_screen",      "50_screen",     "51_screen"};

struct State
{
  std::string name;
  std::vector<std::string> shown;
  /// The window that has the keys when the clicks begin (empty: none in particular).
  std::string focus;
};

std::vector<State> States()
{
  std::vector<State> states = {
    {"main menu", {"menu_bg", "menu_root", "menu_main", "version_caption"}, ""},
    {"new game", {"menu_bg", "menu_root", "menu_newgame", "menu_back"}, "menu_newgame_playername"},
    {"load menu", {"menu_bg", "menu_root", "menu_loadsave", "menu_back"}, "menu_loadsave_grid"},
    {"options", {"menu_bg", "menu_root", "menu_options", "menu_back"}, ""},
  };
  for (const char* layout : ScreenLayouts)
  {
    const std::string screen = std::string(layout + 6) + "_screen";
    states.push_back({std::string("game, ") + layout, {"ingame_root", screen}, ""});
  }
  states.push_back({"game with a dialog", {"ingame_root", "40_screen", "dialog_root"}, ""});
  return states;
}

struct Resolution
{
  float width;
  float height;
};

const Resolution Resolutions[] = {{1280.0f, 800.0f}, {1024.0f, 768.0f}, {1920.0f, 1080.0f}};

/// Each window with children, by its path, and its children in the order they are drawn in.
std::map<std::string, std::string> DrawingOrder(const CEGUI::Window* window)
{
  std::map<std::string, std::string> orders;
  std::vector<const CEGUI::Window*> children;
  for (size_t i = 0; i < window->getChildCount(); ++i)
    children.push_back(window->getChildAtIdx(i));
  if (children.empty())
    return orders;
  std::sort(children.begin(), children.end(),
            [](const CEGUI::Window* a, const CEGUI::Window* b) { return a->getZIndex() < b->getZIndex(); });
  std::string& order = orders[window->getNamePath().c_str()];
  for (const CEGUI::Window* child : children)
  {
    order += std::string(child->getName().c_str()) + " ";
    const auto below = DrawingOrder(child);
    orders.insert(below.begin(), below.end());
  }
  return orders;
}

/// The windows whose children are drawn in another order after than before.
std::string Moved(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after)
{
  std::string moved;
  for (const auto& entry : before)
  {
    const auto now = after.find(entry.first);
    if (now == after.end() || now->second != entry.second)
      moved += "\n  " + entry.first + ": " + entry.second + "\n  now: " +
               (now == after.end() ? std::string("(gone)") : now->second);
  }
  return moved;
}

std::string NameOf(const CEGUI::Window* window) { return window == nullptr ? "(none)" : window->getNamePath().c_str(); }

class LayoutClicks : public ::testing::Test
{
protected:
  ~LayoutClicks() override
  {
    if (root != nullptr)
      Unload();
    // A sweep ends with its last size's layouts already unloaded: the display goes back all the same.
    GuiEnvironment::SetDisplaySize(1280.0f, 800.0f);
  }

  static CEGUI::GUIContext& Context() { return GuiEnvironment::Context(); }

  /// The game's layouts on a screen of that size, as the game loads them.
  void Load(Resolution size)
  {
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.loadLayoutFromFile("game.layout");
    Context().setRootWindow(root);
    CEGUI::Window* screens = root->getChildRecursive("screen_root");
    for (const char* name : ScreenLayouts)
      screens->addChild(windows.loadLayoutFromFile(CEGUI::String(name) + ".layout"));
    UiScaler(static_cast<int>(size.width), static_cast<int>(size.height)).Rescale(root);
    CEGUI::DialogWindow::SetupQuestion(root->getChildRecursive("dialog_root"), "Frage", "Wirklich?", "Ja", "Nein",
                                       UiUtil::DialogSize());
  }

  CEGUI::Window* Find(const std::string& name) const { return root->getChildRecursive(name.c_str()); }

  void Show(const State& state)
  {
    Context().setModalWindow(nullptr);
    for (const char* name : Switched)
      Find(name)->setVisible(std::find(state.shown.begin(), state.shown.end(), name) != state.shown.end());
    if (Find("dialog_root")->isVisible())
    {
      Find("dialog_root")->activate();
      Context().setModalWindow(Find("dialog_root"));
    }
    if (!state.focus.empty())
      Find(state.focus)->activate();
  }

  /// The window a click at the point reaches, as the GUI context finds it.
  CEGUI::Window* Target(const CEGUI::Vector2f& point) const
  {
    CEGUI::Window* target = root->getTargetChildAtPosition(point, true);
    if (target == nullptr)
      target = root;
    CEGUI::Window* modal = Context().getModalWindow();
    if (modal != nullptr && target != modal && !target->isAncestor(modal))
      target = modal;
    return target;
  }

  /// The window the keys go to.
  CEGUI::Window* Keys() const
  {
    CEGUI::Window* modal = Context().getModalWindow();
    return modal != nullptr ? modal->getActiveChild() : root->getActiveChild();
  }

  void Click(const CEGUI::Vector2f& point)
  {
    Context().injectMousePosition(point.d_x, point.d_y);
    Context().injectMouseButtonDown(CEGUI::LeftButton);
    Context().injectMouseButtonUp(CEGUI::LeftButton);
  }

  /// Calls check(point, target) once for each window a click reaches on a grid of points, in
  /// every state at every size, and clicks it there.
  template <typename Check>
  void Sweep(const Check& check)
  {
    for (const Resolution& size : Resolutions)
    {
      Load(size);
      for (const State& state : States())
      {
        SCOPED_TRACE(state.name + " at " + std::to_string(static_cast<int>(size.width)) + " x " +
                     std::to_string(static_cast<int>(size.height)));
        Show(state);
        std::set<const CEGUI::Window*> clicked;
        for (float y = 2.0f; y < size.height; y += 9.0f)
          for (float x = 2.0f; x < size.width; x += 9.0f)
          {
            const CEGUI::Vector2f point(x, y);
            CEGUI::Window* target = Target(point);
            if (clicked.insert(target).second)
              check(point, target);
          }
      }
      Unload();
    }
  }

  void Unload()
  {
    Context().setModalWindow(nullptr);
    Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    root = nullptr;
  }

  CEGUI::Window* root = nullptr;
};

bool IsComboBox(const CEGUI::Window* window)
{
  return dynamic_cast<const CEGUI::ComboboxEx*>(window) != nullptr ||
         dynamic_cast<const CEGUI::MultiColumnCombobox*>(window) != nullptr;
}

bool InsideComboBox(const CEGUI::Window* window)
{
  for (; window != nullptr; window = window->getParent())
    if (IsComboBox(window))
      return true;
  return false;
}

/// Whether the two windows share more than a pixel each way: neighbours that touch share a
/// fraction of one where the scaler's areas are not whole.
bool Overlap(const CEGUI::Window* a, const CEGUI::Window* b)
{
  const CEGUI::Rectf ra = a->getUnclippedOuterRect().get();
  const CEGUI::Rectf rb = b->getUnclippedOuterRect().get();
  return std::min(ra.right(), rb.right()) - std::max(ra.left(), rb.left()) > 1.0f &&
         std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) > 1.0f;
}

TEST_F(LayoutClicks, AClickOnAWindowThatOnlyShowsMovesNoWindowAndKeepsTheKeysWhereTheyWere)
{
  std::set<std::string> clicked;
  Sweep([&](const CEGUI::Vector2f& point, CEGUI::Window* target) {
    // The plain window class: containers, and every look that only shows.
    if (dynamic_cast<CEGUI::DefaultWindow*>(target) == nullptr)
      return;
    const auto order = DrawingOrder(root);
    const std::string keys = NameOf(Keys());
    Click(point);
    EXPECT_EQ("", Moved(order, DrawingOrder(root))) << "a click at " << point << " on " << NameOf(target);
    EXPECT_EQ(keys, NameOf(Keys())) << "a click at " << point << " on " << NameOf(target);
    clicked.insert(target->getName().c_str());
  });
  // The backdrops and boxes players clicked on are among them.
  for (const char* name : {"background", "menu_bg", "menu_main", "menu_newgame", "40_view_frame", "30_frame"})
    EXPECT_EQ(1u, clicked.count(name)) << name;
}

TEST_F(LayoutClicks, AClickLeavesInFrontWhatTheLayoutDrawsOverTheClickedWindow)
{
  Sweep([&](const CEGUI::Vector2f& point, CEGUI::Window* target) {
    // A combo box comes to the front to open its list, and is let through where the list is
    // closed: a window drawn over that place hides nothing of it.
    if (target == root || InsideComboBox(target))
      return;
    std::vector<std::pair<const CEGUI::Window*, const CEGUI::Window*>> over;
    for (const CEGUI::Window* w = target; w != root; w = w->getParent())
      for (size_t i = 0; i < w->getParent()->getChildCount(); ++i)
      {
        const CEGUI::Window* sibling = w->getParent()->getChildAtIdx(i);
        if (sibling != w && sibling->isEffectiveVisible() && !IsComboBox(sibling) &&
            sibling->getZIndex() > w->getZIndex() && Overlap(sibling, w))
          over.emplace_back(w, sibling);
      }
    Click(point);
    for (const auto& pair : over)
      EXPECT_GT(pair.second->getZIndex(), pair.first->getZIndex())
          << "a click at " << point << " on " << NameOf(target) << " raised " << NameOf(pair.first) << " over "
          << NameOf(pair.second);
  });
}


TEST_F(LayoutClicks, AWindowInsideAStillBoxTakesTheKeysWithoutRaisingTheBox)
{
  Load(Resolutions[0]);
  Show(States()[1]);
  CEGUI::Window* name = Find("menu_newgame_name");
  CEGUI::Window* player = Find("menu_newgame_playername");
  const auto middle = [](CEGUI::Window* window) {
    const CEGUI::Rectf area = window->getUnclippedOuterRect().get();
    return CEGUI::Vector2f((area.left() + area.right()) / 2, (area.top() + area.bottom()) / 2);
  };
  // The box's place and its ancestors' among their siblings.
  const auto places = [this] {
    std::vector<size_t> z;
    for (CEGUI::Window* w = Find("menu_newgame"); w != root; w = w->getParent())
      z.push_back(w->getZIndex());
    return z;
  };
  const std::vector<size_t> before = places();
  Click(middle(player));
  EXPECT_EQ(player, Keys());
  // Beside the dialog, on the menu's picture, and on the dialog's own paper above its fields.
  Click(CEGUI::Vector2f(100.0f, 100.0f));
  Click(CEGUI::Vector2f(middle(name).d_x, middle(name).d_y - 40.0f));
  EXPECT_EQ(player, Keys());
  Click(middle(name));
  EXPECT_EQ(name, Keys());
  EXPECT_EQ(before, places());
}
} // namespace
