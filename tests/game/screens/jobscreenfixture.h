#pragma once
// A new game on the job screens: started through the game state with the game's layouts, a
// debug shell with the game's console commands for known states, the player's clicks and
// choices as the GUI delivers them, and the names on the screen's map by the fixture's clock.
#include "game/db/tramixdb.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/job.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/map.h"
#include "game/gameplay/vehicle.h"
#include "game/db/gamecolumns.h"
#include "game/gui/gridview.h"
#include "game/gui/mapwindow/maptextitem.h"
#include "game/gui/mapwindow/mapwindow.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiutil.h"
#include "game/gui/videowindow.h"
#include "game/localization/loca.h"
#include "game/screens/screenhandler.h"
#include "game/screens/screenregistry.h"
#include "game/states/gamestate.h"
#include "support/gameshell.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TestSupport
{
class JobScreenTest : public ::testing::Test
{
public:
  void SetUp() override
  {
    host.Switch("MainMenu");
    game->RequestNewGame("Spedition Test", "Anna");
    host.Switch("Game");
    host.Frame();
    ASSERT_EQ(GameState::Running, game->GetSubState());
    shell = std::make_unique<DebugShell>(CEGUI::Rectf(0.0f, 0.0f, 1280.0f, 800.0f),
                                         CEGUI::System::getSingleton().getRenderer(), 20, 200, 5);
    shell->SetFontName("Mono");
    TramixCommands::RegisterConsoleCommands(*shell, *host.settings);
    BindStartDrivers();
    MapWindow::SetTimeSource(MapTime);
  }
  /// A new company's drivers are not yet bound to its trucks; without a driver no tour plans.
  static void BindStartDrivers()
  {
    const F::DateTime since = Game::Manager::Instance()->EarliestStart(Game::Manager::Instance()->Now());
    std::vector<int> staff = Ids(TableId::StaffHired);
    for (int vehicleId : Ids(TableId::VehiclesFleet))
    {
      Game::Vehicle vehicle(vehicleId);
      if (!vehicle.IsTruck() || staff.empty())
        continue;
      ASSERT_TRUE(vehicle.BindDriverFrom(0, staff.back(), since));
      staff.pop_back();
    }
  }
  static std::vector<int> Ids(TableId table)
  {
    std::vector<int> ids;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(table)->Values();
    for (int row = 0; row < values->NumRows(); ++row)
      if (!values->IsRowDeleted(row))
        ids.push_back(values->GetInt(Attr::Id, row));
    return ids;
  }
  void TearDown() override
  {
    MapWindow::SetTimeSource(nullptr);
    shell.reset();
    if (host.dialogs->GetMode() != DialogHandler::None)
      CloseDialog();
    TestSupport::EndGameAndRemoveSavegames();
  }

  /// The shell's lines for one command line, without the echoed line.
  std::vector<std::string> Run(const std::string& line)
  {
    shell->ClearLines();
    shell->Execute(F::String::FromUtf8(line.c_str()));
    std::vector<std::string> lines;
    for (const F::String& text : shell->GetLines())
      lines.push_back(text.AsCharPtr());
    if (!lines.empty())
      lines.erase(lines.begin());
    return lines;
  }
  /// "job.add" with the parameters; the new job's id, -1 when the command refused.
  int AddJob(const std::string& params)
  {
    const std::vector<std::string> out = Run("job.add \"" + params + "\"");
    const std::string prefix = "created new job with id ";
    if (out.size() != 1 || out[0].rfind(prefix, 0) != 0)
      return -1;
    return std::stoi(out[0].substr(prefix.size()));
  }
  /// A general cargo job from Kiel to Hannover, picked up from tomorrow and delivered within
  /// the days given from now on.
  int AddGeneralJob(const std::string& extra = "", int deliveryDays = 6)
  {
    const F::DateTime now = Game::Manager::Instance()->Now();
    const auto at = [&now](int days) { return (now.Date() + F::TimeSpan(days, 8, 0, 0)).ToDefaultString(); };
    return AddJob("payment=3000;pickupfrom=" + std::string(at(0).AsCharPtr()) + ";pickupuntil=" + at(2).AsCharPtr() +
                  ";deliveryfrom=" + at(1).AsCharPtr() + ";deliveryuntil=" + at(deliveryDays).AsCharPtr() + ";" + extra);
  }

  /// The screen of the group and sub, made current as the panel does.
  ScreenHandler* Show(int group, int sub)
  {
    EXPECT_TRUE(game->SwitchToScreen(group, sub, -1, F::Ptr<F::RefCounted>()));
    return static_cast<ScreenHandler*>(game->CurrentScreen().Get());
  }
  CEGUI::GridView* Grid(const ScreenHandler* screen) const
  {
    return static_cast<CEGUI::GridView*>(GetGridWindow(screen));
  }
  CEGUI::MultiColumnCombobox* Box(const ScreenHandler* screen) const
  {
    return static_cast<CEGUI::MultiColumnCombobox*>(GetVehicleWindow(screen, -1));
  }
  /// The row ids of the grid in row order.
  std::vector<int> RowIds(const ScreenHandler* screen) const
  {
    std::vector<int> ids;
    for (unsigned r = 0; r < Grid(screen)->getRowCount(); ++r)
      ids.push_back(static_cast<int>(Grid(screen)->getRowID(r)));
    return ids;
  }
  bool Listed(const ScreenHandler* screen, int jobId) const
  {
    const std::vector<int> ids = RowIds(screen);
    return std::find(ids.begin(), ids.end(), jobId) != ids.end();
  }
  /// The ids of the combo box's items in list order.
  std::vector<int> ItemIds(const ScreenHandler* screen) const
  {
    std::vector<int> ids;
    for (int i = 0; i < Box(screen)->getItemCount(); ++i)
      ids.push_back(static_cast<int>(Box(screen)->getListboxItemFromIndex(static_cast<size_t>(i))->getID()));
    return ids;
  }
  /// The player picks the grid's row of the job.
  void SelectJob(const ScreenHandler* screen, int jobId)
  {
    ASSERT_TRUE(Grid(screen)->selectRowWithID(static_cast<unsigned>(jobId))) << "job " << jobId << " is not listed";
  }
  /// The player clicks the grid's row of the job, chosen already or not.
  void ClickJob(const ScreenHandler* screen, int jobId)
  {
    CEGUI::GridView* grid = Grid(screen);
    const CEGUI::Rectf area = grid->getUnclippedInnerRect().get();
    for (float y = area.top() + 1.0f; y < area.bottom(); y += 2.0f)
    {
      const CEGUI::Vector2f at(area.left() + 4.0f, y);
      const CEGUI::ListboxItem* item = grid->getItemAtPoint(CEGUI::CoordConverter::screenToWindow(*grid, at));
      if (item == nullptr || static_cast<int>(grid->getRowID(grid->getItemRowIndex(item))) != jobId)
        continue;
      CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
      context.injectMousePosition(at.d_x, at.d_y);
      ASSERT_EQ(grid, context.getWindowContainingMouse()) << "nothing covers the row of job " << jobId;
      // The player's clicks come seconds apart: a click on the row clicked last is no double click.
      const CEGUI::Sizef tolerance = context.getMouseButtonMultiClickTolerance();
      context.setMouseButtonMultiClickTolerance(CEGUI::Sizef(0.0f, 0.0f));
      context.injectMouseButtonDown(CEGUI::LeftButton);
      context.injectMouseButtonUp(CEGUI::LeftButton);
      context.setMouseButtonMultiClickTolerance(tolerance);
      return;
    }
    FAIL() << "job " << jobId << " has no row in sight";
  }
  /// The names the screen's map shows once their fades are over, in city order.
  static std::vector<std::string> MapNames(const ScreenHandler* screen)
  {
    auto* map = static_cast<MapWindow*>(GetMapWindow(screen));
    for (int frame = 0; frame < 10; ++frame)
    {
      MapClock() += 50.0f;
      map->Update();
    }
    std::vector<std::string> names;
    for (const MapTextItem* label : MapTextItem::All())
      if (label->state == MapTextItem::LabelShown)
        names.push_back(Game::Map::Instance()->CityName(label->Index() + 1).AsCharPtr());
    return names;
  }
  static bool Names(const std::vector<std::string>& names, int cityId)
  {
    return std::find(names.begin(), names.end(), Game::Map::Instance()->CityName(cityId).AsCharPtr()) != names.end();
  }
  static std::string Joined(const std::vector<std::string>& names)
  {
    std::string text;
    for (const std::string& name : names)
      text += (text.empty() ? "" : ", ") + name;
    return text;
  }
  /// The player picks the drop list's item at the index, as the list accepts it.
  void ChooseItem(const ScreenHandler* screen, int index)
  {
    CEGUI::MultiColumnCombobox* box = Box(screen);
    box->clearAllSelections();
    box->selectItemAtIndex(static_cast<unsigned>(index));
    CEGUI::WindowEventArgs args(box);
    box->fireEvent(CEGUI::MultiColumnCombobox::EventListSelectionAccepted, args,
                   CEGUI::MultiColumnCombobox::EventNamespace);
  }
  void Click(CEGUI::Window* button)
  {
    CEGUI::WindowEventArgs args(button);
    button->fireEvent(CEGUI::PushButton::EventClicked, args, CEGUI::PushButton::EventNamespace);
  }
  /// The file name of the clip the screen's video window plays.
  static std::string PlayingClip(const ScreenHandler* screen)
  {
    const std::string uri = static_cast<CEGUI::VideoWindow*>(GetVideoWindow(screen))->GetVideoUri().AsString().AsCharPtr();
    return uri.substr(uri.find_last_of('/') + 1);
  }
  bool DialogShown() const { return host.dialogs->GetMode() != DialogHandler::None; }
  /// The text of the dialog shown.
  static std::string Told() { return UiUtil::FindWindow("info_caption_text")->getText().c_str(); }
  /// The words the game tells a refusal in.
  static std::string Reason(Game::Refusal refusal)
  {
    return Loca::Instance()->GetString(&Game::RefusalText(refusal)).AsCharPtr();
  }
  static int JobState(int jobId) { return static_cast<int>(Game::Job(jobId).State()); }
  static bool IsCurrent(int jobId) { return TramixDb::Instance()->HasRow(TableId::JobsCurrent, jobId); }

  /// The map's clock, in milliseconds: 50 for each frame of MapNames.
  static float& MapClock()
  {
    static float milliseconds = 0.0f;
    return milliseconds;
  }
  static float MapTime() { return MapClock(); }

  ShellHost& host = GameShell::Host();
  GameState* game = host.State<GameState>("Game");
  std::unique_ptr<DebugShell> shell;
};
} // namespace TestSupport
