#pragma once
// SavegameManager: lists, names, writes and deletes the player's savegames in the profile's
// savegame folder.
#include "framework/core/ptr.h"
#include "framework/core/refcounted.h"
#include "framework/core/singleton.h"
#include "framework/util/array.h"
#include "framework/util/string.h"
#include "game/db/tramixdb.h"
#include "game/savegame/savehandle.h"

class StringId;

class SavegameManager : public F::RefCounted, public F::Singleton<SavegameManager>
{
  F_DECLARE_CLASS(SavegameManager);

public:
  static constexpr const char* AutoSaveName = "AutoSave";
  static constexpr const char* QuickSaveName = "QuickSave";
  /// Slots each reserved name rotates through.
  static constexpr int ReservedSlots = 3;
  static constexpr int MaxUserSaves = 50;
  /// The only "VersionInfo" a savegame may carry.
  static constexpr int Version = TramixDb::SavegameVersion;

  SavegameManager();
  ~SavegameManager() override;
  static SavegameManager* Create();

  /// Only while closed; the folder is kept with '/' separators and a final "/".
  void SetSavegameDir(const F::String& folder);
  const F::String& SavegameDir() const { return SaveHandle::Folder(); }
  void Open();
  void Close();
  bool IsOpen() const { return this->isOpen; }

  /// Lists the folder again; unchanged files are confirmed by their digest, not reopened.
  void Refresh();
  const F::Array<F::Ptr<SaveHandle>>& Handles() const { return this->handles; }
  F::Ptr<SaveHandle> LastHandle() const;
  F::Ptr<SaveHandle> FindHandle(const F::String& name) const;
  /// The savegame files the last listing found and could not read (damaged, cut, foreign, of
  /// another version, or under a name no path reaches), by file name with ".sav" in code-point
  /// order; bytes of a name that are no UTF-8 show as U+FFFD. The files are left as they are.
  const F::Array<F::String>& UnreadableFiles() const { return this->unreadableFiles; }
  /// The savegames' labels in their order; a label that two of them share names the file too.
  static F::Array<F::String> DistinctLabels(const F::Array<F::Ptr<SaveHandle>>& handles);
  /// Fewer than MaxUserSaves user savegames are listed.
  bool HasFreeSlot() const;
  int HighestSaveIndex() const { return this->highestSaveIndex; }

  /// The longest name in UTF-8 bytes: the file name with ".sav" and the ".tmp" of a save in
  /// progress stays within the 255 bytes of a file name.
  static constexpr int MaxNameBytes = 247;
  /// The name as it is saved: replaced characters and control characters become '_', blanks at
  /// both ends go.
  static F::String CleanName(const F::String& name);
  /// Why the name cannot be saved (the text tells the player), null when it can: a name must not
  /// be empty once cleaned, must not start with '.' (a hidden file), must not exceed
  /// MaxNameBytes, and starts with "AutoSave" or "QuickSave" only as one of their slots.
  static const StringId* NameProblem(const F::String& name);

  /// Saves the running game under the name ("AutoSave" and "QuickSave" rotate through their
  /// slots); null when nothing was saved, with a warning when the name is refused.
  F::Ptr<SaveHandle> Save(const F::String& name);
  /// Saves under "Save <n> - <company> - Playing Time <time>", then deletes the replaced
  /// savegame (may be null; without it a free slot is needed).
  F::Ptr<SaveHandle> SaveWithDefaultName(const F::Ptr<SaveHandle>& replaced);
  /// The newest savegame when it is a user savegame of the running game's company, the one a
  /// quick save with Shift may replace; null otherwise, so another company's savegame or an
  /// automatic or quick save is never replaced.
  F::Ptr<SaveHandle> OwnLastHandle() const;
  /// The running game's company name; empty without a game.
  static F::String RunningCompanyName();
  /// Deletes the savegame's file and, when that worked, its handle.
  void Delete(const F::Ptr<SaveHandle>& handle);

  /// A name that starts with neither "AutoSave" nor "QuickSave".
  static bool IsUserSave(const F::String& name);
  /// The number after the reserved name at the start of the name, -1 when there is none.
  static int ReservedNumber(const F::String& name, const F::String& reservedName);
  /// The slot of the next save under the reserved name, after the newest listed one.
  int NextReservedNumber(const F::String& reservedName, int count) const;
  static void InsertSorted(F::Array<F::Ptr<SaveHandle>>& list, const F::Ptr<SaveHandle>& handle);

private:
  static bool StartsWith(const F::String& text, const F::String& prefix);
  static bool EndsWith(const F::String& text, const F::String& suffix);
  /// Removes the files that interrupted saves left in the folder.
  void RemoveLeftovers() const;
  bool GameRunning() const;

  bool isOpen = false;
  F::Array<F::Ptr<SaveHandle>> handles;
  F::Array<F::String> unreadableFiles;
  int highestSaveIndex = 0;
};
