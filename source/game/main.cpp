// The game's program entry.
#include "framework/app/programentry.h"
#include "game/app/gameapp.h"

F::App::Application* CreateApplication()
{
  return new GameApp;
}

int main()
{
  F::App::RunProgram();
}
