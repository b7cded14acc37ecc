#pragma once
// CEGUI::FalagardStaticTextFx: static text drawn with an optional drop shadow (the text again,
// offset and in the shadow colour, underneath), a single-colour shortcut property, and scroll
// bars that are optional windows of the layout named after the text window with "_vscroll" or
// "_hscroll" appended, instead of required children.
#include <CEGUI/FormattedRenderedString.h>
#include <CEGUI/WindowRendererSets/Core/Static.h>
#include <CEGUI/widgets/Scrollbar.h>

#include <memory>
#include <vector>

namespace CEGUI
{
class FalagardStaticTextFx : public FalagardStatic
{
public:
  static const String TypeName;
  static const String VertScrollbarSuffix;
  static const String HorzScrollbarSuffix;
  /// Names of the horizontal formattings 0 to 7 and of the vertical ones 0 to 2.
  static const char* const HorzFormattingNames[8];
  static const char* const VertFormattingNames[3];

  explicit FalagardStaticTextFx(const String& type);
  ~FalagardStaticTextFx() override;

  void render() override;

  const ColourRect& getTextColours() const { return this->textColours; }
  void setTextColours(const ColourRect& colours);
  const ColourRect& getShadowColours() const { return this->shadowColours; }
  void setShadowColours(const ColourRect& colours);
  const Vector2f& getShadowOffset() const { return this->shadowOffset; }
  void setShadowOffset(const Vector2f& offset);
  int getHorzFormatting() const { return this->horzFormatting; }
  void setHorzFormatting(int formatting);
  int getVertFormatting() const { return this->vertFormatting; }
  void setVertFormatting(int formatting);
  /// The formatted text's extents, formatting first when needed; 0 without a formatter.
  float getHorizontalExtent();
  float getVerticalExtent();
  /// The look's "WithFrameTextRenderArea" while the frame shows, else (and when the look lacks
  /// it) "NoFrameTextRenderArea".
  Rectf getTextRenderArea() const;

protected:
  void onAttach() override;
  void onDetach() override;
  void onLookNFeelAssigned() override;
  void onLookNFeelUnassigned() override;

private:
  Scrollbar* ScrollbarOf(const String& suffix) const;
  void SetupStringFormatter();
  void UpdateFormatting();
  void ConfigureScrollbars(bool reset);
  void Redraw();

  int horzFormatting = 0;
  int vertFormatting = 1;
  ColourRect textColours;
  ColourRect shadowColours;
  Vector2f shadowOffset;
  bool hasVertScrollbar = false;
  bool hasHorzScrollbar = false;
  std::unique_ptr<FormattedRenderedString> formattedString;
  std::vector<Event::Connection> connections;
  bool formatValid = false;
};
} // namespace CEGUI
