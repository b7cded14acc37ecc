#pragma once
// F::Io::SafeFileWriter: replaces a file only with a new one that is complete and on the disk.
//
// The new content goes to a temporary file beside the target (the target's path plus a
// suffix). Write syncs it and reads it back, so a full disk, a short write or a failed sync or
// close fails here while the target is still untouched. Commit runs the caller's check on the
// finished temporary file, renames it over the target in one step and syncs the folder, so
// that the new name survives a power loss. A writer that is not committed removes its
// temporary file. Settings, containers and savegames are all written this way.
#include "framework/io/uri.h"

#include <cstdint>
#include <functional>

namespace F::Io
{
class SafeFileWriter
{
public:
  /// The temporary file is the target's path followed by `suffix`.
  explicit SafeFileWriter(const URI& target, const char* suffix = ".tmp");
  /// Removes the temporary file unless Commit succeeded.
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  const URI& Target() const { return this->target; }
  /// Where the new content is written; a caller that writes it by other means (a database)
  /// writes here and then commits.
  const URI& Temporary() const { return this->temporary; }

  /// Writes the bytes as the temporary file, syncs it and reads it back; false when any step
  /// failed or the file does not hold exactly the bytes.
  bool Write(const void* data, int64_t size);
  /// Checks the temporary file (when a check is given), renames it over the target and syncs
  /// the folder. False leaves the target as it was and removes the temporary file.
  bool Commit(const std::function<bool(const URI& temporary)>& check = nullptr);
  /// Removes the temporary file (also a leftover of an earlier, interrupted write).
  void Discard();

private:
  URI target;
  URI temporary;
  bool committed = false;
};
} // namespace F::Io
