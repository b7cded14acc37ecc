// Savegames edited by hand or damaged on the disk: each is refused at load with a warning, or it
// loads and plays a game day; none ends the game with a failed assertion.
//
// The savegame is a real one: a game that the headless player ran for a few days, saved in the
// morning while its tours are under way. Every case loads in a child process of its own, so that
// a failed assertion or a crash is reported as this case's fault and the next case starts clean.
#include "framework/core/consolehook.h"
#include "game/gameplay/headlesstest.h"
#include "headless/headlessplayer.h"
#include "support/fakeconsole.h"
#include "support/sanitizerbuild.h"
#include "support/savegameimage.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <tuple>

namespace
{
// The sanitizer builds' sweeps take every sixth case, so that each stays within the test time
// limit under a parallel run.
constexpr size_t Stride = TestSupport::SanitizerBuild ? 6 : 1;

using TestSupport::Image;

enum class Outcome
{
  Refused,
  Played,
  /// Refused without a word, ended by a failed assertion or an error, or crashed.
  Ended,
};

struct Result
{
  Outcome outcome = Outcome::Ended;
  std::string report;
};

/// The report file of the child process.
int reportFd = -1;
int warnings = 0;

void Tell(const char* route, const char* format, va_list args)
{
  char text[1024];
  const int length = std::snprintf(text, sizeof text, "%s: ", route);
  std::vsnprintf(text + length, sizeof text - length, format, args);
  if (write(reportFd, text, std::strlen(text)) < 0)
    _exit(5);
}
void Ignore(const char*, va_list) {}
void CountWarning(const char* format, va_list args)
{
  ++warnings;
  Tell("warning", format, args);
}
void EndOnError(const char* format, va_list args)
{
  Tell("error", format, args);
  _exit(3);
}
void IgnoreWide(const char16_t*, va_list) {}
void CountWideWarning(const char16_t*, va_list) { ++warnings; }
void EndOnWideError(const char16_t*, va_list)
{
  const char text[] = "error: (a wide-format error)";
  if (write(reportFd, text, sizeof text - 1) < 0)
    _exit(5);
  _exit(3);
}
const F::ConsoleHook childConsole{Ignore, CountWarning, EndOnError, IgnoreWide, CountWideWarning, EndOnWideError};

class HostileSavegames : public ::testing::Test
{
protected:
  static void SetUpTestSuite()
  {
    if (Headless::BuiltData().empty())
      return;
    Headless::HeadlessGame game;
    ASSERT_TRUE(game.NewGame());
    Headless::HeadlessPlayer::Policy policy;
    policy.fleetTarget = 4;
    Headless::HeadlessPlayer player(game, policy);
    game.RunAtFactor(Game::Manager::MaxSpeedFactor);
    for (int evening = 0; evening < 4; ++evening)
    {
      game.AdvanceTo(game.Manager().Now().Date() + F::TimeSpan(0, 19, 1, 0));
      player.PlayEvening();
    }
    // The morning after: the tours are on the road.
    game.AdvanceTo(game.Manager().Now().Date() + F::TimeSpan(1, 10, 0, 0));
    game.Manager().Pause();
    ASSERT_TRUE(game.Save(F::Io::URI(F::String::FromUtf8((Folder() / "base.sav").c_str()))));
    BaseImage() = TestSupport::RunningGameImage();
  }

  void SetUp() override
  {
    if (Headless::BuiltData().empty())
      GTEST_SKIP() << "the data build is switched off";
    ASSERT_FALSE(BaseImage().empty());
  }

  static TestSupport::TempFolder& Folder()
  {
    static TestSupport::TempFolder folder;
    return folder;
  }
  static Image& BaseImage()
  {
    static Image image;
    return image;
  }
  static std::string Query(const std::string& sql) { return TestSupport::QueryImage(BaseImage(), sql); }

  /// Starts a child process that loads the file and plays a game day, its reports going to the
  /// report file.
  static pid_t Start(const std::string& path, const std::string& reports)
  {
    const pid_t child = fork();
    if (child != 0)
      return child;
    reportFd = open(reports.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    F::SetConsoleHook(&childConsole);
    // The images were edited through SQLite in this process; the game sets SQLite up anew.
    sqlite3_shutdown();
    Headless::HeadlessGame game;
    if (!game.LoadGame(F::Io::URI(F::String::FromUtf8(path.c_str()))))
      _exit(warnings > 0 ? 1 : 2);
    game.RunAtFactor(Game::Manager::MaxSpeedFactor);
    game.AdvanceDays(1);
    game.EndGame();
    _exit(0);
  }

  static Result Finish(pid_t child, const std::string& reports)
  {
    int status = 0;
    waitpid(child, &status, 0);
    std::ifstream file(reports);
    const std::string report((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (WIFSIGNALED(status))
      return {Outcome::Ended, report + " (signal " + std::to_string(WTERMSIG(status)) + ")"};
    switch (WEXITSTATUS(status))
    {
    case 0:
      return {Outcome::Played, report};
    case 1:
      return {Outcome::Refused, report};
    case 2:
      return {Outcome::Ended, "refused without a warning"};
    default:
      return {Outcome::Ended, report};
    }
  }

  static Result LoadAndPlay(const std::string& path)
  {
    return Finish(Start(path, Folder() / "reports"), Folder() / "reports");
  }

  /// The count images that `make` makes, each as a savegame loaded and played a day; a few at
  /// a time.
  static std::vector<Result> LoadAndPlay(size_t count, const std::function<Image(size_t)>& make)
  {
    constexpr size_t AtOnce = 4;
    std::vector<Result> results(count);
    std::vector<std::pair<pid_t, size_t>> running;
    auto name = [](size_t i, const char* suffix) { return Folder() / ("case" + std::to_string(i % AtOnce) + suffix); };
    for (size_t i = 0; i < count || !running.empty();)
    {
      if (i < count && running.size() < AtOnce)
      {
        TestSupport::WriteImage(make(i), name(i, ".sav"));
        running.emplace_back(Start(name(i, ".sav"), name(i, ".txt")), i);
        ++i;
        continue;
      }
      const auto [child, index] = running.front();
      running.erase(running.begin());
      results[index] = Finish(child, name(index, ".txt"));
    }
    return results;
  }

  static std::vector<Result> LoadAndPlay(const std::vector<Image>& images)
  {
    return LoadAndPlay(images.size(), [&images](size_t i) { return images[i]; });
  }

  static Result LoadAndPlay(const Image& image)
  {
    return LoadAndPlay(std::vector<Image>{image}).front();
  }
};

TEST_F(HostileSavegames, TheUnchangedSavegamePlays)
{
  for (const Result& result : {LoadAndPlay(Folder() / "base.sav"), LoadAndPlay(BaseImage())})
    EXPECT_EQ(result.outcome, Outcome::Played) << result.report;
}

TEST_F(HostileSavegames, HandEditedValuesAreRefusedOrPlayed)
{
  const std::string runningTour = Query("SELECT Id FROM Instance WHERE TourState > 0 ORDER BY Id LIMIT 1");
  const std::string plannedTour = Query("SELECT Id FROM Instance WHERE JobIdList <> '' ORDER BY Id DESC LIMIT 1");
  const std::string driver = Query("SELECT Id FROM Staff_Hired ORDER BY Id LIMIT 1");
  const std::string binding =
    Query("SELECT DriverBindingList FROM Vehicles_Fleet WHERE DriverBindingList <> '' LIMIT 1");
  ASSERT_FALSE(runningTour.empty());
  ASSERT_FALSE(plannedTour.empty());
  ASSERT_FALSE(driver.empty());
  const struct
  {
    const char* what;
    std::string sql;
  } cases[] = {
    {"a running tour of a missing vehicle", "UPDATE Instance SET VehicleId = 999 WHERE Id = " + runningTour},
    {"a planned tour of a missing vehicle", "UPDATE Instance SET VehicleId = 999 WHERE Id = " + plannedTour},
    {"a route that is no route", "UPDATE Instance SET Route = 'kein Weg' WHERE Id = " + runningTour},
    {"a route of a missing city", "UPDATE Instance SET Route = '1;99999;' WHERE Id = " + runningTour},
    {"a route position beyond the route", "UPDATE Instance SET RoutePos = '9999' WHERE Id = " + runningTour},
    {"a job of a missing city", "UPDATE Jobs_Current SET PickupCityId = 99999"},
    {"a job of a missing client", "UPDATE Jobs_Current SET ClientId = 99999"},
    {"a tour listing a missing job", "UPDATE Instance SET JobIdList = '99999;' WHERE Id = " + runningTour},
    {"a job on a missing tour", "UPDATE Jobs_Current SET InstanceId = 99999 WHERE InstanceId > 0"},
    {"a game time that is no date", "UPDATE Globals SET GameTime = 'kein Datum'"},
    {"an empty game time", "UPDATE Globals SET GameTime = ''"},
    {"a game time in the year 9999", "UPDATE Globals SET GameTime = '9999-12-31T23:00:00'"},
    {"a game time in the year 1", "UPDATE Globals SET GameTime = '0001-01-01T00:00:00'"},
    {"every vehicle bound to one driver",
     "UPDATE Vehicles_Fleet SET DriverBindingList = '" + binding + "' WHERE VehicleType <> 'Trailer'"},
    // Bindings count hours from 2000: 100000 is in 2011, before the game time.
    {"a driver bound to a missing vehicle",
     "UPDATE Staff_Hired SET VehicleBindingList = '100000;99999;' WHERE Id = " + driver},
    {"a binding text that is no binding", "UPDATE Vehicles_Fleet SET DriverBindingList = 'x;y;z'"},
    {"a vehicle of a missing type", "UPDATE Vehicles_Fleet SET TypeId = 99999"},
    {"a vehicle coupled to itself", "UPDATE Vehicles_Fleet SET ConnectionId = Id"},
    {"a vehicle coupled to a missing one", "UPDATE Vehicles_Fleet SET ConnectionId = 99999"},
    {"a tour list naming a missing tour", "UPDATE Vehicles_Fleet SET InstanceIdList = '99999;'"},
    {"a negative speed", "UPDATE Globals SET SpeedVeryFast = -5"},
    {"a tour's driver who is not employed",
     "UPDATE Instance SET DriverBinding = '99999;0;100000;200000;' WHERE Id = " + runningTour},
    {"a driver index out of range",
     "UPDATE Instance SET CurrentDriver = 7, DriverAssignment = 9 WHERE Id = " + runningTour},
    {"a tour state out of range", "UPDATE Instance SET TourState = 77 WHERE Id = " + runningTour},
    {"a job state out of range", "UPDATE Jobs_Current SET JobState = 42"},
    {"a message of an unknown kind", "UPDATE Messages SET TypeId = 4242"},
    {"an installment of a missing vehicle", "INSERT INTO Installments (VehicleId, TypeId, StartDate, Period, Figure) "
                                            "VALUES (99999, 1, '2013-05-01T00:00:00', 24, 100.0)"},
    {"a cash transfer of an unknown kind",
     "INSERT INTO CashTransfers (Date, Amount, StringId) VALUES ('2099-01-01T00:00:00', 5.0, 'Unbekannt')"},
    {"the client categories no list", "UPDATE Globals SET ClientCategoryIdList = 'a;b;'"},
    {"a staff sickness in the year 9999", "UPDATE Staff_Hired SET SickFrom = '9999-01-01T00:00:00'"},
    {"two companies", "INSERT INTO Company (Id, Name) VALUES (2, 'Zweite Firma')"},
    {"no company", "DELETE FROM Company"},
    {"no vehicles at all", "DELETE FROM Vehicles_Fleet"},
    {"no staff at all", "DELETE FROM Staff_Hired"},
    {"a job's dates that are no dates", "UPDATE Jobs_Current SET PickupDateFrom = 'x', DeliveryDateUntil = 'y'"},
  };
  std::vector<Image> images;
  for (const auto& c : cases)
  {
    std::string error;
    images.push_back(TestSupport::EditImage(BaseImage(), c.sql, &error));
    ASSERT_FALSE(images.back().empty()) << c.what << ": " << error;
  }
  const std::vector<Result> results = LoadAndPlay(images);
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_NE(results[i].outcome, Outcome::Ended) << cases[i].what << ": " << results[i].report;
}

TEST_F(HostileSavegames, ASavegameWithoutChecksumLoadsWithAWarning)
{
  // As an earlier version wrote it: both header fields zero.
  Image image = BaseImage();
  for (size_t i : {60u, 61u, 62u, 63u, 68u, 69u, 70u, 71u})
    image[i] = 0;
  const std::string path = Folder() / "old.sav";
  TestSupport::WriteImage(image, path);
  // The image was made through SQLite in this process; the game sets SQLite up anew.
  sqlite3_shutdown();
  for (const std::string& file : {Folder() / "base.sav", path})
  {
    TestSupport::FakeConsole console;
    Headless::HeadlessGame game;
    ASSERT_TRUE(game.LoadGame(F::Io::URI(F::String::FromUtf8(file.c_str())))) << file;
    const auto noChecksum = [](const std::string& report) { return report.find("no checksum") != std::string::npos; };
    const int warned = static_cast<int>(std::count_if(console.seen.begin(), console.seen.end(), noChecksum));
    EXPECT_EQ(warned, file == path ? 1 : 0) << file;
    for (const std::string& report : console.seen)
      EXPECT_NE(report.rfind("error:", 0), 0u) << report;
  }
}

TEST_F(HostileSavegames, EveryValueOfARunningTourFlippedIsRefusedOrPlayed)
{
  // The running tour's row feeds the stepper, the map's tour and the road events; its vehicle
  // and its jobs the planning. Each value of the tour with a low, a middle and a high bit flipped
  // (a text in one of its first bytes), each of the vehicle and a job with its lowest bit.
  const std::string tour = Query("SELECT Id FROM Instance WHERE TourState > 0 ORDER BY Id LIMIT 1");
  const std::string vehicle = Query("SELECT VehicleId FROM Instance WHERE Id = " + tour);
  const std::string job = Query("SELECT Id FROM Jobs_Current WHERE InstanceId = " + tour + " LIMIT 1");
  ASSERT_FALSE(tour.empty());
  struct Flip
  {
    std::string table, column;
    int64_t rowid;
    int bit;
  };
  std::vector<Flip> flips;
  const TestSupport::ImageDb base(BaseImage());
  for (const auto& [table, rowid, bits] :
       {std::make_tuple(std::string("Instance"), std::stoll(tour), std::vector<int>{0, 31, 62}),
        std::make_tuple(std::string("Vehicles_Fleet"), std::stoll(vehicle), std::vector<int>{0}),
        std::make_tuple(std::string("Jobs_Current"), job.empty() ? -1 : std::stoll(job), std::vector<int>{0})})
  {
    for (const std::string& column : base.Columns(table))
    {
      for (int bit : bits)
        flips.push_back({table, column, rowid, bit});
    }
  }
  std::vector<Flip> taken;
  for (size_t i = 0; i < flips.size(); i += Stride)
    taken.push_back(flips[i]);
  flips.swap(taken);
  const std::vector<Result> results = LoadAndPlay(flips.size(), [&flips](size_t i) {
    TestSupport::ImageDb db(BaseImage());
    const Flip& flip = flips[i];
    return db.FlipCell(flip.table, flip.column, flip.rowid, flip.bit, static_cast<uint64_t>(flip.bit) / 4) ? db.Sealed()
                                                                                                        : BaseImage();
  });
  for (size_t i = 0; i < results.size(); ++i)
  {
    EXPECT_NE(results[i].outcome, Outcome::Ended) << flips[i].table << "." << flips[i].column << " of row "
                                                  << flips[i].rowid << ", bit " << flips[i].bit << ": "
                                                  << results[i].report;
  }
}

/// The edits of the sweep: single and fourfold bit flips at seeded places of the image.
std::vector<std::vector<int64_t>> Flips(size_t imageSize, int count, uint32_t seed)
{
  std::mt19937 random(seed);
  std::uniform_int_distribution<int64_t> bit(0, static_cast<int64_t>(imageSize) * 8 - 1);
  std::vector<std::vector<int64_t>> flips;
  for (int i = 0; i < count; ++i)
  {
    std::vector<int64_t> bits(i % 2 == 0 ? 1 : 4);
    for (int64_t& b : bits)
      b = bit(random);
    flips.push_back(bits);
  }
  return flips;
}

Image Flipped(const Image& image, const std::vector<int64_t>& bits)
{
  Image flipped = image;
  for (int64_t b : bits)
    flipped[static_cast<size_t>(b / 8)] ^= static_cast<uint8_t>(1u << (b % 8));
  return flipped;
}

std::string Describe(const std::vector<int64_t>& bits)
{
  std::ostringstream text;
  for (int64_t b : bits)
    text << " byte " << b / 8 << " bit " << b % 8;
  return text.str();
}

TEST_F(HostileSavegames, DamagedFilesAreRefusedByTheirChecksum)
{
  std::vector<Image> images;
  std::vector<std::string> what;
  for (const std::vector<int64_t>& bits : Flips(BaseImage().size(), 12, 7))
  {
    images.push_back(Flipped(BaseImage(), bits));
    what.push_back(Describe(bits));
  }
  // Files cut short by the disk.
  for (size_t cut : {1u, 17u, 100u})
  {
    images.emplace_back(BaseImage().begin(), BaseImage().end() - static_cast<std::ptrdiff_t>(cut));
    what.push_back("cut by " + std::to_string(cut));
  }
  const std::vector<Result> results = LoadAndPlay(images);
  for (size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i].outcome, Outcome::Refused) << what[i] << ": " << results[i].report;
}

TEST_F(HostileSavegames, FlippedBitsWithAValidChecksumAreRefusedOrPlayed)
{
  // Each flipped image is sealed again, as a player's hand edit would be: only the game's own
  // checks of the content stand between it and the running game. Most flips of the raw file land
  // in pages SQLite or the schema check refuses; flips of single values reach the game's rules.
  const std::vector<std::vector<int64_t>> flips = Flips(BaseImage().size(), static_cast<int>(20 / Stride), 2024);
  const size_t valueFlips = 100 / Stride;
  std::vector<std::string> what(flips.size() + valueFlips);
  std::mt19937_64 random(4711);
  int played = 0;
  int refused = 0;
  const std::vector<Result> results = LoadAndPlay(what.size(), [&](size_t i) {
    if (i >= flips.size())
      return TestSupport::FlipValue(BaseImage(), random, what[i]);
    Image image = Flipped(BaseImage(), flips[i]);
    F::Db::ImageSeal::Seal(image.data(), static_cast<int64_t>(image.size()));
    what[i] = Describe(flips[i]);
    return image;
  });
  for (size_t i = 0; i < results.size(); ++i)
  {
    EXPECT_NE(results[i].outcome, Outcome::Ended) << what[i] << ": " << results[i].report;
    played += results[i].outcome == Outcome::Played;
    refused += results[i].outcome == Outcome::Refused;
  }
  RecordProperty("played", played);
  RecordProperty("refused", refused);
}
} // namespace
