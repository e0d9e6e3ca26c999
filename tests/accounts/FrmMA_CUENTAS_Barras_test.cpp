/*
 * Drives the chart-of-accounts form through its toolbars, keys and side buttons in Qt tests. A
 * CuentasDePrueba instance starts the form, and each answer a message box needs is queued with
 * esperarMsgBox before the action that asks. The tests then check the recorded questions, the
 * stored rows and what the registered EnlacesCuentas callbacks received. ChartToolbars replaces
 * the three companion forms and the query viewer with callbacks that only append to lists, and
 * clears them in TearDown. The other tests register and clear their own.
 */
#include "account_extras/Frmta_asigccosto.h"
#include "accounts/CuentasDePrueba.h"
#include "accounts/EnlacesCuentas.h"
#include "data/DB_Dll.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/BusquedaCodigo.h"
#include "outside/controls/CajaTexto.h"
#include "outside/controls/UtilVex.h"
#include "outside/runtime/Dialogos.h"
#include "outside/runtime/Procesos.h"
#include "outside/runtime/Programa.h"
#include "services/CNStuffContable.h"
#include "support/Control.h"
#include "support/LocaleNumeros.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTest>

namespace {

// Fixture whose callbacks capture this, so they must not outlive the test; TearDown removes them.
class ChartToolbars : public ::testing::Test {
  protected:
    void SetUp() override {
        v.Iniciar();
        // Each form name records "name:account", with the account read from
        // CNStuffContable::gCuentaActual when the form opens. A test therefore sees which account
        // each window was opened for, in opening order.
        for (const char* f : {"frmMA_CUENTASADIC", "Frmta_asigccosto", "frmMa_ManualCuentas"})
            EnlacesCuentas::RegistraFormulario(
                f, [this, f] { abiertos << QString(f) + ":" + CNStuffContable::gCuentaActual; });
        // One viewer call appends three entries: the SQL, the connection string and the title, in
        // that order.
        EnlacesCuentas::RegistraVisorConsulta(
            [this](const QString& s, const QString& c, const QString& t) { visor << s << c << t; });
    }
    void TearDown() override {
        // Registering an empty function for each name undoes SetUp, so a later form cannot call
        // into this fixture's lists after it is destroyed.
        for (const char* f : {"frmMA_CUENTASADIC", "Frmta_asigccosto", "frmMa_ManualCuentas"})
            EnlacesCuentas::RegistraFormulario(f, {});
        EnlacesCuentas::RegistraVisorConsulta({});
        // One test installs a launcher that captures a local list by reference; resetting it here
        // keeps it from being called after that list is gone.
        vb::setLanzador({});
    }
    // Presses side-toolbar button number boton, then processes events so any queued work is
    // finished before the test asserts.
    void Lateral(int boton) {
        Control<vb::BarraBotones>(v.f(), "Tbar")->Pulsa(boton);
        QApplication::processEvents();
    }
    CuentasDePrueba v;
    QStringList abiertos;
    QStringList visor;
};

// The No answer is queued first, so the first CANCELAR keeps the account; the Yes queued after it
// is used by F8.
TEST_F(ChartToolbars, NewAndCancelReturnToWaitingAndCancelAsksWhileLoading) {
    v.EscribirCodigo("11010100101");
    v.guion().esperarMsgBox(vb::vbNo);
    v.Boton("CANCELAR");
    EXPECT_TRUE(v.f().CuentaGuardada());  // No keeps the account
    EXPECT_EQ(v.guion().preguntas().at(0).texto, "¿Está seguro de abandonar la carga de datos?");
    EXPECT_EQ(v.guion().preguntas().at(0).estilo, vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2);
    v.guion().esperarMsgBox(vb::vbYes);
    v.Tecla(Qt::Key_F8);  // CANCELAR by its key, once
    // Still two questions after F8: the key asked once, and the later CANCELAR with nothing loaded
    // asks nothing.
    EXPECT_EQ(v.guion().preguntas().size(), 2);
    EXPECT_FALSE(v.f().CuentaGuardada());
    EXPECT_TRUE(Control<vb::CajaTexto>(v.f(), "TxtCodigo")->text().isEmpty());
    EXPECT_EQ(QApplication::focusWidget(), Control<vb::CajaTexto>(v.f(), "TxtCodigo"));
    // Nothing loaded: no question.
    v.Boton("CANCELAR");
    EXPECT_EQ(v.guion().preguntas().size(), 2);

    v.EscribirCodigo("11010100101");
    // F2 changes nothing while an account is loaded; only after the Yes-confirmed cancel does
    // NUEVO start a new account.
    v.Tecla(Qt::Key_F2);  // NUEVO is off while an account is loaded
    EXPECT_TRUE(v.f().CuentaGuardada());
    v.guion().esperarMsgBox(vb::vbYes);
    v.Boton("CANCELAR");
    v.Boton("NUEVO");
    EXPECT_TRUE(v.f().CuentaNueva());
    EXPECT_EQ(QApplication::focusWidget(), Control<vb::CajaTexto>(v.f(), "txtFields", 0));
}

// An empty description makes GRABAR show a message and move focus to the description field.
TEST_F(ChartToolbars, SaveWithARefusedFieldSavesNothingAndTheNextSaveSaves) {
    v.EscribirCodigo("11010100199");
    v.guion().esperarMsgBox(vb::vbOK);
    v.Tecla(Qt::Key_F4);  // GRABAR: an empty description is refused
    EXPECT_EQ(v.guion().preguntas().last().texto, "Debe ingresar el nombre de la cuenta");
    EXPECT_EQ(QApplication::focusWidget(), Control<vb::CajaTexto>(v.f(), "txtFields", 0));
    // "(sin fila)" is what Guardado gives here for a code with no stored row, so the refused save
    // wrote nothing.
    EXPECT_EQ(v.Guardado("11010100199", "DESCRIPCION"), "(sin fila)");
    // The refused save left nothing behind: the description typed next is saved.
    v.EscribirCampo(0, "CAJA CHICA");
    v.Tecla(Qt::Key_F4);
    EXPECT_EQ(v.Guardado("11010100199", "DESCRIPCION"), "CAJA CHICA");
}

// F6 passes the viewer a query limited to rows with DADA_DE_BAJA = 0, ordered by code, together
// with the active connection string and the chart title.
TEST_F(ChartToolbars, ListShowsTheActiveChartInTheViewer) {
    v.Tecla(Qt::Key_F6);
    EXPECT_EQ(visor,
              (QStringList{"SELECT CODIGO,DV,DESCRIPCION,TITULO,AJUSTE,INDICE,BLOQUEO FROM MA_CUENTAS WHERE "
                           "(DADA_DE_BAJA = 0) ORDER BY CODIGO",
                           CNStuffContable::gBaseDatos().gConnString, "Plan General de Cuentas"}));
}

TEST_F(ChartToolbars, TheReportStartsTheReportProgramWithTheSuiteParameters) {
    QStringList lanzado;
    // Records the program and its arguments; returning true reports the launch as done.
    vb::setLanzador([&](const QString& programa, const QStringList& argumentos) {
        lanzado << programa << argumentos;
        return true;
    });
    // With no qt742r file in the application path, REPORTE shows the integrity error and launches
    // nothing.
    v.guion().esperarMsgBox(vb::vbOK);
    v.Boton("REPORTE");
    EXPECT_EQ(
        v.guion().preguntas().at(0).texto,
        "Error de integridad en los Archivos del sistema (QT742R), copie este mensaje y comuniquese con su "
        "proveedor de software");
    EXPECT_TRUE(lanzado.isEmpty());

    // An empty file at that path is enough for F7 to launch it.
    QFile programa(vb::App().Path + "/qt742r");
    ASSERT_TRUE(programa.open(QIODevice::WriteOnly));
    programa.close();
    v.Tecla(Qt::Key_F7);
    const DB_Dll& db = CNStuffContable::gBaseDatos();
    // The single argument joins the menu name, the connection fields from gBaseDatos and the
    // logged user, separated by semicolons.
    EXPECT_EQ(lanzado, (QStringList{vb::App().Path + "/qt742r",
                                    "@Menu=Rp_PlanCtas;@Server=" + db.gServidor + ";@DbName=" + db.gDBName +
                                        ";@Usuario=" + db.gUsuario + ";@Password=" + db.gUserPassWord +
                                        ";@UsuarioLogeado=ADMIN;tarvo@;"}));
}

// Closing throws FinDelPrograma, which ends the first form, so the key is tried on a second
// instance.
TEST_F(ChartToolbars, CloseEndsTheProgramFromItsButtonAndItsKey) {
    EXPECT_THROW(v.Boton("CERRAR"), vb::FinDelPrograma);
    CuentasDePrueba otra;
    otra.Iniciar();
    EXPECT_THROW(otra.Tecla(Qt::Key_F12), vb::FinDelPrograma);
}

TEST_F(ChartToolbars, LookupSearchesFromTheDescriptionOrLooksTheFieldUpOnce) {
    QStringList pedidos;
    // The table lookup always answers 11010100102 and the search always answers 11010100101, so
    // each result shows which path ran.
    EnlacesCuentas::RegistraConsultaTabla([&](const QString& tabla) {
        pedidos << "tabla:" + tabla;
        return QString("11010100102");
    });
    EnlacesCuentas::RegistraConsultaSearch(
        [&](const QString& tabla, const QString& condicion, const QString&) {
            pedidos << "busca:" + tabla + condicion;
            return QString("11010100101");
        });
    // Last in the description, the lookup is the code box's search by description.
    v.EscribirCampo(0, "CAJA P");
    Control<vb::CajaTexto>(v.f(), "TxtCodigo")->setFocus();
    v.Boton("CONSULTAR");
    EXPECT_EQ(pedidos, QStringList{"busca:MA_CUENTAS(DESCRIPCION LIKE 'CAJA P%')"});
    EXPECT_TRUE(v.f().CuentaGuardada());
    // From the related account, its table's lookup, by the key and by the button.
    Control<vb::CajaTexto>(v.f(), "txtFields", 3)->setFocus();
    v.Tecla(Qt::Key_F5);
    Control<vb::CajaTexto>(v.f(), "txtFields", 3)->setFocus();
    v.Boton("CONSULTAR");
    // mid(1) skips the search entry; F5 and CONSULTAR on the related account each call the table
    // lookup once.
    EXPECT_EQ(pedidos.mid(1), (QStringList{"tabla:MA_CUENTAS", "tabla:MA_CUENTAS"}));
    // The label shows the description of 11010100102, the code the table lookup returned.
    EXPECT_EQ(Control<QLabel>(v.f(), "LblDescRelacionado")->text(), "CAJA DOLARES");
    // Cleared because both callbacks capture the local list pedidos by reference.
    EnlacesCuentas::RegistraConsultaTabla({});
    EnlacesCuentas::RegistraConsultaSearch({});
}

TEST_F(ChartToolbars, CompanionWindowsOpenForTheAccountOfTheCodeField) {
    v.EscribirCodigo("11010100199");  // typed, not saved
    v.guion().esperarMsgBox(vb::vbOK);
    // Button 2 refuses an account that was typed but not saved, and shows the operator notice.
    Lateral(2);
    EXPECT_EQ(v.guion().preguntas().at(0).texto,
              "Para asignar datos adicionales a esta cuenta debe primero grabarla");
    EXPECT_EQ(v.guion().preguntas().at(0).titulo, "Aviso al Operador!!!");
    // Button 4 opens the cost-centre window for the unsaved 11010100199, as the first expected
    // entry shows.
    Lateral(4);
    v.EscribirCampo(0, "CAJA NUEVA");
    // The new account typed is dropped only when the user agrees.
    v.guion().esperarMsgBox(vb::vbYes);
    // Entered with dashes, the code becomes 11010100101, the account that buttons 2 and 3 then
    // open.
    v.EscribirCodigo("1-1-01-01-00101");
    EXPECT_EQ(v.guion().preguntas().at(1).texto,
              QString::fromUtf8("¿Está seguro de abandonar la carga de datos?"));
    Lateral(2);
    Lateral(3);
    EXPECT_EQ(abiertos, (QStringList{"Frmta_asigccosto:11010100199", "frmMA_CUENTASADIC:11010100101",
                                     "frmMa_ManualCuentas:11010100101"}));
    // A code of dashes and blanks opens nothing.
    Control<vb::CajaTexto>(v.f(), "TxtCodigo")->setText(" - ");
    Lateral(4);
    EXPECT_EQ(abiertos.size(), 3);
}

TEST_F(ChartToolbars, CashFlowNeedsAnExistingAccount) {
    CNStuffContable::gCuentaActual = "11010100101";
    // With no account in the box, button 7 asks nothing, so the cash-flow question below is the
    // first one recorded.
    Lateral(7);  // no account in the box: nothing to do
    // Cash-flow row stored under the shorter account 110101001; after Yes, one row exists for the
    // full code 11010100101.
    v.base().ejecutar("INSERT INTO [MA_CASH-DETALLE] (CODIGO_CASH, CUENTA) VALUES ('CAJ', '110101001')");
    v.EscribirCodigo("11010100101");
    v.guion().esperarMsgBox(vb::vbYes);
    Lateral(7);
    EXPECT_EQ(v.guion().preguntas().at(0).texto, "¿Desea actualizar la estructura de Cash-Flow?");
    EXPECT_EQ(v.Filas("SELECT COUNT(*) FROM [MA_CASH-DETALLE] WHERE CUENTA = '11010100101'"), 1);
    // For a code not in the chart, button 7 shows the error and empties gCuentaActual.
    v.EscribirCodigo("99999999999");
    v.guion().esperarMsgBox(vb::vbOK);
    Lateral(7);
    EXPECT_EQ(
        v.guion().preguntas().at(1).texto,
        "La cuenta 99999999999 no existe en el Plan General de Cuentas\rIngrese una cuenta nueva e intentelo "
        "de nuevo");
    EXPECT_TRUE(CNStuffContable::gCuentaActual.isEmpty());
}

}  // namespace

namespace {

TEST(ChartCompanionForms, TheSideToolbarOpensTheSuitesCostCentreWindowForTheAccount) {
    CuentasDePrueba v;
    v.Iniciar();
    // Registers the real forms, so button 4 opens the Frmta_asigccosto singleton with the code
    // typed in txtCuenta 0.
    EnlacesCuentas::RegistraFormulariosDelSistema();
    v.EscribirCodigo("51020100101");
    Control<vb::BarraBotones>(v.f(), "Tbar")->Pulsa(4);
    QApplication::processEvents();
    ASSERT_TRUE(Frmta_asigccosto::Existe());
    Frmta_asigccosto& f = Frmta_asigccosto::instancia();
    EXPECT_EQ(Control<vb::CajaTexto>(f, "txtCuenta", 0)->text(), "51020100101");
    EXPECT_FALSE(f.isHidden());
    f.close();
    // Removes the registrations this test made, so later tests start without them.
    for (const char* n : {"frmMA_CUENTASADIC", "Frmta_asigccosto", "frmMa_ManualCuentas"})
        EnlacesCuentas::RegistraFormulario(n, {});
}

}  // namespace

namespace {

// A user who is not an administrator leaves a code hidden from him in the box through the code
// search, over the account loaded, and presses the toolbars: nothing opens, nothing is written.
TEST(ChartRowSecurity, TheToolbarsActOnlyOnTheAccountTheFormValidated) {
    // Non-administrator user, with comma decimal numbers for the life of locale.
    CuentasDePrueba v({}, "OPERADOR");
    LocaleNumeros locale(LocaleNumeros::coma());
    v.Iniciar();
    QStringList abiertos;
    for (const char* f : {"frmMA_CUENTASADIC", "Frmta_asigccosto", "frmMa_ManualCuentas"})
        EnlacesCuentas::RegistraFormulario(f, [&abiertos, f] { abiertos << f; });
    const QString cuentas = "SELECT CODIGO, DESCRIPCION, DADA_DE_BAJA FROM MA_CUENTAS ORDER BY CODIGO";
    const auto antes = v.base().filas(cuentas);
    const int adicionales = v.Filas("SELECT count(*) FROM MA_CUENTASADIC");
    // Loads 11030100103, selects the whole code with End and Shift+Home, and deletes it, which
    // opens BusquedaCodigo2. It then types the hidden code one key at a time and closes the search
    // with Escape, leaving that code in the box.
    auto porLaBusqueda = [&v](const QString& codigo) {
        v.EscribirCodigo("11030100103");
        ASSERT_TRUE(v.f().CuentaGuardada());
        QTest::mouseClick(Control<vb::CajaTexto>(v.f(), "TxtCodigo"), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
        ASSERT_TRUE(Control<vb::BusquedaCodigo>(v.f(), "BusquedaCodigo2")->Visible());
        for (QChar c : codigo) QTest::keyClicks(QApplication::focusWidget(), QString(c));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    };
    porLaBusqueda("51010100102");
    v.guion().esperarMsgBox(vb::vbOK);
    Control<vb::BarraBotones>(v.f(), "Tbar")
        ->Pulsa(2);  // "Datos Adicionales": the code is no saved account of his
    // value(i) returns an empty entry when a question is missing, so the comparison fails instead
    // of reading past the end.
    EXPECT_EQ(v.guion().preguntas().value(0).texto,
              "Para asignar datos adicionales a esta cuenta debe primero grabarla");
    porLaBusqueda("51010100102");
    v.guion().esperarMsgBox(vb::vbOK);
    Control<vb::BarraBotones>(v.f(), "Tbar")->Pulsa(4);  // "Centros de Costos"
    EXPECT_EQ(v.guion().preguntas().value(1).texto, "La cuenta es inexistente");
    porLaBusqueda("51010100102");
    v.guion().esperarMsgBox(vb::vbOK);
    v.Tecla(Qt::Key_F4);  // "Grabar"
    EXPECT_EQ(v.guion().preguntas().value(2).texto, "La cuenta es inexistente");
    v.guion().esperarMsgBox(vb::vbOK);
    Control<vb::BarraBotones>(v.f(), "Tbar")->Pulsa(3);  // "Manual de Cuentas", on the code just typed
    EXPECT_EQ(v.guion().preguntas().value(3).texto, "La cuenta es inexistente");
    // Exactly four questions: one per action, and no further prompt from any of them.
    EXPECT_EQ(v.guion().preguntas().size(), 4);
    EXPECT_TRUE(abiertos.isEmpty());
    EXPECT_FALSE(Control<vb::CajaTexto>(v.f(), "txtFields", 0)->text().contains("HONORARIOS"));
    // Accounts, additional data and recorded actions all match their counts before the test, so no
    // action wrote anything.
    EXPECT_EQ(v.base().filas(cuentas), antes);
    EXPECT_EQ(v.Filas("SELECT count(*) FROM MA_CUENTASADIC"), adicionales);
    EXPECT_EQ(v.Filas("SELECT count(*) FROM MV_CPTEACCIONES"), 0);
    for (const char* f : {"frmMA_CUENTASADIC", "Frmta_asigccosto", "frmMa_ManualCuentas"})
        EnlacesCuentas::RegistraFormulario(f, {});
}

}  // namespace
