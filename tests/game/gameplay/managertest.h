#pragma once
// A fixture for the game manager's player operations, calendar work and new-game tests: a new
// headless game with helpers that set the game time, make applicants and read the in-box and
// the live rows of the game tables.
#include "game/db/gamecolumns.h"
#include "game/db/liverows.h"
#include "game/db/paramtext.h"
#include "game/gameplay/generator.h"
#include "game/gameplay/staff.h"
#include "game/gameplay/stafftest.h"

#include <string>
#include <vector>

namespace TestSupport
{
class ManagerTest : public StaffTest
{
public:
  /// An applicant who asks 1,500: a professional with 2 years of driving and no training.
  int AddApplicant(int loyalty = 10)
  {
    return AddRow(TableId::StaffOffer, [&](const TableRow& row) {
      row.SetString(Attr::Name, "Muster");
      row.SetString(Attr::FirstName, "Max");
      row.SetString(Attr::Gender, "m");
      row.SetDateTime(Attr::BirthDate, F::DateTime(1975, 3, 15));
      row.SetFloat(Attr::YearsOfExperience, Game::ExperienceYears(2.0f, Manager().Now(), F::DateTime(1975, 3, 15)));
      row.SetInt(Attr::Loyalty, loyalty);
      row.SetInt(Attr::ImageId, 1001);
      row.SetBool(Attr::Professional, true);
      row.SetDateTime(Attr::ExpiryDate, F::DateTime::MaxValue);
    });
  }

  static TableRow Row(TableId table, int id) { return TramixDb::Instance()->GetTableRow(table, id); }

  /// One message of the in-box.
  struct Message
  {
    int kind;
    F::DateTime date;
    bool urgent;
    bool unique;
    F::DateTime expiry;
    DataUtil::Params params;
    std::string Param(const char* key) const
    {
      return params.Contains(key) ? std::string(params.ValueOf(key).AsCharPtr()) : std::string();
    }
  };
  static std::vector<Message> Messages()
  {
    std::vector<Message> messages;
    const F::Ptr<F::Attr::AttributeTable> values = TramixDb::Instance()->Data(TableId::Messages)->Values();
    for (int row : DataUtil::LiveRows(values))
      messages.push_back({values->GetInt(Attr::TypeId, row), values->GetDateTime(Attr::Date, row),
                          values->GetBool(Attr::Urgent, row), values->GetBool(Attr::Unique, row),
                          values->GetDateTime(Attr::ExpiryDate, row),
                          DataUtil::DecodeParams(values->GetString(Attr::ValueList, row))});
    return messages;
  }
  /// The localized messages whose content is the string id of the name.
  static std::vector<Message> MessagesWithContent(const std::string& contentId)
  {
    std::vector<Message> found;
    for (const Message& m : Messages())
    {
      if (m.Param("content_id") == contentId)
        found.push_back(m);
    }
    return found;
  }
};
} // namespace TestSupport
