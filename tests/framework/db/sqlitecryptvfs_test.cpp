// F::Db::SQLiteCryptVfs: databases and journals in encrypted containers, plain files kept plain.
#include "framework/db/dataset.h"
#include "framework/db/sqlite/imageseal.h"
#include "framework/db/sqlite/sqlitecryptvfs.h"
#include "framework/db/table.h"
#include "framework/io/cryptfilestream.h"
#include "framework/io/fcfscodec.h"
#include "support/dbtestcolumns.h"
#include "support/dbtestfixture.h"

using F::Db::Database;

namespace
{
// The key of the fixture's VFS; the save test XORs the image with it byte by byte to build the
// expected file.
const uint8_t GameKey[16] = {0x3a, 0x91, 0x07, 0xcc, 0x5e, 0x12, 0xf0, 0x44, 0x8b, 0x2d, 0x60, 0x9f, 0x13, 0xe7, 0x71, 0xa8};
// A second key, for a VFS that must fail to read what the first one wrote.
const uint8_t OtherKey[16] = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f, 0x10};

class SQLiteCryptVfsTest : public TestSupport::DbTest
{
protected:
  // Every database the fixture opens goes through vfs unless a test sets another default.
  SQLiteCryptVfsTest() { factory->SetDefaultVfs(&vfs); }
  // The factory unregisters the VFSs it made default, so it goes before them.
  ~SQLiteCryptVfsTest() override { factory.Clear(); }

  // Opens or creates the file, adds Cities if it is missing, then appends Berlin and Hamburg
  // through a dataset and commits them.
  void WriteCities(const std::string& name, Database::AccessMode mode)
  {
    F::Ptr<Database> db = OpenDb(name, mode);
    ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
    if (!db->HasTable(F::String("Cities")))
    {
      // The table is created with raw SQL, and the database is then reopened so that the open
      // registers Cities for FindTable below.
      ASSERT_EQ(sqlite3_exec(HandleOf(db), "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT)", nullptr, nullptr, nullptr),
                SQLITE_OK);
      db->Close();
      db = OpenDb(name, mode);
    }
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String("Cities"))->CreateDataset();
    dataset->AddAllColumns();
    dataset->PerformQuery();
    for (const char* city : {"Berlin", "Hamburg"})
      dataset->Values()->SetString(TestColumns::Name, dataset->Values()->AddRow(), F::String(city));
    dataset->CommitChanges();
    db->Close();
  }

  // Reads the names ordered by Id; a file that fails to open or lacks Cities gives an empty list,
  // which the wrong-key test relies on.
  std::vector<std::string> ReadCities(const std::string& name)
  {
    std::vector<std::string> names;
    F::Ptr<Database> db = OpenDb(name, Database::ReadOnly);
    if (!db->IsOpen() || !db->HasTable(F::String("Cities")))
      return names;
    F::Ptr<F::Db::Dataset> dataset = db->FindTable(F::String("Cities"))->CreateDataset();
    dataset->AddColumn(TestColumns::Name);
    dataset->Sort()->AddOrder(TestColumns::Id, false);
    dataset->PerformQuery();
    for (int r = 0; r < dataset->Values()->NumRows(); ++r)
      names.push_back(dataset->Values()->GetString(TestColumns::Name, r).AsCharPtr());
    db->Close();
    return names;
  }

  // Registered as fcfs, the name that SQLite reports for the files it opens through it.
  F::Db::SQLiteCryptVfs vfs{"fcfs", GameKey, sizeof GameKey};
};
} // namespace

TEST_F(SQLiteCryptVfsTest, NewDatabaseIsAContainerThatReadsBackOnlyThroughTheVfs)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  // A container starts with the four bytes fcfs.
  EXPECT_EQ(folder.Read("save.db").substr(0, 4), "fcfs");
  EXPECT_EQ(ReadCities("save.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
  // SQLite's own file layer finds no database in it.
  EXPECT_EQ(Dump("save.db", "SELECT count(*) FROM Cities"), "");
}

TEST_F(SQLiteCryptVfsTest, WrongKeyCannotReadTheDatabase)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  F::Db::SQLiteCryptVfs wrong("fcfs-wrong", OtherKey, sizeof OtherKey);
  factory->SetDefaultVfs(&wrong);
  // Under the wrong key the file doesn't open as a database, so the list is empty; switching back
  // to vfs reads both rows again.
  EXPECT_TRUE(ReadCities("save.db").empty());
  factory->SetDefaultVfs(&vfs);
  EXPECT_EQ(ReadCities("save.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
  // The factory is cleared here so that it unregisters wrong, a local, before wrong is destroyed.
  factory.Clear();
}

TEST_F(SQLiteCryptVfsTest, PlainDatabaseStaysPlainAndReadable)
{
  MakeFile("plain.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT);");
  // Writing through the VFS to an existing plain file keeps it plain: it still starts with
  // SQLite's header text and plain SQLite can read it.
  WriteCities("plain.db", Database::ReadWrite);
  EXPECT_EQ(folder.Read("plain.db").substr(0, 15), "SQLite format 3");
  EXPECT_EQ(Dump("plain.db", "SELECT Name FROM Cities ORDER BY Id"), "Berlin\nHamburg\n");
  EXPECT_EQ(ReadCities("plain.db"), (std::vector<std::string>{"Berlin", "Hamburg"}));
}

TEST_F(SQLiteCryptVfsTest, JournalsAreContainersUnlessAPlainOneExists)
{
  // A journal that doesn't exist yet is created as an encrypted container stream.
  F::Ptr<F::Io::Stream> journal = vfs.CreateStream(Uri("save.db-journal"), F::Io::Stream::ReadWriteAccess);
  ASSERT_TRUE(journal.IsValid());
  EXPECT_TRUE(journal->GetRtti()->IsDerivedFrom(F::Io::CryptFileStream::RTTI));
  EXPECT_EQ(journal->Write("page", 4), 4);
  journal->Close();
  EXPECT_EQ(folder.Read("save.db-journal").substr(0, 4), "fcfs");

  // An existing plain journal is opened as a plain stream, so its bytes read back as they were
  // written.
  folder.Write("plain.db-journal", "plain journal");
  F::Ptr<F::Io::Stream> plain = vfs.CreateStream(Uri("plain.db-journal"), F::Io::Stream::ReadWriteAccess);
  ASSERT_TRUE(plain.IsValid());
  EXPECT_FALSE(plain->GetRtti()->IsDerivedFrom(F::Io::CryptFileStream::RTTI));
  char text[5] = {};
  EXPECT_EQ(plain->Read(text, 5), 5);
  EXPECT_EQ(std::string(text, 5), "plain");
  plain->Close();
}

TEST_F(SQLiteCryptVfsTest, CopyToFileWritesAContainer)
{
  MakeFile("template.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Cities VALUES (1, 'Kiel');");
  F::Ptr<Database> db = OpenDb("template.db", Database::ReadWriteCreate, true);
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  // Opening and closing the target creates the file first; the apostrophe and the blank in its
  // name must survive the path handling.
  F::Ptr<Database> target = OpenDb("Bob's save.sav", Database::ReadWriteCreate);
  target->Close();
  ASSERT_TRUE(db->CopyInMemoryDatabaseToFile(Uri("Bob's save.sav"))) << db->GetError().AsCharPtr();
  db->Close();
  EXPECT_EQ(folder.Read("Bob's save.sav").substr(0, 4), "fcfs");
  EXPECT_EQ(ReadCities("Bob's save.sav"), (std::vector<std::string>{"Kiel"}));
}

// The bytes of a savegame are the stored container of the database's sealed image, as earlier
// versions wrote them, and saving lends the database's pages without changing them.
TEST_F(SQLiteCryptVfsTest, ASaveIsTheStoredContainerOfTheSealedImageAndLeavesTheDatabaseAsItWas)
{
  MakeFile("template.db", "CREATE TABLE Cities (Id INTEGER PRIMARY KEY, Name TEXT); INSERT INTO Cities VALUES (1, 'Kiel');");
  F::Ptr<Database> db = OpenDb("template.db", Database::ReadWriteCreate, true);
  ASSERT_TRUE(db->IsOpen()) << db->GetError().AsCharPtr();
  // sqlite3_serialize returns a copy of the main schema's bytes, which is copied into a string and
  // then released with sqlite3_free.
  auto image = [&] {
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(HandleOf(db), "main", &size, 0);
    std::string copy(reinterpret_cast<char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return copy;
  };
  const std::string before = image();
  ASSERT_GT(before.size(), 100u);
  ASSERT_TRUE(db->CopyInMemoryDatabaseToFile(Uri("save.sav"))) << db->GetError().AsCharPtr();
  EXPECT_TRUE(image() == before) << "saving changed the database's own pages";
  db->Close();

  std::string sealed = before;
  // The seal is applied to a copy of the serialized image, reproducing what the save does to its
  // own bytes.
  F::Db::ImageSeal::Seal(reinterpret_cast<uint8_t*>(sealed.data()), static_cast<int64_t>(sealed.size()));
  uint8_t header[F::Io::FcfsCodec::HeaderSize];
  // The header records the length of the sealed image.
  F::Io::FcfsCodec::WriteHeader(header, {false, static_cast<int64_t>(sealed.size())});
  std::string expected(reinterpret_cast<char*>(header), sizeof header);
  for (size_t i = 0; i < sealed.size(); ++i)
    expected.push_back(static_cast<char>(sealed[i] ^ GameKey[i % sizeof GameKey]));
  EXPECT_TRUE(folder.Read("save.sav") == expected);
}

TEST_F(SQLiteCryptVfsTest, ReadFileDecodesStraightIntoTheGivenMemory)
{
  std::string content;
  // 10 entries of 7 characters, 90 of 8 and 300 of 9 give 3490 bytes of text.
  for (int i = 0; i < 400; ++i)
    content += "page " + std::to_string(i) + ";";
  for (bool compressed : {false, true})
  {
    F::Ptr<F::Io::CryptFileStream> stream(new F::Io::CryptFileStream);
    stream->SetUri(Uri(compressed ? "packed.sav" : "stored.sav"));
    stream->SetAccessMode(F::Io::Stream::WriteAccess);
    stream->SetKey(GameKey, sizeof GameKey);
    stream->SetCompressed(compressed);
    ASSERT_TRUE(stream->Open());
    stream->Write(content.data(), static_cast<int>(content.size()));
    stream->Close();
  }
  folder.Write("plain.db", content);
  folder.Write("empty.db", "");
  std::string broken = folder.Read("packed.sav");
  // One byte flipped inside the packed file must make its read fail.
  broken[40] = static_cast<char>(broken[40] ^ 0x55);
  folder.Write("broken.sav", broken);
  // The first nine bytes of the stored file form a cut container that must fail to read.
  folder.Write("cut.sav", folder.Read("stored.sav").substr(0, 9));

  const struct
  {
    const char* name;
    bool read;
    std::string content;
  } cases[] = {{"stored.sav", true, content}, {"packed.sav", true, content}, {"plain.db", true, content},
               {"empty.db", true, ""},        {"broken.sav", false, ""},    {"cut.sav", false, ""},
               {"missing.sav", false, ""}};
  for (const auto& c : cases)
  {
    std::string got;
    int places = 0;
    // The callback receives the decoded size and returns where the content should go; a successful
    // read asks exactly once and writes straight into that memory.
    const bool read = vfs.ReadFile(Uri(c.name), [&](int64_t size) -> void* {
      ++places;
      got.resize(static_cast<size_t>(size));
      return &got[0];
    });
    EXPECT_EQ(read, c.read) << c.name;
    if (read)
    {
      EXPECT_EQ(places, 1) << c.name;
      EXPECT_TRUE(got == c.content) << c.name << ": " << got.size() << " bytes";
    }
  }
  // Memory refused for the content fails the read.
  EXPECT_FALSE(vfs.ReadFile(Uri("stored.sav"), [](int64_t) -> void* { return nullptr; }));
}

TEST_F(SQLiteCryptVfsTest, FilesNameTheEncryptingVfs)
{
  WriteCities("save.db", Database::ReadWriteCreate);
  F::Ptr<Database> db = OpenDb("save.db");
  char* name = nullptr;
  // SQLITE_FCNTL_VFSNAME hands back a string allocated by SQLite, which is why it is released with
  // sqlite3_free.
  ASSERT_EQ(sqlite3_file_control(HandleOf(db), "main", SQLITE_FCNTL_VFSNAME, &name), SQLITE_OK);
  EXPECT_STREQ(name, "fcfs");
  sqlite3_free(name);
  db->Close();
}
