#pragma once

namespace velarin {

// Keeps the memory of this process (the database key, decrypted names and
// numbers) out of files and other processes: a crash writes no core file
// (the core file size limit is 0), and the process is not dumpable, so that
// other processes of the same user can neither attach to it nor read its
// memory. Returns true when both took effect; on systems without these
// controls it does nothing and returns false.
bool DisableCoreDumps();

} // namespace velarin
