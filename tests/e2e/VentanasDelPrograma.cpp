/*
 * Builds, once, the list of every window that the on-screen tests try: each entry has a name, a
 * function that opens the window on a given screen, passes it to a check callback and then closes
 * or cancels it, and for two entries a `false` that the test hands to `EnteraEnPantalla` as
 * `recienAbierta`. The helpers above it do the opening. `Lateral` types an account and presses a
 * side toolbar button. `MiraYCancela` and `DialogoReal` check a modal window and then dismiss it.
 * `DialogosReales` swaps in the program's own Qt dialogs for as long as it lives.
 */
#include "e2e/VentanasDelPrograma.h"

#include "account_extras/Frmta_asigccosto.h"
#include "account_extras/frmMA_CUENTASADIC.h"
#include "accounts/CuentasDePrueba.h"
#include "accounts/EnlacesCuentas.h"
#include "accounts/frmMa_ManualCuentas.h"
#include "data/DB_Dll.h"
#include "data/frmAcceso.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/CajaTexto.h"
#include "outside/maker/Progreso.h"
#include "outside/maker/VisorConsulta.h"
#include "outside/runtime/DialogosQt.h"
#include "outside/runtime/Pantalla.h"
#include "services/CNStuffContable.h"
#include "support/AlAparecer.h"
#include "support/Control.h"
#include "support/VentanaIndices.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// The side toolbar's button for the account typed in the code box.
void Lateral(CuentasDePrueba& c, const QString& cuenta, int boton) {
    EnlacesCuentas::RegistraFormulariosDelSistema();
    c.EscribirCodigo(cuenta);
    Control<vb::BarraBotones>(c.f(), "Tbar")->Pulsa(boton);
    // Lets the form opened by the button appear before callers look for it with `Existe` or
    // `instancia`.
    QApplication::processEvents();
}

// A modal window the test's dialogs show: looked at, then cancelled with its own button.
std::function<void(QWidget*)> MiraYCancela(const Revisa& revisa, const char* cancelar) {
    // Captures `cancelar` as a bare pointer, so callers pass a string literal that outlives the
    // queued modal handler.
    return [revisa, cancelar](QWidget* w) {
        QApplication::processEvents();
        revisa(w);
        // The cancel button is found by object name inside the modal window, so each caller names
        // that window's own button.
        Control<QPushButton>(*w, cancelar)->click();
    };
}

// The program's own Qt dialogs in place of the test's while alive.
class DialogosReales {
  public:
    // Saves the provider in use before installing `qt_`. The destructor body puts it back before
    // `qt_` is destroyed, so the global never points at a dead provider; nested instances must end
    // in reverse order.
    DialogosReales() : antes_(&vb::dialogos()) { vb::setDialogos(&qt_); }
    ~DialogosReales() { vb::setDialogos(antes_); }

  private:
    vb::DialogosQt qt_;
    vb::Dialogos* antes_;
};

// One of the program's own Qt dialogs, asked for over the index window: looked at, then closed
// (cancelled, unless told how).
template <class Dialogo>
void DialogoReal(
    QScreen* s, const Revisa& revisa, const std::function<void()>& pide,
    std::function<void(Dialogo*)> cierra = [](Dialogo* d) { d->reject(); }) {
    VentanaIndices v;
    v.Iniciar(s);
    const DialogosReales reales;
    // Hooked before `pide` runs, so the handler is waiting when the dialog appears; `reales` is
    // declared after `v`, so the test dialogs come back before the index window goes.
    AlAparecer<Dialogo>([revisa, cierra](Dialogo* d) {
        QApplication::processEvents();
        revisa(d);
        cierra(d);
    });
    pide();
}

// The database object asked to open a company that is not there, as when the connection is
// lost: it asks whether to try again.
void ConexionFallida() {
    DB_Dll& db = CNStuffContable::gBaseDatos();
    db.gDBName = "NOEXISTE";
    db.OpenServerADODB(false, 3, QString(), true, true);
}

}  // namespace

const QList<Ventana>& VentanasDelPrograma() {
    // A function-local static, so the list is built once, on first call; every opener must call
    // `revisa` exactly once, since the test counts the calls and expects 1.
    static const QList<Ventana> ventanas{
        {"ventana de índices",
         [](QScreen* s, const Revisa& revisa) {
             VentanaIndices v;
             v.Iniciar(s);
             revisa(&v.f());
         }},
        {"progreso de la ventana de índices",
         [](QScreen* s, const Revisa& revisa) {
             VentanaIndices v;
             v.Iniciar(s);
             maker::gProgreso().Mostrar("Actualizando datos");
             QApplication::processEvents();
             // The progress window is taken as the active modal widget; if none is shown this
             // passes null, which the test's `ASSERT_NE` catches.
             revisa(QApplication::activeModalWidget());
             maker::gProgreso().Ocultar();
         }},
        {"pregunta de conexión",
         [](QScreen* s, const Revisa& revisa) {
             // Answering No to the retry question ends the failed open instead of trying again.
             DialogoReal<QMessageBox>(s, revisa, ConexionFallida,
                                      [](QMessageBox* caja) { caja->button(QMessageBox::No)->click(); });
         }},
        {"formulario de conexión",
         [](QScreen* s, const Revisa& revisa) {
             VentanaIndices v;
             v.Iniciar(s);
             // Kept before `frmAcceso::Instalar` and restored after `Destruir`, so later entries
             // find `PedirDatosConexion` as it was.
             const auto pedir = DB_Dll::PedirDatosConexion;
             frmAcceso::Instalar();
             // Both replies are queued before `ConexionFallida` raises them, in order: Yes to the
             // retry question, then the connection form is looked at and cancelled.
             v.guion().esperarMsgBox(vb::vbYes);
             v.guion().esperarModal(MiraYCancela(revisa, "bcCancelar"));
             ConexionFallida();
             frmAcceso::Destruir();
             DB_Dll::PedirDatosConexion = pedir;
         }},
        {"elección de archivo",
         [](QScreen* s, const Revisa& revisa) {
             DialogoReal<QFileDialog>(s, revisa, [] {
                 bool cancelado = false;
                 // `AbrirArchivo` is given a flag to report cancellation; its result is not
                 // needed, only the dialog it shows.
                 vb::AbrirArchivo("Base de datos", "Bases|*.mdb", &cancelado);
             });
         }},
        {"pedido de un valor",
         [](QScreen* s, const Revisa& revisa) {
             DialogoReal<QInputDialog>(s, revisa,
                                       [] { vb::InputBox("ingrese el password:", "Password Access"); });
         }},
        {"plan de cuentas",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             revisa(&c.f());
         }},
        {"plan de cuentas con el árbol y una cuenta de sexto nivel",
         [](QScreen* s, const Revisa& revisa) {
             // This entry's `false` reaches `EnteraEnPantalla` as `recienAbierta`: the window is
             // checked after the tree button and an account have changed it.
             CuentasDePrueba c;
             c.Iniciar(s);
             Control<vb::BarraBotones>(c.f(), "Tbar")->Pulsa(6);
             c.EscribirCodigo("11010100102");  // adjusted by an index
             QApplication::processEvents();
             revisa(&c.f());
         },
         false},
        {"mensaje del plan de cuentas",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             const DialogosReales reales;
             // Registered before the toolbar press, so the message box is checked and closed with
             // OK when it shows.
             AlAparecer<QMessageBox>([revisa](QMessageBox* caja) {
                 QApplication::processEvents();
                 revisa(caja);
                 caja->button(QMessageBox::Ok)->click();
             });
             // No account shown: it must be saved first.
             Control<vb::BarraBotones>(c.f(), "Tbar")->Pulsa(2);
         }},
        {"planilla",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             c.Boton("PLANILLA");
             // The grid belongs to the shared query viewer; its window is closed after the check
             // so it is not left open for the next entry.
             QTableWidget* grilla = maker::gVisorConsulta().Grilla();
             ASSERT_NE(grilla, nullptr);
             revisa(grilla->window());
             grilla->window()->close();
         }},
        {"lista de títulos",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             auto* titulos = Control<QComboBox>(c.f(), "Combo1");
             titulos->showPopup();
             QApplication::processEvents();
             // `revisa` receives the dropped list's popup window, which the test checks by its
             // `Qt::Popup` branch: on the screen and under half its height.
             revisa(titulos->view()->window());
             titulos->hidePopup();
         }},
        {"datos adicionales",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             // Button 2 on an existing account opens the additional-data form checked below.
             Lateral(c, "11030100103", 2);
             ASSERT_TRUE(frmMA_CUENTASADIC::Existe());
             revisa(&frmMA_CUENTASADIC::instancia());
         }},
        {"datos adicionales en sus campos personalizados",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             // This entry's `false` likewise marks a form shown after its custom-field tab was
             // selected.
             Lateral(c, "11030100103", 2);
             ASSERT_TRUE(frmMA_CUENTASADIC::Existe());
             auto* fichas = Control<QTabWidget>(frmMA_CUENTASADIC::instancia(), "SSTab1");
             fichas->setCurrentWidget(Control<QWidget>(*fichas, "personales"));
             QApplication::processEvents();
             revisa(&frmMA_CUENTASADIC::instancia());
         },
         false},
        {"centros de costos",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             Lateral(c, "51020100101", 4);
             ASSERT_TRUE(Frmta_asigccosto::Existe());
             revisa(&Frmta_asigccosto::instancia());
         }},
        {"manual de cuentas",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             Lateral(c, "11010100101", 3);
             // The manual form is reached through a pointer that is null when not open, then
             // deleted once checked.
             ASSERT_NE(frmMa_ManualCuentas::Instancia(), nullptr);
             revisa(frmMa_ManualCuentas::Instancia());
             delete frmMa_ManualCuentas::Instancia();
         }},
        {"consulta en lista",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             // The modal handler is queued before F5 in the code box opens the list lookup.
             c.guion().esperarModal(MiraYCancela(revisa, "CmdCancelar"));
             Control<vb::CajaTexto>(c.f(), "TxtCodigo")->setFocus();
             c.Tecla(Qt::Key_F5);
         }},
        {"consulta en árbol",
         [](QScreen* s, const Revisa& revisa) {
             CuentasDePrueba c;
             c.Iniciar(s);
             Lateral(c, "51020100101", 4);
             Frmta_asigccosto& centros = Frmta_asigccosto::instancia();
             // Made active so the key press and right click below reach the cost-centre form and
             // not the chart window.
             QApplication::setActiveWindow(&centros);
             // Enter on the account opens the first cost centre; a right click there looks it up.
             auto* cuenta = Control<vb::CajaTexto>(centros, "txtCuenta", 0);
             cuenta->setFocus();
             QTest::keyClick(cuenta, Qt::Key_Return);
             c.guion().esperarModal(MiraYCancela(revisa, "CmdCancelar"));
             // The right click on the first cost centre's box opens the tree lookup, which the
             // queued handler checks and cancels.
             QTest::mouseClick(Control<vb::CajaTexto>(centros, "BrwTxt", 0), Qt::RightButton);
         }},
    };
    // Returned by reference to the static, so test instantiation and names by index always see the
    // same order.
    return ventanas;
}
