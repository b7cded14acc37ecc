#pragma once
// Assertions and the printf-style report entry points that every module uses.

namespace F
{
/// Reports a failed assertion "file(line): Assertion(expression) failed!".
/// Returns only when a console exists to take the report; otherwise ends the process.
void AssertionFailed(const char* expression, const char* file, int line);
/// As AssertionFailed, with the fixed explanation of the assertion site appended.
void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line);
/// The same line for a check that must not end the game: an error on the console, a warning
/// without one.
void CheckFailedMsg(const char* expression, const char* message, const char* file, int line);

/// Without a console: Printf is dropped, Warning shows an "APPLICATION MESSAGE" and returns,
/// Error ends the process through System::FatalError. With a console, all go to it.
void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// The same with UTF-16 formats; %s and %c in them take UTF-16 arguments (wideformat.h).
void PrintfWide(const char16_t* format, ...);
void WarningWide(const char16_t* format, ...);
void ErrorWide(const char16_t* format, ...);
} // namespace F

#define F_ASSERT(exp) \
  do { if (!(exp)) ::F::AssertionFailed(#exp, __FILE__, __LINE__); } while (0)
#define F_ASSERT_MSG(exp, msg) \
  do { if (!(exp)) ::F::AssertionFailedMsg(#exp, msg, __FILE__, __LINE__); } while (0)
