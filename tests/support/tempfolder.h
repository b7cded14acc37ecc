#pragma once
// A fresh folder under the system's temporary folder for one test, removed with its content.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace TestSupport
{
class TempFolder
{
public:
  TempFolder()
  {
    std::string pattern = (std::filesystem::temp_directory_path() / "tramix-test-XXXXXX").string();
    path = mkdtemp(&pattern[0]);
  }
  ~TempFolder()
  {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  /// The absolute path of a name inside the folder.
  std::string operator/(const std::string& name) const { return path + "/" + name; }

  /// Writes a file inside the folder, making its parent folders.
  void Write(const std::string& name, const std::string& bytes) const
  {
    std::filesystem::create_directories(std::filesystem::path(*this / name).parent_path());
    std::ofstream(*this / name, std::ios::binary) << bytes;
  }
  /// The whole content of a file inside the folder ("" when missing).
  std::string Read(const std::string& name) const
  {
    std::ifstream file(*this / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  }

  std::string path;
};
} // namespace TestSupport
