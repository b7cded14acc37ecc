// Fuzz target of the Theora player's header and packet handling: any bytes as a looping clip are
// played for a few seconds; damaged data must be refused or played, never crash, overrun or hang.
#include "framework/io/memorystream.h"
#include "fuzzconsole.h"
#include "game/video/theoraplayer.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  Fuzz::InstallConsole(nullptr);
  F::Ptr<F::Io::Stream> stream(new F::Io::MemoryStream);
  stream->SetAccessMode(F::Io::Stream::ReadWriteAccess);
  stream->Open();
  stream->Write(data, static_cast<int>(size));
  stream->Seek(0, F::Io::Stream::Begin);
  F::Ptr<TheoraPlayer> player(new TheoraPlayer);
  if (player->Play(stream, true))
    for (int i = 0; i < 40 && player->IsPlaying(); ++i)
      player->Update(100);
  player->Stop();
  return 0;
}
