// The window test's table: a two-year headless game's finished jobs in a grid, sorted by a
// caption click, with a selected row, a cell's tooltip and both scroll bars, and a list beside
// it, drawn in a real window by the engine and the GUI, then written to the PNG file named on
// the command line. The game is played before the window opens; the GUI's input is injected
// through its context.
#include "game/db/databinding.h"
#include "game/db/datacomparator.h"
#include "game/db/datamapping.h"
#include "game/db/gamecolumns.h"
#include "game/db/genericformatter.h"
#include "game/db/tramixdb.h"
#include "game/gui/gridview.h"
#include "game/gui/itembox.h"
#include "game/gui/listboxex.h"
#include "game/gui/textitem.h"
#include "game/gui/uiutil.h"
#include "game/localization/currencyformattercolored.h"
#include "game/localization/loca.h"
#include "headless/longrun.h"
#include "support/backbuffer.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Irrlicht/Renderer.h>
#include <irrlicht.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace
{
using F::Ptr;
using F::Db::DataBinding;

// With no formatter the two-argument DataBinding is used; otherwise the raw formatter pointer is
// wrapped in a Ptr and handed to the binding.
Ptr<DataBinding> Column(const F::Attr::AttrDefBase& attr, const Ptr<F::Db::Dataset>& data,
                        F::Db::ValueFormatter* formatter = nullptr)
{
  if (formatter == nullptr)
    return Ptr<DataBinding>(new DataBinding(F::Attr::AttrId(attr), data));
  return Ptr<DataBinding>(new DataBinding(F::Attr::AttrId(attr), data, Ptr<F::Db::ValueFormatter>(formatter)));
}

// Looks up the job row's key attribute in the cities dataset by Attr::Id, so the cell shows that
// city's Attr::Name instead of the bare key.
Ptr<DataBinding> CityName(const F::Attr::AttrDefBase& key, const Ptr<F::Db::Dataset>& jobs,
                          const Ptr<F::Db::Dataset>& cities)
{
  Ptr<F::Db::DataMapping> mapping(new F::Db::ForeignKeyDataMapping(jobs, F::Attr::AttrId(key), cities,
                                                                     F::Attr::AttrId(Attr::Id),
                                                                     F::Attr::AttrId(Attr::Name)));
  return Ptr<DataBinding>(new DataBinding(F::Attr::AttrId(Attr::Name), mapping));
}

// Sorts a column by comparing the rows of the dataset on the one attribute.
Ptr<F::Db::DataComparator> By(const F::Attr::AttrDefBase& attr, const Ptr<F::Db::Dataset>& data)
{
  return Ptr<F::Db::DataComparator>(new F::Db::AttrComparator(data, F::Attr::AttrId(attr)));
}

// The seven columns are added in a fixed order, so their indices are fixed too: main clicks
// caption 4 (payment), and the mouse offsets of 150 and 160 px land past the 92 px date column,
// inside the 176 px cargo column.
void Bind(CEGUI::GridView* grid, const Ptr<F::Db::Dataset>& jobs, const Ptr<F::Db::Dataset>& cities)
{
  const Ptr<F::Db::ValueFormatter> money = Loca::Instance()->GetCurrencyFormatter();
  // These two empty pointers stand for "no tooltip" and "no sort order" in the AddColumn calls
  // below.
  const Ptr<F::Db::DataBinding> none;
  const Ptr<F::Db::DataComparator> unsorted;
  // After clearing, the columns added below take indices 0 to 6, and the caption names
  // jobs_grid_caption_<c> in main match those indices.
  grid->RemoveAllColumns();
  // The date is shown as day.month.year with a dot between the parts.
  grid->AddColumn(Column(Attr::Date, jobs, new F::Db::GenericFormatter("%d.%m.%Y")), cegui_absdim(92),
                  Alignment::Left, By(Attr::Date, jobs), none);
  // The cargo's tooltip gives its whole name where the cell cuts it.
  grid->AddColumn(Column(Attr::CargoDesc, jobs), cegui_absdim(176), Alignment::Left, By(Attr::CargoDesc, jobs),
                  Column(Attr::CargoDesc, jobs));
  // The two city columns get no comparator, unlike the other five.
  grid->AddColumn(CityName(Attr::PickupCityId, jobs, cities), cegui_absdim(116), Alignment::Left, unsorted, none);
  grid->AddColumn(CityName(Attr::DeliveryCityId, jobs, cities), cegui_absdim(116), Alignment::Left, unsorted, none);
  grid->AddColumn(Column(Attr::Payment, jobs, money.Get()), cegui_absdim(86), Alignment::Right,
                  By(Attr::Payment, jobs), none);
  // Actual payment goes through the colored formatter, built on the same currency formatter that
  // column 4 uses directly.
  grid->AddColumn(Column(Attr::PaymentActual, jobs, new F::CurrencyFormatterColored(money)), cegui_absdim(90),
                  Alignment::Right, By(Attr::PaymentActual, jobs), none);
  grid->AddColumn(Column(Attr::Id, jobs), cegui_absdim(42), Alignment::Centered, By(Attr::Id, jobs), none);
  // The dataset is set only after every column and its binding exist.
  grid->SetDataset(jobs);
}

// Gives a point inside the window's unclipped outer rect. A positive dx or dy is an offset from
// the left or top edge; zero or less takes the middle on that axis. Example: with left 100 and
// width 600, dx 150 gives x 250, while dx 0 gives 400.
CEGUI::Vector2f Centre(const CEGUI::Window* window, float dx = 0.0f, float dy = 0.0f)
{
  const CEGUI::Rectf rect = window->getUnclippedOuterRect().get();
  return CEGUI::Vector2f(rect.left() + (dx > 0 ? dx : rect.getWidth() / 2), rect.top() + (dy > 0 ? dy : rect.getHeight() / 2));
}

void MoveTo(CEGUI::GUIContext& context, const CEGUI::Vector2f& at) { context.injectMousePosition(at.d_x, at.d_y); }

} // namespace

int main(int argc, char** argv)
{
  // Wrong usage exits with 2; the failures further down exit with 1.
  if (argc != 3)
  {
    std::fprintf(stderr, "usage: widgetsgrid <layout> <picture.png>\n");
    return 2;
  }
  Headless::HeadlessPlayer::Policy policy;
  policy.keepAfloat = true;
  // The game is played headless with keepAfloat set, and the GUI does not exist yet.
  Headless::LongRun run(7, policy);
  if (!run.Started())
    return 1;
  // 730 days is the two years, played to fill the done-jobs table that the grid shows.
  run.PlayDays(730);
  // The GUI's resource directories and its fonts.xml are both found under this data folder's gui/
  // subfolder.
  const std::string data = Headless::BuiltData();

  // A 1280 by 800 OpenGL window with 24-bit colour depth.
  irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_OPENGL, irr::core::dimension2du(1280, 800), 24);
  if (device == nullptr)
    return 1;
  device->setWindowCaption(L"Der Tramix 5 - Tabellen");
  irr::video::IVideoDriver* driver = device->getVideoDriver();
  // Keeps CEGUI from printing its exceptions on stderr.
  CEGUI::Exception::setStdErrEnabled(false);
  // The renderer is bootstrapped first, then the resource groups and the game's widget types are
  // set up before the scheme that uses them is loaded, and the fonts come last.
  CEGUI::IrrlichtRenderer::bootstrapSystem(*device);
  UiUtil::SetResourceGroupDirectories(F::String::FromUtf8((data + "gui/").c_str()));
  UiUtil::SetDefaultResourceGroups();
  UiUtil::RegisterWidgets();
  CEGUI::SchemeManager::getSingleton().createFromFile("TramixLook.scheme");
  UiUtil::LoadFontDefinitions(F::Io::URI(F::String::FromUtf8((data + "gui/fonts/fonts.xml").c_str())));
  CEGUI::GUIContext& context = CEGUI::System::getSingleton().getDefaultGUIContext();
  context.setDefaultFont("Default");
  // Tooltip type and cursor image are set as context defaults, because the cargo tooltip is part
  // of the picture.
  context.setDefaultTooltipType("TramixLook/Tooltip");
  context.getMouseCursor().setDefaultImage("TramixLook/MouseArrow");

  // The whole layout file named by the first argument is read into a string, and its bytes are
  // passed to CEGUI as UTF-8.
  std::ifstream file(argv[1]);
  std::stringstream text;
  text << file.rdbuf();
  CEGUI::Window* root = CEGUI::WindowManager::getSingleton().loadLayoutFromString(
      CEGUI::String(reinterpret_cast<const CEGUI::utf8*>(text.str().c_str())));
  context.setRootWindow(root);

  // The static_cast relies on the layout's jobs_grid being a GridView.
  auto* grid = static_cast<CEGUI::GridView*>(root->getChild("jobs_grid"));
  // The jobs get their own dataset, which is queried before binding; the cities come from the
  // database's Data table.
  Ptr<F::Db::Dataset> jobs = TramixDb::Instance()->CreateDataset(TableId::JobsDone);
  jobs->PerformQuery();
  Ptr<F::Db::Dataset> cities = TramixDb::Instance()->Data(TableId::Cities);
  Bind(grid, jobs, cities);
  // Each caption that the layout contains is wired to the grid's sort handler; isChild skips the
  // column indices that have no caption.
  for (int c = 0; c < grid->NumColumns(); ++c)
  {
    const CEGUI::String name = "jobs_grid_caption_" + CEGUI::PropertyHelper<int>::toString(c);
    if (root->isChild(name))
      root->getChild(name)->subscribeEvent(CEGUI::Window::EventMouseClick,
                                           CEGUI::Event::Subscriber(&CEGUI::GridView::onSortCaptionClicked, grid));
  }
  // Sorted by payment, highest first: two clicks on its caption.
  CEGUI::Window* paymentCaption = root->getChild("jobs_grid_caption_4");
  MoveTo(context, Centre(paymentCaption));
  context.injectMouseButtonClick(CEGUI::LeftButton);
  // The one-second pulse between the two clicks lets time pass, so the second click counts as a
  // separate click.
  context.injectTimePulse(1.0f);
  context.injectMouseButtonClick(CEGUI::LeftButton);
  // The third row selected, the mouse resting on the cargo of the fifth for its tooltip.
  const float rowHeight = grid->getHighestRowItemHeight(0);
  MoveTo(context, Centre(grid, 150.0f, 2.5f * rowHeight));
  // A press and release at that point selects the row.
  context.injectMouseButtonDown(CEGUI::LeftButton);
  context.injectMouseButtonUp(CEGUI::LeftButton);
  // The mouse stays here, and the time pulses of the frame loop supply the hover time that the
  // tooltip needs.
  MoveTo(context, Centre(grid, 160.0f, 4.5f * rowHeight));

  auto* list = static_cast<CEGUI::ListboxEx*>(root->getChild("cities_list"));
  const auto& values = cities->Values();
  // At most the first 40 city names are added.
  for (int r = 0; r < values->NumRows() && r < 40; ++r)
    list->addItem(UiUtil::CreatePlainTextItem(values->GetString(Attr::Name, r), 0, Alignment::Left));
  // Index 3 is the fourth item, and the Itembox is given that same item.
  list->setItemSelectState(static_cast<size_t>(3), true);
  auto* choice = static_cast<CEGUI::Itembox*>(root->getChild("cities_choice"));
  choice->setItem(list->getListboxItemFromIndex(3));

  bool written = false;
  // Up to 12 frames, each advancing both the system and the context by 0.1 s. If device->run()
  // turns false, the loop ends early and nothing is written.
  for (int frame = 0; frame < 12 && device->run(); ++frame)
  {
    CEGUI::System::getSingleton().injectTimePulse(0.1f);
    context.injectTimePulse(0.1f);
    driver->beginScene(true, true, irr::video::SColor(255, 0, 0, 0));
    CEGUI::System::getSingleton().renderAllGUIContexts();
    // The back buffer is read on the last frame, after the GUI has been rendered and before
    // endScene.
    if (frame == 11)
      written = TestSupport::WriteBackBuffer(driver, argv[2]);
    driver->endScene();
  }
  std::printf("widgetsgrid: %u done jobs, sorted by column %u, %s\n", grid->getRowCount(),
              grid->getListHeader()->getSortColumn(), written ? argv[2] : "no picture");
  // The root is detached from the context before it is destroyed, and the CEGUI system is
  // destroyed before the Irrlicht device is dropped.
  context.setRootWindow(nullptr);
  CEGUI::WindowManager::getSingleton().destroyWindow(root);
  CEGUI::IrrlichtRenderer::destroySystem();
  device->drop();
  // Exits with 0 only if the picture was written.
  return written ? 0 : 1;
}
