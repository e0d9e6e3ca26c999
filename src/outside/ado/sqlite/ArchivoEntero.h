#pragma once
// Whether the company file still holds every page it declares: a file cut, emptied or overwritten
// by another tool while a connection is open keeps its name and inode, and the engine, working
// from its cache and journal, would go on committing into it without a word.
#include "outside/ado/Errors.h"

#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace ado::sqlite {

// Why the main file of the connection is no longer whole; empty when it is. Read through the
// engine's own open file, so that no descriptor of the program's drops the engine's locks.
QString MotivoArchivoRoto(sqlite3* db);

// A statement that writes, about to run on a broken file: its refusal goes to the list and true is
// returned, for the caller to run nothing.
bool RehusaEscritura(sqlite3* db, sqlite3_stmt* sentencia, Errors& errores);

}  // namespace ado::sqlite
