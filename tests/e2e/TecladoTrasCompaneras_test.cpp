// A window opened beside the chart (additional data, cost centres, the manual, "Planilla") hands
// the keyboard back to the chart when it is closed, at the control that had it: the next key a
// user types lands there, whatever way the window was closed. After each toolbar action of a
// window (the progress window of a save come and gone) that window keeps the keyboard.
#include "account_extras/Frmta_asigccosto.h"
#include "account_extras/frmMA_CUENTASADIC.h"
#include "accounts/CuentasDePrueba.h"
#include "accounts/EnlacesCuentas.h"
#include "accounts/frmMa_ManualCuentas.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/CajaTexto.h"
#include "outside/controls/UtilVex.h"
#include "outside/maker/Progreso.h"
#include "outside/maker/VisorConsulta.h"
#include "support/Control.h"
#include "support/Teclado.h"
#include "support/VentanaIndices.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <functional>

namespace {

struct Companera {
    const char* nombre;
    // Opens the window from the chart and answers it; null when it did not open.
    std::function<QWidget*(CuentasDePrueba&)> abre;
    // Closes it the way a user does.
    std::function<void(QWidget*)> cierra;
};

void PrintTo(const Companera& c, std::ostream* os) {
    *os << c.nombre;
}

QWidget* Lateral(CuentasDePrueba& c, const QString& cuenta, int boton) {
    EnlacesCuentas::RegistraFormulariosDelSistema();
    c.EscribirCodigo(cuenta);
    Control<vb::BarraBotones>(c.f(), "Tbar")->Pulsa(boton);
    QApplication::processEvents();
    return QApplication::activeWindow();
}

QWidget* DatosAdicionales(CuentasDePrueba& c) {
    Lateral(c, "11030100103", 2);
    return frmMA_CUENTASADIC::Existe() ? &frmMA_CUENTASADIC::instancia() : nullptr;
}

QWidget* CentrosDeCostos(CuentasDePrueba& c) {
    Lateral(c, "51020100101", 4);
    return Frmta_asigccosto::Existe() ? &Frmta_asigccosto::instancia() : nullptr;
}

void Tecla(Qt::Key tecla) {
    teclado::Tecla(tecla);
}

const Companera kCompaneras[] = {
    {"datos adicionales, Cancelar", DatosAdicionales,
     [](QWidget* w) { teclado::Clic(Control<UtilVex>(*w, "UtilVex1")->Boton("CANCELAR")); }},
    {"datos adicionales, F8", DatosAdicionales, [](QWidget*) { Tecla(Qt::Key_F8); }},
    {"centros de costos, F12", CentrosDeCostos, [](QWidget*) { Tecla(Qt::Key_F12); }},
    {"manual de cuentas, Cerrar",
     [](CuentasDePrueba& c) -> QWidget* {
         Lateral(c, "11010100101", 3);
         return frmMa_ManualCuentas::Instancia();
     },
     [](QWidget* w) { teclado::Clic(Control<QPushButton>(*w, "cmdClose")); }},
    {"planilla, Escape",
     [](CuentasDePrueba& c) -> QWidget* {
         c.EscribirCodigo("11010100101");
         c.Boton("PLANILLA");
         QTableWidget* grilla = maker::gVisorConsulta().Grilla();
         return grilla ? grilla->window() : nullptr;
     },
     [](QWidget*) { Tecla(Qt::Key_Escape); }},
};

class EveryCompanionWindow : public ::testing::TestWithParam<Companera> {};

TEST_P(EveryCompanionWindow, ClosedHandsTheKeyboardBackToTheChartWhereItWas) {
    const Companera& companera = GetParam();
    CuentasDePrueba c;
    c.Iniciar();
    // "Planilla" is gone once closed.
    QPointer<QWidget> ventana = companera.abre(c);
    ASSERT_NE(ventana, nullptr);
    ASSERT_EQ(QApplication::activeWindow(), ventana) << "opens with the keyboard";
    QWidget* antes = c.f().focusWidget();
    ASSERT_NE(antes, nullptr);
    companera.cierra(ventana);
    QApplication::processEvents();
    ASSERT_TRUE(!ventana || !ventana->isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &c.f());
    ASSERT_EQ(QApplication::focusWidget(), antes);
    EXPECT_TRUE(c.guion().preguntas().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Chart, EveryCompanionWindow, ::testing::ValuesIn(kCompaneras),
                         [](const ::testing::TestParamInfo<Companera>& i) {
                             return std::to_string(i.index);
                         });

// A toolbar action pressed by its key in a window, after an edit; the window keeps the keyboard.
struct AccionDeBarra {
    const char* nombre;
    Qt::Key tecla;
    // The questions the action asks, answered Yes.
    int respuestas;
    // The index window, the chart, or a companion window the chart opened.
    enum Ventana { Indices, Plan, Adicionales, Centros } ventana;
    // The action closes the companion: the keyboard goes back to the chart.
    bool cierra = false;
};

void PrintTo(const AccionDeBarra& a, std::ostream* os) {
    *os << a.nombre;
}

void MantieneElTeclado(QWidget* ventana) {
    QApplication::processEvents();
    EXPECT_FALSE(maker::gProgreso().Visible());
    EXPECT_EQ(QApplication::activeWindow(), ventana);
    QWidget* foco = QApplication::focusWidget();
    EXPECT_TRUE(!foco || foco->window() == ventana);
}

const AccionDeBarra kAcciones[] = {
    {"índices, Grabar", Qt::Key_F4, 0, AccionDeBarra::Indices},
    {"índices, Nuevo", Qt::Key_F2, 0, AccionDeBarra::Indices},
    {"índices, Cancelar", Qt::Key_F8, 0, AccionDeBarra::Indices},
    {"índices, Borrar", Qt::Key_F3, 1, AccionDeBarra::Indices},
    {"plan de cuentas, Grabar", Qt::Key_F4, 0, AccionDeBarra::Plan},
    {"plan de cuentas, Nuevo", Qt::Key_F2, 0, AccionDeBarra::Plan},
    {"plan de cuentas, Cancelar", Qt::Key_F8, 1, AccionDeBarra::Plan},
    {"datos adicionales, Grabar", Qt::Key_F4, 0, AccionDeBarra::Adicionales, true},
    {"datos adicionales, Nuevo", Qt::Key_F2, 1, AccionDeBarra::Adicionales},
    {"centros de costos, Grabar", Qt::Key_F4, 0, AccionDeBarra::Centros},
    {"centros de costos, Nuevo", Qt::Key_F2, 1, AccionDeBarra::Centros},
    // A distribution not yet stored: nothing to clear, nothing asked.
    {"centros de costos, Cancelar", Qt::Key_F8, 0, AccionDeBarra::Centros},
};

class EveryToolbarAction : public ::testing::TestWithParam<AccionDeBarra> {};

TEST_P(EveryToolbarAction, LeavesTheKeyboardInItsWindow) {
    const AccionDeBarra& accion = GetParam();
    if (accion.ventana == AccionDeBarra::Indices) {
        VentanaIndices v;
        v.Iniciar();
        v.Escribir(2, 1, "12");
        for (int i = 0; i < accion.respuestas; ++i) v.guion().esperarMsgBox(vb::vbYes);
        v.Tecla(accion.tecla);
        MantieneElTeclado(&v.f());
        return;
    }
    CuentasDePrueba c;
    c.Iniciar();
    QWidget* ventana = &c.f();
    if (accion.ventana == AccionDeBarra::Plan) {
        c.EscribirCodigo("11010100201");
        teclado::Clic(Control<vb::CajaTexto>(c.f(), "txtFields", 0));
        teclado::Tecla(Qt::Key_End);
        teclado::Teclea(" X");
    } else {
        // A box typed in, or a mark.
        ventana = accion.ventana == AccionDeBarra::Adicionales ? DatosAdicionales(c) : CentrosDeCostos(c);
        ASSERT_NE(ventana, nullptr);
        if (accion.ventana == AccionDeBarra::Adicionales) {
            teclado::Clic(Controles<vb::CajaTexto>(*ventana, "txtFields").value(1));
            teclado::Teclea("9");
        } else {
            teclado::Clic(Control<QCheckBox>(*ventana, "ChkPideConf"));
        }
    }
    for (int i = 0; i < accion.respuestas; ++i) c.guion().esperarMsgBox(vb::vbYes);
    teclado::Tecla(accion.tecla);
    ASSERT_EQ(c.guion().pendientes(), 0);
    MantieneElTeclado(accion.cierra ? &c.f() : ventana);
}

INSTANTIATE_TEST_SUITE_P(BothPrograms, EveryToolbarAction, ::testing::ValuesIn(kAcciones),
                         [](const ::testing::TestParamInfo<AccionDeBarra>& i) {
                             return std::to_string(i.index);
                         });

}  // namespace
