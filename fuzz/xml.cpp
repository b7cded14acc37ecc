// Fuzz target of the XML pull reader: any document read node by node with the queries callers
// make, and some elements passed over with Skip.
#include "framework/io/expat/xmlreader.h"
#include "framework/io/memorystream.h"
#include "fuzzconsole.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  static const bool ready = (Fuzz::InstallConsole(nullptr), true);
  (void)ready;
  F::Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  if (size > 0)
    stream->Write(data, static_cast<int>(size));
  stream->SeekToBegin();
  F::Ptr<F::Xml::XmlReader> reader(new F::Xml::XmlReader);
  reader->SetStream(F::Ptr<F::Io::Stream>(stream));
  if (!reader->Open())
    std::abort();
  int elements = 0;
  while (reader->Read())
  {
    reader->Name();
    reader->Value();
    if (reader->Depth() < 0)
      std::abort();
    if (reader->GetNodeType() != F::Xml::XmlReader::NodeType::Element)
      continue;
    reader->GetStringAttribute("id", "");
    reader->GetFloatAttribute("x", 0.0f);
    reader->GetBoolAttribute("on", false);
    while (reader->MoveToNextAttribute())
      reader->Value();
    reader->MoveToElement();
    if (++elements % 7 == 0 && !reader->Skip())
      break;
  }
  reader->Close();
  return 0;
}
