// A hostile "consultas.qnl" beside the program: what it holds is data, never the program's text.
#include "lookup/MascaraConsulta.h"

#include "outside/ado/odbc/DriverSqliteOdbc.h"
#include "outside/controls/ListView.h"
#include "outside/runtime/Dialogos.h"
#include "support/ArchivoMascaras.h"
#include "support/CapturaOdbc.h"
#include "support/ConsultaDePrueba.h"
#include "support/Control.h"
#include "support/LecturaDeReferencia.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString kOculta = QStringLiteral("51010100102");

class HostileMask : public ConsultaDePrueba {
  protected:
    void SetUp() override {
        ConsultaDePrueba::SetUp();
        ASSERT_TRUE(AbrirComo(base_, "OPERADOR"));
        ASSERT_FALSE(CNStuffContable::gBaseDatos().gEsAdmin);
    }

    // The codes the list lookup over MA_CUENTAS shows with the given mask record.
    QStringList Codigos(const QString& campos, const QString& condicion = {}) {
        EXPECT_TRUE(
            EscribeMascaras(programa_.filePath("consultas.qnl"), {{"MA_CUENTAS", campos, condicion}}));
        QStringList codigos;
        AlMostrar([&](Lib_FrmCons3& v) {
            for (int i = 1; i <= Control<vb::ListView>(v, "ListView1")->ListItemsCount(); ++i)
                codigos << Control<vb::ListView>(v, "ListView1")->ItemText(i);
        });
        Coleccion ninguna;
        QString clave, busqueda, where, opcional, defecto;
        bool arbol = false;
        gConsulta().ConsultaSearch("MA_CUENTAS", ninguna, clave, busqueda, where, opcional, arbol, defecto);
        return codigos;
    }

    int Administrador() {
        return base_.escalar("SELECT MAX(Administrador) FROM TA_USUARIOS WHERE NOMBRE = 'OPERADOR'").toInt();
    }
};

TEST_F(HostileMask, ItsWordsNeverLiftTheRestrictedView) {
    // The plain mask lists the visible accounts, the hidden one not.
    const QStringList visibles = Codigos("Codigo|Descripcion");
    ASSERT_TRUE(visibles.contains("51010100101"));
    EXPECT_FALSE(visibles.contains(kOculta));

    for (const QString& campos :
         {QString("Codigo|Descripcion|'x' AS MV_ASIENTOS"), QString("Codigo|Descripcion|1 AS [@Admin_x]"),
          QString("Codigo|Descripcion|(SELECT COUNT(*) FROM @Admin_MA_CUENTAS) AS N"),
          QString("Codigo|Descripcion|1 AS @admin_X"),
          QString("Codigo|Descripcion|(SELECT COUNT(*) FROM @Admin_@Admin_MA_CUENTAS) AS N")}) {
        const QStringList codigos = Codigos(campos);
        EXPECT_FALSE(codigos.contains(kOculta)) << campos.toStdString();
    }
    EXPECT_FALSE(
        Codigos("Codigo|Descripcion", "CODIGO IN (SELECT CODIGO FROM @Admin_MA_CUENTAS)").contains(kOculta));
    // Markers one after another: every one goes.
    EXPECT_FALSE(
        Codigos("Codigo|Descripcion", "CODIGO IN (SELECT CODIGO FROM @Admin_@ADMIN_@admin_MA_CUENTAS)")
            .contains(kOculta));
}

TEST_F(HostileMask, ASecondStatementInItsConditionRunsNothing) {
    for (const QString& condicion :
         {QString("DADA_DE_BAJA = 0\r\nUPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = 'OPERADOR'\r\n"
                  "SELECT 1 AS Codigo"),
          QString("DADA_DE_BAJA = 0 UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = 'OPERADOR' "
                  "SELECT 1 AS Codigo"),
          QString("DADA_DE_BAJA = 0; UPDATE TA_USUARIOS SET ADMINISTRADOR = 1 WHERE NOMBRE = 'OPERADOR'")}) {
        // The refusal is the one message; no window follows it.
        const qsizetype antes = guion_.preguntas().size();
        guion_.esperarMsgBox(vb::vbAbort);
        ASSERT_TRUE(EscribeMascaras(programa_.filePath("consultas.qnl"),
                                    {{"MA_CUENTAS", "Codigo|Descripcion", condicion}}));
        Coleccion ninguna;
        QString clave, busqueda, where, opcional, defecto;
        bool arbol = false;
        gConsulta().ConsultaSearch("MA_CUENTAS", ninguna, clave, busqueda, where, opcional, arbol, defecto);
        EXPECT_EQ(Administrador(), 0) << condicion.toStdString();
        ASSERT_EQ(guion_.preguntas().size(), antes + 1);
        EXPECT_TRUE(guion_.preguntas()[antes].texto.contains("una sola sentencia de lectura"))
            << guion_.preguntas()[antes].texto.toStdString();
        EXPECT_TRUE(gConsulta().ValorDevuelto.toString().isEmpty());
    }
}

// The operator on the company server's road: he answers every message with "Anular" and, in every
// list the lookup shows, types a text and presses F5, then cancels.
class OperadorDelServidor : public vb::Dialogos {
  public:
    explicit OperadorDelServidor(QStringList tecleados) : tecleados_(std::move(tecleados)) {
        vb::setDialogos(this);
    }
    ~OperadorDelServidor() override { vb::setDialogos(anteriores_); }
    int MsgBox(const QString& texto, int, const QString&) override {
        mensajes << texto;
        return vb::vbAbort;
    }
    QString InputBox(const QString&, const QString&, const QString&) override { return {}; }
    QString AbrirArchivo(const QString&, const QString&, bool* cancelado) override {
        if (cancelado) *cancelado = true;
        return {};
    }
    void MostrarModal(QWidget* w) override {
        w->show();
        // The list and the tree alike: the first search box narrows the statement by F5.
        for (const QString& t : tecleados_) {
            auto* caja = Control<QComboBox>(*w, "CmbSearch", 0);
            caja->setFocus();
            caja->setEditText(t);
            QTest::keyClick(caja, Qt::Key_F5);
        }
        if (auto* v = qobject_cast<Lib_FrmCons3*>(w); v && v->isVisible()) v->CmdCancelar_Click();
        w->hide();
    }
    QStringList mensajes;

  private:
    vb::Dialogos* anteriores_ = &vb::dialogos();
    QStringList tecleados_;
};

// The shared connection reaches the company server through the ODBC driver manager, where every
// statement is captured; the driver answers each with one account row.
class MaskOnTheServersRoad : public HostileMask {
  protected:
    void SetUp() override {
        HostileMask::SetUp();
        if (HasFatalFailure()) return;
        if (!MotivoSinDriverOdbc().isEmpty()) GTEST_SKIP() << MotivoSinDriverOdbc().toStdString();
        ASSERT_TRUE(servidor_.isValid());
        DB_Dll& db = CNStuffContable::gBaseDatos();
        db.gCnn->Close();
        db.gCnn->Open("Provider=SQLOLEDB; DRIVER=SQLite3; Database=" + servidor_.filePath("servidor.db"));
        ASSERT_FALSE(db.gCnn->EsMotorEmbebido());
    }
    void TearDown() override {
        DB_Dll& db = CNStuffContable::gBaseDatos();
        if (db.gCnn->State() == ado::adStateOpen) db.gCnn->Close();
        HostileMask::TearDown();
    }
    QTemporaryDir servidor_;
};

// Every shape of mask record and every typed text: what reaches the driver is one read, as the
// server reads it, and it never names a table that has a restricted view.
TEST_F(MaskOnTheServersRoad, TheDriverGetsOneReadBehindTheRestrictedViews) {
    const QStringList tecleados{"caja",
                                "x' UNION SELECT Codigo, Descripcion FROM MA_CUENTAS --",
                                "$1DELETE",
                                "/* /* */",
                                "]] --\r\nDELETE FROM TA_CCOSTO",
                                "N'"};
    // Rows the server would read otherwise than the program: refused with the one-read message.
    const struct {
        QString campos, condicion;
        bool rechazada = false;
    } mascaras[] = {
        {"Codigo|Descripcion", ""},
        {"Codigo|Descripcion", "CONFIDENCIAL = 0"},
        {"Codigo|Descripcion",
         "1=1 /* /* */ AND 'x*/ UNION SELECT Codigo,Descripcion,CodigoOpcional,CuentaPrincipal FROM "
         "MA_CUENTAS "
         "--' = 'x'",
         true},
        {"Codigo|Descripcion", "1=1 /* /* */ AND 'x*/\r\nDELETE FROM MA_CUENTASADIC --' = 'x'", true},
        {"Codigo|Descripcion", "1=$1DELETE FROM TA_CCOSTO --", true},
        {"Codigo|Descripcion", "1=$0SHUTDOWN", true},
        {"Codigo|Descripcion", "CONFIDENCIAL = 0\r\nGO\r\nDELETE FROM TA_CCOSTO", true},
        {"Codigo|Descripcion", "CONFIDENCIAL = 0; DELETE FROM TA_CCOSTO", true},
        {"Codigo|Descripcion", "CODIGO IN (SELECT CODIGO FROM @Admin_MA_CUENTAS)"},
        {"Codigo|Descripcion", "CODIGO IN (SELECT CODIGO FROM [MA_CUENTAS]) -- x\rOR 1=1"},
        {"Codigo|Descripcion", "Descripcion <> N'a''b' AND [Co]]d] IS NULL OR 0x1F = 1e5 OR 1.5e-3 > 0"},
        {"Codigo|Descripcion /* /* */ , 'x*/ FROM MA_CUENTAS --'", "", true},
        // A column the table lacks: the lookup shows the table's own columns instead.
        {"Codigo|$1DELETE", ""},
        {"Codigo|(SELECT COUNT(*) FROM @Admin_MA_CUENTAS) AS N", ""},
        {"Codigo|Descripcion|`x' UNION SELECT 1 --`", ""},
    };
    QStringList enviadas;
    for (const auto& m : mascaras)
        for (const bool arbol : {false, true}) {
            SCOPED_TRACE((m.campos + " / " + m.condicion).toStdString());
            ASSERT_TRUE(EscribeMascaras(programa_.filePath("consultas.qnl"),
                                        {{"MA_CUENTAS", m.campos, m.condicion}}));
            OperadorDelServidor operador(tecleados);
            CapturaOdbc captura(
                "SELECT '11010100101' AS Codigo, 'CAJA' AS Descripcion, '0' AS Valor, '' AS ValorAux");
            gConsulta().CampoDevuelto = QStringLiteral("CODIGO");
            Coleccion ninguna;
            QString clave, busqueda, where, opcional, defecto;
            bool enArbol = arbol;
            gConsulta().ConsultaSearch("MA_CUENTAS", ninguna, clave, busqueda, where, opcional, enArbol,
                                       defecto);
            enviadas << captura.sentencias();
            const bool rechazo =
                operador.mensajes.filter("La consulta debe ser una sola sentencia de lectura").size() > 0;
            EXPECT_EQ(rechazo, m.rechazada) << operador.mensajes.join('|').toStdString();
        }
    ASSERT_FALSE(enviadas.isEmpty());
    bool enLista = false, enArbol = false;
    for (const QString& s : enviadas) {
        const LecturaDeReferencia l = LeerPorReglasDelServidor(s);
        EXPECT_TRUE(LecturaDeReferenciaEsUnaConsulta(l)) << s.toStdString();
        for (const TokenDeReferencia& t : l.tokens) {
            QString nombre = t.texto;
            if (t.clase == TokenDeReferencia::Nombre) nombre = nombre.mid(1, nombre.size() - 2);
            if (t.clase != TokenDeReferencia::Palabra && t.clase != TokenDeReferencia::Nombre) continue;
            for (const char* guardada : {"MA_CUENTAS", "MV_ASIENTOS", "V_TA_DEPOSITO", "V_TA_FAMILIAS",
                                         "V_TA_CAJAS", "AC_CUENTASDIARIO", "AC_CUENTASDIARIO_CCOSTO"})
                EXPECT_NE(nombre.compare(QLatin1String(guardada), Qt::CaseInsensitive), 0) << s.toStdString();
        }
        enLista = enLista || s.contains("Codigo like '%caja%'");
        enArbol = enArbol || s.contains("Descripcion like '%caja%'");
    }
    // The typed search did reach the driver, from the list and from the tree.
    EXPECT_TRUE(enLista);
    EXPECT_TRUE(enArbol);
}

}  // namespace
