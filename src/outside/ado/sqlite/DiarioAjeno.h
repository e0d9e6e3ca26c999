#pragma once
// The engine's own file system for the company file, with one check of its own: the rollback
// journal a killed program left is applied only to the file it was written for. Beside a file that
// is not that one (a copy restored over it) the journal is moved aside under another name, a line
// in the user's log names it, and the file is read as it is.
//
// The check runs where the engine holds the file's exclusive lock and is about to apply the
// journal, so no other program can be writing it; it reads the journal and the file through the
// engine's own files, never through a descriptor that would drop the process's locks.

namespace ado::sqlite {

// The file system to open the company file with (the last argument of sqlite3_open_v2).
const char* SistemaDeLaEmpresa();

}  // namespace ado::sqlite
