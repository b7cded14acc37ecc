#pragma once
// IRenderTargetWindow: a GUI window that the engine draws into its own render target each
// frame, before the GUI is drawn. The application keeps the list (UiHost::AddRenderTarget).
class IRenderTargetWindow
{
public:
  virtual ~IRenderTargetWindow() = default;
  virtual void RenderToTarget() = 0;
};
