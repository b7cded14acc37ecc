#pragma once
// Assertions and the printf-style report entry points that every module uses.

namespace F
{
/// Reports a failed assertion "file(line): Assertion(expression) failed!".
/// Returns only when a console exists to take the report; otherwise ends the process.
void AssertionFailed(const char* expression, const char* file, int line);
/// As AssertionFailed, with the fixed explanation of the assertion site appended.
void AssertionFailedMsg(const char* expression, const char* message, const char* file, int line);

void Printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Warning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Error(const char* format, ...) __attribute__((format(printf, 1, 2)));
} // namespace F

#define F_ASSERT(exp) \
  do { if (!(exp)) ::F::AssertionFailed(#exp, __FILE__, __LINE__); } while (0)
#define F_ASSERT_MSG(exp, msg) \
  do { if (!(exp)) ::F::AssertionFailedMsg(#exp, msg, __FILE__, __LINE__); } while (0)
