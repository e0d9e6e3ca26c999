// Every road of both programs that opens the company file, run while another connection of the
// program holds a save in progress on it: whatever the road opens and closes, the program keeps
// its locks, and another program that opens, reads and closes the file meanwhile removes no
// journal and loses no save. A new road is a new row of kCaminosPropios; a new save, of
// GrabacionesDelPrograma; a new window, of VentanasDelPrograma.
#include "accounts/CuentasDePrueba.h"
#include "data/DB_Dll.h"
#include "data/frmAcceso.h"
#include "e2e/GrabacionesDelPrograma.h"
#include "e2e/VentanasDelPrograma.h"
#include "outside/ado/sqlite/DiarioAjeno.h"
#include "outside/ado/sqlite/ProveedorSqlite.h"
#include "outside/controls/CajaTexto.h"
#include "services/CNStuffContable.h"
#include "support/ArchivoEnDisco.h"
#include "support/ConexionCaida.h"
#include "support/Control.h"
#include "support/Grabacion.h"
#include "support/ProgramaAjeno.h"
#include "support/VentanaIndices.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// Another connection of the program with a save in progress on the company file. On the rollback
// journal it holds the file's write lock, its journal beside the file; on a file another program
// keeps in WAL it holds a read of the file. When a road of the program must write, it is first
// looked at from another program, then lets go; it takes the file again before the next read the
// program makes outside a transaction. Each commit of the program's own is looked at too. A
// closed descriptor of the program's own on the file drops the process's locks: another program
// then takes the write lock, or, on WAL, removes the journal.
class Testigo {
  public:
    explicit Testigo(const QString& ruta) : Testigo() {
        ruta_ = QFileInfo(ruta).canonicalFilePath();
        Toma();
        EXPECT_NE(db_, nullptr) << "no tomó el archivo";
    }
    // Takes the file at the program's first statement on it.
    Testigo() {
        activo_ = this;
        ado::sqlite::AvisoDeEspera() = [this] {
            if (db_) Suelta("al esperar");
        };
    }
    ~Testigo() {
        Termina();
        ado::sqlite::AvisoDeEspera() = nullptr;
        EXPECT_GT(vistas_, 0);
    }
    // The road is over: looked at once more if the file is still held, and never taken again.
    void Termina() {
        if (db_) Suelta("al final");
        activo_ = nullptr;
    }
    Testigo(const Testigo&) = delete;
    Testigo& operator=(const Testigo&) = delete;

    // Every connection of the program opened while a row runs: its statements are watched.
    static int AlAbrir(sqlite3* db, char**, const sqlite3_api_routines*) {
        sqlite3_vfs* vfs = nullptr;
        if (!abriendo_ && sqlite3_file_control(db, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) == SQLITE_OK &&
            vfs && std::strcmp(vfs->zName, ado::sqlite::SistemaDeLaEmpresa()) == 0)
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Testigo::AlEjecutar, nullptr);
        return SQLITE_OK;
    }

  private:
    static int AlEjecutar(unsigned, void*, void* sentencia, void*) {
        auto* st = static_cast<sqlite3_stmt*>(sentencia);
        sqlite3* db = sqlite3_db_handle(st);
        const QString ruta =
            QFileInfo(QString::fromUtf8(sqlite3_db_filename(db, "main"))).canonicalFilePath();
        if (!activo_ || activo_->db_ || ruta.isEmpty()) return 0;
        if (activo_->ruta_.isEmpty()) activo_->ruta_ = ruta;
        if (ruta != activo_->ruta_) return 0;
        // Taken again before a read: a write or a transaction's start would at once make the
        // program wait for it, with nothing of the program run in between.
        if (sqlite3_get_autocommit(db)) {
            if (sqlite3_stmt_readonly(st) && qstrnicmp(sqlite3_sql(st), "BEGIN", 5) != 0) activo_->Toma();
        } else if (!activo_->wal_ && qstrnicmp(sqlite3_sql(st), "COMMIT", 6) == 0)
            activo_->AlConfirmar();
        return 0;
    }

    // The program's own save, about to commit: it still holds the file's write lock.
    void AlConfirmar() {
        SCOPED_TRACE("al confirmar");
        ++vistas_;
        const VistoDeAfuera visto = MiraDesdeOtroPrograma(ruta_);
        EXPECT_TRUE(visto.corrio);
        EXPECT_FALSE(visto.cerrojoLibre) << "el programa perdió su cerrojo";
    }

    bool Ejecuta(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

    void Toma() {
        abriendo_ = true;
        sqlite3_open_v2(QFile::encodeName(ruta_).constData(), &db_, SQLITE_OPEN_READWRITE,
                        ado::sqlite::SistemaDeLaEmpresa());
        abriendo_ = false;
        sqlite3_stmt* st = nullptr;
        wal_ = sqlite3_prepare_v2(db_, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK &&
               sqlite3_step(st) == SQLITE_ROW &&
               qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), "wal") == 0;
        sqlite3_finalize(st);
        const QByteArray guarda = "PRAGMA user_version = " + QByteArray::number(++valor_);
        const bool tomado = wal_ ? Ejecuta("BEGIN; SELECT COUNT(*) FROM sqlite_master")
                                 : Ejecuta("BEGIN IMMEDIATE") && Ejecuta(guarda.constData());
        if (!tomado) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }

    void Suelta(const char* cuando) {
        SCOPED_TRACE(cuando);
        ++vistas_;
        const QStringList diarios = DiariosJunto(ruta_);
        if (!wal_) {
            EXPECT_TRUE(diarios.contains("-journal")) << "la grabación en curso sin su diario";
        }
        const VistoDeAfuera visto = MiraDesdeOtroPrograma(ruta_);
        EXPECT_TRUE(visto.corrio);
        if (!wal_) {
            EXPECT_FALSE(visto.cerrojoLibre) << "el programa perdió su cerrojo";
        }
        EXPECT_EQ(DiariosJunto(ruta_), diarios) << "otro programa quitó un diario";
        const bool confirmada = Ejecuta("COMMIT");
        EXPECT_TRUE(confirmada) << sqlite3_errmsg(db_);
        if (!confirmada) Ejecuta("ROLLBACK");
        sqlite3_close(db_);
        db_ = nullptr;
        if (!confirmada || wal_) return;
        // The save stands in the file, read by a connection that was not in it.
        sqlite3* lector = nullptr;
        abriendo_ = true;
        sqlite3_open_v2(QFile::encodeName(ruta_).constData(), &lector, SQLITE_OPEN_READONLY,
                        ado::sqlite::SistemaDeLaEmpresa());
        abriendo_ = false;
        sqlite3_stmt* st = nullptr;
        int leido = -1;
        if (sqlite3_prepare_v2(lector, "PRAGMA user_version", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            leido = sqlite3_column_int(st, 0);
        sqlite3_finalize(st);
        sqlite3_close(lector);
        EXPECT_EQ(leido, valor_) << "la grabación se perdió";
    }

    static inline Testigo* activo_ = nullptr;
    static inline bool abriendo_ = false;
    QString ruta_;
    sqlite3* db_ = nullptr;
    bool wal_ = false;
    int valor_ = 0;
    int vistas_ = 0;
};

struct Camino {
    std::string nombre;
    std::function<void()> recorre;
};

void PrintTo(const Camino& c, std::ostream* os) {
    *os << c.nombre;
}

// A road of the chart, taken with the chart shown.
Camino EnElPlan(const char* nombre, std::function<void(CuentasDePrueba&)> camino) {
    return {nombre, [camino] {
                CuentasDePrueba c;
                c.Iniciar();
                Testigo testigo(c.base().ruta());
                camino(c);
            }};
}

// A save, taken from its key with its window ready; it goes through and stands.
Camino Grabando(const std::string& nombre, std::function<std::unique_ptr<Grabacion>()> crea) {
    return {nombre, [crea] {
                std::unique_ptr<Grabacion> g = crea();
                g->Prepara();
                {
                    Testigo testigo(g->base().ruta());
                    DialogosDeGrabacion dialogos(*g);
                    g->Graba();
                    EXPECT_EQ(dialogos.avisos(), 0) << dialogos.mensajes().value(0).texto.toStdString();
                }
                EXPECT_TRUE(g->Guardada());
                EXPECT_EQ(DiariosJunto(g->base().ruta()), QStringList());
            }};
}

// The lost link, as a broken network drops it, on the program's next statement.
void ConexionPerdida() {
    CNStuffContable::gBaseDatos().gCnn->InyectarFalla(ConexionCaida());
}

const Camino kCaminosPropios[] = {
    {"arranque_de_indajuste",
     [] {
         VentanaIndices v;
         Testigo testigo(v.base().ruta());
         v.Iniciar();
     }},
    {"ventana_de_indices_abierta_de_nuevo",
     [] {
         VentanaIndices v;
         v.Iniciar();
         Testigo testigo(v.base().ruta());
         v.Reinicia();
     }},
    {"listado_de_indices",
     [] {
         VentanaIndices v;
         v.Iniciar();
         QTemporaryDir salida;
         Testigo testigo(v.base().ruta());
         EXPECT_EQ(ListadosDeIndices(salida, [&] { v.Tecla(Qt::Key_F7); }).size(), 1);
     }},
    {"arranque_de_plancuentas",
     [] {
         CuentasDePrueba c;
         Testigo testigo(c.base().ruta());
         c.Iniciar();
     }},
    {"ventana_del_plan",
     [] {
         CuentasDePrueba c;
         CNStuffContable::InicializaSistema();
         Testigo testigo(c.base().ruta());
         c.f().Form_Load();
         c.f().show();
         QApplication::processEvents();
     }},
    EnElPlan("caja_de_codigo", [](CuentasDePrueba& c) { c.EscribirCodigo("11010100201"); }),
    EnElPlan("busqueda_f5_en_la_consulta",
             [](CuentasDePrueba& c) {
                 c.guion().esperarModal([](QWidget* consulta) {
                     QApplication::setActiveWindow(consulta);
                     Control<QComboBox>(*consulta, "CmbSearch", 1)->setFocus();
                     QApplication::processEvents();
                     QTest::keyClicks(QApplication::focusWidget(), "CAJA");
                     QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
                     Control<QPushButton>(*consulta, "CmdCancelar")->click();
                 });
                 Control<vb::CajaTexto>(c.f(), "TxtCodigo")->setFocus();
                 c.Tecla(Qt::Key_F5);
             }),
    EnElPlan("reconexion",
             [](CuentasDePrueba&) {
                 ConexionPerdida();
                 EXPECT_TRUE(
                     CNStuffContable::gBaseDatos().ExisteEnTabla("MA_CUENTAS", "11010100201", "CODIGO"));
                 EXPECT_EQ(CNStuffContable::gBaseDatos().gCnn->State(), ado::adStateOpen);
             }),
    {"anular_en_el_formulario_de_conexion",
     [] {
         VentanaIndices v;
         v.Iniciar();
         Testigo testigo(v.base().ruta());
         const auto pedir = DB_Dll::PedirDatosConexion;
         frmAcceso::Instalar();
         v.guion().esperarMsgBox(vb::vbYes);
         v.guion().esperarModal(
             [](QWidget* formulario) { Control<QPushButton>(*formulario, "bcCancelar")->click(); });
         DB_Dll& db = CNStuffContable::gBaseDatos();
         db.gDBName = "NOEXISTE";
         db.OpenServerADODB(false, 3, QString(), true, true);
         frmAcceso::Destruir();
         DB_Dll::PedirDatosConexion = pedir;
     }},
    {"pliegue_de_un_archivo_en_wal",
     [] {
         VentanaIndices v;
         v.base().ejecutar("PRAGMA journal_mode=WAL");
         {
             Testigo testigo(v.base().ruta());
             v.Iniciar();
             v.Escribir(1, 1, "123");
             // The fold could not empty the journal past the other connection's read.
             EXPECT_TRUE(DiariosJunto(v.base().ruta()).contains("-wal"));
         }
         EXPECT_EQ(v.base().escalar("SELECT COUNT(*) FROM MA_INDAJUSTE WHERE Importe1 = 123"), QVariant(1));
     }},
};

// The rows of kCaminosPropios, every save of both programs, then every window of both programs opened as a
// user opens it: the other connection takes the file at the program's first statement on it and is looked at
// last when the window is shown, before the window goes with its company.
std::vector<Camino> Caminos() {
    std::vector<Camino> caminos(std::begin(kCaminosPropios), std::end(kCaminosPropios));
    for (const FilaGrabacion& g : GrabacionesDelPrograma())
        caminos.push_back(Grabando(std::string("grabacion_") + g.nombre, g.crea));
    for (const Ventana& v : VentanasDelPrograma()) {
        // Its name in letters, digits and underscores: accents dropped, the rest underscores.
        std::string nombre = "ventana_";
        for (const QChar c : QString::fromUtf8(v.nombre).normalized(QString::NormalizationForm_D))
            if (c.isLetterOrNumber() && c.unicode() < 128)
                nombre += char(c.unicode());
            else if (c.isSpace())
                nombre += '_';
        caminos.push_back({nombre, [abre = v.abre] {
                               Testigo testigo;
                               abre(QGuiApplication::primaryScreen(), [&](QWidget*) { testigo.Termina(); });
                           }});
    }
    return caminos;
}

class CompanyFileLock : public ::testing::TestWithParam<Camino> {
  protected:
    void SetUp() override { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Testigo::AlAbrir)); }
    void TearDown() override {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Testigo::AlAbrir));
    }
};

}  // namespace

TEST_P(CompanyFileLock, HeldThroughTheRoadAndNothingLostWhenAnotherProgramReads) {
    GetParam().recorre();
}

INSTANTIATE_TEST_SUITE_P(EveryRoad, CompanyFileLock, ::testing::ValuesIn(Caminos()),
                         [](const auto& info) { return info.param.nombre; });
