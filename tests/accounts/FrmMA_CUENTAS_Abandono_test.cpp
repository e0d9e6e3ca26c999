// An account with a change the user has not saved never gives way to another without a word: every
// road that would show another account (or none), or close the window, asks first, and "No" keeps
// the account and the change as they were and writes nothing. A change is whatever the save would
// write: every field, for an account shown and for a new one.
#include "account_extras/Frmta_asigccosto.h"
#include "account_extras/frmMA_CUENTASADIC.h"
#include "accounts/CuentasDePrueba.h"
#include "accounts/EnlacesCuentas.h"
#include "accounts/frmMa_ManualCuentas.h"
#include "outside/controls/BarraBotones.h"
#include "outside/controls/BusquedaCodigo.h"
#include "outside/controls/CajaTexto.h"
#include "outside/controls/FlexGrid.h"
#include "outside/controls/TreeView.h"
#include "outside/controls/UtilVex.h"
#include "outside/runtime/Dialogos.h"
#include "support/Control.h"
#include "support/LocaleNumeros.h"
#include "support/Teclado.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>
#include <QWindow>
#include <functional>

namespace {

using namespace teclado;

const Pregunta kAbandono{"¿Está seguro de abandonar la carga de datos?", "Atención!!!",
                         vb::vbYesNo | vb::vbExclamation | vb::vbDefaultButton2};

class ChartUnsavedChange : public ::testing::Test {
  public:
    // Adjustable, so that its index list is one of the values it saves; and an account whose view
    // type was never stored, though its range gives one.
    ChartUnsavedChange()
        : v({"UPDATE MA_CUENTAS SET AJUSTE = 1, INDICE = 1 WHERE CODIGO = '11030100104'",
             "UPDATE MA_CUENTAS SET TIPOVISTA = NULL WHERE CODIGO = '11030100105'"}) {}
    void SetUp() override {
        v.Iniciar();
        v.EscribirCodigo("11030100104");
        ASSERT_TRUE(v.f().CuentaGuardada());
        mostrado = Caja("TxtCodigo")->text();
        ASSERT_EQ(Caja("txtFields", 1)->text(), mostrado);
    }
    void TearDown() override {
        EnlacesCuentas::RegistraConsultaTabla({});
        EnlacesCuentas::RegistraConsultaSearch({});
    }
    vb::CajaTexto* Caja(const char* nombre, int indice = -1) {
        return indice < 0 ? Control<vb::CajaTexto>(v.f(), nombre)
                          : Control<vb::CajaTexto>(v.f(), nombre, indice);
    }
    void AgregaZ() {
        Clic(Caja("txtFields", 0));
        Tecla(Qt::Key_End);
        Teclea(" Z");
    }
    // The box clicked, its code selected and another typed.
    // Pasted with Ctrl+V, as typed: one search rather than one a key.
    void Escribe(vb::CajaTexto* caja, const QString& codigo) {
        Clic(caja);
        Tecla(Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(codigo);
        Tecla(Qt::Key_V, Qt::ControlModifier);
    }
    QString Codigo(vb::CajaTexto* caja) { return QString(caja->text()).remove('-').trimmed(); }
    int Auditadas() const { return v.Filas("SELECT count(*) FROM MV_CPTEACCIONES"); }
    template <class T>
    T* De(const char* nombre, int indice = -1) {
        return indice < 0 ? Control<T>(v.f(), nombre) : Control<T>(v.f(), nombre, indice);
    }
    // Everything the user can change on the form, as it stands.
    QStringList Pantalla() {
        QStringList r;
        for (int i : {0, 2, 3, 4}) r << Caja("txtFields", i)->text();
        for (const char* c :
             {"CHKAjustable", "ChkBloqueo", "ChkBdu", "ChkVto", "ChkCyB", "chkCCostos", "chkTarjeta"})
            r << QString::number(De<QCheckBox>(c)->isChecked());
        for (int i = 0; i < 2; ++i) r << QString::number(De<QRadioButton>("OptTipoCuenta", i)->isChecked());
        for (int i = 0; i < 3; ++i) r << QString::number(De<QRadioButton>("optLibros", i)->isChecked());
        for (const char* c : {"CmbMP", "CmbIndices", "CmbMoneda"})
            r << QString::number(De<QComboBox>(c)->currentIndex());
        auto* grilla = De<vb::FlexGrid>("MSFlexGrid1");
        for (int f = 1; f < grilla->Rows(); ++f) r << grilla->TextMatrix(f, 1);
        return r;
    }
    // Every row a save or its companions could write, as stored.
    QList<QStringList> Guardado() {
        QList<QStringList> r;
        for (const char* sql :
             {"SELECT * FROM MA_CUENTAS ORDER BY CODIGO", "SELECT * FROM TA_CONFIGURACION ORDER BY CLAVE",
              "SELECT * FROM MA_CUENTASCCOSTO ORDER BY CODIGO, CCOSTO",
              "SELECT * FROM MA_CUENTASCCOSTO_UNEG ORDER BY CODIGO, CCOSTO, UNEGOCIO",
              "SELECT * FROM MA_CUENTAS_USUARIOS ORDER BY 1, 2",
              "SELECT * FROM MA_CUENTASADIC ORDER BY CODIGO", "SELECT count(*) FROM MV_CPTEACCIONES"})
            r += v.base().filas(sql);
        return r;
    }

    LocaleNumeros locale_{LocaleNumeros::coma()};
    CuentasDePrueba v;
    // The code of 11030100104 as its load shows it.
    QString mostrado;
};

struct Camino {
    const char* nombre;
    std::function<void(ChartUnsavedChange&)> toma;  // from anywhere, to 11030100103 or to no account
    const char* foco;                               // the box that keeps the keyboard on "No"; "" any
    bool soloNueva = false;                         // a road only a new account has
};

QList<Camino> Caminos() {
    auto enCaja = [](Qt::Key tecla) {
        return [tecla](ChartUnsavedChange& t) {
            auto& r = t;
            r.Escribe(r.Caja("TxtCodigo"), "11030100103");
            Tecla(tecla);
        };
    };
    auto enCampo = [](Qt::Key tecla) {
        return [tecla](ChartUnsavedChange& t) {
            auto& r = t;
            r.Escribe(r.Caja("txtFields", 1), "11030100103");
            Tecla(tecla);
        };
    };
    return {
        {"the code box left with Enter", enCaja(Qt::Key_Return), "TxtCodigo"},
        {"the code box left with Tab", enCaja(Qt::Key_Tab), "TxtCodigo"},
        {"the code box left by a click",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             r.Escribe(r.Caja("TxtCodigo"), "11030100103");
             Clic(r.Caja("txtFields", 2));
         },
         "TxtCodigo"},
        {"the code box and the save key", enCaja(Qt::Key_F4), "TxtCodigo"},
        {"the code box and the save button",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             r.Escribe(r.Caja("TxtCodigo"), "11030100103");
             QTest::mouseClick(Control<UtilVex>(r.v.f(), "UtilVex1")->Boton("GRABAR"), Qt::LeftButton);
             QApplication::processEvents();
         },
         "TxtCodigo"},
        {"the code field left with Enter", enCampo(Qt::Key_Return), "txtFields_1"},
        {"the code field left with Tab", enCampo(Qt::Key_Tab), "txtFields_1"},
        {"the code field left by a click",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             r.Escribe(r.Caja("txtFields", 1), "11030100103");
             Clic(r.Caja("txtFields", 2));
         },
         "txtFields_1"},
        {"the tree's node",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             r.v.f().Treev_Estado(true);
             auto* arbol = Control<vb::TreeView>(r.v.f(), "TreeV");
             QTreeWidgetItem* nodo = arbol->Nodo("A11030100103");
             ASSERT_NE(nodo, nullptr);
             arbol->scrollToItem(nodo);
             QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(nodo).center());
             QApplication::processEvents();
         },
         "txtFields_1"},
        {"the code box's lookup",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             EnlacesCuentas::RegistraConsultaSearch(
                 [](const QString&, const QString&, const QString&) { return QString("11030100103"); });
             Clic(r.Caja("TxtCodigo"));
             // Only the press: the release lands in the lookup's own window.
             QTest::keyPress(QApplication::focusWidget(), Qt::Key_F5);
             QApplication::processEvents();
         },
         "TxtCodigo"},
        {"the code field's lookup",
         [](ChartUnsavedChange& t) {
             auto& r = t;
             EnlacesCuentas::RegistraConsultaTabla([](const QString&) { return QString("11030100103"); });
             Clic(r.Caja("txtFields", 1));
             Tecla(Qt::Key_F5);
         },
         "txtFields_1"},
        // Its button is off while an account is shown; the action asks whatever raises it.
        {"\"Nuevo\"", [](ChartUnsavedChange& t) { t.v.f().Utilvex1_Click("NUEVO"); }, ""},
        {"\"Cerrar\"", [](ChartUnsavedChange& t) { t.v.f().Utilvex1_Click("CERRAR"); }, ""},
        {"the window manager's close",
         [](ChartUnsavedChange& t) {
             t.v.f().windowHandle()->close();
             QApplication::processEvents();
         },
         ""},
        {"the program's end",
         [](ChartUnsavedChange&) {
             QApplication::closeAllWindows();
             QApplication::processEvents();
         },
         ""},
        {"the code proposed under a title",
         [](ChartUnsavedChange& t) {
             auto* titulos = t.De<QComboBox>("Combo1");
             titulos->setFocus();
             QApplication::processEvents();
             for (int i = 0; i < titulos->count(); ++i)
                 if (titulos->itemText(i).right(50).trimmed() == "110103001") titulos->setCurrentIndex(i);
             Tecla(Qt::Key_Tab);
         },
         "", true},
    };
}

// A change to one field, made as the user makes it (or, for a control whose click needs no
// more, through the control itself); on `cuenta` when it has one, else on 11030100104.
struct Campo {
    const char* nombre;
    std::function<void(ChartUnsavedChange&)> cambia;
    const char* cuenta = nullptr;
    // Its save, for the account shown: asks about the additional data, or is refused (a code of the
    // last level is no title).
    enum Grabacion { Adicionales, Directa, Rechazada } grabacion = Adicionales;
    // A new account has no such value to change (it is not adjustable, pays by no card, keeps no
    // book): the change is none its save writes.
    bool soloMostrada = false;
};

QList<Campo> Campos() {
    auto texto = [](int indice, const char* valor) {
        return [indice, valor](ChartUnsavedChange& t) { t.Caja("txtFields", indice)->setText(valor); };
    };
    auto marca = [](const char* nombre) {
        return [nombre](ChartUnsavedChange& t) {
            auto* caja = t.De<QCheckBox>(nombre);
            caja->setEnabled(true);
            caja->click();
        };
    };
    auto lista = [](const char* nombre, int posicion) {
        return
            [nombre, posicion](ChartUnsavedChange& t) { t.De<QComboBox>(nombre)->setCurrentIndex(posicion); };
    };
    auto opcion = [](const char* nombre, int indice) {
        return [nombre, indice](ChartUnsavedChange& t) {
            QTest::mouseClick(t.De<QRadioButton>(nombre, indice), Qt::LeftButton, {}, QPoint(4, 4));
        };
    };
    return {
        {"Descripción", [](ChartUnsavedChange& t) { t.AgregaZ(); }},
        {"Código Opcional", texto(2, "ZZ9")},
        {"Cuenta Relacionada", texto(3, "11010100101")},
        {"Código para conciliación automática", texto(4, "CONC1")},
        {"Título", opcion("OptTipoCuenta", 1), nullptr, Campo::Rechazada},
        {"Índice", lista("CmbIndices", 2), nullptr, Campo::Adicionales, true},
        {"Ajustable", marca("CHKAjustable")},
        {"Bloqueada", marca("ChkBloqueo")},
        {"Bienes de Uso", marca("ChkBdu")},
        {"Pide Vencimiento", marca("ChkVto")},
        {"Caja y Bancos", marca("ChkCyB")},
        {"Usa Centros de Costos", marca("chkCCostos")},
        {"Medio de Pago", lista("CmbMP", 2)},
        {"Moneda", lista("CmbMoneda", 1)},
        {"Libro de I.V.A.", opcion("optLibros", 1)},
        {"a personalised field",
         [](ChartUnsavedChange& t) {
             t.De<vb::FlexGrid>("MSFlexGrid1")->setTextMatrix(1, 1, "OTRO RESPONSABLE");
         }},
        {"No pide datos de la tarjeta", marca("chkTarjeta"), "11030500101", Campo::Adicionales, true},
        {"Retención/Percep SUSS to Varias", lista("CmbMP", 9), "11040100106", Campo::Directa},
        {"Tarjetas de Credito to Solicitud de crédito", lista("CmbMP", 11), "11030500101"},
        {"Ningún Libro de I.V.A. over purchases", opcion("optLibros", 0), "11040100101", Campo::Directa,
         true},
        {"Descripción of an account with no view type stored", [](ChartUnsavedChange& t) { t.AgregaZ(); },
         "11030100105"},
    };
}

// Every field through every road, for the account shown and for a new one: each road asks once,
// "No" keeps the account, the change, the window and the keyboard, and nothing is written; the
// change kept is the one a save then writes.
// The roads that close or clear the additional data the chart opened.
struct CaminoAdicionales {
    const char* nombre;
    std::function<void(ChartUnsavedChange&, frmMA_CUENTASADIC&)> toma;
};

QList<CaminoAdicionales> CaminosAdicionales() {
    auto accion = [](const char* clave) {
        return [clave](ChartUnsavedChange&, frmMA_CUENTASADIC& f) { f.UtilVex1_ButtonClick(clave); };
    };
    return {
        {"its \"Cancelar\"", accion("CANCELAR")},
        {"its \"Cerrar\"", accion("CERRAR")},
        {"its \"Nuevo\"", accion("NUEVO")},
        {"the window manager's close",
         [](ChartUnsavedChange&, frmMA_CUENTASADIC& f) {
             f.windowHandle()->close();
             QApplication::processEvents();
         }},
        {"the chart closed by the window manager",
         [](ChartUnsavedChange& t, frmMA_CUENTASADIC&) {
             t.v.f().windowHandle()->close();
             QApplication::processEvents();
         }},
        {"the program's end",
         [](ChartUnsavedChange&, frmMA_CUENTASADIC&) {
             QApplication::closeAllWindows();
             QApplication::processEvents();
         }},
    };
}

// The roads that replace or close the distribution the cost-centre window shows.
struct CaminoCentros {
    const char* nombre;
    std::function<void(ChartUnsavedChange&, Frmta_asigccosto&)> toma;
};

QList<CaminoCentros> CaminosCentros() {
    auto accion = [](const char* clave) {
        return [clave](ChartUnsavedChange&, Frmta_asigccosto& f) { f.UtilVex1_Click(clave); };
    };
    auto cierra = [](QWidget* (*ventana)(ChartUnsavedChange&, Frmta_asigccosto&)) {
        return [ventana](ChartUnsavedChange& t, Frmta_asigccosto& f) {
            ventana(t, f)->windowHandle()->close();
            QApplication::processEvents();
        };
    };
    return {
        {"another code in its box",
         [](ChartUnsavedChange&, Frmta_asigccosto& f) {
             auto* caja = Control<vb::CajaTexto>(f, "txtCuenta", 0);
             caja->setFocus();
             caja->setText("11010100101");
             QTest::keyClick(caja, Qt::Key_Return);
         }},
        {"its business unit",
         [](ChartUnsavedChange&, Frmta_asigccosto& f) {
             Control<QComboBox>(f, "CmbUnegocio")->setCurrentIndex(1);
         }},
        {"its \"Nuevo\"", accion("NUEVO")},
        {"its \"Cerrar\"", accion("CERRAR")},
        {"the window manager's close",
         cierra([](ChartUnsavedChange&, Frmta_asigccosto& f) -> QWidget* { return &f; })},
        {"the chart closed by the window manager",
         cierra([](ChartUnsavedChange& t, Frmta_asigccosto&) -> QWidget* { return &t.v.f(); })},
        {"the program's end",
         [](ChartUnsavedChange&, Frmta_asigccosto&) {
             QApplication::closeAllWindows();
             QApplication::processEvents();
         }},
    };
}

TEST_F(ChartUnsavedChange, NoKeepsTheAccountAndTheChangeOnEveryRoad) {
    const QList<Camino> caminos = Caminos();
    for (const bool nueva : {false, true}) {
        for (const Campo& campo : Campos()) {
            if (nueva && campo.soloMostrada) continue;
            const QString codigo = nueva ? "11030100123" : campo.cuenta ? campo.cuenta : "11030100104";
            SCOPED_TRACE(QString("%1 on %2").arg(QString::fromUtf8(campo.nombre), codigo).toStdString());
            // What the previous row left, dropped knowingly.
            if (v.f().CuentaNueva() || v.f().CuentaGuardada()) v.guion().esperarMsgBox(vb::vbYes);
            v.f().Utilvex1_Click("CANCELAR");
            if (nueva) {
                // Left for the title list, not the description: a new account's empty description
                // keeps the keyboard until it is named.
                Escribe(Caja("TxtCodigo"), codigo);
                De<QComboBox>("Combo1")->setFocus();
                QApplication::processEvents();
            } else {
                // Saved as shown, nothing typed: nothing written, no action recorded.
                v.EscribirCodigo(codigo);
                const QList<QStringList> mostrado = Guardado();
                if (campo.grabacion != Campo::Directa) v.guion().esperarMsgBox(vb::vbNo);
                Tecla(Qt::Key_F4);
                ASSERT_EQ(v.guion().pendientes(), 0);
                EXPECT_EQ(Guardado(), mostrado);
                v.EscribirCodigo(codigo);
            }
            ASSERT_EQ(v.f().CuentaNueva(), nueva);
            const QStringList antes = Pantalla();
            campo.cambia(*this);
            const QStringList cambiada = Pantalla();
            ASSERT_NE(cambiada, antes);
            const QList<QStringList> guardado = Guardado();
            for (const Camino& camino : caminos) {
                if (camino.soloNueva && !nueva) continue;
                SCOPED_TRACE(camino.nombre);
                const qsizetype n = v.guion().preguntas().size();
                v.guion().esperarMsgBox(vb::vbNo);
                camino.toma(*this);
                ASSERT_EQ(v.guion().preguntas().mid(n), QList<Pregunta>{kAbandono});
                EXPECT_TRUE(v.f().isVisible());
                EXPECT_EQ(v.f().CuentaNueva(), nueva);
                EXPECT_EQ(v.f().CuentaGuardada(), !nueva);
                EXPECT_EQ(Codigo(Caja("TxtCodigo")), codigo);
                EXPECT_EQ(Codigo(Caja("txtFields", 1)), codigo);
                EXPECT_EQ(Pantalla(), cambiada);
                if (*camino.foco) {
                    ASSERT_NE(QApplication::focusWidget(), nullptr);
                    EXPECT_EQ(QApplication::focusWidget()->objectName(), camino.foco);
                }
            }
            EXPECT_EQ(Guardado(), guardado);
            if (nueva) continue;
            // What was kept is what the save writes, on the account shown.
            const int acciones = Auditadas();
            const bool rechazada = campo.grabacion == Campo::Rechazada;
            if (campo.grabacion != Campo::Directa) v.guion().esperarMsgBox(rechazada ? vb::vbOK : vb::vbNo);
            Tecla(Qt::Key_F4);
            ASSERT_EQ(v.guion().pendientes(), 0);
            EXPECT_EQ(v.f().Rechazo(), rechazada);
            EXPECT_EQ(Guardado() != guardado, !rechazada);
            EXPECT_EQ(Auditadas(), acciones + (rechazada ? 0 : 1));
        }
    }
    // The additional data of an account that has them and of one that has none yet: every box and
    // personalised value through every road.
    v.guion().esperarMsgBox(vb::vbYes);
    v.f().Utilvex1_Click("CANCELAR");
    EnlacesCuentas::RegistraFormulariosDelSistema();
    for (const char* cuenta : {"11030100104", "11030100105"}) {
        Activa(&v.f());
        v.EscribirCodigo(cuenta);
        De<vb::BarraBotones>("Tbar")->Pulsa(2);
        QApplication::processEvents();
        ASSERT_TRUE(frmMA_CUENTASADIC::Existe());
        frmMA_CUENTASADIC& f = frmMA_CUENTASADIC::instancia();
        ASSERT_EQ(f.Cuenta(), QString(cuenta));
        auto* grilla = Control<vb::FlexGrid>(f, "MSFlexGrid1");
        QList<std::function<QString(const QString&)>> campos;
        for (vb::CajaTexto* caja : Controles<vb::CajaTexto>(f, "txtFields").mid(1))
            campos << [caja](const QString& t) {
                const QString antes = caja->text();
                caja->setText(t);
                return antes;
            };
        for (int fila = 1; fila < grilla->Rows(); ++fila)
            campos << [grilla, fila](const QString& t) {
                const QString antes = grilla->TextMatrix(fila, 1);
                grilla->setTextMatrix(fila, 1, t);
                return antes;
            };
        const QList<QStringList> guardado = Guardado();
        for (int c = 0; c < campos.size(); ++c) {
            SCOPED_TRACE(QString("field %1 of the additional data of %2").arg(c).arg(cuenta).toStdString());
            const QString antes = campos[c]("9");
            const QString cambiado = campos[c](antes == "9" ? "8" : "9");
            for (const CaminoAdicionales& camino : CaminosAdicionales()) {
                SCOPED_TRACE(camino.nombre);
                const qsizetype n = v.guion().preguntas().size();
                v.guion().esperarMsgBox(vb::vbNo);
                camino.toma(*this, f);
                ASSERT_EQ(v.guion().preguntas().mid(n), QList<Pregunta>{kAbandono});
                ASSERT_TRUE(frmMA_CUENTASADIC::Existe());
                EXPECT_TRUE(f.isVisible());
                EXPECT_TRUE(v.f().isVisible());
                EXPECT_EQ(f.Cuenta(), QString(cuenta));
                EXPECT_EQ(campos[c](cambiado), cambiado);
            }
            // As shown again: nothing to ask.
            campos[c](antes);
        }
        EXPECT_EQ(Guardado(), guardado);
        f.UtilVex1_ButtonClick("CANCELAR");
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_FALSE(frmMA_CUENTASADIC::Existe());
    }
    // The cost centres of an account with a distribution and of one without: a percentage or a
    // centre typed and each mark, through every road.
    for (const char* cuenta : {"51010100101", "11030100104"}) {
        const bool nueva = QString(cuenta) != "51010100101";
        Activa(&v.f());
        v.EscribirCodigo(cuenta);
        const QList<QStringList> guardado = Guardado();
        for (int cambio = 0; cambio < 3; ++cambio) {
            De<vb::BarraBotones>("Tbar")->Pulsa(4);
            QApplication::processEvents();
            ASSERT_TRUE(Frmta_asigccosto::Existe());
            Frmta_asigccosto& f = Frmta_asigccosto::instancia();
            Activa(&f);
            auto* grilla = Control<vb::FlexGrid>(f, "FGCCosto");
            const auto pantalla = [&] {
                QStringList r{Control<vb::CajaTexto>(f, "txtCuenta", 0)->text(),
                              QString::number(Control<QComboBox>(f, "CmbUnegocio")->currentIndex())};
                for (const char* c : {"ChkPideConf", "ChkVariable"})
                    r << QString::number(Control<QCheckBox>(f, c)->isChecked());
                for (int fila = 1; fila < grilla->Rows(); ++fila)
                    for (int col = 1; col < grilla->Cols(); ++col) r << grilla->TextMatrix(fila, col);
                return r;
            };
            const char* nombres[] = {nueva ? "a centre typed" : "a percentage typed",
                                     "No pedir confirmacion de porcentajes",
                                     "Porcentaje Variable segun Unidad de Negocio"};
            SCOPED_TRACE(QString("%1 in the cost centres of %2").arg(nombres[cambio], cuenta).toStdString());
            const QStringList antes = pantalla();
            if (cambio == 0) {
                grilla->setRow(1);
                grilla->setCol(nueva ? 1 : 3);
                grilla->setFocus();
                QTest::keyClicks(grilla, nueva ? "3" : "5");
                auto* editor = Control<vb::CajaTexto>(f, "BrwTxt", 0);
                if (!nueva) QTest::keyClicks(editor, "0");
                QTest::keyClick(editor, Qt::Key_Return);
            } else {
                Control<QCheckBox>(f, cambio == 1 ? "ChkPideConf" : "ChkVariable")->click();
            }
            const QStringList cambiada = pantalla();
            ASSERT_NE(cambiada, antes);
            for (const CaminoCentros& camino : CaminosCentros()) {
                SCOPED_TRACE(camino.nombre);
                const qsizetype n = v.guion().preguntas().size();
                v.guion().esperarMsgBox(vb::vbNo);
                camino.toma(*this, f);
                ASSERT_EQ(v.guion().preguntas().mid(n), QList<Pregunta>{kAbandono});
                EXPECT_TRUE(f.isVisible());
                EXPECT_TRUE(v.f().isVisible());
                EXPECT_EQ(pantalla(), cambiada);
            }
            // Closed knowingly; the next change starts from the stored distribution.
            v.guion().esperarMsgBox(vb::vbYes);
            f.UtilVex1_Click("CERRAR");
            EXPECT_FALSE(f.isVisible());
            delete &f;
        }
        EXPECT_EQ(Guardado(), guardado);
    }
}

// The roads that replace or close the texts the manual shows. It asks nothing: leaving a box
// writes it, so each road writes a text typed in a box not yet left.
struct CaminoManual {
    const char* nombre;
    std::function<void(CuentasDePrueba&, frmMa_ManualCuentas&)> toma;
};

QList<CaminoManual> CaminosManual() {
    // The program ends with the chart's own close.
    auto fin = [](std::function<void(CuentasDePrueba&)> cierra) {
        return [cierra](CuentasDePrueba& c, frmMa_ManualCuentas&) {
            EXPECT_THROW(cierra(c), vb::FinDelPrograma);
            QApplication::processEvents();
        };
    };
    return {
        {"another account by its node",
         [](CuentasDePrueba&, frmMa_ManualCuentas& m) {
             auto* arbol = Control<vb::TreeView>(m, "TreeV");
             QTreeWidgetItem* nodo = arbol->Nodo("A11010100102");
             ASSERT_NE(nodo, nullptr);
             arbol->scrollToItem(nodo);
             QTest::mouseClick(arbol->viewport(), Qt::LeftButton, {}, arbol->visualItemRect(nodo).center());
             QApplication::processEvents();
         }},
        {"its \"Cerrar\"",
         [](CuentasDePrueba&, frmMa_ManualCuentas& m) {
             QTest::mouseClick(Control<QPushButton>(m, "cmdClose"), Qt::LeftButton);
             QApplication::processEvents();
         }},
        {"the window manager's close",
         [](CuentasDePrueba&, frmMa_ManualCuentas& m) {
             m.windowHandle()->close();
             QApplication::processEvents();
         }},
        {"the chart's window taken", [](CuentasDePrueba& c, frmMa_ManualCuentas&) { Activa(&c.f()); }},
        {"the chart's \"Cerrar\"", fin([](CuentasDePrueba& c) { c.f().Utilvex1_Click("CERRAR"); })},
        {"the chart closed by the window manager", fin([](CuentasDePrueba& c) { c.f().close(); })},
        {"the program's end", fin([](CuentasDePrueba&) { QApplication::closeAllWindows(); })},
    };
}

TEST(ChartManual, EveryRoadThatReplacesOrClosesItWritesTheTextTypedInABoxNotYetLeft) {
    for (const CaminoManual& camino : CaminosManual()) {
        for (int caja : {0, 1}) {
            SCOPED_TRACE(QString("%1, box %2").arg(camino.nombre).arg(caja).toStdString());
            CuentasDePrueba c;
            c.Iniciar();
            c.EscribirCodigo("11010100101");
            frmMa_ManualCuentas* m = frmMa_ManualCuentas::Mostrar();
            Activa(m);
            auto* texto = Control<QPlainTextEdit>(*m, "txtFields", caja);
            Clic(texto);
            texto->moveCursor(QTextCursor::End);
            Teclea(" y otros");
            const QString escrito = texto->toPlainText();
            ASSERT_TRUE(escrito.endsWith(" Y OTROS"));
            camino.toma(c, *m);
            EXPECT_EQ(c.Guardado("11010100101", caja == 0 ? "Manual" : "Manual_Haber"), escrito);
            if (frmMa_ManualCuentas::Instancia()) frmMa_ManualCuentas::Instancia()->close();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

TEST_F(ChartUnsavedChange, YesLoadsTheOtherAccountAndNothingIsWritten) {
    AgregaZ();
    v.guion().esperarMsgBox(vb::vbYes);
    Escribe(Caja("TxtCodigo"), "11030100103");
    Tecla(Qt::Key_Return);
    EXPECT_EQ(v.guion().preguntas(), QList<Pregunta>{kAbandono});
    EXPECT_TRUE(v.f().CuentaGuardada());
    EXPECT_EQ(Codigo(Caja("txtFields", 1)), "11030100103");
    EXPECT_EQ(Caja("txtFields", 0)->text().trimmed(), "ALMACEN DON PEDRO");
    EXPECT_EQ(v.Guardado("11030100104", "DESCRIPCION"), "SUPERMERCADO EL SOL");
    EXPECT_EQ(Auditadas(), 0);
}

TEST_F(ChartUnsavedChange, NothingChangedNothingAsked) {
    // Into the description and out again, without a key that changes it.
    Clic(Caja("txtFields", 0));
    Tecla(Qt::Key_End);
    Escribe(Caja("TxtCodigo"), "11030100103");
    Tecla(Qt::Key_Return);
    EXPECT_TRUE(v.guion().preguntas().isEmpty());
    EXPECT_EQ(Caja("txtFields", 0)->text().trimmed(), "ALMACEN DON PEDRO");
}

}  // namespace
