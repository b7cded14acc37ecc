// Fuzz target of the settings parser: any bytes as a settings file are loaded, rendered and
// saved over themselves, and what is saved must load back with the same values.
#include "framework/app/settings.h"
#include "framework/io/iodevice.h"
#include "fuzzconsole.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string folder;

bool WriteFile(const std::string& path, const uint8_t* data, size_t size)
{
  FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = std::fwrite(data, 1, size, file) == size;
  return std::fclose(file) == 0 && written;
}

F::Io::URI UriOf(const char* name)
{
  return F::Io::URI(F::String::FromUtf8((folder + "/" + name).c_str()));
}

bool SameValues(const F::Ptr<F::App::Settings>& a, const F::Ptr<F::App::Settings>& b)
{
  for (const F::String& section : a->GetSectionNames())
    for (const F::String& key : a->GetKeys(section))
      if (!b->HasKey(section, key) || b->GetValue(section, key, "") != a->GetValue(section, key, ""))
        return false;
  return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  Fuzz::InstallConsole(nullptr);
  // Every save ends with an fsync, which a memory file system makes cheap.
  char pattern[] = "/dev/shm/fuzz-settings-XXXXXX";
  folder = mkdtemp(pattern);
  std::atexit([] {
    unlink((folder + "/settings.ini").c_str());
    unlink((folder + "/settings.ini.tmp").c_str());
    rmdir(folder.c_str());
  });
  static F::Ptr<F::Io::IoDevice> device(new F::Io::IoDevice);
  device->Open();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  if (!WriteFile(folder + "/settings.ini", data, size))
    return 0;
  const F::Ptr<F::App::Settings> settings = F::App::Settings::Load(UriOf("settings.ini"));
  if (!settings.IsValid())
    return 0;
  settings->ToString();
  settings->GetBool("game", "fullscreen", false);
  settings->GetInt("game", "fpsmax", 120);
  if (!F::App::Settings::Save(settings, UriOf("settings.ini")))
    std::abort();
  const F::Ptr<F::App::Settings> again = F::App::Settings::Load(UriOf("settings.ini"));
  if (!again.IsValid() || !SameValues(settings, again) || !SameValues(again, settings))
    std::abort();
  return 0;
}
