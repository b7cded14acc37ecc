// keytool: prints one of the game's keys for the data build, which packs the archives
// (zip -P) and encrypts the databases with the same values the game builds at run time.
//
//   keytool password    the archive password
//   keytool dbkey       the database key
//
// The key goes to standard output only, for the calling build step to capture.
#include "game/keys/gamekeys.h"
#include "game/keys/unmaskkey.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
  const char* masked = nullptr;
  if (argc == 2 && std::strcmp(argv[1], "password") == 0)
    masked = GameKeys::MaskedArchivePassword;
  else if (argc == 2 && std::strcmp(argv[1], "dbkey") == 0)
    masked = GameKeys::MaskedDatabaseKey;
  if (masked == nullptr)
  {
    std::fprintf(stderr, "usage: keytool password|dbkey\n");
    return 2;
  }
  const F::String key = UnmaskKey(masked, GameKeys::KeyMask);
  std::printf("%s\n", key.AsCharPtr());
  return 0;
}
