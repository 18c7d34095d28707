// Sanitizer builds only. A GL driver that is unloaded at the end with blocks still allocated
// has the leak check report them from code that is gone, where no suppression can name them.
// Once a context is first made current, everything loaded by then is kept loaded until the
// process ends, so that what the driver holds stays reachable.
#pragma once

// Marks every library loaded now never to be unloaded; the first call only.
void KeepLoadedLibrariesOnce();
