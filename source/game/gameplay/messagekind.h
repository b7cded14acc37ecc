#pragma once
// Game::MessageKind: the ten kinds of message, and the table of callbacks by which each kind
// writes its subject and content, decides whether a message may be purged early and acts on
// the chosen reply options.
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/paramtext.h"

namespace Game
{
class MessageKind
{
public:
  /// The "TypeId" column of a message.
  enum Code
  {
    Plain = 0,
    Localized,
    PoliceCheck,
    AccidentMinor,
    AccidentMajor,
    AccidentDisastrous,
    Sickness,
    StaffList,
    Job,
    Reward,
    Count
  };
};

/// The callbacks of one kind; any of them may be null.
struct MessageKindCallbacks
{
  /// Writes a text template and the replacements that fill its "${key}" placeholders; both
  /// start empty.
  using Builder = void (*)(const DataUtil::Params& params, F::String& text, DataUtil::Params& replacements);
  /// False when the message has become pointless.
  using StillValid = bool (*)(const DataUtil::Params& params, bool replied);
  /// Acts on the game for the chosen options.
  using ReplyHandler = void (*)(const DataUtil::Params& params, const F::Array<int>& chosen);

  Builder subject;
  Builder content;
  StillValid stillValid;
  ReplyHandler reply;

  /// The callbacks of the kinds, indexed by MessageKind::Code.
  static const MessageKindCallbacks Table[MessageKind::Count];
};
} // namespace Game
