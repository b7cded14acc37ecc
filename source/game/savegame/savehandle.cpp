// SaveHandle: reading and caching a savegame's header values, its label and the list order.
#include "game/savegame/savehandle.h"

#include "framework/core/debug.h"
#include "framework/db/database.h"
#include "framework/db/dataset.h"
#include "framework/db/sqlite/sqlitefactory.h"
#include "framework/db/table.h"
#include "framework/io/iodevice.h"
#include "game/db/gamecolumns.h"
#include "game/db/tramixdb.h"
#include "game/savegame/savegamemanager.h"

#include <cstdlib>

F_IMPLEMENT_CLASS(SaveHandle, "SaveHandle", "SGHD", F::RefCounted);

namespace
{
bool IsZero(const F::Md5::Digest& digest)
{
  return digest == F::Md5::Digest();
}

/// The rows of a table of the database, or null when it has none.
F::Ptr<F::Db::Dataset> QueryTable(const F::Ptr<F::Db::Database>& db, const char* name)
{
  F::Ptr<F::Db::Table> table = db->FindTable(F::String(name));
  if (!table.IsValid())
    return F::Ptr<F::Db::Dataset>();
  F::Ptr<F::Db::Dataset> dataset = table->CreateDataset();
  dataset->AddAllColumns();
  dataset->PerformQuery();
  return dataset;
}
} // namespace

F::String FormatPlayingTime(F::TimeSpan span)
{
  const int64_t t = span.Ticks();
  const int64_t hours = t / F::TimeSpan::TicksPerHour;
  const int64_t rest = t % F::TimeSpan::TicksPerHour;
  const int64_t minutes = rest / F::TimeSpan::TicksPerMinute;
  const int64_t seconds = (rest - minutes * F::TimeSpan::TicksPerMinute) / F::TimeSpan::TicksPerSecond;
  return F::String::FromFormatWide(u"%03d.%02d.%02d", static_cast<int>(std::llabs(hours)),
                                   static_cast<int>(std::llabs(minutes)), static_cast<int>(std::llabs(seconds)));
}

bool SaveHandle::Load(const F::String& name)
{
  this->name = name;
  return this->ReadInfo();
}

F::String SaveHandle::FilePath() const
{
  return SavegameManager::Instance()->SavegameDir() + this->name + F::String(SavegameManager::Extension);
}

void SaveHandle::Reset()
{
  this->fileTime = F::DateTime();
  this->saveIndex = -1;
  this->companyName.Clear();
  this->gameTime = F::DateTime();
  this->playingTime = F::TimeSpan();
  // A digest confirms header values; the reset ones must be read again.
  this->digest = F::Md5::Digest();
}

bool SaveHandle::ReadInfo()
{
  const F::Io::URI uri(this->FilePath());
  if (!IsZero(this->digest))
  {
    F::Md5::Digest current;
    if (F::Md5::DigestOfFile(uri, current) && current == this->digest)
      return true;
  }
  F::Ptr<F::Db::Database> db = F::Db::DbFactory::Instance()->CreateDatabase();
  db->SetURI(uri);
  // A copy in memory is read completely as it is made, so a damaged file shows now.
  db->SetAccessMode(F::Db::Database::ReadWrite);
  db->SetInMemory(true);
  db->Open();
  if (!db->IsOpen())
  {
    // The file no longer holds the savegame the handle stood for: it must not stay listed
    // under its old label.
    this->Reset();
    return false;
  }

  // Only a file that the game would load is listed: the same check as loading, without its
  // warnings, since a refresh meets the same foreign files again and again.
  bool headerOk = false;
  bool nameOk = false;
  F::Ptr<F::Db::Dataset> globals;
  if (TramixDb::AttachConstant(db) && TramixDb::VerifyGameFile(db, false))
  {
    globals = QueryTable(db, "Globals");
    const F::Ptr<F::Db::ValueTable>& values = globals->Values();
    this->fileTime = F::Io::IoDevice::Instance()->GetFileWriteTime(db->GetURI());
    this->saveIndex = values->GetInt(Attr::SaveIndex, 0);
    this->gameTime = values->GetDateTime(Attr::GameTime, 0);
    this->playingTime =
      F::TimeSpan(static_cast<int64_t>(values->GetInt(Attr::SecondsPlayed, 0)) * F::TimeSpan::TicksPerSecond);
    headerOk = true;
    F::Ptr<F::Db::Dataset> company = QueryTable(db, "Company");
    if (company->Values()->NumRows() == 1)
    {
      this->companyName = company->Values()->GetString(Attr::Name, 0);
      nameOk = true;
    }
  }
  globals.Clear();
  db->Close();
  db.Clear();
  // The file may have gone or changed since it was read: then it is read again next time.
  const bool result = headerOk && nameOk && F::Md5::DigestOfFile(uri, this->digest);
  if (!result)
    this->Reset();
  return result;
}

F::String SaveHandle::Label() const
{
  const F::String time = this->gameTime.ToString(F::String("%d.%m.%Y %H:%M"));
  const F::String played = FormatPlayingTime(this->playingTime);
  return F::String::FromFormatWide(u"%s, %s (Spielzeit %s)", this->companyName.AsWideCharPtr(),
                                   time.AsWideCharPtr(), played.AsWideCharPtr());
}

bool SaveHandle::Less(const SaveHandle& a, const SaveHandle& b)
{
  if (a.saveIndex != b.saveIndex && a.saveIndex != 0 && b.saveIndex != 0)
    return a.saveIndex < b.saveIndex;
  return a.fileTime.Ticks() < b.fileTime.Ticks();
}
