#pragma once
// The screens' registry: the class records of the in-game screens (codes "SC" + group + sub),
// the window naming helpers, and the screens that are, for now, the screen handler with their
// layout, tabs and panel item.
#include "framework/util/string.h"

#include <cstdint>

namespace CEGUI
{
class Window;
}

class ScreenHandler;

namespace ScreenRegistry
{
/// Makes sure the screens' class records are linked into the program (the game state creates
/// the screens through the class factory only).
void Link();
} // namespace ScreenRegistry

/// Empty for a negative index, else "_" + index.
F::String IndexSuffix(int index);
/// The number after the last '_' of the window's name; -1 when there is none.
int GetWindowIndex(const CEGUI::Window* window);

/// The screen's window "<group><sub>_" + part + IndexSuffix(index); the GUI library throws its
/// unknown-window exception when the layout lacks it.
CEGUI::Window* GetScreenWindow(const ScreenHandler* screen, const char* part, int index = -1);
/// The game layout's speed button "speed_btn" + IndexSuffix(index).
CEGUI::Window* GetSpeedButtonWindow(int index);

// The screens' window getters, one per name part the screens use.
inline CEGUI::Window* GetGridWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "grid"); }
inline CEGUI::Window* GetVehicleWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "vehicle", index); }
inline CEGUI::Window* GetJobWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "job", index); }
inline CEGUI::Window* GetRouteWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "route", index); }
inline CEGUI::Window* GetCaptionRouteWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "caption_route", index); }
inline CEGUI::Window* GetRouteArrowWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "route_arrow", index); }
inline CEGUI::Window* GetConditionWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "condition"); }
inline CEGUI::Window* GetCaptionAcceptWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "caption_accept"); }
inline CEGUI::Window* GetCaptionCancelWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "caption_cancel"); }
inline CEGUI::Window* GetContentWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "content"); }
inline CEGUI::Window* GetAcceptBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "accept_btn"); }
inline CEGUI::Window* GetCancelBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "cancel_btn"); }
inline CEGUI::Window* GetZoomoutBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "zoomout_btn"); }
inline CEGUI::Window* GetZoominBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "zoomin_btn"); }
inline CEGUI::Window* GetRouteBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "route_btn"); }
inline CEGUI::Window* GetVehicleBtnWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "vehicle_btn"); }
inline CEGUI::Window* GetCheckWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "check", index); }
inline CEGUI::Window* GetCalendarWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "calendar"); }
inline CEGUI::Window* GetMapWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "map"); }
inline CEGUI::Window* GetVideoWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "video"); }
inline CEGUI::Window* GetDiagramWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "diagram"); }
inline CEGUI::Window* GetStaffImgWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "staff_img"); }
inline CEGUI::Window* GetLastnameWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "lastname"); }
inline CEGUI::Window* GetFirstnameWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "firstname"); }
inline CEGUI::Window* GetBirthdateWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "birthdate"); }
inline CEGUI::Window* GetAssignmentWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "assignment"); }
inline CEGUI::Window* GetBonusWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "bonus"); }
inline CEGUI::Window* GetSalaryWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "salary"); }
inline CEGUI::Window* GetServiceWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "service"); }
inline CEGUI::Window* GetConstitutionWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "constitution"); }
inline CEGUI::Window* GetIntervalsWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "intervals"); }
inline CEGUI::Window* GetWagechangeWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "wagechange"); }
inline CEGUI::Window* GetCreditWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "credit"); }
inline CEGUI::Window* GetAmortizationWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "amortization"); }
inline CEGUI::Window* GetPrivatedrawingsWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "privatedrawings"); }
inline CEGUI::Window* GetPrivatebonusWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "privatebonus"); }
inline CEGUI::Window* GetPrivateaccountWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "privateaccount"); }
inline CEGUI::Window* GetRetransferWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "retransfer"); }
inline CEGUI::Window* GetVehicleNameWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "vehicle_name"); }
inline CEGUI::Window* GetDriverWindow(const ScreenHandler* screen, int index) { return GetScreenWindow(screen, "driver", index); }
inline CEGUI::Window* GetShippingcostWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "shippingcost"); }
inline CEGUI::Window* GetGainWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "gain"); }
inline CEGUI::Window* GetFinanceWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "finance"); }
inline CEGUI::Window* GetInsuranceWindow(const ScreenHandler* screen) { return GetScreenWindow(screen, "insurance"); }

// Text colours of the screens' lists, as ARGB.
constexpr std::uint32_t ColourNormal = 0xFF000000;
constexpr std::uint32_t ColourWaiting = 0xFF12457C;
constexpr std::uint32_t ColourLate = 0xFF721234;
constexpr std::uint32_t ColourVeryLate = 0xFFCF2525;
