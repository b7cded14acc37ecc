// Fuzz target of the "fcfs" container reader: any file opened as a container and read whole.
#include "framework/io/cryptfilestream.h"
#include "fuzzconsole.h"
#include "fuzzfolder.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  // The input goes to a file, because the stream opens by URI.
  const std::string path = Fuzz::FuzzFolder::Get().Write("container.db", data, size);
  F::Ptr<F::Io::CryptFileStream> stream(new F::Io::CryptFileStream);
  stream->SetUri(F::Io::URI(F::String::FromUtf8(path.c_str())));
  stream->SetAccessMode(F::Io::Stream::ReadAccess);
  // A fixed key whose length, 19, matches its text.
  stream->SetKey("fuzz-key-0123456789", 19);
  if (!stream->Open())
    return 0;
  std::vector<uint8_t> content(static_cast<size_t>(stream->GetSize()));
  stream->Seek(0, F::Io::Stream::Begin);
  // Reading must return all GetSize bytes; a short read aborts so that the fuzzer records the
  // input.
  if (!content.empty() && stream->Read(content.data(), static_cast<int>(content.size())) != static_cast<int>(content.size()))
    std::abort();
  stream->Close();
  return 0;
}
