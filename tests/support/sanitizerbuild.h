#pragma once
// Whether this build runs under AddressSanitizer or ThreadSanitizer: such (Debug) builds play a
// game about ten times slower, so long tests shorten their runs by it.
namespace TestSupport
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool SanitizerBuild = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool SanitizerBuild = true;
#else
constexpr bool SanitizerBuild = false;
#endif
#else
constexpr bool SanitizerBuild = false;
#endif
} // namespace TestSupport
