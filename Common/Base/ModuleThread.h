// A thread that keeps the module holding this code loaded for as long as it runs. A worker that waits for a file on a
// share that has stopped answering may be left behind when its module is unloaded; it must never return into unloaded
// code.
#pragma once

#include <functional>

namespace ovra {

// Starts a thread that runs `body`, which throws nothing; false when none could be started.
bool StartModuleThread(std::function<void()> body);

} // namespace ovra
