// The message kinds: how each writes its subject and content from its parameters and what its
// replies do.
#include "game/gameplay/messagekind.h"

#include "game/db/gamecolumns.h"
#include "game/gameplay/gamemanager.h"
#include "game/gameplay/message.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

namespace Game
{
namespace
{
using DataUtil::Params;

/// The localized text of the string id named by the key's value; empty for an unknown name.
F::String TextNamed(const Params& params, const char* key)
{
  const F::String name = params.ValueOrDefault(key, F::String());
  const StringId* id = StringId::FromName(name.AsCharPtr());
  return id != nullptr ? StringId::Text(id) : F::String();
}

void AppendGreeting(F::String& text, Params& replacements)
{
  text += StringId::Text(&MsgGreeting);
  const Company& company = Manager::Instance()->GetCompany();
  replacements.Set("player_name", company.IsValid() ? company.Row().GetString(Attr::PlayerName) : F::String());
}

void PlainSubject(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  text += params.ValueOrDefault("subject", F::String());
}

void PlainContent(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  if (DataUtil::GetBoolParam(params, "greeting", true))
    AppendGreeting(text, replacements);
  text += params.ValueOrDefault("content", F::String());
}

void LocalizedSubject(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  text += TextNamed(params, "subject_id");
}

void LocalizedContent(const Params& params, F::String& text, Params& replacements)
{
  replacements = params;
  if (DataUtil::GetBoolParam(params, "greeting", true))
    AppendGreeting(text, replacements);
  text += TextNamed(params, "content_id");
}
} // namespace

const MessageKindCallbacks MessageKindCallbacks::Table[MessageKind::Count] = {
  {PlainSubject, PlainContent, nullptr, nullptr},
  {LocalizedSubject, LocalizedContent, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
  {nullptr, nullptr, nullptr, nullptr},
};
} // namespace Game
