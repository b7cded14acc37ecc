// SavegameManager: the savegame folder's listing, the names and rotation of saves, writing
// through the game manager and deleting.
#include "game/savegame/savegamemanager.h"

#include "framework/core/debug.h"
#include "framework/io/iodevice.h"
#include "framework/io/path.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/gameplay/gamemanager.h"
#include "game/localization/loca.h"
#include "game/localization/stringid.h"

#include <cstdlib>
#include <cstring>

F_IMPLEMENT_CLASS(SavegameManager, "SavegameManager", "SGMG", F::RefCounted);

namespace
{
// Characters a file name may not hold on the systems the savegames travel to.
const char16_t ReplacedChars[] = u"<>:\"/\\|?*~#";
// Whitespace removed from both ends of a cleaned name.
const char16_t TrimmedChars[] = u" \t\n\r\f\v";
} // namespace

SavegameManager::SavegameManager()
{
  Register(this);
}

SavegameManager::~SavegameManager()
{
  this->isOpen = false;
  // The folder is this manager's; a later manager starts without one.
  SaveHandle::SetFolder(F::String());
  Unregister();
}

SavegameManager* SavegameManager::Create()
{
  return new SavegameManager;
}

void SavegameManager::SetSavegameDir(const F::String& folder)
{
  // The list of handles was read from the current folder, so the folder cannot change while the
  // manager is open.
  if (this->isOpen)
    return;
  // Separators become '/' and a trailing '/' is ensured, so file names can be appended directly;
  // an empty folder becomes "/".
  F::String normalized = F::Io::Path::NormalizeSeparators(folder, u'/', F::Io::Path::FileSystem);
  if (normalized.IsEmpty() || normalized.CharAt(normalized.Length() - 1) != u'/')
    normalized.Append("/");
  SaveHandle::SetFolder(normalized);
}

void SavegameManager::Open()
{
  F_ASSERT(!this->isOpen);
  F_ASSERT(this->SavegameDir().IsValid());
  // The list is built before the manager counts as open, so no caller sees an open manager with a
  // stale list.
  this->Refresh();
  this->isOpen = true;
}

void SavegameManager::Close()
{
  F_ASSERT(this->isOpen);
  this->isOpen = false;
}

bool SavegameManager::StartsWith(const F::String& text, const F::String& prefix)
{
  // The length check comes first, so Substring is never asked for more characters than the text
  // holds.
  return text.Length() >= prefix.Length() && text.Substring(0, prefix.Length()) == prefix;
}

bool SavegameManager::EndsWith(const F::String& text, const F::String& suffix)
{
  return text.Length() >= suffix.Length() && text.SubstringFrom(text.Length() - suffix.Length()) == suffix;
}

bool SavegameManager::IsUserSave(const F::String& name)
{
  // Any name that starts with neither reserved prefix is a user save. A reserved prefix with a
  // number outside the slots is therefore neither kind, and Refresh skips it.
  return !StartsWith(name, F::String(AutoSaveName)) && !StartsWith(name, F::String(QuickSaveName));
}

bool SavegameManager::GameRunning() const
{
  return Game::Manager::HasInstance() && Game::Manager::Instance()->IsOpen();
}

void SavegameManager::Refresh()
{
  const F::String extension(SaveHandle::Extension);
  F::Io::IoDevice* device = F::Io::IoDevice::Instance();
  const F::Io::URI folder(this->SavegameDir());
  // Files left by interrupted saves are deleted before listing, so they never appear as savegames.
  this->RemoveLeftovers();
  const F::Array<F::String> files = device->ListFiles(folder, F::String("*") + extension);
  F::Array<F::Ptr<SaveHandle>> user;
  F::Array<F::Ptr<SaveHandle>> reserved;
  F::Array<F::String> names;
  this->unreadableFiles.Clear();
  // The highest index is counted again from the user saves found in this listing.
  this->highestSaveIndex = 0;
  for (int i = 0; i < files.Size(); ++i)
  {
    const F::String& file = files[i];
    // Each listed file is checked again for the exact extension, and anything else is ignored.
    if (!EndsWith(file, extension))
      continue;
    // Another program may name a file anything; the path helpers refuse such names.
    if (file.FindInvalidPathChar() != -1)
    {
      F::WarningWide(u"Savegame file skipped, its name holds characters not allowed in paths: %s",
                     file.AsWideCharPtr());
      this->unreadableFiles.InsertSorted(file);
      continue;
    }
    const F::String name = F::Io::Path::GetFileNameWithoutExtension(file);
    // A name whose bytes are no UTF-8 is listed with U+FFFD in their place: it reaches no file,
    // or the one file that is truly named so, which must not be listed twice.
    if (names.Contains(name))
    {
      this->unreadableFiles.InsertSorted(file);
      continue;
    }
    names.Append(name);
    // A name with a reserved prefix P is reserved only when the number after P lies in
    // 1..ReservedSlots. For example "P2" is reserved when ReservedSlots is at least 2, while "P0"
    // or "Px" is neither reserved nor a user save and is skipped. The first matching prefix
    // decides.
    bool isReserved = false;
    for (const char* reservedName : {AutoSaveName, QuickSaveName})
    {
      if (!StartsWith(name, F::String(reservedName)))
        continue;
      const int n = ReservedNumber(name, F::String(reservedName));
      isReserved = n >= 1 && n <= ReservedSlots;
      break;
    }
    if (!isReserved && !IsUserSave(name))
      continue;
    // A handle already listed is read again, so callers holding it see fresh data; a new name gets
    // a new handle.
    F::Ptr<SaveHandle> handle = this->FindHandle(name);
    if (handle.IsValid())
    {
      handle->ReadInfo();
    }
    else
    {
      handle = new SaveHandle;
      handle->Load(name);
    }
    // A file that does not read as a savegame is listed among the unreadable files, in sorted
    // order.
    if (!handle->IsValid())
    {
      this->unreadableFiles.InsertSorted(file);
      continue;
    }
    if (isReserved)
    {
      reserved.Append(handle);
    }
    else
    {
      // Only user saves raise the highest save index; reserved saves are written with index 0.
      InsertSorted(user, handle);
      if (handle->SaveIndex() > this->highestSaveIndex)
        this->highestSaveIndex = handle->SaveIndex();
    }
  }
  // Only the last MaxUserSaves user saves in sort order stay listed. With a maximum of 3 and 5
  // user saves, the first 2 are dropped from the list but not from disk.
  if (user.Size() > MaxUserSaves)
    user.EraseRange(user.begin(), user.begin() + (user.Size() - MaxUserSaves));
  // Reserved saves are merged in only after trimming, so they never count against the user limit.
  for (int i = 0; i < reserved.Size(); ++i)
    InsertSorted(user, reserved[i]);
  this->handles = user;
}

F::Ptr<SaveHandle> SavegameManager::LastHandle() const
{
  // The last entry: after Refresh it is the greatest by SaveHandle::Less, and after Save it is the
  // handle just written.
  return this->handles.IsEmpty() ? F::Ptr<SaveHandle>() : this->handles[this->handles.Size() - 1];
}

F::Ptr<SaveHandle> SavegameManager::FindHandle(const F::String& name) const
{
  for (int i = 0; i < this->handles.Size(); ++i)
  {
    if (this->handles[i]->Name() == name)
      return this->handles[i];
  }
  return F::Ptr<SaveHandle>();
}

F::Array<F::String> SavegameManager::DistinctLabels(const F::Array<F::Ptr<SaveHandle>>& handles)
{
  F::Array<F::String> labels;
  for (int i = 0; i < handles.Size(); ++i)
    labels.Append(handles[i]->Label());
  F::Array<F::String> distinct(labels);
  // Each label shared by two or more handles is replaced by the localized text with the handle's
  // file name and the label. For example, two saves labelled "X" in the files "a" and "b" each get
  // a text naming their own file, so the results differ.
  for (int i = 0; i < labels.Size(); ++i)
  {
    bool shared = false;
    for (int j = 0; j < labels.Size() && !shared; ++j)
      shared = j != i && labels[j] == labels[i];
    // Two files of one folder never share a name.
    if (shared)
      distinct[i] = F::String(Loca::Instance()->GetString(&LoadSaveSameLabel))
                      .Replace("${file}", handles[i]->Name() + F::String(SaveHandle::Extension))
                      .Replace("${label}", labels[i]);
  }
  return distinct;
}

bool SavegameManager::HasFreeSlot() const
{
  // Reserved saves are listed too, so only user saves are counted against the limit.
  int userSaves = 0;
  for (int i = 0; i < this->handles.Size(); ++i)
  {
    if (IsUserSave(this->handles[i]->Name()))
      ++userSaves;
  }
  return userSaves < MaxUserSaves;
}

F::String SavegameManager::CleanName(const F::String& name)
{
  F::String cleaned(name);
  // Forbidden characters become '_' before trimming, so a name like " a:b " becomes "a_b".
  cleaned.ReplaceChars(F::String(ReplacedChars), u'_');
  cleaned.TrimLeft(F::String(TrimmedChars));
  cleaned.TrimRight(F::String(TrimmedChars));
  // Control characters inside the name (a tab or line break, also from a company name) are
  // not allowed in a path.
  if (cleaned.FindInvalidPathChar() != -1)
  {
    F::WarningWide(u"Savegame name holds control characters, each replaced by '_': %s", cleaned.AsWideCharPtr());
    cleaned.ReplaceChars(F::InvalidPathChars(), u'_');
  }
  return cleaned;
}

const StringId* SavegameManager::NameProblem(const F::String& name)
{
  // The name is cleaned first, so the name judged is the one that would be written; "  " cleans to
  // empty and is refused as empty.
  const F::String cleaned = CleanName(name);
  if (cleaned.IsEmpty())
    return &SaveNameEmpty;
  // The listing skips hidden files, and ".." would name the folder above.
  if (cleaned.CharAt(0) == u'.')
    return &SaveNameHidden;
  // The limit is on the bytes of the char form, not on characters.
  if (static_cast<int>(std::strlen(cleaned.AsCharPtr())) > MaxNameBytes)
    return &SaveNameTooLong;
  // A name of a reserved family is listed only as one of its slots.
  for (const char* reservedName : {AutoSaveName, QuickSaveName})
  {
    // The bare reserved name passes, because Save appends a slot number to it. For prefix P, "P2"
    // passes while 2 is a slot, and "P0" or "Pfoo" is refused.
    if (!StartsWith(cleaned, F::String(reservedName)) || cleaned == reservedName)
      continue;
    const int n = ReservedNumber(cleaned, F::String(reservedName));
    if (n < 1 || n > ReservedSlots)
      return &SaveNameReserved;
  }
  return nullptr;
}

F::Ptr<SaveHandle> SavegameManager::Save(const F::String& name)
{
  F_ASSERT(this->IsOpen());
  // Without a running game there is nothing to write, and the caller gets a null handle.
  if (!this->GameRunning())
    return F::Ptr<SaveHandle>();
  F::String cleaned = CleanName(name);
  if (const StringId* problem = NameProblem(cleaned))
  {
    F::WarningWide(u"Savegame not written, its name is refused (%s): '%s'",
                   F::String(problem->name).AsWideCharPtr(), cleaned.AsWideCharPtr());
    return F::Ptr<SaveHandle>();
  }

  F::Io::IoDevice* device = F::Io::IoDevice::Instance();
  const F::Io::URI folder(this->SavegameDir());
  if (!device->DirectoryExists(folder) && !device->CreateDirectory(folder))
  {
    F::WarningWide(u"Failed to create savegame directory: %s", this->SavegameDir().AsWideCharPtr());
    return F::Ptr<SaveHandle>();
  }
  Game::Manager* manager = Game::Manager::Instance();
  const TableRow globals = manager->GlobalsRow();
  // The version and the save index go into the globals row before writing, so the file carries
  // them.
  globals.SetInt(Attr::VersionInfo, Version);
  // User saves take the next index. A bare reserved name gets index 0 and the next slot number:
  // with 3 slots, a last listed "P2" gives "P3", and a last "P3" gives "P1".
  int saveIndex = this->highestSaveIndex + 1;
  for (const char* reservedName : {AutoSaveName, QuickSaveName})
  {
    if (cleaned == reservedName)
    {
      saveIndex = 0;
      cleaned.Append(F::String::FromFormat("%d", this->NextReservedNumber(F::String(reservedName), ReservedSlots)));
      break;
    }
  }
  globals.SetInt(Attr::SaveIndex, saveIndex);
  // The file is the folder, the cleaned name and the extension; a failed write returns null and
  // leaves the list unchanged.
  if (!manager->Save(F::Io::URI(this->SavegameDir() + cleaned + F::String(SaveHandle::Extension))))
    return F::Ptr<SaveHandle>();

  F::Ptr<SaveHandle> handle = this->FindHandle(cleaned);
  bool valid = false;
  if (handle.IsValid())
  {
    valid = handle->ReadInfo();
    // The handle leaves the list either way: valid, it moves to the end; invalid, its file
    // no longer holds the savegame it stood for.
    this->handles.Remove(handle);
  }
  else
  {
    handle = new SaveHandle;
    valid = handle->Load(cleaned);
  }
  // A file that does not read back stays on disk but is not listed, and the caller gets null.
  if (!valid)
  {
    F::WarningWide(u"Savegame '%s' was written but does not read back.", cleaned.AsWideCharPtr());
    return F::Ptr<SaveHandle>();
  }
  this->handles.Append(handle);
  // Reserved saves, with index 0, leave the highest index unchanged.
  if (saveIndex > 0)
    this->highestSaveIndex = saveIndex;
  return handle;
}

F::Ptr<SaveHandle> SavegameManager::SaveWithDefaultName(const F::Ptr<SaveHandle>& replaced)
{
  F_ASSERT(this->IsOpen());
  if (!this->GameRunning())
    return F::Ptr<SaveHandle>();
  // Without a save to replace, a new user save needs a free slot.
  if (!replaced.IsValid() && !this->HasFreeSlot())
    return F::Ptr<SaveHandle>();
  const F::String company = RunningCompanyName();
  const F::String played = FormatPlayingTime(Game::Manager::Instance()->PlayingTime());
  // The next index comes from the highest one, so with a highest index of 4 the name starts "Save
  // 5 - ", and Save gives it index 5.
  const F::String name = F::String::FromFormatWide(u"Save %d - %s - Playing Time %s", this->highestSaveIndex + 1,
                                                   company.AsWideCharPtr(), played.AsWideCharPtr());
  F::Ptr<SaveHandle> handle = this->Save(name);
  // The replaced save is deleted only after the new one was written and read back, so a failed
  // save never loses the old one.
  if (handle.IsValid() && replaced.IsValid())
    this->Delete(replaced);
  return handle;
}

F::String SavegameManager::RunningCompanyName()
{
  // The company's name is the "Name" of the game's single Company row.
  F::String company;
  if (!TramixDb::HasInstance())
    return company;
  F::Ptr<F::Db::Dataset> companies = TramixDb::Instance()->Data(TableId::Company);
  // Without the database or a Company row the name stays empty.
  if (companies.IsValid() && companies->Values()->NumRows() > 0)
    company = companies->Values()->GetString(Attr::Name, 0);
  return company;
}

F::Ptr<SaveHandle> SavegameManager::OwnLastHandle() const
{
  F::Ptr<SaveHandle> last = this->LastHandle();
  // The last listed save counts as the player's own only while a game runs, it is a user save, and
  // its company matches the running one.
  if (!last.IsValid() || !this->GameRunning() || !IsUserSave(last->Name()) ||
      last->CompanyName() != RunningCompanyName())
    return F::Ptr<SaveHandle>();
  return last;
}

void SavegameManager::Delete(const F::Ptr<SaveHandle>& handle)
{
  // Null handles and handles not in the list are ignored.
  if (!handle.IsValid() || !this->handles.Contains(handle))
    return;
  F_ASSERT(handle->IsValid());
  const F::Io::URI uri(handle->FilePath());
  // Leftovers of that file are removed first; if the file itself cannot be deleted, the handle
  // stays listed.
  TramixDb::RemoveLeftovers(uri);
  if (F::Io::IoDevice::Instance()->DeleteFile(uri))
    this->handles.Remove(handle);
}

void SavegameManager::RemoveLeftovers() const
{
  F::Io::IoDevice* device = F::Io::IoDevice::Instance();
  const F::Io::URI folder(this->SavegameDir());
  if (!device->DirectoryExists(folder))
    return;
  // Only this program writes in the folder, so what an interrupted save left is not in use.
  const F::String extension(SaveHandle::Extension);
  // Files named with the extension and any further suffix are listed, and each one ending in the
  // extension plus a leftover suffix is deleted once.
  const F::Array<F::String> files = device->ListFiles(folder, F::String("*") + extension + F::String(".*"));
  for (int i = 0; i < files.Size(); ++i)
  {
    for (const char* suffix : TramixDb::LeftoverSuffixes)
    {
      if (EndsWith(files[i], extension + F::String(suffix)))
      {
        device->DeleteFile(F::Io::URI(this->SavegameDir() + files[i]));
        break;
      }
    }
  }
}

int SavegameManager::ReservedNumber(const F::String& name, const F::String& reservedName)
{
  if (!StartsWith(name, reservedName))
    return -1;
  const F::String rest = name.SubstringFrom(reservedName.Length());
  // The rest after the prefix may hold only spaces, tabs, signs and digits. For example " 2" gives
  // 2, "-3" gives -1, "x" gives -1 and an empty rest gives -1, while "+" gives 0, which callers
  // reject as below 1.
  if (rest.IsEmpty() || !rest.ContainsOnly(F::String(" \t-+0123456789")))
    return -1;
  const int value = std::atoi(rest.AsCharPtr());
  return value < 0 ? -1 : value;
}

int SavegameManager::NextReservedNumber(const F::String& reservedName, int count) const
{
  // The list is scanned from its end, and the first name with a slot number in 1..count decides.
  // The result is that number plus one, wrapping to 1 after count; with no such name the result is
  // 1.
  for (int i = this->handles.Size() - 1; i >= 0; --i)
  {
    const int n = ReservedNumber(this->handles[i]->Name(), reservedName);
    if (n >= 1 && n <= count)
      return n % count + 1;
  }
  return 1;
}

void SavegameManager::InsertSorted(F::Array<F::Ptr<SaveHandle>>& list, const F::Ptr<SaveHandle>& handle)
{
  if (list.IsEmpty())
  {
    list.Append(handle);
    return;
  }
  // The front and back checks handle the common cases of inserting before or after every entry
  // without a search.
  if (SaveHandle::Less(*handle, *list[0]))
  {
    list.Insert(list.begin(), handle);
    return;
  }
  if (SaveHandle::Less(*list[list.Size() - 1], *handle))
  {
    list.Append(handle);
    return;
  }
  // A binary search finds the first entry that is not Less than the handle, so a new handle goes
  // before equal ones. For example, with 4 entries it first compares entry 2: if that entry is
  // less, the search continues at 3 with 1 entry left, otherwise it continues at 0 with 2 entries.
  int first = 0;
  int count = list.Size();
  while (count > 0)
  {
    const int step = count / 2;
    if (SaveHandle::Less(*list[first + step], *handle))
    {
      first += step + 1;
      count -= step + 1;
    }
    else
    {
      count = step;
    }
  }
  list.Insert(list.begin() + first, handle);
}
