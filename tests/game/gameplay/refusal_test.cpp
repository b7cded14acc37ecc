// The refusals' texts: each reason is told in words of its own from the strings database.
#include "game/gameplay/refusal.h"

#include "game/gameplay/headlesstest.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <set>
#include <string>

namespace
{
using RefusalTexts = TestSupport::HeadlessTest;

TEST_F(RefusalTexts, EachReasonHasATextOfItsOwn)
{
  std::set<std::string> texts;
  for (int n = 1; n <= static_cast<int>(Game::Refusal::NoSuchPolicy); ++n)
  {
    const StringId& id = Game::RefusalText(static_cast<Game::Refusal>(n));
    const std::string text = Loca::Instance()->GetString(&id).AsCharPtr();
    // A string id without a row shows its own name.
    EXPECT_NE(text, id.name) << n;
    EXPECT_TRUE(texts.insert(text).second) << id.name << " words another reason too";
  }
  EXPECT_EQ(&Game::RefusalText(Game::Refusal::None), &Empty) << "no refusal, nothing to say";
}
} // namespace
