// Tests of the savegame manager and its handles over a running game of the game manager.
#include "game/db/gamecolumns.h"
#include "game/db/gamefilestest.h"
#include "game/db/tramixdb.h"
#include "game/localization/stringid.h"
#include "game/savegame/savegamemanager.h"
#include "headless/headlessgame.h"
#include "support/fakeconsole.h"
#include "support/fulldisk.h"

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace
{
// Each test starts a headless game with a fixed wall clock and a known playing time, then opens a
// manager on a Savegames folder inside the test folder. Until something is saved, that folder need
// not exist.
class Savegames : public TestSupport::GameFilesTest
{
protected:
  void SetUp() override
  {
    TestSupport::GameFilesTest::SetUp();
    // The base class may skip the test, for example without built data, and then no game or
    // manager is made.
    if (IsSkipped())
      return;
    // A game started in February 2010 (on its first Monday at eight) and played for 12:05:33.
    Headless::Options options;
    options.wallClock = F::DateTime(2010, 2, 3, 14, 0, 0);
    game = std::make_unique<Headless::HeadlessGame>(options);
    ASSERT_TRUE(game->NewGame(F::String::FromUtf8("Müller Transporte")));
    // Advances the game by 12 hours, 5 minutes and 33 seconds, which default names and labels
    // later show as playing time 012.05.33.
    game->Frame(F::TimeSpan(0, 12, 5, 33));
    manager = SavegameManager::Create();
    manager->SetSavegameDir(F::String::FromUtf8((folder / "Savegames").c_str()));
    manager->Open();
  }
  // The manager is closed only when it exists and is open, because SetUp may have returned before
  // making it and some tests close it themselves. It is released before the game is destroyed.
  void TearDown() override
  {
    if (manager.IsValid() && manager->IsOpen())
      manager->Close();
    manager.Clear();
    game.reset();
  }

  std::vector<std::string> Names() const
  {
    std::vector<std::string> names;
    // Names come in the manager's list order, which several tests compare exactly.
    for (int i = 0; i < manager->Handles().Size(); ++i)
      names.push_back(manager->Handles()[i]->Name().AsCharPtr());
    return names;
  }
  std::vector<std::string> Unreadable() const
  {
    std::vector<std::string> files;
    for (int i = 0; i < manager->UnreadableFiles().Size(); ++i)
      files.push_back(manager->UnreadableFiles()[i].AsCharPtr());
    return files;
  }
  /// The names in the savegame folder as its bytes are, sorted.
  std::vector<std::string> FolderContent() const
  {
    // Sorted so that tests can compare folders without depending on the directory's own order.
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Savegames"))
      files.push_back(entry.path().filename().string());
    std::sort(files.begin(), files.end());
    return files;
  }
  bool OnDisk(const std::string& name) const { return std::filesystem::exists(folder / ("Savegames/" + name)); }

  /// A savegame file of the given header, made outside the game from the new-game template.
  void MakeSave(const std::string& name, int version, int saveIndex, const char* company = "Firma")
  {
    // Sets the header values of the Globals row. A null company leaves the template without a
    // Company row, which the listing refuses.
    const std::string sql = "UPDATE Globals SET VersionInfo = " + std::to_string(version) + ", SaveIndex = " +
                            std::to_string(saveIndex) + ", SecondsPlayed = 60, GameTime = '2010-01-04T08:00:00';" +
                            (company != nullptr ? std::string(" INSERT INTO Company (Id, Name) VALUES (1, '") + company +
                                                    "');"
                                                : "");
    // The folder is created here because it does not exist until the first save, and the copy goes
    // into it.
    std::filesystem::create_directories(folder / "Savegames");
    TemplateCopy("Savegames/" + name, sql.c_str());
  }

  /// A copy of the new-game template whose first table's page is overwritten.
  void MakeDamagedSave(const std::string& name) const
  {
    TemplateCopy("Savegames/" + name);
    std::fstream file(folder / ("Savegames/" + name), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char pageSize[2] = {};
    // The SQLite header stores the page size as a big-endian 16-bit value at offset 16. Seeking to
    // that value puts the write at the start of the second page.
    file.seekg(16);
    file.read(reinterpret_cast<char*>(pageSize), 2);
    file.seekp((pageSize[0] << 8) | pageSize[1]);
    file.write("\x7f\x7f\x7f\x7f\x7f\x7f\x7f\x7f", 8);
  }

  /// A database of 512-byte pages whose schema page holds a record claiming 2^64 bytes.
  static std::string HugeRecordDatabase()
  {
    std::string bytes(267, '\0');
    bytes.replace(0, 16, "SQLite format 3", 16);
    bytes[16] = '\x02';
    bytes.replace(21, 3, "@  ");
    bytes[100] = '\x0d';
    bytes[104] = '\x02';
    bytes[109] = '\x65';
    bytes[110] = '\x01';
    bytes.replace(256, 9, 9, '\xff');
    bytes[266] = 'P';
    return bytes;
  }

  // Damaged or foreign input may be reported as warnings, but the tests demand that none of it is
  // reported with this error prefix.
  static bool IsError(const std::string& report) { return report.compare(0, 6, "error:") == 0; }

  /// The running game's database.
  static TramixDb& Db() { return *TramixDb::Instance(); }
  /// Ends the running game and gives a game database of the test's own to open savegames with.
  F::Ptr<TramixDb> EndGameForReading()
  {
    // Ends the game first, so later Save calls in the same test have no running game. The returned
    // database reads its data folder from the built data.
    game->EndGame();
    F::Ptr<TramixDb> reader = TramixDb::Create();
    reader->SetDataFolder(F::String::FromUtf8(BuiltData().c_str()));
    return reader;
  }

  std::unique_ptr<Headless::HeadlessGame> game;
  F::Ptr<SavegameManager> manager;
};

TEST(SaveHandle, PlayingTimeTexts)
{
  const struct
  {
    F::TimeSpan span;
    const char* text;
  } cases[] = {
    {F::TimeSpan(), "000.00.00"},
    {F::TimeSpan(599000000), "000.00.59"},
    {F::TimeSpan(0, 12, 5, 33), "012.05.33"},
    {F::TimeSpan(0, 100, 0, 0), "100.00.00"},
    {F::TimeSpan(0, 1234, 0, 0), "1234.00.00"},
  };
  // Hours are padded to three digits and grow past them rather than wrapping: 1234 hours shows as
  // 1234.00.00.
  for (const auto& c : cases)
    EXPECT_EQ(FormatPlayingTime(c.span), F::String(c.text)) << c.text;
}

TEST(SavegameManager, ReservedNumbers)
{
  const struct
  {
    const char* name;
    const char* reserved;
    int number;
  } cases[] = {{"AutoSave2", "AutoSave", 2},       {"AutoSave 2", "AutoSave", 2},      {"AutoSave", "AutoSave", -1},
               {"AutoSaveX", "AutoSave", -1},      {"AutoSave-1", "AutoSave", -1},     {"AutoSave+3", "AutoSave", 3},
               {"QuickSave12", "QuickSave", 12},   {"QuickSave2", "AutoSave", -1},     {"autosave2", "AutoSave", -1}};
  // -1 means the name is not the reserved word followed by a number. The match is case-sensitive,
  // one space or a plus sign may come between, and AutoSave-1 also yields -1.
  for (const auto& c : cases)
    EXPECT_EQ(SavegameManager::ReservedNumber(F::String(c.name), F::String(c.reserved)), c.number) << c.name;
}

TEST_F(Savegames, QuickAndAutomaticSavesRotateThroughThreeNames)
{
  std::vector<std::string> written;
  // Quick saves cycle through slots 1, 2 and 3 and then start again at 1. AutoSave keeps its own
  // counter, so its second save is AutoSave2.
  for (const char* name : {"QuickSave", "QuickSave", "AutoSave", "QuickSave", "QuickSave", "AutoSave"})
  {
    F::Ptr<SaveHandle> handle = manager->Save(F::String(name));
    ASSERT_TRUE(handle.IsValid()) << name;
    EXPECT_EQ(handle->SaveIndex(), 0);
    written.push_back(handle->Name().AsCharPtr());
  }
  EXPECT_EQ(written, (std::vector<std::string>{"QuickSave1", "QuickSave2", "AutoSave1", "QuickSave3", "QuickSave1",
                                               "AutoSave2"}));
  EXPECT_TRUE(OnDisk("QuickSave3.sav"));
  // Reserved saves carry save index 0, so the highest user index stays 0.
  EXPECT_EQ(manager->HighestSaveIndex(), 0);
}

TEST_F(Savegames, NextQuickSaveFollowsTheNewestFileAfterARefresh)
{
  for (int i = 0; i < 3; ++i)
    manager->Save(F::String("QuickSave"));
  const auto base = std::filesystem::last_write_time(folder / "Savegames/QuickSave1.sav");
  // After this, QuickSave1 is the oldest file, QuickSave3 the middle one and QuickSave2 the
  // newest.
  std::filesystem::last_write_time(folder / "Savegames/QuickSave1.sav", base - std::chrono::hours(3));
  std::filesystem::last_write_time(folder / "Savegames/QuickSave3.sav", base - std::chrono::hours(2));
  std::filesystem::last_write_time(folder / "Savegames/QuickSave2.sav", base - std::chrono::hours(1));
  // A new start of the program lists the folder afresh.
  manager->Close();
  manager.Clear();
  manager = SavegameManager::Create();
  // The trailing slash on the folder must work the same as the form without it.
  manager->SetSavegameDir(F::String::FromUtf8((folder / "Savegames/").c_str()));
  manager->Open();
  // The listing is ordered by modification time, oldest first, so the slot after the newest,
  // QuickSave2, is QuickSave3.
  EXPECT_EQ(Names(), (std::vector<std::string>{"QuickSave1", "QuickSave3", "QuickSave2"}));
  EXPECT_EQ(manager->Save(F::String("QuickSave"))->Name(), F::String("QuickSave3"));
}

TEST_F(Savegames, UserSavesAreCleanedNumberedAndReplaced)
{
  F::Ptr<SaveHandle> first = manager->Save(F::String("A<b>:c"));
  ASSERT_TRUE(first.IsValid());
  // The characters <, > and : each become an underscore, so "A<b>:c" is written as A_b__c.sav.
  EXPECT_TRUE(OnDisk("A_b__c.sav"));
  EXPECT_EQ(first->SaveIndex(), 1);
  // Blanks and tabs around the name are trimmed away, and user saves are numbered 1, 2 and so on.
  F::Ptr<SaveHandle> second = manager->Save(F::String("  Bob's game\t"));
  ASSERT_TRUE(second.IsValid());
  EXPECT_EQ(second->Name(), F::String("Bob's game"));
  EXPECT_EQ(second->SaveIndex(), 2);
  EXPECT_FALSE(manager->Save(F::String(" \t ")).IsValid()) << "a name of blanks writes nothing";
  EXPECT_FALSE(OnDisk(".sav"));

  // The same name again replaces the file and moves the handle to the end.
  const F::DateTime firstTime = first->GameTime();
  // Game time is moved on by 1.5 hours so that the replaced save's GameTime visibly changes.
  game->RunAtFactor(1200);
  game->Advance(F::TimeSpan(0, 1, 30, 0));
  const F::DateTime later = game->Manager().Now();
  ASSERT_GT(later, firstTime);
  F::Ptr<SaveHandle> again = manager->Save(F::String("A<b>:c"));
  // Saving under an existing name returns the same handle object, now with index 3, moved to the
  // end of the list.
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->SaveIndex(), 3);
  EXPECT_EQ(again->GameTime(), later);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Bob's game", "A_b__c"}));

  // The apostrophe's save loads as the game database.
  F::Ptr<TramixDb> db = EndGameForReading();
  // The apostrophe in the file name must survive the path being turned into a URI and opened.
  ASSERT_TRUE(db->Open(F::Io::URI(second->FilePath())));
  EXPECT_EQ(db->Data(TableId::Company)->Values()->GetString(Attr::Name, 0), F::String::FromUtf8("Müller Transporte"));
}

TEST_F(Savegames, DefaultNameAndLabelShowCompanyAndTimes)
{
  F::Ptr<SaveHandle> handle = manager->SaveWithDefaultName(F::Ptr<SaveHandle>());
  ASSERT_TRUE(handle.IsValid());
  // The default name takes the next user index, the company name and the playing time.
  EXPECT_EQ(handle->Name(), F::String::FromUtf8("Save 1 - Müller Transporte - Playing Time 012.05.33"));
  EXPECT_EQ(handle->Label(), F::String::FromUtf8("Müller Transporte, 01.02.2010 08:00 (Spielzeit 012.05.33)"));
  EXPECT_EQ(handle->CompanyName(), F::String::FromUtf8("Müller Transporte"));

  // Replacing deletes the old savegame after the new one was written.
  F::Ptr<SaveHandle> next = manager->SaveWithDefaultName(handle);
  ASSERT_TRUE(next.IsValid());
  EXPECT_EQ(next->Name(), F::String::FromUtf8("Save 2 - Müller Transporte - Playing Time 012.05.33"));
  EXPECT_FALSE(OnDisk("Save 1 - Müller Transporte - Playing Time 012.05.33.sav"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Save 2 - Müller Transporte - Playing Time 012.05.33"}));
}

TEST_F(Savegames, DeleteRemovesFileAndHandle)
{
  F::Ptr<SaveHandle> handle = manager->Save(F::String("Gone"));
  manager->Delete(handle);
  EXPECT_FALSE(OnDisk("Gone.sav"));
  EXPECT_TRUE(manager->Handles().IsEmpty());
  // Deleting an already deleted handle and deleting a null handle must both return without effect.
  manager->Delete(handle);
  manager->Delete(F::Ptr<SaveHandle>());
}

TEST_F(Savegames, NothingIsWrittenWithoutARunningGame)
{
  const int highest = manager->HighestSaveIndex();
  // Both states are checked: with the game ended but its manager still alive, and with no game
  // manager at all.
  game->EndGame();
  EXPECT_FALSE(manager->Save(F::String("Lost")).IsValid());
  EXPECT_FALSE(manager->SaveWithDefaultName(F::Ptr<SaveHandle>()).IsValid());
  game.reset();
  ASSERT_FALSE(Game::Manager::HasInstance());
  EXPECT_FALSE(manager->Save(F::String("Lost")).IsValid());
  EXPECT_FALSE(manager->SaveWithDefaultName(F::Ptr<SaveHandle>()).IsValid());
  EXPECT_FALSE(std::filesystem::exists(folder / "Savegames")) << "no savegame, not even its folder";
  // A refused save must not use up a save index.
  EXPECT_EQ(manager->HighestSaveIndex(), highest);
}

TEST_F(Savegames, ListingSkipsDamagedForeignAndMisnamedFiles)
{
  manager->Save(F::String("Good"));
  folder.Write("Savegames/junk.sav", "not a database at all, just some bytes of text..........");
  folder.Write("Savegames/fake.sav", std::string("fcfs") + std::string(200, '\x5a'));
  MakeFile("Savegames/foreign.sav", "CREATE TABLE Other (Id INTEGER PRIMARY KEY);");
  // Beyond Good, each of these files breaks a listing rule: another version, no company row, no
  // GameTime column, wrongly typed values, a reserved name with an out-of-range number or no
  // number, and an upper-case extension.
  MakeSave("old.sav", 1084, 7);
  MakeSave("nocompany.sav", 1085, 8, nullptr);
  MakeFile("Savegames/notime.sav",
           "CREATE TABLE Globals (Id INTEGER PRIMARY KEY, VersionInfo INTEGER, SaveIndex INTEGER, SecondsPlayed "
           "INTEGER); INSERT INTO Globals VALUES (1, 1085, 9, 0); CREATE TABLE Company (Id INTEGER PRIMARY KEY, "
           "Name TEXT); INSERT INTO Company VALUES (1, 'X');");
  MakeFile("Savegames/wrongtypes.sav",
           "CREATE TABLE Globals (Id INTEGER PRIMARY KEY, VersionInfo, SaveIndex, SecondsPlayed, GameTime);"
           " INSERT INTO Globals VALUES (1, 'abc', 2.5, x'00ff', 17); CREATE TABLE Company (Id INTEGER PRIMARY KEY,"
           " Name); INSERT INTO Company VALUES (1, 3.25);");
  // Only "AutoSave 2" of these is a valid reserved name, with one space before its number.
  for (const char* name : {"AutoSave0.sav", "AutoSave4.sav", "AutoSave.sav", "AutoSaveX.sav", "QuickSave12.sav",
                           "Upper.SAV", "AutoSave 2.sav"})
    MakeSave(name, 1085, 0);
  // Damage that SQLite reports with codes other than a plain error, found by fuzzing.
  folder.Write("Savegames/notadb.sav", std::string("SQLite format 3", 16) + std::string(600, '\x5a'));
  folder.Write("Savegames/hugerecord.sav", HugeRecordDatabase());
  MakeDamagedSave("corrupt.sav");
  // Builds one file whose schema table stores the name column as a blob and one where the sql
  // column is a blob.
  for (const char* column : {"name", "sql"})
  {
    const std::string sql = std::string("CREATE TABLE Other (Id INTEGER PRIMARY KEY); PRAGMA writable_schema=ON;"
                                        " UPDATE sqlite_master SET ") + column + " = CAST(" + column + " AS BLOB);";
    MakeFile(std::string("Savegames/blob") + column + ".sav", sql.c_str());
  }
  {
    // The console is scoped to the refresh, so the later checks start with an empty message list.
    TestSupport::FakeConsole console;
    manager->Refresh();
    EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError));
  }
  EXPECT_EQ(Names().size(), 2u);
  EXPECT_TRUE(manager->FindHandle(F::String("Good")).IsValid());
  EXPECT_TRUE(manager->FindHandle(F::String("AutoSave 2")).IsValid());
  // Only Good's user index 1 counts; the refused files with indexes 7, 8 and 9 do not raise the
  // highest index.
  EXPECT_EQ(manager->HighestSaveIndex(), 1);

  // A game database that is not a savegame is refused as a game too, with a warning.
  TestSupport::FakeConsole console;
  F::Ptr<TramixDb> db = EndGameForReading();
  // Opening each file as a game must fail with at least one warning and no error.
  for (const char* name : {"junk.sav", "fake.sav", "foreign.sav", "notadb.sav", "hugerecord.sav", "corrupt.sav",
                           "blobname.sav", "blobsql.sav"})
  {
    console.seen.clear();
    EXPECT_FALSE(db->Open(Uri(std::string("Savegames/") + name))) << name;
    EXPECT_FALSE(console.seen.empty()) << name;
    EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError)) << name;
  }
}

TEST_F(Savegames, ListKeepsTheFiftyNewestUserSavesAndEveryReservedOne)
{
  for (int i = 1; i <= 51; ++i)
    MakeSave("user" + std::to_string(i) + ".sav", 1085, i);
  MakeSave("QuickSave1.sav", 1085, 0);
  manager->Refresh();
  // 50 user saves plus QuickSave1 make 51 handles; user1, with the lowest index, is the one
  // dropped.
  EXPECT_EQ(manager->Handles().Size(), 51);
  EXPECT_FALSE(manager->FindHandle(F::String("user1")).IsValid());
  EXPECT_TRUE(manager->FindHandle(F::String("QuickSave1")).IsValid());
  EXPECT_FALSE(manager->HasFreeSlot());
  EXPECT_EQ(manager->HighestSaveIndex(), 51);
  // With no free slot only the default-name save is refused; an explicit name still saves, with
  // index 51 + 1 = 52.
  EXPECT_FALSE(manager->SaveWithDefaultName(F::Ptr<SaveHandle>()).IsValid());
  EXPECT_EQ(manager->Save(F::String("more"))->SaveIndex(), 52);

  // A second refresh confirms unchanged files by digest and keeps their handles.
  F::Ptr<SaveHandle> kept = manager->FindHandle(F::String("user51"));
  manager->Refresh();
  EXPECT_EQ(manager->FindHandle(F::String("user51")), kept);
  EXPECT_EQ(manager->LastHandle()->Name(), F::String("more"));
}

TEST_F(Savegames, FullDiskKeepsTheReplacedSavegame)
{
  // A user savegame saved again, and the fourth quick and automatic saves, which overwrite the
  // first slots.
  for (int i = 0; i < 3; ++i)
  {
    ASSERT_TRUE(manager->Save(F::String("QuickSave")).IsValid());
    ASSERT_TRUE(manager->Save(F::String("AutoSave")).IsValid());
  }
  ASSERT_TRUE(manager->Save(F::String("Mine")).IsValid());
  const std::vector<std::string> replaced = {"Mine.sav", "QuickSave1.sav", "AutoSave1.sav"};
  std::vector<std::string> before;
  for (const std::string& file : replaced)
    before.push_back(folder.Read("Savegames/" + file));
  const std::vector<std::string> listed = Names();
  // Each fault is injected into writes to files ending in .tmp, through which saves go before
  // replacing the target.
  for (auto fault : {TestSupport::FaultyFileStream::WriteFails, TestSupport::FaultyFileStream::SyncFails,
                     TestSupport::FaultyFileStream::WritesShort})
  {
    TestSupport::FakeConsole console;
    TestSupport::FullDisk disk(fault, ".tmp");
    for (const char* name : {"Mine", "QuickSave", "AutoSave"})
      EXPECT_FALSE(manager->Save(F::String(name)).IsValid()) << name << " " << fault;
    EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError)) << fault;
  }
  for (size_t i = 0; i < replaced.size(); ++i)
  {
    // The replaced files must be unchanged byte for byte, with no temporary file left beside them.
    EXPECT_EQ(folder.Read("Savegames/" + replaced[i]), before[i]) << replaced[i];
    EXPECT_FALSE(OnDisk(replaced[i] + ".tmp")) << replaced[i];
  }
  EXPECT_EQ(Names(), listed);
  manager->Refresh();
  // A refresh from disk must still give the same list, so the failed saves left no trace.
  EXPECT_EQ(Names(), listed);
}

TEST_F(Savegames, SaveThatDoesNotReadBackDropsItsHandle)
{
  ASSERT_TRUE(manager->Save(F::String("Mine")).IsValid());
  // A game without its company row saves, but the file is no longer a listable savegame.
  {
    // The row is deleted inside a transaction that ends with the block, before the save is
    // attempted.
    TramixDb::Transaction transaction;
    Db().Data(TableId::Company)->Values()->DeleteRow(0);
  }
  TestSupport::FakeConsole console;
  // The file is written but does not read back as a savegame, so the save reports failure and its
  // handle is dropped.
  EXPECT_FALSE(manager->Save(F::String("Mine")).IsValid());
  EXPECT_FALSE(manager->FindHandle(F::String("Mine")).IsValid());
  for (int i = 0; i < manager->Handles().Size(); ++i)
    EXPECT_TRUE(manager->Handles()[i]->IsValid()) << manager->Handles()[i]->Name().AsCharPtr();
  EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError));
}

TEST_F(Savegames, LeftoversOfInterruptedSavesAreRemoved)
{
  ASSERT_TRUE(manager->Save(F::String("Kept")).IsValid());
  F::Ptr<SaveHandle> gone = manager->Save(F::String("Gone"));
  ASSERT_TRUE(gone.IsValid());
  // These are the suffixes an interrupted save can leave behind for a name.
  const std::vector<std::string> leftovers = {".sav.part", ".sav.part-journal", ".sav.part.tmp", ".sav.tmp"};
  for (const std::string& suffix : leftovers)
  {
    folder.Write("Savegames/Gone" + suffix, "left by a save cut short");
    folder.Write("Savegames/Never" + suffix, "left by a save cut short");
  }
  folder.Write("Savegames/notes.txt", "not ours");
  // Deleting a savegame also removes the leftovers that carry its name.
  manager->Delete(gone);
  for (const std::string& suffix : leftovers)
    EXPECT_FALSE(OnDisk("Gone" + suffix)) << suffix;

  // A name that is never saved again is cleaned up by the next listing.
  manager->Refresh();
  for (const std::string& suffix : leftovers)
    EXPECT_FALSE(OnDisk("Never" + suffix)) << suffix;
  // Files without a savegame suffix are not touched.
  EXPECT_TRUE(OnDisk("notes.txt"));
  EXPECT_TRUE(OnDisk("Kept.sav"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"Kept"}));
}

TEST_F(Savegames, FileNamesWithCharactersNotAllowedInPathsAreSkipped)
{
  ASSERT_TRUE(manager->Save(F::String("Good")).IsValid());
  // These names contain characters that are not allowed in paths on every platform; each file gets
  // exactly one warning and is skipped.
  for (const char* name : {"Say \"hi\".sav", "a<b.sav", "a>b.sav", "a|b.sav", "tab\there.sav"})
    MakeSave(name, 1085, 5);
  TestSupport::FakeConsole console;
  manager->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Good"}));
  EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError));
  EXPECT_EQ(console.seen.size(), 5u) << "one warning for each skipped file";
}

TEST_F(Savegames, ControlCharactersInNamesAreReplacedBeforeAnyFileIsWritten)
{
  TestSupport::FakeConsole console;
  F::Ptr<SaveHandle> tab = manager->Save(F::String("Tab\tinside"));
  ASSERT_TRUE(tab.IsValid());
  // Control characters become underscores.
  EXPECT_EQ(tab->Name(), F::String("Tab_inside"));
  F::Ptr<SaveHandle> lines = manager->Save(F::String("Two\nlines\r"));
  ASSERT_TRUE(lines.IsValid());
  // The newline becomes an underscore and the trailing carriage return is trimmed like a blank,
  // giving "Two_lines".
  EXPECT_EQ(lines->Name(), F::String("Two_lines"));
  {
    TramixDb::Transaction transaction;
    Db().Data(TableId::Company)->Values()->SetString(Attr::Name, 0, F::String::FromUtf8("Müller\tTransporte"));
  }
  F::Ptr<SaveHandle> byDefault = manager->SaveWithDefaultName(F::Ptr<SaveHandle>());
  ASSERT_TRUE(byDefault.IsValid());
  // The default name takes the next user index, 3, and the tab in the company name is replaced
  // there too.
  EXPECT_EQ(byDefault->Name(), F::String::FromUtf8("Save 3 - Müller_Transporte - Playing Time 012.05.33"));
  EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError));
  EXPECT_EQ(std::count(console.seen.begin(), console.seen.end(), "wide"), 3) << "a warning for each name";
}

TEST_F(Savegames, FolderPathsWithHashAndQuestionMarkWork)
{
  manager->Close();
  manager.Clear();
  manager = SavegameManager::Create();
  // The characters # and ? start a fragment and a query in a URI, so the folder path must be kept
  // apart from URI parsing.
  manager->SetSavegameDir(F::String::FromUtf8((folder / "My #1 game?/Savegames").c_str()));
  manager->Open();
  F::Ptr<SaveHandle> handle = manager->Save(F::String("Mine"));
  ASSERT_TRUE(handle.IsValid());
  EXPECT_TRUE(std::filesystem::exists(folder / "My #1 game?/Savegames/Mine.sav"));
  manager->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Mine"}));
  F::Ptr<TramixDb> db = EndGameForReading();
  ASSERT_TRUE(db->Open(F::Io::URI(handle->FilePath())));
  EXPECT_EQ(db->Data(TableId::Company)->Values()->GetString(Attr::Name, 0), F::String::FromUtf8("Müller Transporte"));
}

TEST_F(Savegames, ListingShowsExactlyTheFilesThatLoad)
{
  const struct
  {
    const char* name;
    const char* change;
    bool loads;
  } cases[] = {
    {"unchanged", "", true},
    {"another version", "UPDATE Globals SET VersionInfo = 1084;", false},
    {"missing table", "DROP TABLE Messages;", false},
    {"missing unchecked table", "DROP TABLE PeopleNames_Used;", false},
    {"missing column", "ALTER TABLE Messages DROP COLUMN Urgent;", false},
    {"two Globals rows", "INSERT INTO Globals (Id, VersionInfo) VALUES (2, 1085);", false},
    {"two Company rows", "INSERT INTO Company (Id, Name) VALUES (2, 'Zweite Firma');", false},
    {"column without a value",
     "DROP TABLE PeopleNames_Used; CREATE TABLE PeopleNames_Used (Id INTEGER PRIMARY KEY, Count1 INTEGER NOT NULL "
     "DEFAULT 0, Count2 INTEGER NOT NULL DEFAULT 0, Count3 INTEGER NOT NULL DEFAULT 0, Extra TEXT NOT NULL);",
     false},
  };
  F::Ptr<TramixDb> db = EndGameForReading();
  for (const auto& c : cases)
  {
    const std::string file = std::string(c.name) + ".sav";
    // Each case starts from a valid save, and then the case's change is applied to that file.
    MakeSave(file, 1085, 3);
    MakeFile("Savegames/" + file, c.change);
    manager->Refresh();
    // The listing and the game's own Open must agree on every file.
    EXPECT_EQ(manager->FindHandle(F::String(c.name)).IsValid(), c.loads) << c.name;
    TestSupport::FakeConsole console;
    const bool loaded = db->Open(Uri("Savegames/" + file));
    EXPECT_EQ(loaded, c.loads) << c.name;
    // A refused file must be reported with at least one warning, and an accepted file with none.
    EXPECT_EQ(console.seen.empty(), c.loads) << c.name << ": a refused file is reported";
    EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError)) << c.name;
    // A loaded database is closed before the next case opens another file.
    if (loaded)
      db->Close();
  }
}

TEST_F(Savegames, EveryNameIsSavedAndListedOrRefusedWithAText)
{
  // With "ä" taking two bytes in UTF-8, longest plus "ä" is exactly MaxNameBytes and is accepted;
  // one more "x" is over the limit and refused as too long.
  const std::string longest(SavegameManager::MaxNameBytes - 2, 'x');
  const struct
  {
    std::string typed;
    std::string saved;
    const StringId* refused;
  } cases[] = {
    {"Mein Spiel", "Mein Spiel", nullptr},
    {"  A<b>:c \t", "A_b__c", nullptr},
    {"a/b\\c", "a_b_c", nullptr},
    {"Gr\xc3\xbc\xc3\x9f Gott \xe2\x80\x93 M\xc3\xbcller", "Gr\xc3\xbc\xc3\x9f Gott \xe2\x80\x93 M\xc3\xbcller", nullptr},
    {"Neu..", "Neu..", nullptr},
    {longest + "\xc3\xa4", longest + "\xc3\xa4", nullptr},
    {longest + "\xc3\xa4x", "", &SaveNameTooLong},
    {"AutoSave2", "AutoSave2", nullptr},
    {"QuickSave 3", "QuickSave 3", nullptr},
    {"", "", &SaveNameEmpty},
    {" \t  ", "", &SaveNameEmpty},
    {"..", "", &SaveNameHidden},
    {".", "", &SaveNameHidden},
    {".versteckt", "", &SaveNameHidden},
    {"  .versteckt", "", &SaveNameHidden},
    {"AutoSave7", "", &SaveNameReserved},
    {"AutoSave0", "", &SaveNameReserved},
    {"AutoSave Berlin", "", &SaveNameReserved},
    {"QuickSaveX", "", &SaveNameReserved},
    {"QuickSave12", "", &SaveNameReserved},
  };
  for (const auto& c : cases)
  {
    const F::String typed = F::String::FromUtf8(c.typed.c_str());
    // NameProblem returns the address of the refusal text, or null for a usable name, so the
    // results are compared by pointer.
    EXPECT_EQ(SavegameManager::NameProblem(typed), c.refused) << c.typed;
    TestSupport::FakeConsole console;
    const std::vector<std::string> before = Names();
    F::Ptr<SaveHandle> handle = manager->Save(typed);
    if (c.refused != nullptr)
    {
      EXPECT_FALSE(handle.IsValid()) << c.typed;
      // A refused name must leave the list unchanged and report a text.
      EXPECT_EQ(Names(), before) << c.typed;
      EXPECT_FALSE(console.seen.empty()) << c.typed << ": a refused name is reported";
      continue;
    }
    ASSERT_TRUE(handle.IsValid()) << c.typed;
    EXPECT_EQ(handle->Name(), F::String::FromUtf8(c.saved.c_str())) << c.typed;
    EXPECT_TRUE(OnDisk(c.saved + ".sav")) << c.typed;
  }
  // Everything that was saved is listed again by a fresh listing, under the name it was saved as.
  const std::vector<std::string> saved = Names();
  manager->Close();
  manager.Clear();
  // A new manager lists the folder afresh, so every name must read back from its file name exactly
  // as it was saved.
  manager = SavegameManager::Create();
  manager->SetSavegameDir(F::String::FromUtf8((folder / "Savegames").c_str()));
  manager->Open();
  std::vector<std::string> listed = Names();
  std::vector<std::string> expected;
  for (const auto& c : cases)
  {
    if (c.refused == nullptr)
      expected.push_back(c.saved);
  }
  std::sort(listed.begin(), listed.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(saved.size(), expected.size());
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "Savegames"))
    files.push_back(entry.path().filename().string());
  // The file count matches the saved names, so no file was written for a refused name.
  EXPECT_EQ(files.size(), expected.size()) << "no file was written for a refused name";
}

TEST_F(Savegames, AListedFileReplacedByAnotherLeavesOrChangesItsEntry)
{
  ASSERT_TRUE(manager->Save(F::String("Spiel")).IsValid());
  ASSERT_TRUE(manager->Save(F::String("Anderes")).IsValid());
  const F::String label = manager->FindHandle(F::String("Spiel"))->Label();

  // The file keeps its name but no longer holds a savegame.
  folder.Write("Savegames/Spiel.sav", "kein Spielstand, nur Text ....................................");
  manager->Refresh();
  EXPECT_FALSE(manager->FindHandle(F::String("Spiel")).IsValid()) << "junk is not listed with the old label";
  EXPECT_EQ(Names(), (std::vector<std::string>{"Anderes"}));

  // Back to a savegame of another company: listed with the new label.
  std::filesystem::remove(folder / "Savegames/Spiel.sav");
  MakeSave("Spiel.sav", 1085, 9, "Neue Firma");
  manager->Refresh();
  F::Ptr<SaveHandle> again = manager->FindHandle(F::String("Spiel"));
  ASSERT_TRUE(again.IsValid());
  // A different company gives a new label instead of the one cached for this name.
  EXPECT_NE(again->Label(), label);
  EXPECT_EQ(again->CompanyName(), F::String("Neue Firma"));

  // Removed: gone from the list.
  std::filesystem::remove(folder / "Savegames/Spiel.sav");
  manager->Refresh();
  EXPECT_EQ(Names(), (std::vector<std::string>{"Anderes"}));
}

TEST_F(Savegames, SpecialFilesInTheFolderAreNeitherListedNorOpened)
{
  ASSERT_TRUE(manager->Save(F::String("Gut")).IsValid());
  const std::string pipe = folder / "Savegames/Rohr.sav";
  // A FIFO, a symlink to it and a directory, all with the .sav suffix, sit beside the one real
  // savegame.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_EQ(symlink("Rohr.sav", (folder / "Savegames/Verweis.sav").c_str()), 0);
  ASSERT_EQ(mkdir((folder / "Savegames/Ordner.sav").c_str(), 0700), 0);
  // Opening a FIFO for reading waits for a writer: the watchdog plays the writer, so that
  // a listing that opens it fails here instead of hanging for ever.
  bool loaded = true;
  std::future<void> refresh = std::async(std::launch::async, [this, &loaded] {
    manager->Refresh();
    F::Ptr<SaveHandle> handle(new SaveHandle);
    loaded = handle->Load(F::String("Rohr"));
  });
  // Whether the listing finished in time is recorded before the loop below unblocks it.
  const bool finished = refresh.wait_for(std::chrono::seconds(20)) == std::future_status::ready;
  while (refresh.wait_for(std::chrono::milliseconds(100)) != std::future_status::ready)
  {
    // On a FIFO, a non-blocking open for writing succeeds only while a reader is waiting, and it
    // releases a reader blocked in open.
    const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer != -1)
      close(writer);
  }
  EXPECT_TRUE(finished) << "the listing opened the FIFO";
  EXPECT_EQ(Names(), (std::vector<std::string>{"Gut"}));
  // Loading the FIFO by name must fail.
  EXPECT_FALSE(loaded);
}
TEST_F(Savegames, FilesThatCannotBeReadAreNamedAndLeftAsTheyAre)
{
  ASSERT_TRUE(manager->Save(F::String("Gut")).IsValid());
  const std::string good = folder.Read("Savegames/Gut.sav");
  std::string noise(3000, '\0');
  // A fixed seed makes the noise bytes the same on every run.
  std::minstd_rand random(43);
  for (char& byte : noise)
    byte = static_cast<char>(random());
  // The foreign file is made outside the savegame folder, so it cannot show up in the listings.
  MakeFile("Fremd.db", "CREATE TABLE Kunden (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Kunden VALUES (1, 'Meier');");
  MakeSave("Alt.db", 1084, 4);
  const struct
  {
    const char* kind;
    std::string file;
    std::string shown;
    std::string bytes;
  } cases[] = {
    {"empty", "Leer.sav", "Leer.sav", ""},
    {"cut", "Halb.sav", "Halb.sav", good.substr(0, good.size() / 2)},
    {"text", "Notiz.sav", "Notiz.sav", "Spielstand von Montag\nFirma M\xc3\xbcller, Kontostand 12.000 \xe2\x82\xac\n"},
    {"random bytes", "Rauschen.sav", "Rauschen.sav", noise},
    {"foreign SQLite file", "Fremd.sav", "Fremd.sav", folder.Read("Fremd.db")},
    {"another version", "Alt.sav", "Alt.sav", folder.Read("Savegames/Alt.db")},
    {"invalid UTF-8 name", "M\xfcller.sav", "M\xef\xbf\xbdller.sav", good},
    {"name not allowed in paths", "Sag \"Hallo\".sav", "Sag \"Hallo\".sav", good},
  };
  // Alt.db was already read into its case above; removing it keeps it out of every listing.
  std::filesystem::remove(folder / "Savegames/Alt.db");
  for (const auto& c : cases)
  {
    folder.Write("Savegames/" + c.file, c.bytes);
    TestSupport::FakeConsole console;
    manager->Refresh();
    // Each unreadable file is named once, with invalid UTF-8 shown through the replacement
    // character, and the valid savegame stays listed.
    EXPECT_EQ(Unreadable(), std::vector<std::string>{c.shown}) << c.kind;
    EXPECT_EQ(Names(), std::vector<std::string>{"Gut"}) << c.kind;
    std::vector<std::string> content = {"Gut.sav", c.file};
    std::sort(content.begin(), content.end());
    EXPECT_EQ(FolderContent(), content) << c.kind << ": nothing renamed or added";
    // The listing must not rename, delete or rewrite an unreadable file.
    EXPECT_EQ(folder.Read("Savegames/" + c.file), c.bytes) << c.kind << ": the file is left as it was";
    EXPECT_TRUE(std::none_of(console.seen.begin(), console.seen.end(), IsError)) << c.kind;
    std::filesystem::remove(folder / ("Savegames/" + c.file));
  }

  // All at once, named in code-point order; a savegame that can be read again leaves the names.
  std::vector<std::string> shown;
  for (const auto& c : cases)
  {
    folder.Write("Savegames/" + c.file, c.bytes);
    shown.push_back(c.shown);
  }
  std::sort(shown.begin(), shown.end());
  manager->Refresh();
  // With all the cases present, the names are sorted by their bytes, which matches code-point
  // order for UTF-8.
  EXPECT_EQ(Unreadable(), shown);
  // Restoring the full savegame bytes makes Halb.sav readable, so it leaves the unreadable names
  // and is listed.
  folder.Write("Savegames/Halb.sav", good);
  shown.erase(std::find(shown.begin(), shown.end(), "Halb.sav"));
  manager->Refresh();
  EXPECT_EQ(Unreadable(), shown);
  EXPECT_TRUE(manager->FindHandle(F::String("Halb")).IsValid());
}

TEST_F(Savegames, ANameOfInvalidUtf8BesideTheFileItReadsAsIsNotListedTwice)
{
  // The listing shows the byte 0xfc as U+FFFD, which is the name of the other file.
  MakeSave("M\xef\xbf\xbdller.sav", 1085, 1);
  MakeSave("M\xfcller.sav", 1085, 2);
  manager->Refresh();
  // Both file names display the same, so only the one that is valid UTF-8 becomes a handle and the
  // other is named as unreadable.
  EXPECT_EQ(Names(), std::vector<std::string>{"M\xef\xbf\xbdller"});
  EXPECT_EQ(Unreadable(), std::vector<std::string>{"M\xef\xbf\xbdller.sav"});
  // Neither file is removed or renamed.
  EXPECT_EQ(FolderContent().size(), 2u);
}

TEST_F(Savegames, SavegamesThatShareALabelNameTheirFilesToo)
{
  MakeSave("Montag.sav", 1085, 1);
  MakeSave("Montag Kopie.sav", 1085, 2);
  MakeSave("QuickSave1.sav", 1085, 0);
  MakeSave("Andere.sav", 1085, 3, "Andere Firma");
  manager->Refresh();
  // Labels come back in the order of the handles given. A label carried by more than one of them
  // gets the quoted file name appended.
  const F::Array<F::String> labels = SavegameManager::DistinctLabels(manager->Handles());
  ASSERT_EQ(labels.Size(), 4);
  std::map<std::string, std::string> byName;
  for (int i = 0; i < labels.Size(); ++i)
    byName[manager->Handles()[i]->Name().AsCharPtr()] = labels[i].AsCharPtr();
  const std::string shared = "Firma, 04.01.2010 08:00 (Spielzeit 000.01.00)";
  EXPECT_EQ(byName, (std::map<std::string, std::string>{
                      {"Montag", shared + " \xe2\x80\x93 Datei \xe2\x80\x9eMontag.sav\xe2\x80\x9c"},
                      {"Montag Kopie", shared + " \xe2\x80\x93 Datei \xe2\x80\x9eMontag Kopie.sav\xe2\x80\x9c"},
                      {"QuickSave1", shared + " \xe2\x80\x93 Datei \xe2\x80\x9eQuickSave1.sav\xe2\x80\x9c"},
                      {"Andere", "Andere Firma, 04.01.2010 08:00 (Spielzeit 000.01.00)"},
                    }));

  // Among the savegames a list shows, a label none of the others carries keeps its ordinary form.
  F::Array<F::Ptr<SaveHandle>> shown;
  shown.Append(manager->FindHandle(F::String("Montag")));
  shown.Append(manager->FindHandle(F::String("Andere")));
  // Within this shorter list the two labels no longer clash, so both keep their ordinary form.
  const F::Array<F::String> own = SavegameManager::DistinctLabels(shown);
  ASSERT_EQ(own.Size(), 2);
  EXPECT_EQ(own[0], shown[0]->Label());
  EXPECT_EQ(own[1], shown[1]->Label());
}
} // namespace
