/*
 * Registers a copy of the unix SQLite VFS whose files wrap the engine's own. It records the lock
 * level of each main database and tracks the journals this process creates. When the engine asks
 * whether a journal exists while holding a database's exclusive lock, and that journal is not one
 * of this process's, the journal is checked against the database's first page. If it does not
 * belong, it is renamed aside, logged, and reported as absent, so the engine does not roll it into
 * the file. SistemaDeLaEmpresa must be called to register the VFS before a database is opened
 * under its name.
 */
#include "outside/ado/sqlite/DiarioAjeno.h"

#include "outside/runtime/LogErrores.h"

#include <sqlite3.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace ado::sqlite {

namespace {

constexpr char kSufijo[] = "-journal";
constexpr size_t kLargoSufijo = sizeof kSufijo - 1;
// The first eight bytes every journal header is compared with.
constexpr unsigned char kMagia[8] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7};

// A file opened through the shim: the engine's own file follows it in the same block.
struct Archivo {
    // Comes first so that the sqlite3_file pointer the engine passes can be cast to Archivo.
    sqlite3_file base;
    // Points into the same block, kDesplazamiento bytes in, where the engine's own file lives.
    sqlite3_file* real;
    // Written by lock calls without the mutex and read by Existe under it, hence atomic.
    std::atomic<int> cerrojo;
    bool principal;    // a database
    bool escrito;      // a journal this process is writing
    const char* ruta;  // the engine keeps it until the file is closed
};

// Rounded up to a multiple of 16 so the wrapped file starts aligned; a 40-byte Archivo gives 48.
constexpr int kDesplazamiento = int((sizeof(Archivo) + 15) / 16 * 16);

sqlite3_vfs* Motor() {
    static sqlite3_vfs* motor = [] {
        // Falls back to the default VFS where no "unix" one exists.
        sqlite3_vfs* v = sqlite3_vfs_find("unix");
        return v ? v : sqlite3_vfs_find(nullptr);
    }();
    return motor;
}

std::mutex& Candado() {
    static std::mutex m;
    return m;
}

std::vector<Archivo*>& Abiertos() {
    // Guarded by Candado; it holds only main databases and journals this process writes.
    static std::vector<Archivo*> abiertos;
    return abiertos;
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<Archivo*>(f)->real;
}

unsigned Numero(const unsigned char* p) {
    return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | unsigned(p[3]);
}

int Leer(sqlite3_file* f, void* destino, int n, sqlite3_int64 desde) {
    return f->pMethods->xRead(f, destino, n, desde);
}

// Whether the journal was written for the file: its copy of the file's first page (taken before
// the transaction changed anything) still matches the file, or the file carries the change counter
// that transaction wrote. A journal the engine would apply nothing from needs no check.
bool EsDelArchivo(sqlite3_file* archivo, sqlite3_file* diario) {
    sqlite3_int64 largo = 0;
    // Any doubt (an unreadable, short or foreign header, or an impossible size) counts as
    // belonging, so uncertainty never moves a journal.
    if (diario->pMethods->xFileSize(diario, &largo) != SQLITE_OK) return true;
    unsigned char cabecera[28];
    if (largo < 28 || Leer(diario, cabecera, 28, 0) != SQLITE_OK || std::memcmp(cabecera, kMagia, 8) != 0)
        return true;
    const unsigned sector = Numero(cabecera + 20), pagina = Numero(cabecera + 24);
    // Page and sector sizes must be powers of two within the engine's limits.
    if (pagina < 512 || pagina > 65536 || (pagina & (pagina - 1)) || sector < 32 || sector > 65536 ||
        (sector & (sector - 1)))
        return true;
    // Each record is a 4-byte page number, the page itself, and a 4-byte checksum.
    const sqlite3_int64 registro = 8 + sqlite3_int64(pagina);
    std::vector<unsigned char> copia;
    bool conRegistros = false;
    for (sqlite3_int64 desde = 0; copia.empty() && desde + 28 <= largo;) {
        if (Leer(diario, cabecera, 28, desde) != SQLITE_OK || std::memcmp(cabecera, kMagia, 8) != 0) break;
        sqlite3_int64 registros = Numero(cabecera + 8);
        const sqlite3_int64 primero = desde + sector;
        // A count of 0xffffffff means the records run to the end of the journal.
        if (registros == 0xffffffff) registros = (largo - primero) / registro;
        if (registros == 0) break;
        for (sqlite3_int64 i = 0; i < registros && primero + (i + 1) * registro <= largo; ++i) {
            unsigned char numero[4];
            if (Leer(diario, numero, 4, primero + i * registro) != SQLITE_OK) break;
            conRegistros = true;
            if (Numero(numero) != 1) continue;
            copia.resize(pagina);
            if (Leer(diario, copia.data(), int(pagina), primero + i * registro + 4) != SQLITE_OK)
                copia.clear();
            break;
        }
        // The next header starts at the next sector boundary. For example, with a sector of 512, a
        // first record at 512, and 3 records of 4104 bytes, the records end at 12824 and the next
        // header is at 13312.
        desde = (primero + registros * registro + sector - 1) / sector * sector;
    }
    // A journal without records would change nothing.
    if (!conRegistros) return true;
    // Our own transactions copy the first page before any page reaches the file.
    if (copia.empty()) return false;
    std::vector<unsigned char> primera(pagina);
    // An unreadable database page counts as not matching.
    if (Leer(archivo, primera.data(), int(pagina), 0) != SQLITE_OK) return false;
    // Offset 24 of the first page is the file change counter. The transaction that wrote the
    // journal raised it by exactly one, so one more means the file carries that change.
    const unsigned antes = Numero(copia.data() + 24), ahora = Numero(primera.data() + 24);
    if (ahora == antes + 1) return true;
    return ahora == antes && primera == copia;
}

// Moves the journal aside under a name the engine never reads, and says so in the user's log.
bool Apartar(const char* diario, const char* archivo) {
    const QString ruta = QFile::decodeName(diario);
    const QString base = ruta + ".apartado-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString destino = base;
    // Name clashes get "-2", "-3" and so on.
    for (int i = 2; QFileInfo::exists(destino); ++i) destino = base + "-" + QString::number(i);
    // If the rename fails, the journal stays where it is and the engine's answer is left
    // unchanged.
    if (std::rename(diario, QFile::encodeName(destino).constData()) != 0) return false;
    vb::AgregarAlLog(vb::RutaDelLog(),
                     vb::LineaLogErrores(" - Motor de datos",
                                         QString("El diario \"%1\" no corresponde al archivo \"%2\", que fue "
                                                 "reemplazado por una copia: no se aplicó, se guardó como "
                                                 "\"%3\" y el archivo se lee como fue copiado.")
                                             .arg(QDir::toNativeSeparators(ruta),
                                                  QDir::toNativeSeparators(QFile::decodeName(archivo)),
                                                  QDir::toNativeSeparators(destino)),
                                         0));
    return true;
}

// The engine asks whether the journal exists twice before applying it: the second time, with the
// file's exclusive lock held, the journal is checked.
int Existe(sqlite3_vfs*, const char* nombre, int pregunta, int* respuesta) {
    const int rc = Motor()->xAccess(Motor(), nombre, pregunta, respuesta);
    // Only a positive existence answer for a name ending in "-journal" is looked at.
    if (rc != SQLITE_OK || pregunta != SQLITE_ACCESS_EXISTS || !*respuesta || !nombre) return rc;
    const size_t largo = std::strlen(nombre);
    if (largo <= kLargoSufijo || std::strcmp(nombre + largo - kLargoSufijo, kSufijo) != 0) return rc;
    Archivo* archivo = nullptr;
    {
        const std::lock_guard<std::mutex> guarda(Candado());
        for (Archivo* a : Abiertos()) {
            if (a->escrito && std::strcmp(a->ruta, nombre) == 0) return rc;  // a transaction of ours
            // The database is matched by its path being the journal's name without the suffix, and
            // only while it holds the exclusive lock.
            if (a->principal && a->cerrojo == SQLITE_LOCK_EXCLUSIVE &&
                std::strlen(a->ruta) == largo - kLargoSufijo &&
                std::strncmp(a->ruta, nombre, largo - kLargoSufijo) == 0)
                archivo = a;
        }
    }
    if (!archivo) return rc;
    // Space for the engine's file, rounded up in max_align_t units so it is aligned for any type.
    auto espacio =
        std::make_unique<std::max_align_t[]>(size_t(Motor()->szOsFile) / sizeof(std::max_align_t) + 1);
    auto* diario = reinterpret_cast<sqlite3_file*>(espacio.get());
    int salida = 0;
    // Opened directly on the real VFS, read-only, so this journal is neither wrapped nor tracked.
    if (Motor()->xOpen(Motor(), nombre, diario, SQLITE_OPEN_READONLY | SQLITE_OPEN_MAIN_JOURNAL, &salida) !=
        SQLITE_OK)
        return rc;
    const bool delArchivo = EsDelArchivo(archivo->real, diario);
    diario->pMethods->xClose(diario);
    // Answering "absent" makes the engine read the file as it is.
    if (!delArchivo && Apartar(nombre, archivo->ruta)) *respuesta = 0;
    return rc;
}

int Cerrar(sqlite3_file* f) {
    // Removed from the list before closing, so Existe never sees a closed file.
    auto* a = reinterpret_cast<Archivo*>(f);
    {
        const std::lock_guard<std::mutex> guarda(Candado());
        std::erase(Abiertos(), a);
    }
    return a->real->pMethods->xClose(a->real);
}

int Bloquear(sqlite3_file* f, int nivel) {
    const int rc = Real(f)->pMethods->xLock(Real(f), nivel);
    // The level is recorded only when the real lock succeeded.
    if (rc == SQLITE_OK) reinterpret_cast<Archivo*>(f)->cerrojo = nivel;
    return rc;
}

int Desbloquear(sqlite3_file* f, int nivel) {
    const int rc = Real(f)->pMethods->xUnlock(Real(f), nivel);
    if (rc == SQLITE_OK) reinterpret_cast<Archivo*>(f)->cerrojo = nivel;
    return rc;
}

// Version 3 methods, each forwarding to the wrapped file. When the wrapped file's methods are
// older, the shared-memory calls fail with SQLITE_IOERR, unmapping succeeds, and fetch returns no
// mapping, so the engine falls back to plain reads.
const sqlite3_io_methods kMetodos = {
    3,
    Cerrar,
    [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
    },
    [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
    },
    [](sqlite3_file* f, sqlite3_int64 n) { return Real(f)->pMethods->xTruncate(Real(f), n); },
    [](sqlite3_file* f, int m) { return Real(f)->pMethods->xSync(Real(f), m); },
    [](sqlite3_file* f, sqlite3_int64* n) { return Real(f)->pMethods->xFileSize(Real(f), n); },
    Bloquear,
    Desbloquear,
    [](sqlite3_file* f, int* r) { return Real(f)->pMethods->xCheckReservedLock(Real(f), r); },
    [](sqlite3_file* f, int op, void* a) { return Real(f)->pMethods->xFileControl(Real(f), op, a); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
    [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
    [](sqlite3_file* f, int i, int n, int e, void volatile** p) {
        return Real(f)->pMethods->iVersion < 2 ? SQLITE_IOERR
                                               : Real(f)->pMethods->xShmMap(Real(f), i, n, e, p);
    },
    [](sqlite3_file* f, int o, int n, int m) {
        return Real(f)->pMethods->iVersion < 2 ? SQLITE_IOERR : Real(f)->pMethods->xShmLock(Real(f), o, n, m);
    },
    [](sqlite3_file* f) {
        if (Real(f)->pMethods->iVersion >= 2) Real(f)->pMethods->xShmBarrier(Real(f));
    },
    [](sqlite3_file* f, int b) {
        return Real(f)->pMethods->iVersion < 2 ? SQLITE_OK : Real(f)->pMethods->xShmUnmap(Real(f), b);
    },
    [](sqlite3_file* f, sqlite3_int64 o, int n, void** p) {
        if (Real(f)->pMethods->iVersion < 3) {
            *p = nullptr;
            return SQLITE_OK;
        }
        return Real(f)->pMethods->xFetch(Real(f), o, n, p);
    },
    [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return Real(f)->pMethods->iVersion < 3 ? SQLITE_OK : Real(f)->pMethods->xUnfetch(Real(f), o, p);
    },
};

int Abrir(sqlite3_vfs*, const char* nombre, sqlite3_file* f, int banderas, int* salida) {
    // Built in place in the block the engine allocated, which is szOsFile bytes: kDesplazamiento
    // plus the real file's size.
    auto* a = new (f) Archivo{};
    a->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + kDesplazamiento);
    const int rc = Motor()->xOpen(Motor(), nombre, a->real, banderas, salida);
    if (rc != SQLITE_OK || !a->real->pMethods) {
        // With no methods set, the engine will not call close on a file that never opened, and the
        // file is not tracked.
        f->pMethods = nullptr;
        return rc;
    }
    a->base.pMethods = &kMetodos;
    a->principal = (banderas & SQLITE_OPEN_MAIN_DB) != 0;
    // A main journal opened with create is one this process is writing.
    a->escrito = (banderas & SQLITE_OPEN_MAIN_JOURNAL) != 0 && (banderas & SQLITE_OPEN_CREATE) != 0;
    a->ruta = nombre;
    if (nombre && (a->principal || a->escrito)) {
        const std::lock_guard<std::mutex> guarda(Candado());
        Abiertos().push_back(a);
    }
    return rc;
}

}  // namespace

const char* SistemaDeLaEmpresa() {
    static const char* nombre = [] {
        // A copy of the base VFS, so every method not replaced here goes straight to it. The file
        // size is enlarged to hold the wrapper, and the VFS is registered once, not as the
        // default. Its name is returned for the caller to open databases with.
        static sqlite3_vfs propio = *Motor();
        propio.zName = "indajuste-empresa";
        propio.pNext = nullptr;
        propio.szOsFile = kDesplazamiento + Motor()->szOsFile;
        propio.xOpen = Abrir;
        propio.xAccess = Existe;
        sqlite3_vfs_register(&propio, 0);
        return propio.zName;
    }();
    return nombre;
}

}  // namespace ado::sqlite
