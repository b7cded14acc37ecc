#pragma once
// LoadSaveState: the savegames in a grid, newest first, to load one, to save the running game as
// a new savegame or over an existing one, and to delete one, each destructive step after a
// question; the load mode names below them the files it cannot read. One state serves both
// modes; the main menu sets the mode before it enters.
#include "framework/core/ptr.h"
#include "game/states/menu/menustatehandler.h"

namespace CEGUI
{
class GridView;
}
class SaveHandle;

class LoadSaveState : public SubMenuStateHandler
{
  F_DECLARE_CLASS(LoadSaveState);

public:
  static const F::String Name;
  enum Mode
  {
    LoadGame = 0,
    SaveGame = 1
  };

  LoadSaveState();
  ~LoadSaveState() override;

  void OnEnter(const F::String& previous) override;
  F::String OnFrame() override;
  bool OnInput(const irr::SEvent& event) override;

  Mode GetMode() const { return this->mode; }
  void SetMode(Mode value) { this->mode = value; }
  /// The savegame of the selected row; null for the new-savegame row or no selection.
  F::Ptr<SaveHandle> GetSelectedHandle() const;
  void FillGrid(bool keepSelection);
  CEGUI::GridView* Grid() const;

  bool UpdateButtons(const CEGUI::EventArgs& args);
  bool OnLoad(const CEGUI::EventArgs& args);
  bool OnLoadConfirmed(const CEGUI::EventArgs& args);
  bool OnSave(const CEGUI::EventArgs& args);
  bool OnSaveConfirmed(const CEGUI::EventArgs& args);
  bool OnDelete(const CEGUI::EventArgs& args);
  bool OnDeleteConfirmed(const CEGUI::EventArgs& args);

private:
  /// Saves as a new savegame or over the one given; a failure is told in a dialog, and nothing
  /// is replaced then.
  void Save(const F::Ptr<SaveHandle>& replaced);

  Mode mode = LoadGame;
  F::Ptr<SaveHandle> pendingLoad;
};
