#pragma once
// CEGUI::Itembox: shows one list item the way a list draws it, never as selected, and takes
// over the item's tooltip. The box neither owns nor deletes its item.
#include <CEGUI/Window.h>
#include <CEGUI/WindowRenderer.h>
#include <CEGUI/widgets/ListboxItem.h>

namespace CEGUI
{
/// The base of the item box's window renderers: the rectangle the item is drawn in.
class ItemboxWindowRenderer : public WindowRenderer
{
public:
  explicit ItemboxWindowRenderer(const String& name);
  virtual Rectf getListRenderArea() const = 0;
};

class Itembox : public Window
{
public:
  static const String EventNamespace;
  static const String WidgetTypeName;
  static const String RendererClass;

  Itembox(const String& type, const String& name);

  ListboxItem* getItem() const { return this->item; }
  void setItem(ListboxItem* value);
  Rectf getListRenderArea() const;

  void initialiseComponents() override;

protected:
  bool validateWindowRenderer(const WindowRenderer* renderer) const override;

private:
  ListboxItem* item = nullptr;
};
} // namespace CEGUI
