#include "support/ProgramaAjeno.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>

namespace {

const char* kArchivo = "INDAJUSTE_PRUEBA_ARCHIVO_AJENO";
const char* kCopia = "INDAJUSTE_PRUEBA_COPIA_AJENA";

}  // namespace

VistoDeAfuera MiraDesdeOtroPrograma(const QString& ruta) {
    VistoDeAfuera visto;
    visto.copia = ruta + ".copia-de-afuera";
    QFile::remove(visto.copia);
    QProcess programa;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    env.remove("INDAJUSTE_AVANCE");
    env.insert(kArchivo, ruta);
    env.insert(kCopia, visto.copia);
    programa.setProcessEnvironment(env);
    programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CompanyFile.AnOutsideProgram"});
    programa.waitForFinished(-1);
    const QByteArray salida = programa.readAllStandardOutput();
    visto.corrio = salida.contains("leído\n");
    visto.cerrojoLibre = salida.contains("cerrojo libre\n");
    return visto;
}

bool EsElProgramaAjeno() {
    return !qEnvironmentVariableIsEmpty(kArchivo);
}

void ActuaComoProgramaAjeno() {
    const QString ruta = qEnvironmentVariable(kArchivo);
    if (!QFile::copy(ruta, qEnvironmentVariable(kCopia))) return;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        return;
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
        std::fputs("cerrojo libre\n", stdout);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
        std::fputs("leído\n", stdout);
    sqlite3_close(db);
    std::fflush(stdout);
}
