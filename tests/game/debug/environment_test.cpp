// The headless GUI that the shell's tests draw into.
#include "support/guienvironment.h"

namespace
{
const auto* const environment = ::testing::AddGlobalTestEnvironment(new TestSupport::GuiEnvironment);
} // namespace
