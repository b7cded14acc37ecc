// Reading the ROADS group of the road drawing: elements, path data, point texts, road names.
#include "game/map/roadsvg.h"

#include "framework/io/expat/xmlreader.h"

#include <charconv>
#include <cstring>

namespace
{
bool IsBlank(char c)
{
  // The same six characters that isspace accepts in the C locale.
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

/// A decimal number after optional blanks; false (nothing read) when there is none.
bool ReadNumber(const char*& p, const char* end, float& value)
{
  const char* q = p;
  while (q < end && IsBlank(*q))
    ++q;
  // from_chars takes a leading minus but not a plus, so a plus is skipped here; on failure p stays
  // where it was.
  if (q < end && *q == '+')
    ++q;
  const std::from_chars_result result = std::from_chars(q, end, value);
  if (result.ec != std::errc() || result.ptr == q)
    return false;
  p = result.ptr;
  return true;
}

/// A number as the C library's atof reads it: 0 when there is none.
float NumberOrZero(const char* p, const char* end)
{
  float value = 0.0f;
  return ReadNumber(p, end, value) ? value : 0.0f;
}

bool IsCommand(char c)
{
  // For '\0', strchr finds the terminating NUL of its set, so that case is excluded explicitly.
  return std::strchr("MLClcHhVvZz", c) != nullptr && c != '\0';
}

int NumberCount(char command)
{
  switch (command)
  {
    case 'M':
    case 'L':
    case 'l':
      return 2;
    case 'H':
    case 'h':
    case 'V':
    case 'v':
      return 1;
    case 'C':
    case 'c':
      return 6;
    default:
      // Z and z take no numbers; other letters never get here because IsCommand rejects them.
      return 0;
  }
}

float Attribute(F::Xml::XmlReader& reader, const char* name)
{
  const F::String text = reader.GetAttribute(name);
  const char* p = text.AsCharPtr();
  // An attribute whose text holds no number gives 0.
  return NumberOrZero(p, p + std::strlen(p));
}
} // namespace

F::String RoadSvg::RoadName(const F::String& id)
{
  // Only the part before the first '#' names the road: " Main_Road#2" gives "Main Road".
  const int hash = id.FindChar(u'#');
  F::String name = hash >= 0 ? id.Substring(0, hash) : id;
  const F::String blanks(" \t\n\r\f\v");
  name.TrimLeft(blanks);
  name.TrimRight(blanks);
  name.ReplaceChar(u'_', u' ');
  return name;
}

void RoadSvg::ParsePathData(const F::String& id, const char* d, std::vector<RoadPointList>& out)
{
  const char* p = d;
  const char* end = d + std::strlen(d);
  RoadPointList current;
  current.id = id;
  float x = 0.0f, y = 0.0f, startX = 0.0f, startY = 0.0f;
  bool first = true;
  auto finish = [&]() {
    if (current.points.size() >= 2)
      out.push_back(current);
    current.points.clear();
  };
  while (p < end)
  {
    // Blanks between a command's numbers and the next command letter are passed over.
    if (!first)
      while (p < end && IsBlank(*p))
        ++p;
    // The path must begin with M. An unknown command letter, a lower-case m included, ends the
    // parse and keeps the points read so far.
    if (p == end || !IsCommand(*p) || (first && *p != 'M'))
      break;
    const char command = *p++;
    const int count = NumberCount(command);
    float numbers[6] = {};
    bool complete = true;
    for (int k = 0; k < count && complete; ++k)
    {
      // After the first number, only a comma or a minus sign may separate numbers. "M10,20" and
      // "M10-20" each read two numbers, while "M10 20" stops the parse.
      if (k > 0)
      {
        if (p < end && *p == ',')
          ++p;
        else if (p == end || *p != '-')
          complete = false;
      }
      complete = complete && ReadNumber(p, end, numbers[k]);
    }
    if (!complete)
      break;
    switch (command)
    {
      case 'M':
        // A further M closes the current subpath and starts a new one at its point.
        if (!first)
          finish();
        x = startX = numbers[0];
        y = startY = numbers[1];
        break;
      case 'L':
        x = numbers[0];
        y = numbers[1];
        break;
      case 'l':
        x += numbers[0];
        y += numbers[1];
        break;
      case 'H':
        x = numbers[0];
        break;
      case 'h':
        x += numbers[0];
        break;
      case 'V':
        y = numbers[0];
        break;
      case 'v':
        y += numbers[0];
        break;
      case 'C':
        // A curve adds only its end point; the two control points are read and dropped.
        x = numbers[4];
        y = numbers[5];
        break;
      case 'c':
        x += numbers[4];
        y += numbers[5];
        break;
      default:
        // Z or z returns to the start of the subpath and adds that point again.
        x = startX;
        y = startY;
        break;
    }
    current.points.push_back(RoutePoint{x, y});
    first = false;
  }
  // Every subpath, the last one included, is kept only when it has at least two points.
  finish();
}

RoadPointList RoadSvg::ParsePoints(const F::String& id, const char* text)
{
  RoadPointList list;
  list.id = id;
  const char* p = text;
  const char* end = text + std::strlen(text);
  while (p < end)
  {
    // Pairs are x,y separated by a space: "1,2 3,4" gives (1, 2) and (3, 4). A pair without a
    // comma ends the list, and a list of any length, even empty, is returned.
    const char* comma = static_cast<const char*>(std::memchr(p, ',', static_cast<size_t>(end - p)));
    if (comma == nullptr)
      break;
    RoutePoint point;
    point.x = NumberOrZero(p, comma);
    // y is read from after the comma up to the end; ReadNumber stops at the first character that
    // is not part of a number, such as the space.
    point.y = NumberOrZero(comma + 1, end);
    list.points.push_back(point);
    const char* space = static_cast<const char*>(std::memchr(comma, ' ', static_cast<size_t>(end - comma)));
    if (space == nullptr)
      break;
    p = space + 1;
  }
  return list;
}

void RoadSvg::Read(F::Xml::XmlReader& reader, std::vector<RoadPointList>& lists)
{
  using NodeType = F::Xml::XmlReader::NodeType;
  std::vector<RoadPointList> paths, polylines, lines;
  bool inRoads = false;
  bool seenRoads = false;
  while (reader.Read())
  {
    const NodeType type = reader.GetNodeType();
    const F::String name = reader.Name();
    if (!inRoads)
    {
      if (type != NodeType::Element || name != "g")
        continue;
      // Only the first g with id ROADS is entered. Other g elements are skipped with their whole
      // subtree, so a ROADS group inside another g is not found, while other elements are
      // descended into.
      if (reader.GetAttribute("id") == "ROADS" && !seenRoads)
      {
        inRoads = true;
        continue;
      }
      // A second ROADS group is a fault of the drawing, not of the game: it is passed over.
      if (reader.GetAttribute("id") == "ROADS")
        F::Warning("road drawing: a second ROADS group is ignored\n");
      reader.Skip();
      continue;
    }
    // Any end tag named g ends the ROADS group.
    if (type == NodeType::EndElement && name == "g")
    {
      inRoads = false;
      seenRoads = true;
    }
    else if (type == NodeType::Element && name == "path")
      ParsePathData(reader.GetAttribute("id"), reader.GetAttribute("d").AsCharPtr(), paths);
    else if (type == NodeType::Element && name == "polyline")
      polylines.push_back(ParsePoints(reader.GetAttribute("id"), reader.GetAttribute("points").AsCharPtr()));
    else if (type == NodeType::Element && name == "line")
    {
      RoadPointList line;
      line.id = reader.GetAttribute("id");
      line.points.push_back(RoutePoint{Attribute(reader, "x1"), Attribute(reader, "y1")});
      line.points.push_back(RoutePoint{Attribute(reader, "x2"), Attribute(reader, "y2")});
      lines.push_back(line);
    }
  }
  // The output holds all paths first, then the polylines, then the lines, whatever their order in
  // the drawing.
  lists.insert(lists.end(), paths.begin(), paths.end());
  lists.insert(lists.end(), polylines.begin(), polylines.end());
  lists.insert(lists.end(), lines.begin(), lines.end());
}
