#pragma once
// The whole game as a process under a virtual X server, for the window's benchmarks: one Xvfb
// for the program, the game started with a fresh home folder, its log read for the lines that
// mark where it is, and real input through xdotool.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace BenchSupport
{
/// The display number Xvfb writes to its -displayfd: the digits up to the newline. A loaded Xvfb
/// writes the number and the newline separately, and when the pipe is closed after the number it
/// cannot write the newline and ends ("Cannot write display number to fd"). -1 when the line is
/// not whole within the limit or the pipe closes first.
inline int ReadDisplayNumber(int fd, std::chrono::milliseconds limit)
{
  const auto end = std::chrono::steady_clock::now() + limit;
  std::string text;
  while (text.find('\n') == std::string::npos)
  {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    pollfd ready{fd, POLLIN, 0};
    const int polled = left.count() > 0 ? poll(&ready, 1, static_cast<int>(left.count())) : 0;
    if (polled < 0 && errno == EINTR)
      continue;
    if (polled <= 0)
      return -1;
    char piece[16];
    const ssize_t got = read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR)
      continue;
    if (got <= 0)
      return -1;
    text.append(piece, static_cast<size_t>(got));
  }
  char* after = nullptr;
  const long number = std::strtol(text.c_str(), &after, 10);
  return after == text.c_str() || number < 0 ? -1 : static_cast<int>(number);
}

/// One Xvfb for the program, ended at exit.
class VirtualDisplay
{
public:
  VirtualDisplay()
  {
    int fds[2];
    if (pipe(fds) != 0)
      return;
    pid = fork();
    if (pid == 0)
    {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-noreset", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    const int number = ReadDisplayNumber(fds[0], std::chrono::seconds(30));
    close(fds[0]);
    if (number >= 0)
      setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    else
      std::fprintf(stderr, "Xvfb gave no display number within 30 s: no benchmark of the game can run.\n");
  }
  ~VirtualDisplay()
  {
    if (pid > 0)
    {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }

private:
  pid_t pid = -1;
};

inline VirtualDisplay& Display()
{
  static VirtualDisplay display;
  return display;
}

/// How many lines of the log start with the text.
inline int LogLines(const std::string& log, const std::string& start)
{
  std::ifstream file(log);
  int count = 0;
  for (std::string line; std::getline(file, line);)
    if (line.rfind(start, 0) == 0)
      ++count;
  return count;
}

/// The game started from the build folder with a home folder of its own (the profile in it),
/// killed and its home removed at the end.
class GameProcess
{
public:
  explicit GameProcess(const std::string& buildDir)
    : home(std::filesystem::temp_directory_path() / ("tramix-bench-" + std::to_string(getpid()))), buildDir(buildDir)
  {
    Display();
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home + "/run");
  }
  ~GameProcess()
  {
    if (pid > 0)
    {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    std::filesystem::remove_all(home);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  std::string Profile() const { return home + "/Documents/My Games/Der Tramix 5/"; }
  std::string Log() const { return this->Profile() + "Logs/game.txt"; }
  /// Writes the shipped settings template with some values changed as the profile's settings,
  /// as the game's first start would copy it. False when the template or one of the keys is
  /// missing.
  bool WriteSettings(const std::vector<std::pair<std::string, std::string>>& changes) const
  {
    std::ifstream in(buildDir + "/data/profile/Config/settings.ini");
    if (!in)
      return false;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [key, value] : changes)
    {
      const size_t at = text.find("\n" + key + "=");
      if (at == std::string::npos)
        return false;
      const size_t from = at + key.size() + 2;
      text.replace(from, text.find('\n', from) - from, value);
    }
    std::filesystem::create_directories(this->Profile() + "Config");
    std::ofstream(this->Profile() + "Config/settings.ini") << text;
    return true;
  }
  /// The game's process id; -1 before Start.
  pid_t Pid() const { return pid; }

  void Start()
  {
    pid = fork();
    if (pid == 0)
    {
      setenv("HOME", home.c_str(), 1);
      setenv("XDG_RUNTIME_DIR", (home + "/run").c_str(), 1);
      if (chdir(buildDir.c_str()) != 0)
        _exit(127);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 1);
      dup2(null, 2);
      execl("./source/tramix", "tramix", static_cast<char*>(nullptr));
      _exit(127);
    }
  }

  /// Waits until the log has that many lines starting with the text; with a key, presses it
  /// every 300 ms meanwhile (as a player skips the splash pictures). False after the timeout.
  bool WaitForLines(const std::string& start, int count, const char* key = nullptr,
                    std::chrono::seconds timeout = std::chrono::seconds(120)) const
  {
    const auto begin = std::chrono::steady_clock::now();
    auto nextKey = begin;
    while (std::chrono::steady_clock::now() - begin < timeout)
    {
      if (LogLines(this->Log(), start) >= count)
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      if (key != nullptr && std::chrono::steady_clock::now() >= nextKey)
      {
        nextKey = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        // No window yet is no error: the next try finds it.
        this->Xdo(std::string("key --window %1 ") + key);
      }
    }
    return false;
  }
  bool WaitForLine(const std::string& start, const char* key = nullptr) const
  {
    return this->WaitForLines(start, 1, key);
  }

  /// An xdotool command on the game's window (named "%1").
  bool Xdo(const std::string& command) const
  {
    // xdotool types only in a UTF-8 locale, which the environment may lack.
    const std::string line = "LC_ALL=C.UTF-8 xdotool search --name '^Der Tramix 5$' " + command + " >/dev/null 2>&1";
    return std::system(line.c_str()) == 0;
  }
  /// Moves the mouse there, then clicks, as the window test does without a window manager.
  bool Click(int x, int y) const
  {
    if (!this->Xdo("mousemove --window %1 " + std::to_string(x) + " " + std::to_string(y)))
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    return std::system("xdotool click 1 >/dev/null 2>&1") == 0;
  }

private:
  std::string home;
  std::string buildDir;
  pid_t pid = -1;
};
} // namespace BenchSupport
