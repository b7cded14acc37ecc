#pragma once
// SaveHandle: one listed savegame, its name and the header values read from its file.
#include "framework/core/refcounted.h"
#include "framework/time/datetime.h"
#include "framework/time/timespan.h"
#include "framework/util/md5.h"
#include "framework/util/string.h"

/// The playing time as "hhh.mm.ss" (at least three digits of hours).
F::String FormatPlayingTime(F::TimeSpan span);

class SaveHandle : public F::RefCounted
{
  F_DECLARE_CLASS(SaveHandle);

public:
  SaveHandle() = default;

  /// Save index 0 or more: the file held a savegame when it was last read.
  bool IsValid() const { return this->saveIndex >= 0; }
  /// Sets the name and reads the file's header.
  bool Load(const F::String& name);
  /// The savegame manager's folder + name + ".sav".
  F::String FilePath() const;
  /// Reads the header values of the file, or confirms them when the file's digest is unchanged.
  /// False for a file that is no savegame of this version; the handle is then invalid.
  bool ReadInfo();
  /// "<company>, <game time> (Spielzeit <playing time>)".
  F::String Label() const;
  /// The list order: by save index when both are user saves with different indexes, else by
  /// file time.
  static bool Less(const SaveHandle& a, const SaveHandle& b);

  const F::String& Name() const { return this->name; }
  F::DateTime FileTime() const { return this->fileTime; }
  int SaveIndex() const { return this->saveIndex; }
  F::TimeSpan PlayingTime() const { return this->playingTime; }
  const F::String& CompanyName() const { return this->companyName; }
  F::DateTime GameTime() const { return this->gameTime; }

private:
  friend class SavegameManager;
  void Reset();

  F::String name;
  F::DateTime fileTime;
  int saveIndex = -1;
  F::TimeSpan playingTime;
  F::String companyName;
  F::DateTime gameTime;
  F::Md5::Digest digest;
};
