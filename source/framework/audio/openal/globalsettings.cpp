// Reading the sound project's categories and variables.
#include "framework/audio/openal/globalsettings.h"

#include "framework/audio/openal/audioxml.h"
#include "framework/core/debug.h"

#include <cfloat>

namespace F::Audio
{
namespace
{
const char* const Kind = "sound project";
}

GlobalSettings::GlobalSettings()
{
  // Global is always index 0, with no parent (-1) and full volume. ReadCategory relies on it
  // coming first.
  this->categories.push_back(Category{String("Global"), -1, 1.0f});
}

bool GlobalSettings::Read(const void* data, int size)
{
  Ptr<Xml::XmlReader> reader = OpenAudioXml(data, size);
  if (!reader.IsValid() || !ReadAudioXmlRoot(*reader, "GlobalSettings", Kind))
    return false;
  // The file is parsed into a fresh object that holds only Global, and that object is moved into
  // this one only when the whole file succeeds. A refused file therefore leaves the current
  // settings untouched.
  GlobalSettings read;
  while (reader->Read())
  {
    // Elements deeper than depth 1 are skipped rather than refused.
    if (reader->GetNodeType() != Xml::XmlReader::NodeType::Element || reader->Depth() != 1)
      continue;
    const String element = reader->Name();
    bool ok = true;
    if (element == "Category")
      ok = read.ReadCategory(*reader);
    else if (element == "Variable")
      ok = read.ReadVariable(*reader);
    else
    {
      Warning("Audio: unknown element <%s> in the sound project.", element.AsCharPtr());
      ok = false;
    }
    if (!ok)
      return false;
  }
  if (!FinishAudioXml(*reader, Kind))
    return false;
  *this = std::move(read);
  return true;
}

int GlobalSettings::FindCategory(const String& name) const
{
  for (size_t i = 0; i < this->categories.size(); ++i)
    if (this->categories[i].name == name)
      return static_cast<int>(i);
  return -1;
}

int GlobalSettings::FindVariable(const String& name) const
{
  for (size_t i = 0; i < this->variables.size(); ++i)
    if (this->variables[i].name == name)
      return static_cast<int>(i);
  return -1;
}

bool GlobalSettings::ReadCategory(const Xml::XmlReader& reader)
{
  Category category;
  category.name = reader.GetAttribute("name");
  const String parent = reader.GetStringAttribute("parent", "Global");
  // The parent must already be declared, so parents must come before their children. A category
  // without a parent gets Global.
  category.parent = this->FindCategory(parent);
  if (category.name.IsEmpty() || category.parent == -1)
  {
    Warning("Audio: category '%s' has no name or an undeclared parent '%s'.", category.name.AsCharPtr(),
            parent.AsCharPtr());
    return false;
  }
  if (!ReadAudioXmlNumber(reader, "volume", 1.0f, 0.0f, 1.0f, category.volume))
    return false;
  // "Global" may be given again to set its volume.
  const int existing = this->FindCategory(category.name);
  // Redeclaring Global, whose parent defaults to Global itself, only sets its volume. A Category
  // named Global with volume 0.5 makes index 0's volume 0.5.
  if (existing == 0)
  {
    this->categories[0].volume = category.volume;
    return true;
  }
  if (existing != -1)
  {
    Warning("Audio: category '%s' is declared twice.", category.name.AsCharPtr());
    return false;
  }
  this->categories.push_back(category);
  return true;
}

bool GlobalSettings::ReadVariable(const Xml::XmlReader& reader)
{
  Variable variable;
  variable.name = reader.GetAttribute("name");
  if (variable.name.IsEmpty() || this->FindVariable(variable.name) != -1)
  {
    Warning("Audio: variable '%s' has no name or is declared twice.", variable.name.AsCharPtr());
    return false;
  }
  // Each bound comes from the value read before it: max must be at least min, and value must lie
  // in [min, max] and defaults to min. With min 0, max 30 and value 20 the variable starts at 20;
  // max 5 with min 10 is refused.
  if (!ReadAudioXmlNumber(reader, "min", 0.0f, -FLT_MAX, FLT_MAX, variable.min) ||
      !ReadAudioXmlNumber(reader, "max", 1.0f, variable.min, FLT_MAX, variable.max) ||
      !ReadAudioXmlNumber(reader, "value", variable.min, variable.min, variable.max, variable.initial))
    return false;
  this->variables.push_back(variable);
  return true;
}
} // namespace F::Audio
