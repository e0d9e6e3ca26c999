/*
 * Lets a test see a file as a separate process would. MiraDesdeOtroPrograma sends a tab-separated
 * line to a child run of this same test binary, and the child answers with Mira's report ending in
 * "fin". The child knows its role by the environment marker and is started on first use, or again
 * once it has stopped running.
 */
#include "support/ProgramaAjeno.h"

#include <sqlite3.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <cstdio>
#include <cstring>

namespace {

const char* kAjeno = "INDAJUSTE_PRUEBA_PROGRAMA_AJENO";

// The other program, started once and kept for every look: starting a program for each would
// cost more than the look itself. It ends when this process closes its input.
QProcess& Programa() {
    static QProcess* programa = nullptr;
    if (programa && programa->state() == QProcess::Running) return *programa;
    delete programa;
    programa = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // With the shard variables removed, the child's filter always selects its one test.
    env.remove("GTEST_TOTAL_SHARDS");
    env.remove("GTEST_SHARD_INDEX");
    env.remove("INDAJUSTE_AVANCE");
    env.insert(kAjeno, "1");
    programa->setProcessEnvironment(env);
    programa->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    programa->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=CompanyFile.AnOutsideProgram"});
    programa->waitForStarted(-1);
    return *programa;
}

// One look: the file copied alone, then opened, its write lock tried, read and closed.
QByteArray Mira(const QString& ruta, const QString& copia) {
    QByteArray visto;
    // A failed copy gives an empty report, so the caller sees neither flag set.
    if (!QFile::copy(ruta, copia)) return visto;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(ruta).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) ==
        SQLITE_OK) {
        // BEGIN IMMEDIATE fails at once when another connection holds a write lock. On success it
        // is rolled back, so the look changes nothing.
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK) {
            visto += "cerrojo libre\n";
            sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
        if (sqlite3_exec(db, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK)
            visto += "leído\n";
    }
    sqlite3_close(db);
    return visto;
}

}  // namespace

VistoDeAfuera MiraDesdeOtroPrograma(const QString& ruta) {
    VistoDeAfuera visto;
    visto.copia = ruta + ".copia-de-afuera";
    QFile::remove(visto.copia);
    QProcess& programa = Programa();
    programa.write((ruta + '\t' + visto.copia + '\n').toUtf8());
    programa.waitForBytesWritten(-1);
    QByteArray salida;
    // Keeps reading until the reply ends in "fin"; if the child stops, waitForReadyRead returns
    // false and ends the loop.
    while (!salida.endsWith("fin\n") && (programa.bytesAvailable() > 0 || programa.waitForReadyRead(-1)))
        salida += programa.readAll();
    visto.corrio = salida.contains("leído\n");
    visto.cerrojoLibre = salida.contains("cerrojo libre\n");
    return visto;
}

bool EsElProgramaAjeno() {
    return !qEnvironmentVariableIsEmpty(kAjeno);
}

void ActuaComoProgramaAjeno() {
    char linea[8192];
    while (std::fgets(linea, sizeof linea, stdin)) {
        const QStringList partes = QString::fromUtf8(linea).chopped(1).split('\t');
        if (partes.size() == 2) std::fputs(Mira(partes[0], partes[1]).constData(), stdout);
        std::fputs("fin\n", stdout);
        std::fflush(stdout);
    }
}
