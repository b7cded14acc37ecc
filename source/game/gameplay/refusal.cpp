// The one text of each refusal.
#include "game/gameplay/refusal.h"

#include "game/localization/stringid.h"

namespace Game
{
// Hands back a reference to a named string id rather than a copy; the returned id is the one the
// screen turns into the text it shows.
const StringId& RefusalText(Refusal refusal)
{
  // No default: a new reason does not build until it has its text.
  switch (refusal)
  {
  // None has no reason to show, so it gets Empty, the same value as the fallback after the switch.
  case Refusal::None:
    return Empty;
  case Refusal::VehicleGone:
    return RefusalVehicleGone;
  case Refusal::VehicleSold:
    return RefusalVehicleSold;
  case Refusal::VehicleWrecked:
    return RefusalVehicleWrecked;
  // Some reasons reuse a text named after the screen that already shows it (VehicleCannotSellMsg,
  // DispatchJobLoaded, VehicleOfferGone, the Staff... ids) instead of a Refusal... text of their
  // own.
  case Refusal::VehicleOnTour:
    return VehicleCannotSellMsg;
  case Refusal::CouplingRefused:
    return RefusalCouplingRefused;
  case Refusal::ServiceRefused:
    return RefusalServiceRefused;
  case Refusal::DriverRefused:
    return RefusalDriverRefused;
  case Refusal::JobGone:
    return RefusalJobGone;
  case Refusal::JobLoaded:
    return DispatchJobLoaded;
  case Refusal::TourRefused:
    return RefusalTourRefused;
  case Refusal::RewardGone:
    return RefusalRewardGone;
  case Refusal::RewardOwned:
    return RefusalRewardOwned;
  case Refusal::RewardNotOwned:
    return RefusalRewardNotOwned;
  case Refusal::RewardNotForSale:
    return RefusalRewardNotForSale;
  case Refusal::OfferGone:
    return VehicleOfferGone;
  case Refusal::FundsShort:
    return RefusalFundsShort;
  case Refusal::ApplicantGone:
    return StaffApplicantGone;
  case Refusal::NoSalary:
    return RefusalNoSalary;
  case Refusal::ApplicantDeclined:
    return StaffOfferDeclined;
  case Refusal::StaffGone:
    return RefusalStaffGone;
  case Refusal::StaffLeaving:
    return StaffNoticeRefused;
  case Refusal::NoSuchBonus:
    return RefusalNoSuchBonus;
  case Refusal::NoSuchAmount:
    return RefusalNoSuchAmount;
  case Refusal::NoInstallments:
    return RefusalNoInstallments;
  case Refusal::NoSuchSalary:
    return RefusalNoSuchSalary;
  case Refusal::VacationRefused:
    return StaffVacationNotMoved;
  case Refusal::NoSuchPolicy:
    return RefusalNoSuchPolicy;
  case Refusal::MessageGone:
    return RefusalMessageGone;
  case Refusal::MessageReplied:
    return RefusalMessageReplied;
  case Refusal::NoSuchReply:
    return RefusalNoSuchReply;
  }
  // Reached only when the value matches no enumerator, for example an integer cast to Refusal,
  // since every listed reason returns inside the switch.
  return Empty;
}
} // namespace Game
