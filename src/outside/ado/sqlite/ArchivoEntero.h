#pragma once
// Whether the company file still holds every page it declares: a file cut, emptied or overwritten
// by another tool while a connection is open keeps its name and inode, and the engine, working
// from its cache and journal, would go on committing into it without a word.
#include <QString>

struct sqlite3;

namespace ado::sqlite {

// Why the main file of the connection is no longer whole; empty when it is. Read through the
// engine's own open file, so that no descriptor of the program's drops the engine's locks.
QString MotivoArchivoRoto(sqlite3* db);

// Makes every commit of the connection, a single statement's included, a rollback while its file
// is broken: the statement fails with the engine's commit-hook refusal.
void RehusaConfirmarArchivoRoto(sqlite3* db);

}  // namespace ado::sqlite
