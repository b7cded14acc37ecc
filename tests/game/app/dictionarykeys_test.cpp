// The key sets the game looks up by name: a dictionary knows its keys by their hash alone, so two
// different keys of one set with one hash would silently share an entry.
#include "framework/app/settings.h"
#include "framework/util/dictionary.h"
#include "framework/util/string.h"
#include "game/app/settingslimits.h"
#include "game/debug/commands.h"
#include "game/debug/debugshell.h"
#include "game/states/gamestate.h"
#include "game/states/loadingstate.h"
#include "game/states/menu/loadsavestate.h"
#include "game/states/menu/mainmenustate.h"
#include "game/states/menu/newgamestate.h"
#include "game/states/menu/optionsmenustate.h"
#include "game/states/splashstate.h"

#include <CEGUI/CEGUI.h>
#include <CEGUI/RendererModules/Null/Renderer.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sqlite3.h>
#include <sstream>
#include <string>

namespace
{
using KeySet = std::set<std::string>;

/// The names in the registering calls of the sources, aliases included: a dictionary keeps one of
/// two names with one hash, so the shell alone cannot show a clash.
void AddRegisteredNames(KeySet& names)
{
  for (const auto& entry : std::filesystem::recursive_directory_iterator(TRAMIX_SOURCE_DIR "source"))
  {
    if (entry.path().extension() != ".cpp")
      continue;
    std::ifstream file(entry.path());
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const std::string call : {"AddCommand(\"", "AddAlias(\""})
    {
      for (size_t at = text.find(call); at != std::string::npos; at = text.find(call, at + 1))
      {
        const size_t start = at + call.size();
        names.insert(text.substr(start, text.find('"', start) - start));
      }
    }
  }
}

/// The commands of a shell as the game sets it up, and those its sources register.
KeySet ConsoleCommandNames()
{
  CEGUI::NullRenderer& renderer = CEGUI::NullRenderer::create();
  CEGUI::System::create(renderer);
  KeySet names;
  {
    F::Ptr<F::App::Settings> settings = F::App::Settings::Create();
    DebugShell shell(CEGUI::Rectf(0.0f, 0.0f, 1280.0f, 800.0f), &renderer, 20, 40, 5);
    TramixCommands::RegisterConsoleCommands(shell, *settings);
    for (const F::String& name : shell.GetCommandNames())
      names.insert(name.AsCharPtr());
  }
  CEGUI::System::destroy();
  CEGUI::NullRenderer::destroy(renderer);
  AddRegisteredNames(names);
  return names;
}

/// The ${key} parameters of the shipped texts and the keys the code provides to them.
KeySet TextParameters()
{
  KeySet keys;
  std::ifstream table(TRAMIX_SOURCE_DIR "data/strings/replacements.tsv");
  for (std::string line; std::getline(table, line);)
  {
    if (line.empty() || line[0] == '#' || std::count(line.begin(), line.end(), '\t') < 2)
      continue;
    std::istringstream allowed(line.substr(line.find('\t', line.find('\t') + 1) + 1));
    for (std::string key; allowed >> key;)
    {
      if (key[0] != '%')
        keys.insert(key);
    }
  }
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(TRAMIX_BUILT_DATA "db/strings.db", &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
  {
    sqlite3_close(db);
    return keys;
  }
  sqlite3_stmt* statement = nullptr;
  sqlite3_prepare_v2(db, "SELECT Text FROM StringsDE", -1, &statement, nullptr);
  const std::regex parameter(R"(\$\{([^}]*)\})");
  while (sqlite3_step(statement) == SQLITE_ROW)
  {
    const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    for (auto it = std::sregex_iterator(text.begin(), text.end(), parameter); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1]);
  }
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return keys;
}

/// The files of the built data by path, and each folder's files by name as an archive's folder
/// entry keeps them.
void AddResourceFiles(std::map<std::string, KeySet>& sets)
{
  const std::filesystem::path root(TRAMIX_BUILT_DATA);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
  {
    if (!entry.is_regular_file())
      continue;
    const std::filesystem::path path = std::filesystem::relative(entry.path(), root);
    sets["resource paths"].insert(path.generic_string());
    sets["files of " + path.parent_path().generic_string() + "/"].insert(path.filename().string());
  }
}

KeySet StateNames()
{
  KeySet names;
  for (const F::String* name : {&SplashState::Name, &LoadingState::Name, &GameState::Name, &MainMenuState::Name,
                                &NewGameState::Name, &LoadSaveState::Name, &OptionsMenuState::Name})
    names.insert(name->AsCharPtr());
  return names;
}

/// The section names and each section's keys, of the template read line by line as the settings
/// parser sees it (a settings object would already have merged colliding keys) and of the limits.
std::map<std::string, KeySet> SettingsKeys()
{
  std::map<std::string, KeySet> keys;
  std::ifstream file(TRAMIX_BUILT_DATA "../data/profile/Config/settings.ini");
  std::string section;
  for (std::string text; std::getline(file, text);)
  {
    const F::App::Settings::Line line = F::App::Settings::ParseLine(F::String::FromUtf8(text.c_str()));
    if (line.kind == F::App::Settings::SectionLine)
      keys["settings sections"].insert(section = line.name.AsCharPtr());
    else if (line.kind == F::App::Settings::PropertyLine)
      keys["settings keys of [" + section + "]"].insert(line.name.AsCharPtr());
  }
  for (const SettingLimit& limit : SettingsLimits::Table())
  {
    keys["settings sections"].insert(limit.section);
    keys["settings keys of [" + std::string(limit.section) + "]"].insert(limit.key);
  }
  return keys;
}

// The string hash of the dictionary; the states and resources, kept under interned strings, clash
// the same way, since interning looks the text up by that hash.
TEST(DictionaryKeys, NoTwoKeysOfASetShareAHash)
{
  std::map<std::string, KeySet> sets = SettingsKeys();
  sets["console commands"] = ConsoleCommandNames();
  sets["text parameters"] = TextParameters();
  AddResourceFiles(sets);
  sets["state names"] = StateNames();
  for (const auto& [what, keys] : sets)
  {
    EXPECT_FALSE(keys.empty()) << what;
    std::map<uint32_t, std::string> byHash;
    for (const std::string& key : keys)
    {
      const auto [it, added] = byHash.emplace(F::HashKey(F::String::FromUtf8(key.c_str())), key);
      EXPECT_TRUE(added) << what << ": \"" << it->second << "\" and \"" << key << "\" share the hash " << it->first;
    }
  }
}
} // namespace
