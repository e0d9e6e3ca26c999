// The chart saves what the user did with Alt-letters, however soon after them F4 comes; a letter
// whose control is off, or that no control carries, does nothing; a letter pressed while a code
// search is open acts as a click on its button does.
#include "account_extras/frmMA_CUENTASADIC.h"
#include "accounts/CuentasDePrueba.h"
#include "accounts/EnlacesCuentas.h"
#include "accounts/frmMa_ManualCuentas.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/BusquedaCodigo.h"
#include "outside/controls/CajaTexto.h"
#include "outside/runtime/Dialogos.h"
#include "support/Control.h"
#include "support/LocaleNumeros.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTest>

namespace {

struct CuentaTocada {
    const char* caso;
    const char* codigo;
    bool nueva;
    // A bank account is offered its additional data after the save: not now.
    bool preguntaDatosAdicionales;
};

// The letter a side-toolbar button shows on its caption.
Qt::Key LetraDelLateral(FrmMA_CUENTAS& f, int boton) {
    const QKeySequence letra =
        QKeySequence::mnemonic(Control<vb::BarraBotones>(f, "Tbar")->Buttons(boton)->iconText());
    return letra.isEmpty() ? Qt::Key_unknown : Qt::Key(letra[0].key());
}

bool BusquedaAbierta(FrmMA_CUENTAS& f) {
    for (vb::BusquedaCodigo* b : f.findChildren<vb::BusquedaCodigo*>())
        if (b->Visible()) return true;
    return false;
}

}  // namespace

// In the description of a title account: the letters of "Centros de Costos" and of "Usa Centros
// de Costos" (both off for a title), and a letter no control of the window carries, type nothing;
// F4 stores the description as typed.
TEST(ChartAltLetters, ALetterOfAControlThatIsOffOrOfNoControlTypesNothing) {
    struct Letra {
        const char* caso;
        std::function<Qt::Key(FrmMA_CUENTAS&)> letra;
    };
    const QList<Letra> filas = {
        {"side button off", [](FrmMA_CUENTAS& f) { return LetraDelLateral(f, 4); }},
        {"check box off",
         [](FrmMA_CUENTAS& f) {
             const QKeySequence s = QKeySequence::mnemonic(Control<QCheckBox>(f, "chkCCostos")->text());
             return s.isEmpty() ? Qt::Key_unknown : Qt::Key(s[0].key());
         }},
        {"no control's letter", [](FrmMA_CUENTAS&) { return Qt::Key_Q; }},
    };
    for (const Letra& fila : filas) {
        SCOPED_TRACE(fila.caso);
        CuentasDePrueba v;
        v.Iniciar();
        v.EscribirCodigo("110101");
        ASSERT_TRUE(v.f().CuentaGuardada());
        const Qt::Key letra = fila.letra(v.f());
        ASSERT_NE(letra, Qt::Key_unknown);
        auto* descripcion = Control<vb::CajaTexto>(v.f(), "txtFields", 0);
        teclado::Clic(descripcion);
        teclado::Tecla(Qt::Key_End);
        teclado::Tecla(letra, Qt::AltModifier);
        EXPECT_EQ(descripcion->text(), "CAJA Y BANCOS");
        EXPECT_EQ(QApplication::focusWidget(), descripcion);
        teclado::Tecla(Qt::Key_F4);
        ASSERT_FALSE(v.f().Rechazo());
        EXPECT_EQ(v.Guardado("110101", "DESCRIPCION"), "CAJA Y BANCOS");
    }
}

// 11030100104 shown, 11030100103 typed in the code box (the search takes it): the letter of
// "Datos Adicionales" or of "Manual de Cuentas" opens that window on the account typed, as a
// click on the button does.
TEST(ChartAltLetters, ALetterOverAnOpenCodeSearchActsAsAClickOnItsButton) {
    struct Letra {
        const char* caso;
        int boton;
        std::function<QString()> cuentaAbierta;
        const char* esperada;
    };
    const QList<Letra> filas = {
        {"additional data", 2,
         [] {
             return frmMA_CUENTASADIC::Existe()
                        ? Control<vb::CajaTexto>(frmMA_CUENTASADIC::instancia(), "txtFields", 0)->text()
                        : QString("(cerrada)");
         },
         "11030100103"},
        {"manual", 3,
         [] {
             frmMa_ManualCuentas* m = frmMa_ManualCuentas::Instancia();
             return m ? Control<QLabel>(*m, "LblCuenta")->text() : QString("(cerrada)");
         },
         "Cuenta: 11030100103 ALMACEN DON PEDRO"},
    };
    for (const Letra& fila : filas) {
        SCOPED_TRACE(fila.caso);
        EnlacesCuentas::RegistraFormulariosDelSistema();
        CuentasDePrueba v;
        v.Iniciar();
        v.EscribirCodigo("11030100104");
        ASSERT_TRUE(v.f().CuentaGuardada());
        teclado::Clic(Control<vb::CajaTexto>(v.f(), "TxtCodigo"));
        teclado::Tecla(Qt::Key_A, Qt::ControlModifier);
        teclado::Teclea("11030100103");
        ASSERT_TRUE(BusquedaAbierta(v.f()));
        teclado::Tecla(LetraDelLateral(v.f(), fila.boton), Qt::AltModifier);
        EXPECT_EQ(fila.cuentaAbierta(), fila.esperada);
        EXPECT_TRUE(v.guion().preguntas().isEmpty());
        if (frmMa_ManualCuentas* m = frmMa_ManualCuentas::Instancia()) delete m;
        if (frmMA_CUENTASADIC::Existe()) delete &frmMA_CUENTASADIC::instancia();
    }
}

// Alt+U ("Usa Centros de Costos") and F4 at once, on a new account and on one loaded without cost
// centres: stored with them and with the default cost-centre row.
TEST(ChartAltLetters, CostCentresTickedByAltUAreSavedByAnF4RightAfter) {
    const QList<CuentaTocada> filas = {
        {"new account", "11010100103", true, false},
        {"loaded account", "11010200103", false, true},
    };
    for (const CuentaTocada& fila : filas) {
        SCOPED_TRACE(fila.caso);
        LocaleNumeros locale(LocaleNumeros::coma());
        CuentasDePrueba v;
        v.Iniciar();
        v.EscribirCodigo(fila.codigo);
        ASSERT_EQ(v.f().CuentaNueva(), fila.nueva);
        if (fila.nueva) v.EscribirCampo(0, "CAJA CHICA");
        QCheckBox* casilla = Control<QCheckBox>(v.f(), "chkCCostos");
        ASSERT_TRUE(casilla->isEnabled());
        ASSERT_FALSE(casilla->isChecked());

        if (fila.preguntaDatosAdicionales) v.guion().esperarMsgBox(vb::vbNo);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        QApplication::processEvents();

        ASSERT_FALSE(v.f().Rechazo());
        EXPECT_EQ(v.Guardado(fila.codigo, "usaccostoS"), "1");
        EXPECT_EQ(v.base().filas(QString("SELECT CCOSTO, PORCENTAJE FROM MA_CUENTASCCOSTO WHERE CODIGO = '") +
                                 fila.codigo + "'"),
                  (QList<QStringList>{{"ADM", "0"}}));
    }
}
