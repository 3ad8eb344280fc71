#include "shell/shell.h"

#include "book/registry.h"

namespace hideaway {

void registerShell(Registry& r) { (void)r; }

}  // namespace hideaway
