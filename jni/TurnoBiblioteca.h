// The library's calls run one at a time within a process: every native method holds the turn for its
// whole work, so calls from several host threads at once neither crash nor mix their outputs (the rule
// tables refilled by each validation run, the ticket that interseccion sets, the lines on standard
// output are process-wide).
#pragma once

#include <mutex>

namespace quarn::jni {

// Waits until no other call of the library holds the turn and takes it; it is given back when the
// returned lock is destroyed, on the thread that took it. Never taken twice by one thread.
[[nodiscard]] std::unique_lock<std::mutex> esperarTurno();

}  // namespace quarn::jni
