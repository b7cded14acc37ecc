// Every text of the game's layouts, in German with the longest value of each placeholder,
// measured with its window's own font inside the area its look leaves it (less a picture the look
// may draw over its end, as a caption's sort arrow), clipped by the windows around it, at each of
// the screen sizes the game is played in.
#include "game/db/currencyformatter.h"
#include "game/gameplay/refusal.h"
#include "game/gameplay/types.h"
#include "game/gui/calendar.h"
#include "game/gui/dialogwindow.h"
#include "game/gui/gridview.h"
#include "game/gui/itembox.h"
#include "game/gui/multicolumncombobox.h"
#include "game/gui/uiscaler.h"
#include "game/gui/renderer/falagardgridview.h"
#include "game/gui/tutorialdialog.h"
#include "game/gui/uiutil.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"
#include "support/guienvironment.h"
#include "support/titlebar.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/LeftAlignedRenderedString.h>
#include <CEGUI/RenderedStringWordWrapper.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
using TestSupport::GuiEnvironment;

/// The running game as a tutorial page needs it: its flags and speed.
class TutorialGame : public TutorialDialog::Game
{
public:
  int GetTutorialFlags() const override { return 0; }
  void SetTutorialFlags(int) override {}
  int GetSpeed() const override { return 1; }
  void SetSpeed(int) override {}
};

const char* const ScreenLayouts[] = {"screen00", "screen01", "screen10", "screen11", "screen20", "screen21", "screen22",
                                     "screen30", "screen31", "screen40", "screen41", "screen50", "screen51"};

// Texts the code puts into a window: "{Name}" is the text of string id Name, "${key}" a
// placeholder (see LongestValues). Only windows whose text no layout names are listed.
struct CodeText
{
  const char* window;
  std::vector<const char*> texts;
};

const std::vector<CodeText>& CodeTexts()
{
  static const std::vector<CodeText> table = {
    // The main menu's entries, any of them on any of its buttons.
    {"menu_0",
     {"{MainMenuNew}", "{MainMenuLoad}", "{MainMenuSave}", "{MainMenuContinue}", "{MainMenuOpts}",
      "{MainMenuReturnToGame}", "{MainMenuExitGame}", "{MainMenuExit}"}},
    {"menu_loadsave_caption", {"{MainMenuLoad}", "{MainMenuSave}"}},
    // The question's answers (the dialogs' texts: DialogTexts).
    {"info_caption_yes", {"${yes}"}},
    {"info_caption_no", {"${no}"}},
    // The information bar: weekday, date and time; the balance.
    {"info_datetime", {"${weekday}, ${datetime}"}},
    {"info_account", {"-999.999.999\u00a0{EuroText}"}},
    // The occupancy calendar's legend, any text on any key.
    {"21_key_0",
     {"{TipTourActive}", "{TipTourScheduled}", "{TipVehicleService}", "{TipVehicleNA}", "{TipStaffVacation}",
      "{TipStaffSick}", "{TipStaffTraining}", "{TipStaffNA}"}},
    // The tour screen and the dispatch.
    {"00_vehicle_status", {"${state}", "{TourStateUntil}"}},
    {"00_assignment/__auto_editbox__",
     {"{FollowSpeedLimitDrivingTime}", "{IgnoreSpeedLimit}", "{IgnoreDrivingTime}", "{IgnoreSpeedLimitDrivingTime}"}},
    {"00_caption_route_0", {"{PickupCaption}9", "{DeliveryCaption}9"}},
    {"00_video_none_text", {"{SelectVehicle}", "{NoVehicleOnTour}"}},
    {"00_tour_hint", {"{TourSelectHint}", "{TourNoneRunningHint}"}},
    {"01_caption_route_0", {"{PickupCaption}9", "{DeliveryCaption}9", "{Departure}", "{Arrival}"}},
    {"01_caption_accept", {"{BackToScreen00}", "{BackToScreen11}", "{BackToScreen21}"}},
    {"01_assignment/__auto_editbox__",
     {"{FollowSpeedLimitDrivingTime}", "{IgnoreSpeedLimit}", "{IgnoreDrivingTime}", "{IgnoreSpeedLimitDrivingTime}"}},
    // The statistics: the axes and, at each place of the legend, the series shown there.
    {"41_x_axis",
     {"{StatsAxisXCompany}", "{StatsAxisXJobs}", "{StatsAxisXVehicles}", "{StatsAxisXStaff}", "{StatsAxisXPrivate}"}},
    {"41_y_axis",
     {"{StatsAxisYCompany}", "{StatsAxisYJobs}", "{StatsAxisYVehicles}", "{StatsAxisYStaff}", "{StatsAxisYPrivate}"}},
    {"41_colortext1",
     {"{StatsCompanyAccount}", "{StatsJobsTotal}", "{StatsVehiclesTotal}", "{StatsStaffWork}",
      "{StatsPrivateAccount}"}},
    {"41_colortext4",
     {"{StatsCompanyJobRevenues}", "{StatsJobsGeneral}", "{StatsVehiclesGeneral}", "{StatsStaffSick}",
      "{StatsPrivateRevenues}"}},
    {"41_colortext2",
     {"{StatsCompanyStaffCosts}", "{StatsJobsLiquids}", "{StatsVehiclesLiquids}", "{StatsStaffVacation}",
      "{StatsPrivateCosts}"}},
    {"41_colortext5",
     {"{StatsCompanyVehicleCosts}", "{StatsJobsContainer}", "{StatsVehiclesContainer}", "{StatsStaffInoccupied}"}},
    {"41_colortext3", {"{StatsCompanyOtherCosts}", "{StatsJobsHeavy}", "{StatsVehiclesHeavy}"}},
    {"41_colortext6", {"{StatsVehiclesHeavyTrucks}"}},
    {"50_hint", {"{MessageSelectHint}", "{MessageNoneHint}"}},
    {"51_caption_accept", {"{SellReward}", "{BuyReward}"}},
    // A vehicle's condition, or a coupled pair's in two lines.
    {"20_condition", {"{ServiceConditionMileage}", "{ServiceKindConditionMileage}\n{ServiceKindConditionMileage}"}},
    {"21_condition", {"{ServiceConditionMileage}", "{ServiceKindConditionMileage}\n{ServiceKindConditionMileage}"}},
  };
  return table;
}

// The dialogs' texts, in a dialog as tall as each needs.
const char* const DialogTexts[] = {
  "{Exit} {NonSavedDataWillBeDiscarded}", "{ExitCurrentGame} {NonSavedDataWillBeDiscarded}", "{LoadGameQuitCurrent}",
  "{SaveGameOverwrite}", "{DeleteSaveGame}", "{SaveGameFailed}", "{LoadGameFailed}", "{NotificationScreenResChange}",
  "${reason}", "{VehiclePurchaseDriverRefused}", "{FleetCouplingRefusal}\n\n{FleetCouplingRefused}",
  "{SellRewardMsg}", "{BuyRewardMsg}"};

// The values a placeholder can take where it stands in a window; the widest one is measured.
// Amounts of money get more digits than a game reaches.
std::vector<std::string> LongestValues(const std::string& key)
{
  if (key == "yes")
    return {"{uc:Yes}"};
  if (key == "no")
    return {"{uc:No}"};
  if (key == "weekday")
    return {"{DaySunday}", "{DayMonday}", "{DayTuesday}", "{DayWednesday}", "{DayThursday}", "{DayFriday}",
            "{DaySaturday}"};
  if (key == "state")
    return {"{TourActive}",        "{TourPaused}",        "{TourWaiting}",         "{TourServicing}",
            "{TourLoad}",          "{TourUnload}",        "{TourAccidentMinor}",   "{TourAccidentMajor}",
            "{TourAccidentDisastrous}"};
  if (key == "datetime")
    return {Loca::FormatDate(9, F::DateTime(2026, 12, 28, 23, 58, 0)).AsCharPtr()};
  if (key == "until")
  {
    std::vector<std::string> dates;
    for (int month = 1; month <= 12; ++month)
    {
      const F::DateTime date(2026, month, 28, 23, 58, 0);
      dates.push_back((Loca::FormatDate(6, date) + " " + Loca::FormatDate(8, date)).AsCharPtr());
    }
    return dates;
  }
  if (key == "condition")
    return {"{ConditionExcellent}", "{ConditionGood}", "{ConditionFair}", "{ConditionDefect}", "{ConditionIrreparable}"};
  if (key == "km")
    return {"999.999"};
  if (key == "kind")
    return {"{VehicleKindTruck}", "{VehicleKindSemiTruck}", "{VehicleKindTrailer}", "{VehicleKindSemiTrailer}"};
  if (key == "0")
    return {"-99.999.999\u00a0{EuroText}"};
  // A company's name takes the 20 characters the new-game menu allows.
  if (key == "company_name")
    return {u8"Müller Transporte KG"};
  if (key == "registration")
    return {"B WM 888"};
  if (key == "vehicles")
    return {"B WM 888, B WM 888, B WM 888"};
  // The longest first and last names the applicants are given.
  if (key == "name" || key == "driver")
    return {"Maximilian Schumacher", "Jacqueline Zimmermann"};
  // The text of every refusal.
  if (key == "reason")
  {
    std::vector<std::string> texts;
    for (int refusal = 1; refusal <= static_cast<int>(Game::Refusal::NoSuchPolicy); ++refusal)
      texts.push_back("{" + std::string(Game::RefusalText(static_cast<Game::Refusal>(refusal)).name) + "}");
    return texts;
  }
  return {};
}

std::string StringIdText(const std::string& name, std::string& error)
{
  std::string id = name;
  bool upper = false;
  if (id.rfind("uc:", 0) == 0)
  {
    upper = true;
    id = id.substr(3);
  }
  const StringId* stringId = StringId::FromName(id.c_str());
  if (stringId == nullptr)
  {
    error = "unknown string id " + id;
    return std::string();
  }
  F::String text = Loca::Instance()->GetString(stringId);
  if (upper)
    text.ToUpper();
  return text.AsCharPtr();
}

CEGUI::String Utf8(const std::string& text)
{
  return CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.c_str()));
}

float LineWidth(const CEGUI::Font& font, const std::string& text)
{
  float widest = 0.0f;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    widest = std::max(widest, font.getTextExtent(Utf8(line)));
  return widest;
}

// The text with every string id's text and, for each placeholder, its widest value in the
// font; "error" says what could not be expanded.
std::string Expand(const std::string& text, const CEGUI::Font& font, std::string& error)
{
  std::string out;
  for (size_t i = 0; i < text.size();)
  {
    if (text.compare(i, 2, "${") == 0 || text[i] == '{')
    {
      const bool placeholder = text[i] == '$';
      const size_t open = i + (placeholder ? 2 : 1);
      const size_t close = text.find('}', open);
      if (close == std::string::npos)
      {
        error = "unclosed brace in " + text;
        return out;
      }
      const std::string name = text.substr(open, close - open);
      if (!placeholder)
        out += Expand(StringIdText(name, error), font, error);
      else
      {
        const std::vector<std::string> values = LongestValues(name);
        if (values.empty())
          error = "no longest value for ${" + name + "}";
        std::string widest;
        for (const std::string& value : values)
        {
          const std::string expanded = Expand(value, font, error);
          if (widest.empty() || LineWidth(font, expanded) > LineWidth(font, widest))
            widest = expanded;
        }
        out += widest;
      }
      i = close + 1;
    }
    else if (text.compare(i, 2, "%s") == 0 || text.compare(i, 2, "%d") == 0)
    {
      error = "printf placeholder in " + text;
      return out;
    }
    else
      out += text[i++];
  }
  return out;
}

struct TextArea
{
  // Where the look formats the text, and what of it the windows around it leave visible.
  CEGUI::Rectf rect;
  CEGUI::Rectf visible;
  bool wordWrapped = false;
  const CEGUI::Font* font = nullptr;
};

bool IsWordWrapped(CEGUI::HorizontalTextFormatting formatting)
{
  return formatting == CEGUI::HTF_WORDWRAP_LEFT_ALIGNED || formatting == CEGUI::HTF_WORDWRAP_RIGHT_ALIGNED ||
         formatting == CEGUI::HTF_WORDWRAP_CENTRE_ALIGNED || formatting == CEGUI::HTF_WORDWRAP_JUSTIFIED;
}

// The narrowest area in which the look draws the window's own text, in screen pixels.
TextArea AreaOf(const CEGUI::Window& window)
{
  TextArea area;
  const CEGUI::Rectf outer = window.getUnclippedOuterRect().get();
  CEGUI::Rectf local(CEGUI::Vector2f(0.0f, 0.0f), outer.getSize());
  area.font = window.getFont();
  bool found = false;
  auto& looks = CEGUI::WidgetLookManager::getSingleton();
  if (!window.getLookNFeel().empty() && looks.isWidgetLookAvailable(window.getLookNFeel()))
  {
    const CEGUI::WidgetLookFeel& look = looks.getWidgetLook(window.getLookNFeel());
    for (const CEGUI::String& name : look.getImagerySectionNames(true))
    {
      const CEGUI::ImagerySection& section = look.getImagerySection(name);
      CEGUI::ImagerySection::TextComponentIterator it = section.getTextComponentIterator();
      for (; !it.isAtEnd(); ++it)
      {
        const CEGUI::TextComponent& component = *it;
        // A component with a fixed text or one from a property draws something else.
        if (!component.getText().empty() || !component.getTextPropertySource().empty())
          continue;
        CEGUI::Rectf rect = component.getComponentArea().getPixelRect(window);
        // A picture the window chooses (a caption's sort arrow) may show over the text's end.
        CEGUI::ImagerySection::ImageryComponentIterator images = section.getImageryComponentIterator();
        for (; !images.isAtEnd(); ++images)
        {
          if (!(*images).isImageFetchedFromProperty())
            continue;
          const CEGUI::Rectf picture = (*images).getComponentArea().getPixelRect(window);
          if (picture.getIntersection(rect).getWidth() > 0.0f && picture.left() > rect.left())
            rect.right(picture.left());
        }
        if (!found || rect.getWidth() < local.getWidth())
          local = rect;
        area.wordWrapped = IsWordWrapped(component.getHorizontalFormatting(window));
        if (!component.getFont().empty())
          area.font = &CEGUI::FontManager::getSingleton().get(component.getFont());
        found = true;
      }
    }
    for (const char* named : {"TextArea", "NoFrameTextRenderArea"})
      if (!found && look.isNamedAreaDefined(named))
      {
        local = look.getNamedArea(named).getArea().getPixelRect(window);
        found = true;
      }
  }
  if (window.isPropertyPresent("HorzFormatting"))
    area.wordWrapped = window.getProperty("HorzFormatting").find("WordWrap") != CEGUI::String::npos;
  local.offset(outer.getPosition());
  area.rect = local;
  area.visible = local.getIntersection(window.getOuterRectClipper());
  return area;
}

struct Measure
{
  float width = 0.0f;
  float height = 0.0f;
};

Measure MeasureText(const CEGUI::Window& window, const TextArea& area, const CEGUI::String& text)
{
  CEGUI::RenderedString rendered = window.getRenderedStringParser().parse(text, area.font, nullptr);
  Measure needed;
  if (area.wordWrapped)
  {
    CEGUI::RenderedStringWordWrapper<CEGUI::LeftAlignedRenderedString> wrapped(rendered);
    wrapped.format(&window, area.rect.getSize());
    needed.width = wrapped.getHorizontalExtent(&window);
    needed.height = wrapped.getVerticalExtent(&window);
    return needed;
  }
  for (size_t line = 0; line < rendered.getLineCount(); ++line)
  {
    const CEGUI::Sizef size = rendered.getPixelSize(&window, line);
    needed.width = std::max(needed.width, size.d_width);
    needed.height += size.d_height;
  }
  return needed;
}

// A finding names the layout, the window, the text, and the needed and available sizes.
struct Finding
{
  std::string layout;
  std::string window;
  std::string text;
  Measure needed;
  Measure available;

  std::string Describe() const
  {
    std::ostringstream out;
    out << layout << ": " << window << " \"" << text << "\" needs " << needed.width << " x " << needed.height
        << " px, has " << available.width << " x " << available.height;
    return out.str();
  }
};

struct Resolution
{
  float width;
  float height;
};

// The reference size the layouts are drawn for, a 4:3 screen (narrower for the screens, and the
// fonts shrink less than the areas) and a 16:9 one.
const Resolution Resolutions[] = {{1280.0f, 800.0f}, {1024.0f, 768.0f}, {1920.0f, 1080.0f}};

class LayoutTexts : public ::testing::Test
{
protected:
  ~LayoutTexts() override
  {
    if (root == nullptr)
      return;
    GuiEnvironment::Context().setRootWindow(nullptr);
    CEGUI::WindowManager::getSingleton().destroyWindow(root);
    CEGUI::WindowManager::getSingleton().cleanDeadPool();
    GuiEnvironment::SetDisplaySize(1280.0f, 800.0f);
  }

  /// The game's layouts on a screen of that size, as the game loads them.
  void Load(Resolution size)
  {
    GuiEnvironment::ErrorLog().TakeErrors();
    GuiEnvironment::SetDisplaySize(size.width, size.height);
    auto& windows = CEGUI::WindowManager::getSingleton();
    root = windows.loadLayoutFromFile("game.layout");
    GuiEnvironment::Context().setRootWindow(root);
    Remember(root, "game");
    CEGUI::Window* screens = root->getChildRecursive("screen_root");
    for (const char* name : ScreenLayouts)
    {
      CEGUI::Window* screen = windows.loadLayoutFromFile(CEGUI::String(name) + ".layout");
      screens->addChild(screen);
      Remember(screen, name);
    }
    // As the game does once its layouts are loaded: every area relative to its parent, then the
    // texts.
    UiScaler(static_cast<int>(size.width), static_cast<int>(size.height)).Rescale(root);
    UiUtil::ResolveStringIds();
    // The dialog opens in this size whatever the layout draws it in.
    CEGUI::DialogWindow::SetupQuestion(root->getChildRecursive("dialog_root"), F::String(), F::String(), F::String(),
                                       F::String(), UiUtil::DialogSize());
    loadErrors = GuiEnvironment::ErrorLog().TakeErrors();
  }
  void Remember(CEGUI::Window* window, const std::string& layout)
  {
    layouts.emplace_back(window, layout);
    for (size_t i = 0; i < window->getChildCount(); ++i)
      Remember(window->getChildAtIdx(i), layout);
  }

  std::string LayoutOf(const CEGUI::Window* window) const
  {
    for (const auto& entry : layouts)
      if (entry.first == window)
        return entry.second;
    return "?";
  }

  CEGUI::Window* Find(const std::string& path) const
  {
    const size_t slash = path.find('/');
    CEGUI::Window* window = root->getChildRecursive(path.substr(0, slash).c_str());
    if (window != nullptr && slash != std::string::npos)
      window = window->getChild(path.substr(slash + 1).c_str());
    return window;
  }

  // Empty when the text fits, else what does not.
  std::vector<Finding> Check(CEGUI::Window* window, const std::string& text) const
  {
    const TextArea area = AreaOf(*window);
    const Measure needed = MeasureText(*window, area, Utf8(text));
    const Measure available{area.visible.getWidth(), area.visible.getHeight()};
    // Half a pixel of rounding in the glyph advances.
    if (needed.width <= available.width + 0.5f && needed.height <= available.height + 0.5f)
      return {};
    return {Finding{LayoutOf(window), window->getName().c_str(), text, needed, available}};
  }

  CEGUI::Window* root = nullptr;
  /// What the GUI library logged as errors while the layouts loaded.
  std::string loadErrors;
  std::vector<std::pair<const CEGUI::Window*, std::string>> layouts;
};

std::string Report(const std::vector<Finding>& findings)
{
  std::string out;
  for (const Finding& finding : findings)
    out += finding.Describe() + "\n";
  return out;
}

void PrintTo(const Resolution& size, std::ostream* out) { *out << size.width << " x " << size.height; }

class LayoutTextsTest : public LayoutTexts, public ::testing::WithParamInterface<Resolution>
{
protected:
  LayoutTextsTest() { Load(GetParam()); }
};

std::string SizeName(const ::testing::TestParamInfo<Resolution>& info)
{
  return std::to_string(static_cast<int>(info.param.width)) + "x" + std::to_string(static_cast<int>(info.param.height));
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, LayoutTextsTest, ::testing::ValuesIn(Resolutions), SizeName);

// The job slots of the dispatch and the calendar show a job in the columns of the slots' job
// binder (whose test holds the shares), in the item box, the narrower of a slot's two rows. Each
// cell but the last keeps its text CellGap pixels off the next. The cargo's icon, the widest
// delivery dates and the widest five-figure payment show whole at every size; names may end in "…".
TEST_P(LayoutTextsTest, TheJobSlotsShowTheIconDatesAndWidestPaymentWhole)
{
  const std::string payment = Loca::Instance()->GetCurrencyFormatter()->Format(99990.0f).AsCharPtr();
  const std::string hazard = UiUtil::IconMarkup("icon_hazardous", 0).AsCharPtr();
  const struct
  {
    float share;
    bool last;
    std::string text;
  } cells[] = {{0.036f, false, hazard + " "}, {0.14f, false, "31.10.\u201305.11.13"}, {0.11f, true, payment}};
  std::vector<Finding> findings;
  for (const char* name : {"01_job_0", "01_job_1", "21_job_0", "21_job_1"})
  {
    auto* slot = dynamic_cast<CEGUI::MultiColumnCombobox*>(root->getChildRecursive(name));
    ASSERT_NE(slot, nullptr) << name;
    const CEGUI::Itembox* itembox = slot->getItembox();
    const float row = itembox->getListRenderArea().getWidth();
    const TextArea area = AreaOf(*itembox);
    for (const auto& c : cells)
    {
      const float cell = CEGUI::MultiColumnCombobox::RowItem::ColumnWidth(CEGUI::UDim(c.share, 0.0f), row) -
                         (c.last ? 0.0f : CEGUI::MultiColumnCombobox::RowItem::CellGap);
      const Measure needed{MeasureText(*itembox, area, Utf8(c.text)).width, 0.0f};
      if (needed.width > cell + 0.5f)
        findings.push_back(Finding{LayoutOf(slot), name, c.text, needed, Measure{cell, 0.0f}});
    }
  }
  EXPECT_EQ(Report(findings), "");
}

// The shipped data's names as the job grids and the messages show them, from the constant
// database of the data build: every client; every cargo after each amount its kind is given (a
// heavy load shows no amount); every city and the transfer point, which stands for a pickup city;
// the first and last names the staff are given.
struct ShippedNames
{
  std::vector<std::string> clients;
  std::vector<std::string> cargo;
  std::vector<std::string> places;
  std::vector<std::string> firstNames;
  std::vector<std::string> lastNames;
};

ShippedNames ReadShippedNames(std::string& error)
{
  ShippedNames names;
  const std::string path = std::string(TRAMIX_BUILT_DATA) + "db/const.db";
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
  {
    error = "cannot open " + path;
    sqlite3_close(db);
    return names;
  }
  // Each row of the query, its columns as texts.
  auto rows = [&](const char* query, const std::function<void(sqlite3_stmt*)>& take) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, query, -1, &statement, nullptr) != SQLITE_OK)
      error = std::string(sqlite3_errmsg(db)) + " in " + query;
    while (statement != nullptr && sqlite3_step(statement) == SQLITE_ROW)
      take(statement);
    sqlite3_finalize(statement);
  };
  auto text = [](sqlite3_stmt* row, int column) {
    const unsigned char* value = sqlite3_column_text(row, column);
    return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string();
  };
  rows("SELECT Name FROM Clients", [&](sqlite3_stmt* row) { names.clients.push_back(text(row, 0)); });
  rows("SELECT Name FROM Cities", [&](sqlite3_stmt* row) { names.places.push_back(text(row, 0)); });
  rows("SELECT Name, FirstNameFemale, FirstNameMale FROM PeopleNames", [&](sqlite3_stmt* row) {
    names.lastNames.push_back(text(row, 0));
    names.firstNames.push_back(text(row, 1));
    names.firstNames.push_back(text(row, 2));
  });
  names.places.push_back(StringIdText("CargoTransfer", error));
  // The amounts the client categories allow: half tonnes, thousands of litres, one or two 20'
  // containers or one 40' one.
  double tonnes = 0.0;
  double litres = 0.0;
  double containers = 0.0;
  rows("SELECT max(MaxGeneral), max(MaxLiquids), max(MaxContainer) FROM ClientCategories", [&](sqlite3_stmt* row) {
    tonnes = sqlite3_column_double(row, 0);
    litres = sqlite3_column_double(row, 1);
    containers = sqlite3_column_double(row, 2);
  });
  using Game::CargoType;
  using Game::CargoUnit;
  std::vector<std::pair<Game::Cargo, float>> amounts[CargoType::Count];
  auto add = [&](int type, int unit, double amount) {
    amounts[type].emplace_back(Game::Cargo(type, unit, false, false), static_cast<float>(amount));
  };
  for (double amount = 0.5; amount <= tonnes; amount += 0.5)
    add(CargoType::General, CargoUnit::Default, amount);
  for (double amount = 1000.0; amount <= litres; amount += 1000.0)
    add(CargoType::Liquids, CargoUnit::Default, amount);
  for (double count = 1.0; count <= containers; count += 1.0)
    add(CargoType::Container, CargoUnit::Container20, count);
  add(CargoType::Container, CargoUnit::Container40, 1.0);
  rows("SELECT CargoType, CargoDesc FROM Cargo", [&](sqlite3_stmt* row) {
    const int type = CargoType::FromString(F::String::FromUtf8(text(row, 0).c_str()));
    const std::string desc = UiUtil::EscapeMarkup(F::String::FromUtf8(text(row, 1).c_str())).AsCharPtr();
    if (type == CargoType::Heavy)
      names.cargo.push_back(desc);
    else if (type >= 0 && type < CargoType::Count)
      for (const auto& amount : amounts[type])
        names.cargo.push_back(std::string(amount.first.FormatAmount(amount.second).AsCharPtr()) + " " + desc);
    else
      error = "cargo of unknown kind " + text(row, 0);
  });
  sqlite3_close(db);
  if (names.clients.empty() || names.cargo.empty() || names.places.size() < 2 || names.lastNames.empty())
    error += " no names read from " + path;
  return names;
}

// The offers' and the accepted jobs' grids give their columns the shares the job binder gives
// them (whose test holds the shares), fitted to the row as the grid draws them, each less the
// cell's padding, and their captions stand over their columns; a text too wide for its cell goes
// on in a second line. The icons, the widest delivery dates and payment show whole at every size,
// and names as long as these; where the screen is wider than 4:3, so does every name of the
// shipped data (at 4:3 some may end in "…"), and these clients and cargo keep to one line. On a
// 16:9 screen every client and cargo of the shipped data keeps to one line, so that a row is
// taller only for a long city.
TEST_P(LayoutTextsTest, TheJobGridsShowLongClientCargoAndPlaceNamesWhole)
{
  enum Kind
  {
    Status,
    Client,
    Icons,
    Cargo,
    Place,
    Dates,
    Payment
  };
  const std::string payment = Loca::Instance()->GetCurrencyFormatter()->Format(99990.0f).AsCharPtr();
  const std::string hazard = UiUtil::IconMarkup("icon_hazardous", 0).AsCharPtr();
  const float shape = GetParam().width / GetParam().height;
  const bool wide = shape > 4.0f / 3.0f + 0.01f;
  const bool widest = shape > 16.0f / 9.0f - 0.01f;
  const std::vector<std::pair<Kind, std::string>> everySize{
    {Client, "Landhandel Heidekamp GmbH"},
    {Client, "Elektrogroßhandel Voss & Partner"},
    {Client, "Getränkehandel Brauer & Söhne"},
    {Client, "Agrargenossenschaft Elbaue eG"},
    {Cargo, "5,5\u00a0t Obstbäume und Sträucher"},
    {Cargo, "1,5\u00a0t Computer und Bildschirme"},
    {Place, "Frankfurt (Oder)"},
    {Place, "Friedrichshafen"},
    {Place, "Neubrandenburg"},
    {Status, UiUtil::IconMarkup("icon_scheduled2", 0).AsCharPtr()},
    // The cargo's icons, as many as one cargo has, set off from the cargo by a space.
    {Icons, hazard + " "},
    {Dates, "31.10.\u201305.11.13"},
    {Payment, payment}};
  std::string error;
  const ShippedNames shipped = ReadShippedNames(error);
  ASSERT_EQ(error, "");
  const struct
  {
    const char* grid;
    std::vector<std::pair<Kind, float>> columns;
  } grids[] = {{"10_grid",
                {{Client, 0.2425f}, {Icons, 0.026f}, {Cargo, 0.252f}, {Place, 0.1275f}, {Place, 0.1275f},
                 {Dates, 0.1205f}, {Payment, 0.104f}}},
               {"11_grid",
                {{Status, 0.0215f}, {Client, 0.2312f}, {Icons, 0.026f}, {Cargo, 0.2418f}, {Place, 0.1275f},
                 {Place, 0.1275f}, {Dates, 0.1205f}, {Payment, 0.104f}}}};
  std::vector<Finding> findings;
  for (const auto& g : grids)
  {
    auto* grid = dynamic_cast<CEGUI::GridView*>(root->getChildRecursive(g.grid));
    ASSERT_NE(grid, nullptr) << g.grid;
    ASSERT_TRUE(CEGUI::PropertyHelper<bool>::fromString(grid->getProperty("WrapLongTexts"))) << g.grid;
    const float padding = CEGUI::PropertyHelper<float>::fromString(grid->getProperty("CellPadding"));
    std::vector<CEGUI::UDim> shares;
    for (const auto& column : g.columns)
      shares.emplace_back(column.second, 0.0f);
    const CEGUI::Rectf row = grid->getListRenderArea();
    const std::vector<float> pixels = CEGUI::FalagardGridView::FitColumns(shares, row.getWidth());
    // Each caption from its column's left edge to its right one; the first and last also over the
    // grid's border.
    float left = grid->getUnclippedOuterRect().get().left() + row.left();
    for (size_t c = 0; c < pixels.size(); ++c)
    {
      const CEGUI::Rectf caption =
        root->getChildRecursive(CEGUI::String(g.grid) + "_caption_" + CEGUI::PropertyHelper<int>::toString(static_cast<int>(c)))
          ->getUnclippedOuterRect()
          .get();
      EXPECT_NEAR(caption.left(), left, 2.0f) << g.grid << " caption " << c;
      EXPECT_NEAR(caption.right(), left + pixels[c], 2.0f) << g.grid << " caption " << c;
      left += pixels[c];
    }
    const TextArea area = AreaOf(*grid);
    auto check = [&](Kind kind, const std::string& text, bool oneLine) {
      for (size_t c = 0; c < g.columns.size(); ++c)
      {
        if (g.columns[c].first != kind)
          continue;
        const float cell = pixels[c] - 2.0f * padding;
        const CEGUI::String shown = oneLine ? Utf8(text) : CEGUI::GridView::WrapText(*area.font, Utf8(text), cell);
        const Measure needed{MeasureText(*grid, area, shown).width, 0.0f};
        if (needed.width > cell + 0.5f)
          findings.push_back(Finding{LayoutOf(grid), g.grid, shown.c_str(), needed, Measure{cell, 0.0f}});
      }
    };
    for (const auto& text : everySize)
      check(text.first, text.second, wide && (text.first == Client || text.first == Cargo));
    if (wide)
    {
      for (const std::string& name : shipped.clients)
        check(Client, name, widest);
      for (const std::string& name : shipped.cargo)
        check(Cargo, name, widest);
      for (const std::string& name : shipped.places)
        check(Place, name, false);
    }
  }
  EXPECT_EQ(Report(findings), "");
}

// The calendars name the two months they show above their days, each with its year across a
// year's end; every month's caption fits.
TEST_P(LayoutTextsTest, TheCalendarsNameEveryMonthWhole)
{
  std::vector<Finding> findings;
  for (const char* name : {"21_calendar", "30_calendar"})
  {
    auto* calendar = dynamic_cast<Calendar*>(root->getChildRecursive(name));
    ASSERT_NE(calendar, nullptr) << name;
    CEGUI::Window* caption = root->getChildRecursive(CEGUI::String(name) + "_month_year");
    for (int month = 1; month <= 12; ++month)
    {
      calendar->SetMonth(F::DateTime(2026, month, 1));
      for (const Finding& finding : Check(caption, caption->getText().c_str()))
        findings.push_back(finding);
    }
  }
  EXPECT_EQ(Report(findings), "");
}

// The marks of the calendars' days grow with the days' numbers: a line of their font high and
// wide. Each stands clear of its own day's widest number by a quarter of a line and of the next
// day's number by three fifths, above the day's band; the legend shows its marks in the days' size.
TEST_P(LayoutTextsTest, TheCalendarsMarksGrowWithTheNumbersAndStandClearOfThem)
{
  auto& looks = CEGUI::WidgetLookManager::getSingleton();
  const CEGUI::WidgetLookFeel& cellLook = looks.getWidgetLook(Calendar::CellLook);
  const auto area = [](const CEGUI::WidgetLookFeel& look, const char* name, const CEGUI::Window* window) {
    return look.getNamedArea(name).getArea().getPixelRect(*window);
  };
  float line = 0.0f;
  for (const char* name : {"21_calendar", "30_calendar"})
  {
    auto* calendar = dynamic_cast<Calendar*>(root->getChildRecursive(name));
    ASSERT_NE(calendar, nullptr) << name;
    const CEGUI::Window* cell = calendar->Cell(2, 3);
    const CEGUI::Window* next = calendar->Cell(2, 4);
    const CEGUI::Font* font = cell->getFont();
    line = font->getLineSpacing();
    float widest = 0.0f;
    for (int day = 1; day <= 31; ++day)
      widest = std::max(widest, font->getTextExtent(CEGUI::PropertyHelper<int>::toString(day)));
    const CEGUI::Rectf icon = area(cellLook, "Icon", cell);
    const CEGUI::Rectf number = area(cellLook, "Number", cell);
    const CEGUI::Rectf band = area(cellLook, "Band", cell);
    const float step = next->getArea().d_min.d_x.d_offset - cell->getArea().d_min.d_x.d_offset;
    EXPECT_NEAR(icon.getWidth(), line, 0.5f) << name;
    EXPECT_NEAR(icon.getHeight(), line, 0.5f) << name;
    EXPECT_GE(icon.left() - (number.left() + widest), line / 4.0f) << name << ": the mark touches its own number";
    EXPECT_GE(step + number.left() - icon.right(), 0.6f * line) << name << ": the mark runs into the next day";
    EXPECT_LE(icon.bottom(), band.top()) << name << ": the mark lies on the band";
    EXPECT_GE(icon.top(), number.top()) << name;
  }
  const CEGUI::WidgetLookFeel& keyLook = looks.getWidgetLook("TramixLook/CalendarKey");
  for (int k = 0; k < 8; ++k)
  {
    const CEGUI::Window* key = root->getChildRecursive("21_key_" + CEGUI::PropertyHelper<int>::toString(k));
    ASSERT_NE(key, nullptr) << k;
    const CEGUI::Rectf icon = area(keyLook, "Icon", key);
    EXPECT_NEAR(icon.getHeight(), line, 0.5f) << key->getName();
    EXPECT_NEAR(icon.getWidth(), line, 0.5f) << key->getName();
    EXPECT_LE(icon.bottom(), area(keyLook, "Band", key).top()) << key->getName();
    EXPECT_LE(icon.bottom(), key->getPixelSize().d_height) << key->getName();
  }
}

// The in-box gives its columns the shares the message binder gives them (whose test holds the
// shares), each less the cell's padding. Every subject of the shipped texts shows whole, bold while
// unread and in the large type when read, in at most two lines: each message kind's subject with
// every client of the shipped data, the widest staff name, a registration and a company's name as
// long as the new-game menu allows. The urgent icon and the widest date keep to one line.
TEST_P(LayoutTextsTest, TheInBoxShowsEverySubjectWholeAndItsIconAndDateInOneLine)
{
  auto* grid = dynamic_cast<CEGUI::GridView*>(root->getChildRecursive("50_grid"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(CEGUI::PropertyHelper<bool>::fromString(grid->getProperty("WrapLongTexts")));
  std::string error;
  const ShippedNames shipped = ReadShippedNames(error);
  ASSERT_EQ(error, "");
  const std::vector<float> columns = CEGUI::FalagardGridView::FitColumns(
    {CEGUI::UDim(0.055f, 0.0f), CEGUI::UDim(0.79f, 0.0f), CEGUI::UDim(0.155f, 0.0f)}, grid->getListRenderArea().getWidth());
  const float padding = CEGUI::PropertyHelper<float>::fromString(grid->getProperty("CellPadding"));
  const TextArea area = AreaOf(*grid);
  std::vector<Finding> findings;
  // The widest of each line of the text as the cell shows it, wrapped where it may be.
  auto check = [&](const std::string& text, size_t column, bool wrapped) {
    const float cell = columns[column] - 2.0f * padding;
    const CEGUI::String shown = wrapped ? CEGUI::GridView::WrapText(*area.font, Utf8(text), cell) : Utf8(text);
    const Measure needed{MeasureText(*grid, area, shown).width, 0.0f};
    if (needed.width > cell + 0.5f)
      findings.push_back(Finding{"screen50", "50_grid", shown.c_str(), needed, Measure{cell, 0.0f}});
  };
  CEGUI::FontManager& fonts = CEGUI::FontManager::getSingleton();
  for (const F::String* font : {&UiUtil::DefaultLargeBoldFont, &UiUtil::DefaultLargeFont})
  {
    const CEGUI::Font& large = fonts.get(font->AsCeguiString());
    auto widest = [&large](const std::vector<std::string>& names) {
      std::string found;
      for (const std::string& name : names)
        if (large.getTextExtent(Utf8(name)) > large.getTextExtent(Utf8(found)))
          found = name;
      return found;
    };
    const std::string staff = widest(shipped.firstNames) + " " + widest(shipped.lastNames);
    const std::string tag = UiUtil::FontTag(*font).AsCharPtr();
    for (const char* subject :
         {"MsgWelcomeSubject", "MsgPoliceSubject", "MsgAccSubject", "MsgSickNoteSubject", "MsgResignationSubject",
          "MsgInsuranceSumSubject", "MsgLineOfCreditSubject", "MsgPrivateSaleSubject", "MsgNewStaffSubject",
          "MsgNewVehicleSubject", "MsgSubjJobSuccess", "MsgSubjJobLate", "MsgSubjJobFailed", "MsgSubjJobCanceled",
          "MsgSubjJobCanceledFine", "MsgSubjJobTakenOver", "MsgSubjCreditLine", "MsgSubjAccountNotification",
          "MsgSubjAccountWarning", "MsgSubjAccountClosed", "MsgSubjAccountBalanced", "MsgSubjGameOver"})
    {
      std::string text = StringIdText(subject, error);
      const size_t name = text.find("${name}");
      if (name != std::string::npos)
        text.replace(name, 7, staff);
      const size_t client = text.find("${client}");
      std::vector<std::string> texts;
      if (client == std::string::npos)
        texts.push_back(text);
      else
        for (const std::string& name : shipped.clients)
          texts.push_back(std::string(text).replace(client, 9, name));
      for (const std::string& one : texts)
        check(tag + Expand(one, large, error), 1, true);
      EXPECT_EQ(error, "") << subject;
    }
  }
  const int large = static_cast<int>(fonts.get(UiUtil::DefaultLargeFont.AsCeguiString()).getLineSpacing());
  check(UiUtil::IconMarkup("icon_urgent", large).AsCharPtr(), 0, false);
  check(std::string(UiUtil::FontTag(UiUtil::DefaultLargeFont).AsCharPtr()) +
          Loca::FormatDate(0, F::DateTime(2026, 12, 28)).AsCharPtr(),
        2, false);
  EXPECT_EQ(Report(findings), "");
}

// Every combo box lists its choices in the font its box shows the choice in, and its open list,
// two rows here, ends below its rows rather than at its reach over what lies beneath.
TEST_P(LayoutTextsTest, EveryComboBoxListsInItsBoxsFontNoTallerThanItsRows)
{
  int checked = 0;
  for (const auto& entry : layouts)
  {
    auto* window = const_cast<CEGUI::Window*>(entry.first);
    CEGUI::ComboDropList* list = nullptr;
    const CEGUI::Window* box = nullptr;
    if (auto* combo = dynamic_cast<CEGUI::Combobox*>(window))
    {
      list = combo->getDropList();
      box = combo->getEditbox();
    }
    else if (auto* multi = dynamic_cast<CEGUI::MultiColumnComboboxBase*>(window))
    {
      list = multi->getDropList();
      box = multi->getItembox();
    }
    if (list == nullptr)
      continue;
    ++checked;
    const std::string name = window->getName().c_str();
    EXPECT_EQ(box->getFont(), list->getFont()) << name;
    list->resetList();
    for (const char* text : {u8"Schrottreif (999.999 km)", u8"Müller Transporte KG"})
      list->addItem(UiUtil::CreateTextItem(F::String::FromUtf8(text), 0, Alignment::Left));
    list->show();
    EXPECT_LE(list->getPixelSize().d_height, list->getTotalItemsHeight() + 12.0f) << name;
    EXPECT_GE(list->getListRenderArea().getHeight(), list->getTotalItemsHeight()) << name << ": a row is cut";
    list->hide();
    list->resetList();
  }
  EXPECT_GT(checked, 30);
}

// A salary box's open list shows its seven salaries (500 to 3.500 in steps of 500) without a
// scroll bar: the room below it is free.
TEST_P(LayoutTextsTest, TheSalaryListsShowEverySalaryWithoutScrolling)
{
  for (const char* name : {"30_salary", "31_salary"})
  {
    auto* combo = dynamic_cast<CEGUI::Combobox*>(root->getChildRecursive(name));
    ASSERT_NE(combo, nullptr) << name;
    CEGUI::ComboDropList* list = combo->getDropList();
    list->resetList();
    for (int salary = 500; salary <= 3500; salary += 500)
      list->addItem(UiUtil::CreateTextItem(F::String::FromFormat("%d,-- €", salary), 0, Alignment::Left));
    list->show();
    EXPECT_GE(list->getListRenderArea().getHeight(), list->getTotalItemsHeight()) << name << ": a salary is cut";
    EXPECT_FALSE(list->getVertScrollbar()->isVisible()) << name;
    list->hide();
    list->resetList();
  }
}

// A property the window's look does not define, a missing image or font: the game's log would
// show the library's error at every start.
TEST_P(LayoutTextsTest, TheLayoutsLoadWithoutAnErrorOfTheGuiLibrary)
{
  EXPECT_EQ(loadErrors, "");
}

TEST_P(LayoutTextsTest, EveryTextALayoutNamesFitsItsWindow)
{
  std::vector<Finding> findings;
  int checked = 0;
  for (const auto& entry : layouts)
  {
    auto* window = const_cast<CEGUI::Window*>(entry.first);
    // Edit boxes show what the player types; the library's own parts show no text of ours.
    if (window->getText().empty() || dynamic_cast<CEGUI::Editbox*>(window) != nullptr ||
        window->getName().find("__auto_") != CEGUI::String::npos)
      continue;
    std::string error;
    const std::string text = Expand(window->getText().c_str(), *AreaOf(*window).font, error);
    EXPECT_EQ(error, "") << window->getName();
    EXPECT_NE(text.rfind("ID$", 0), 0u) << window->getName() << " names an unknown string id: " << text;
    for (const Finding& finding : Check(window, text))
      findings.push_back(finding);
    ++checked;
  }
  EXPECT_GT(checked, 100);
  EXPECT_EQ(Report(findings), "");
}

// The screens' buttons speak in one voice: their captions, on the button itself or in a caption
// window over it, in the font of the fleet's main button (tabs and the panel's items are rows of
// choices, not buttons of an action; a single glyph as the map's zoom is a picture, not a word).
TEST_P(LayoutTextsTest, EveryScreenButtonHasTheCaptionFontOfTheOthers)
{
  const CEGUI::Font* font = Find("10_accept_btn")->getFont();
  std::string different;
  int checked = 0;
  for (const auto& entry : layouts)
  {
    const CEGUI::Window* button = entry.first;
    const CEGUI::String& name = button->getName();
    if (entry.second.rfind("screen", 0) != 0 || dynamic_cast<const CEGUI::PushButton*>(button) == nullptr ||
        name.find("__auto_") != CEGUI::String::npos || name.find("_tab_btn_") != CEGUI::String::npos)
      continue;
    const CEGUI::Window* caption = button;
    if (button->getText().empty() && button->getChildCount() > 0)
      caption = button->getChildAtIdx(0);
    if (button->getText().length() == 1)
      continue;
    if (caption->getFont() != font)
      different += std::string(caption->getName().c_str()) + " (" + caption->getFont()->getName().c_str() + ")\n";
    ++checked;
  }
  EXPECT_GT(checked, 15);
  EXPECT_EQ(different, "");
}

TEST_P(LayoutTextsTest, EveryTextTheCodePutsIntoAWindowFitsIt)
{
  std::vector<Finding> findings;
  for (const CodeText& entry : CodeTexts())
  {
    CEGUI::Window* window = Find(entry.window);
    ASSERT_NE(window, nullptr) << entry.window;
    for (const char* source : entry.texts)
    {
      std::string error;
      const std::string text = Expand(source, *AreaOf(*window).font, error);
      EXPECT_EQ(error, "") << entry.window << ": " << source;
      for (const Finding& finding : Check(window, text))
        findings.push_back(finding);
    }
  }
  EXPECT_EQ(Report(findings), "");
}

// A dialog is as tall as its text needs: each text shows whole, and no dialog covers a part of a
// menu's title behind it (the quit question over the main menu, a note over the options).
TEST_P(LayoutTextsTest, EveryDialogShowsItsTextWholeAndNoMenuTitleInPart)
{
  CEGUI::Window* panel = root->getChildRecursive("dialog_root");
  CEGUI::Window* text = root->getChildRecursive("info_caption_text");
  std::vector<Finding> findings;
  for (const char* source : DialogTexts)
  {
    std::string error;
    const std::string expanded = Expand(source, *AreaOf(*text).font, error);
    EXPECT_EQ(error, "") << source;
    CEGUI::DialogWindow::SetupQuestion(panel, F::String(), F::String::FromUtf8(expanded.c_str()), "JA", "NEIN",
                                       UiUtil::DialogSize());
    for (const Finding& finding : Check(text, expanded))
      findings.push_back(finding);
    const CEGUI::Rectf dialog = panel->getUnclippedOuterRect().get();
    for (const char* title : {"menu_caption", "menu_newgame_title", "menu_loadsave_caption", "menu_options_title"})
    {
      const CEGUI::Rectf shown = root->getChildRecursive(title)->getUnclippedOuterRect().get();
      const CEGUI::Rectf covered = shown.getIntersection(dialog);
      EXPECT_TRUE(covered.getWidth() <= 0.0f || covered.getHeight() <= 0.0f || covered == shown)
          << source << " covers a part of " << title;
    }
  }
  EXPECT_EQ(Report(findings), "");
}

// The dialogs open in their own size; their caption keeps to the panel's title bar above the
// amber line.
TEST_P(LayoutTextsTest, TheDialogCaptionSitsOnItsTitleBar)
{
  const CEGUI::Rectf bar = TestSupport::TitleBarOf(*root->getChildRecursive("dialog_root"));
  ASSERT_GT(bar.getHeight(), 0.0f);
  const CEGUI::Rectf caption = root->getChildRecursive("info_caption_header")->getUnclippedOuterRect().get();
  EXPECT_NEAR(bar.top(), caption.top(), 1.0f);
  EXPECT_NEAR(bar.getHeight(), caption.getHeight(), 1.5f);
}

// The pages the code builds name themselves as the dialogs do: a tutorial page's subject sits on
// its title bar, as tall as the layouts' dialogs' bars at each size, in their captions' font, and
// fits there; the page's text begins below the bar.
TEST_P(LayoutTextsTest, ATutorialPagesSubjectSitsOnItsTitleBar)
{
  TutorialGame game;
  const StringId* subjects[] = {&TutorialSubjectFirst,   &TutorialSubjectScreen00, &TutorialSubjectScreen01,
                                &TutorialSubjectScreen10, &TutorialSubjectScreen11, &TutorialSubjectScreen20,
                                &TutorialSubjectScreen21, &TutorialSubjectScreen22, &TutorialSubjectScreen30,
                                &TutorialSubjectScreen31, &TutorialSubjectScreen40, &TutorialSubjectScreen41,
                                &TutorialSubjectScreen50, &TutorialSubjectScreen51};
  ASSERT_TRUE(TutorialDialog::Show(game, &TutorialSubjectScreen00, &TutorialScreen00));
  CEGUI::Window* page = TutorialDialog::GetInstance()->Window();
  CEGUI::Window* caption = root->getChildRecursive("tutorial_dialog_caption");
  ASSERT_NE(caption, nullptr);
  const CEGUI::Rectf bar = TestSupport::TitleBarOf(*page);
  const CEGUI::Rectf shown = caption->getUnclippedOuterRect().get();
  EXPECT_NEAR(bar.top(), shown.top(), 1.0f);
  EXPECT_NEAR(bar.getHeight(), shown.getHeight(), 1.5f);
  EXPECT_NEAR(TestSupport::TitleBarOf(*root->getChildRecursive("dialog_root")).getHeight(), bar.getHeight(), 1.5f);
  EXPECT_EQ(root->getChildRecursive("info_caption_header")->getFont(), caption->getFont());
  EXPECT_GT(root->getChildRecursive("tutorial_dialog_content")->getUnclippedOuterRect().get().top(), bar.bottom());
  std::vector<Finding> findings;
  for (const StringId* subject : subjects)
    for (const Finding& finding : Check(caption, StringId::Text(subject).AsCharPtr()))
      findings.push_back(finding);
  EXPECT_EQ(Report(findings), "");
  TutorialDialog::Destroy();
}

// Tabs are a row of choices, as the panel's entries are, not buttons of an action: every
// screen's tabs speak in the panel's font.
TEST_F(LayoutTexts, EveryTabHasTheFontOfThePanelsEntries)
{
  Load(Resolutions[0]);
  const CEGUI::Font* font = root->getChildRecursive("panel_item_0_sub1")->getFont();
  std::string different;
  int checked = 0;
  for (const auto& entry : layouts)
  {
    const CEGUI::Window* tab = entry.first;
    if (tab->getName().find("_tab_btn_") == CEGUI::String::npos)
      continue;
    if (tab->getFont() != font)
      different += std::string(tab->getName().c_str()) + " (" + tab->getFont()->getName().c_str() + ")\n";
    ++checked;
  }
  EXPECT_GE(checked, 23) << "the tabs of the offers, fleet, dealer, finances and statistics";
  EXPECT_EQ(different, "");
}

// The check itself: a text one pixel wider than its window is found, one that fits is not, a
// word-wrapped text is held to its area's height, and a grid caption's text must end before the
// sort arrow, which is drawn 14 pixels from its right edge.
TEST_F(LayoutTexts, FindsWhatDoesNotFit)
{
  Load(Resolutions[0]);
  CEGUI::Window* label = root->getChildRecursive("menu_caption");
  CEGUI::Window* text = root->getChildRecursive("info_caption_text");
  CEGUI::Window* caption = root->getChildRecursive("10_grid_caption_0");
  const CEGUI::Font& font = *AreaOf(*label).font;
  const float width = font.getTextExtent(Utf8("Hauptmenü Hauptmenü"));
  const float captionText = AreaOf(*caption).font->getTextExtent(Utf8("Hauptmenü Hauptmenü"));
  struct Case
  {
    CEGUI::Window* window;
    float width;
    float height;
    std::string text;
    bool fits;
  } cases[] = {
    {label, width + 1.0f, 28.0f, "Hauptmenü Hauptmenü", true},
    {label, width - 1.0f, 28.0f, "Hauptmenü Hauptmenü", false},
    {label, width + 1.0f, font.getLineSpacing() - 2.0f, "Hauptmenü Hauptmenü", false},
    {text, width + 1.0f, 3.0f * font.getLineSpacing(), "Hauptmenü Hauptmenü Hauptmenü", true},
    {text, width + 1.0f, 1.5f * font.getLineSpacing(), "Hauptmenü Hauptmenü Hauptmenü", false},
    {caption, captionText + 8.0f + 4.0f + 1.0f, 28.0f, "Hauptmenü Hauptmenü", false},
    {caption, captionText + 8.0f + 14.0f + 8.0f, 28.0f, "Hauptmenü Hauptmenü", true},
  };
  for (const Case& c : cases)
  {
    c.window->setArea(CEGUI::UDim(0.0f, 16.0f), CEGUI::UDim(0.0f, 40.0f), CEGUI::UDim(0.0f, c.width),
                      CEGUI::UDim(0.0f, c.height));
    EXPECT_EQ(Check(c.window, c.text).empty(), c.fits) << c.window->getName() << " " << c.width << " x " << c.height;
  }
}
} // namespace
