// F::Xml::XmlReader: node sequences, depths, attributes, Skip and malformed documents.
#include "framework/io/expat/xmlreader.h"

#include "framework/io/memorystream.h"
#include "support/fakeconsole.h"

#include <gtest/gtest.h>

#include <string>

using F::Ptr;
using F::String;
using F::Xml::XmlReader;

namespace
{
// Copies the document into an open memory stream, rewinds it and opens a reader on it. The helper
// uses EXPECT rather than ASSERT because it returns a value.
Ptr<XmlReader> ReaderOf(const std::string& document)
{
  Ptr<F::Io::MemoryStream> stream(new F::Io::MemoryStream);
  stream->Open();
  stream->Write(document.data(), static_cast<int>(document.size()));
  stream->SeekToBegin();
  Ptr<XmlReader> reader(new XmlReader);
  reader->SetStream(Ptr<F::Io::Stream>(stream));
  EXPECT_TRUE(reader->Open());
  return reader;
}

// Renders the current node as its type, then its name and quoted value when present, then its
// depth. The table is indexed by the NodeType value, so its order must follow the enumerators,
// with None last.
std::string Describe(const XmlReader& reader)
{
  static const char* const types[] = {"Element", "EndElement", "Attribute", "Text", "Other", "None"};
  std::string text = types[static_cast<int>(reader.GetNodeType())];
  if (!reader.Name().IsEmpty())
    text += std::string(" ") + reader.Name().AsCharPtr();
  if (reader.HasValue())
    text += std::string(" '") + reader.Value().AsCharPtr() + "'";
  return text + " " + std::to_string(reader.Depth());
}

/// The whole node sequence of a document, one description per node.
std::string Sequence(const std::string& document)
{
  Ptr<XmlReader> reader = ReaderOf(document);
  std::string sequence;
  // Read returns false both at the end and on an error. The two checks after the loop tell these
  // cases apart for well-formed documents.
  while (reader->Read())
    sequence += Describe(*reader) + "\n";
  EXPECT_TRUE(reader->Eof());
  EXPECT_FALSE(reader->HasError());
  reader->Close();
  return sequence;
}
} // namespace

TEST(XmlReader, DocumentsYieldTheirNodeSequences)
{
  // Attributes give no node on Read. An empty element tag yields an Element and an EndElement at
  // the same depth, and a comment appears as Other with its text. Text, entity and character
  // references and CDATA in one element merge into a single Text node. Whitespace-only text
  // between tags is dropped, and an XML declaration, DOCTYPE and processing instruction give no
  // node. An empty document yields nothing and reports no error.
  const struct { const char* what; const char* document; const char* sequence; } cases[] = {
    {"empty element, text and comment", "<a x=\"1\"><b/>xyz<!--note--></a>",
     "Element a 0\nElement b 1\nEndElement b 1\nText 'xyz' 1\nOther 'note' 1\nEndElement a 0\n"},
    {"text around an empty element", "<p>Hello <br/>world</p>",
     "Element p 0\nText 'Hello ' 1\nElement br 1\nEndElement br 1\nText 'world' 1\nEndElement p 0\n"},
    {"line break and references in one text", "<t>a\nb &amp; &#65;<![CDATA[<c>]]></t>",
     "Element t 0\nText 'a\nb & A<c>' 1\nEndElement t 0\n"},
    {"whitespace between tags", "<r>\n  <s>\t</s>\r\n  <u/>\n</r>",
     "Element r 0\nElement s 1\nEndElement s 1\nElement u 1\nEndElement u 1\nEndElement r 0\n"},
    {"declarations, instructions and comments before the root",
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?><!DOCTYPE r><!--first--><?pi x?><r/>",
     "Other 'first' 0\nElement r 0\nEndElement r 0\n"},
    {"UTF-8 text", "<r n=\"Gr\xc3\xb6\xc3\x9f\x65\">M\xc3\xbcnchen</r>",
     "Element r 0\nText 'M\xc3\xbcnchen' 1\nEndElement r 0\n"},
    {"empty document", "", ""},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.sequence, Sequence(c.document));
  }
}

TEST(XmlReader, AttributesAndDepthsOfMovingBetweenThem)
{
  Ptr<XmlReader> reader = ReaderOf("<a><b k=\"v\" f=\"2.5\" on=\"true\"><c/></b></a>");
  ASSERT_TRUE(reader->Read());
  // The root a has no attributes, so there is nothing to move to.
  EXPECT_FALSE(reader->MoveToFirstAttribute());
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ(1, reader->Depth());
  // GetAttribute by index follows document order (1 is "f"). A missing name gives "" or the given
  // default.
  EXPECT_EQ(3, reader->AttributeCount());
  EXPECT_EQ(String("v"), reader->GetAttribute(String("k")));
  EXPECT_EQ(String(""), reader->GetAttribute(String("missing")));
  EXPECT_EQ(String("2.5"), reader->GetAttribute(1));
  EXPECT_FLOAT_EQ(2.5f, reader->GetFloatAttribute("f", 0.0f));
  EXPECT_TRUE(reader->GetBoolAttribute("on", false));
  EXPECT_EQ(String("dflt"), reader->GetStringAttribute("missing", "dflt"));

  // Moving to an attribute makes it the current node, one level deeper than its element.
  // MoveToNextAttribute at the last attribute returns false and stays there. MoveToElement returns
  // to the element and its depth.
  ASSERT_TRUE(reader->MoveToAttribute(String("f")));
  EXPECT_EQ(XmlReader::NodeType::Attribute, reader->GetNodeType());
  EXPECT_EQ(2, reader->Depth());
  EXPECT_EQ(String("f"), reader->Name());
  EXPECT_EQ(String("2.5"), reader->Value());
  ASSERT_TRUE(reader->MoveToNextAttribute());
  EXPECT_EQ(String("on"), reader->Name());
  EXPECT_FALSE(reader->MoveToNextAttribute());
  EXPECT_EQ(String("on"), reader->Name());
  EXPECT_FALSE(reader->MoveToAttribute(String("none")));
  reader->MoveToElement();
  EXPECT_EQ(XmlReader::NodeType::Element, reader->GetNodeType());
  EXPECT_EQ(1, reader->Depth());

  // Read after moving gives the depths of Read alone.
  ASSERT_TRUE(reader->Read());
  // The attribute moves do not change the depth Read reports for the child. Once Read has moved
  // past b, b's attributes are no longer found.
  EXPECT_EQ("Element c 2", Describe(*reader));
  EXPECT_EQ(String(""), reader->GetAttribute(String("k")));
}

TEST(XmlReader, BoolAttributeThatIsNoBoolGivesTheDefaultWithAWarning)
{
  // "Yes" reads as true and "0" as false. A value that is no bool returns the given default, and
  // each such call warns, so reading "odd" twice gives two lines.
  TestSupport::FakeConsole console;
  Ptr<XmlReader> reader = ReaderOf("<a on=\"Yes\" off=\"0\" odd=\"maybe\"/>");
  ASSERT_TRUE(reader->Read());
  EXPECT_TRUE(reader->GetBoolAttribute("on", false));
  EXPECT_FALSE(reader->GetBoolAttribute("off", true));
  EXPECT_TRUE(reader->GetBoolAttribute("odd", true));
  EXPECT_FALSE(reader->GetBoolAttribute("odd", false));
  ASSERT_EQ(2u, console.seen.size());
  EXPECT_EQ("warning:XmlReader: attribute `odd` holds no bool value: `maybe`.\n", console.seen[0]);
}

TEST(XmlReader, SkipStopsOnTheEndTagOfTheElement)
{
  // Skip on the start tag of "skip" passes every nested node and stops on its EndElement, not on
  // the node after it.
  Ptr<XmlReader> reader = ReaderOf("<r><skip><x><y/>t</x><x/></skip><next/></r>");
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Skip());
  EXPECT_EQ("EndElement skip 1", Describe(*reader));
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ("Element next 1", Describe(*reader));
  // An empty element tag is closed by its own end tag.
  ASSERT_TRUE(reader->Skip());
  EXPECT_EQ("EndElement next 1", Describe(*reader));
  // From an end tag, Skip goes on to the end tag of the parent.
  ASSERT_TRUE(reader->Skip());
  EXPECT_EQ("EndElement r 0", Describe(*reader));
  // Skip from the root's end tag has no parent end tag to reach, so it fails.
  EXPECT_FALSE(reader->Skip());
}

TEST(XmlReader, ParsesOnlyAsFarAsTheNodesRead)
{
  // The parser is suspended after each node, so the nodes before a fault are delivered and the
  // fault is met only by the Read that reaches it.
  TestSupport::FakeConsole console;
  // The nodes before the fault are returned normally: a, b, the end of b and c. Eof stays false
  // while the document is unfinished.
  Ptr<XmlReader> reader = ReaderOf("<a>\n  <b/>\n  <c>t</d>\n</a>");
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Read());
  ASSERT_TRUE(reader->Read());
  EXPECT_FALSE(reader->Eof());
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ("Element c 1", Describe(*reader));
  EXPECT_TRUE(console.seen.empty());
  // The Read after c fails instead of delivering the text "t", because it meets the mismatched
  // "</d>". A second failing Read does not report again, so exactly one warning exists.
  EXPECT_FALSE(reader->Read());
  EXPECT_TRUE(reader->HasError());
  EXPECT_FALSE(reader->Read());
  ASSERT_EQ(1u, console.seen.size());
  EXPECT_EQ("warning:XmlReader::Read() Parser returned with error (7, mismatched tag) at line 3, column 9.\n",
            console.seen[0]);
}

TEST(XmlReader, MalformedDocumentsAreReportedWithLineAndColumn)
{
  // Each malformed document must be reported once, with the position of the fault. This covers an
  // unclosed root at the end of input, a mismatched end tag, an unquoted attribute, content after
  // the root, a control character and an undefined entity.
  const struct { const char* document; const char* position; } cases[] = {
    {"<a>", "line 1, column 4"},
    {"<a></b>", "line 1, column 6"},
    {"<a x=1/>", "line 1, column 6"},
    {"<a/>\n<b/>", "line 2, column 1"},
    {"<a>\x01</a>", "line 1, column 4"},
    {"<a>&undefined;</a>", "line 1, column 4"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.document);
    TestSupport::FakeConsole console;
    Ptr<XmlReader> reader = ReaderOf(c.document);
    // Read is repeated until it returns false, since the fault may lie after several valid nodes.
    while (reader->Read())
      ;
    EXPECT_TRUE(reader->HasError());
    ASSERT_EQ(1u, console.seen.size());
    EXPECT_NE(std::string::npos, console.seen[0].find(c.position)) << console.seen[0];
  }
}

// After Close the reader is no longer open and can be opened again. It then stands before the
// first node with type None, and the next Read yields the root element again.
TEST(XmlReader, CloseResetsAndTheReaderOpensAgain)
{
  Ptr<XmlReader> reader = ReaderOf("<a><b/></a>");
  ASSERT_TRUE(reader->Read());
  reader->Close();
  EXPECT_FALSE(reader->IsOpen());
  ASSERT_TRUE(reader->Open());
  EXPECT_EQ(XmlReader::NodeType::None, reader->GetNodeType());
  ASSERT_TRUE(reader->Read());
  EXPECT_EQ("Element a 0", Describe(*reader));
}
