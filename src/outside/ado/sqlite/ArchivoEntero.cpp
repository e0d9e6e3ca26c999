/*
 * Judges whether the company's SQLite file still holds everything its header declares, reading the
 * header through the engine's own open file handle. Writing statements are refused when the file
 * is empty, no longer a database, or shorter than its declared pages.
 */
#include "outside/ado/sqlite/ArchivoEntero.h"

#include "outside/ado/sqlite/ProveedorSqlite.h"

#include <sqlite3.h>

#include <cstring>

namespace ado::sqlite {

namespace {

// Big-endian, as every integer in the file header is.
quint32 Entero32(const unsigned char* p) {
    return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
}

}  // namespace

// An empty result also covers every case it cannot judge: no file handle, or a failed size query
// or read.
QString MotivoArchivoRoto(sqlite3* db) {
    sqlite3_file* archivo = nullptr;
    if (!db || sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &archivo) != SQLITE_OK ||
        !archivo || !archivo->pMethods)
        return {};
    sqlite3_int64 tamano = 0;
    if (archivo->pMethods->xFileSize(archivo, &tamano) != SQLITE_OK) return {};
    if (tamano == 0) return QStringLiteral("el archivo de la empresa quedó vacío");
    unsigned char cabecera[100] = {};
    const int rc = archivo->pMethods->xRead(archivo, cabecera, int(sizeof cabecera), 0);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return {};
    if (std::memcmp(cabecera, "SQLite format 3", 16) != 0)
        return QStringLiteral("el archivo de la empresa ya no es una base de datos");
    // A stored page size of 1 stands for 65536, which does not fit in two bytes.
    const quint32 pagina =
        cabecera[16] == 0 && cabecera[17] == 1 ? 65536u : (cabecera[16] << 8) | cabecera[17];
    // The declared size counts only while the header says it is current.
    const quint32 paginas = Entero32(cabecera + 28);
    // The page count at offset 28 is trusted only while the change counter at offset 24 equals the
    // valid-for number at offset 92.
    if (paginas == 0 || Entero32(cabecera + 24) != Entero32(cabecera + 92)) return {};
    const sqlite3_int64 declarado = sqlite3_int64(paginas) * pagina;
    // For example, 10 pages of 4096 bytes declare 40960 bytes, so a 32768-byte file is reported as
    // cut.
    if (tamano >= declarado) return {};
    return QStringLiteral("el archivo de la empresa fue cortado: tiene %1 bytes de los %2 que declara")
        .arg(tamano)
        .arg(declarado);
}

bool RehusaEscritura(sqlite3* db, sqlite3_stmt* sentencia, Errors& errores) {
    // Read-only statements are never refused, so a broken file can still be read.
    if (sqlite3_stmt_readonly(sentencia)) return false;
    const QString motivo = MotivoArchivoRoto(db);
    if (motivo.isEmpty()) return false;
    errores.Add(ProveedorSqlite::ErrorDelMotor(SQLITE_CORRUPT, motivo));
    return true;
}

}  // namespace ado::sqlite
