// The GUI test program's one headless GUI system.
#include "support/guienvironment.h"

namespace
{
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TestSupport::GuiEnvironment);
}
