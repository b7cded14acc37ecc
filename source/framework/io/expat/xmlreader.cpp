// The expat-driven pull reader: suspension per markup event, pending nodes and depths.
#include "framework/io/expat/xmlreader.h"

#include "framework/core/debug.h"
#include "framework/memory/memory.h"

#include <climits>
#include <cstdlib>

F_IMPLEMENT_CLASS(F::Xml::XmlReader, "Xml::XmlReader", "XMLR", F::Io::StreamReader);

namespace F::Xml
{
namespace
{
void* XmlAlloc(size_t size)
{
  return Memory::Alloc(Memory::TempHeap, size);
}

void* XmlRealloc(void* block, size_t size)
{
  return Memory::Realloc(Memory::TempHeap, block, size);
}

void XmlFree(void* block)
{
  Memory::Free(Memory::TempHeap, block);
}

const XML_Memory_Handling_Suite TempHeapSuite = {XmlAlloc, XmlRealloc, XmlFree};

// Rows: the previous node type, columns: the new one (Element, EndElement, Attribute, Text,
// Other, None).
const int DepthDeltas[6][6] = {
  {+1, 0, +1, +1, +1, 0},
  {0, -1, 0, 0, 0, 0},
  {0, -1, 0, 0, 0, 0},
  {0, -1, 0, 0, 0, 0},
  {0, -1, 0, 0, 0, 0},
  {0, 0, 0, 0, 0, 0},
};
} // namespace

// Close asserts that the reader is open, so the destructor calls it only for an open reader.
XmlReader::~XmlReader()
{
  if (this->IsOpen())
    this->Close();
}

// The parser is created only after the base Open succeeds. If creation fails, the base is closed
// again, so the reader never stays open without a parser.
bool XmlReader::Open()
{
  if (!StreamReader::Open())
    return false;
  // Every allocation expat makes for this parser goes through TempHeapSuite, so its memory lives
  // on the temporary heap until XML_ParserFree.
  this->parser = XML_ParserCreate_MM(nullptr, &TempHeapSuite, nullptr);
  F_ASSERT(this->parser != nullptr);
  if (this->parser == nullptr)
  {
    StreamReader::Close();
    return false;
  }
  // The handlers are static; each recovers the reader from this user-data pointer.
  XML_SetUserData(this->parser, this);
  XML_SetElementHandler(this->parser, OnStartElement, OnEndElement);
  XML_SetCharacterDataHandler(this->parser, OnCharacterData);
  XML_SetCommentHandler(this->parser, OnComment);
  // Copies the fresh status so that the first Parse sees XML_INITIALIZED and feeds the document.
  XML_GetParsingStatus(this->parser, &this->status);
  F_ASSERT(this->status.parsing == XML_INITIALIZED);
  return true;
}

void XmlReader::Close()
{
  F_ASSERT(this->IsOpen());
  if (!this->IsOpen())
    return;
  // Reset frees the parser and clears every node field before the stream reader itself closes.
  this->Reset();
  StreamReader::Close();
}

void XmlReader::Reset()
{
  if (this->parser != nullptr)
    XML_ParserFree(this->parser);
  this->parser = nullptr;
  // A finished status makes Eof report the end and makes Parse return false.
  this->status = XML_ParsingStatus{XML_FINISHED, XML_FALSE};
  // The buffer came from XML_GetBuffer and belongs to expat, so dropping the pointer is enough
  // once the parser is freed.
  this->buffer = nullptr;
  this->pendingCount = 0;
  this->nodeType = NodeType::None;
  this->depth = 0;
  this->name.Clear();
  this->commentText.Clear();
  this->text.Clear();
  this->attributes.Clear();
  this->attributeIndex = -1;
  this->hasError = false;
}

bool XmlReader::Read()
{
  F_ASSERT(this->IsOpen());
  // Once hasError is set, every later Read fails at once without touching the parser.
  if (!this->IsOpen() || this->hasError)
    return false;
  // Expat is resumed only when no node is queued. After an empty tag such as <a/>, the start and
  // end are both pending, so the second Read delivers the EndElement without calling expat.
  if (this->pendingCount == 0 && !this->Parse())
    return false;
  this->DeliverNode();
  return true;
}

bool XmlReader::Parse()
{
  switch (this->status.parsing)
  {
  case XML_FINISHED:
    XML_GetParsingStatus(this->parser, &this->status);
    F_ASSERT(this->status.parsing == XML_FINISHED);
    return false;
  case XML_SUSPENDED:
    return this->CheckStatus(XML_ResumeParser(this->parser));
  case XML_INITIALIZED:
  {
    F_ASSERT(this->buffer == nullptr);
    // The whole stream is parsed as one final chunk, so expat never waits for more input. An empty
    // stream simply ends, with no error flagged.
    const int64_t size = this->stream->GetSize();
    if (size <= 0)
    {
      this->status.parsing = XML_FINISHED;
      return false;
    }
    // XML_GetBuffer and the stream's Read take int sizes, so a larger document is flagged as an
    // error instead of being truncated.
    if (size > INT_MAX)
    {
      Warning("XmlReader::Read() Document `%s` is too large.\n", this->stream->Uri().AsString().AsCharPtr());
      this->hasError = true;
      return false;
    }
    this->buffer = XML_GetBuffer(this->parser, static_cast<int>(size));
    F_ASSERT(this->buffer != nullptr);
    if (this->buffer == nullptr)
      return false;
    this->stream->SeekToBegin();
    const int bytesRead = this->stream->Read(this->buffer, static_cast<int>(size));
    F_ASSERT(bytesRead == size);
    if (bytesRead != size)
    {
      this->hasError = true;
      return false;
    }
    // Returns as soon as the first markup handler suspends the parser, or when the document ends.
    return this->CheckStatus(XML_ParseBuffer(this->parser, bytesRead, XML_TRUE));
  }
  default:
    Error("XmlReader::Read() Invalid parser state.");
    return false;
  }
}

bool XmlReader::CheckStatus(XML_Status result)
{
  if (result == XML_STATUS_ERROR)
  {
    // A malformed document is outside input: the reader stops, it does not end the program.
    const XML_Error code = XML_GetErrorCode(this->parser);
    const XML_LChar* errorText = XML_ErrorString(code);
    Warning("XmlReader::Read() Parser returned with error (%d, %s) at line %lu, column %lu.\n",
            static_cast<int>(code), errorText != nullptr ? errorText : "",
            static_cast<unsigned long>(XML_GetCurrentLineNumber(this->parser)),
            static_cast<unsigned long>(XML_GetCurrentColumnNumber(this->parser)) + 1);
    this->hasError = true;
    // Dropping the queue means a node queued just before the error is never delivered.
    this->pendingCount = 0;
    return false;
  }
  // After success the status is XML_SUSPENDED, from a handler's XML_StopParser, or XML_FINISHED.
  XML_GetParsingStatus(this->parser, &this->status);
  // A node queued by the last handler of the document is still delivered.
  if (this->pendingCount == 0)
    return false;
  return true;
}

void XmlReader::DeliverNode()
{
  // The queue is first in, first out, holding at most three nodes; the rest shift down by one.
  const NodeType type = this->pending[0];
  for (int i = 1; i < this->pendingCount; ++i)
    this->pending[i - 1] = this->pending[i];
  --this->pendingCount;
  // Each type clears the fields that belong to other node kinds: an Element keeps the name and
  // attributes set by OnStartElement, an EndElement keeps only its name, and Other keeps only
  // commentText.
  switch (type)
  {
  case NodeType::Element:
    this->text.Clear();
    this->commentText.Clear();
    break;
  case NodeType::EndElement:
    this->text.Clear();
    this->commentText.Clear();
    this->attributes.Clear();
    this->attributeIndex = -1;
    break;
  case NodeType::Other:
    this->name.Clear();
    this->text.Clear();
    this->attributes.Clear();
    this->attributeIndex = -1;
    break;
  default:
    break;
  }
  this->SetNodeType(type);
}

void XmlReader::SetNodeType(NodeType type)
{
  // The depth moves by the table entry for the old and new type. With <a>x</a>, Element→Text adds
  // 1 and Text→EndElement subtracts 1. With <a/>, Element→EndElement adds 0, so the start and end
  // share a depth.
  this->depth += DepthDelta(this->nodeType, type);
  this->nodeType = type;
}

int XmlReader::DepthDelta(NodeType from, NodeType to)
{
  // The enum values 0..5 index the table directly, so the enum order and the table order must
  // match.
  return DepthDeltas[static_cast<int>(from)][static_cast<int>(to)];
}

void XmlReader::PushMarkupNode(NodeType type)
{
  // A whitespace-only text directly before markup is overwritten by that markup node, so it never
  // reaches the caller. Text with any other character stays queued ahead of the markup.
  if (this->pendingCount > 0 && this->pending[this->pendingCount - 1] == NodeType::Text &&
      IsWhitespace(this->text))
    this->pending[this->pendingCount - 1] = type;
  else
  {
    F_ASSERT(this->pendingCount < MaxPending);
    // Without asserts, a node beyond MaxPending is dropped.
    if (this->pendingCount < MaxPending)
      this->pending[this->pendingCount++] = type;
  }
  // Already suspended (the end of an empty element tag) or finished: expat only notes it.
  XML_StopParser(this->parser, XML_TRUE);
}

void XMLCALL XmlReader::OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes)
{
  XmlReader* self = static_cast<XmlReader*>(userData);
  self->name = String::FromUtf8(name);
  self->attributes.Clear();
  // Expat passes names and values alternately in one null-terminated array, so i steps by two.
  for (int i = 0; attributes[i] != nullptr; i += 2)
    self->attributes.Append(Attribute{String::FromUtf8(attributes[i]), String::FromUtf8(attributes[i + 1])});
  // Index 0 lets MoveToNextAttribute start from the element; -1 marks an element without
  // attributes.
  self->attributeIndex = self->attributes.IsEmpty() ? -1 : 0;
  self->PushMarkupNode(NodeType::Element);
}

void XMLCALL XmlReader::OnEndElement(void* userData, const XML_Char* name)
{
  XmlReader* self = static_cast<XmlReader*>(userData);
  self->name = String::FromUtf8(name);
  self->PushMarkupNode(NodeType::EndElement);
}

void XMLCALL XmlReader::OnComment(void* userData, const XML_Char* text)
{
  XmlReader* self = static_cast<XmlReader*>(userData);
  self->commentText = String::FromUtf8(text);
  self->PushMarkupNode(NodeType::Other);
}

// Expat may report one run of text in several calls. A piece that follows a pending Text is
// appended to it, so the caller sees one joined node.
void XMLCALL XmlReader::OnCharacterData(void* userData, const XML_Char* text, int length)
{
  XmlReader* self = static_cast<XmlReader*>(userData);
  const String piece = String::FromUtf8Chars(text, length);
  if (self->pendingCount > 0 && self->pending[self->pendingCount - 1] == NodeType::Text)
  {
    self->text.Append(piece);
    return;
  }
  // The first piece starts a new Text node and clears the markup fields, so Name is empty and no
  // attributes show.
  self->text = piece;
  self->name.Clear();
  self->commentText.Clear();
  self->attributes.Clear();
  self->attributeIndex = -1;
  F_ASSERT(self->pendingCount < MaxPending);
  if (self->pendingCount < MaxPending)
    self->pending[self->pendingCount++] = NodeType::Text;
}

bool XmlReader::IsWhitespace(const String& text)
{
  // Only these six ASCII characters count; any other character makes the text content.
  return text.ContainsOnly(" \t\n\r\f\v");
}

bool XmlReader::Skip()
{
  if (!this->Read())
    return false;
  // Counts nested starts read after the current node. For <a><b/></a>, reading from <a> gives b
  // (level 1), /b (level 0), then /a returns true.
  int level = 0;
  for (;;)
  {
    if (this->nodeType == NodeType::Element)
      ++level;
    else if (this->nodeType == NodeType::EndElement)
    {
      if (level == 0)
        return true;
      --level;
    }
    if (!this->Read())
      return false;
  }
}

XmlReader::NodeType XmlReader::GetNodeType() const
{
  F_ASSERT(this->IsOpen());
  return this->nodeType;
}

int XmlReader::Depth() const
{
  F_ASSERT(this->IsOpen());
  return this->depth;
}

bool XmlReader::Eof() const
{
  F_ASSERT(this->IsOpen());
  return this->status.parsing == XML_FINISHED;
}

String XmlReader::Name() const
{
  F_ASSERT(this->IsOpen());
  if (this->nodeType == NodeType::Attribute)
    return this->attributes[this->attributeIndex].name;
  if (this->nodeType == NodeType::Text)
    return String();
  return this->name;
}

bool XmlReader::HasAttributes() const
{
  return !this->attributes.IsEmpty();
}

int XmlReader::AttributeCount() const
{
  return this->attributes.Size();
}

bool XmlReader::HasAttribute(const String& name) const
{
  return this->FindAttribute(name) != -1;
}

String XmlReader::GetAttribute(const String& name) const
{
  // Only an element node answers here; while on an attribute node the result is empty, like an
  // absent attribute.
  if (this->nodeType != NodeType::Element)
    return String();
  const int index = this->FindAttribute(name);
  return index == -1 ? String() : this->attributes[index].value;
}

String XmlReader::GetAttribute(int index) const
{
  F_ASSERT(this->HasAttributes());
  if (this->nodeType != NodeType::Element)
    return String();
  return this->attributes[index].value;
}

bool XmlReader::HasValue() const
{
  return this->nodeType == NodeType::Attribute || this->nodeType == NodeType::Text ||
         this->nodeType == NodeType::Other;
}

String XmlReader::Value() const
{
  F_ASSERT(this->IsOpen());
  if (this->nodeType == NodeType::Attribute)
    return this->attributes[this->attributeIndex].value;
  if (this->nodeType == NodeType::Text)
    return this->text;
  return this->commentText;
}

bool XmlReader::MoveToAttribute(const String& name)
{
  if (this->nodeType != NodeType::Element && this->nodeType != NodeType::Attribute)
    return false;
  const int index = this->FindAttribute(name);
  return index != -1 && this->MoveToAttribute(index);
}

bool XmlReader::MoveToAttribute(int index)
{
  if (this->nodeType != NodeType::Element && this->nodeType != NodeType::Attribute)
    return false;
  if (index < 0 || index >= this->attributes.Size())
    return false;
  this->attributeIndex = index;
  // Attribute→Attribute adds 0 in the table, so moving between attributes keeps depth at the
  // element's plus one.
  this->SetNodeType(NodeType::Attribute);
  return true;
}

void XmlReader::MoveToElement()
{
  if (this->nodeType != NodeType::Attribute)
    return;
  // Written directly instead of through SetNodeType, because the table gives 0 for
  // Attribute→Element and the depth would stay one too high; the Element→Attribute delta is
  // subtracted instead.
  this->nodeType = NodeType::Element;
  this->attributeIndex = 0;
  this->depth -= DepthDelta(NodeType::Element, NodeType::Attribute);
}

bool XmlReader::MoveToFirstAttribute()
{
  return this->MoveToAttribute(0);
}

bool XmlReader::MoveToNextAttribute()
{
  // -1 means the element has no attributes. From the element this moves to the first attribute;
  // past the last one it fails and stays on the current attribute.
  if (this->attributeIndex == -1)
    return false;
  if (this->nodeType == NodeType::Element)
    return this->MoveToAttribute(0);
  return this->MoveToAttribute(this->attributeIndex + 1);
}

int XmlReader::FindAttribute(const String& name) const
{
  for (int i = 0; i < this->attributes.Size(); ++i)
  {
    // A linear scan that returns the first match.
    if (this->attributes[i].name == name)
      return i;
  }
  return -1;
}

String XmlReader::GetStringAttribute(const String& name, const String& defaultValue) const
{
  const int index = this->nodeType == NodeType::Element ? this->FindAttribute(name) : -1;
  return index == -1 ? defaultValue : this->attributes[index].value;
}

float XmlReader::GetFloatAttribute(const String& name, float defaultValue) const
{
  const int index = this->nodeType == NodeType::Element ? this->FindAttribute(name) : -1;
  // atof yields 0 for a value that is no number; the default applies only when the attribute is
  // absent.
  return index == -1 ? defaultValue : static_cast<float>(std::atof(this->attributes[index].value.AsCharPtr()));
}

bool XmlReader::GetBoolAttribute(const String& name, bool defaultValue) const
{
  const int index = this->nodeType == NodeType::Element ? this->FindAttribute(name) : -1;
  if (index == -1)
    return defaultValue;
  const String& value = this->attributes[index].value;
  // A document is outside input: a value that is no bool must not end the program.
  if (!value.IsValidBool())
  {
    Warning("XmlReader: attribute `%s` holds no bool value: `%s`.\n", name.AsCharPtr(), value.AsCharPtr());
    return defaultValue;
  }
  return value.AsBool();
}
} // namespace F::Xml
