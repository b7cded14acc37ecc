// The entry of the framework demonstration program: "--fail-open" makes its open hook fail.
#include "demo/demoapp.h"
#include "framework/app/programentry.h"

#include <cstring>

namespace
{
bool failOpen = false;
}

F::App::Application* CreateApplication()
{
  return new DemoApp(failOpen);
}

int main(int argc, char** argv)
{
  failOpen = argc > 1 && std::strcmp(argv[1], "--fail-open") == 0;
  F::App::RunProgram();
}
