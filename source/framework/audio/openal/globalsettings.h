#pragma once
// F::Audio::GlobalSettings: the sound project's categories and cue variables, read from the
// project file ("audio/tramix5.xgs"), our own XML format:
//
//   <GlobalSettings>
//     <Category name="Music" parent="Global" volume="1"/>
//     <Variable name="MotionTempo" min="0" max="30" value="20"/>
//   </GlobalSettings>
//
// The category "Global" always exists as the first one and is the parent of every category
// that names none; a parent must be declared before its children.
#include "framework/util/string.h"

#include <vector>

namespace F::Xml
{
class XmlReader;
}

namespace F::Audio
{
class GlobalSettings
{
public:
  struct Category
  {
    String name;
    int parent = -1;
    float volume = 1.0f;
  };
  struct Variable
  {
    String name;
    float min = 0.0f;
    float max = 1.0f;
    float initial = 0.0f;
  };

  /// Only the category "Global".
  GlobalSettings();

  /// Replaces the settings by those of the project file; a damaged file is refused with a
  /// warning and leaves the defaults.
  bool Read(const void* data, int size);

  int CategoryCount() const { return static_cast<int>(this->categories.size()); }
  const Category& GetCategory(int index) const { return this->categories[index]; }
  /// -1 when there is no such category.
  int FindCategory(const String& name) const;
  int VariableCount() const { return static_cast<int>(this->variables.size()); }
  const Variable& GetVariable(int index) const { return this->variables[index]; }
  /// -1 when there is no such variable.
  int FindVariable(const String& name) const;

private:
  bool ReadCategory(const Xml::XmlReader& reader);
  bool ReadVariable(const Xml::XmlReader& reader);

  std::vector<Category> categories;
  std::vector<Variable> variables;
};
} // namespace F::Audio
