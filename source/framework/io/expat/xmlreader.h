#pragma once
// F::Xml::XmlReader: a pull reader of XML documents in a stream, driving expat node by node.
//
// The whole document goes to expat in one buffer at the first Read, and every markup handler
// suspends the parser, so each Read delivers one pending node or resumes expat until the next
// node is complete. Elements, end tags, character data (CDATA content included) and comments
// become nodes; declarations, processing instructions and document types are skipped. Text
// between two markup events arrives in pieces and is joined into one node; whitespace-only text
// never becomes a node. Up to three nodes can be pending: a text, then the start and the end
// of an empty element tag, which expat reports together.
#include "framework/io/streamreader.h"
#include "framework/util/array.h"
#include "framework/util/string.h"

#include <expat.h>

namespace F::Xml
{
class XmlReader : public Io::StreamReader
{
  F_DECLARE_CLASS(XmlReader);

public:
  enum class NodeType
  {
    Element = 0,
    EndElement = 1,
    Attribute = 2,
    Text = 3,
    Other = 4,
    None = 5
  };

  struct Attribute
  {
    String name;
    String value;
  };

  XmlReader() = default;
  ~XmlReader() override;

  /// Opens the stream reader and creates the parser.
  bool Open() override;
  /// Frees the parser, resets the node state and closes the stream reader.
  void Close() override;

  /// Advances to the next node; false at the end of the document or after a malformed part,
  /// which is reported as a warning with its line and column (see HasError).
  virtual bool Read();
  /// From an element, reads on to the end tag that closes it; false when the document ends.
  virtual bool Skip();
  virtual NodeType GetNodeType() const;
  virtual int Depth() const;
  /// The document has ended.
  virtual bool Eof() const;
  /// An element's or end tag's name, an attribute's name; empty for text and comments.
  virtual String Name() const;
  virtual bool HasAttributes() const;
  virtual int AttributeCount() const;
  virtual bool HasAttribute(const String& name) const;
  /// The value of the named attribute of the current element; empty when absent.
  virtual String GetAttribute(const String& name) const;
  virtual String GetAttribute(int index) const;
  /// True for attributes, text and comments.
  virtual bool HasValue() const;
  /// An attribute's value, the text, or a comment's text.
  virtual String Value() const;
  virtual bool MoveToAttribute(const String& name);
  virtual bool MoveToAttribute(int index);
  /// From an attribute back to its element.
  virtual void MoveToElement();
  virtual bool MoveToFirstAttribute();
  virtual bool MoveToNextAttribute();

  /// The index of the first attribute of that name, or -1.
  int FindAttribute(const String& name) const;
  String GetStringAttribute(const String& name, const String& defaultValue) const;
  float GetFloatAttribute(const String& name, float defaultValue) const;
  /// The default, with a warning, also for a value that is no bool word.
  bool GetBoolAttribute(const String& name, bool defaultValue) const;

  /// The document was malformed: Read stopped at the error and returns false from then on.
  bool HasError() const { return this->hasError; }

private:
  static constexpr int MaxPending = 3;

  static void XMLCALL OnStartElement(void* userData, const XML_Char* name, const XML_Char** attributes);
  static void XMLCALL OnEndElement(void* userData, const XML_Char* name);
  static void XMLCALL OnCharacterData(void* userData, const XML_Char* text, int length);
  static void XMLCALL OnComment(void* userData, const XML_Char* text);
  static bool IsWhitespace(const String& text);
  static int DepthDelta(NodeType from, NodeType to);

  /// Parses the whole stream at the first Read, resumes the parser at later ones.
  bool Parse();
  bool CheckStatus(XML_Status result);
  /// Queues a markup node, taking the place of a pending whitespace-only text.
  void PushMarkupNode(NodeType type);
  /// Makes the first pending node current.
  void DeliverNode();
  void SetNodeType(NodeType type);
  void Reset();

  XML_Parser parser = nullptr;
  XML_ParsingStatus status{XML_FINISHED, XML_FALSE};
  void* buffer = nullptr;
  NodeType pending[MaxPending] = {};
  int pendingCount = 0;
  NodeType nodeType = NodeType::None;
  int depth = 0;
  String name;
  String commentText;
  String text;
  Array<Attribute> attributes;
  int attributeIndex = -1;
  bool hasError = false;
};
} // namespace F::Xml
