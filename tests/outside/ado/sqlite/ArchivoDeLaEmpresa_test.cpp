// The company file as the user left it: a copy restored over it after a program was killed reads
// as copied, and a killed program's journal is applied only to its own file; when a commit
// returns its rows are in the file, whatever other programs hold it; no road that opens the file
// drops the locks of a transaction of the program; an empty or foreign file is refused and never
// written; a file replaced at the same path is no longer the company.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "outside/ado/BaseTemporal.h"
#include "outside/ado/Recordset.h"
#include "outside/ado/Transaccion.h"
#include "outside/ado/sqlite/DiarioAjeno.h"
#include "outside/ado/sqlite/ProveedorSqlite.h"
#include "support/ArchivoEnDisco.h"
#include "support/ImprimeQt.h"
#include "support/LogDePrueba.h"
#include "support/ProgramaAjeno.h"

#include <unistd.h>
#include <QDir>
#include <csignal>
#include <functional>

using namespace ado;

namespace {

const char* kEmpresa = "INDAJUSTE_PRUEBA_EMPRESA_MATADA";
const char* kMomento = "INDAJUSTE_PRUEBA_MOMENTO_MATADA";

// Sixty movements under an index, as a company's tables are.
const char* kEsquemaMovimientos = R"(
CREATE TABLE MOVIMIENTOS (ID INTEGER PRIMARY KEY, CUENTA varchar(20), IMPORTE float);
CREATE INDEX IX_MOVIMIENTOS_CUENTA ON MOVIMIENTOS (CUENTA);
WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < 60)
INSERT INTO MOVIMIENTOS (CUENTA, IMPORTE) SELECT printf('1101%07d', x), x FROM c;
)";

// A journal beside the file that the engine would apply: one that begins with its mark (the
// engine writes the mark when it syncs the journal, before the file is written).
bool DiarioPorAplicar(const QString& ruta) {
    return BytesDe(ruta + "-journal").startsWith("\xd9\xd5\x05\xf9");
}

// The engine's removal of a journal, the moment a commit is made: the program dies instead.
int MuereAlConfirmar(sqlite3_vfs*, const char* nombre, int sincronizar) {
    if (QByteArray(nombre).endsWith("-journal")) ::kill(::getpid(), SIGKILL);
    sqlite3_vfs* motor = sqlite3_vfs_find("unix");
    return motor->xDelete(motor, nombre, sincronizar);
}

// Another program that holds the file without waiting for anyone.
struct OtroPrograma {
    explicit OtroPrograma(const QString& ruta) { sqlite3_open(QFile::encodeName(ruta).constData(), &db); }
    ~OtroPrograma() { sqlite3_close(db); }
    int Ejecuta(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }
    sqlite3* db = nullptr;
};

}  // namespace

// The program of the test below, in a process of its own; skipped when the suite runs it directly.
TEST(CompanyFile, ProgramKilledAroundItsSave) {
    if (qEnvironmentVariableIsEmpty(kEmpresa)) GTEST_SKIP() << "lo lanza ARestoredCopy...";
    auto cn = Connection::Crear();
    cn->Open(qEnvironmentVariable(kEmpresa));
    const bool despues = qEnvironmentVariable(kMomento) != "durante";
    if (qEnvironmentVariable(kMomento) == "al_confirmar")
        sqlite3_vfs_find(ado::sqlite::SistemaDeLaEmpresa())->xDelete = MuereAlConfirmar;
    {
        Transaccion t(cn);
        cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = IMPORTE * 10 WHERE ID % 2 = 0");
        for (int i = 0; i < 300; ++i)
            cn->Execute(QString("INSERT INTO MOVIMIENTOS (CUENTA, IMPORTE) VALUES ('2101%1', %2)")
                            .arg(i, 7, 10, QChar('0'))
                            .arg(i));
        if (despues) t.Confirmar();
        std::fputs("grabado\n", stdout);
        std::fflush(stdout);
        // Killed here: after its commit, or inside its transaction.
        char linea[8];
        ASSERT_NE(std::fgets(linea, sizeof linea, stdin), nullptr);
    }
}

// A program killed after a save, in the middle of one, or at its commit (the file written, the
// journal not yet removed), and a backup copied over the company file: the copy is read as copied,
// whole, by the engine and by the program. A journal written for another state of the file is
// never applied to the copy: it is kept aside and the user's log names it; on the file it was
// written for it undoes the save.
TEST(CompanyFile, ARestoredCopyReadsAsCopiedAfterAProgramWasKilled) {
    enum class Copia { Ninguna, Anterior, Antigua };
    const struct {
        const char* momento;
        Copia copia;
    } casos[] = {
        {"despues", Copia::Anterior},      {"durante", Copia::Anterior},     {"al_confirmar", Copia::Ninguna},
        {"al_confirmar", Copia::Anterior}, {"al_confirmar", Copia::Antigua},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.momento) + " " + std::to_string(int(c.copia)));
        LogDePrueba log;
        BaseTemporal base(kEsquemaMovimientos);
        const QByteArray antigua = BytesDe(base.ruta());
        const QVariant sumaAntigua = base.leer("SELECT SUM(IMPORTE) FROM MOVIMIENTOS");
        base.abrir()->Execute("UPDATE MOVIMIENTOS SET IMPORTE = 1000 WHERE ID = 1");
        const QByteArray anterior = BytesDe(base.ruta());
        const QVariant sumaAnterior = base.leer("SELECT SUM(IMPORTE) FROM MOVIMIENTOS");
        ASSERT_NE(sumaAnterior, sumaAntigua);

        QProcess programa;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("GTEST_TOTAL_SHARDS");
        env.remove("GTEST_SHARD_INDEX");
        env.remove("INDAJUSTE_AVANCE");
        env.insert(kEmpresa, base.cadena());
        env.insert(kMomento, c.momento);
        programa.setProcessEnvironment(env);
        programa.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        programa.start(QCoreApplication::applicationFilePath(),
                       {"--gtest_filter=CompanyFile.ProgramKilledAroundItsSave"});
        QByteArray linea;
        while (!linea.endsWith("grabado\n") && programa.waitForReadyRead(-1))
            linea += programa.readAllStandardOutput();
        programa.kill();  // unless it died at its commit
        programa.waitForFinished(-1);
        ASSERT_EQ(programa.exitStatus(), QProcess::CrashExit);
        // Read without opening it, so that nothing applies a journal left behind.
        if (std::string(c.momento) != "durante") {
            ASSERT_NE(BytesDe(base.ruta()), anterior) << "no grabó";
        }
        EXPECT_EQ(DiarioPorAplicar(base.ruta()), std::string(c.momento) == "al_confirmar");

        // The backup copied over the file, in place, as a file manager copies it.
        const QByteArray& copia = c.copia == Copia::Antigua ? antigua : anterior;
        if (c.copia != Copia::Ninguna) {
            QFile f(base.ruta());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(f.write(copia), copia.size());
        }
        auto cn = base.abrir();
        EXPECT_EQ(cn->Execute("SELECT COUNT(*) AS N FROM MOVIMIENTOS WHERE CUENTA LIKE '2101%'")->valor("N"),
                  QVariant(0));
        EXPECT_EQ(base.leer("PRAGMA integrity_check"), QVariant("ok"));
        EXPECT_EQ(base.leer("SELECT COUNT(*) FROM MOVIMIENTOS"), QVariant(60));
        EXPECT_EQ(base.leer("SELECT SUM(IMPORTE) FROM MOVIMIENTOS"),
                  c.copia == Copia::Antigua ? sumaAntigua : sumaAnterior);
        EXPECT_FALSE(DiarioPorAplicar(base.ruta()));
        const QStringList apartados =
            QDir(base.carpeta()).entryList({"EMPRESA.sqlite-journal.apartado-*"}, QDir::Files);
        if (c.copia == Copia::Antigua) {
            ASSERT_EQ(apartados.size(), 1);
            ASSERT_EQ(log.lineas().size(), 1);
            EXPECT_TRUE(log.lineas()[0].contains(QDir(base.carpeta()).filePath(apartados[0])))
                << log.lineas()[0].toStdString();
        } else {
            EXPECT_EQ(apartados, QStringList());
            EXPECT_EQ(log.lineas(), QStringList());
        }
    }
}

// Another program: see support/ProgramaAjeno.h. Skipped when the suite runs it directly.
TEST(CompanyFile, AnOutsideProgram) {
    if (!EsElProgramaAjeno()) GTEST_SKIP() << "lo lanzan las pruebas del archivo";
    ActuaComoProgramaAjeno();
}

// When a commit returns its rows are in the company file itself, with no journal beside it,
// whatever other programs hold the file: a program reading an older state is waited for.
TEST(CompanyFile, WhenACommitReturnsItsRowsAreInTheFileWhateverOtherProgramsHoldIt) {
    const struct {
        const char* nombre;
        std::function<void(const ConnectionPtr&)> graba;
        bool conLector;
    } casos[] = {
        {"sentencia",
         [](const ConnectionPtr& cn) { cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = -7 WHERE ID = 7"); },
         false},
        {"transacción con un lector",
         [](const ConnectionPtr& cn) {
             Transaccion t(cn);
             cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = -7 WHERE ID = 7");
             t.Confirmar();
         },
         true},
        {"recordset con un lector",
         [](const ConnectionPtr& cn) {
             auto rs = Recordset::Crear();
             rs->Open("SELECT * FROM MOVIMIENTOS WHERE ID = 7", cn, adOpenDynamic, adLockOptimistic);
             rs->fields()["IMPORTE"].setValue(-7);
             rs->Update();
         },
         true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        BaseTemporal base(kEsquemaMovimientos);
        auto cn = base.abrir();
        auto vecino = base.abrir();  // another program, idle
        vecino->Execute("SELECT COUNT(*) FROM MOVIMIENTOS");
        OtroPrograma lector(base.ruta());
        int esperas = 0;
        if (c.conLector) {
            ASSERT_EQ(lector.Ejecuta("BEGIN; SELECT COUNT(*) FROM MOVIMIENTOS"), SQLITE_OK);
            ado::sqlite::AvisoDeEspera() = [&] {
                ++esperas;
                lector.Ejecuta("COMMIT");  // the other program is done
            };
        }
        c.graba(cn);
        ado::sqlite::AvisoDeEspera() = nullptr;
        EXPECT_EQ(esperas, c.conLector ? 1 : 0);
        EXPECT_EQ(DiariosJunto(base.ruta()), QStringList());
        const VistoDeAfuera visto = MiraDesdeOtroPrograma(base.ruta());
        ASSERT_TRUE(visto.corrio);
        EXPECT_EQ(BaseTemporal::LeerDe(visto.copia, "SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 7"),
                  QVariant(-7.0));
        EXPECT_EQ(vecino->Execute("SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 7")->valor("IMPORTE"),
                  QVariant(-7.0));
    }
}

// A transaction of the program holds the file's write lock: whatever else of the program opens
// the file meanwhile (another connection, as a code box's or a lookup's, opened, read and
// closed, or a connection opened again) leaves that lock held, so another program can take it
// neither for its own write nor for the last user's cleaning; once committed, the save is in the
// file and the lock is free.
TEST(CompanyFile, NoRoadThatOpensTheFileDropsTheLocksOfATransaction) {
    const struct {
        const char* nombre;
        std::function<void(const BaseTemporal&, ConnectionPtr&)> camino;
    } caminos[] = {
        {"otra conexión", [](const BaseTemporal& b, ConnectionPtr& otra) { otra = b.abrir(); }},
        {"otra conexión leída y cerrada",
         [](const BaseTemporal& b, ConnectionPtr&) {
             auto otra = b.abrir();
             otra->Execute("SELECT COUNT(*) FROM MOVIMIENTOS");
             otra->OpenSchema(adSchemaTables);
             otra->Close();
         }},
        {"conexión abierta de nuevo",
         [](const BaseTemporal& b, ConnectionPtr& otra) {
             otra = b.abrir();
             otra->Close();
             otra->Open(b.cadena(), "sa", "cualquiera");
         }},
    };
    for (const auto& c : caminos) {
        SCOPED_TRACE(c.nombre);
        BaseTemporal base(kEsquemaMovimientos);
        auto cn = base.abrir();
        ConnectionPtr otra;
        {
            Transaccion t(cn);
            cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = -1 WHERE ID = 1");
            c.camino(base, otra);
            const VistoDeAfuera durante = MiraDesdeOtroPrograma(base.ruta());
            ASSERT_TRUE(durante.corrio);
            EXPECT_FALSE(durante.cerrojoLibre);
            t.Confirmar();
        }
        EXPECT_EQ(DiariosJunto(base.ruta()), QStringList());
        const VistoDeAfuera despues = MiraDesdeOtroPrograma(base.ruta());
        EXPECT_TRUE(despues.cerrojoLibre);
        EXPECT_EQ(BaseTemporal::LeerDe(despues.copia, "SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 1"),
                  QVariant(-1.0));
        EXPECT_EQ(base.leer("PRAGMA integrity_check"), QVariant("ok"));
    }
}

// A file another version of the program left in WAL: opened while another program has it open,
// each commit is still folded into the file; opened by its only user, it goes back to the
// rollback journal.
TEST(CompanyFile, AFileLeftInWalGoesBackToTheRollbackJournalWhenOpenedAlone) {
    BaseTemporal base(kEsquemaMovimientos);
    {
        OtroPrograma otro(base.ruta());
        ASSERT_EQ(otro.Ejecuta("PRAGMA journal_mode=WAL; SELECT COUNT(*) FROM MOVIMIENTOS"), SQLITE_OK);
        auto cn = base.abrir();
        cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = -3 WHERE ID = 3");
        EXPECT_EQ(base.leer("PRAGMA journal_mode"), QVariant("wal"));
        const VistoDeAfuera visto = MiraDesdeOtroPrograma(base.ruta());
        EXPECT_EQ(BaseTemporal::LeerDe(visto.copia, "SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 3"),
                  QVariant(-3.0));
    }
    auto cn = base.abrir();
    EXPECT_EQ(base.leer("PRAGMA journal_mode"), QVariant("delete"));
    EXPECT_EQ(DiariosJunto(base.ruta()), QStringList());
    EXPECT_EQ(cn->Execute("SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 3")->valor("IMPORTE"), QVariant(-3.0));
}

// A file that is no database is refused before the engine touches it, with the reason; a
// database of another program opens and is read, and neither is written, nor does a journal
// appear beside it, until the program writes.
TEST(CompanyFile, AnEmptyOrForeignFileIsRefusedAndNeverWritten) {
    struct Caso {
        const char* nombre;
        QByteArray contenido;  // empty: a database of another program
        const char* motivo;    // empty: it opens
    };
    const QByteArray cabeceraSola = QByteArray("SQLite format 3", 16) + QByteArray(4080, '\x7f');
    const QList<Caso> casos{
        {"vacío", QByteArray(""), "está vacío: no es una base de datos de la empresa."},
        {"texto", QByteArray("CODIGO;DESCRIPCION\n1101;CAJA\n"),
         "EMPRESA no es una base de datos de la empresa."},
        {"cabecera sin base", cabeceraSola,
         "está dañado: no se puede leer como base de datos de la empresa."},
        {"base de otro programa", QByteArray(), ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BaseTemporal base("CREATE TABLE AGENDA (NOMBRE varchar(40)); INSERT INTO AGENDA VALUES ('ANA');");
        if (*c.motivo) {
            QFile f(base.ruta());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(c.contenido);
        }
        const QByteArray antes = BytesDe(base.ruta());
        auto cn = Connection::Crear();
        QString descripcion;
        try {
            cn->Open(base.cadena());
            cn->Execute("SELECT * FROM AGENDA");
            cn->OpenSchema(adSchemaTables);
            cn->Close();
        } catch (const vb::ErrorVB& e) {
            descripcion = e.Description;
        }
        if (*c.motivo) {
            EXPECT_TRUE(descripcion.contains(c.motivo)) << descripcion.toStdString();
            EXPECT_TRUE(
                descripcion.startsWith("El archivo \"" + base.ruta() + "\" de la base de datos EMPRESA "))
                << descripcion.toStdString();
            ASSERT_EQ(cn->errores().Count(), 1);
            EXPECT_EQ(cn->errores().Item(0).NativeError, 4060);
        } else {
            EXPECT_EQ(descripcion, "");
        }
        EXPECT_EQ(BytesDe(base.ruta()), antes);
        EXPECT_EQ(DiariosJunto(base.ruta()), QStringList());
    }
}

// The company file replaced by a copy at the same path, as a restore does it: the connection is
// lost, a write through it is refused with the lost link, and the replaced file gets nothing.
TEST(CompanyFile, AFileReplacedAtTheSamePathIsNoLongerTheCompany) {
    BaseTemporal base(kEsquemaMovimientos);
    auto cn = base.abrir();
    cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = 100 WHERE ID = 1");
    // The file as it was opened goes under another name; a copy takes its place.
    const QString anterior = base.ruta() + ".anterior";
    ASSERT_TRUE(QFile::rename(base.ruta(), anterior));
    ASSERT_TRUE(QFile::copy(anterior, base.ruta()));

    EXPECT_EQ(cn->State(), adStateClosed);
    EXPECT_EQ(numeroDe([&] { cn->Execute("UPDATE MOVIMIENTOS SET IMPORTE = 200 WHERE ID = 1"); }),
              kErrConexionInvalida);
    ASSERT_GE(cn->errores().Count(), 1);
    EXPECT_EQ(cn->errores().Item(0).NativeError, kNativoConexionPerdida);
    EXPECT_EQ(base.leer("SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 1"), QVariant(100.0));
    EXPECT_EQ(BaseTemporal::LeerDe(anterior, "SELECT IMPORTE FROM MOVIMIENTOS WHERE ID = 1"),
              QVariant(100.0));
}
